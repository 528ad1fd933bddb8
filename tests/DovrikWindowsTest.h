// A fixture that starts the desktop program's two windows on a settings file of its own, with a
// scripted user at every dialog.
#pragma once

#include "FileBytes.h"
#include "ScriptedDialogs.h"
#include "StartUp.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace dovrik;

inline std::string readFile(const QString& path)
{
    return readBytes(QFile::encodeName(path).toStdString());
}

class DovrikWindowsTest : public testing::Test {
protected:
    void SetUp() override { setDialogs(&dialogs_); }
    void TearDown() override
    {
        windows_ = {};
        setDialogs(nullptr);
    }

    QString settingsPath() const { return dir_.filePath("dovrik.ini"); }
    void writeSettings(const std::string& content) const
    {
        writeBytes(QFile::encodeName(settingsPath()).toStdString(), content);
    }
    void start() { windows_ = createWindows(settingsPath().toStdString()); }
    MainWindow& main() { return *windows_.main; }
    PreviewWindow& preview() { return *windows_.preview; }
    const QImage& image() { return preview().surface().image(); }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    DovrikWindows windows_;
};
