// The bytes of a text file and the text they hold: UTF-8 with or without its mark, UTF-16 with its
// mark, and code page 932 (Shift-JIS), in which files written on Japanese Windows systems hold
// Japanese; with the line ends the file uses, so that a text saved back comes out as it came in.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace dovrik {

enum class TextEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, CodePage932 };
enum class LineEnds { CrLf, Lf, Cr };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnds lineEnds = LineEnds::Lf;

    friend bool operator==(const TextFileFormat&, const TextFileFormat&) = default;
};

struct DecodedText {
    // Lines ended by "\n".
    QString text;
    TextFileFormat format;
};

// The text of a file's bytes: by its mark, else UTF-8 where the bytes are valid UTF-8, else code
// page 932; the line ends are those of its first line end (LF where it has none). Nothing where the
// bytes are none of these, or hold a NUL, which no text does.
std::optional<DecodedText> decodeTextFile(std::string_view bytes);

// What encodeTextFile gives: the file's bytes, or the first character that has no code in code
// page 932.
struct EncodedText {
    std::optional<std::string> bytes;
    QString unencodable;
};

// The text (lines ended by "\n") as a file's bytes in format.
EncodedText encodeTextFile(const QString& text, TextFileFormat format);

} // namespace dovrik
