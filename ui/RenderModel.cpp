#include "RenderModel.h"

namespace dovrik {

template <typename Value> void RenderModel::Set(Value& member, const Value& value)
{
    if (member == value)
        return;
    member = value;
    emit Changed();
}

void RenderModel::SetText(const std::u32string& text)
{
    Set(settings_.Text, text);
}

void RenderModel::SetFont(const FontDescription& font)
{
    Set(settings_.Font, font);
}

void RenderModel::SetBackgroundColor(TColor color)
{
    Set(settings_.BGColor, color);
}

void RenderModel::SetReferenceColor(TColor color)
{
    Set(settings_.RefColor, color);
}

void RenderModel::SetLayoutValue(const LayoutField& field, std::int32_t value)
{
    Set(settings_.*field.Member, value);
}

void RenderModel::SetRefPattern(bool on)
{
    Set(settings_.RefPattern, on);
}

} // namespace dovrik
