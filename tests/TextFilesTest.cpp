// Texts opened from files and saved back through the preview's menu, and a file dropped on the text
// box: every encoding read comes back byte for byte, and a file that is no text, or a text that its
// encoding cannot hold, is refused with a message that leaves everything as it was.
#include "DovrikWindowsTest.h"
#include "OffscreenApplication.h"
#include "TableRows.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>(
    [](QApplication& app) { app.setApplicationName(QStringLiteral("Dovrik")); }));

class TextFilesTest : public DovrikWindowsTest {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    void openText(const QString& file)
    {
        dialogs_.textChoices = {file};
        child<QAction>(previewWindow(), "openTextAction")->trigger();
    }
    void saveText(const QString& file)
    {
        dialogs_.textChoices = {file};
        child<QAction>(previewWindow(), "saveTextAction")->trigger();
    }
    void writeFile(const QString& file, const std::string& bytes)
    {
        writeBytes(QFile::encodeName(file).toStdString(), bytes);
    }
};

struct FileRow {
    const char* name;
    std::string bytes;
    const char16_t* shown;
};

const FileRow fileRows[] = {
    {"Utf8", "ab#cd#\n立体 #視#\n", u"ab#cd#\n立体 #視#\n"},
    {"Utf8WithMarkCrLf",
     "\xEF\xBB\xBF"
     "ab#cd#\r\nef",
     u"ab#cd#\nef"},
    {"Utf16LittleEndian",
     std::string("\xFF\xFE"
                 "a\0#\0b\0#\0\r\0\n\0\xCB\x7A",
                 16),
     u"a#b#\n立"},
    {"CodePage932", "\x97\xa7\x91\xcc#\x82\xdc\x82\xb9#\r\n", u"立体#ませ#\n"},
};

class TextFileRoundTrip : public TextFilesTest, public testing::WithParamInterface<FileRow> {};

TEST_P(TextFileRoundTrip, OpensIntoTheTextBoxAndSavesBackTheSameBytes)
{
    start();
    const QString in = path("in.txt");
    writeFile(in, GetParam().bytes);
    openText(in);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(textEdit()->toPlainText(), QString::fromUtf16(GetParam().shown));
    EXPECT_EQ(QString::fromStdU32String(model().text()),
              QString::fromUtf16(GetParam().shown).replace(u"\n"_s, u"\r\n"_s));
    // The save dialog starts at the file opened.
    saveText(path("out.txt"));
    ASSERT_EQ(dialogs_.seenTextStarts.size(), 2u);
    EXPECT_EQ(dialogs_.seenTextStarts[1], (std::pair<QString, bool>{in, true}));
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(readFile(path("out.txt")), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Encodings, TextFileRoundTrip, testing::ValuesIn(fileRows), RowName);

TEST_F(TextFilesTest, ANewTextIsSavedAsUtf8WithLineFeeds)
{
    start();
    textEdit()->setPlainText(u"ab#cd#\n立体"_s);
    saveText(path("new.txt"));
    ASSERT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(readFile(path("new.txt")), "ab#cd#\n立体");
}

TEST_F(TextFilesTest, AFileOfNoTextOrNoFileIsRefusedAndTheTextStays)
{
    start();
    textEdit()->setPlainText(u"kept"_s);
    writeFile(path("picture.png"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    openText(path("picture.png"));
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(path("picture.png"))) << dialogs_.errors[0].toStdString();
    EXPECT_TRUE(dialogs_.errors[0].contains(u"コード ページ 932"_s)) << dialogs_.errors[0].toStdString();

    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"folder.txt"_s));
    openText(path("folder.txt"));
    ASSERT_EQ(dialogs_.errors.size(), 2u);
    EXPECT_TRUE(
        dialogs_.errors[1].startsWith(u"テキスト ファイル %1 を読み込めません"_s.arg(path("folder.txt"))))
        << dialogs_.errors[1].toStdString();
    EXPECT_EQ(textEdit()->toPlainText(), u"kept"_s);
    EXPECT_EQ(QString::fromStdU32String(model().text()), u"kept"_s);
}

// A text opened in code page 932 is saved in it; a character it has no code for stops the save
// before any file is touched.
TEST_F(TextFilesTest, ACharacterTheEncodingLacksStopsTheSave)
{
    start();
    writeFile(path("sjis.txt"), "\x97\xa7\x91\xcc");
    openText(path("sjis.txt"));
    textEdit()->setPlainText(u"立体 ☃"_s);
    writeFile(path("old.txt"), "old");
    saveText(path("old.txt"));
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(u"☃"_s)) << dialogs_.errors[0].toStdString();
    EXPECT_EQ(readFile(path("old.txt")), "old");
    // A folder where the file should go fails in the safe writer, which says so.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"taken.txt"_s));
    textEdit()->setPlainText(u"立体"_s);
    saveText(path("taken.txt"));
    ASSERT_EQ(dialogs_.errors.size(), 2u);
    EXPECT_TRUE(dialogs_.errors[1].contains(path("taken.txt"))) << dialogs_.errors[1].toStdString();
}

// A named pipe with no writer, picked by mistake, opens at once with what has been written to it
// (nothing) instead of holding the windows until someone writes.
TEST_F(TextFilesTest, ANamedPipeWithoutAWriterDoesNotHoldTheWindows)
{
    start();
    textEdit()->setPlainText(u"typed"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.txt")).constData(), 0600), 0);
    openText(path("pipe.txt"));
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(textEdit()->toPlainText(), QString());
}

TEST_F(TextFilesTest, AFileDroppedOnTheTextBoxOpens)
{
    start();
    mainWindow().show();
    writeFile(path("dropped.txt"), "ab#cd#\r\nef");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("dropped.txt"))});
    QWidget* viewport = textEdit()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QApplication::processEvents();
    EXPECT_EQ(textEdit()->toPlainText(), u"ab#cd#\nef"_s);
    EXPECT_TRUE(dialogs_.errors.empty());
}

} // namespace
