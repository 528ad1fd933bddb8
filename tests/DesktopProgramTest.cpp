// The desktop program as a process: its options, and the signals that end it.
#include "FileBytes.h"
#include "TableRows.h"
#include "TempFolderTest.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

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

TEST_F(DesktopProgramTest, AnUnknownOptionEndsWithUsageAndExitCodeTwo)
{
    QProcess program;
    program.start(dovrikPath(), {QStringLiteral("--bogus")});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 2);
    const std::string error = program.readAllStandardError().toStdString();
    EXPECT_NE(error.find("dovrik: Unknown option 'bogus'.\nUsage: dovrik"), std::string::npos) << error;
}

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
