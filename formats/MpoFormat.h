// MPO files (CIPA DC-007 Multi-Picture Objects) of the two eyes' pictures, whatever the view: the
// stereo photograph's file that the Nintendo 3DS, Fujifilm's viewers and stereo photo tools show.
#pragma once

#include "ImageFormat.h"

namespace dovrik {

class MpoFormat final : public ImageFormat {
public:
    // The left eye's JPEG with the MP index of both, then the right eye's JPEG, each as JpegFormat
    // writes a picture and with its MPF segment right after JFIF's.
    void write(const ImageWrite& write) const override;
    // Each of the file's two JPEG pictures is one eye's.
    bool picturesOneEye() const override { return true; }
};

} // namespace dovrik
