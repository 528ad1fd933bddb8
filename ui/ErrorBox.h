// Errors that leave a handler are shown in one place, the way the whole program shows them.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace dovrik {

class UserDialogs;

// The application's title: the executable's file name without its folder, cut at its first ".",
// every character after the first in lower case ("ABC.DEF.EXE" gives "Abc").
QString applicationTitle(const QString& executablePath);

// Shows the message in a modal error box of dialogs captioned with the application title, with "."
// added by the program's rule, and writes it to standard error, where alone it goes once the
// dialogs are closed for termination.
void showErrorBox(UserDialogs& dialogs, const QString& message);

// Shows the exception being handled in the error box; called only inside a catch block.
void showCurrentException(UserDialogs& dialogs);

// Runs a handler; an error that leaves it is shown in the error box and the program goes on. Qt
// does not let exceptions pass through its event loop, so every handler goes through this.
void guarded(UserDialogs& dialogs, const std::function<void()>& handler);

} // namespace dovrik
