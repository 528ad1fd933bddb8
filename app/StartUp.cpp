#include "StartUp.h"

#include "AppIcon.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "SettingsFile.h"
#include "UxThemeRT.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>

namespace dovrik {

void InitialiseApplication(QApplication& application)
{
    KeepDialogMemoryForTheRun();
    application.setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    application.setWindowIcon(DovrikIcon());
    // The windows speak Japanese whatever the locale; the toolkit's own dialogs should too. Without
    // the translation they stay in English, which is no error.
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
}

DovrikWindows CreateWindows(const std::string& settingsPath)
{
    DovrikWindows windows;
    windows.Main = std::make_unique<MainWindow>(settingsPath);
    windows.Preview = std::make_unique<PreviewWindow>(windows.Main->Model());
    QObject::connect(windows.Main.get(), &MainWindow::PreviewToggleRequested, windows.Preview.get(),
                     [preview = windows.Preview.get()] { Guarded([preview] { preview->Toggle(); }); });
    return windows;
}

int RunDovrik(QApplication& application)
{
    // Past a file size limit a save should fail with its message and leave the earlier file, not end
    // the program and the text with it.
    std::signal(SIGXFSZ, SIG_IGN);
    LoadThemeLibrary();
    InitialiseApplication(application);
    const std::string settingsPath =
        SettingsPathFor(QFile::encodeName(QApplication::applicationFilePath()).toStdString());
    {
        const DovrikWindows windows = CreateWindows(settingsPath);
        windows.Main->show();
        application.exec();
    }
    // The group box closes its theme handle as it goes, so the library outlives both windows.
    FreeThemeLibrary();
    // The program's end is normal also when the last close could not save the settings; the error
    // box has said so.
    return 0;
}

} // namespace dovrik
