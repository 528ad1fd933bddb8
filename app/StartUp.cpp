#include "StartUp.h"

#include "AppIcon.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "SettingsFile.h"
#include "ThemeLibrary.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>

namespace dovrik {

void initialiseApplication(QApplication& application)
{
    keepDialogMemoryForTheRun();
    application.setApplicationName(applicationTitle(QApplication::applicationFilePath()));
    application.setWindowIcon(dovrikIcon());
    // The windows speak Japanese whatever the locale; the toolkit's own dialogs should too. Without
    // the translation they stay in English, which is no error.
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
}

DovrikWindows createWindows(const std::string& settingsPath)
{
    DovrikWindows windows;
    windows.main = std::make_unique<MainWindow>(settingsPath);
    windows.preview = std::make_unique<PreviewWindow>(windows.main->model());
    QObject::connect(windows.main.get(), &MainWindow::previewToggleRequested, windows.preview.get(),
                     [preview = windows.preview.get()] { guarded([preview] { preview->toggle(); }); });
    return windows;
}

int runDovrik(QApplication& application)
{
    // Past a file size limit a save should fail with its message and leave the earlier file, not end
    // the program and the text with it.
    std::signal(SIGXFSZ, SIG_IGN);
    loadThemeLibrary();
    initialiseApplication(application);
    const std::string settingsPath =
        settingsPathFor(QFile::encodeName(QApplication::applicationFilePath()).toStdString());
    {
        const DovrikWindows windows = createWindows(settingsPath);
        windows.main->show();
        application.exec();
    }
    // The group box closes its theme handle as it goes, so the library outlives both windows.
    freeThemeLibrary();
    // The program's end is normal also when the last close could not save the settings; the error
    // box has said so.
    return 0;
}

} // namespace dovrik
