// The settings file of a run and the render model both windows show: the file is loaded into the
// model once, before the windows are made, and the model saved to it when the program ends. The
// windows never see the file; errors go to the error box of dialogs.
#pragma once

#include <string>

namespace dovrik {

class RenderModel;
class UserDialogs;

// Loads the settings file at path into model, or writes a first file at a first start (see
// loadSettings). Each colour that does not convert shows its box, after the other keys have loaded.
// Returns false when the load failed, which the error box has said; the model then holds what it
// held.
bool loadSettingsInto(RenderModel& model, const std::string& path, UserDialogs& dialogs);

// Saves the model's settings to the file at path; a failure shows in the error box.
void saveSettingsFrom(const RenderModel& model, const std::string& path, UserDialogs& dialogs);

} // namespace dovrik
