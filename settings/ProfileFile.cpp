#include "settings/ProfileFile.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file read whole; CRLF and LF files are both taken apart into lines that keep their own line
// ends, so that a rewrite can put every untouched line back byte for byte.
struct Line {
    std::string_view text;
    std::string_view end; // "\r\n", "\n", a lone "\r" at the end of the file, or nothing
};

std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t lf = content.find('\n', start);
        std::size_t stop = lf == std::string_view::npos ? content.size() : lf;
        std::size_t textEnd = stop;
        if (textEnd > start && content[textEnd - 1] == '\r')
            --textEnd;
        const std::size_t next = lf == std::string_view::npos ? content.size() : lf + 1;
        lines.push_back({content.substr(start, textEnd - start), content.substr(textEnd, next - textEnd)});
        start = next;
    }
    return lines;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

constexpr char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only ASCII letters fold: names are bytes in whatever code page the file is in, and a fold of other
// bytes could match half of a double-byte character.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

enum class LineKind { Empty, Comment, Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Empty;
    std::string_view name; // section or key name
    std::string_view value;
};

ParsedLine ParseLine(std::string_view text)
{
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty())
        return {};
    if (trimmed.front() == ';')
        return {LineKind::Comment, {}, {}};
    if (trimmed.front() == '[') {
        // Whatever follows the "]" is ignored; a "[" without a "]" heads nothing and is skipped.
        const std::size_t close = trimmed.find(']');
        if (close == std::string_view::npos)
            return {LineKind::Other, {}, {}};
        return {LineKind::Section, TrimBlanks(trimmed.substr(1, close - 1)), {}};
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return {LineKind::Other, {}, {}};
    std::string_view value = TrimBlanks(trimmed.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return {LineKind::Key, TrimBlanks(trimmed.substr(0, equals)), value};
}

// Where a key is, or where it would go, in the lines of one file.
struct KeyPlace {
    bool sectionFound = false;
    std::optional<std::size_t> keyLine;
    std::size_t insertAt = 0; // line index before which a new key goes
    ParsedLine key;
};

// The first section of that name counts, and the first key of that name in it, as on Windows.
KeyPlace FindKey(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    KeyPlace place;
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines[i].text);
        if (parsed.kind == LineKind::Section && SameName(parsed.name, section))
            break;
    }
    if (i == lines.size())
        return place;
    place.sectionFound = true;
    place.insertAt = i + 1;
    for (++i; i < lines.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines[i].text);
        if (parsed.kind == LineKind::Section)
            break;
        if (parsed.kind == LineKind::Key && SameName(parsed.name, key)) {
            place.keyLine = i;
            place.key = parsed;
            return place;
        }
        // Blank lines and comments at the end of a section belong to the look of the next one.
        if (parsed.kind == LineKind::Key || parsed.kind == LineKind::Other)
            place.insertAt = i + 1;
    }
    return place;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }
    void Reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // close() reports late write errors of some file systems, so a writer closes explicitly.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The whole content of a regular file; nothing when there is none (missing, a folder, a device or
// pipe, which would block or never end) or it cannot be read.
std::optional<std::string> ReadRegularFile(const std::string& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

std::string_view DetectLineEnd(std::string_view content)
{
    const std::size_t lf = content.find('\n');
    if (lf != std::string_view::npos && (lf == 0 || content[lf - 1] != '\r'))
        return "\n";
    // New files, and files without any line end yet, get CR LF so that they read the same here and in
    // Windows' own profile functions, and a file can move between the two unchanged.
    return "\r\n";
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values that would not read back as written, or that would inject lines, are refused.
bool CanWrite(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineBreak(section) || section.find(']') != std::string_view::npos ||
        TrimBlanks(section) != section)
        return false;
    if (HasLineBreak(key) || key.find_first_of("=[") != std::string_view::npos || TrimBlanks(key) != key ||
        key.empty() || key.front() == ';')
        return false;
    return !HasLineBreak(value);
}

// Values that reading would change (blanks at either end, quote marks at both ends) go into quote
// marks, which reading takes off again; every other value is written bare, as Windows writes it.
std::string KeyLine(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    const bool quote =
        TrimBlanks(value) != value || (value.size() >= 2 && value.front() == '"' && value.back() == '"');
    if (quote)
        line += '"';
    line += value;
    if (quote)
        line += '"';
    return line;
}

std::string WithKey(std::string_view content, std::string_view section, std::string_view key,
                    std::string_view value)
{
    const std::vector<Line> lines = SplitLines(content);
    const std::string_view lineEnd = DetectLineEnd(content);
    const KeyPlace place = FindKey(lines, section, key);
    std::string newLines;
    std::size_t insertAt = lines.size();
    std::optional<std::size_t> replace;
    if (place.keyLine) {
        replace = place.keyLine;
    } else if (place.sectionFound) {
        insertAt = place.insertAt;
        newLines = KeyLine(key, value);
        newLines += lineEnd;
    } else {
        if (!lines.empty() && !TrimBlanks(lines.back().text).empty())
            newLines += lineEnd;
        newLines += '[';
        newLines += section;
        newLines += ']';
        newLines += lineEnd;
        newLines += KeyLine(key, value);
        newLines += lineEnd;
    }

    std::string result;
    result.reserve(content.size() + newLines.size() + key.size() + value.size() + 8);
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (i == insertAt && !newLines.empty()) {
            // The line before may be the file's last one, without a line end, or with a lone CR.
            if (i > 0 && lines[i - 1].end.empty())
                result += lineEnd;
            else if (i > 0 && lines[i - 1].end == "\r")
                result += '\n';
            result += newLines;
        }
        if (i == lines.size())
            break;
        if (replace && i == *replace)
            result += KeyLine(key, value);
        else
            result += lines[i].text;
        result += lines[i].end;
    }
    return result;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A symbolic link at the path is written through to the file it names, so the link stays a link and
// a settings file kept elsewhere is updated where it lies. A dangling link gets its target created.
std::optional<std::string> ResolveLinks(const std::string& path)
{
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0)
            return errno == ENOENT ? std::optional<std::string>(target) : std::nullopt;
        if (!S_ISLNK(info.st_mode))
            return target;
        std::string link(PATH_MAX, '\0');
        const ssize_t size = ::readlink(target.c_str(), link.data(), link.size());
        if (size < 0 || static_cast<std::size_t>(size) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(size));
        if (!link.empty() && link.front() != '/' && target.find('/') != std::string::npos)
            link = FolderOf(target) + "/" + link;
        target = std::move(link);
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t wrote = ::write(fd, data.data(), data.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// A new file beside the target, created by open itself so that it gets the same mode, umask and
// default ACL treatment as a file created in place.
std::optional<std::string> CreateTemporary(const std::string& target, FileDescriptor& file)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target + ".";
        for (int k = 0; k < 6; ++k)
            name += Letters[pick(random)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file.Reset(fd);
            return name;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// Replaces the target by a new file that holds the content, through a temporary file and a rename,
// so that the target is at every moment the old file or the new one, whole, even when the process
// dies in between.
bool ReplaceFile(const std::string& target, std::string_view content)
{
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists && !S_ISREG(old.st_mode))
        return false;

    FileDescriptor file;
    const std::optional<std::string> temporary = CreateTemporary(target, file);
    if (!temporary)
        return false;
    bool written = WriteAll(file.Get(), content);
    if (written && exists) {
        // Owner first: a change of owner clears the set-id bits that the mode then puts back. Root
        // rewriting a user's file must leave it the user's; other callers cannot change it and need not.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)::fchown(file.Get(), old.st_uid, old.st_gid);
        written = ::fchmod(file.Get(), old.st_mode & 07777) == 0;
    }
    written = written && ::fsync(file.Get()) == 0;
    written = file.Close() && written;
    written = written && ::rename(temporary->c_str(), target.c_str()) == 0;
    if (!written) {
        ::unlink(temporary->c_str());
        return false;
    }
    // Without this the rename may be lost on a power cut; the target is then the old file, whole, so
    // a folder that cannot be synced is no failure of the write.
    FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        (void)::fsync(folder.Get());
    return true;
}

} // namespace

std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue)
{
    std::string_view result = defaultValue;
    const std::optional<std::string> content = ReadRegularFile(path);
    const std::vector<Line> lines = content ? SplitLines(*content) : std::vector<Line>{};
    const KeyPlace place = FindKey(lines, section, key);
    if (place.keyLine)
        result = place.key.value;
    return std::string(result.substr(0, MaxProfileValueBytes));
}

void WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value)
{
    const auto fail = [&path]() { return EIniFileException(path + " に書き込めません"); };
    if (!CanWrite(section, key, value))
        throw fail();
    const std::optional<std::string> target = ResolveLinks(path);
    if (!target)
        throw fail();
    std::string content;
    struct stat info {};
    if (::stat(target->c_str(), &info) == 0) {
        const std::optional<std::string> old = ReadRegularFile(*target);
        if (!old)
            throw fail();
        content = *old;
    } else if (errno != ENOENT) {
        throw fail();
    }
    if (!ReplaceFile(*target, WithKey(content, section, key, value)))
        throw fail();
}

void FlushProfile(const std::string&)
{
    // Every write has reached the disk, folder entry included, before WriteProfileString returned.
}
