#include "TextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>
#include <QUrl>

#include <cstdlib>
#include <new>

namespace dovrik {

namespace {

// The editor's text, its blocks and layout, and the model's copies of the text take about this much
// per character of a paste.
constexpr std::size_t BytesPerCharacter = 32;

// Whether that many bytes can be had now; they are given back at once.
bool roomFor(std::size_t bytes)
{
    // Through a volatile pointer, so that the compiler cannot leave the allocation out.
    void* volatile probe = std::malloc(bytes);
    const bool room = probe != nullptr;
    std::free(probe);
    return room;
}

} // namespace

bool TextBox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !textCursor().hasSelection()) {
        // Not taken: the key goes to the window's shortcuts.
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TextBox::insertFromMimeData(const QMimeData* source)
{
    if (source->hasUrls() && source->urls().size() == 1 && source->urls().constFirst().isLocalFile()) {
        emit fileDropped(source->urls().constFirst().toLocalFile());
        return;
    }
    // Qt's text document does not survive every allocation that fails (some of its buffers grow
    // unchecked), so a paste goes in only when there is room for it now.
    if (source->hasText() && !roomFor(static_cast<std::size_t>(source->text().size()) * BytesPerCharacter)) {
        emit insertionFailed();
        return;
    }
    QTextDocument* const text = document();
    const int stepsBefore = text->availableUndoSteps();
    try {
        QPlainTextEdit::insertFromMimeData(source);
    } catch (const std::bad_alloc&) {
        // The insertion is one step of the undo stack; what of it got in goes with that step.
        if (text->availableUndoSteps() > stepsBefore)
            text->undo();
        emit insertionFailed();
    }
}

} // namespace dovrik
