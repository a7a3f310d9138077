// Loads the tile pictures and the program icon from the program's resources.
#include "tilepictures.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPixmapCache>
#include <QString>
#include <QtEndian>

namespace {

// The pictures are stored as Windows keeps a bitmap in its resources: a 40-byte info header, a
// palette of 256 colours (blue, green, red and an unused byte each), and the rows of pixels, one
// byte a pixel, from the bottom row up, each row padded to four bytes.
constexpr int infoHeaderSize = 40;
constexpr int paletteColours = 256;
constexpr int paletteSize = paletteColours * 4;

// The stored bitmap with the 14-byte file header that Qt's BMP reader wants before it: "BM", the
// file size, two reserved words and the offset of the pixels.
QByteArray withFileHeader(const QByteArray& bitmap)
{
    constexpr int fileHeaderSize = 14;
    constexpr auto pixelOffset =
        static_cast<quint32>(fileHeaderSize + infoHeaderSize + paletteSize);
    QByteArray file(fileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian(static_cast<quint32>(fileHeaderSize + bitmap.size()), file.data() + 2);
    qToLittleEndian(pixelOffset, file.data() + 10);
    return file + bitmap;
}

// The picture of a stored bitmap of the pictures' form, taken as it lies; any other bitmap is
// left to Qt's BMP reader. That reader reads a palette one colour at a time: for the fifteen
// pictures, a sixth of all the work the game's start adds to that of a bare window.
QImage bitmapImage(const QByteArray& bitmap)
{
    const auto* bytes = reinterpret_cast<const uchar*>(bitmap.constData());
    const auto field32 = [&](int at) { return qFromLittleEndian<qint32>(bytes + at); };
    const auto field16 = [&](int at) { return qFromLittleEndian<quint16>(bytes + at); };
    if (bitmap.size() >= infoHeaderSize && field32(0) == infoHeaderSize && field16(12) == 1 &&
        field16(14) == 8 && field32(16) == 0 /* BI_RGB */ &&
        (field32(32) == 0 || field32(32) == paletteColours)) {
        constexpr int largest = 1024; // far beyond any picture of the game
        const int width = field32(4);
        const int rows = field32(8); // negative for rows stored from the top down
        const int height = rows >= -largest && rows <= largest ? std::abs(rows) : 0;
        const qsizetype stride = (qsizetype(width) + 3) / 4 * 4;
        if (width > 0 && width <= largest && height > 0 &&
            bitmap.size() >= infoHeaderSize + paletteSize + stride * height) {
            QList<QRgb> palette(paletteColours);
            for (int index = 0; index < paletteColours; ++index) {
                const uchar* colour = bytes + infoHeaderSize + std::ptrdiff_t{4} * index;
                palette[index] = qRgb(colour[2], colour[1], colour[0]);
            }
            QImage image(width, height, QImage::Format_Indexed8);
            image.setColorTable(palette);
            const uchar* pixels = bytes + infoHeaderSize + paletteSize;
            for (int y = 0; y < height; ++y) {
                const int stored = rows < 0 ? y : height - 1 - y;
                std::memcpy(image.scanLine(y), pixels + stride * stored, std::size_t(width));
            }
            return image;
        }
    }
    return QImage::fromData(withFileHeader(bitmap), "BMP");
}

} // namespace

QPixmap tilePicture(int id)
{
    Q_ASSERT(id >= 1 && id <= 15);
    const QString key = QStringLiteral("plinkets-tile-%1").arg(id);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    QFile file(QStringLiteral(":/plinkets/tiles/tile%1.dib").arg(id));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    picture = QPixmap::fromImage(bitmapImage(file.readAll()));
    QPixmapCache::insert(key, picture);
    return picture;
}

QIcon programIcon()
{
    QIcon icon(QStringLiteral(":/plinkets/plinkets.png"));
    for (const int size : {16, 24, 48}) {
        icon.addFile(QStringLiteral(":/plinkets/plinkets-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
