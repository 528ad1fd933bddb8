// Which colour each eye's picture takes in an anaglyph, for the glasses the viewer wears: the left
// eye's picture fills the channels its filter passes, the right eye's the others (AnaglyphMethod
// says how).
#pragma once

#include "NamedValues.h"

namespace dovrik {

enum class AnaglyphColors { RedCyan, GreenMagenta, AmberBlue };

// As the settings file and dovrik-render's --anaglyph write them.
inline constexpr std::array<NamedValue<AnaglyphColors>, 3> AnaglyphColorNames{{
    {AnaglyphColors::RedCyan, "red-cyan"},
    {AnaglyphColors::GreenMagenta, "green-magenta"},
    {AnaglyphColors::AmberBlue, "amber-blue"},
}};

} // namespace dovrik
