#include "ui/Dialogs.h"

#include "surface/SystemColors.h"
#include "ui/FontDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// The two entries of the save dialog: BMP files and all files.
const QStringList saveFilters = {QStringLiteral("BMP ファイル (*.bmp)"),
                                 QStringLiteral("すべてのファイル (*.*)")};

TDialogs realDialogs;
TDialogs* current = &realDialogs;

} // namespace

std::optional<FontDescription> TDialogs::PickFont(QWidget* parent, const FontDescription& font,
                                                  std::int32_t pixelsPerInch)
{
    TFontDialog dialog(font, pixelsPerInch, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.SelectedFont();
}

std::optional<TColor> TDialogs::PickColor(QWidget* parent, TColor color)
{
    // A fresh dialog each time: custom colours live only as long as the dialog.
    QColorDialog dialog(ResolveColor(color), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    return RGBColor(chosen.red(), chosen.green(), chosen.blue());
}

std::optional<QString> TDialogs::PickSaveFile(QWidget* parent, SaveDialogState& state)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(saveFilters);
    dialog.selectNameFilter(saveFilters.value(state.FilterIndex, saveFilters.front()));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    // An existing file is replaced without a question, as users of this tool expect.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(state.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    state.FileName = dialog.selectedFiles().constFirst();
    state.FilterIndex = std::max<int>(0, saveFilters.indexOf(dialog.selectedNameFilter()));
    return state.FileName;
}

void TDialogs::ShowError(QWidget* parent, const QString& caption, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, parent);
    box.exec();
}

TDialogs& Dialogs()
{
    return *current;
}

void SetDialogs(TDialogs* dialogs)
{
    current = dialogs ? dialogs : &realDialogs;
}
