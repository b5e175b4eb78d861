#pragma once

#include "gui/shell/forms.h"

namespace kavex {

class HoverHelp;

// The posture reader: eight ways of sitting; the pointer over one shows its qualities in `a`.
class PostureReader : public FormWindow {
    Q_OBJECT
public:
    PostureReader();

    // Only hides the window: the next opening shows it as it was left.
    void dismiss();

    // Label1_MouseMove .. Label8_MouseMove, a_MouseMove and Form_MouseMove.
    HoverHelp* hoverHelp() const { return m_hover; }

private:
    HoverHelp* m_hover;
};

} // namespace kavex
