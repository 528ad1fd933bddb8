// What a render reads: the text and the settings of the stereo pair, and the one place they are
// held while the program runs. Start-up loads the settings file into it before the windows are made
// and saves it when the program ends; the main window's controls and the preview's menu edit it, and
// show what it holds; the preview window renders it whenever it changes, and saving renders a
// snapshot of it.
#pragma once

#include "LayoutFields.h"
#include "RenderJob.h"
#include "RenderSettings.h"

#include <QObject>

namespace dovrik {

class RenderModel : public QObject {
    Q_OBJECT
public:
    explicit RenderModel(QObject* parent = nullptr) : QObject(parent) {}

    // The text and the settings as one render draws them; a job copied from it shares the text.
    const RenderJob& job() const { return job_; }
    const RenderSettings& settings() const { return job_.settings; }
    const std::u32string& text() const { return *job_.text; }

    // Each setter notifies when, and only when, the value is new: changed for every change,
    // settingsChanged first for a change of anything but the text.
    // The text moves in and is held once from then on; no change of a setting copies it.
    void setText(std::u32string text);
    // The text from elsewhere than the text box (a text file opened), which the box then shows.
    void replaceText(std::u32string text);
    // Every setting at once; one notification for all.
    void setSettings(const RenderSettings& settings);
    void setFont(const FontDescription& font);
    void setPageColor(Color color);
    void setStripeColor(Color color);
    void setLayoutValue(const LayoutField& field, std::int32_t value);
    void setReferenceStripes(bool on);
    void setViewMode(ViewMode mode);
    // The anaglyph view in those colours, with one notification.
    void setAnaglyphView(AnaglyphColors colors);
    // Shows the anaglyph made by method, in one change.
    void setAnaglyphMethodView(AnaglyphMethod method);
    // The frame view in that format, with one notification.
    void setFrameView(const FrameFormat& frame);
    // Shows the frame view with the eyes exchanged or not, in one change.
    void setSwapEyesView(bool swapped);
    void setDepth(DepthSyntax syntax);
    void setPrintWidth(std::int32_t mm);
    void setTransparent(bool on);
    // Takes the autostereograms' settings and shows an autostereogram: the one shown, else the
    // parallel one.
    void setAutostereogramView(const AutostereogramSettings& autostereogram);

signals:
    // The settings changed; a change of the text alone does not raise it, so that a keystroke costs
    // the controls nothing.
    void settingsChanged();
    void changed();
    // replaceText changed the text.
    void textReplaced();

private:
    template <typename Value> void setSetting(Value& member, const Value& value);
    void notifySettingsChanged();

    RenderJob job_;
};

} // namespace dovrik
