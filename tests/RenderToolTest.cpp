#include "FileBytes.h"
#include "ImageDensity.h"
#include "SystemCallFilters.h"
#include "SystemReasons.h"
#include "TableRows.h"
#include "Version.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct RunResult {
    int exitCode;
    std::string standardOutput;
    std::string standardError;
};

// The environment of a user whose language settings say locale (none for nullptr), whatever the
// test runs under.
QProcessEnvironment environmentFor(const char* locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANG"_s})
        environment.remove(name);
    if (locale)
        environment.insert(u"LANG"_s, QString::fromUtf8(locale));
    return environment;
}

// inChild runs in the child process just before the tool starts: a limit, or a closed descriptor.
RunResult runRender(const QStringList& args, const QByteArray& input = {},
                    const std::function<void()>& inChild = {},
                    QProcessEnvironment environment = environmentFor("en_US.UTF-8"))
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    // The tool picks the offscreen platform itself; make sure the test does not do it for it.
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(DOVRIK_RENDER_PATH), args);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// An argument in a table row: UTF-8 text, or a string made for the row.
struct Argument {
    Argument(const char* utf8) : text(QString::fromUtf8(utf8)) {}
    Argument(QString made) : text(std::move(made)) {}
    QString text;
};

QStringList arguments(const std::vector<Argument>& row)
{
    QStringList list;
    for (const Argument& argument : row)
        list << argument.text;
    return list;
}

class RenderToolTest : public testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
};

// Compares the left and right panels of a render made with the start values (Margin 8, WordWrap 140,
// MidSpace 20), so that a test can tell a floating run from flat text.
bool panelsEqual(const QImage& image)
{
    return image.copy(8, 0, 140, image.height()) == image.copy(168, 0, 140, image.height());
}

TEST_F(RenderToolTest, NoOptionsButOutputWritesAWhiteStartImage)
{
    const RunResult result = runRender({u"--output"_s, path("out.bmp")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(readBytes(path("out.bmp").toStdString()).substr(0, 2), "BM");
    const QImage image(path("out.bmp"), "BMP");
    ASSERT_EQ(image.size(), QSize(316, 32));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
}

TEST_F(RenderToolTest, MarkedTextFloatsAndPlainTextDoesNot)
{
    ASSERT_EQ(runRender({u"--text"_s, u"ab#cd"_s, u"--output"_s, path("float.bmp")}).exitCode, 0);
    ASSERT_EQ(runRender({u"--text"_s, u"abcd"_s, u"--output"_s, path("flat.bmp")}).exitCode, 0);
    const QImage floating(path("float.bmp"));
    const QImage flat(path("flat.bmp"));
    ASSERT_EQ(floating.size(), flat.size());
    EXPECT_TRUE(panelsEqual(flat));
    EXPECT_FALSE(panelsEqual(floating));
    // "ab" stands still: the first 16 columns of both panels match the flat render.
    EXPECT_EQ(floating.copy(8, 0, 16, 32), flat.copy(8, 0, 16, 32));
    EXPECT_EQ(floating.copy(168, 0, 16, 32), flat.copy(168, 0, 16, 32));
}

TEST_F(RenderToolTest, TextFileFromStandardInputWithCrLfMatchesTextOption)
{
    ASSERT_EQ(runRender({u"--text"_s, u"line one\nline two"_s, u"--output"_s, path("a.bmp")}).exitCode, 0);
    ASSERT_EQ(
        runRender({u"--text-file"_s, u"-"_s, u"--output"_s, path("b.bmp")}, "line one\r\nline two").exitCode,
        0);
    const QImage a(path("a.bmp"));
    EXPECT_EQ(a.height(), 2 * 16 + 2 * 8 + 2);
    EXPECT_EQ(a, QImage(path("b.bmp")));
}

TEST_F(RenderToolTest, SettingsChangeTheImage)
{
    const RunResult result =
        runRender({u"--set"_s, u"WordWrap=5000"_s, u"--set"_s, u"Margin=0"_s, u"--set"_s, u"BGColor=clRed"_s,
                   u"--set"_s, u"FontSize=24"_s, u"--ppi"_s, u"120"_s, u"--set"_s, u"RefPattern=1"_s,
                   u"--output"_s, path("set.bmp")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const QImage image(path("set.bmp"));
    // WordWrap clamped to 1000, Margin to 1; 24 points at 120 pixels per inch are 40 pixels.
    EXPECT_EQ(image.size(), QSize(2 * 1 + 2 * 1000 + 20, 40 + 2));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(1 + 500, 0) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(RenderToolTest, PngFormatWritesPng)
{
    ASSERT_EQ(
        runRender({u"--format"_s, u"png"_s, u"--text"_s, u"あa"_s, u"--output"_s, path("out.bmp")}).exitCode,
        0);
    EXPECT_EQ(readBytes(path("out.bmp").toStdString()).substr(1, 3), "PNG");
    EXPECT_EQ(QImage(path("out.bmp"), "PNG").size(), QSize(316, 32));
}

TEST_F(RenderToolTest, SettingsFileComesBeforeSetAndPrintsAsSaved)
{
    writeBytes(path("dovrik.ini").toStdString(),
               "[Settings]\r\nWordWrap=300\r\nBGColor=$000000FF\r\nMargin=3\r\nFontName=\x82\x6C\x82\x72 "
               "\x96\xBE\x92\xA9\r\n");
    const RunResult result =
        runRender({u"--settings"_s, path("dovrik.ini"), u"--set"_s, u"Margin=5"_s, u"--print-settings"_s});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, "[Settings]\r\n"
                                     "FontColor=clWindowText\r\n"
                                     "FontName=ＭＳ 明朝\r\n"
                                     "FontSize=12\r\n"
                                     "FontStyle=1\r\n"
                                     "BGColor=clRed\r\n"
                                     "WordWrap=300\r\n"
                                     "LineSpace=2\r\n"
                                     "Shift=1\r\n"
                                     "Margin=5\r\n"
                                     "MidSpace=20\r\n"
                                     "RefPattern=0\r\n"
                                     "RefColor=clSilver\r\n");

    ASSERT_EQ(runRender({u"--settings"_s, path("dovrik.ini"), u"--output"_s, path("out.bmp")}).exitCode, 0);
    EXPECT_EQ(QImage(path("out.bmp")).size(), QSize(2 * 3 + 2 * 300 + 20, 16 + 2 * 3));
}

// Writes bytes into a pipe from a thread of its own, as the other end of a shell's pipe does, until
// they are all taken or the reader has gone.
class PipeWriter {
public:
    // Into the write end of a pipe, which it closes when done.
    PipeWriter(int fd, std::string bytes) : thread_([fd, bytes = std::move(bytes)] { writeAll(fd, bytes); })
    {
    }
    // Into a named pipe, opened once a reader has opened it; one that no reader opens is given up when
    // the writer goes.
    PipeWriter(const std::string& fifo, std::string bytes)
        : thread_([this, fifo, bytes = std::move(bytes)] {
              int fd = -1;
              while (!stop_ && (fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (fd >= 0 && ::fcntl(fd, F_SETFL, 0) == 0)
                  writeAll(fd, bytes);
          })
    {
    }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;
    ~PipeWriter()
    {
        stop_ = true;
        thread_.join();
    }

private:
    static void writeAll(int fd, const std::string& bytes)
    {
        // A reader that has gone makes the write fail here rather than end the test program.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            done += static_cast<std::size_t>(written);
        }
        ::close(fd);
    }

    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

enum class SettingsFeed { StandardInput, AnonymousPipe, NamedPipe };

struct SettingsSourceCase {
    const char* name;
    const char* settingsPath; // "@" stands for the pipe: its descriptor's path, or the named pipe
    SettingsFeed feed;
};

class RenderToolSettingsSource : public RenderToolTest,
                                 public testing::WithParamInterface<SettingsSourceCase> {};

// A settings file that comes through a pipe gives what the same bytes in a file give: from standard
// input, from a pipe handed over by its descriptor's path as a shell's process substitution does,
// and from a named pipe whose writer waits for a reader.
TEST_P(RenderToolSettingsSource, GivesWhatTheSameFileGives)
{
    const SettingsSourceCase& c = GetParam();
    // More than a pipe holds at once, so that it takes several reads; the settings come last.
    const std::string settings =
        "; " + std::string(200000, 'x') + "\r\n[Settings]\r\nWordWrap=300\r\nBGColor=clRed\r\n";
    writeBytes(path("dovrik.ini").toStdString(), settings);
    const RunResult fromFile = runRender({u"--settings"_s, path("dovrik.ini"), u"--print-settings"_s});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.standardError;
    ASSERT_NE(fromFile.standardOutput.find("\r\nWordWrap=300\r\n"), std::string::npos);

    QString pipePath;
    QByteArray input;
    int readEnd = -1;
    std::optional<PipeWriter> writer;
    switch (c.feed) {
    case SettingsFeed::StandardInput:
        input = QByteArray::fromStdString(settings);
        break;
    case SettingsFeed::AnonymousPipe: {
        // Only the read end reaches the child: the write end must close for it to see the end.
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        ASSERT_EQ(::fcntl(ends[0], F_SETFD, 0), 0);
        readEnd = ends[0];
        pipePath = QString(u"/dev/fd/%1"_s).arg(readEnd);
        writer.emplace(ends[1], settings);
        break;
    }
    case SettingsFeed::NamedPipe:
        pipePath = path("settings.fifo");
        ASSERT_EQ(::mkfifo(pipePath.toLocal8Bit().constData(), 0600), 0);
        writer.emplace(pipePath.toStdString(), settings);
        break;
    }
    const RunResult fromPipe = runRender(
        {u"--settings"_s, QString::fromUtf8(c.settingsPath).replace(u"@"_s, pipePath), u"--print-settings"_s},
        input);
    if (readEnd >= 0)
        ::close(readEnd);
    writer.reset();
    EXPECT_EQ(fromPipe.exitCode, 0) << fromPipe.standardError;
    EXPECT_EQ(fromPipe.standardOutput, fromFile.standardOutput);
}

const SettingsSourceCase settingsSourceCases[] = {
    {"StandardInputByDash", "-", SettingsFeed::StandardInput},
    {"StandardInputByPath", "/dev/stdin", SettingsFeed::StandardInput},
    {"PipeByDescriptorPath", "@", SettingsFeed::AnonymousPipe},
    {"NamedPipe", "@", SettingsFeed::NamedPipe},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolSettingsSource, testing::ValuesIn(settingsSourceCases), RowName);

// As in the settings file, a key is a key in any letter case.
TEST_F(RenderToolTest, SetTakesKeysInAnyLetterCase)
{
    const RunResult result =
        runRender({u"--set"_s, u"wordwrap=300"_s, u"--set"_s, u"BGCOLOR=clRed"_s, u"--print-settings"_s});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_NE(result.standardOutput.find("\r\nWordWrap=300\r\n"), std::string::npos) << result.standardOutput;
    EXPECT_NE(result.standardOutput.find("\r\nBGColor=clRed\r\n"), std::string::npos)
        << result.standardOutput;
}

// Scripts read standard error for Dovrik's messages: a plain run prints nothing there, even where
// the toolkit would note a missing XDG_RUNTIME_DIR, and QT_LOGGING_RULES still shows its notes.
TEST_F(RenderToolTest, StandardErrorHoldsOnlyDovriksMessages)
{
    QProcessEnvironment environment = environmentFor("en_US.UTF-8");
    environment.remove(u"XDG_RUNTIME_DIR"_s);
    environment.remove(u"QT_LOGGING_RULES"_s);
    RunResult result =
        runRender({u"--text"_s, u"ab#cd"_s, u"--output"_s, path("out.bmp")}, {}, {}, environment);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError, "");

    environment.insert(u"QT_LOGGING_RULES"_s, u"*=true"_s);
    result = runRender({u"--text"_s, u"ab#cd"_s, u"--output"_s, path("out.bmp")}, {}, {}, environment);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.standardError.find("XDG_RUNTIME_DIR"), std::string::npos) << result.standardError;
}

TEST_F(RenderToolTest, HelpPrintsUsage)
{
    const RunResult result = runRender({u"--help"_s});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput.rfind("Usage: dovrik-render ", 0), 0u) << result.standardOutput;
    for (const char* mention : {"--output FILE", "-h, --help", "--version", "--output=FILE", "'--' ends"})
        EXPECT_NE(result.standardOutput.find(mention), std::string::npos) << mention;
}

// The language follows the user's settings as the windows' does: Japanese for a Japanese user, the C
// locale or none at all, English for everyone else; the image is the same in every language.
struct LanguageCase {
    const char* name;
    const char* lang;     // LANG, or nullptr for none
    const char* language; // LANGUAGE, or nullptr for none
    bool japanese;
};

class RenderToolLanguage : public RenderToolTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(RenderToolLanguage, SpeaksTheUsersLanguageAndDrawsTheSameImage)
{
    const LanguageCase& c = GetParam();
    QProcessEnvironment environment = environmentFor(c.lang);
    if (c.language)
        environment.insert(u"LANGUAGE"_s, QString::fromUtf8(c.language));

    const RunResult help = runRender({u"--help"_s}, {}, {}, environment);
    EXPECT_EQ(help.standardOutput.rfind("Usage: dovrik-render [--text TEXT | --text-file FILE] ", 0), 0u);
    EXPECT_NE(help.standardOutput.find(c.japanese ? "ステレオ ペアの画像に描きます"
                                                  : "Renders TEXT as a side-by-side"),
              std::string::npos)
        << help.standardOutput;

    const RunResult badView =
        runRender({u"--view"_s, u"sideways"_s, u"--output"_s, path("x.bmp")}, {}, {}, environment);
    EXPECT_EQ(badView.exitCode, 2);
    EXPECT_EQ(badView.standardError,
              c.japanese
                  ? "dovrik-render: 不明な表示 sideways (parallel, cross, anaglyph, left, right, over-under, "
                    "frame, autostereogram または autostereogram-cross)\n"
                    "詳しくは 'dovrik-render --help' を実行してください。\n"
                  : "dovrik-render: unknown view sideways (parallel, cross, anaglyph, left, right, "
                    "over-under, frame, autostereogram or autostereogram-cross)\n"
                    "Try 'dovrik-render --help'.\n");

    const QString missing = path("no/such/folder/out.bmp");
    const RunResult uncreatable = runRender({u"--output"_s, missing}, {}, {}, environment);
    EXPECT_EQ(uncreatable.standardError,
              "dovrik-render: " +
                  (c.japanese
                       ? "ファイル " + missing.toStdString() + " を作成できません: " +
                             japaneseReason("そのようなファイルやディレクトリはありません", ENOENT)
                       : "Cannot create file " + missing.toStdString() + ": No such file or directory") +
                  ".\n");

    ASSERT_EQ(runRender({u"--text"_s, u"ab#cd#\nあ"_s, u"--output"_s, path("lang.bmp")}, {}, {}, environment)
                  .exitCode,
              0);
    ASSERT_EQ(runRender({u"--text"_s, u"ab#cd#\nあ"_s, u"--output"_s, path("english.bmp")}).exitCode, 0);
    EXPECT_TRUE(readBytes(path("lang.bmp").toStdString()) == readBytes(path("english.bmp").toStdString()));
}

const LanguageCase languageCases[] = {
    {"AmericanEnglish", "en_US.UTF-8", nullptr, false},
    {"German", "de_DE.UTF-8", nullptr, false},
    {"Japanese", "ja_JP.UTF-8", nullptr, true},
    {"CLocale", "C", nullptr, true},
    {"NoLanguageSet", nullptr, nullptr, true},
    {"EnglishBeforeJapanese", "ja_JP.UTF-8", "en:ja", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolLanguage, testing::ValuesIn(languageCases), RowName);

// Each way a write fails says why, in the run's language: a user who reads only "cannot create"
// cannot tell a missing folder from a full disk.
struct WriteFailureCase {
    const char* name;
    const char* output;  // "@" stands for the test's folder
    bool readOnlyFile;   // a file without write bits stands at the output
    rlim_t sizeLimit;    // 0 for none
    const char* english; // "%1" stands for the output
    const char* japanese;
    const char* japaneseReason; // the C library's words, as japaneseReason takes them
    int errorNumber;
};

class RenderToolWriteFailure : public RenderToolTest, public testing::WithParamInterface<WriteFailureCase> {};

TEST_P(RenderToolWriteFailure, SaysWhyInTheRunsLanguage)
{
    const WriteFailureCase& c = GetParam();
    const QString output = QString::fromUtf8(c.output).replace(u"@"_s, dir_.path());
    if (c.readOnlyFile) {
        writeBytes(output.toStdString(), "kept");
        ::chmod(QFile::encodeName(output).constData(), 0444);
    }
    const rlim_t sizeLimit = c.sizeLimit;
    const auto limit = [sizeLimit] {
        if (sizeLimit == 0)
            return;
        const rlimit lowered{sizeLimit, sizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    };
    for (const bool japanese : {false, true}) {
        const RunResult result = runRender({u"--text"_s, u"ab#cd"_s, u"--output"_s, output}, {}, limit,
                                           environmentFor(japanese ? "ja_JP.UTF-8" : "en_US.UTF-8"));
        EXPECT_EQ(result.exitCode, 1);
        const std::string expected =
            japanese
                ? QString::fromUtf8(c.japanese)
                      .arg(output, QString::fromStdString(japaneseReason(c.japaneseReason, c.errorNumber)))
                      .toStdString()
                : QString::fromUtf8(c.english).arg(output).toStdString();
        EXPECT_EQ(result.standardError, "dovrik-render: " + expected + ".\n");
    }
    if (c.readOnlyFile) {
        EXPECT_EQ(readBytes(output.toStdString()), "kept");
    }
}

const WriteFailureCase writeFailures[] = {
    {"MissingFolder", "@/missing/out.png", false, 0, "Cannot create file %1: No such file or directory",
     "ファイル %1 を作成できません: %2", "そのようなファイルやディレクトリはありません", ENOENT},
    {"FileSizeLimit", "@/out.png", false, 100, "Stream write error: %1: File too large",
     "ストリームへの書き込みエラー: %1: %2", "ファイルが大きすぎます", EFBIG},
    {"ReadOnlyFile", "@/out.png", true, 0, "Cannot create file %1: Permission denied",
     "ファイル %1 を作成できません: %2", "許可がありません", EACCES},
    {"FullDevice", "/dev/full", false, 0, "Stream write error: %1: No space left on device",
     "ストリームへの書き込みエラー: %1: %2", "デバイスに空き領域がありません", ENOSPC},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolWriteFailure, testing::ValuesIn(writeFailures), RowName);

struct InformationCase {
    const char* name;
    std::vector<Argument> args;
    const char* output; // nullptr: the usage, as --help prints it
};

class RenderToolInformation : public RenderToolTest, public testing::WithParamInterface<InformationCase> {};

// Help and the version go to standard output with exit code 0 and end the reading of the line where
// they stand, so that what follows them, even a mistake, does not matter.
TEST_P(RenderToolInformation, PrintsOnStandardOutputAndRendersNothing)
{
    const InformationCase& c = GetParam();
    const RunResult result = runRender(arguments(c.args).replaceInStrings(u"@"_s, path("out.bmp")));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.standardOutput,
              c.output ? std::string(c.output) : runRender({u"--help"_s}).standardOutput);
    EXPECT_FALSE(std::filesystem::exists(path("out.bmp").toStdString()));
}

const InformationCase informationCases[] = {
    {"ShortHelp", {"-h"}, nullptr},
    {"HelpAmongOptions", {"--text", "a", "--help", "--output", "@"}, nullptr},
    {"HelpBeforeAMistake", {"-h", "--colour"}, nullptr},
    {"Version", {"--version"}, "dovrik-render " DOVRIK_VERSION "\n"},
    {"VersionBeforeAMistake",
     {"--output", "@", "--version", "--format", "gif"},
     "dovrik-render " DOVRIK_VERSION "\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolInformation, testing::ValuesIn(informationCases), RowName);

struct EqualFormsCase {
    const char* name;
    std::vector<Argument> args;       // "@" stands for the output path
    std::vector<Argument> sameAsArgs; // the same command in another form
};

class RenderToolEqualForms : public RenderToolTest, public testing::WithParamInterface<EqualFormsCase> {};

TEST_P(RenderToolEqualForms, WriteTheSameBytes)
{
    const EqualFormsCase& c = GetParam();
    RunResult result = runRender(arguments(c.args).replaceInStrings(u"@"_s, path("a.img")));
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    result = runRender(arguments(c.sameAsArgs).replaceInStrings(u"@"_s, path("b.img")));
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const std::string bytes = readBytes(path("a.img").toStdString());
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes == readBytes(path("b.img").toStdString()));
}

// Each case changes the image from the start image in its first form, so that a joined value that
// was dropped shows.
const EqualFormsCase equalFormsCases[] = {
    {"JoinedOutput", {"--text", "ab#cd", "--output", "@"}, {"--text", "ab#cd", "--output=@"}},
    {"JoinedSet",
     {"--set", "WordWrap=300", "--set", "FontName=IPAGothic", "--output", "@"},
     {"--set=WordWrap=300", "--set=FontName=IPAGothic", "--output", "@"}},
    {"JoinedTextHoldingEquals", {"--text", "a=#b=#", "--output", "@"}, {"--text=a=#b=#", "--output", "@"}},
    {"JoinedFormatAndPpi",
     {"--format", "png", "--ppi", "144", "--text", "ab", "--output", "@"},
     {"--format=png", "--ppi=144", "--text=ab", "--output", "@"}},
    {"EndOfOptionsAtTheEnd",
     {"--text", "ab#cd", "--output", "@"},
     {"--text", "ab#cd", "--output", "@", "--"}},
    // A value is the next argument whatever it looks like, the end marker too.
    {"EndMarkerAsAValue", {"--text", "--", "--output", "@"}, {"--text=--", "--output", "@"}},
    {"ValueLikeAnOption", {"--text", "--output", "--output", "@"}, {"--text=--output", "--output=@"}},
    {"JoinedView",
     {"--view", "cross", "--text", "ab#cd", "--output", "@"},
     {"--view=cross", "--text=ab#cd", "--output=@"}},
    // Stereo files hold the cross-eyed pair whatever the view.
    {"JpsIsTheCrossViewAsJpeg",
     {"--format", "jpeg", "--view", "cross", "--text", "ab#cd", "--output", "@"},
     {"--format", "jps", "--view", "anaglyph", "--text", "ab#cd", "--output", "@"}},
    {"PnsIsTheCrossViewAsPng",
     {"--format", "png", "--view", "cross", "--text", "ab#cd", "--output", "@"},
     {"--format", "pns", "--text", "ab#cd", "--output", "@"}},
    // Depth levels: level 2 lies twice as high as level 1, and level -1 as deep below the page as
    // level 1 lies above it, which is what exchanging the panels makes of level 1.
    {"LevelTwoIsTwiceTheShift",
     {"--depth", "levels", "--text", "a#2b#c", "--set", "Shift=3", "--output", "@"},
     {"--depth", "levels", "--text", "a#b#c", "--set", "Shift=6", "--output", "@"}},
    {"BelowThePageIsTheExchangedPanels",
     {"--depth", "levels", "--text", "a#-1b#c", "--set", "Shift=3", "--output", "@"},
     {"--view", "cross", "--text", "a#b#c", "--set", "Shift=3", "--output", "@"}},
    {"RedCyanIsTheDefaultAnaglyph",
     {"--view", "anaglyph", "--text", "ab#cd", "--output", "@"},
     {"--anaglyph=red-cyan", "--view", "anaglyph", "--text", "ab#cd", "--output", "@"}},
    {"LeftEyeIsTheStartOfTheParallelPair",
     {"--view", "left", "--format", "png", "--text", "ab#cd", "--output", "@"},
     {"--view=left", "--format=png", "--text=ab#cd", "--output=@"}},
    {"JoinedWiggle",
     {"--text", "ab#cd", "--wiggle-ms", "80", "--format", "gif", "--output", "@"},
     {"--text=ab#cd", "--wiggle-ms=80", "--format=gif", "--output=@"}},
    {"FrameOptionsShowTheFrameView",
     {"--frame", "640x480", "--packing", "ou-half", "--format", "png", "--text", "ab#cd", "--output", "@"},
     {"--view=frame", "--frame=640x480", "--packing=ou-half", "--format=png", "--text=ab#cd", "--output=@"}},
    {"JoinedDepth",
     {"--depth", "levels", "--text", "a#3b##", "--output", "@"},
     {"--depth=levels", "--text=a#3b##", "--output=@"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolEqualForms, testing::ValuesIn(equalFormsCases), RowName);

// The animation shows the left eye's picture, then the right eye's, each for the time asked, and
// again from the start, whatever the view.
TEST_F(RenderToolTest, GifShowsEachEyeInTurnForeverWhateverTheView)
{
    const auto render = [this](const QString& view, const char* name) {
        const RunResult result = runRender({u"--view"_s, view, u"--text"_s, u"ab#cd#"_s, u"--wiggle-ms"_s,
                                            u"80"_s, u"--output"_s, path(name)});
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        return QImage(path(name)).convertToFormat(QImage::Format_RGB32);
    };
    const QImage left = render(u"left"_s, "left.png");
    const QImage right = render(u"right"_s, "right.png");
    render(u"anaglyph"_s, "wiggle.gif");
    QImageReader reader(path("wiggle.gif"));
    EXPECT_EQ(reader.format(), "gif");
    EXPECT_EQ(reader.imageCount(), 2);
    EXPECT_EQ(reader.loopCount(), -1);
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), left);
    EXPECT_EQ(reader.nextImageDelay(), 80);
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), right);
    EXPECT_NE(left, right);
}

// "-" is standard output, in --format's format, BMP without it: the bytes a file gets.
TEST_F(RenderToolTest, DashWritesTheImageToStandardOutput)
{
    for (const QStringList& format : {QStringList(), QStringList{u"--format"_s, u"png"_s}}) {
        const QString file = path(format.isEmpty() ? "pair.bmp" : "pair.png");
        ASSERT_EQ(runRender(QStringList{u"--text"_s, u"ab#cd#"_s, u"--output"_s, file} + format).exitCode, 0);
        const RunResult piped =
            runRender(QStringList{u"--text"_s, u"ab#cd#"_s, u"--output"_s, u"-"_s} + format);
        EXPECT_EQ(piped.exitCode, 0) << piped.standardError;
        EXPECT_TRUE(piped.standardOutput == readBytes(file.toStdString())) << file.toStdString();
    }
}

// Twelve lines, the third empty: eleven images named by two-digit numbers, each the image of its
// line alone; the numbers count the empty line.
TEST_F(RenderToolTest, BatchWritesAnImageForEachLineNumberedToTheWidthOfTheLast)
{
    std::string lines;
    for (int i = 1; i <= 12; ++i)
        lines += i == 3 ? "\r\n" : "line #" + std::to_string(i) + "#\r\n";
    writeBytes(path("cards.txt").toStdString(), lines);
    for (const QString& source : {path("cards.txt"), u"-"_s}) {
        QDir out(path("out"));
        out.removeRecursively();
        ASSERT_TRUE(out.mkpath(u"."_s));
        const RunResult result = runRender({u"--batch"_s, source, u"--output"_s, path("out/card-{n}.png")},
                                           QByteArray::fromStdString(lines));
        ASSERT_EQ(result.exitCode, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "");
        QStringList expected;
        for (int i = 1; i <= 12; ++i)
            if (i != 3)
                expected << u"card-%1.png"_s.arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(out.entryList(QDir::Files), expected) << source.toStdString();
    }
    ASSERT_EQ(runRender({u"--text"_s, u"line #7#"_s, u"--output"_s, path("single.png")}).exitCode, 0);
    EXPECT_EQ(QImage(path("out/card-07.png")), QImage(path("single.png")));
}

// A line whose image cannot be written (a folder where its file goes) or whose text is not UTF-8 is
// reported with its number; the other lines are written, and the exit code says that one failed.
// However many threads render the lines, the messages come in the lines' order.
TEST_F(RenderToolTest, BatchReportsAFailingLineAndWritesTheOthers)
{
    writeBytes(path("cards.txt").toStdString(), "a\nb\nc\xff\nd\n");
    ASSERT_TRUE(QDir().mkpath(path("card-2.bmp")));
    for (const QString& jobs : {u"1"_s, u"4"_s}) {
        const RunResult result = runRender(
            {u"--batch"_s, path("cards.txt"), u"--jobs"_s, jobs, u"--output"_s, path("card-{n}.bmp")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.standardError,
                  "dovrik-render: line 2: Cannot create file " + path("card-2.bmp").toStdString() +
                      ": Is a directory.\ndovrik-render: line 3: the text is not valid UTF-8.\n");
        for (const char* written : {"card-1.bmp", "card-4.bmp"})
            EXPECT_TRUE(QFileInfo(path(written)).isFile()) << written;
        EXPECT_FALSE(QFileInfo::exists(path("card-3.bmp")));
    }
}

// A picture larger than its format holds is refused with both sizes and exit code 1, and the earlier
// file stays. The text is laid out with the start values' font (16 pixels, 2 between lines): 3,640
// lines with margins of 9 are 65,536 rows. Its whole image, of panels 1,000 pixels wide, would need
// far more than the address space the run is given, so the format's words, not the want of memory,
// show that it is refused before its pixels are taken, let alone painted.
struct TooLargeCase {
    const char* name;
    std::vector<Argument> args;
    std::int64_t lines;
    const char* locale;
    const char* message;
};

class RenderToolTooLarge : public RenderToolTest, public testing::WithParamInterface<TooLargeCase> {};

TEST_P(RenderToolTooLarge, IsRefusedBeforePaintingAndKeepsTheEarlierFile)
{
    const TooLargeCase& row = GetParam();
    writeBytes(path("out.img").toStdString(), "earlier");
    QByteArray text = QByteArrayLiteral("x\n").repeated(static_cast<qsizetype>(row.lines));
    text.chop(1);
    const RunResult result = runRender(
        QStringList{u"--set"_s, u"WordWrap=1000"_s} + arguments(row.args) +
            QStringList{u"--text-file"_s, u"-"_s, u"--output"_s, path("out.img")},
        text,
        [] {
#if !defined(__SANITIZE_ADDRESS__) // which needs more address space than the limit leaves
            const rlimit limit{150'000'000, 150'000'000};
            ::setrlimit(RLIMIT_AS, &limit);
#endif
        },
        environmentFor(row.locale));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, row.message);
    EXPECT_EQ(readBytes(path("out.img").toStdString()), "earlier");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"out.img"_s});
}

const TooLargeCase tooLargeCases[] = {
    {"Jpeg", {"--format", "jpeg", "--set", "Margin=9"}, 3640, "en_US.UTF-8",
     "dovrik-render: The image size 2038 × 65536 pixels exceeds JPEG's limit of 65500 × 65500 pixels.\n"},
    {"JpsIsThePairWhateverTheView", {"--format", "jps", "--view", "left", "--set", "Margin=9"}, 3640, "ja_JP.UTF-8",
     "dovrik-render: 画像の大きさ 2038 × 65536 ピクセルは JPS の上限 65500 × 65500 ピクセルを超えます.\n"},
    {"GifIsOneEye", {"--format", "gif", "--set", "Margin=9"}, 3640, "en_US.UTF-8",
     "dovrik-render: One eye's picture of 1018 × 65536 pixels exceeds GIF's limit of 65535 × 65535 pixels.\n"},
    {"MpoIsOneEye", {"--format", "mpo", "--set", "Margin=9"}, 3640, "ja_JP.UTF-8",
     "dovrik-render: 片目の画像 1018 × 65536 ピクセルは MPO の上限 65500 × 65500 ピクセルを超えます.\n"},
    // 17 rows a line; panels 100 pixels wide, so that the image size limit admits the pair.
    {"Png", {"--format", "png", "--set", "WordWrap=100", "--set", "LineSpace=1", "--set", "Margin=14"}, 58822,
     "en_US.UTF-8",
     "dovrik-render: The image size 248 × 1000001 pixels exceeds PNG's limit of 1000000 × 1000000 pixels.\n"},
};

INSTANTIATE_TEST_SUITE_P(Formats, RenderToolTooLarge, testing::ValuesIn(tooLargeCases), RowName);

// A batch's line whose picture a format cannot hold is reported with its number and the others are
// written: each character of a panel a pixel wide opens a line below an empty first one, so 3,639
// make 65,536 rows.
TEST_F(RenderToolTest, BatchReportsALineTooLargeForItsFormatAndWritesTheOthers)
{
    writeBytes(path("cards.txt").toStdString(), "a\n" + std::string(3639, 'x') + "\nc\n");
    const RunResult result =
        runRender({u"--batch"_s, path("cards.txt"), u"--set"_s, u"WordWrap=1"_s, u"--set"_s, u"Margin=9"_s,
                   u"--output"_s, path("card-{n}.jpg")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "dovrik-render: line 2: The image size 40 × 65536 pixels exceeds JPEG's "
                                    "limit of 65500 × 65500 pixels.\n");
    for (const char* written : {"card-1.jpg", "card-3.jpg"})
        EXPECT_TRUE(QFileInfo(path(written)).isFile()) << written;
    EXPECT_FALSE(QFileInfo::exists(path("card-2.jpg")));
}

// One thread or several, for a batch's images and for the bands of an image several bands high (a
// thousand lines, some raised, some from fallback faces), the files are the same to the byte.
TEST_F(RenderToolTest, EveryNumberOfJobsWritesTheSameBytes)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += i % 3 == 0 ? "立体#視# ☃ line " + std::to_string(i) + "\n"
                           : "ab#cd#ef " + std::to_string(i) + "\n";
    writeBytes(path("long.txt").toStdString(), text);
    writeBytes(path("cards.txt").toStdString(), "one\n#two#\n\nthree ☃\nfour\n");
    const auto render = [](const QString& jobs, const QStringList& args) {
        const RunResult result = runRender(QStringList{u"--jobs"_s, jobs} + args);
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
    };
    for (const QString& jobs : {u"1"_s, u"3"_s}) {
        const QDir out(path(("jobs" + jobs.toStdString()).c_str()));
        ASSERT_TRUE(out.mkpath(u"."_s));
        for (const char* name : {"long.bmp", "long.png", "long.gif"})
            render(jobs, {u"--text-file"_s, path("long.txt"), u"--output"_s,
                          out.filePath(QString::fromLatin1(name))});
        render(jobs, {u"--view"_s, u"anaglyph"_s, u"--text-file"_s, path("long.txt"), u"--output"_s,
                      out.filePath(u"anaglyph.bmp"_s)});
        render(jobs, {u"--batch"_s, path("cards.txt"), u"--output"_s, out.filePath(u"card-{n}.png"_s)});
    }
    const QStringList files = QDir(path("jobs1")).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 8);
    for (const QString& file : files)
        EXPECT_TRUE(readBytes(path("jobs1/").toStdString() + file.toStdString()) ==
                    readBytes(path("jobs3/").toStdString() + file.toStdString()))
            << file.toStdString();
}

struct FrameSizeCase {
    const char* name;
    const char* packing;
    QSize size;
};

class RenderToolFrameSize : public RenderToolTest, public testing::WithParamInterface<FrameSizeCase> {};

// Each eye's picture, 156 × 32 pixels, enlarged twelvefold and centred in its 1920 × 1080 frame on
// the page's colour: the frame's corners are that colour, the eye's ink stands in its middle.
TEST_P(RenderToolFrameSize, PacksTwoFramesOrSqueezesThemIntoOne)
{
    const QString output = path("frame.png");
    const RunResult result =
        runRender({u"--frame"_s, u"1920x1080"_s, u"--packing"_s, QString::fromLatin1(GetParam().packing),
                   u"--text"_s, u"ab#cd#"_s, u"--set"_s, u"BGColor=$00D0E0F0"_s, u"--output"_s, output});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const QImage frame = QImage(output).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), GetParam().size);
    const QRgb page = qRgb(0xF0, 0xE0, 0xD0);
    const int width = frame.width();
    const int height = frame.height();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1)})
        EXPECT_EQ(frame.pixel(corner), page) << corner.x() << ", " << corner.y();
    // The left eye's frame is the left or the top half; its middle row crosses the text.
    const bool sideBySide = GetParam().packing[0] == 's';
    const QImage leftFrame =
        frame.copy(0, 0, sideBySide ? width / 2 : width, sideBySide ? height : height / 2);
    int ink = 0;
    for (int x = 0; x < leftFrame.width(); ++x)
        ink += qGray(leftFrame.pixel(x, leftFrame.height() / 2)) < 100 ? 1 : 0;
    EXPECT_GT(ink, 0);
}

const FrameSizeCase frameSizeCases[] = {
    {"SideBySide", "sbs", {3840, 1080}},
    {"SideBySideHalf", "sbs-half", {1920, 1080}},
    {"OverUnder", "ou", {1920, 2160}},
    {"OverUnderHalf", "ou-half", {1920, 1080}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolFrameSize, testing::ValuesIn(frameSizeCases), RowName);

std::string repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// A message quotes at most the first 200 characters of an argument, cut between two characters,
// here of three bytes each.
const QString longOption = u"--"_s + QString(300, QChar(0x3042));
const std::string longOptionMessage = "unknown option --" + repeated("あ", 198) + "….";
const std::string longValueMessage = "'" + std::string(200, 'x') + "…' is not a valid integer value.";
const QString viewOfTwoHundred = QString(200, QChar(0xE9));
// A break after 150 characters, and the cut 49 characters after it.
const QString longFaceName = u"FontName="_s + QString(150, u'x') + u"\n"_s + QString(100, u'y');
const std::string longFaceNameMessage = "not " + std::string(150, 'x') + "\\n" + std::string(49, 'y') + "….";
const std::string viewOfTwoHundredMessage = "unknown view " + repeated("é", 200) + " (parallel";

struct FailureCase {
    const char* name;
    std::vector<Argument> args; // "@" stands for the output path
    int exitCode;
    const char* message;
    QByteArray input = {};
};

class RenderToolFailure : public RenderToolTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(RenderToolFailure, ReportsAndWritesNothing)
{
    const FailureCase& c = GetParam();
    const QString output = path("out.bmp");
    QStringList args = arguments(c.args);
    args.replaceInStrings(u"@"_s, output);
    const RunResult result = runRender(args, c.input);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.standardError.find(c.message), std::string::npos) << result.standardError;
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_FALSE(std::filesystem::exists(output.toStdString()));
}

const FailureCase failures[] = {
    {"UnknownOption", {"--colour", "red", "--output", "@"}, 2, "unknown option --colour"},
    {"UnknownOptionWithJoinedValue", {"--colour=red", "--output", "@"}, 2, "unknown option --colour=red."},
    {"UnknownShortOption", {"-x", "--output", "@"}, 2, "unknown option -x."},
    // Short options do not run together, and a switch takes no value.
    {"ShortOptionsRunTogether", {"-hh"}, 2, "unknown option -hh."},
    {"SwitchWithJoinedValue",
     {"--print-settings=yes", "--output", "@"},
     2,
     "unknown option --print-settings=yes."},
    {"JoinedValueOnShortOption", {"-h=1"}, 2, "unknown option -h=1."},
    {"ArgumentAfterEndOfOptions", {"--output", "@", "--", "extra"}, 2, "unexpected argument extra."},
    {"OptionAfterEndOfOptions", {"--", "--output", "@"}, 2, "unexpected argument --output."},
    {"HelpAfterEndOfOptions", {"--", "--help"}, 2, "unexpected argument --help."},
    {"MissingValue", {"--output"}, 2, "missing value for --output"},
    {"EmptyJoinedOutput", {"--text", "a", "--output="}, 2, "--output needs a file name"},
    {"JoinedSetWithoutEquals", {"--set=Margin", "--output", "@"}, 2, "--set needs KEY=VALUE, not Margin."},
    {"JoinedTextTwice", {"--text=a", "--text-file=-", "--output", "@"}, 2, "give the text only once"},
    {"OutputTwice", {"--output", "@", "--output=@"}, 2, "give the output only once, with --output."},
    {"LongArgumentQuotedCut", {longOption, "--output", "@"}, 2, longOptionMessage.c_str()},
    {"LongValueQuotedCut",
     {"--set", u"WordWrap="_s + QString(250, u'x'), "--output", "@"},
     2,
     longValueMessage.c_str()},
    {"ArgumentOfTwoHundredCharactersQuotedWhole",
     {"--view", viewOfTwoHundred, "--output", "@"},
     2,
     viewOfTwoHundredMessage.c_str()},
    {"JoinedBadFormat",
     {"--format=tiff", "--output=@"},
     2,
     "unknown format tiff (bmp, png, jpeg, jps, pns, gif or mpo)"},
    {"BadView",
     {"--view", "Cross", "--output", "@"},
     2,
     "unknown view Cross (parallel, cross, anaglyph, left, right, over-under, frame, autostereogram or "
     "autostereogram-cross)"},
    {"WiggleTooShort", {"--wiggle-ms", "19", "--output", "@"}, 2, "--wiggle-ms must be from 20 to 2000."},
    {"UnknownAnaglyphMethod",
     {"--anaglyph-method", "gray", "--output", "@"},
     2,
     "unknown anaglyph method gray (grey, half-colour, colour or dubois)\n"},
    {"PrintWidthTooNarrow",
     {"--print-width", "9", "--output", "@"},
     2,
     "--print-width must be from 10 to 5000 millimetres."},
    {"PeriodTooShort", {"--period", "19", "--output", "@"}, 2, "--period must be from 20 to 1000."},
    {"PeriodTooLong", {"--period=1001", "--output", "@"}, 2, "--period must be from 20 to 1000."},
    {"SeedNegative",
     {"--seed=-1", "--output", "@"},
     2,
     "--seed must be a whole number from 0 to 4294967295, not -1."},
    {"SeedTooLarge", {"--seed", "4294967296", "--output", "@"}, 2, "not 4294967296."},
    {"GuidesNeitherOnNorOff",
     {"--guides", "yes", "--output", "@"},
     2,
     "--guides must be on or off, not yes."},
    {"EmptyPattern", {"--pattern=", "--output", "@"}, 2, "--pattern needs random or an image file."},
    {"MissingPattern",
     {"--text", "#a#", "--view", "autostereogram", "--pattern", "@.png", "--output", "@"},
     1,
     ".png: No such file or directory"},
    {"WiggleTooLong", {"--wiggle-ms=2001", "--output", "@"}, 2, "--wiggle-ms must be from 20 to 2000."},
    {"NoJobs", {"--jobs", "0", "--output", "@"}, 2, "--jobs must be from 1 to 256."},
    {"TooManyJobs", {"--jobs=257", "--output", "@"}, 2, "--jobs must be from 1 to 256."},
    {"JobsNotANumber", {"--jobs", "all", "--output", "@"}, 2, "'all' is not a valid integer value."},
    {"BatchWithoutNumber",
     {"--batch", "-", "--output", "@"},
     2,
     "with --batch, --output must hold {n}",
     "a\n"},
    {"NumberWithoutBatch", {"--text", "a", "--output", "card-{n}.bmp"}, 2, "{n} in --output is for --batch."},
    {"BatchToStandardOutput",
     {"--batch", "-", "--output", "-"},
     2,
     "--output - writes one image, and --batch one",
     "a\n"},
    {"BatchWithText",
     {"--batch", "-", "--text", "a", "--output", "c{n}.bmp"},
     2,
     "--text and --text-file cannot go with --batch",
     "a\n"},
    {"BatchAndSettingsFromStandardInput",
     {"--batch", "-", "--settings", "-", "--output", "c{n}.bmp"},
     2,
     "standard input can be read only once, by --batch or by --settings.",
     "a\n"},
    {"SettingsAndImageToStandardOutput",
     {"--print-settings", "--output", "-"},
     2,
     "--print-settings and --output - cannot both write to standard output."},
    {"OddFrame",
     {"--frame", "1921x1080", "--output", "@"},
     2,
     "--frame needs a width and a height in even numbers, such as 1920x1080, not 1921x1080."},
    {"FrameWithoutHeight", {"--frame=1920", "--output", "@"}, 2, "such as 1920x1080, not 1920."},
    {"UnknownPacking",
     {"--packing", "tb", "--output", "@"},
     2,
     "unknown packing tb (sbs, sbs-half, ou, ou-half, rows, columns or checkerboard)"},
    {"FrameWithAnotherView",
     {"--view", "cross", "--packing", "ou", "--output", "@"},
     2,
     "--frame, --packing and --swap-eyes make the frame view, which --view cross does not show."},
    // The start text's eye is 156 × 32 pixels.
    {"EyeLargerThanTheFrame",
     {"--frame", "154x1080", "--output", "@"},
     1,
     "One eye's picture of 156 × 32 pixels does not fit in a frame of 154 × 1080 pixels."},
    {"MissingOutput", {"--text", "a"}, 2, "--output FILE is required"},
    // No face has a line break, and no settings file could hold it; the message stays on one line.
    {"FaceNameWithALineBreak",
     {"--set", "FontName=DejaVu\nSans", "--output", "@"},
     2,
     "dovrik-render: FontName needs a face name without a line break, not DejaVu\\nSans.\n"},
    {"FaceNameWithACarriageReturnInAnyKeyCase",
     {"--set=fontname=Arial\r", "--output", "@"},
     2,
     "FontName needs a face name without a line break, not Arial\\r."},
    {"FaceNameWithALineBreakPrintsNoSettings",
     {"--set", "FontName=a\r\nb", "--print-settings"},
     2,
     "FontName needs a face name without a line break, not a\\r\\nb."},
    {"FaceNameWithALineBreakQuotedCut",
     {"--set", longFaceName, "--output", "@"},
     2,
     longFaceNameMessage.c_str()},
    {"UnknownKey", {"--set", "Colour=1", "--output", "@"}, 2, "unknown setting Colour"},
    {"BadColour", {"--set", "BGColor=Red", "--output", "@"}, 2, "'Red' is not a valid integer value."},
    {"BadInteger", {"--set", "WordWrap=12 ", "--output", "@"}, 2, "'12 ' is not a valid integer value."},
    {"BadFormat", {"--format", "GIF", "--output", "@"}, 2, "unknown format GIF"},
    {"MissingSettingsFile",
     {"--settings", "/nonexistent/dovrik.ini", "--output", "@"},
     2,
     "cannot read the settings"},
    {"MissingTextFile", {"--text-file", "/nonexistent/text", "--output", "@"}, 2, "cannot read"},
    // A folder, and a file whose reading fails (the kernel refuses the first page of a process's
    // memory, to root too), are no text rather than an empty one.
    {"TextFileIsAFolder",
     {"--text-file", "/", "--output", "@"},
     2,
     "cannot read the text file /: Is a directory."},
    {"TextFileCannotBeRead",
     {"--text-file", "/proc/self/mem", "--output", "@"},
     2,
     "cannot read the text file /proc/self/mem: Input/output error."},
    {"EndlessTextFile",
     {"--text-file", "/dev/zero", "--output", "@"},
     2,
     "the text file /dev/zero holds more than 134217728 bytes"},
    {"SettingsFileIsAFolder",
     {"--settings", "/", "--output", "@"},
     2,
     "cannot read the settings file /: Is a directory."},
    {"EndlessSettingsFile",
     {"--settings", "/dev/zero", "--output", "@"},
     2,
     "the settings file /dev/zero holds more than 134217728 bytes."},
    // What one of them took from standard input, the other would find gone.
    {"TextAndSettingsFromStandardInput",
     {"--text-file", "-", "--settings", "-", "--output", "@"},
     2,
     "standard input can be read only once, by --text-file or by --settings.",
     "[Settings]\r\nWordWrap=300\r\n"},
    {"SettingsAndTextFromStandardInput",
     {"--settings", "-", "--text-file", "-", "--output", "@"},
     2,
     "standard input can be read only once, by --text-file or by --settings.",
     "[Settings]\r\nWordWrap=300\r\n"},
    {"SettingsFileCannotBeRead",
     {"--settings", "/proc/self/mem", "--output", "@"},
     2,
     "cannot read the settings file /proc/self/mem: Input/output error."},
    {"InvalidUtf8", {"--text-file", "-", "--output", "@"}, 2, "not valid UTF-8", "ab\xff"},
    // 200,000 lines at WordWrap 1000 would take tens of gigabytes.
    {"SizeRefused",
     {"--text-file", "-", "--set", "WordWrap=1000", "--output", "@"},
     1,
     "The image size 2036 × 3600014 pixels is too large",
     QByteArray("x\n").repeated(200000)},
    // A 100663296-point font has a line pitch of 2^27 pixels; each "a", wider than the panel, stands
    // on a line of its own below an empty first line. In 32 bits these heights wrapped round to
    // -2013265872 (refused as too small) and 78 (a blank image).
    {"SeventeenTallLinesTooLarge",
     {"--text-file", "-", "--set", "FontSize=100663296", "--output", "@"},
     1,
     "The image size 316 × 2281701424 pixels is too large",
     QByteArray("a\n").repeated(16)},
    // A size whose pixels leave 32 bits drew as a font one pixel tall, a wrong image with exit 0.
    {"FontSizeBeyondThirtyTwoBits",
     {"--text", "x", "--set", "FontSize=2147483647", "--output", "@"},
     1,
     "The image size 316 × 4294967314 pixels is too large"},
    {"ThirtyTwoTallLinesTooLarge",
     {"--text-file", "-", "--set", "FontSize=100663296", "--output", "@"},
     1,
     "The image size 316 × 4294967374 pixels is too large",
     QByteArray("a\n").repeated(31)},
};

// Every colour of the file that does not convert is named with its key, one to a line, and nothing
// is rendered.
TEST_F(RenderToolTest, BadColoursInSettingsFileAreAUsageErrorNamingEachKey)
{
    writeBytes(path("bad.ini").toStdString(),
               "[Settings]\nFontColor=clNoSuch\nBGColor=clRed\nRefColor=Silver\n");
    const RunResult result = runRender({u"--settings"_s, path("bad.ini"), u"--output"_s, path("out.bmp")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.standardError, "dovrik-render: FontColor: 'clNoSuch' is not a valid integer value.\n"
                                    "dovrik-render: RefColor: 'Silver' is not a valid integer value.\n"
                                    "Try 'dovrik-render --help'.\n");
    EXPECT_FALSE(std::filesystem::exists(path("out.bmp").toStdString()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolFailure, testing::ValuesIn(failures), RowName);

TEST_F(RenderToolTest, UncreatableOutputNamesThePath)
{
    const QString missing = path("no/such/folder/out.bmp");
    RunResult result = runRender({u"--output"_s, missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "dovrik-render: Cannot create file " + missing.toStdString() +
                                        ": No such file or directory.\n");

    result = runRender({u"--output"_s, dir_.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path().toStdString()));
}

TEST_F(RenderToolTest, ClosedStandardInputIsAUsageError)
{
    const RunResult result = runRender({u"--text-file"_s, u"-"_s, u"--output"_s, path("out.bmp")}, {},
                                       [] { ::close(STDIN_FILENO); });
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.standardError.find("cannot read standard input: Bad file descriptor."),
              std::string::npos)
        << result.standardError;
    EXPECT_FALSE(std::filesystem::exists(path("out.bmp").toStdString()));
}

TEST_F(RenderToolTest, AllocationFailureIsAFailureNotAUsageError)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#else
    // 150 MB of address space: the program starts, and the text it reads outgrows it.
    const RunResult result =
        runRender({u"--text-file"_s, u"/dev/zero"_s, u"--output"_s, path("out.bmp")}, {}, [] {
            const rlimit limit{150'000'000, 150'000'000};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.standardError.find("dovrik-render: not enough memory."), std::string::npos)
        << result.standardError;
#endif
}

struct PrintFailure {
    const char* name;
    std::vector<Argument> args;
    const char* message;
    void (*inChild)();
};

class PrintFailureTest : public RenderToolTest, public testing::WithParamInterface<PrintFailure> {};

TEST_P(PrintFailureTest, IsReportedWithExitCodeOne)
{
    const PrintFailure& c = GetParam();
    const RunResult result = runRender(arguments(c.args), {}, c.inChild);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.standardError.find(c.message), std::string::npos) << result.standardError;
}

void fullDisk()
{
    ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
}

void closedOutput()
{
    ::close(STDOUT_FILENO);
}

const PrintFailure printFailures[] = {
    {"SettingsToAFullDisk", {"--print-settings"}, "cannot write the settings to standard output.", fullDisk},
    {"SettingsToAClosedOutput",
     {"--print-settings"},
     "cannot write the settings to standard output.",
     closedOutput},
    {"UsageToAFullDisk", {"--help"}, "cannot write the usage to standard output.", fullDisk},
    {"VersionToAClosedOutput", {"--version"}, "cannot write the version to standard output.", closedOutput},
    {"ImageToAFullDisk", {"--output", "-"}, "Stream write error", fullDisk},
    {"ImageToAClosedOutput",
     {"--output", "-"},
     "/dev/stdout names descriptor 1, which is not open.",
     closedOutput},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrintFailureTest, testing::ValuesIn(printFailures), RowName);

struct LeavingReaderCase {
    const char* name;
    std::vector<Argument> args;
};

class RenderToolReaderLeaves : public RenderToolTest,
                               public testing::WithParamInterface<LeavingReaderCase> {};

// Standard output into a pipe whose reader has gone (`| head -c 10`) ends the tool by SIGPIPE, quietly,
// as it ends cat: the pipeline's reader has all it asked for, and the shell says nothing of SIGPIPE.
TEST_P(RenderToolReaderLeaves, EndsItBySigpipeWithoutAMessage)
{
    QProcess process;
    process.setChildProcessModifier([] {
        // As a program started from a shell has it, whatever the test runner ignores or blocks.
        ::signal(SIGPIPE, SIG_DFL);
        sigset_t unblocked;
        sigemptyset(&unblocked);
        sigaddset(&unblocked, SIGPIPE);
        ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
        int ends[2];
        if (::pipe(ends) != 0 || ::dup2(ends[1], STDOUT_FILENO) < 0)
            ::_exit(97);
        ::close(ends[0]);
    });
    process.start(QStringLiteral(DOVRIK_RENDER_PATH), arguments(GetParam().args));
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(process.exitCode(), SIGPIPE) << "ended by another signal, or exit code";
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
}

const LeavingReaderCase leavingReaders[] = {
    {"Image", {"--output", "-"}},
    {"ImageInBands", {"--jobs", "4", "--format", "png", "--output", "-"}},
    {"Settings", {"--print-settings"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolReaderLeaves, testing::ValuesIn(leavingReaders), RowName);

// A write that fails part of the way, here at a file size limit as on a full disk, leaves the image
// that was there whole, and nothing beside it.
TEST_F(RenderToolTest, FailedWriteLeavesTheEarlierImageWhole)
{
    for (const char* format : {"bmp", "png"}) {
        const QString output = path("pair.img");
        ASSERT_EQ(runRender({u"--format"_s, QString::fromUtf8(format), u"--text"_s, u"ab#cd"_s, u"--output"_s,
                             output})
                      .exitCode,
                  0);
        const std::string earlier = readBytes(output.toStdString());
        const RunResult result = runRender(
            {u"--format"_s, QString::fromUtf8(format), u"--text"_s, u"立体#視#\nab"_s, u"--output"_s, output},
            {}, [] {
                const rlimit limit{64, 64};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_DFL);
            });
        EXPECT_EQ(result.exitCode, 1) << format;
        EXPECT_EQ(result.standardError,
                  "dovrik-render: Stream write error: " + output.toStdString() + ": File too large.\n");
        EXPECT_EQ(readBytes(output.toStdString()), earlier) << format;
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"pair.img"_s})
            << format;
    }
}

TEST_F(RenderToolTest, PipeAsOutputIsWrittenDirectly)
{
    const RunResult result = runRender({u"--output"_s, u"/dev/stdout"_s});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    ASSERT_EQ(result.standardOutput.size(), 40502u);
    EXPECT_EQ(result.standardOutput.substr(0, 2), "BM");
}

struct DescriptorOutputCase {
    const char* name;
    const char* output; // "@link" stands for a symbolic link beside the output to /dev/fd/3
    int descriptor;     // where the test hands its file to the tool
    bool append;        // opened for appending; else for writing, placed after the file's first line
};

class RenderToolDescriptorOutput : public RenderToolTest,
                                   public testing::WithParamInterface<DescriptorOutputCase> {};

// A descriptor named as the output is written as the caller opened it, as Unix tools write: appended
// to what a log holds, or in the middle of a file with what follows kept; never replaced by a new file.
TEST_P(RenderToolDescriptorOutput, IsWrittenWhereItStands)
{
    const DescriptorOutputCase& c = GetParam();
    ASSERT_EQ(runRender({u"--text"_s, u"ab#cd"_s, u"--output"_s, path("reference.bmp")}).exitCode, 0);
    const std::string image = readBytes(path("reference.bmp").toStdString());
    const std::string firstLine = "log: started\n";
    // Longer than the image, so that a write in the middle leaves a tail that must stay.
    const std::string earlier = firstLine + std::string(image.size() + 1000, '.');
    const std::string log = path("log").toStdString();
    writeBytes(log, earlier);
    const int fd = ::open(log.c_str(), c.append ? O_WRONLY | O_APPEND : O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, static_cast<off_t>(firstLine.size()), SEEK_SET),
              static_cast<off_t>(firstLine.size()));
    QString output = QString::fromUtf8(c.output);
    if (output == u"@link"_s) {
        std::filesystem::create_symlink("/dev/fd/3", path("link.bmp").toStdString());
        output = path("link.bmp");
    }
    const int descriptor = c.descriptor;
    const RunResult result = runRender({u"--text"_s, u"ab#cd"_s, u"--output"_s, output}, {},
                                       [fd, descriptor] { ::dup2(fd, descriptor); });
    ::close(fd);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const std::string expected =
        c.append ? earlier + image : firstLine + image + earlier.substr(firstLine.size() + image.size());
    const std::string written = readBytes(log);
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    QStringList entries{u"log"_s, u"reference.bmp"_s};
    if (std::string_view(c.output) == "@link")
        entries.prepend(u"link.bmp"_s);
    EXPECT_EQ(
        QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        entries);
}

const DescriptorOutputCase descriptorOutputs[] = {
    {"StandardOutputAppendsToALog", "/dev/stdout", STDOUT_FILENO, true},
    {"FdThreeAppends", "/dev/fd/3", 3, true},
    {"ProcSelfFdWritesInTheMiddle", "/proc/self/fd/3", 3, false},
    {"LinkToADescriptorAppends", "@link", 3, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolDescriptorOutput, testing::ValuesIn(descriptorOutputs), RowName);

// A closed descriptor is found before anything starts that could take its number; one open only for
// reading is refused as a file that cannot be created. The file it has open is left as it was.
TEST_F(RenderToolTest, OutputDescriptorThatCannotBeWrittenIsAFailure)
{
    const std::string log = path("log").toStdString();
    writeBytes(log, "kept");
    const int readOnly = ::open(log.c_str(), O_RDONLY);
    ASSERT_GE(readOnly, 0);
    struct Case {
        const char* output;
        std::function<void()> inChild;
        const char* message;
    };
    const Case cases[] = {
        {"/dev/fd/3", [] { ::close(3); },
         "dovrik-render: /dev/fd/3 names descriptor 3, which is not open.\n"},
        {"/dev/stdin", [readOnly] { ::dup2(readOnly, STDIN_FILENO); },
         "dovrik-render: Cannot create file /dev/stdin: Bad file descriptor.\n"},
    };
    for (const Case& c : cases) {
        const RunResult result = runRender({u"--output"_s, QString::fromUtf8(c.output)}, {}, c.inChild);
        EXPECT_EQ(result.exitCode, 1) << c.output;
        EXPECT_EQ(result.standardError, c.message);
        EXPECT_EQ(result.standardOutput, "");
    }
    ::close(readOnly);
    EXPECT_EQ(readBytes(log), "kept");
}

struct BatchDescriptorCase {
    const char* name;
    const char* lines;
    const char* output; // "@" stands for the test's folder
    const char* link;   // link-2.bmp in the folder leads there, when not nullptr
    bool openThree;     // the caller hands its log over as descriptor 3; else 3 is closed
    int exitCode;
    const char* message; // standard error, "@" for the test's folder
};

class RenderToolBatchDescriptor : public RenderToolTest,
                                  public testing::WithParamInterface<BatchDescriptorCase> {};

// A batch's line may write to a descriptor that the caller handed over, as one image may; a line
// whose name, or the link it names, leads to a descriptor that was not open at the start is refused
// on its own, and its image goes into none of the toolkit's descriptors, which take the lowest free
// numbers.
TEST_P(RenderToolBatchDescriptor, WritesOnlyToTheCallersDescriptors)
{
    const BatchDescriptorCase& c = GetParam();
    const std::string folder = dir_.path().toStdString();
    const auto inFolder = [&folder](std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, folder);
        return text;
    };
    writeBytes(path("lines.txt").toStdString(), c.lines);
    if (c.link)
        std::filesystem::create_symlink(c.link, path("link-2.bmp").toStdString());
    const std::string log = path("log").toStdString();
    writeBytes(log, "");
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const bool openThree = c.openThree;
    const RunResult result = runRender(
        {u"--batch"_s, path("lines.txt"), u"--output"_s, QString::fromStdString(inFolder(c.output))}, {},
        [fd, openThree] { openThree ? ::dup2(fd, 3) : ::close(3); });
    ::close(fd);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.standardError, inFolder(c.message));
    EXPECT_EQ(readBytes(log).substr(0, 2), openThree ? "BM" : "");
}

const BatchDescriptorCase batchDescriptors[] = {
    {"DescriptorOpenAtTheStart", "\n\na\n", "/dev/fd/{n}", nullptr, true, 0, ""},
    {"DescriptorNotOpenAtTheStart", "\n\na\n", "/dev/fd/{n}", nullptr, false, 1,
     "dovrik-render: line 3: /dev/fd/3 names descriptor 3, which is not open.\n"},
    {"LinkToADescriptorNotOpenAtTheStart", "a\nb\n", "@/link-{n}.bmp", "/proc/self/fd/3", false, 1,
     "dovrik-render: line 2: @/link-2.bmp names descriptor 3, which is not open.\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolBatchDescriptor, testing::ValuesIn(batchDescriptors), RowName);

struct BatchSameFileCase {
    const char* name;
    const char* lines;
    const char* output; // in the test's folder
    std::function<void(const std::filesystem::path& folder)> prepare;
    int exitCode;
    const char* message; // standard error, "@" for the test's folder
    const char* kept;    // the file that must hold the first line's image, "a"; nullptr: none
    int imagesOnStandardOutput = 0;
};

class RenderToolBatchSameFile : public RenderToolTest,
                                public testing::WithParamInterface<BatchSameFileCase> {};

// Two lines whose outputs lead to one file, which only links or folders can make, do not both report
// success: the later line is refused, and the file keeps the earlier line's image, whichever line
// the threads reach first. So is a later line that leads to an earlier line's descriptor, whose bytes
// would be mixed with the earlier line's.
TEST_P(RenderToolBatchSameFile, RefusesTheLaterLine)
{
    const BatchSameFileCase& c = GetParam();
    ASSERT_EQ(runRender({u"--text"_s, u"a"_s, u"--output"_s, path("reference.bmp")}).exitCode, 0);
    const std::filesystem::path folder = dir_.path().toStdString();
    c.prepare(folder);
    writeBytes(folder / "lines.txt", c.lines);
    const RunResult result =
        runRender({u"--batch"_s, path("lines.txt"), u"--jobs"_s, u"3"_s, u"--output"_s, path(c.output)});
    std::string message = c.message;
    for (std::size_t at; (at = message.find('@')) != std::string::npos;)
        message.replace(at, 1, folder.string());
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.standardError, message);
    const std::string reference = readBytes(folder / "reference.bmp");
    if (c.kept) {
        EXPECT_EQ(readBytes(folder / c.kept), reference);
    }
    std::string images;
    for (int k = 0; k < c.imagesOnStandardOutput; ++k)
        images += reference;
    EXPECT_TRUE(result.standardOutput == images) << result.standardOutput.size() << " bytes";
}

const BatchSameFileCase batchSameFiles[] = {
    {"LinkToAnEarlierLinesFile", "a\nb\nc\n", "card-{n}.bmp",
     [](const std::filesystem::path& folder) {
         std::filesystem::create_symlink("card-1.bmp", folder / "card-3.bmp");
     },
     1, "dovrik-render: line 3: @/card-3.bmp leads to the file of line 1, which it would replace.\n",
     "card-1.bmp"},
    {"LinkToAFolder", "a\nb\n", "d{n}/x.bmp",
     [](const std::filesystem::path& folder) {
         std::filesystem::create_directory(folder / "d1");
         std::filesystem::create_directory_symlink("d1", folder / "d2");
     },
     1, "dovrik-render: line 2: @/d2/x.bmp leads to the file of line 1, which it would replace.\n",
     "d1/x.bmp"},
    {"FoldersLeftAgain", "a\nb\n", "d{n}/../x.bmp",
     [](const std::filesystem::path& folder) {
         std::filesystem::create_directory(folder / "d1");
         std::filesystem::create_directory(folder / "d2");
     },
     1, "dovrik-render: line 2: @/d2/../x.bmp leads to the file of line 1, which it would replace.\n",
     "x.bmp"},
    {"DifferentFiles", "a\nb\n", "card-{n}.bmp", [](const std::filesystem::path&) {}, 0, "", "card-1.bmp"},
    {"LinksToOneDescriptor", "a\na\n", "card-{n}.bmp",
     [](const std::filesystem::path& folder) {
         std::filesystem::create_symlink("/dev/stdout", folder / "card-1.bmp");
         std::filesystem::create_symlink("/proc/self/fd/1", folder / "card-2.bmp");
     },
     1, "dovrik-render: line 2: @/card-2.bmp leads to descriptor 1, which line 1 writes.\n", nullptr, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolBatchSameFile, testing::ValuesIn(batchSameFiles), RowName);

TEST_F(RenderToolTest, FullDiskReportsTheWriteError)
{
    for (const char* format : {"bmp", "png", "mpo"}) {
        const RunResult result =
            runRender({u"--format"_s, QString::fromUtf8(format), u"--output"_s, u"/dev/full"_s});
        EXPECT_EQ(result.exitCode, 1) << format;
        EXPECT_EQ(result.standardError,
                  "dovrik-render: Stream write error: /dev/full: No space left on device.\n");
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

struct SignalCase {
    const char* name;
    int signal;
    bool anonymousFiles; // false: as on a file system without them, where named ones stand in
    int jobs = 1;        // more: a batch of as many lines, all in the middle of their writes at once
};

class RenderToolEndedWhileWriting : public RenderToolTest, public testing::WithParamInterface<SignalCase> {
protected:
    // How many files of the test's folder the tool has open that already hold bytes: its temporary
    // files, past the bitmap's headers, so that their writers are set up and in the middle of their
    // writes.
    static int writesIn(qint64 pid, const QString& folder)
    {
        std::error_code error;
        const std::string prefix = folder.toStdString() + "/";
        std::set<std::string> files;
        for (const auto& entry :
             std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
            const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
            if (!error && target.starts_with(prefix) && std::filesystem::file_size(entry.path(), error) > 0 &&
                !error)
                files.insert(target);
        }
        return static_cast<int>(files.size());
    }
};

// The pixel rows of the 316 × 32 start image, 1264 bytes each, go out in one write; so do those of
// a batch's line "a", as large.
constexpr std::uint32_t StartImageRowBytes = 316 * 4 * 32;

// A signal that ends the tool in the middle of its writes leaves the earlier images whole and nothing
// beside them, for one image and for a batch with a temporary file open on each of many threads. A
// seccomp filter holds the tool in its writes of the pixel rows, so that the signal falls there
// every time.
TEST_P(RenderToolEndedWhileWriting, LeavesTheEarlierImagesAndNothingBeside)
{
    const SignalCase& c = GetParam();
    QStringList arguments{u"--output"_s, path("out.bmp")};
    QStringList outputs{u"out.bmp"_s};
    if (c.jobs > 1) {
        std::string lines;
        for (int k = 0; k < c.jobs; ++k)
            lines += "a\n";
        writeBytes(path("lines.txt").toStdString(), lines);
        arguments = {u"--batch"_s,  path("lines.txt"),  u"--jobs"_s, QString::number(c.jobs),
                     u"--output"_s, path("out-{n}.bmp")};
        outputs = {u"lines.txt"_s};
        for (int k = 1; k <= c.jobs; ++k)
            outputs << u"out-%1.bmp"_s.arg(k, 2, 10, QLatin1Char('0'));
    }
    const auto isImage = [](const QString& name) { return name != u"lines.txt"_s; };
    for (const QString& output : outputs)
        if (isImage(output))
            writeBytes(dir_.filePath(output).toStdString(), "earlier");
    const int signal = c.signal;
    const bool anonymousFiles = c.anonymousFiles;
    QProcess process;
    process.setChildProcessModifier([signal, anonymousFiles] {
        // As a program started afresh has it, whatever the test runner ignores or blocks.
        ::signal(signal, SIG_DFL);
        sigset_t unblocked;
        sigemptyset(&unblocked);
        sigaddset(&unblocked, signal);
        ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
        if (!holdWritesOf(StartImageRowBytes) || (!anonymousFiles && !denyAnonymousFiles()))
            ::_exit(97);
    });
    process.start(QStringLiteral(DOVRIK_RENDER_PATH), arguments);
    ASSERT_TRUE(process.waitForStarted());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (writesIn(process.processId(), dir_.path()) < c.jobs) {
        ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the tool never started its writes";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(process.exitCode(), signal) << "ended by another signal";
    for (const QString& output : outputs)
        if (isImage(output)) {
            EXPECT_EQ(readBytes(dir_.filePath(output).toStdString()), "earlier") << output.toStdString();
        }
    EXPECT_EQ(
        QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        outputs);
}

// SIGKILL cannot be caught: only a temporary file without a name is sure to go with the process.
const SignalCase endingSignals[] = {
    {"Term", SIGTERM, true},
    {"Kill", SIGKILL, true},
    {"TermWithNamedTemporary", SIGTERM, false},
    {"InterruptWithNamedTemporary", SIGINT, false},
    {"TermWithSixteenNamedTemporaries", SIGTERM, false, 16},
    {"InterruptWithSixteenNamedTemporaries", SIGINT, false, 16},
    {"HangUpWithSixteenNamedTemporaries", SIGHUP, false, 16},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolEndedWhileWriting, testing::ValuesIn(endingSignals), RowName);

// A tab is one character as wide as the face's own glyph for it, here the missing glyph that an
// unassigned code point shows too, never a stop 80 pixels on: alone it fits a 16-pixel panel, and
// between two letters it draws as that code point does.
TEST_F(RenderToolTest, TabIsALetterOfTheFacesOwnWidth)
{
    const QStringList font = {u"--set"_s, u"FontName=IPAGothic"_s};
    RunResult result = runRender(
        QStringList{u"--text"_s, u"\t"_s, u"--set"_s, u"WordWrap=16"_s, u"--output"_s, path("alone.bmp")} +
        font);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(QImage(path("alone.bmp")).size(), QSize(68, 32)) << "one line";

    result = runRender(QStringList{u"--text"_s, u"a\tb"_s, u"--output"_s, path("tab.bmp")} + font);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    result = runRender(
        QStringList{u"--text"_s, QStringLiteral("a\u0378b"), u"--output"_s, path("unassigned.bmp")} + font);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(QImage(path("tab.bmp")), QImage(path("unassigned.bmp")));
}

} // namespace

namespace {

struct OutputCase {
    const char* name;
    std::vector<Argument> args; // "@" stands for the output path
    const char* fileName;
    const char* settingsFile; // written beside the output as dovrik.ini when not null
    const char* format;       // as QImageReader finds it in the file
    QSize size;
};

// The start values give a pair of 316 × 32 pixels and an anaglyph of one panel with its margins,
// 156 × 32.
const OutputCase outputCases[] = {
    {"PngByExtension", {}, "out.png", nullptr, "png", {316, 32}},
    {"JpegByJpgInUpperCase", {}, "out.JPG", nullptr, "jpeg", {316, 32}},
    {"JpegByJpeg", {}, "out.jpeg", nullptr, "jpeg", {316, 32}},
    {"JpsByExtension", {}, "out.jps", nullptr, "jpeg", {316, 32}},
    {"PnsByExtension", {}, "out.pns", nullptr, "png", {316, 32}},
    {"GifByExtensionIsAnEyeWide", {}, "out.GIF", nullptr, "gif", {156, 32}},
    {"MpoByExtensionIsAnEyeWide", {}, "out.Mpo", nullptr, "jpeg", {156, 32}},
    {"OtherExtensionIsBmp", {}, "out.tif", nullptr, "bmp", {316, 32}},
    {"FormatOverridesTheExtension", {"--format", "bmp"}, "out.png", nullptr, "bmp", {316, 32}},
    {"AnaglyphIsAPanelWide", {"--view", "anaglyph"}, "out.png", nullptr, "png", {156, 32}},
    {"CrossKeepsTheSize", {"--view", "cross"}, "out.png", nullptr, "png", {316, 32}},
    {"ViewFromTheSettingsFile", {}, "out.png", "[dovrik]\r\nviewmode=Anaglyph\r\n", "png", {156, 32}},
    {"ViewOptionOverridesTheSettingsFile",
     {"--view", "parallel"},
     "out.png",
     "[Dovrik]\r\nViewMode=anaglyph\r\n",
     "png",
     {316, 32}},
    {"StereoFileIgnoresTheView", {"--view", "anaglyph"}, "out.pns", nullptr, "png", {316, 32}},
};

class RenderToolOutput : public RenderToolTest, public testing::WithParamInterface<OutputCase> {};

TEST_P(RenderToolOutput, WritesTheFormatAndViewAsked)
{
    const OutputCase& c = GetParam();
    QStringList args = arguments(c.args) << u"--text"_s << u"ab#cd"_s << u"--output"_s << path(c.fileName);
    if (c.settingsFile) {
        writeBytes(path("dovrik.ini").toStdString(), c.settingsFile);
        args << u"--settings"_s << path("dovrik.ini");
    }
    const RunResult result = runRender(args);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    QImageReader reader(path(c.fileName));
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray(c.format));
    EXPECT_EQ(reader.read().size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolOutput, testing::ValuesIn(outputCases), RowName);

// PNG and JPEG say the pixels per inch that --ppi gave the font sizes, so that a print is as large as
// those sizes; a bitmap's fields stay 0.
struct DensityRunCase {
    const char* name;
    std::vector<Argument> args; // "@" stands for the test's folder
    const char* written;        // in the test's folder
    Density expected;
};

const DensityRunCase densityRuns[] = {
    {"PngAtTheStartValue", {"--output", "@/out.png"}, "out.png", {3780, 3780, 1}},
    {"PngAt300", {"--ppi", "300", "--output", "@/out.png"}, "out.png", {11811, 11811, 1}},
    {"PpiAfterTheOutput", {"--output=@/out.png", "--ppi=144"}, "out.png", {5669, 5669, 1}},
    {"PnsAt144", {"--ppi", "144", "--output", "@/out.pns"}, "out.pns", {5669, 5669, 1}},
    {"JpegAt144", {"--ppi", "144", "--output", "@/out.jpg"}, "out.jpg", {144, 144, 1}},
    {"JpsAt300", {"--ppi", "300", "--output", "@/out.jps"}, "out.jps", {300, 300, 1}},
    {"MpoAt144", {"--ppi", "144", "--output", "@/out.mpo"}, "out.mpo", {144, 144, 1}},
    {"BatchLineAt300",
     {"--batch", "@/lines.txt", "--ppi", "300", "--output", "@/c{n}.png"},
     "c2.png",
     {11811, 11811, 1}},
    {"BmpAt300", {"--ppi", "300", "--output", "@/out.bmp"}, "out.bmp", {0, 0, 0}},
    // The pair of the start values, 316 pixels wide, printed 100 mm wide: 80 pixels per inch.
    {"PngPrinted100mmWide", {"--print-width", "100", "--output", "@/out.png"}, "out.png", {3150, 3150, 1}},
    {"JpegPrinted100mmWideWhateverThePpi",
     {"--ppi", "300", "--print-width=100", "--output", "@/out.jpg"},
     "out.jpg",
     {80, 80, 1}},
};

class RenderToolDensity : public RenderToolTest, public testing::WithParamInterface<DensityRunCase> {};

TEST_P(RenderToolDensity, SaysThePixelsPerInchOfTheFontSizes)
{
    const DensityRunCase& c = GetParam();
    writeBytes(path("lines.txt").toStdString(), "ab\ncd#ef\n");
    QStringList args = arguments(c.args).replaceInStrings(u"@"_s, dir_.path());
    // A batch's lines are its texts.
    if (!args.contains(u"--batch"_s))
        args << u"--text"_s << u"ab#cd"_s;
    const RunResult result = runRender(args);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(fileDensity(readBytes(path(c.written).toStdString())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolDensity, testing::ValuesIn(densityRuns), RowName);

// A pair seen in parallel printed so wide that its page's points lie farther apart than the eyes is
// still written, with a warning that says how far; a narrower print, or a view seen otherwise, warns
// of nothing.
TEST_F(RenderToolTest, PrintTooWideToFuseWarnsAndWrites)
{
    const QString out = path("wide.png");
    const RunResult wide =
        runRender({u"--text"_s, u"ab#cd"_s, u"--print-width"_s, u"200"_s, u"--output"_s, out});
    EXPECT_EQ(wide.exitCode, 0);
    EXPECT_EQ(
        wide.standardError,
        "dovrik-render: warning: at a print width of 200 mm the page's corresponding points lie 101.3 mm "
        "apart, farther than the eyes (65 mm): the pair cannot be fused by looking in parallel.\n");
    EXPECT_TRUE(QFileInfo::exists(out));
    for (const QStringList& quiet : {QStringList{u"--print-width"_s, u"100"_s},
                                     QStringList{u"--print-width"_s, u"200"_s, u"--view"_s, u"cross"_s}}) {
        const RunResult result = runRender(QStringList{u"--text"_s, u"ab#cd"_s, u"--output"_s, out} + quiet);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardError, "") << quiet.join(u' ').toStdString();
    }
}

// Texts full of what the levels syntax reads render without it exactly as they did before levels
// existed: the pictures in tests/data/marker-renders are those renders, each '#' a flip and every
// digit, '-' and doubled '#' read that way, in every view.
struct MarkerRenderCase {
    const char* name;
    std::vector<Argument> args;
};

class RenderToolMarkerRender : public RenderToolTest, public testing::WithParamInterface<MarkerRenderCase> {};

TEST_P(RenderToolMarkerRender, IsTheRenderBeforeLevels)
{
    const MarkerRenderCase& c = GetParam();
    const QImage before(QStringLiteral(DOVRIK_TEST_DATA "/marker-renders/") + QString::fromUtf8(c.name) +
                        u".png"_s);
    ASSERT_FALSE(before.isNull());
    for (const QStringList& depth : {QStringList(), QStringList{u"--depth"_s, u"marker"_s}}) {
        const RunResult result = runRender(arguments(c.args) << u"--set"_s << u"Shift=3"_s << depth
                                                             << u"--output"_s << path("now.png"));
        ASSERT_EQ(result.exitCode, 0) << result.standardError;
        EXPECT_EQ(QImage(path("now.png")).convertToFormat(QImage::Format_RGB32),
                  before.convertToFormat(QImage::Format_RGB32))
            << depth.join(u' ').toStdString();
    }
}

const MarkerRenderCase markerRenderCases[] = {
    {"raised-digit", {"--text", "a#2b#c"}},
    {"doubled-markers", {"--text", "##x##y"}},
    {"minus-digit", {"--text", "#-1ab#cd"}},
    {"mixed", {"--text", "1#2#3#-4#5##6#"}},
    {"lines-parallel", {"--text", "ab#2\ncd#-1e##f"}},
    {"lines-cross", {"--text", "ab#2\ncd#-1e##f", "--view", "cross"}},
    {"lines-anaglyph", {"--text", "ab#2\ncd#-1e##f", "--view", "anaglyph"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderToolMarkerRender, testing::ValuesIn(markerRenderCases),
                         [](const testing::TestParamInfo<MarkerRenderCase>& instance) {
                             return QString::fromUtf8(instance.param.name).remove(u'-').toStdString();
                         });

// The depth syntax comes from --depth, else from the settings file, whose key reads in any letter
// case; it is printed only when not marker, as a new file would hold it.
TEST_F(RenderToolTest, DepthComesFromTheOptionOrTheSettingsAndPrintsWhenNotMarker)
{
    RunResult result = runRender({u"--depth"_s, u"levels"_s, u"--print-settings"_s});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(result.standardOutput.ends_with("RefColor=clSilver\r\n[Dovrik]\r\nDepth=levels\r\n"))
        << result.standardOutput;

    writeBytes(path("dovrik.ini").toStdString(), "[Dovrik]\r\nDepth=Levels\r\nViewMode=cross\r\n");
    result = runRender({u"--settings"_s, path("dovrik.ini"), u"--print-settings"_s});
    EXPECT_TRUE(result.standardOutput.ends_with("[Dovrik]\r\nViewMode=cross\r\nDepth=levels\r\n"))
        << result.standardOutput;
    result =
        runRender({u"--settings"_s, path("dovrik.ini"), u"--depth"_s, u"marker"_s, u"--print-settings"_s});
    EXPECT_TRUE(result.standardOutput.ends_with("[Dovrik]\r\nViewMode=cross\r\n")) << result.standardOutput;

    result =
        runRender({u"--anaglyph"_s, u"amber-blue"_s, u"--view"_s, u"over-under"_s, u"--print-settings"_s});
    EXPECT_TRUE(result.standardOutput.ends_with("[Dovrik]\r\nViewMode=over-under\r\nAnaglyph=amber-blue\r\n"))
        << result.standardOutput;
    result = runRender({u"--anaglyph"_s, u"red-green"_s, u"--output"_s, path("x.bmp")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.standardError.find(
                  "unknown anaglyph colours red-green (red-cyan, green-magenta or amber-blue)"),
              std::string::npos)
        << result.standardError;

    result = runRender({u"--depth"_s, u"deep"_s, u"--output"_s, path("x.bmp")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.standardError.find("unknown depth syntax deep (marker or levels)"), std::string::npos)
        << result.standardError;
}

// The view mode is printed only when a save would write it into a new file.
TEST_F(RenderToolTest, PrintedSettingsHoldTheViewOnlyWhenNotParallel)
{
    RunResult result = runRender({u"--view"_s, u"cross"_s, u"--print-settings"_s});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(result.standardOutput.ends_with("RefColor=clSilver\r\n[Dovrik]\r\nViewMode=cross\r\n"))
        << result.standardOutput;
    result = runRender({u"--view"_s, u"parallel"_s, u"--print-settings"_s});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(result.standardOutput.ends_with("RefColor=clSilver\r\n")) << result.standardOutput;
}

} // namespace
