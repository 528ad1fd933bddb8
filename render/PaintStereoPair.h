// The render behind the preview, the save and dovrik-render: lays the text out and paints the
// two-panel stereo image onto a surface. Plain C++.
#pragma once

#include "DrawingSurface.h"
#include "RenderSettings.h"

namespace dovrik {

// Sets the surface's font, brush and size and repaints every pixel. Throws what setSize throws,
// leaving the surface as it was before the size change.
void PaintStereoPair(const RenderSettings& settings, DrawingSurface& surface);

} // namespace dovrik
