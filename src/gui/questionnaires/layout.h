#pragma once
// A definition's places and fonts, as the questionnaire and result windows draw them.

#include "core/windowdesign.h"
#include "gui/shell/fonts.h"
#include "questionnaires/definition.h"

#include <QFont>
#include <QRect>

namespace kavex {

inline QRect placeRect(const Place& p) {
    return twipsRect(p.left, p.top, p.width, p.height);
}

inline QFont fontOf(const FontChoice& f) {
    return designFont(f.face, f.points, f.style);
}

} // namespace kavex
