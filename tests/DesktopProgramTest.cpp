// The desktop program as a process: its options, and the signals that end it.
#include "FileBytes.h"
#include "TableRows.h"
#include "TempFolderTest.h"
#include "Version.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QString dovrikPath()
{
    return QStringLiteral(DOVRIK_PATH);
}

class DesktopProgramTest : public TempFolderTest {};

struct SignalCase {
    const char* name;
    int signal;
};

class EndingSignalTest : public DesktopProgramTest, public testing::WithParamInterface<SignalCase> {};

TEST_P(EndingSignalTest, ClosesTheWindowSoThatTheSettingsAreSaved)
{
    const std::filesystem::path settings = dir_ / "dovrik.ini";
    QProcess program;
    program.start(dovrikPath(), {QStringLiteral("--settings"), QString::fromStdString(settings.string())});
    ASSERT_TRUE(program.waitForStarted());
    // The first start writes the file once the signals are taken care of.
    for (int waited = 0; waited < 400 && !std::filesystem::exists(settings); ++waited)
        QThread::msleep(50);
    ASSERT_TRUE(std::filesystem::exists(settings));
    writeBytes(settings, "[Settings]\r\nWordWrap=300\r\n");

    ::kill(static_cast<pid_t>(program.processId()), GetParam().signal);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError().toStdString().find("dovrik:"), std::string::npos);
    // The close wrote the window's values over what was put there meanwhile.
    EXPECT_NE(readBytes(settings).find("WordWrap=140\r\n"), std::string::npos) << readBytes(settings);
}

const SignalCase endingSignals[] = {
    {"Term", SIGTERM},
    {"Interrupt", SIGINT},
};

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, testing::ValuesIn(endingSignals), RowName);

// Standard error carries only Dovrik's messages, also where the toolkit would note a missing
// XDG_RUNTIME_DIR; QT_LOGGING_RULES still shows the toolkit's notes.
TEST_F(DesktopProgramTest, StandardErrorHoldsOnlyDovriksMessages)
{
    for (const char* rules : {"", "*=true"}) {
        const std::filesystem::path settings =
            dir_ / (std::string("dovrik") + (*rules ? "-rules" : "") + ".ini");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"XDG_RUNTIME_DIR"_s);
        environment.remove(u"QT_LOGGING_RULES"_s);
        if (*rules)
            environment.insert(u"QT_LOGGING_RULES"_s, QString::fromLatin1(rules));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(dovrikPath(),
                      {QStringLiteral("--settings"), QString::fromStdString(settings.string())});
        ASSERT_TRUE(program.waitForStarted());
        for (int waited = 0; waited < 400 && !std::filesystem::exists(settings); ++waited)
            QThread::msleep(50);
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitCode(), 0);
        const std::string error = program.readAllStandardError().toStdString();
        if (*rules)
            EXPECT_NE(error.find("XDG_RUNTIME_DIR"), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
    }
}

// Reads the program's standard error until it holds text; false when the program ends first or
// nothing comes within 20 seconds.
bool waitForError(QProcess& program, std::string& error, const std::string& text)
{
    program.setReadChannel(QProcess::StandardError);
    for (int waited = 0; waited < 40 && error.find(text) == std::string::npos; ++waited) {
        program.waitForReadyRead(500);
        error += program.readAllStandardError().toStdString();
        if (program.state() == QProcess::NotRunning)
            break;
    }
    return error.find(text) != std::string::npos;
}

// A session's end must not wait for a box nobody answers: a box open at start closes as if answered
// and the settings are saved; a save that fails at the end is reported on standard error alone.
TEST_F(DesktopProgramTest, TerminationEndsTheProgramWhateverBoxIsOpen)
{
    const std::filesystem::path settings = dir_ / "dovrik.ini";
    std::string error;

    writeBytes(settings, "[Settings]\r\nFontColor=clNoSuch\r\nWordWrap=300\r\n");
    QProcess program;
    program.start(dovrikPath(), {QStringLiteral("--settings"), QString::fromStdString(settings.string())});
    ASSERT_TRUE(waitForError(program, error, "'clNoSuch' is not a valid integer value.")) << error;
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000)) << "the box at start held the program";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_NE(readBytes(settings).find("FontColor=clWindowText\r\n"), std::string::npos)
        << readBytes(settings);
    EXPECT_NE(readBytes(settings).find("WordWrap=300\r\n"), std::string::npos) << readBytes(settings);

    // No write bit at all: the save fails for root too.
    ASSERT_EQ(::chmod(settings.c_str(), 0444), 0);
    error.clear();
    program.start(dovrikPath(), {QStringLiteral("--settings"), QString::fromStdString(settings.string())});
    ASSERT_TRUE(program.waitForStarted());
    // The theme library is loaded once the signal handlers are in place.
    for (int waited = 0; waited < 400; ++waited) {
        const std::string maps = readBytes("/proc/" + std::to_string(program.processId()) + "/maps");
        if (maps.find("libdovrik_uxtheme") != std::string::npos)
            break;
        QThread::msleep(50);
    }
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(waitForError(program, error, "に書き込めません")) << error;
    ASSERT_TRUE(program.waitForFinished(20000)) << "the box of the failed save held the program";
    EXPECT_EQ(program.exitCode(), 0);
}

// The environment of a user whose language settings are settings alone, whatever the test runs under.
QProcessEnvironment environmentWith(const std::vector<std::pair<const char*, const char*>>& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANG"_s})
        environment.remove(name);
    for (const auto& [name, value] : settings)
        environment.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    return environment;
}

// The usage and an unknown option's message speak the run's language, chosen as the windows choose
// it: --help answers before Qt starts, the message once Qt has taken its own options.
struct SpokenRunCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> languageSettings;
    QStringList lang; // --lang, given before the rest
    bool japanese;
};

class DesktopProgramLanguage : public DesktopProgramTest,
                               public testing::WithParamInterface<SpokenRunCase> {};

TEST_P(DesktopProgramLanguage, HelpAndAnUnknownOptionSpeakTheRunsLanguage)
{
    const SpokenRunCase& row = GetParam();
    QProcess help;
    help.setProcessEnvironment(environmentWith(row.languageSettings));
    help.start(dovrikPath(), row.lang + QStringList{u"--help"_s});
    ASSERT_TRUE(help.waitForFinished(20000));
    EXPECT_EQ(help.exitCode(), 0);
    const std::string usage = help.readAllStandardOutput().toStdString();
    EXPECT_EQ(usage.rfind("Usage: dovrik [--settings FILE] [--lang ja|en] [Qt options]\n", 0), 0u) << usage;
    EXPECT_NE(usage.find(row.japanese ? "Dovrik のウィンドウを開きます。" : "Shows the Dovrik window: "),
              std::string::npos)
        << usage;

    QProcess program;
    program.setProcessEnvironment(environmentWith(row.languageSettings));
    program.start(dovrikPath(), row.lang + QStringList{u"--bogus"_s});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              std::string("dovrik: ") +
                  (row.japanese ? "不明なオプション 'bogus'." : "Unknown option 'bogus'.") + "\n" + usage);
}

const SpokenRunCase spokenRuns[] = {
    {"AmericanEnglish", {{"LANG", "en_US.UTF-8"}}, {}, false},
    {"German", {{"LC_ALL", "de_DE.UTF-8"}}, {}, false},
    {"LanguageJa", {{"LANGUAGE", "ja"}}, {}, true},
    {"CLocale", {{"LC_ALL", "C"}}, {}, true},
    {"NoLanguageSet", {}, {}, true},
    {"LangEnOverJapanese", {{"LANGUAGE", "ja"}}, {u"--lang"_s, u"en"_s}, false},
    {"LangJaOverEnglish", {{"LC_ALL", "en_US.UTF-8"}}, {u"--lang=ja"_s}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, DesktopProgramLanguage, testing::ValuesIn(spokenRuns), RowName);

TEST_F(DesktopProgramTest, HelpAndVersionAnswerWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const auto& [option, output] : {std::pair{"--version", "dovrik " DOVRIK_VERSION "\n"},
                                         std::pair{"--help", "Usage: dovrik [--settings FILE]"}}) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(dovrikPath(), {QString::fromLatin1(option)});
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitCode(), 0) << option;
        EXPECT_TRUE(program.readAllStandardOutput().startsWith(output)) << option;
    }
}

} // namespace
