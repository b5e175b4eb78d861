// The window icons at title-bar size: each has a 16 x 16 drawing of its own, the icon uses it
// for 16 pixels, and the faces that tell the result bands apart stay apart at that size.

#include "gui/shell/pictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

using namespace kavex;

namespace {
QImage rendered(const QString& file, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage iconAt16(const QString& name) {
    return pictureIcon(name).pixmap(16, 16).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
}

int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}
} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void everyIconHasASmallDrawing_data() {
        QTest::addColumn<QString>("name");
        const QStringList names =
            QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("*.svg")}, QDir::Files);
        QVERIFY(names.size() > 10);
        for (const QString& name : names)
            if (name != QLatin1String("radiation.svg")) // only drawn at 32, in the jokes viewer
                QTest::newRow(qPrintable(name)) << name;
    }
    void everyIconHasASmallDrawing() {
        QFETCH(QString, name);
        const QString small = QStringLiteral(":/pictures/16/") + name;
        QSvgRenderer renderer(small);
        QVERIFY2(renderer.isValid(), qPrintable(small));
        QCOMPARE(renderer.defaultSize(), QSize(16, 16));
        // The title-bar size comes from that drawing, the larger ones from the 32 x 32 one.
        QCOMPARE(iconAt16(name), rendered(small, 16));
        const QImage at32 = pictureIcon(name).pixmap(32, 32).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(at32, rendered(QStringLiteral(":/pictures/") + name, 32));
    }

    // The result windows of the happiness test tell their bands by the face in the title bar.
    void facesDifferAtTitleBarSize() {
        const QStringList faces{"face-frowning.svg", "face-straight.svg", "face-smiling.svg",
                                "face-laughing.svg"};
        for (int i = 0; i < faces.size(); ++i)
            for (int j = i + 1; j < faces.size(); ++j) {
                const int differing = differingPixels(iconAt16(faces[i]), iconAt16(faces[j]));
                QVERIFY2(differing >= 8, qPrintable(faces[i] + u' ' + faces[j] + u' ' +
                                                    QString::number(differing)));
            }
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
