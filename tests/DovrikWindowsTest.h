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

inline std::string ReadFile(const QString& path)
{
    return ReadBytes(QFile::encodeName(path).toStdString());
}

class DovrikWindowsTest : public testing::Test {
protected:
    void SetUp() override { SetDialogs(&dialogs_); }
    void TearDown() override
    {
        windows_ = {};
        SetDialogs(nullptr);
    }

    QString SettingsPath() const { return dir_.filePath("dovrik.ini"); }
    void WriteSettings(const std::string& content) const
    {
        WriteBytes(QFile::encodeName(SettingsPath()).toStdString(), content);
    }
    void Start() { windows_ = CreateWindows(SettingsPath().toStdString()); }
    MainWindow& Main() { return *windows_.Main; }
    PreviewWindow& Preview() { return *windows_.Preview; }
    const QImage& Image() { return Preview().Surface().Image(); }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    DovrikWindows windows_;
};
