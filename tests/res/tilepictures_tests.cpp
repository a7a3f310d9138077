// Checks that the pictures carried inside the program load by id, with the pixels of res/.
#include "tilepictures.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace {

QByteArray committedTile(int id)
{
    QFile file(QStringLiteral(PLINKETS_RES_DIR "/tiles/tile%1.dib").arg(id));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TilePicturesTest : public QObject {
    Q_OBJECT

private slots:
    void tilePictureShowsTheStoredPixels_data()
    {
        QTest::addColumn<int>("id");
        for (int id = 1; id <= 15; ++id) {
            QTest::addRow("tile%d", id) << id;
        }
    }

    void tilePictureShowsTheStoredPixels()
    {
        QFETCH(int, id);
        const QByteArray stored = committedTile(id);
        QCOMPARE(stored.size(), 3664);
        const QPixmap picture = tilePicture(id);
        QCOMPARE(picture.size(), QSize(50, 50));
        const QImage image = picture.toImage();
        int white = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                // Rows are stored bottom row first, 52 bytes each, after header and palette.
                const auto index =
                    static_cast<unsigned char>(stored[40 + 1024 + (49 - y) * 52 + x]);
                const QRgb expected =
                    index == 215 ? qRgb(0xFF, 0xFF, 0xFF) : qRgb(0x33, 0x33, 0xFF);
                QCOMPARE(image.pixel(x, y), expected);
                white += index == 215 ? 1 : 0;
            }
        }
        QVERIFY(white > 100);
    }

    void repeatedRequestsShareOnePixmap()
    {
        QCOMPARE(tilePicture(7).cacheKey(), tilePicture(7).cacheKey());
        QVERIFY(tilePicture(7).cacheKey() != tilePicture(8).cacheKey());
    }

    void programIconIsTheStoredIcon()
    {
        const QIcon icon = programIcon();
        QVERIFY(!icon.isNull());
        const QImage shown = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(32, 32));
        // The same picture as the .ico file, read with Qt's own icon reader.
        const QImage stored = QImage(QStringLiteral(PLINKETS_RES_DIR "/plinkets.ico"))
                                  .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(stored.size(), QSize(32, 32));
        QCOMPARE(shown, stored);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb colour = shown.pixel(x, y);
                QVERIFY2(colour == qRgb(0, 0, 0xFF) || colour == qRgb(0xFF, 0xFF, 0xFF),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }
};

QTEST_MAIN(TilePicturesTest)
#include "tilepictures_tests.moc"
