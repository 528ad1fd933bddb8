// The text a user reads for each error that Dovrik's libraries throw. The libraries carry only what
// failed (which path, which size, which text); the words are made here, at the edge, so that the
// windows' error box and dovrik-render's report say the same thing. Plain C++.
#pragma once

#include <string>
#include <string_view>

namespace dovrik {

class FormatSizeError;
class FrameTooSmallError;
class ImageSizeError;

// What the desktop program and the tools say when memory runs out.
std::string outOfMemoryText();

// "'%s' is not a valid integer value", with text, as given, in place of %s.
std::string notIntegerText(std::string_view text);

// "画像の大きさ W × H ピクセル" and what is wrong with it.
std::string imageSizeText(const ImageSizeError& error);

// "画像の大きさ W × H ピクセルは JPEG の上限 W × H ピクセルを超えます" (for a GIF, "片目の画像",
// the picture each of its frames shows): the size and the format's limit, so that the user sees
// which side is too long and by how much.
std::string formatSizeText(const FormatSizeError& error);

// "片目の画像 W × H ピクセルはフレーム W × H ピクセルに収まりません": both sizes, so that the user
// sees how much the text must lose or the frame gain.
std::string frameTooSmallText(const FrameTooSmallError& error);

// What a user reads of an error: what failed, in the words the windows have always shown, and why,
// where the system (or, for a target that is no file, Dovrik) can say; empty otherwise.
struct ErrorMessage {
    std::string what;
    std::string why;
};

// The message for the exception being handled; call it only inside a catch block. An exception that
// none of the libraries throws on purpose gives its what(), and one that is no std::exception a
// general "unexpected error".
ErrorMessage currentErrorMessage();

// The message for the exception being handled on one line, "what: why", as dovrik-render reports it.
std::string currentErrorText();

// The message as the windows' error box shows it: what failed as its first sentence, as it always
// was, and why on the next line, each with its final period.
std::string boxText(const ErrorMessage& message);

// The system's words for errorNumber (an errno value), in the run's language where the C library
// has them (Japanese needs the ja_JP.UTF-8 locale and the C library's translations), else in
// English.
std::string systemReasonText(int errorNumber);

// The message with "." appended when it is not empty and its last byte sorts after "." (every
// letter and every multi-byte character does; one ending in "." or ")" stays as it is).
std::string withFinalPeriod(const std::string& message);

} // namespace dovrik
