// The lines of a batch that are refused before anything is rendered: their outputs name descriptors
// that were not open at the start, or lead where an earlier line writes.
#pragma once

#include "RenderCommand.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dovrik {

// A batch's line (its index) that is refused, and why.
struct RefusedLine {
    enum Reason { ClosedDescriptor, SameFile, SameDescriptor };
    std::size_t index;
    Reason reason;
    int descriptor;      // the one its output names, for ClosedDescriptor and SameDescriptor
    std::size_t earlier; // the line (its index) that writes there first, for SameFile and SameDescriptor
};

// The lines of command's batch refused, in their order; called before the toolkit starts.
// Descriptors are checked then, before it opens its own: only those open now are the caller's, and
// one of the toolkit's could take a closed one's number and get a line's image. Two outputs that lead
// to one file (through symbolic links) would leave the image of whichever line ended last, which
// side by side is not always the later one, and two that lead to one descriptor would mix their
// bytes: the first line writes, and the later one is refused.
std::vector<RefusedLine> refusedLines(const RenderCommand& command);

// Why the line at index, whose output is output, is refused, in the run's language; nullopt when it is
// not. Throws ClosedDescriptorError for a descriptor that was not open, as a single image's output
// is reported.
std::optional<std::string> refusal(const std::vector<RefusedLine>& refused, std::size_t index,
                                   const std::string& output);

} // namespace dovrik
