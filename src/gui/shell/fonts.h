#pragma once
// Fonts as window designs name them; twips conversions are in core/windowdesign.h.

#include "core/windowdesign.h"

#include <QFont>
#include <QString>

namespace kavex {

// A font as a design names it: face, point size and style. The face is mapped to a font
// installed from the distribution (fonts.cpp holds the one table of faces).
QFont designFont(const QString& face, double points, FontStyle style = Regular);

// The default font of every window: 8.25-point "MS Sans Serif".
QFont windowFont();

// The concrete family a design face is drawn with.
QString concreteFamily(const QString& face);

} // namespace kavex
