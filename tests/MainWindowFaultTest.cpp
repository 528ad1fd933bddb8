#include "DovrikWindowsTest.h"
#include "OffscreenApplication.h"
#include "SettingsFaults.h"
#include "SystemReasons.h"
#include "TableRows.h"

#include "Dialogs.h"
#include "ImageView.h"
#include "NumberField.h"
#include "PairLayout.h"
#include "SettingsFile.h"
#include "StartUp.h"
#include "WindowScale.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>(
    [](QApplication& app) { app.setApplicationName(QStringLiteral("Dovrik")); }));

class MainWindowFaultTest : public DovrikWindowsTest {
protected:
    // Closes the main window from inside the event loop, as the user would; the loop must end by
    // itself, and a watchdog ends it with a failure code if it does not.
    int closeInEventLoop()
    {
        mainWindow().show();
        QTimer::singleShot(0, &mainWindow(), [this] { mainWindow().close(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
        watchdog.start(60000);
        return QApplication::exec();
    }
};

// A close whose save fails part of the way through the new file: the error box names the path, the
// file stays as it was, every key of it, and the program ends all the same.
TEST_F(MainWindowFaultTest, CloseWithFailingSaveShowsThePathKeepsTheFileAndEnds)
{
    const std::string old = shortFile();
    writeSettings(old);
    start();
    ASSERT_TRUE(dialogs_.errors.empty());
    RenderSettings longValues = settings();
    setLongValues(longValues);
    model().setSettings(longValues);
    const std::string saved = settingsText(settings(), screenPixelsPerInch());

    int exitCode = -1;
    {
        const FileSizeLimit limit(saved.size() - 1);
        exitCode = closeInEventLoop();
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(mainWindow().isVisible());
    EXPECT_EQ(dialogs_.errors,
              QStringList{settingsPath() + u" に書き込めません.\n"_s +
                          QString::fromStdString(japaneseReason("ファイルが大きすぎます", EFBIG)) + u"."_s});
    EXPECT_EQ(readFile(settingsPath()), old);
}

// What stands at the path before the save.
enum class Standing { Nothing, PipeWithoutReader, ReadOnlyFile };

struct FailedSave {
    const char* name;
    const char* path;    // "%1" stands for a fresh temporary folder
    const char* message; // "%1" stands for the path
    const char* reason;  // the C library's Japanese words for errorNumber; nullptr for Dovrik's own
    int errorNumber;
    Standing standing;
};

class FailedBitmapSave : public MainWindowFaultTest, public testing::WithParamInterface<FailedSave> {};

// The box says what failed in the words it always had, then why.
TEST_P(FailedBitmapSave, ShowsTheMessageAndLeavesTheImage)
{
    const FailedSave& row = GetParam();
    start();
    previewButton()->click();
    textEdit()->setPlainText(QStringLiteral("立体#視#\nab#cd"));
    refPatternBox()->setChecked(true);
    const QImage before = image().copy();
    const QString path = QString::fromUtf8(row.path).replace(u"%1"_s, dir_.path());
    if (row.standing == Standing::PipeWithoutReader) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    if (row.standing == Standing::ReadOnlyFile) {
        writeBytes(QFile::encodeName(path).toStdString(), "kept");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    }

    dialogs_.savePath = path;
    saveButton()->click();
    const QString reason = row.reason ? QString::fromStdString(japaneseReason(row.reason, row.errorNumber))
                                      : u"通常のファイルではありません"_s;
    EXPECT_EQ(dialogs_.errors,
              QStringList{QString::fromUtf8(row.message).replace(u"%1"_s, path) + u"\n"_s + reason + u"."_s});
    EXPECT_EQ(image(), before);
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(u"missing"_s)));
    if (row.standing == Standing::ReadOnlyFile) {
        EXPECT_EQ(readFile(path), "kept");
    }

    // The program goes on: the next save, to a place that takes it, writes the same image.
    dialogs_.savePath = dir_.filePath(u"pair.bmp"_s);
    saveButton()->click();
    EXPECT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(QImage(dir_.filePath(u"pair.bmp"_s)).convertToFormat(before.format()), before);
}

// A device or a pipe is no place for an image, and a pipe without a reader would hold the window
// for good: both are refused like a folder that is not there. A file without write bits stops root
// too.
const FailedSave failedSaves[] = {
    {"MissingFolder", "%1/missing/pair.bmp", "ファイル %1 を作成できません.",
     "そのようなファイルやディレクトリはありません", ENOENT, Standing::Nothing},
    {"Device", "/dev/full", "ファイル /dev/full を作成できません.", nullptr, 0, Standing::Nothing},
    {"PipeWithoutReader", "%1/pipe.bmp", "ファイル %1 を作成できません.", nullptr, 0,
     Standing::PipeWithoutReader},
    {"ReadOnlyFile", "%1/kept.bmp", "ファイル %1 を作成できません.", "許可がありません", EACCES,
     Standing::ReadOnlyFile},
};

INSTANTIATE_TEST_SUITE_P(Cases, FailedBitmapSave, testing::ValuesIn(failedSaves), RowName);

// A save over an earlier image that fails half-way, here at a file size limit, leaves the earlier
// image whole.
TEST_F(MainWindowFaultTest, FailedSaveOverAnEarlierImageLeavesItWhole)
{
    start();
    const QString path = dir_.filePath(u"pair.bmp"_s);
    dialogs_.savePath = path;
    saveButton()->click();
    const std::string earlier = readFile(path);
    ASSERT_GT(earlier.size(), 100u);

    textEdit()->setPlainText(QStringLiteral("立体#視#\nab#cd"));
    {
        const FileSizeLimit limit(earlier.size() / 2);
        saveButton()->click();
    }
    EXPECT_EQ(dialogs_.errors,
              QStringList{u"ストリームへの書き込みエラー.\n"_s + path + u": "_s +
                          QString::fromStdString(japaneseReason("ファイルが大きすぎます", EFBIG)) + u"."_s});
    EXPECT_EQ(readFile(path), earlier);
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*pair.bmp*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("pair.bmp")});
}

// About 1 MB of what a user might paste: lines of kanji, kana and ASCII with depth markers.
QString megabyteOfText()
{
    const QString line = QStringLiteral("立体視のテスト Stereo text #浮かぶ# words, 12345 and more.\n");
    QString text;
    while (text.toUtf8().size() < 1000000)
        text += line.repeated(1000);
    return text;
}

// A megabyte of text at the start values needs an image far beyond the surface's limit: the render is
// refused with the size in the message, as every later keystroke's is, and the previous image stays.
// Emptying the text renders again, and the window still closes.
TEST_F(MainWindowFaultTest, PastedMegabyteIsRefusedWithItsSizeAndTheProgramGoesOn)
{
    start();
    previewButton()->click();
    const QImage before = image().copy();
    const QString text = megabyteOfText();
    QApplication::clipboard()->setText(text);
    textEdit()->paste();
    ASSERT_EQ(textEdit()->toPlainText(), text);

    QtDrawingSurface measure({1, 1});
    measure.setFont(settings().font);
    const auto lines =
        static_cast<std::int64_t>(layOutStereoPair(model().text(), settings(), measure).lineStarts.size());
    const std::int64_t height = lines * 16 + 2 * 8 + (lines - 1) * 2;
    ASSERT_GT(316 * height * 4, std::int64_t{1} << 30);
    const QString refused = QStringLiteral("画像の大きさ 316 × %1 ピクセルは大きすぎます.").arg(height);
    EXPECT_EQ(dialogs_.errors, QStringList{refused});
    EXPECT_EQ(image(), before);

    QTest::keyClick(textEdit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(textEdit(), Qt::Key_Return);
    EXPECT_EQ(dialogs_.errors.size(), 2);
    EXPECT_EQ(image(), before);

    QTest::keyClick(textEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(textEdit(), Qt::Key_Delete);
    EXPECT_EQ(dialogs_.errors.size(), 2);
    EXPECT_EQ(image().size(), QSize(316, 32));

    EXPECT_EQ(closeInEventLoop(), 0);
    EXPECT_EQ(dialogs_.errors.size(), 2);
}

} // namespace
