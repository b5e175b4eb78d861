#pragma once

#include "gui/shell/designedwindow.h"

#include <QList>
#include <QString>

namespace kavex {

class HoverHelp;

// One control of the main menu, from the menu's table ("menu" in its texts), in focus order.
struct MenuEntry {
    QString control; // its object name, which also keys its text and hover description
    QString window;  // the window it opens; empty for the exit button
};

// The main menu: one button per test, the about box, the jokes picture and the exit.
class MainMenu : public DesignedWindow {
    Q_OBJECT
public:
    // Built from the menu's table; a test may hand it another.
    explicit MainMenu(const QList<MenuEntry>& table = entries());

    // The menu's table, read from its texts: every control in focus order.
    static QList<MenuEntry> entries();

    // What a press of a menu control does: shows a window, or ends the program.
    void open(const QString& window);
    void exitProgram();

    HoverHelp* hoverHelp() const { return m_hover; }

private:
    HoverHelp* m_hover;
};

} // namespace kavex
