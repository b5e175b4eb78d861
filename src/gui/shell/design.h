#pragma once
// Window designs are given in twips (1440 to the inch). Everything converts to
// device-independent pixels here and nowhere else; Qt scales those for HiDPI screens.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

namespace kavex {

inline constexpr int twipsPerPixel = 15; // at 96 dots per inch

constexpr int px(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}
constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
constexpr QSize twipsSize(int width, int height) {
    return QSize(px(width), px(height));
}
constexpr QPoint twipsPoint(int left, int top) {
    return QPoint(px(left), px(top));
}

enum FontStyle { Regular = 0, Bold = 1, Italic = 2 };

// A font as a design names it: face, point size and style. The face is mapped to a font
// installed from the distribution (fonts.cpp holds the one table of faces).
QFont designFont(const QString& face, double points, int style = Regular);

// The default font of every window: 8.25-point "MS Sans Serif".
QFont windowFont();

// The concrete family a design face is drawn with.
QString concreteFamily(const QString& face);

} // namespace kavex
