#pragma once
// Pictures are files in content/pictures: SVG icons drawn on a 32 x 32 grid, and one JPEG.
// They are drawn from their source at whatever size and pixel ratio the screen needs,
// so they stay crisp when scaled.

#include <QAbstractButton>
#include <QIcon>
#include <QString>
#include <QWidget>

namespace kavex {

// A window icon made from a picture; an empty icon if the picture cannot be read.
QIcon pictureIcon(const QString& name);

enum class PictureFit {
    Stretch, // fills the control
    Natural, // at its own size (32 x 32 for icons) at the control's top left, cut off by it
};

void paintPicture(QWidget* widget, const QString& name, PictureFit fit);

// An image control or picture box that shows a picture.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(const QString& name, PictureFit fit, QWidget* parent);
    QString pictureName() const { return m_name; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_name;
    PictureFit m_fit;
};

// A picture that reacts to a click; it is a button to assistive technology. It takes the
// keyboard focus from Tab alone (a click leaves the focus where it was), shows it with a
// focus frame, and Space or Enter presses it, so that it needs no mouse.
class ClickablePicture : public QAbstractButton {
    Q_OBJECT
public:
    ClickablePicture(const QString& name, PictureFit fit, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_name;
    PictureFit m_fit;
};

} // namespace kavex
