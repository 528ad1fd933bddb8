// The desktop program's application object. Qt does not let an exception pass through its event
// loop: one that leaves a handler of the toolkit's own (a paste that runs out of memory inside the
// editor) would end the program and lose the user's text and settings.
#pragma once

#include <QApplication>

namespace dovrik {

class UserDialogs;

class Application : public QApplication {
public:
    // The error boxes go through dialogs, which outlive the application.
    Application(int& argc, char** argv, UserDialogs& dialogs);

    // Delivers the event; an exception that leaves its handler is shown in the error box, as for the
    // program's own handlers, and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    UserDialogs& dialogs_;
};

} // namespace dovrik
