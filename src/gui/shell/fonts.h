#pragma once
// Fonts as window designs name them; twips conversions are in core/windowdesign.h.

#include "core/windowdesign.h"

#include <QFont>
#include <QString>

namespace kavex {

// A font as a design names it: face, point size and style. The face is mapped to a font
// installed from the distribution (fonts.cpp holds the one table of faces).
QFont designFont(const QString& face, double points, FontStyle style = Regular);

// The face every window's design takes unless it names another: "MS Sans Serif", by default
// at its 8.25 points.
QFont windowFont(double points = 8.25, FontStyle style = Regular);

// The concrete family a design face is drawn with.
QString concreteFamily(const QString& face);

} // namespace kavex
