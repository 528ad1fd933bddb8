// Every modal dialog and message box of the desktop program goes through one object, which start-up
// hands to the windows, so that a test can hand its own and answer for the user.
#pragma once

#include "Color.h"
#include "FontDescription.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace dovrik {

// What the save dialog remembers between uses during one run.
struct SaveDialogState {
    QString fileName = QStringLiteral("*.bmp");
    int filterIndex = 0;
};

// A name in the export dialog and the filter chosen there (an index into exportFilterNames()): what
// the dialog starts with and what the user left in it.
struct ExportDialogState {
    QString fileName; // empty at the first export of a run: the dialog starts in the working folder
    int filterIndex = 0;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // nullopt when the user cancels.
    virtual std::optional<FontDescription> pickFont(QWidget* parent, const FontDescription& font,
                                                    std::int32_t pixelsPerInch);
    // The chosen colour as plain RGB; nullopt when the user cancels.
    virtual std::optional<Color> pickColor(QWidget* parent, Color color);
    // The chosen full path, remembered in state with the filter; nullopt when the user cancels.
    virtual std::optional<QString> pickSaveFile(QWidget* parent, SaveDialogState& state);
    // The name as typed (a full path) and the chosen filter; nullopt when the user cancels. It never
    // asks about an existing file: the final name is known only once the filter's extension is added.
    virtual std::optional<ExportDialogState> pickExportFile(QWidget* parent, const ExportDialogState& start);
    // A text file to open (forSaving false) or to save to, starting at start (a file or a folder);
    // nullopt when the user cancels. The save dialog asks before it replaces a file.
    virtual std::optional<QString> pickTextFile(QWidget* parent, const QString& start, bool forSaving);
    // An image file to repeat across an autostereogram, starting at start (a file or a folder);
    // nullopt when the user cancels.
    virtual std::optional<QString> pickPatternFile(QWidget* parent, const QString& start);
    // Whether the existing file at path may be replaced; the answer defaults to no.
    virtual bool confirmReplace(QWidget* parent, const QString& path);
    // A modal critical message box with an OK button.
    virtual void showError(QWidget* parent, const QString& caption, const QString& message);

    // A session that ends answers no box: every dialog or box open now closes as if cancelled (an
    // error box as if answered), and from now on the error box shows nothing.
    void closeForTermination();
    bool closedForTermination() const { return closedForTermination_; }

private:
    bool closedForTermination_ = false;
};

// Keeps what the toolkit's own dialogs remember (the file dialog's folders, history and sidebar, the
// colour dialog's custom colours) for the run only: no settings file of Qt's is read or written.
// Called once at start-up, before the first dialog.
void keepDialogMemoryForTheRun();

} // namespace dovrik
