// dovrik_icon_export: writes the program's icon for the desktop's icon theme at build time, as a
// scalable SVG and as PNGs at the sizes asked for, from the same drawing as the window icon.
#include "AppIcon.h"
#include "PngFormat.h"
#include "SafeFileWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <exception>
#include <iostream>
#include <stdexcept>

using namespace dovrik;

namespace {

// Scalable icons are drawn on this canvas; the files say so in their view box.
constexpr int SvgCanvas = 256;

std::string iconPath(const QString& themeFolder, const QString& sizeFolder, const QString& fileName)
{
    const QString folder = themeFolder + QLatin1Char('/') + sizeFolder + QStringLiteral("/apps");
    QDir().mkpath(folder);
    return QFile::encodeName(folder + QLatin1Char('/') + fileName).toStdString();
}

void writeSvg(const std::string& path)
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(SvgCanvas, SvgCanvas));
    generator.setViewBox(QRect(0, 0, SvgCanvas, SvgCanvas));
    generator.setTitle(QStringLiteral("Dovrik"));
    QPainter painter(&generator);
    paintAppIcon(painter, SvgCanvas);
    if (!painter.end())
        throw WriteError(path, 0);
    SafeFileWriter file(path);
    file.write(svg.constData(), static_cast<std::size_t>(svg.size()));
    file.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::cerr << "usage: dovrik_icon_export APP_ID THEME_FOLDER [SIZE]...\n";
        return 2;
    }
    // A build machine need not have a display; the letters need only the fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString appId = QString::fromLocal8Bit(argv[1]);
    const QString themeFolder = QFile::decodeName(argv[2]);
    try {
        writeSvg(iconPath(themeFolder, QStringLiteral("scalable"), appId + QStringLiteral(".svg")));
        for (int i = 3; i < argc; ++i) {
            const int size = QByteArray(argv[i]).toInt();
            if (size <= 0)
                throw std::invalid_argument(std::string("not an icon size: ") + argv[i]);
            const QString sizeFolder = QStringLiteral("%1x%1").arg(size);
            writePngFile(appIconImage(size),
                         iconPath(themeFolder, sizeFolder, appId + QStringLiteral(".png")),
                         SpecialTarget::Refuse);
        }
    } catch (const std::exception& error) {
        std::cerr << "dovrik_icon_export: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
