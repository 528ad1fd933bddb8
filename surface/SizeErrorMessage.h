// The text a user reads for a refused image size, the same in the windows' error box and in
// dovrik-render's report; the core throws only the size and what is wrong with it.
#pragma once

#include "ImageSizeLimit.h"

#include <string>

namespace dovrik {

// "画像の大きさ W × H ピクセル" and the kind's ending, in UTF-8, without a final period.
std::string sizeErrorMessage(const ImageSizeError& error);

} // namespace dovrik
