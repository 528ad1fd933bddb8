#include "RenderModel.h"

namespace dovrik {

template <typename Value> void RenderModel::set(Value& member, const Value& value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
}

void RenderModel::setText(const std::u32string& text)
{
    set(settings_.text, text);
}

void RenderModel::setFont(const FontDescription& font)
{
    set(settings_.font, font);
}

void RenderModel::setBackgroundColor(TColor color)
{
    set(settings_.bgColor, color);
}

void RenderModel::setReferenceColor(TColor color)
{
    set(settings_.refColor, color);
}

void RenderModel::setLayoutValue(const LayoutField& field, std::int32_t value)
{
    set(settings_.*field.member, value);
}

void RenderModel::setRefPattern(bool on)
{
    set(settings_.refPattern, on);
}

void RenderModel::setViewMode(ViewMode mode)
{
    set(settings_.viewMode, mode);
}

} // namespace dovrik
