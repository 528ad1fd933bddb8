// Wiggle GIFs: each eye's picture alone, whatever the view, shown in turn, since the animation is
// what shows them together.
#pragma once

#include "ImageFormat.h"

namespace dovrik {

class WiggleGifFormat final : public ImageFormat {
public:
    // Each picture shown for the settings' wiggleMs.
    void write(const ImageWrite& write) const override;
    // Each of the animation's frames shows one eye's picture.
    bool picturesOneEye() const override { return true; }
    // A transparent page in one transparent palette entry.
    bool holdsTransparency() const override { return true; }
};

} // namespace dovrik
