/*
 * Holds the current render job and edits it through setters that share one pattern: compare with
 * what is stored, return if equal, otherwise store and then emit. Setters of one field go through
 * setSetting, while those that also switch the view compare and write both fields themselves.
 * Setting changes end in notifySettingsChanged, and text changes emit changed directly.
 */
#include "RenderModel.h"

#include <utility>

namespace dovrik {

// member must be a field of job_.settings, since the signals sent afterwards announce a change of
// settings.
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

void RenderModel::setText(std::u32string text)
{
    if (*job_.text == text)
        return;
    // The old text is replaced as a whole, not edited in place, so a job copied earlier keeps the
    // text it was copied with.
    job_.text = shareText(std::move(text));
    emit changed();
}

void RenderModel::replaceText(std::u32string text)
{
    // Tested here as well as in setText, which does not report whether it changed anything;
    // without it, equal text would still raise textReplaced.
    if (*job_.text == text)
        return;
    setText(std::move(text));
    emit textReplaced();
}

void RenderModel::setSettings(const RenderSettings& settings)
{
    if (settings == job_.settings)
        return;
    job_.settings = settings;
    notifySettingsChanged();
}

void RenderModel::setFont(const FontDescription& font)
{
    setSetting(job_.settings.font, font);
}

void RenderModel::setPageColor(Color color)
{
    setSetting(job_.settings.pageColor, color);
}

void RenderModel::setStripeColor(Color color)
{
    setSetting(job_.settings.stripeColor, color);
}

void RenderModel::setLayoutValue(const LayoutField& field, std::int32_t value)
{
    // field.member is a pointer to member that picks which number of the settings is compared and
    // written.
    setSetting(job_.settings.*field.member, value);
}

void RenderModel::setReferenceStripes(bool on)
{
    setSetting(job_.settings.referenceStripes, on);
}

void RenderModel::setViewMode(ViewMode mode)
{
    setSetting(job_.settings.viewMode, mode);
}

void RenderModel::setAnaglyphView(AnaglyphColors colors)
{
    // Equal colours alone are not enough to return: picking the stored colours while another view
    // is shown must still switch to the anaglyph. Both fields are written before the signals, so
    // no listener sees the new view with the old colours.
    if (job_.settings.viewMode == ViewMode::Anaglyph && job_.settings.anaglyph == colors)
        return;
    job_.settings.viewMode = ViewMode::Anaglyph;
    job_.settings.anaglyph = colors;
    notifySettingsChanged();
}

void RenderModel::setAnaglyphMethodView(AnaglyphMethod method)
{
    if (job_.settings.viewMode == ViewMode::Anaglyph && job_.settings.anaglyphMethod == method)
        return;
    job_.settings.viewMode = ViewMode::Anaglyph;
    job_.settings.anaglyphMethod = method;
    notifySettingsChanged();
}

void RenderModel::setFrameView(const FrameFormat& frame)
{
    if (job_.settings.viewMode == ViewMode::Frame && job_.settings.frame == frame)
        return;
    job_.settings.viewMode = ViewMode::Frame;
    job_.settings.frame = frame;
    notifySettingsChanged();
}

void RenderModel::setAutostereogramView(const AutostereogramSettings& autostereogram)
{
    ViewMode& mode = job_.settings.viewMode;
    // Read before mode, a reference into the job, is written. With AutostereogramCross shown, new
    // settings keep the cross view; from a frame view, the mode becomes Autostereogram even when
    // the settings are equal.
    const bool shown = mode == ViewMode::Autostereogram || mode == ViewMode::AutostereogramCross;
    if (shown && job_.settings.autostereogram == autostereogram)
        return;
    if (!shown)
        mode = ViewMode::Autostereogram;
    job_.settings.autostereogram = autostereogram;
    notifySettingsChanged();
}

void RenderModel::setSwapEyesView(bool swapped)
{
    if (job_.settings.viewMode == ViewMode::Frame && job_.settings.swapEyes == swapped)
        return;
    // Set for either value of swapped, so turning the exchange off also brings up the frame view.
    job_.settings.viewMode = ViewMode::Frame;
    job_.settings.swapEyes = swapped;
    notifySettingsChanged();
}

void RenderModel::setTransparent(bool on)
{
    setSetting(job_.settings.transparent, on);
}

void RenderModel::setPrintWidth(std::int32_t mm)
{
    setSetting(job_.settings.printWidthMm, mm);
}

void RenderModel::setDepth(DepthSyntax syntax)
{
    setSetting(job_.settings.depth, syntax);
}

} // namespace dovrik
