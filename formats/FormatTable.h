// Every image file format the export dialog, the save button and dovrik-render write: the one table
// they walk. A new format is a file of its own behind ImageFormat and a row here (with its dialog
// caption's translations).
#pragma once

#include "ImageFileFormat.h"
#include "ImageFormat.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace dovrik {

struct FormatRow {
    ImageFileFormat format;
    // As dovrik-render's --format names it.
    std::string_view name;
    // Without the dot, in lower case; the first is the one a name without an extension gets. An
    // empty entry fills the row.
    std::array<std::string_view, 2> extensions;
    // The export dialog's file type, a source text of the dovrik::ExportTarget translation context,
    // and its place among the dialog's types, from 0.
    const char* caption;
    int dialogPosition;
    // As messages name the format, in every language.
    const char* displayName;
    // A stereo file of a side-by-side pair in cross-eyed order (the right eye's picture on the left),
    // as stereo viewers expect it, whatever the view mode.
    bool crossed;
    // The longest side of a picture the format holds, where that is less than the image size limit
    // admits; 0 where it is not.
    std::int64_t largestSide;
    const ImageFormat& writer;
};

// In the order dovrik-render lists the formats, the bitmap first.
std::span<const FormatRow> formatTable();

// The row of format; every format has one.
const FormatRow& formatRow(ImageFileFormat format);

} // namespace dovrik
