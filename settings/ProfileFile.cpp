#include "ProfileFile.h"

#include "AsciiCase.h"
#include "FileReading.h"
#include "SafeFileWriter.h"
#include "Utf16Text.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace dovrik {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEMark = "\xFF\xFE";
constexpr std::string_view Utf16BEMark = "\xFE\xFF";

// One line of the text: its characters are [begin, textEnd), its own line end [textEnd, end), which
// is "\r\n", "\n", a lone "\r" at the end of the file, or nothing. Lines are found one at a time and
// never collected, so that a file of millions of lines costs no more memory than its text.
struct Line {
    std::size_t begin = 0;
    std::size_t textEnd = 0;
    std::size_t end = 0;
};

Line lineAt(std::string_view content, std::size_t begin)
{
    // Empty lines come by the million in a file of line ends; a search for each would cost more.
    if (content[begin] == '\n')
        return {begin, begin, begin + 1};
    const std::size_t lf = content.find('\n', begin);
    const std::size_t stop = lf == std::string_view::npos ? content.size() : lf;
    std::size_t textEnd = stop;
    if (textEnd > begin && content[textEnd - 1] == '\r')
        --textEnd;
    return {begin, textEnd, lf == std::string_view::npos ? content.size() : lf + 1};
}

std::string_view textOf(std::string_view content, const Line& line)
{
    return content.substr(line.begin, line.textEnd - line.begin);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

enum class LineKind { Empty, Comment, Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Empty;
    std::string_view name; // section or key name
    std::string_view value;
};

ParsedLine parseLine(std::string_view text)
{
    const std::string_view trimmed = trimBlanks(text);
    if (trimmed.empty())
        return {};
    if (trimmed.front() == ';')
        return {LineKind::Comment, {}, {}};
    if (trimmed.front() == '[') {
        // Whatever follows the "]" is ignored; a "[" without a "]" heads nothing and is skipped.
        const std::size_t close = trimmed.find(']');
        if (close == std::string_view::npos)
            return {LineKind::Other, {}, {}};
        return {LineKind::Section, trimBlanks(trimmed.substr(1, close - 1)), {}};
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return {LineKind::Other, {}, {}};
    std::string_view value = trimBlanks(trimmed.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return {LineKind::Key, trimBlanks(trimmed.substr(0, equals)), value};
}

std::string_view detectLineEnd(std::string_view content)
{
    const std::size_t lf = content.find('\n');
    if (lf != std::string_view::npos && (lf == 0 || content[lf - 1] != '\r'))
        return "\n";
    // New files, and files without any line end yet, get CR LF so that they read the same here and in
    // Windows' own profile functions, and a file can move between the two unchanged.
    return "\r\n";
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values that would not read back as written, or that would inject lines, are refused.
bool canWrite(std::string_view section, std::string_view key, std::string_view value)
{
    if (hasLineBreak(section) || section.find(']') != std::string_view::npos ||
        trimBlanks(section) != section)
        return false;
    if (hasLineBreak(key) || key.find_first_of("=[") != std::string_view::npos || trimBlanks(key) != key ||
        key.empty() || key.front() == ';')
        return false;
    return !hasLineBreak(value);
}

// Values that reading would change (blanks at either end, quote marks at both ends) go into quote
// marks, which reading takes off again; every other value is written bare, as Windows writes it.
std::string keyLine(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    const bool quote =
        trimBlanks(value) != value || (value.size() >= 2 && value.front() == '"' && value.back() == '"');
    if (quote)
        line += '"';
    line += value;
    if (quote)
        line += '"';
    return line;
}

std::string valueOf(std::string_view value)
{
    value = value.substr(0, value.find('\0'));
    return std::string(value.substr(0, MaxProfileValueBytes));
}

// The whole content of a regular file; nothing when there is none there, or only something that
// could block or never end (a pipe, a device) or a folder.
std::optional<std::string> readRegularFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw ProfileReadError(path);
    }
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    const FileDescriptor file = openForReading(path, O_NONBLOCK);
    if (!file.isOpen())
        throw ProfileReadError(path);
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    if (readToEnd(file.get(), content) != ReadStatus::Complete)
        throw ProfileReadError(path);
    return content;
}

// Walks the lines of the text up to the end of the first section named section (only that one
// counts, as on Windows), telling visit for each line whether it lies in that section; a section's
// own header line lies in it.
template <typename Visit>
void scanToEndOfSection(std::string_view content, std::string_view section, Visit visit)
{
    bool inSection = false;
    for (std::size_t at = 0; at < content.size();) {
        const Line line = lineAt(content, at);
        at = line.end;
        const ParsedLine parsed = parseLine(textOf(content, line));
        if (parsed.kind == LineKind::Section) {
            if (inSection)
                return;
            inSection = equalIgnoringAsciiCase(parsed.name, section);
        }
        visit(line, parsed, inSection);
    }
}

} // namespace

SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error(path + " に書き込めません")
{
}

ProfileReadError::ProfileReadError(const std::string& path) : std::runtime_error("cannot read " + path)
{
}

ProfileFile ProfileFile::read(const std::string& path)
{
    ProfileFile file;
    file.path_ = path;
    std::optional<std::string> bytes = readRegularFile(path);
    if (!bytes)
        return file;
    const std::string_view view = *bytes;
    if (view.starts_with(Utf16LEMark) || view.starts_with(Utf16BEMark)) {
        const bool little = view.starts_with(Utf16LEMark);
        file.encoding_ = little ? ProfileEncoding::Utf16LE : ProfileEncoding::Utf16BE;
        file.text_ = utf16ToUtf8(view.substr(2), little ? Utf16Order::LittleEndian : Utf16Order::BigEndian);
        if (view.size() % 2 != 0)
            file.oddByte_.assign(1, view.back());
        return file;
    }
    if (view.starts_with(Utf8Mark)) {
        file.encoding_ = ProfileEncoding::Utf8WithMark;
        bytes->erase(0, Utf8Mark.size());
    }
    file.text_ = std::move(*bytes);
    return file;
}

std::vector<std::optional<std::string>> ProfileFile::values(std::string_view section,
                                                            std::span<const std::string_view> keys) const
{
    std::vector<std::optional<std::string>> values(keys.size());
    scanToEndOfSection(text_, section, [&](const Line&, const ParsedLine& parsed, bool inSection) {
        if (!inSection || parsed.kind != LineKind::Key)
            return;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!values[i] && equalIgnoringAsciiCase(parsed.name, keys[i]))
                values[i] = valueOf(parsed.value);
        }
    });
    return values;
}

bool ProfileFile::hasSection(std::string_view section) const
{
    bool found = false;
    scanToEndOfSection(text_, section,
                       [&](const Line&, const ParsedLine&, bool inSection) { found = found || inSection; });
    return found;
}

void ProfileFile::setValues(std::string_view section, std::span<const ProfileEntry> entries)
{
    for (const ProfileEntry& entry : entries) {
        if (!canWrite(section, entry.key, entry.value))
            throw SettingsWriteError(path_);
    }
    const std::string_view content = text_;
    const std::string_view lineEnd = detectLineEnd(content);

    // One pass finds the first line of every key in the first section of the name, and the place
    // for new keys: after the section's last key, or after the last line of the file.
    std::vector<std::optional<Line>> keyLines(entries.size());
    bool sectionFound = false;
    std::optional<Line> beforeInsert; // the line after which new lines go
    scanToEndOfSection(content, section, [&](const Line& line, const ParsedLine& parsed, bool inSection) {
        if (!inSection) {
            if (!sectionFound)
                beforeInsert = line;
            return;
        }
        if (parsed.kind == LineKind::Section) {
            sectionFound = true;
            beforeInsert = line;
            return;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (parsed.kind == LineKind::Key && !keyLines[i] &&
                equalIgnoringAsciiCase(parsed.name, entries[i].key))
                keyLines[i] = line;
        }
        // Blank lines and comments at the end of a section belong to the look of the next one.
        if (parsed.kind == LineKind::Key || parsed.kind == LineKind::Other)
            beforeInsert = line;
    });

    const bool keyMissing =
        std::any_of(keyLines.begin(), keyLines.end(), [](const auto& line) { return !line; });
    std::string newLines;
    if ((!sectionFound || keyMissing) && beforeInsert) {
        // The line before may be the file's last one, without a line end, or with a lone CR.
        if (beforeInsert->end == beforeInsert->textEnd)
            newLines += lineEnd;
        else if (beforeInsert->end - beforeInsert->textEnd == 1 && content[beforeInsert->textEnd] == '\r')
            newLines += '\n';
    }
    if (!sectionFound) {
        if (beforeInsert && !trimBlanks(textOf(content, *beforeInsert)).empty())
            newLines += lineEnd;
        newLines += '[';
        newLines += section;
        newLines += ']';
        newLines += lineEnd;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!keyLines[i]) {
            newLines += keyLine(entries[i].key, entries[i].value);
            newLines += lineEnd;
        }
    }
    const std::size_t insertAt = beforeInsert ? beforeInsert->end : 0;

    // The replaced lines come in file order, all before the place of the new lines.
    std::vector<std::pair<Line, std::size_t>> replaced;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (keyLines[i])
            replaced.emplace_back(*keyLines[i], i);
    }
    std::sort(replaced.begin(), replaced.end(),
              [](const auto& a, const auto& b) { return a.first.begin < b.first.begin; });

    std::string result;
    result.reserve(content.size() + newLines.size() + replaced.size() * 64);
    std::size_t copied = 0;
    for (const auto& [line, index] : replaced) {
        result.append(content, copied, line.begin - copied);
        result += keyLine(entries[index].key, entries[index].value);
        copied = line.textEnd;
    }
    result.append(content, copied, insertAt - copied);
    result += newLines;
    result.append(content, insertAt);
    text_ = std::move(result);
}

void ProfileFile::write() const
{
    try {
        SafeFileWriter file(path_);
        switch (encoding_) {
        case ProfileEncoding::Bytes:
            file.write(text_);
            break;
        case ProfileEncoding::Utf8WithMark:
            file.write(Utf8Mark);
            file.write(text_);
            break;
        case ProfileEncoding::Utf16LE:
        case ProfileEncoding::Utf16BE: {
            const bool little = encoding_ == ProfileEncoding::Utf16LE;
            const Utf16Order order = little ? Utf16Order::LittleEndian : Utf16Order::BigEndian;
            file.write(little ? Utf16LEMark : Utf16BEMark);
            // A piece at a time, so that a large file is never held twice over in UTF-16.
            constexpr std::size_t PieceBytes = std::size_t{1} << 20;
            std::string encoded;
            for (std::string_view rest = text_; !rest.empty();) {
                const std::size_t piece = utf8PieceSize(rest, PieceBytes);
                encoded.clear();
                appendUtf16(encoded, rest.substr(0, piece), order);
                file.write(encoded);
                rest.remove_prefix(piece);
            }
            file.write(oddByte_);
            break;
        }
        }
        file.commit();
    } catch (const FileCreateError&) {
        throw SettingsWriteError(path_);
    } catch (const WriteError&) {
        throw SettingsWriteError(path_);
    }
}

} // namespace dovrik
