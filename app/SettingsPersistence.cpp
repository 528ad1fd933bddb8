/*
 * Moves settings between the render model and the file, each way inside guarded, so that a failure
 * ends in an error box.
 */
#include "SettingsPersistence.h"

#include "ErrorBox.h"
#include "ErrorText.h"
#include "RenderModel.h"
#include "SettingsFile.h"
#include "WindowScale.h"

#include <QString>

#include <vector>

namespace dovrik {

bool loadSettingsInto(RenderModel& model, const std::string& path, UserDialogs& dialogs)
{
    bool loaded = false;
    guarded(dialogs, [&] {
        // A copy, so that a load that throws halfway leaves the model untouched.
        RenderSettings settings = model.settings();
        const std::vector<BadSettingValue> badValues = loadSettings(settings, path, screenPixelsPerInch());
        // Nothing renders here: no view watches the model before the windows exist.
        model.setSettings(settings);
        // Set before the boxes: a bad colour value still counts as a load that succeeded.
        loaded = true;
        for (const BadSettingValue& bad : badValues)
            showErrorBox(dialogs, QString::fromStdString(notIntegerText(bad.text)));
    });
    return loaded;
}

void saveSettingsFrom(const RenderModel& model, const std::string& path, UserDialogs& dialogs)
{
    guarded(dialogs, [&] { saveSettings(model.settings(), path, screenPixelsPerInch()); });
}

} // namespace dovrik
