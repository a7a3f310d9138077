// Loads the tile pictures and the program icon from the program's resources.
#include "tilepictures.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPixmapCache>
#include <QString>
#include <QtEndian>

namespace {

// The pictures are stored as bitmaps without the 14-byte file header, which Qt's BMP reader
// wants: "BM", the file size, two reserved words and the offset of the pixels. The pixels follow
// the 40-byte info header and the 256-entry palette.
QByteArray withFileHeader(const QByteArray& bitmap)
{
    constexpr int fileHeaderSize = 14;
    constexpr int infoHeaderSize = 40;
    constexpr int paletteSize = 256 * 4;
    constexpr auto pixelOffset =
        static_cast<quint32>(fileHeaderSize + infoHeaderSize + paletteSize);
    QByteArray file(fileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian(static_cast<quint32>(fileHeaderSize + bitmap.size()), file.data() + 2);
    qToLittleEndian(pixelOffset, file.data() + 10);
    return file + bitmap;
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
    picture = QPixmap::fromImage(QImage::fromData(withFileHeader(file.readAll()), "BMP"));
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
