// Draws the program's SVG icon at the fixed PNG sizes of the hicolor icon theme, for
// desktops and menus that do not read SVG icons.
//   kavex_iconrender ICON.svg OUTPUT-DIR NAME SIZE...
// writes OUTPUT-DIR/SIZExSIZE/apps/NAME.png for every SIZE. The 16 x 16 one is drawn from
// the icon's own 16 x 16 drawing (16/ICON.svg beside it) where there is one: scaled down,
// the large drawing blurs.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    // No application object: drawing into an image needs none, and the build may have no
    // display. (The icon is shapes only; text would need a QGuiApplication for its fonts.)
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.size() < 5) {
        std::fputs("usage: kavex_iconrender ICON.svg OUTPUT-DIR NAME SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "kavex_iconrender: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QFileInfo icon(args[1]);
    const QString smallFile = icon.dir().filePath(QStringLiteral("16/") + icon.fileName());
    QSvgRenderer small;
    if (QFileInfo::exists(smallFile) && !small.load(smallFile)) {
        std::fprintf(stderr, "kavex_iconrender: cannot read %s\n", qPrintable(smallFile));
        return 1;
    }
    for (const QString& sizeText : args.mid(4)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "kavex_iconrender: bad size %s\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        (size == 16 && small.isValid() ? small : renderer).render(&painter);
        painter.end();
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, args[3]);
        if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "kavex_iconrender: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
