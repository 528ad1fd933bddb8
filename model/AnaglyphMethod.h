// How an anaglyph makes its colours from the eyes' pictures: each eye's luminance in its filter's
// channels (grey), the left eye's luminance and the right eye's colours (half colour), each eye's own
// channels (colour), or Dubois's least-squares projection, which keeps colours and cuts ghosting.
#pragma once

#include "NamedValues.h"

namespace dovrik {

enum class AnaglyphMethod { Grey, HalfColour, Colour, Dubois };

// As the settings file and dovrik-render's --anaglyph-method write them.
inline constexpr std::array<NamedValue<AnaglyphMethod>, 4> AnaglyphMethodNames{{
    {AnaglyphMethod::Grey, "grey"},
    {AnaglyphMethod::HalfColour, "half-colour"},
    {AnaglyphMethod::Colour, "colour"},
    {AnaglyphMethod::Dubois, "dubois"},
}};

} // namespace dovrik
