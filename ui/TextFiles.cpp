/*
 * Moves text between files and the model. Opening reads the bytes, decodes them and replaces the
 * model's text; saving runs the other way, encoding the whole text before the target is touched.
 * path_ and format_ tie the two together: opening sets both, while saving changes only path_, so a
 * text saved under a new name keeps its encoding.
 */
#include "TextFiles.h"

#include "Dialogs.h"
#include "ErrorBox.h"
#include "ErrorText.h"
#include "FileReading.h"
#include "LineBreaks.h"
#include "RenderModel.h"
#include "SafeFileWriter.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#include <fcntl.h>

namespace dovrik {

namespace {

// Far more than the text box holds well, and still a file that reads in a moment.
constexpr std::size_t MaxTextFileBytes = std::size_t{64} << 20;

// The translation tools cannot see a text passed in a variable, so callers mark theirs with
// QT_TRANSLATE_NOOP; the context there must equal this one, or the lookup finds nothing and the
// source text is shown.
QString translated(const char* text)
{
    return QCoreApplication::translate("dovrik::TextFiles", text);
}

} // namespace

void TextFiles::open(QWidget* parent)
{
    if (const std::optional<QString> path = dialogs_.pickTextFile(parent, path_, false))
        openPath(*path);
}

void TextFiles::openPath(const QString& path)
{
    const std::string name = QFile::encodeName(path).toStdString();
    std::string bytes;
    // A named pipe without a writer would hold the windows: it is read as far as it has been written.
    const FileDescriptor file = openForReading(name, O_NONBLOCK);
    // Taken at once, before another call can overwrite errno.
    const int openError = errno;
    const ReadStatus status =
        file.isOpen() ? readToEnd(file.get(), bytes, MaxTextFileBytes) : ReadStatus::Failed;
    // The reason of the step that failed, kept before the string work below can change errno.
    const int readError = file.isOpen() ? errno : openError;
    if (status != ReadStatus::Complete) {
        const QString what =
            translated(QT_TRANSLATE_NOOP("dovrik::TextFiles", "テキスト ファイル %1 を読み込めません"))
                .arg(path);
        const QString why =
            status == ReadStatus::TooLarge
                ? translated(QT_TRANSLATE_NOOP("dovrik::TextFiles", "64 MiB を超えるファイルです"))
                : QString::fromStdString(systemReasonText(readError));
        showErrorBox(dialogs_, QString::fromStdString(boxText({what.toStdString(), why.toStdString()})));
        return;
    }
    const std::optional<DecodedText> decoded = decodeTextFile(bytes);
    if (!decoded) {
        showErrorBox(
            dialogs_,
            QString::fromStdString(withFinalPeriod(
                translated(
                    QT_TRANSLATE_NOOP(
                        "dovrik::TextFiles",
                        "%1 は UTF-8、BOM 付きの UTF-16、コード ページ 932 のいずれのテキストでもありません"))
                    .arg(path)
                    .toStdString())));
        return;
    }
    // The model holds line ends as CR LF, as the text box gives them.
    model_.replaceText(withCrLfBreaks(decoded->text.toStdU32String()));
    // Set only once the model has the new text: after a failed open, the next save still uses the
    // format that belongs to the old one.
    path_ = path;
    format_ = decoded->format;
}

void TextFiles::save(QWidget* parent)
{
    const std::optional<QString> path = dialogs_.pickTextFile(parent, path_, true);
    if (!path)
        return;
    // encodeTextFile expects "\n" alone; a CR LF left in would be written as CR CR LF for a CrLf
    // file.
    const QString text =
        QString::fromStdU32String(model_.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const EncodedText encoded = encodeTextFile(text, format_);
    if (!encoded.bytes) {
        showErrorBox(dialogs_,
                     QString::fromStdString(withFinalPeriod(
                         translated(QT_TRANSLATE_NOOP(
                                        "dovrik::TextFiles",
                                        "文字 %1 はコード ページ 932 にないため、%2 を保存しませんでした"))
                             .arg(encoded.unencodable, *path)
                             .toStdString())));
        return;
    }
    guarded(dialogs_, [&] {
        SafeFileWriter file(QFile::encodeName(*path).toStdString(), SpecialTarget::Refuse);
        file.write(*encoded.bytes);
        file.commit();
        // Reached only when write() and commit() have not thrown.
        path_ = *path;
    });
}

} // namespace dovrik
