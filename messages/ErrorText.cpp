/*
 * Turns a caught exception into one UTF-8 sentence in the language of the run. currentErrorText
 * rethrows the exception in flight, and the handler that catches it picks a source text, which
 * dovrikText translates before the error's values replace the placeholders. The source texts are
 * lookup keys as well as the fallback wording, so a changed literal finds no translation until the
 * translation files follow.
 */
#include "ErrorText.h"

#include "BitmapWriter.h"
#include "EyeFrame.h"
#include "ImageSizeLimit.h"
#include "IntegerText.h"
#include "ProfileFile.h"
#include "SafeFileWriter.h"

#include "Translation.h"

#include <exception>
#include <new>

namespace dovrik {

namespace {

// The context of every text here; QT_TRANSLATE_NOOP below spells it out for lupdate.
constexpr const char* Context = "dovrik::ErrorText";

QString fromStd(std::string_view text)
{
    // The length goes along because a string_view need not end in a null byte.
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

const char* sizeText(ImageSizeError::Kind kind)
{
    switch (kind) {
    case ImageSizeError::Kind::TooSmall:
        return QT_TRANSLATE_NOOP("dovrik::ErrorText", "画像の大きさ %1 × %2 ピクセルは小さすぎます");
    case ImageSizeError::Kind::TooLarge:
        return QT_TRANSLATE_NOOP("dovrik::ErrorText", "画像の大きさ %1 × %2 ピクセルは大きすぎます");
    case ImageSizeError::Kind::NoMemory:
        // NoMemory shares the return below the switch, which also covers a value outside the
        // enumeration.
        break;
    }
    return QT_TRANSLATE_NOOP("dovrik::ErrorText",
                             "画像の大きさ %1 × %2 ピクセルを確保するメモリが足りません");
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

std::string frameTooSmallText(const FrameTooSmallError& error)
{
    return dovrikText(Context, QT_TRANSLATE_NOOP("dovrik::ErrorText",
                                                 "片目の画像 %1 × %2 ピクセルはフレーム %3 × %4 ピクセルに収まりません"))
        .arg(QString::number(error.eye().width), QString::number(error.eye().height),
             QString::number(error.frame().width), QString::number(error.frame().height))
        .toStdString();
}

std::string currentErrorText()
{
    try {
        // Outside a catch block this ends in std::terminate, not in catch (...). Handlers are
        // tried in order, so std::exception stays below std::bad_alloc, which derives from it.
        throw;
    } catch (const std::bad_alloc&) {
        return outOfMemoryText();
    } catch (const ImageSizeError& error) {
        return imageSizeText(error);
    } catch (const FrameTooSmallError& error) {
        return frameTooSmallText(error);
    } catch (const FileCreateError& error) {
        return said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "ファイル %1 を作成できません"), error.path());
    } catch (const WriteError&) {
        return said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "ストリームへの書き込みエラー"));
    } catch (const ClosedDescriptorError& error) {
        // Both values go in one arg call, which fills the placeholders in a single pass: a path
        // holding "%2" keeps it, where chained calls would put the descriptor there.
        return dovrikText(Context,
                          QT_TRANSLATE_NOOP("dovrik::ErrorText", "%1 names descriptor %2, which is not open"))
            .arg(fromStd(error.path()), QString::number(error.descriptor()))
            .toStdString();
    } catch (const SettingsWriteError& error) {
        return said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "%1 に書き込めません"), error.path());
    } catch (const OutOfResourcesError&) {
        return said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "システム リソースが足りません"));
    } catch (const ConvertError& error) {
        return notIntegerText(error.text());
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return said(QT_TRANSLATE_NOOP("dovrik::ErrorText", "予期しないエラー"));
    }
}

std::string withFinalPeriod(const std::string& message)
{
    // The casts matter where char is signed: the last byte of "。" is 0x82, negative there, and
    // would miss its period. "n" (0x6E) gains one, ")" (0x29) does not.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= static_cast<unsigned char>('.'))
        return message;
    return message + ".";
}

} // namespace dovrik
