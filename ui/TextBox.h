// The main window's text box: a plain text editor whose paste or drop, when memory runs out part of
// the way, is taken back whole instead of leaving part of the text in the box. Ctrl+C copies the
// selected text; without a selection the box leaves it to the window's shortcut, which copies the
// image. A file dropped on it is opened, not named.
#pragma once

#include <QPlainTextEdit>

namespace dovrik {

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

signals:
    // A paste or drop ran out of memory and was taken back; emitted once the box is itself again.
    void insertionFailed();
    // A file was dropped on the box, to be opened rather than its name typed.
    void fileDropped(const QString& path);

protected:
    bool event(QEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace dovrik
