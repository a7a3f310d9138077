// Checks that the pictures carried inside the program load by id, with the pixels of res/, and
// the icon's pictures of every size in res/: their colours, and their ink where the design puts
// it.
#include "digitglyphs.h"
#include "tilepictures.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace {

namespace g = plinkets::glyphs;

const QRgb kBlue = qRgb(0, 0, 0xFF);
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);

QImage iconPicture(const QString& name)
{
    return QImage(QStringLiteral(PLINKETS_RES_DIR "/") + name)
        .convertToFormat(QImage::Format_RGB32);
}

// What a layout of digit glyphs shows: the four glyphs, white where they have ink, on blue.
template <typename Digits>
QImage laidOut(const g::IconLayout& layout, const Digits& digits)
{
    QImage picture(layout.size, layout.size, QImage::Format_RGB32);
    const std::vector<std::string> rows = g::iconRows(layout, digits);
    for (int y = 0; y < layout.size; ++y) {
        for (int x = 0; x < layout.size; ++x) {
            const char pixel = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            picture.setPixel(x, y, pixel == '#' ? kWhite : kBlue);
        }
    }
    return picture;
}

// `picture` cut into blocks of `block` by `block` pixels, each shown as white where most of its
// pixels are, and how many blocks hold both colours.
QImage reduced(const QImage& picture, int block, int* mixed)
{
    const int size = picture.width() / block;
    QImage small(size, size, QImage::Format_RGB32);
    *mixed = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int white = 0;
            for (int dy = 0; dy < block; ++dy) {
                for (int dx = 0; dx < block; ++dx) {
                    white += picture.pixel(x * block + dx, y * block + dy) == kWhite ? 1 : 0;
                }
            }
            small.setPixel(x, y, 2 * white > block * block ? kWhite : kBlue);
            *mixed += white > 0 && white < block * block ? 1 : 0;
        }
    }
    return small;
}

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
        // The page draws the tile as the generator's PNG of it: the very same pixels.
        const QImage page(QStringLiteral(PLINKETS_RES_DIR "/tiles/tile%1.png").arg(id));
        QCOMPARE(page.convertToFormat(QImage::Format_RGB32),
                 image.convertToFormat(QImage::Format_RGB32));
    }

    void repeatedRequestsShareOnePixmap()
    {
        QCOMPARE(tilePicture(7).cacheKey(), tilePicture(7).cacheKey());
        QVERIFY(tilePicture(7).cacheKey() != tilePicture(8).cacheKey());
    }

    // Every size in res/ has exactly the icon's two colours: blue and white, no smoothed edge.
    // The small ones are drawn for their size (16 and 24 pixel by pixel, 48 as the 24 one with
    // every pixel doubled); the page's large ones are the 32-pixel design drawn anew, so that cut
    // into blocks of one 32-pixel pixel they give the 32-pixel icon back, while their diagonals
    // are lines, not steps of whole blocks, and their strokes are one block wide.
    void iconPicturesOfEverySize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::newRow("16") << QStringLiteral("plinkets-16.png") << 16;
        QTest::newRow("24") << QStringLiteral("plinkets-24.png") << 24;
        QTest::newRow("32") << QStringLiteral("plinkets.png") << 32;
        QTest::newRow("48") << QStringLiteral("plinkets-48.png") << 48;
        QTest::newRow("192") << QStringLiteral("plinkets-192.png") << 192;
        QTest::newRow("512") << QStringLiteral("plinkets-512.png") << 512;
    }

    void iconPicturesOfEverySize()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        const QImage picture = iconPicture(name);
        QCOMPARE(picture.size(), QSize(size, size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb colour = picture.pixel(x, y);
                QVERIFY2(colour == kBlue || colour == kWhite,
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        const QImage design32 = laidOut(g::icon32Layout, g::iconDigits);
        int mixed = 0;
        switch (size) {
        case 16:
            QCOMPARE(picture, laidOut(g::icon16Layout, g::icon16Digits));
            break;
        case 24:
            QCOMPARE(picture, laidOut(g::icon24Layout, g::icon24Digits));
            break;
        case 32:
            QCOMPARE(picture, design32);
            break;
        case 48:
            QCOMPARE(reduced(picture, 2, &mixed), laidOut(g::icon24Layout, g::icon24Digits));
            QCOMPARE(mixed, 0);
            break;
        default: {
            const int block = size / 32;
            QCOMPARE(reduced(picture, block, &mixed), design32);
            QVERIFY2(mixed > 0, "the large icon is the small one with its pixels repeated");
            // The stem of the 1 (column 8 of the 32-pixel icon), across its middle row.
            const int row = 6 * block + block / 2;
            int stem = 0;
            for (int x = 0; x < size / 2; ++x) {
                stem += picture.pixel(x, row) == kWhite ? 1 : 0;
            }
            QCOMPARE(stem, block);
            break;
        }
        }
    }

    // The window's icon has an image of each size a desktop asks for: asked for one of them, it
    // gives that picture unscaled.
    void programIconHasEverySmallSize()
    {
        const QIcon icon = programIcon();
        for (const int size : {16, 24, 32, 48}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
            const QString name = size == 32 ? QStringLiteral("plinkets.png")
                                            : QStringLiteral("plinkets-%1.png").arg(size);
            QCOMPARE(icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32),
                     iconPicture(name));
        }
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
