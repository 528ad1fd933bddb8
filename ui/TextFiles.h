// The text opened from and saved to text files, through the preview's menu and a drop on the text
// box: a file's encoding and line ends are kept for the next save, so that a file saved back is the
// bytes it was, and the text goes into the model, which the text box then shows. The settings file
// still holds no text.
#pragma once

#include "TextFileCoding.h"

#include <QString>

class QWidget;

namespace dovrik {

class RenderModel;
class UserDialogs;

class TextFiles {
public:
    // model and dialogs outlive it.
    TextFiles(RenderModel& model, UserDialogs& dialogs) : model_(model), dialogs_(dialogs) {}

    // Asks for a file and opens it.
    void open(QWidget* parent);
    // Puts the text of the file at path into the model; an error box says why a file cannot be read
    // or holds no text, and the text stays as it was.
    void openPath(const QString& path);
    // Asks for a file and writes the model's text there through the safe writer, in the encoding and
    // with the line ends of the file last opened (UTF-8 with LF before any); an error box says why
    // it could not, and the file there stays as it was.
    void save(QWidget* parent);

private:
    RenderModel& model_;
    UserDialogs& dialogs_;
    QString path_;
    TextFileFormat format_;
};

} // namespace dovrik
