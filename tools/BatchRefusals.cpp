/*
 * Compares a batch's outputs with one another before rendering, then words the refusal of a single
 * line. The first step walks the lines once, builds each output's name and looks it up among the
 * descriptors and files that earlier lines have claimed, which gives a list in order of line
 * index. The second step searches that list by index, so it depends on that order.
 */
#include "BatchRefusals.h"

#include "SafeFileWriter.h"
#include "Translation.h"

#include <QString>

#include <algorithm>
#include <map>
#include <utility>

namespace dovrik {

std::vector<RefusedLine> refusedLines(const RenderCommand& command)
{
    const BatchLines& lines = *command.batch;
    std::vector<RefusedLine> refused;
    std::map<ReplacedPlace, std::size_t> places;
    std::map<int, std::size_t> descriptors;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        // Indices start at 0 and numbers at 1, and an empty line still uses up its number: with
        // text on indices 0 and 2 of three lines, the names carry 1 and 3.
        const std::string output = batchOutputFor(command.output, i + 1, lines.size());
        std::optional<int> descriptor;
        try {
            descriptor = requireOpenDescriptor(output);
        } catch (const ClosedDescriptorError& error) {
            refused.push_back({i, RefusedLine::ClosedDescriptor, error.descriptor(), 0});
            continue;
        }
        if (descriptor) {
            if (const auto [earlier, first] = descriptors.try_emplace(*descriptor, i); !first)
                refused.push_back({i, RefusedLine::SameDescriptor, *descriptor, earlier->second});
        } else if (std::optional<ReplacedPlace> place = replacedPlaceOf(output)) {
            // try_emplace keeps the first claim, so when indices 0, 2 and 5 lead to one file, both
            // 2 and 5 are refused with earlier 0.
            if (const auto [earlier, first] = places.try_emplace(std::move(*place), i); !first)
                refused.push_back({i, RefusedLine::SameFile, -1, earlier->second});
        }
    }
    return refused;
}

std::optional<std::string> refusal(const std::vector<RefusedLine>& refused, std::size_t index,
                                   const std::string& output)
{
    const auto line = std::ranges::lower_bound(refused, index, {}, &RefusedLine::index);
    if (line == refused.end() || line->index != index)
        return std::nullopt;
    const QString earlier = QString::number(line->earlier + 1);
    switch (line->reason) {
    case RefusedLine::ClosedDescriptor:
        throw ClosedDescriptorError(output, line->descriptor);
    case RefusedLine::SameFile:
        return dovrikText("dovrik-render", "%1 leads to the file of line %2, which it would replace")
            .arg(QString::fromStdString(output), earlier)
            .toStdString();
    case RefusedLine::SameDescriptor:
        return dovrikText("dovrik-render", "%1 leads to descriptor %2, which line %3 writes")
            .arg(QString::fromStdString(output), QString::number(line->descriptor), earlier)
            .toStdString();
    }
    return std::nullopt;
}

} // namespace dovrik
