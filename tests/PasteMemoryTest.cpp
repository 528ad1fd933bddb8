// A paste that memory cannot hold, in a child process whose address space is limited: the program
// goes on, says that memory ran out, and its text box and model keep the text they had.
#include "Application.h"
#include "MainWindow.h"
#include "RenderModel.h"
#include "ScriptedDialogs.h"
#include "StartUp.h"
#include "TableRows.h"
#include "ThemeLibrary.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

// The process's address space in bytes, from /proc/self/status.
rlim_t addressSpace()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
    return 0;
}

struct PasteCase {
    const char* name;
    // How much more address space the paste may take.
    rlim_t headroom;
};

class PasteMemoryTest : public testing::TestWithParam<PasteCase> {};

void pasteInChild(rlim_t headroom)
{
    ::alarm(60);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "dovrik";
    char* argv[] = {name, nullptr};
    ScriptedDialogs dialogs;
    Application application(argc, argv, dialogs);
    application.setApplicationName(QStringLiteral("Dovrik"));
    const QTemporaryDir dir;
    const ThemeLibrary themeLibrary;
    {
        const DovrikWindows windows =
            createWindows(dir.filePath(QStringLiteral("dovrik.ini")).toStdString(), dialogs, [] {}, themeLibrary);
        auto* text = windows.main->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"));
        text->setPlainText(QStringLiteral("before"));
        text->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(
            QStringLiteral("0123456789").repeated(10).append(QLatin1Char('\n')).repeated(300'000));

        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        const rlimit unlimited = limit;
        limit.rlim_cur = addressSpace() + headroom;
        ::setrlimit(RLIMIT_AS, &limit);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ::setrlimit(RLIMIT_AS, &unlimited);

        EXPECT_EQ(dialogs.errors, QStringList{u"not enough memory."_s});
        EXPECT_EQ(text->toPlainText(), QStringLiteral("before"));
        EXPECT_EQ(windows.model->text(), U"before");
        // The program goes on with the text it had.
        QTest::keyClicks(text, QStringLiteral("!"));
        EXPECT_EQ(windows.model->text(), U"before!");
    }
}

TEST_P(PasteMemoryTest, LeavesTheTextAsItWasAndGoesOn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit leaves";
#endif
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pasteInChild(GetParam().headroom);
        std::fflush(nullptr);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// 30 MB of text: the editor alone takes more than the first headroom, the editor and the model
// together more than the second.
const PasteCase pasteCases[] = {
    {"FarTooLittle", rlim_t{16} << 20},
    {"AlmostEnough", rlim_t{400} << 20},
};

INSTANTIATE_TEST_SUITE_P(Cases, PasteMemoryTest, testing::ValuesIn(pasteCases), RowName);

} // namespace
