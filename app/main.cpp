#include "DesktopOptions.h"
#include "LargeBlocks.h"
#include "StartUp.h"
#include "ToolkitNotes.h"
#include "Translation.h"

#include <QApplication>

#include <cstdio>

using namespace dovrik;

int main(int argc, char* argv[])
{
    returnLargeBlocksWhenFreed();
    // Answered before Qt looks for a display, so that both work on a terminal without one, in the
    // language the windows would speak.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    loadTranslation(Speaker::Windows, languageOfRun(parseDesktopOptions(arguments)));
    if (const QString text = helpOrVersionText(arguments); !text.isEmpty()) {
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    keepToolkitNotesOffStandardError();
    return runDovrik(argc, argv);
}
