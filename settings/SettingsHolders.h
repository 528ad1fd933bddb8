// Where the persisted settings live while the program runs: the main window's pickers,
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

    virtual FontDescription heldFont() const = 0;
    virtual void holdFont(const FontDescription& font) = 0;
    virtual TColor heldBgColor() const = 0;
    virtual void holdBgColor(TColor color) = 0;
    virtual TColor heldRefColor() const = 0;
    virtual void holdRefColor(TColor color) = 0;
    // The value as the number field reads it, which may lie outside the field's range.
    virtual std::int32_t heldLayoutValue(const LayoutField& field) const = 0;
    virtual void holdLayoutValue(const LayoutField& field, std::int32_t value) = 0;
    virtual bool heldRefPattern() const = 0;
    virtual void holdRefPattern(bool on) = 0;
    virtual ViewMode heldViewMode() const = 0;
    virtual void holdViewMode(ViewMode mode) = 0;
};

// Holders over a plain RenderSettings, for the command-line tool and the tests.
class RenderSettingsHolders final : public SettingsHolders {
public:
    explicit RenderSettingsHolders(RenderSettings& settings) : settings_(settings) {}

    FontDescription heldFont() const override { return settings_.font; }
    void holdFont(const FontDescription& font) override { settings_.font = font; }
    TColor heldBgColor() const override { return settings_.bgColor; }
    void holdBgColor(TColor color) override { settings_.bgColor = color; }
    TColor heldRefColor() const override { return settings_.refColor; }
    void holdRefColor(TColor color) override { settings_.refColor = color; }
    std::int32_t heldLayoutValue(const LayoutField& field) const override { return settings_.*field.member; }
    void holdLayoutValue(const LayoutField& field, std::int32_t value) override
    {
        settings_.*field.member = value;
    }
    bool heldRefPattern() const override { return settings_.refPattern; }
    void holdRefPattern(bool on) override { settings_.refPattern = on; }
    ViewMode heldViewMode() const override { return settings_.viewMode; }
    void holdViewMode(ViewMode mode) override { settings_.viewMode = mode; }

private:
    RenderSettings& settings_;
};

} // namespace dovrik
