/*
 * Words an image size error in Japanese: the width and height in pixels, then an ending chosen by
 * the error's kind.
 */
#include "SizeErrorMessage.h"

namespace dovrik {

namespace {

const char* ending(ImageSizeError::Kind kind)
{
    switch (kind) {
    case ImageSizeError::Kind::TooSmall:
        return "は小さすぎます";
    case ImageSizeError::Kind::TooLarge:
        return "は大きすぎます";
    case ImageSizeError::Kind::NoMemory:
        // Leaves the switch for the final return, the out-of-memory ending.
        break;
    }
    return "を確保するメモリが足りません";
}

} // namespace

std::string sizeErrorMessage(const ImageSizeError& error)
{
    return "画像の大きさ " + std::to_string(error.size().width) + " × " +
           std::to_string(error.size().height) + " ピクセル" + ending(error.kind());
}

} // namespace dovrik
