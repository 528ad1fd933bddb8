#include "WiggleGifFormat.h"

#include "SystemColors.h"
#include "WiggleGif.h"

#include <array>

namespace dovrik {

// The over-under view holds both eyes from one render of the pair. The colours the settings paint
// with cover nearly every pixel; where the picture has too many colours for a GIF's palette, they are
// the ones kept exact.
void WiggleGifFormat::write(const ImageWrite& write) const
{
    // A copy of the job shares its text.
    RenderJob eyes = write.job;
    eyes.settings.viewMode = ViewMode::OverUnder;
    const QImage view = paintViewInBands(eyes, write.banding, write.checks);
    SafeFileWriter file(write.path, write.special);
    const RenderSettings& settings = write.job.settings;
    const std::array<QRgb, 3> named{resolveColor(settings.pageColor).rgb(),
                                    resolveColor(settings.font.color).rgb(),
                                    resolveColor(settings.stripeColor).rgb()};
    const QByteArray bytes = wiggleGif(view, settings.wiggleMs, named);
    file.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    file.commit();
}

} // namespace dovrik
