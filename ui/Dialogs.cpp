#include "Dialogs.h"

#include "ExportTarget.h"
#include "FontPicker.h"
#include "SystemColors.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QSettings>

namespace dovrik {

namespace {

// The two entries of the save dialog: BMP files and all files, in the language of the run.
QStringList saveFilters()
{
    return {QCoreApplication::translate("dovrik::UserDialogs", "BMP ファイル (*.bmp)"),
            QCoreApplication::translate("dovrik::UserDialogs", "すべてのファイル (*.*)")};
}

// Icons and type names for the save dialog's file list from each entry's kind and name alone. Qt's own
// provider reads the first bytes of a file whose name does not tell its type, and a file whose read
// never returns (/proc/kmsg for root, a file on a share that no longer answers) would freeze the
// program, even in a folder the user only passes through.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    // The style's icons, taken once here on the GUI thread rather than for every entry of the list.
    NameOnlyIconProvider()
        : driveIcon_(QFileIconProvider::icon(Drive)), folderIcon_(QFileIconProvider::icon(Folder)),
          fileIcon_(QFileIconProvider::icon(File))
    {
    }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return driveIcon_;
        return info.isDir() ? folderIcon_ : fileIcon_;
    }

    // Qt's words for what is not a regular file, in Qt's translation context, so that the list reads
    // as with Qt's own provider.
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
        if (info.isDir())
            return QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
        if (info.isFile()) {
            // The bare name, so that the database has no path to look at.
            const QMimeType mimeType =
                mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
            return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
        }
        if (info.isSymLink())
            return QCoreApplication::translate("QAbstractFileIconProvider", "Shortcut",
                                               "All other platforms");
        return QCoreApplication::translate("QAbstractFileIconProvider", "Unknown");
    }

private:
    QIcon driveIcon_;
    QIcon folderIcon_;
    QIcon fileIcon_;
    QMimeDatabase mimeTypes_;
};

// A save dialog in which a name with wildcards ("*.bmp", "~/pictures/*.png;*.jpg") is a filter for the
// list, as in the desktops' own save dialogs, and never the name of a file to write.
class SaveFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        const auto* nameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = nameEdit ? nameEdit->text().trimmed() : QString();
        if (typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('?')))
            listOnly(typed);
        else
            QFileDialog::accept();
    }

private:
    // Goes to the folder the patterns name, if any, and lists only what they match there until
    // another filter is chosen.
    void listOnly(const QString& typed)
    {
        const qsizetype slash = typed.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0) {
            const QString folder = directory().absoluteFilePath(typed.left(slash + 1));
            if (QFileInfo(folder).isDir())
                setDirectory(folder);
        }
        if (auto* files = findChild<QFileSystemModel*>())
            files->setNameFilters(typed.mid(slash + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts));
    }
};

struct FileChoice {
    QString path;
    int filterIndex;
};

// A save dialog over filters, starting at fileName (a pattern such as "*.bmp" or a path) with the
// filter at filterIndex, titled title (or the toolkit's own title for a save, when empty); with
// defaultSuffix, a name typed without an extension gets it. It never asks
// before replacing a file: the window's save replaces without a question, as users of this tool
// expect, and export asks for itself.
std::optional<FileChoice> runSaveDialog(QWidget* parent, const QStringList& filters, const QString& fileName,
                                        int filterIndex, const QString& defaultSuffix, const QString& title)
{
    // Declared before the dialog, whose file list uses it until the dialog's end.
    NameOnlyIconProvider iconProvider;
    SaveFileDialog dialog(parent);
    // A desktop's own file dialog would neither take the icon provider nor keep its history to itself.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&iconProvider);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(filterIndex, filters.front()));
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(fileName);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The filters are a handful, so an index of theirs fits an int.
    return FileChoice{dialog.selectedFiles().constFirst(),
                      static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
}

} // namespace

std::optional<FontDescription> UserDialogs::pickFont(QWidget* parent, const FontDescription& font,
                                                     std::int32_t pixelsPerInch)
{
    FontPicker dialog(font, pixelsPerInch, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<Color> UserDialogs::pickColor(QWidget* parent, Color color)
{
    // A fresh dialog each time; the custom colours are Qt's, shared by every colour dialog of the run.
    QColorDialog dialog(resolveColor(color), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    return Color::rgb(chosen.red(), chosen.green(), chosen.blue());
}

std::optional<QString> UserDialogs::pickSaveFile(QWidget* parent, SaveDialogState& state)
{
    const auto choice =
        runSaveDialog(parent, saveFilters(), state.fileName, state.filterIndex, QStringLiteral("bmp"), {});
    if (!choice)
        return std::nullopt;
    state.fileName = choice->path;
    state.filterIndex = choice->filterIndex;
    return state.fileName;
}

std::optional<ExportDialogState> UserDialogs::pickExportFile(QWidget* parent, const ExportDialogState& start)
{
    // Its own title, so that it is not taken for the save button's dialog.
    const auto choice = runSaveDialog(parent, exportFilterNames(), start.fileName, start.filterIndex, {},
                                      QCoreApplication::translate("dovrik::UserDialogs", "書き出し"));
    if (!choice)
        return std::nullopt;
    return ExportDialogState{choice->path, choice->filterIndex};
}

namespace {

// A file picked by name only, never read for its icon, to open (forSaving false) or to save to.
std::optional<QString> pickFile(QWidget* parent, const QString& title, const QStringList& filters,
                                const QString& start, bool forSaving)
{
    NameOnlyIconProvider iconProvider;
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&iconProvider);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setWindowTitle(title);
    dialog.setNameFilters(filters);
    if (forSaving)
        dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (!start.isEmpty())
        dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> UserDialogs::pickTextFile(QWidget* parent, const QString& start, bool forSaving)
{
    return pickFile(parent,
                    forSaving ? QCoreApplication::translate("dovrik::UserDialogs", "テキストを保存")
                              : QCoreApplication::translate("dovrik::UserDialogs", "テキストを開く"),
                    {QCoreApplication::translate("dovrik::UserDialogs", "テキスト (*.txt)"),
                     QCoreApplication::translate("dovrik::UserDialogs", "すべてのファイル (*)")},
                    start, forSaving);
}

std::optional<QString> UserDialogs::pickPatternFile(QWidget* parent, const QString& start)
{
    return pickFile(
        parent, QCoreApplication::translate("dovrik::UserDialogs", "模様の画像を開く"),
        {QCoreApplication::translate("dovrik::UserDialogs", "画像 (*.png *.jpg *.jpeg *.bmp *.gif)"),
         QCoreApplication::translate("dovrik::UserDialogs", "すべてのファイル (*)")},
        start, false);
}

bool UserDialogs::confirmReplace(QWidget* parent, const QString& path)
{
    QMessageBox box(
        QMessageBox::Question, QCoreApplication::translate("dovrik::UserDialogs", "書き出し"),
        QCoreApplication::translate("dovrik::UserDialogs", "%1 は既に存在します。\n置き換えますか？")
            .arg(path),
        QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void UserDialogs::showError(QWidget* parent, const QString& caption, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, parent);
    box.exec();
}

void UserDialogs::closeForTermination()
{
    closedForTermination_ = true;
    // Every modal dialog runs a loop of its own inside the handler that opened it; closing them lets
    // those handlers return, so that nothing stands between the request and the program's end.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
}

void keepDialogMemoryForTheRun()
{
    // Qt's dialogs keep their memory (the file dialog's folders, history, sidebar and view, the colour
    // dialog's custom colours) in a "QtProject" settings file shared by every Qt program of the user,
    // read back by the first dialog of a run and written as each one closes. Dovrik writes no file
    // but its settings and the user's images, and its settings do not go through QSettings, so every
    // QSettings path may lead below the null device: nothing can exist or be created there, for root
    // neither, so Qt finds nothing to read and its writes fail without a word. Within the run the
    // dialogs still remember through Qt's in-memory state.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
}

} // namespace dovrik
