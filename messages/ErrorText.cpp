/*
 * Puts the exception being handled into words for the user, as what happened and, where known,
 * why. One function rethrows the exception to find its type; the others join the two parts, on one
 * line or as separate sentences for a box. Fixed texts go through the translation under a single
 * context, while reasons for system errors come from the C library, in Japanese through a locale
 * shared by all threads or else in English.
 */
#include "ErrorText.h"

#include "AreaPainter.h"
#include "BitmapWriter.h"
#include "EyeFrame.h"
#include "FormatSizeLimit.h"
#include "FormatTable.h"
#include "ImageSizeLimit.h"
#include "IntegerText.h"
#include "ProfileFile.h"
#include "SafeFileWriter.h"
#include "StereogramPattern.h"

#include "Translation.h"

#include <cstdlib>
#include <exception>
#include <new>

#include <locale.h>
#include <string.h>

namespace dovrik {

namespace {

// The context of every text here; QT_TRANSLATE_NOOP below spells it out for lupdate.
constexpr const char* Context = "dovrik::ErrorText";

// The length is passed along because a string_view need not end in a null byte.
QString fromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The words of a message, with its %1 replaced by a value of the error.
std::string said(const char* source, std::string_view value)
{
    return dovrikText(Context, source).arg(fromStd(value)).toStdString();
}

std::string said(const char* source)
{
    return dovrikText(Context, source).toStdString();
}

// Gives the source text, which imageSizeText then translates and fills in. NoMemory leaves the
// switch for the return below it, so a value outside the named kinds gets a text as well.
const char* sizeText(ImageSizeError::Kind kind)
{
    switch (kind) {
    case ImageSizeError::Kind::TooSmall:
        return QT_TRANSLATE_NOOP("dovrik::ErrorText", "画像の大きさ %1 × %2 ピクセルは小さすぎます");
    case ImageSizeError::Kind::TooLarge:
        return QT_TRANSLATE_NOOP("dovrik::ErrorText", "画像の大きさ %1 × %2 ピクセルは大きすぎます");
    case ImageSizeError::Kind::NoMemory:
        break;
    }
    return QT_TRANSLATE_NOOP("dovrik::ErrorText",
                             "画像の大きさ %1 × %2 ピクセルを確保するメモリが足りません");
}

// The locale in which the C library speaks Japanese, made once for the run and never freed, since
// strerror_l may be called from every thread at once; none where it cannot. LANGUAGE overrides any
// locale's messages, so where it puts another language first the C library would speak that one.
locale_t japaneseMessages()
{
    // A static local is initialised once even when several threads arrive together, so later
    // changes to LANGUAGE have no effect.
    static const locale_t japanese = [] {
        const char* languages = std::getenv("LANGUAGE");
        // Only the first language listed counts, by its first two letters: "ja_JP:en" passes,
        // "en:ja" gives no locale. An empty value is treated like an unset one.
        if (languages != nullptr && *languages != '\0' && std::string_view(languages).substr(0, 2) != "ja")
            return static_cast<locale_t>(nullptr);
        // Null as well when the system does not have this locale, which systemReasonText answers
        // with English.
        return ::newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "ja_JP.UTF-8", static_cast<locale_t>(nullptr));
    }();
    return japanese;
}

} // namespace

std::string outOfMemoryText()
{
    return said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "not enough memory"));
}

std::string notIntegerText(std::string_view text)
{
    return said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "'%1' is not a valid integer value"), text);
}

std::string imageSizeText(const ImageSizeError& error)
{
    return dovrikText(Context, sizeText(error.kind()))
        .arg(QString::number(error.size().width), QString::number(error.size().height))
        .toStdString();
}

std::string formatSizeText(const FormatSizeError& error)
{
    // The format's row supplies its display name and tells whether its pictures hold one eye, in
    // which case the size reported is called one eye's and not the whole image's.
    const FormatRow& format = formatRow(error.format());
    const char* source =
        format.writer.picturesOneEye()
            ? QT_TRANSLATE_NOOP("dovrik::ErrorText",
                                "片目の画像 %1 × %2 ピクセルは %3 の上限 %4 × %5 ピクセルを超えます")
            : QT_TRANSLATE_NOOP("dovrik::ErrorText",
                                "画像の大きさ %1 × %2 ピクセルは %3 の上限 %4 × %5 ピクセルを超えます");
    return dovrikText(Context, source)
        .arg(QString::number(error.size().width), QString::number(error.size().height),
             QLatin1String(format.displayName), QString::number(error.limit().width),
             QString::number(error.limit().height))
        .toStdString();
}

std::string frameTooSmallText(const FrameTooSmallError& error)
{
    return dovrikText(Context, QT_TRANSLATE_NOOP(
                                   "dovrik::ErrorText",
                                   "片目の画像 %1 × %2 ピクセルはフレーム %3 × %4 ピクセルに収まりません"))
        .arg(QString::number(error.eye().width), QString::number(error.eye().height),
             QString::number(error.frame().width), QString::number(error.frame().height))
        .toStdString();
}

// Call it only while an exception is being handled, since a bare throw with none in flight ends
// the program through std::terminate. Handlers are tried from the top, so the one for
// std::exception has to stay below those for its derived classes, such as std::bad_alloc.
ErrorMessage currentErrorMessage()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return {outOfMemoryText(), {}};
    } catch (const ImageSizeError& error) {
        return {imageSizeText(error), {}};
    } catch (const FormatSizeError& error) {
        return {formatSizeText(error), {}};
    } catch (const FrameTooSmallError& error) {
        return {frameTooSmallText(error), {}};
    } catch (const TransparentViewError&) {
        return {said(QT_TRANSLATE_NOOP("dovrik::ErrorText",
                                       "アナグリフは両目の色を混ぜるため、透明な背景にできません")),
                {}};
    } catch (const PatternFileError& error) {
        // An error number of 0 means no system call gave a reason, so a fixed text stands in for
        // it.
        return {said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "模様の画像ファイル %1 を読み込めません"),
                     error.path()),
                error.errorNumber() != 0
                    ? systemReasonText(error.errorNumber())
                    : said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "読み込める画像ではありません"))};
    } catch (const FileCreateError& error) {
        return {said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "ファイル %1 を作成できません"), error.path()),
                error.errorNumber() != 0
                    ? systemReasonText(error.errorNumber())
                    : said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "通常のファイルではありません"))};
    } catch (const WriteError& error) {
        // The stream's words say nothing of the file, which a batch or a script needs to be told.
        return {said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "ストリームへの書き込みエラー")),
                error.errorNumber() != 0 ? error.path() + ": " + systemReasonText(error.errorNumber())
                                         : error.path()};
    } catch (const ClosedDescriptorError& error) {
        // Both values go into a single arg call, which replaces the markers in one pass. With
        // chained calls, a path that itself contains %2 would have the descriptor put into it.
        return {dovrikText(Context, QT_TRANSLATE_NOOP("dovrik::ErrorText",
                                                      "%1 names descriptor %2, which is not open"))
                    .arg(fromStd(error.path()), QString::number(error.descriptor()))
                    .toStdString(),
                {}};
    } catch (const SettingsWriteError& error) {
        // Without an error number the reason stays empty, and the functions that join the parts
        // then leave out the separator too.
        return {said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "%1 に書き込めません"), error.path()),
                error.errorNumber() != 0 ? systemReasonText(error.errorNumber()) : std::string()};
    } catch (const OutOfResourcesError&) {
        return {said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "システム リソースが足りません")), {}};
    } catch (const ConvertError& error) {
        return {notIntegerText(error.text()), {}};
    } catch (const std::exception& error) {
        // The exception's own words, not translated.
        return {error.what(), {}};
    } catch (...) {
        return {said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "予期しないエラー")), {}};
    }
}

std::string currentErrorText()
{
    // Has the same precondition as currentErrorMessage: a handler must be active.
    const ErrorMessage message = currentErrorMessage();
    return message.why.empty() ? message.what : message.what + ": " + message.why;
}

std::string boxText(const ErrorMessage& message)
{
    // Each part gets its own period, as they stand on separate lines.
    const std::string what = withFinalPeriod(message.what);
    return message.why.empty() ? what : what + '\n' + withFinalPeriod(message.why);
}

std::string systemReasonText(int errorNumber)
{
    if (translationLanguage() == Language::Japanese) {
        // The null check matters because strerror_l is undefined for a null locale. The text is
        // copied into the returned string at once, so nothing holds on to the library's buffer.
        if (const locale_t japanese = japaneseMessages(); japanese != static_cast<locale_t>(nullptr))
            return ::strerror_l(errorNumber, japanese);
    }
    // The C library's own English words, whatever the process's locale.
    if (const char* english = ::strerrordesc_np(errorNumber))
        return english;
    // Reached for numbers the C library has no description of, where strerrordesc_np gives null.
    return "error " + std::to_string(errorNumber);
}

std::string withFinalPeriod(const std::string& message)
{
    // Characters up to '.' in ASCII order, among them '!' and ')', count as an ending and get no
    // period. The unsigned casts matter for UTF-8: the last byte of Japanese text is 0x80 or more,
    // which a signed char would make negative and so below '.', and the period would be left off.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= static_cast<unsigned char>('.'))
        return message;
    return message + ".";
}

} // namespace dovrik
