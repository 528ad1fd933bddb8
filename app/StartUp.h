// The start-up sequence of the desktop program, shared by its entry point and its tests.
#pragma once

#include "ImageWrites.h"
#include "Language.h"
#include "MainWindow.h"
#include "PreviewWindow.h"
#include "SystemBeep.h"
#include "TextFiles.h"

#include <memory>
#include <string>

class QApplication;

namespace dovrik {

struct DesktopOptions;

struct DovrikWindows {
    // What both windows show; made first, so that it goes after them.
    std::unique_ptr<RenderModel> model;
    // The image files both windows write, one at a time.
    std::unique_ptr<ImageWrites> writes;
    // The text files both windows open, and the preview's menu saves.
    std::unique_ptr<TextFiles> texts;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<PreviewWindow> preview;
};

// Shortens the main window to its screen's height where it is taller (its text box scrolls), then
// fits it on the screen.
void placeMainWindow(MainWindow& window);

// Keeps the toolkit's dialogs from reading or writing a settings file of their own, names the
// application after its executable and gives it its icon.
void initialiseApplication(QApplication& application, Language language);

// The language the windows speak in this run: --lang's, else the first of the user's UI languages
// that Dovrik has.
Language languageOfRun(const DesktopOptions& options);

// The render model with the settings file at settingsPath loaded into it, then the main window,
// showing it, then the hidden preview window, a view of that model, which the main window's preview
// button shows and hides and whose menu sets the model's view mode. The main window's close, whatever
// closes it, saves the model to the same file. The load, the save and both windows show every dialog
// and error box through dialogs; the main window's number fields sound beep and its settings group
// draws with themeLibrary. dialogs and themeLibrary outlive the windows.
DovrikWindows createWindows(const std::string& settingsPath, UserDialogs& dialogs, const SystemBeep& beep,
                            const ThemeLibrary& themeLibrary);

// The whole program: the application on argc and argv, the options Qt left (an unknown one ends it
// with exit code 2), the visual-styles library, the settings file for the run, both windows with
// the real dialogs and the system's beep, the main window shown, the event loop, which SIGTERM and
// SIGINT end as the close button does. Returns the exit code.
int runDovrik(int& argc, char** argv);

} // namespace dovrik
