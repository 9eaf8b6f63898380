// The window's pictures as the repository keeps them.
#include <QGuiApplication>
#include <QImageReader>
#include <QSvgRenderer>
#include <QtTest>

class IconTest : public QObject {
    Q_OBJECT
private slots:
    void scalable_icon_renders() {
        QSvgRenderer svg(QStringLiteral(NIMBREL_SOURCE_DIR "/gui/nimbrel.svg"));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize(), QSize(256, 256));
    }

    void icon_file_holds_every_size() {
        QImageReader reader(QStringLiteral(NIMBREL_SOURCE_DIR "/gui/favicon.ico"));
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QList<int> sides;
        do {
            // The first picture is read before any jump, which is why this is a do-while:
            // jumpToNextImage() moves to the next picture and returns false after the last one,
            // ending the loop.
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            // Not blank: the navy tile shows in the middle of every size.
            QVERIFY(qAlpha(image.pixel(image.width() / 2, image.height() / 8)) > 0);
            // One side stands for the whole size, since the image was just checked to be square.
            sides << image.width();
        } while (reader.jumpToNextImage());
        QCOMPARE(sides, (QList<int>{16, 24, 32, 48, 64, 128, 256}));

        QImage png(QStringLiteral(NIMBREL_SOURCE_DIR "/gui/favicon.png"));
        QCOMPARE(png.size(), QSize(64, 64));
    }
};

// The moc include below has to stay: Q_OBJECT in a .cpp file puts the class's meta-object code
// there, and the test slots are found through it.
QTEST_MAIN(IconTest)
#include "test_icons.moc"
