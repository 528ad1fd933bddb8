#include "tools/PngWriter.h"

#include "export/BitmapWriter.h"

#include <QFile>
#include <QImageWriter>

void WritePngFile(const QImage& image, const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError("ファイル " + path + " を作成できません");
    QImageWriter writer(&file, "png");
    if (!writer.write(image) || !file.flush())
        throw EWriteError("ストリームへの書き込みエラー");
}
