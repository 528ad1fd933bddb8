// Writes a surface as an uncompressed Windows bitmap, at the surface's own bit count.
#pragma once

#include "DibView.h"
#include "SafeFileWriter.h"

#include <stdexcept>
#include <string>

namespace dovrik {

// The pixels could not be brought into device-independent form.
class OutOfResourcesError : public std::runtime_error {
public:
    OutOfResourcesError();
};

// Writes headers, masks, colour table and the bottom-up, 4-byte padded pixel rows through a
// SafeFileWriter, whose target is checked first, before any pixel is looked at. A source without
// pixels gives a file of length 0. Throws FileCreateError (ClosedDescriptorError for a descriptor
// written directly that is not open), WriteError or OutOfResourcesError; on any of them the file at
// path stays as it was. An indexed view without a colour table gets a grey ramp of
// 2^bitCount entries. A view that breaks DibView's rules (negative or mismatched size, bad bit
// count, oversized table, overlapping rows) is std::invalid_argument.
void writeBitmapFile(const BitmapSource& surface, const std::string& path,
                     SpecialTarget special = SpecialTarget::Refuse);

// The same, a band at a time: the headers and encoding come from the first (bottom) band, which every
// other band must share. Also std::invalid_argument for a band that does not join the one below it.
// Whatever a band throws leaves the file at path as it was.
void writeBitmapFile(BitmapBands& bands, const std::string& path,
                     SpecialTarget special = SpecialTarget::Refuse);

} // namespace dovrik
