#pragma once
// Window designs are given in twips (1440 to the inch). Everything converts to
// device-independent pixels here and nowhere else; Qt scales those for HiDPI screens.
// Plain data, so that questionnaire definitions can be read without any widget.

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

// A font's style as a design gives it: flags, combined with |.
enum FontStyle : int { Regular = 0, Bold = 1, Italic = 2 };
constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return FontStyle(int(a) | int(b));
}

// How a window looks and where it goes, straight from its design (twips). Its caption is
// the "caption" text of the window (content/text/<window>.json); a borderless one has none.
struct WindowDesign {
    enum class Border { None, FixedSingle, FixedDialog, Sizable };
    enum class Placement { Design, Centred, System };

    struct Size {
        int width = 0, height = 0; // twips
    };
    struct Position {
        int left = 0, top = 0; // twips
    };

    Size client{};
    Border border = Border::FixedDialog;
    Placement placement = Placement::Design;
    Position position{}; // for Placement::Design
    bool controlBox = true;
    bool minButton = false;
    bool maxButton = false;
    bool taskbar = false;
    QString icon{}; // picture name, or empty for none
};

// Where the questionnaires, their result windows and the posture reader open.
inline constexpr WindowDesign::Position testWindowPosition{2760, 3750};

} // namespace kavex
