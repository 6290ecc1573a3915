/*
 * Tests for Thumbnail: first the size-fitting calculation, then MakeThumbnail end to end on
 * pictures generated in a temporary directory. Each source is a single-colour image saved as JPG
 * or PNG, and the 128 x 128 output is checked by sampling pixels: bright inside the fitted picture
 * and dark in the border around it. The failure tests first put a valid photo at the target. They
 * then require it to be unchanged byte for byte after unreadable sources, a write under
 * FileSizeLimit, or a header that claims too many pixels. Truncated and very large sources must
 * still give a thumbnail.
 */
#include "host/core/Thumbnail.h"
#include "platform/TextFile.h"
#include "tests/support/FileSizeLimit.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using namespace tidewell;

using namespace tidewell;

class TestThumbnail : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The name carries size and format, so equal requests reuse one path and overwrite it. A
    // failed save stops the whole run through qFatal.
    QString picture(const QSize& size, const char* format = "JPG")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(230, 200, 40));
        const QString path = m_dir.filePath(QString("p%1x%2.%3").arg(size.width()).arg(size.height()).arg(format));
        if (!image.save(path, format))
            qFatal("cannot write the picture");
        return path;
    }

    // Counts a pixel as black if its grey level is under 24.
    static bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 24; }
    // Loose bounds around the fill colour 230, 200, 40 leave room for JPEG colour shifts.
    static bool bright(const QImage& image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 200 && c.green() > 170 && c.blue() < 90;
    }

private slots:
    void fittedSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("fitted");
        // The longer side becomes 128 and the other side scales with it: 768 * 128 / 1024 = 96.
        QTest::newRow("landscape") << QSize(1024, 768) << QSize(128, 96);
        QTest::newRow("portrait") << QSize(600, 800) << QSize(96, 128);
        // Smaller pictures are scaled up, so 77 becomes 128.
        QTest::newRow("square") << QSize(77, 77) << QSize(128, 128);
        // 1 * 128 / 5000 is 0.0256, yet the height stays at one row rather than zero.
        QTest::newRow("thin line") << QSize(5000, 1) << QSize(128, 1);
        // 201 * 128 / 256 = 100.5 gives 100, and 203 gives 101.5, which becomes 102, so exact
        // halves go to the even neighbour.
        QTest::newRow("half down to even") << QSize(201, 256) << QSize(100, 128);
        QTest::newRow("half up to even") << QSize(203, 256) << QSize(102, 128);
    }
    void fittedSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, fitted);
        QCOMPARE(Thumbnail::fittedSize(picture, 128, 128), fitted);
    }

    // The picture's band of rows (or columns) is lit, the rest black.
    void bands_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("content");
        // A 128 x 96 picture is centred vertically: (128 - 96) / 2 = 16 black rows above it and 16
        // below.
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QRect(0, 16, 128, 96);
        QTest::newRow("600 x 800") << QSize(600, 800) << QRect(16, 0, 96, 128);
        QTest::newRow("square fills all") << QSize(500, 500) << QRect(0, 0, 128, 128);
        // Only this 300-wide source is saved as PNG. It fits to 128 x 64, with (128 - 64) / 2 = 32
        // rows above it.
        QTest::newRow("png source") << QSize(300, 150) << QRect(0, 32, 128, 64);
    }
    void bands()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, content);
        const QString target = m_dir.filePath("user.jpg");
        QString error;
        QVERIFY2(Thumbnail::MakeThumbnail(picture(size, size.width() == 300 ? "PNG" : "JPG"), target, 128, 128, &error),
                 qPrintable(error));
        const QImage thumb(target);
        QCOMPARE(thumb.size(), QSize(128, 128));
        // Sampled two pixels away from each edge, where JPEG blocks may blur.
        for (int y = 0; y < 128; y += 3) {
            for (int x = 0; x < 128; x += 3) {
                const QPoint p(x, y);
                // Pixels within two of the band edge, on either side, are not checked.
                if (content.adjusted(2, 2, -2, -2).contains(p))
                    QVERIFY2(bright(thumb, x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
                else if (!content.adjusted(-2, -2, 2, 2).contains(p))
                    QVERIFY2(dark(thumb, x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        }
        // The picture starts at its own corner: no black seam at its top or left edge.
        QVERIFY(bright(thumb, content.left(), content.top()));
    }

    void badSourcesKeepThePreviousPhoto_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The rows cover plain text, zero bytes, and a header followed by no image data.
        QTest::newRow("text") << QByteArray("not a picture\n").repeated(50);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("jpeg header only") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11);
    }
    void badSourcesKeepThePreviousPhoto()
    {
        QFETCH(QByteArray, bytes);
        const QString source = m_dir.filePath("bad.jpg");
        QVERIFY(TextFile::writeBytes(source, bytes));
        const QString target = m_dir.filePath("kept.jpg");
        QFile::remove(target);
        // A valid 64 x 64 JPEG is put at the target first, and its bytes are kept, so the test can
        // see whether MakeThumbnail touched it.
        QVERIFY(QFile::copy(picture(QSize(64, 64)), target));
        QFile before(target);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray old = before.readAll();
        QString error;
        QVERIFY(!Thumbnail::MakeThumbnail(source, target, 128, 128, &error));
        // The error message must name the source file.
        QVERIFY2(error.contains("bad.jpg"), qPrintable(error));
        QFile after(target);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), old);
    }

    // A photo the disk takes only part of is not taken as made; the old one stays.
    void refusedWriteKeepsThePreviousPhoto()
    {
        const QString source = picture(QSize(1024, 768));
        const QString target = m_dir.filePath("kept.jpg");
        QFile::remove(target);
        QVERIFY(QFile::copy(picture(QSize(64, 64)), target));
        QFile before(target);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray old = before.readAll();
        QString error;
        {
            // The limit exists only inside this block, so reading the target back afterwards is
            // not limited by it.
            FileSizeLimit limit(100);
            QVERIFY(limit.active());
            QVERIFY(!Thumbnail::MakeThumbnail(source, target, 128, 128, &error));
        }
        // The error starts with "Could not save: " followed by the target path.
        QVERIFY2(error.startsWith("Could not save: " + target), qPrintable(error));
        QFile after(target);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), old);
    }

    void pictureTooLargeIsRefusedBeforeDecoding()
    {
        // A BMP whose header claims 11000 x 11000 pixels, and nothing more.
        auto le = [](QByteArray& bytes, quint32 value, int size) {
            for (int i = 0; i < size; ++i)
                bytes.append(char((value >> (8 * i)) & 0xFF));
        };
        QByteArray bmp("BM");
        le(bmp, 54, 4);
        le(bmp, 0, 4);
        le(bmp, 54, 4);
        for (auto [value, size] : {std::pair{40u, 4},
                                   {11000u, 4},
                                   {11000u, 4},
                                   {1u, 2},
                                   {24u, 2},
                                   {0u, 4},
                                   {0u, 4},
                                   {2835u, 4},
                                   {2835u, 4},
                                   {0u, 4},
                                   {0u, 4}})
            le(bmp, value, size);
        const QString source = m_dir.filePath("huge.bmp");
        QVERIFY(TextFile::writeBytes(source, bmp));
        QString error;
        // MakeThumbnail must refuse the picture from its header alone, name the claimed size, and
        // create no target file.
        QVERIFY(!Thumbnail::MakeThumbnail(source, m_dir.filePath("none.jpg"), 128, 128, &error));
        QVERIFY2(error.contains("too large a picture (11000 x 11000 pixels)"), qPrintable(error));
        QVERIFY(!QFile::exists(m_dir.filePath("none.jpg")));
    }

    void truncatedAndHugePhotosGiveAThumbnail_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("truncate");
        QTest::newRow("truncated") << QSize(800, 600) << true;
        // 8000 x 5000 is 40 million pixels and must be accepted, while 11000 x 11000, which is 121
        // million, is refused above.
        QTest::newRow("40 megapixels") << QSize(8000, 5000) << false;
    }
    void truncatedAndHugePhotosGiveAThumbnail()
    {
        QFETCH(QSize, size);
        QFETCH(bool, truncate);
        const QString source = picture(size);
        if (truncate) {
            QFile file(source);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Halving the file cuts off the end of the JPEG data, yet MakeThumbnail must still
            // produce a full 128 x 128 file.
            QVERIFY(file.resize(file.size() / 2));
        }
        const QString target = m_dir.filePath("big.jpg");
        QString error;
        QVERIFY2(Thumbnail::MakeThumbnail(source, target, 128, 128, &error), qPrintable(error));
        QCOMPARE(QImage(target).size(), QSize(128, 128));
        // The large source is removed once it has been used, because m_dir stays for the whole
        // run.
        QFile::remove(source);
    }
};

QTEST_GUILESS_MAIN(TestThumbnail)

#include "tst_thumbnail.moc"
