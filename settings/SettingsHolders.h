// Where the twelve persisted settings live while the program runs: the main window's pickers,
// number fields and check box, or a plain RenderSettings in the tools and tests. Plain C++.
#pragma once

#include "FontDescription.h"
#include "LayoutFields.h"
#include "RenderSettings.h"

#include <cstdint>

namespace dovrik {

class SettingsHolders {
public:
    virtual ~SettingsHolders() = default;

    virtual FontDescription HeldFont() const = 0;
    virtual void HoldFont(const FontDescription& font) = 0;
    virtual TColor HeldBGColor() const = 0;
    virtual void HoldBGColor(TColor color) = 0;
    virtual TColor HeldRefColor() const = 0;
    virtual void HoldRefColor(TColor color) = 0;
    // The value as the number field reads it, which may lie outside the field's range.
    virtual std::int32_t HeldLayoutValue(const LayoutField& field) const = 0;
    virtual void HoldLayoutValue(const LayoutField& field, std::int32_t value) = 0;
    virtual bool HeldRefPattern() const = 0;
    virtual void HoldRefPattern(bool on) = 0;
};

// Holders over a plain RenderSettings, for the command-line tool and the tests.
class RenderSettingsHolders final : public SettingsHolders {
public:
    explicit RenderSettingsHolders(RenderSettings& settings) : settings_(settings) {}

    FontDescription HeldFont() const override { return settings_.Font; }
    void HoldFont(const FontDescription& font) override { settings_.Font = font; }
    TColor HeldBGColor() const override { return settings_.BGColor; }
    void HoldBGColor(TColor color) override { settings_.BGColor = color; }
    TColor HeldRefColor() const override { return settings_.RefColor; }
    void HoldRefColor(TColor color) override { settings_.RefColor = color; }
    std::int32_t HeldLayoutValue(const LayoutField& field) const override { return settings_.*field.Member; }
    void HoldLayoutValue(const LayoutField& field, std::int32_t value) override
    {
        settings_.*field.Member = value;
    }
    bool HeldRefPattern() const override { return settings_.RefPattern; }
    void HoldRefPattern(bool on) override { settings_.RefPattern = on; }

private:
    RenderSettings& settings_;
};

} // namespace dovrik
