// What a render reads: the text and the settings of the stereo pair. The main window's controls
// edit it; the preview window renders it whenever it changes, and saving renders a snapshot of it.
// Data flows one way, from the controls through the model to the views.
#pragma once

#include "LayoutFields.h"
#include "RenderSettings.h"

#include <QObject>

namespace dovrik {

class RenderModel : public QObject {
    Q_OBJECT
public:
    explicit RenderModel(QObject* parent = nullptr) : QObject(parent) {}

    const RenderSettings& Settings() const { return settings_; }

    // Each setter emits Changed when, and only when, the value is new.
    void SetText(const std::u32string& text);
    void SetFont(const FontDescription& font);
    void SetBackgroundColor(TColor color);
    void SetReferenceColor(TColor color);
    void SetLayoutValue(const LayoutField& field, std::int32_t value);
    void SetRefPattern(bool on);

signals:
    void Changed();

private:
    template <typename Value> void Set(Value& member, const Value& value);

    RenderSettings settings_;
};

} // namespace dovrik
