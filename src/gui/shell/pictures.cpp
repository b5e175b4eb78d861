#include "gui/shell/pictures.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
QString path(const QString& name) {
    return u":/pictures/"_s + name;
}
QString smallPath(const QString& name) {
    return u":/pictures/16/"_s + name;
}
bool isSvg(const QString& name) {
    return name.endsWith(QLatin1String(".svg"));
}
} // namespace

QIcon pictureIcon(const QString& name) {
    static QHash<QString, QIcon> cache;
    if (auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    QIcon icon;
    if (isSvg(name)) {
        QSvgRenderer renderer(path(name));
        // Scaled down to the title bar's 16 x 16 a 32 x 32 drawing blurs, so most icons
        // also have a 16 x 16 drawing of their own, placed pixel by pixel.
        QSvgRenderer small;
        if (QFile::exists(smallPath(name)))
            small.load(smallPath(name));
        if (renderer.isValid()) {
            // The icons are drawn for 32 x 32: these sizes cover it from the title bar to a
            // doubled screen. The window system gets every size with each window it makes,
            // so a 128-pixel rendering (as many pixels as all the others together, twice)
            // would be drawn, converted and kept for nothing.
            for (int size : {16, 24, 32, 48, 64}) {
                QPixmap pixmap(size, size);
                pixmap.fill(Qt::transparent);
                QPainter painter(&pixmap);
                (size == 16 && small.isValid() ? small : renderer).render(&painter);
                painter.end();
                icon.addPixmap(pixmap);
            }
        }
    } else {
        icon = QIcon(path(name));
    }
    if (icon.isNull())
        qWarning("kavex: picture %s cannot be read", qPrintable(name));
    cache.insert(name, icon);
    return icon;
}

void paintPicture(QWidget* widget, const QString& name, PictureFit fit) {
    QPainter painter(widget);
    if (isSvg(name)) {
        QSvgRenderer renderer(path(name));
        const QRectF target = fit == PictureFit::Stretch
                                  ? QRectF(widget->rect())
                                  : QRectF(QPointF(0, 0), renderer.defaultSize());
        renderer.render(&painter, target);
        return;
    }
    // Raster pictures are decoded once and kept. On a HiDPI screen the twice-as-large
    // rendering (name@2x.jpg) is drawn where there is one; its file name tells Qt its pixel
    // ratio, so it covers the same area.
    QString file = name;
    if (widget->devicePixelRatioF() > 1) {
        QString large = name;
        large.insert(large.lastIndexOf(u'.'), QLatin1String("@2x"));
        if (QFile::exists(path(large)))
            file = large;
    }
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(file);
    if (it == cache.end())
        it = cache.insert(file, QPixmap(path(file)));
    if (fit == PictureFit::Stretch)
        painter.drawPixmap(widget->rect(), *it);
    else
        painter.drawPixmap(0, 0, *it);
}

Picture::Picture(const QString& name, PictureFit fit, QWidget* parent)
    : QWidget(parent), m_name(name), m_fit(fit) {}

void Picture::paintEvent(QPaintEvent*) {
    paintPicture(this, m_name, m_fit);
}

ClickablePicture::ClickablePicture(const QString& name, PictureFit fit, QWidget* parent)
    : QAbstractButton(parent), m_name(name), m_fit(fit) {
    setFocusPolicy(Qt::TabFocus);
}

void ClickablePicture::paintEvent(QPaintEvent*) {
    paintPicture(this, m_name, m_fit);
    if (hasFocus()) {
        // Only over the part that is on screen: the picture reaches past its window's edge.
        QStylePainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = visibleRegion().boundingRect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ClickablePicture::keyPressEvent(QKeyEvent* event) {
    // Space is a button's own key; Enter presses the focused button everywhere in Kavex.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace kavex
