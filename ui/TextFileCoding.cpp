/*
 * Decodes a file's bytes into text and encodes text back, with the encoding and line ends carried
 * between the two in a TextFileFormat. A leading mark settles the encoding: if the rest does not
 * decode, no other is tried. Only code page 932 can refuse a text on the way back, so
 * encodeTextFile looks for an offending character only there.
 */
#include "TextFileCoding.h"

#include "CodePage932.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace dovrik {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";

// A "\r" as the last character has no follower to look at and counts as Cr; "a\r\nb\nc" gives
// CrLf, whatever comes later.
LineEnds firstLineEnd(const QString& text)
{
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (at < 0 || text[at] == u'\n')
        return LineEnds::Lf;
    return at + 1 < text.size() && text[at + 1] == u'\n' ? LineEnds::CrLf : LineEnds::Cr;
}

QString withLineEnds(const QString& text, LineEnds ends)
{
    QString lines = text;
    if (ends == LineEnds::CrLf)
        lines.replace(u'\n', QStringLiteral("\r\n"));
    else if (ends == LineEnds::Cr)
        lines.replace(u'\n', u'\r');
    return lines;
}

std::optional<QString> utf16Text(std::string_view bytes, QStringDecoder::Encoding encoding)
{
    // Half a unit at the end is no text.
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result becomes a QString, so the type is spelled out here
    // and hasError() is asked afterwards.
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// UTF-8 goes first because its rules are stricter: the bytes E3 81 82 E3 81 82 are two characters
// in UTF-8 but also pass as three in code page 932. encoding is written only on success.
std::optional<QString> eightBitText(std::string_view bytes, TextEncoding& encoding)
{
    if (isValidUtf8(bytes)) {
        encoding = TextEncoding::Utf8;
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    const std::optional<std::string> utf8 = cp932ToUtf8(bytes);
    if (!utf8)
        return std::nullopt;
    encoding = TextEncoding::CodePage932;
    return QString::fromStdString(*utf8);
}

} // namespace

std::optional<DecodedText> decodeTextFile(std::string_view bytes)
{
    DecodedText decoded;
    std::optional<QString> text;
    if (bytes.starts_with(Utf8Mark)) {
        decoded.format.encoding = TextEncoding::Utf8WithMark;
        const std::string_view rest = bytes.substr(Utf8Mark.size());
        if (isValidUtf8(rest))
            text = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
    } else if (bytes.starts_with(Utf16LittleEndianMark)) {
        decoded.format.encoding = TextEncoding::Utf16LittleEndian;
        text = utf16Text(bytes.substr(2), QStringDecoder::Utf16LE);
    } else if (bytes.starts_with(Utf16BigEndianMark)) {
        decoded.format.encoding = TextEncoding::Utf16BigEndian;
        text = utf16Text(bytes.substr(2), QStringDecoder::Utf16BE);
    } else {
        text = eightBitText(bytes, decoded.format.encoding);
    }
    // Looked for in the text, not the bytes, as UTF-16 has zero bytes in plain letters: A is 41 00
    // in little-endian order.
    if (!text || text->contains(QChar(0)))
        return std::nullopt;
    decoded.format.lineEnds = firstLineEnd(*text);
    // Every line end the way the text box holds it, whichever the file mixes.
    text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // After the pair, or "\r\n" would turn into two line ends.
    text->replace(u'\r', u'\n');
    decoded.text = std::move(*text);
    return decoded;
}

EncodedText encodeTextFile(const QString& text, TextFileFormat format)
{
    const QString lines = withLineEnds(text, format.lineEnds);
    switch (format.encoding) {
    case TextEncoding::Utf8:
        return {lines.toStdString(), {}};
    case TextEncoding::Utf8WithMark:
        return {std::string(Utf8Mark) + lines.toStdString(), {}};
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian: {
        const bool little = format.encoding == TextEncoding::Utf16LittleEndian;
        QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        // The encoder writes no mark by default, so it is put in front by hand.
        const QByteArray units = encoder(lines);
        return {std::string(little ? Utf16LittleEndianMark : Utf16BigEndianMark) + units.toStdString(), {}};
    }
    case TextEncoding::CodePage932:
        break;
    }
    if (std::optional<std::string> bytes = utf8ToCp932(lines.toStdString()))
        return {std::move(bytes), {}};
    // The first character that stops it, for the message.
    for (qsizetype i = 0; i < lines.size();) {
        // A surrogate pair is two units of the QString but one character; split, its halves would
        // be tested and reported apart.
        const qsizetype length = lines[i].isHighSurrogate() && i + 1 < lines.size() ? 2 : 1;
        const QString character = lines.mid(i, length);
        if (!utf8ToCp932(character.toStdString()))
            return {std::nullopt, character};
        i += length;
    }
    return {std::nullopt, QString()};
}

} // namespace dovrik
