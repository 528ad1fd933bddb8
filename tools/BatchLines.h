// The lines of a batch file, kept as the file's bytes once and where each line starts, so that a
// file of many short lines (or of line ends alone) takes little more memory than the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dovrik {

class BatchLines {
public:
    // Lines end in LF or CR LF; a last line without its end counts, the empty piece after a final
    // line end does not. content holds less than 4 GiB (the batch file's limit is far below).
    explicit BatchLines(std::string content);

    std::size_t size() const { return starts_.size(); }
    // Line index (0 on) without its line end; a CR that ends the last line is taken for one too.
    std::string_view operator[](std::size_t index) const;

private:
    std::string content_;
    // Four bytes a line, where a string of its own took 32 and the line's bytes besides.
    std::vector<std::uint32_t> starts_;
};

} // namespace dovrik
