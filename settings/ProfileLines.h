// The lines of a profile file's text as Windows reads them, and the searches that a lookup and a
// change make among them. A line ends at LF; a CR just before its LF, or a lone CR at the end of the
// text, belongs to its line end, any other CR to its text. Past blanks (spaces and tabs) a line is a
// section header ("[" and a "]" further on, "[ name ] anything"), a comment (";"), a key
// ("name = value"), other text, or empty.
//
// The searches look at as few bytes as they can and allocate nothing per line, so that a file of
// millions of short lines costs a few nanoseconds a line: outside the section searched only the
// "["s are looked at, and a line inside it is compared with the keys only when its first character
// and the length of its name may match one. Plain C++.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dovrik {

// One line of a text: its characters are [begin, textEnd), its own line end [textEnd, end), which is
// "\r\n", "\n", a lone "\r" at the end of the text, or nothing.
struct ProfileLine {
    std::size_t begin = 0;
    std::size_t textEnd = 0;
    std::size_t end = 0;

    std::string_view textIn(std::string_view text) const { return text.substr(begin, textEnd - begin); }
};

// The line that starts at begin, which is below text.size().
ProfileLine lineAt(std::string_view text, std::size_t begin);

// The last line of a text that is not empty.
ProfileLine lastLine(std::string_view text);

std::string_view trimBlanks(std::string_view text);

enum class LineKind { Empty, Comment, Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Empty;
    std::string_view name;  // of a section or a key, without the blanks round it
    std::string_view value; // of a key, without the blanks round it and without one pair of quote marks
};

ParsedLine parseLine(std::string_view lineText);

// The header line of the first section of each name in a text (only that one counts, as on Windows),
// found in one pass over the text, so that the lookups of a load or a save share that pass. Past
// MaxNames names the pass stops, and a lookup of a name it did not reach searches the text anew.
class SectionDirectory {
public:
    explicit SectionDirectory(std::string_view text);

    // The header line of the first section of the name, in any ASCII letter case, or nothing; text is
    // the one the directory was made from.
    std::optional<ProfileLine> find(std::string_view text, std::string_view name) const;

private:
    static constexpr std::size_t MaxNames = 8;

    struct Entry {
        ProfileLine line;
        std::size_t nameBegin;
        std::size_t nameSize;
    };
    std::vector<Entry> entries_;
    bool complete_ = true;
};

// Sets found[i] to the first line of key keys[i], in any ASCII letter case, among the lines of the
// section that start at from. Returns where it stopped: at the section's end (the next header's line,
// or the end of the text), or earlier when every key has been found.
std::size_t findKeyLines(std::string_view text, std::size_t from, std::span<const std::string_view> keys,
                         std::vector<std::optional<ProfileLine>>& found);

// The last line in [from, to), a run of whole lines, that holds a key or other text rather than
// nothing or a comment.
std::optional<ProfileLine> lastTextLine(std::string_view text, std::size_t from, std::size_t to);

} // namespace dovrik
