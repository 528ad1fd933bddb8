// What one render draws: a text and the settings it is drawn with. The text is held once and shared,
// never changed, by every job that draws it, so that a job is handed on, or its settings changed,
// without copying a character of it. Plain C++.
#pragma once

#include "RenderSettings.h"

#include <memory>
#include <string>
#include <utility>

namespace dovrik {

// Unicode code points; a line break typed in the text box arrives as CR LF.
using SharedText = std::shared_ptr<const std::u32string>;

// The text, moved into a SharedText of its own.
inline SharedText shareText(std::u32string text)
{
    return std::make_shared<const std::u32string>(std::move(text));
}

struct RenderJob {
    // Never null.
    SharedText text = shareText({});
    RenderSettings settings;
};

} // namespace dovrik
