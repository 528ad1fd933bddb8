#include "ProfileFile.h"

#include "FileReading.h"
#include "ProfileLines.h"
#include "SafeFileWriter.h"
#include "TextEdits.h"
#include "Utf16Text.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovrik {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEMark = "\xFF\xFE";
constexpr std::string_view Utf16BEMark = "\xFE\xFF";

// Room beyond the file's own size for what a save adds (a dozen keys, a section), so that a save
// moves the text within its buffer instead of into a second one.
constexpr std::size_t EditRoom = 65536;

ProfileEncoding encodingOf(std::string_view head)
{
    if (head.starts_with(Utf16LEMark))
        return ProfileEncoding::Utf16LE;
    if (head.starts_with(Utf16BEMark))
        return ProfileEncoding::Utf16BE;
    return head.starts_with(Utf8Mark) ? ProfileEncoding::Utf8WithMark : ProfileEncoding::Bytes;
}

bool isUtf16(ProfileEncoding encoding)
{
    return encoding == ProfileEncoding::Utf16LE || encoding == ProfileEncoding::Utf16BE;
}

Utf16Order orderOf(ProfileEncoding encoding)
{
    return encoding == ProfileEncoding::Utf16LE ? Utf16Order::LittleEndian : Utf16Order::BigEndian;
}

// UTF-8 takes at most three bytes for a unit of two.
std::size_t utf8RoomFor(std::size_t utf16Bytes)
{
    return utf16Bytes / 2 * 3 + EditRoom;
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

} // namespace

ProfileFile ProfileFile::read(const std::string& path)
{
    ProfileFile file;
    file.path_ = path;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return file;
        throw ProfileReadError(path, errno);
    }
    // Nothing that could block or never end (a pipe, a device) is read, nor a folder.
    if (!S_ISREG(info.st_mode))
        return file;
    const FileDescriptor descriptor = openForReading(path, O_NONBLOCK);
    if (!descriptor.isOpen())
        throw ProfileReadError(path, errno);
    const int fd = descriptor.get();
    const auto size = static_cast<std::size_t>(info.st_size);

    // A UTF-16 file is decoded as it comes, so that its bytes are never held whole beside the text.
    char head[2] = {};
    ssize_t got;
    do {
        got = ::pread(fd, head, sizeof head, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        throw ProfileReadError(path, errno);
    const ProfileEncoding encoding = encodingOf(std::string_view(head, static_cast<std::size_t>(got)));
    if (!isUtf16(encoding)) {
        std::string bytes;
        reserveForReading(bytes, size + EditRoom);
        if (readToEnd(fd, bytes) != ReadStatus::Complete)
            throw ProfileReadError(path, errno);
        return fromBytes(path, std::move(bytes));
    }
    file.encoding_ = encoding;
    reserveForReading(file.text_, utf8RoomFor(size));
    Utf16Decoder decoder(file.text_, orderOf(encoding));
    const bool read = ::lseek(fd, static_cast<off_t>(Utf16LEMark.size()), SEEK_SET) >= 0 &&
                      readPieces(fd, [&](std::string_view piece) {
                          decoder.add(piece);
                          return true;
                      }) == ReadStatus::Complete;
    if (!read)
        throw ProfileReadError(path, errno);
    file.oddByte_ = decoder.finish();
    return file;
}

ProfileFile ProfileFile::fromBytes(const std::string& path, std::string bytes)
{
    ProfileFile file;
    file.path_ = path;
    file.encoding_ = encodingOf(bytes);
    if (!isUtf16(file.encoding_)) {
        file.text_ = std::move(bytes);
        return file;
    }
    reserveForReading(file.text_, utf8RoomFor(bytes.size()));
    Utf16Decoder decoder(file.text_, orderOf(file.encoding_));
    decoder.add(std::string_view(bytes).substr(Utf16LEMark.size()));
    file.oddByte_ = decoder.finish();
    return file;
}

std::string_view ProfileFile::content() const
{
    return std::string_view(text_).substr(encoding_ == ProfileEncoding::Utf8WithMark ? Utf8Mark.size() : 0);
}

std::optional<ProfileLine> ProfileFile::sectionHeader(std::string_view section) const
{
    if (!sections_)
        sections_.emplace(content());
    return sections_->find(content(), section);
}

std::vector<std::optional<std::string>> ProfileFile::values(std::string_view section,
                                                            std::span<const std::string_view> keys) const
{
    std::vector<std::optional<std::string>> values(keys.size());
    const std::string_view content = this->content();
    const std::optional<ProfileLine> header = sectionHeader(section);
    if (!header)
        return values;
    std::vector<std::optional<ProfileLine>> lines;
    findKeyLines(content, header->end, keys, lines);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (lines[i])
            values[i] = valueOf(parseLine(lines[i]->textIn(content)).value);
    }
    return values;
}

void ProfileFile::setValues(std::string_view section, std::span<const ProfileEntry> entries)
{
    for (const ProfileEntry& entry : entries) {
        if (!canWrite(section, entry.key, entry.value))
            throw SettingsWriteError(path_, 0);
    }
    const std::string_view content = this->content();
    const std::string_view lineEnd = detectLineEnd(content);

    // The first line of every key in the first section of the name, and the line after which new
    // keys go: the section's last key, or the last line of the file for a new section.
    std::vector<std::string_view> keys;
    for (const ProfileEntry& entry : entries)
        keys.push_back(entry.key);
    std::vector<std::optional<ProfileLine>> keyLines(entries.size());
    const std::optional<ProfileLine> header = sectionHeader(section);
    bool keyMissing = !entries.empty();
    std::optional<ProfileLine> beforeInsert;
    if (header) {
        const std::size_t stop = findKeyLines(content, header->end, keys, keyLines);
        keyMissing = std::any_of(keyLines.begin(), keyLines.end(), [](const auto& line) { return !line; });
        // Only then did the search run to the section's end. Blank lines and comments at the end of a
        // section belong to the look of the next one.
        if (keyMissing)
            beforeInsert = lastTextLine(content, header->end, stop).value_or(*header);
    } else if (!content.empty()) {
        beforeInsert = lastLine(content);
    }

    std::string newLines;
    if ((!header || keyMissing) && beforeInsert) {
        // The line before may be the file's last one, without a line end, or with a lone CR.
        if (beforeInsert->end == beforeInsert->textEnd)
            newLines += lineEnd;
        else if (beforeInsert->end - beforeInsert->textEnd == 1 && content[beforeInsert->textEnd] == '\r')
            newLines += '\n';
    }
    if (!header) {
        if (beforeInsert && !trimBlanks(beforeInsert->textIn(content)).empty())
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

    // The replaced lines in file order (a key named twice keeps its first value), all before the
    // place of the new lines; the edits count from the start of the text, before any mark.
    const std::size_t markSize = text_.size() - content.size();
    std::vector<TextEdit> edits;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (keyLines[i])
            edits.push_back({markSize + keyLines[i]->begin, markSize + keyLines[i]->textEnd,
                             keyLine(entries[i].key, entries[i].value)});
    }
    std::stable_sort(edits.begin(), edits.end(),
                     [](const auto& a, const auto& b) { return a.begin < b.begin; });
    edits.erase(std::unique(edits.begin(), edits.end(),
                            [](const auto& a, const auto& b) { return a.begin == b.begin; }),
                edits.end());
    if (!newLines.empty()) {
        const std::size_t insertAt = markSize + (beforeInsert ? beforeInsert->end : 0);
        edits.push_back({insertAt, insertAt, std::move(newLines)});
    }
    applyEdits(text_, edits);
    sections_.reset();
}

void ProfileFile::write() const
{
    try {
        SafeFileWriter file(path_);
        switch (encoding_) {
        case ProfileEncoding::Bytes:
        case ProfileEncoding::Utf8WithMark:
            // The mark, if any, is the start of the text.
            file.write(text_);
            break;
        case ProfileEncoding::Utf16LE:
        case ProfileEncoding::Utf16BE: {
            const Utf16Order order = orderOf(encoding_);
            file.write(order == Utf16Order::LittleEndian ? Utf16LEMark : Utf16BEMark);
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
    } catch (const FileCreateError& error) {
        throw SettingsWriteError(path_, error.errorNumber());
    } catch (const WriteError& error) {
        throw SettingsWriteError(path_, error.errorNumber());
    }
}

} // namespace dovrik
