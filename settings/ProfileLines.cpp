#include "ProfileLines.h"

#include "AsciiCase.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>

namespace dovrik {

namespace {

// The first c in [from, to) of text, or to. Most searches end within a short line, where a call to
// memchr costs more than looking at each byte; a long line gets memchr after its first bytes.
std::size_t findByte(std::string_view text, char c, std::size_t from, std::size_t to)
{
    constexpr std::size_t ShortRun = 16;
    for (const std::size_t shortEnd = std::min(to, from + ShortRun); from < shortEnd; ++from) {
        if (text[from] == c)
            return from;
    }
    if (from >= to)
        return to;
    const void* found = std::memchr(text.data() + from, c, to - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : to;
}

// The first c at or after from on its line, or else the line's end (its LF, or the end of the text).
// A short line is looked at once, byte by byte, for both.
std::size_t findOnLine(std::string_view text, char c, std::size_t from)
{
    constexpr std::size_t ShortRun = 16;
    for (const std::size_t shortEnd = std::min(text.size(), from + ShortRun); from < shortEnd; ++from) {
        if (text[from] == c || text[from] == '\n')
            return from;
    }
    return findByte(text, c, from, findByte(text, '\n', from, text.size()));
}

// The last c in [from, to) of text, or nothing.
std::optional<std::size_t> findLastByte(std::string_view text, char c, std::size_t from, std::size_t to)
{
    if (to <= from)
        return std::nullopt;
    const void* found = ::memrchr(text.data() + from, c, to - from);
    if (!found)
        return std::nullopt;
    return static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Calls visit(begin, name) with the start of each section header's line and the header's name, in
// the order of the text, until visit returns false. Only the "["s of the text are looked at: one
// that follows nothing but blanks on its line starts a header when a "]" follows on that line.
template <typename Visit> void forEachHeader(std::string_view text, Visit visit)
{
    for (std::size_t at = 0;;) {
        const std::size_t open = findByte(text, '[', at, text.size());
        if (open == text.size())
            return;
        // Each blank is walked over once at most: the walk stops at the "[" or other character before it.
        std::size_t begin = open;
        while (begin > 0 && isBlank(text[begin - 1]))
            --begin;
        if (begin > 0 && text[begin - 1] != '\n') {
            at = open + 1;
            continue;
        }
        const std::size_t close = findOnLine(text, ']', open + 1);
        if (close == text.size())
            return;
        if (text[close] == ']' && !visit(begin, trimBlanks(text.substr(open + 1, close - open - 1))))
            return;
        // Past the line's end, or past its "]": no header can start later on the line.
        at = close + 1;
    }
}

} // namespace

ProfileLine lineAt(std::string_view text, std::size_t begin)
{
    const std::size_t lf = findByte(text, '\n', begin, text.size());
    std::size_t textEnd = lf;
    if (textEnd > begin && text[textEnd - 1] == '\r')
        --textEnd;
    return {begin, textEnd, lf == text.size() ? lf : lf + 1};
}

ProfileLine lastLine(std::string_view text)
{
    // The last byte belongs to the last line, whether it is a line end or not.
    const std::optional<std::size_t> lf = findLastByte(text, '\n', 0, text.size() - 1);
    return lineAt(text, lf ? *lf + 1 : 0);
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

ParsedLine parseLine(std::string_view lineText)
{
    const std::string_view trimmed = trimBlanks(lineText);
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

SectionDirectory::SectionDirectory(std::string_view text)
{
    forEachHeader(text, [&](std::size_t begin, std::string_view name) {
        const bool known = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.nameSize == name.size() &&
                   equalIgnoringAsciiCase(text.substr(entry.nameBegin, entry.nameSize), name);
        });
        if (known)
            return true;
        if (entries_.size() == MaxNames) {
            complete_ = false;
            return false;
        }
        entries_.push_back(
            {lineAt(text, begin), static_cast<std::size_t>(name.data() - text.data()), name.size()});
        return true;
    });
}

std::optional<ProfileLine> SectionDirectory::find(std::string_view text, std::string_view name) const
{
    for (const Entry& entry : entries_) {
        if (equalIgnoringAsciiCase(text.substr(entry.nameBegin, entry.nameSize), name))
            return entry.line;
    }
    if (complete_)
        return std::nullopt;
    std::optional<ProfileLine> found;
    forEachHeader(text, [&](std::size_t begin, std::string_view header) {
        if (!equalIgnoringAsciiCase(header, name))
            return true;
        found = lineAt(text, begin);
        return false;
    });
    return found;
}

std::size_t findKeyLines(std::string_view text, std::size_t from, std::span<const std::string_view> keys,
                         std::vector<std::optional<ProfileLine>>& found)
{
    found.assign(keys.size(), std::nullopt);
    // A line is compared with the keys only when its first character and the length of its name may
    // match one of them: in a large section, most lines are passed over after a look at both.
    std::array<bool, 256> mayStartKey{};
    std::bitset<65> keyLengths; // the last one for 64 bytes and more
    const auto lengthSlot = [](std::size_t length) { return std::min<std::size_t>(length, 64); };
    for (const std::string_view key : keys) {
        if (key.empty())
            mayStartKey.fill(true);
        else
            mayStartKey[static_cast<unsigned char>(foldAscii(key.front()))] = true;
        keyLengths.set(lengthSlot(key.size()));
    }
    std::size_t missing = keys.size();
    std::size_t at = from;
    while (at < text.size() && missing > 0) {
        std::size_t first = at;
        while (first < text.size() && isBlank(text[first]))
            ++first;
        const char c = first < text.size() ? text[first] : '\n';
        // Where the look at the line stopped; the next line starts after the LF at or after it.
        std::size_t stop = first;
        if (c == '[') {
            // A header ends the section; a "[" without a "]" is other text.
            stop = findOnLine(text, ']', first + 1);
            if (stop < text.size() && text[stop] == ']')
                return at;
        } else if (c != ';' && mayStartKey[static_cast<unsigned char>(foldAscii(c))]) {
            stop = findOnLine(text, '=', first);
            const std::string_view name = trimBlanks(text.substr(first, stop - first));
            if (stop < text.size() && text[stop] == '=' && keyLengths.test(lengthSlot(name.size()))) {
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    if (!found[i] && equalIgnoringAsciiCase(name, keys[i])) {
                        found[i] = lineAt(text, at);
                        --missing;
                    }
                }
            }
        }
        at = std::min(text.size(), findByte(text, '\n', stop, text.size()) + 1);
    }
    return at;
}

std::optional<ProfileLine> lastTextLine(std::string_view text, std::size_t from, std::size_t to)
{
    while (to > from) {
        // The line before to starts after the line end before its own, which is the byte before to.
        const std::optional<std::size_t> lf = findLastByte(text, '\n', from, to - 1);
        const std::size_t begin = lf ? *lf + 1 : from;
        const ProfileLine line = lineAt(text, begin);
        const LineKind kind = parseLine(line.textIn(text)).kind;
        if (kind == LineKind::Key || kind == LineKind::Other)
            return line;
        to = begin;
    }
    return std::nullopt;
}

} // namespace dovrik
