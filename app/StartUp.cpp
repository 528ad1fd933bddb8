#include "StartUp.h"

#include "AppIcon.h"
#include "Application.h"
#include "DesktopOptions.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "InstalledFiles.h"
#include "Language.h"
#include "ScreenFit.h"
#include "SettingsFile.h"
#include "SettingsLocation.h"
#include "SettingsPersistence.h"
#include "TerminationRequests.h"
#include "ThemeLibrary.h"
#include "Translation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace dovrik {

void initialiseApplication(QApplication& application, Language language)
{
    keepDialogMemoryForTheRun();
    application.setApplicationName(applicationTitle(QApplication::applicationFilePath()));
    application.setWindowIcon(dovrikIcon());
    // Wayland and the docks match the windows to the desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(DOVRIK_APP_ID));
    QApplication::installTranslator(&loadTranslation(Speaker::Windows, language));
    // The toolkit's own dialogs speak the windows' language. Its source texts are English; without
    // its Japanese translation they stay in English, which is no error.
    static QTranslator toolkitTranslator;
    if (language == Language::Japanese &&
        toolkitTranslator.load(QStringLiteral("qtbase_ja"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTranslator);
}

Language languageOfRun(const DesktopOptions& options)
{
    return options.language.value_or(languageFor(QLocale::system().uiLanguages()));
}

DovrikWindows createWindows(const std::string& settingsPath, UserDialogs& dialogs, const SystemBeep& beep,
                            const ThemeLibrary& themeLibrary)
{
    DovrikWindows windows;
    windows.model = std::make_unique<RenderModel>();
    // The windows are made showing what the file holds; its boxes come before either window.
    const bool loaded = loadSettingsInto(*windows.model, settingsPath, dialogs);
    windows.writes = std::make_unique<ImageWrites>();
    windows.texts = std::make_unique<TextFiles>(*windows.model, dialogs);
    windows.main = std::make_unique<MainWindow>(*windows.model, dialogs, beep, themeLibrary, *windows.writes,
                                                *windows.texts);
    if (loaded)
        windows.main->showLoadedSettings();
    // The program ends with the main window, so its close is the one place the settings are saved:
    // the close box, SIGTERM and SIGINT (a session's end among them) all close it.
    QObject::connect(windows.main.get(), &MainWindow::closing, windows.main.get(),
                     [model = windows.model.get(), settingsPath, &dialogs] {
                         saveSettingsFrom(*model, settingsPath, dialogs);
                     });
    windows.preview =
        std::make_unique<PreviewWindow>(*windows.model, dialogs, *windows.writes, *windows.texts);
    // Ctrl+C and Ctrl+E copy and export the image from the main window too; it shows no context menu,
    // so the actions show nowhere else.
    windows.main->addActions(windows.preview->imageActions());
    QObject::connect(windows.main.get(), &MainWindow::previewToggleRequested, windows.preview.get(),
                     [&dialogs, preview = windows.preview.get(), main = windows.main.get()] {
                         guarded(dialogs, [preview, main] { preview->toggle(main->frameGeometry()); });
                     });
    return windows;
}

void placeMainWindow(MainWindow& window)
{
    if (const QScreen* screen = window.screen())
        window.shortenTo(roomForHeight(window, screen->availableGeometry()));
    keepOnScreen(window);
}

namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The settings file this run uses: the one named on the command line, else the usual place, which
// an installed copy prepares on its first start.
std::string settingsPathForRun(const DesktopOptions& options)
{
    if (!options.settingsPath.isEmpty())
        return QFile::encodeName(options.settingsPath).toStdString();
    SettingsEnvironment environment;
    environment.executablePath = QFile::encodeName(QApplication::applicationFilePath()).toStdString();
    environment.installMark = QFile::encodeName(installedFilePath(QApplication::applicationFilePath(),
                                                                  QStringLiteral(DOVRIK_INSTALL_MARK)))
                                  .toStdString();
    environment.xdgConfigHome = environmentValue("XDG_CONFIG_HOME");
    environment.xdgConfigDirs = environmentValue("XDG_CONFIG_DIRS");
    environment.home = QFile::encodeName(QDir::homePath()).toStdString();
    std::string path = chooseSettingsPath(environment);
    if (path != settingsPathFor(environment.executablePath))
        prepareSettingsFile(path, seedPaths(environment));
    return path;
}

} // namespace

int runDovrik(int& argc, char** argv)
{
    // Made before the application, whose handler of last resort shows errors through them.
    UserDialogs dialogs;
    Application application(argc, argv, dialogs);
    const DesktopOptions options = parseDesktopOptions(QApplication::arguments());
    const Language language = languageOfRun(options);
    if (options.error) {
        // In the run's language, as the usage before Qt started and the windows after.
        loadTranslation(Speaker::Windows, language);
        std::fprintf(stderr, "dovrik: %s\n%s", qPrintable(desktopOptionErrorText(*options.error)),
                     qPrintable(desktopUsage()));
        return 2;
    }
    // Past a file size limit a save should fail with its message and leave the earlier file, not end
    // the program and the text with it.
    std::signal(SIGXFSZ, SIG_IGN);
    // In place before anything else a process could watch for (the theme library, the first
    // settings file), so that whoever waits for those can end the program with a signal and have
    // its settings saved.
    TerminationRequests termination;
    // A request ends the program whatever box is open, also one of the settings file's shown before
    // the windows are made.
    QObject::connect(&termination, &TerminationRequests::requested, &application,
                     [&dialogs] { dialogs.closeForTermination(); });
    // Before the first window; the group box closes its theme data as it goes, so the library
    // outlives both windows.
    const ThemeLibrary themeLibrary(themeLibraryPath());
    initialiseApplication(application, language);
    const std::string settingsPath = settingsPathForRun(options);
    {
        const DovrikWindows windows = createWindows(settingsPath, dialogs, &QApplication::beep, themeLibrary);
        QObject::connect(&termination, &TerminationRequests::requested, windows.main.get(), &QWidget::close);
        if (termination.wasRequested()) {
            // Closing saves the settings, as at any other end.
            windows.main->close();
        } else {
            placeMainWindow(*windows.main);
            windows.main->show();
            application.exec();
        }
    }
    // The program's end is normal also when the last close could not save the settings; the error
    // box has said so.
    return 0;
}

} // namespace dovrik
