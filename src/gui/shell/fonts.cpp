#include "gui/shell/fonts.h"

#include <QtGlobal>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
// Each face the designs name, and the font that draws it. All come from Debian packages
// that the set-up installs: Liberation 2 (metric twin of Arial, with Cyrillic; the package
// fonts-liberation on Debian 13, fonts-liberation2 on Debian 12),
// fonts-ebgaramond (Garamond with Cyrillic) and fonts-leckerli-one (a fat display face,
// used only for the Latin "Main Menu" heading).
constexpr std::array<std::pair<const char*, const char*>, 4> faces{{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Garamond", "EB Garamond"},
    {"Revue TL", "Leckerli One"},
}};
} // namespace

QString concreteFamily(const QString& face) {
    for (const auto& [design, family] : faces)
        if (face == QLatin1String(design))
            return QString::fromLatin1(family);
    qWarning("kavex: no font for the face \"%s\"", qPrintable(face));
    return u"Liberation Sans"_s;
}

QFont designFont(const QString& face, double points, FontStyle style) {
    QFont font(concreteFamily(face));
    // Pixel sizes, not point sizes: the layout is in 96-dpi pixels, so text must be too,
    // whatever DPI the X server reports.
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    return font;
}

QFont windowFont(double points, FontStyle style) {
    return designFont(u"MS Sans Serif"_s, points, style);
}

} // namespace kavex
