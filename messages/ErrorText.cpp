#include "ErrorText.h"

#include "BitmapWriter.h"
#include "ImageSizeLimit.h"
#include "IntegerText.h"
#include "ProfileFile.h"
#include "SafeFileWriter.h"

#include <exception>
#include <new>

namespace dovrik {

namespace {

const char* sizeEnding(ImageSizeError::Kind kind)
{
    switch (kind) {
    case ImageSizeError::Kind::TooSmall:
        return "は小さすぎます";
    case ImageSizeError::Kind::TooLarge:
        return "は大きすぎます";
    case ImageSizeError::Kind::NoMemory:
        break;
    }
    return "を確保するメモリが足りません";
}

} // namespace

std::string outOfMemoryText()
{
    return "not enough memory";
}

std::string notIntegerText(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 32);
    message.append("'").append(text).append("' is not a valid integer value");
    return message;
}

std::string imageSizeText(const ImageSizeError& error)
{
    return "画像の大きさ " + std::to_string(error.size().width) + " × " +
           std::to_string(error.size().height) + " ピクセル" + sizeEnding(error.kind());
}

std::string currentErrorText()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return outOfMemoryText();
    } catch (const ImageSizeError& error) {
        return imageSizeText(error);
    } catch (const FileCreateError& error) {
        return "ファイル " + error.path() + " を作成できません";
    } catch (const WriteError&) {
        return "ストリームへの書き込みエラー";
    } catch (const ClosedDescriptorError& error) {
        return error.path() + " names descriptor " + std::to_string(error.descriptor()) + ", which is not open";
    } catch (const SettingsWriteError& error) {
        return error.path() + " に書き込めません";
    } catch (const OutOfResourcesError&) {
        return "システム リソースが足りません";
    } catch (const ConvertError& error) {
        return notIntegerText(error.text());
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "予期しないエラー";
    }
}

std::string withFinalPeriod(const std::string& message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= static_cast<unsigned char>('.'))
        return message;
    return message + ".";
}

} // namespace dovrik
