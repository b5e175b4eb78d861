#pragma once

#include "gui/shell/designedwindow.h"

class QAccessibleInterface;

namespace kavex {

class HoverHelp;

// The posture reader: eight ways of sitting; the pointer over one (or the focus
// on it) shows its qualities in the heading.
class PostureReader : public DesignedWindow {
    Q_OBJECT
public:
    PostureReader();

    // Only hides the window: the next opening shows it as it was left.
    void dismiss();

    // Puts a posture's qualities into the heading as the pointer moves over its box, and the
    // instruction back as it moves over the heading or the window.
    HoverHelp* hoverHelp() const { return m_hover; }

private:
    HoverHelp* m_hover;
};

// A posture box is a list item to assistive technology: a screen reader speaks its qualities.
QAccessibleInterface* postureBoxAccessible(const QString& className, QObject* object);

} // namespace kavex
