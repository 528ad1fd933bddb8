// A fixture that starts the desktop program's two windows on a settings file of its own, with a
// scripted user at every dialog, a beep that counts and no visual-styles library.
#pragma once

#include "ColorSwatch.h"
#include "FileBytes.h"
#include "ImageView.h"
#include "NumberField.h"
#include "ScriptedDialogs.h"
#include "StartUp.h"
#include "ThemeLibrary.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QScrollArea>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace dovrik;

inline std::string readFile(const QString& path)
{
    // encodeName gives the bytes Qt itself uses for a file name, so a path outside ASCII names the
    // same file here as in Qt's own calls.
    return readBytes(QFile::encodeName(path).toStdString());
}

// A test that needs settings on disk calls writeSettings before start, since start hands
// createWindows only the path. The accessors below dereference what start put into windows_, so
// none of them may be called before it.
class DovrikWindowsTest : public testing::Test {
protected:
    // Destroys the windows while the fixture, and the members of a fixture derived from it, still
    // exist; the windows were given dialogs_, themeLibrary_ and a callback into this object.
    void TearDown() override { windows_ = {}; }

    QString settingsPath() const { return dir_.filePath(QStringLiteral("dovrik.ini")); }
    void writeSettings(const std::string& content) const
    {
        writeBytes(QFile::encodeName(settingsPath()).toStdString(), content);
    }
    void start()
    {
        // The beep callback captures this, so the windows must not outlive the fixture. A second
        // start in one test builds the new windows before the assignment lets go of the old ones,
        // and beeps_ counts on.
        windows_ = createWindows(settingsPath().toStdString(), dialogs_, [this] { ++beeps_; }, themeLibrary_);
    }
    // Starts with text in the box and the preview shown, laid out in the window's size.
    void startWithPreview(const QString& text = QStringLiteral("ab#cd#"))
    {
        // The text has to be in the box before the click that shows the preview. The events
        // processed last let pending layout finish, so that sizes read afterwards are final. A
        // failed ASSERT_TRUE returns from this helper only, not from the calling test.
        start();
        textEdit()->setPlainText(text);
        previewButton()->click();
        ASSERT_TRUE(previewWindow().isVisible());
        QApplication::processEvents();
    }
    RenderModel& model() { return *windows_.model; }
    MainWindow& mainWindow() { return *windows_.main; }
    PreviewWindow& previewWindow() { return *windows_.preview; }
    const RenderSettings& settings() { return model().settings(); }
    const RenderJob& job() { return model().job(); }
    // The whole image the preview shows, painted through its parts.
    QImage image()
    {
        // One rectangle from the origin, 300 × 200 for a view of that size, serves as both
        // arguments of part. The copy has pixels of its own, so a test can keep it and compare it
        // with a later one.
        PreviewPicture& view = previewWindow().view();
        const QRect all(QPoint(), view.size());
        return view.part(all, all).image.copy();
    }

    // The windows' controls, found by their object names as a test finds any widget.
    QPlainTextEdit* textEdit() { return child<QPlainTextEdit>(mainWindow(), "textEdit"); }
    QLabel* fontSwatch() { return child<QLabel>(mainWindow(), "fontSwatch"); }
    QPushButton* fontButton() { return child<QPushButton>(mainWindow(), "fontButton"); }
    QPushButton* backgroundButton() { return child<QPushButton>(mainWindow(), "backgroundButton"); }
    NumberField* wordWrapField() { return child<NumberField>(mainWindow(), "wordWrapField"); }
    NumberField* lineSpaceField() { return child<NumberField>(mainWindow(), "lineSpaceField"); }
    NumberField* shiftField() { return child<NumberField>(mainWindow(), "shiftField"); }
    NumberField* marginField() { return child<NumberField>(mainWindow(), "marginField"); }
    NumberField* midSpaceField() { return child<NumberField>(mainWindow(), "midSpaceField"); }
    QCheckBox* refPatternBox() { return child<QCheckBox>(mainWindow(), "refPatternBox"); }
    ColorSwatch* refColorSwatch() { return child<ColorSwatch>(mainWindow(), "refColorSwatch"); }
    QPushButton* previewButton() { return child<QPushButton>(mainWindow(), "previewButton"); }
    QPushButton* saveButton() { return child<QPushButton>(mainWindow(), "saveButton"); }
    QScrollArea* scrollArea() { return child<QScrollArea>(previewWindow(), "scrollArea"); }
    ImageView* imageView() { return child<ImageView>(previewWindow(), "imageView"); }
    QAction* parallelAction() { return child<QAction>(previewWindow(), "parallelAction"); }
    QAction* crossAction() { return child<QAction>(previewWindow(), "crossAction"); }
    QAction* anaglyphAction() { return child<QAction>(previewWindow(), "anaglyphAction"); }
    QAction* copyAction() { return child<QAction>(previewWindow(), "copyAction"); }
    QAction* exportAction() { return child<QAction>(previewWindow(), "exportAction"); }

    // Searches the window's whole object tree, so nested controls and actions are found too. Type
    // and name must both match.
    template <typename Child> static Child* child(const QWidget& window, const char* name)
    {
        auto* found = window.findChild<Child*>(QString::fromLatin1(name));
        // Throwing here spares callers a null check: GoogleTest reports the exception, with the
        // missing name, as a failure of the running test.
        if (!found)
            throw std::logic_error(std::string("the window has no child ") + name);
        return found;
    }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    int beeps_ = 0;
    const ThemeLibrary themeLibrary_;
    // Declared last and so destroyed first, before the members that the windows were given.
    DovrikWindows windows_;
};
