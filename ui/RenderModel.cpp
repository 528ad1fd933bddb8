/*
 * Stores the render settings and tells listeners of real changes. A setter of one setting hands
 * its member to setSetting, which compares, stores and notifies; the text, the whole set and the
 * two views that carry a value of their own take the same steps themselves. The comparison comes
 * first, so writing back a held value emits nothing, and the store precedes the signals, so a slot
 * that reads settings() finds the new value.
 */
#include "RenderModel.h"

#include <utility>

namespace dovrik {

template <typename Value> void RenderModel::setSetting(Value& member, const Value& value)
{
    if (member == value)
        return;
    member = value;
    notifySettingsChanged();
}

void RenderModel::notifySettingsChanged()
{
    emit settingsChanged();
    emit changed();
}

void RenderModel::setText(const std::u32string& text)
{
    if (settings_.text == text)
        return;
    settings_.text = text;
    emit changed();
}

void RenderModel::setSettings(const RenderSettings& settings)
{
    RenderSettings next = settings;
    // Put in before the comparison, so that settings differing from the held ones in their text
    // alone count as no change.
    next.text = settings_.text;
    if (next == settings_)
        return;
    settings_ = std::move(next);
    notifySettingsChanged();
}

void RenderModel::setFont(const FontDescription& font)
{
    setSetting(settings_.font, font);
}

void RenderModel::setBackgroundColor(Color color)
{
    setSetting(settings_.bgColor, color);
}

void RenderModel::setReferenceColor(Color color)
{
    setSetting(settings_.refColor, color);
}

void RenderModel::setLayoutValue(const LayoutField& field, std::int32_t value)
{
    setSetting(settings_.*field.member, value);
}

void RenderModel::setRefPattern(bool on)
{
    setSetting(settings_.refPattern, on);
}

void RenderModel::setViewMode(ViewMode mode)
{
    setSetting(settings_.viewMode, mode);
}

void RenderModel::setAnaglyphView(AnaglyphColors colors)
{
    // Both members must match: with the frame view on, colours already held still switch the view
    // and notify.
    if (settings_.viewMode == ViewMode::Anaglyph && settings_.anaglyph == colors)
        return;
    settings_.viewMode = ViewMode::Anaglyph;
    settings_.anaglyph = colors;
    notifySettingsChanged();
}

void RenderModel::setFrameView(const FrameFormat& frame)
{
    if (settings_.viewMode == ViewMode::Frame && settings_.frame == frame)
        return;
    settings_.viewMode = ViewMode::Frame;
    settings_.frame = frame;
    notifySettingsChanged();
}

void RenderModel::setDepth(DepthSyntax syntax)
{
    setSetting(settings_.depth, syntax);
}

} // namespace dovrik
