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

    const RenderSettings& settings() const { return settings_; }

    // Each setter emits Changed when, and only when, the value is new.
    void setText(const std::u32string& text);
    void setFont(const FontDescription& font);
    void setBackgroundColor(TColor color);
    void setReferenceColor(TColor color);
    void setLayoutValue(const LayoutField& field, std::int32_t value);
    void setRefPattern(bool on);
    void setViewMode(ViewMode mode);

signals:
    void changed();

private:
    template <typename Value> void set(Value& member, const Value& value);

    RenderSettings settings_;
};

} // namespace dovrik
