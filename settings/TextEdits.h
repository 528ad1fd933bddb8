// Replacing pieces of a large text in place. Plain C++.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace dovrik {

// Replaces the bytes [begin, end) of a text by replacement.
struct TextEdit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string replacement;
};

// Applies edits, in the order of the text and not overlapping, to text in place: every stretch of
// the text between them moves once at most, within the text's own buffer when its capacity holds
// the result, so that changing a few lines of a large file needs no second copy of it.
void applyEdits(std::string& text, std::span<const TextEdit> edits);

} // namespace dovrik
