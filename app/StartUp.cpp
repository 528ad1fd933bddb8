#include "app/StartUp.h"

#include "settings/SettingsFile.h"
#include "ui/AppIcon.h"
#include "ui/ErrorBox.h"

#include <QApplication>
#include <QFile>

void InitialiseApplication(QApplication& application)
{
    application.setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    application.setWindowIcon(DovrikIcon());
}

DovrikWindows CreateWindows(const std::string& settingsPath)
{
    FormsReady = false;
    DovrikWindows windows;
    windows.Main = std::make_unique<TfrmDovrik>(settingsPath);
    windows.Preview = std::make_unique<TfrmPreview>();
    FormsReady = true;
    return windows;
}

int RunDovrik(QApplication& application)
{
    InitialiseApplication(application);
    const std::string settingsPath =
        SettingsPathFor(QFile::encodeName(QApplication::applicationFilePath()).toStdString());
    const DovrikWindows windows = CreateWindows(settingsPath);
    windows.Main->show();
    application.exec();
    // The program's end is normal also when the last close could not save the settings; the error
    // box has said so.
    return 0;
}
