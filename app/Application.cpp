/*
 * Runs the toolkit's event delivery inside a catch-all, so that an event whose handler throws is
 * reported as not handled.
 */
#include "Application.h"

#include "ErrorBox.h"

namespace dovrik {

Application::Application(int& argc, char** argv, UserDialogs& dialogs) : QApplication(argc, argv), dialogs_(dialogs)
{
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException(dialogs_);
        return false;
    }
}

} // namespace dovrik
