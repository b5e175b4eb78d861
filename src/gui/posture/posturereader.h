#pragma once

#include "gui/shell/formwindow.h"

class QAccessibleInterface;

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

// A posture box is a list item to assistive technology: a screen reader speaks its qualities.
QAccessibleInterface* postureBoxAccessible(const QString& className, QObject* object);

} // namespace kavex
