#pragma once

#include "gui/shell/forms.h"

class QLabel;
class QPushButton;

namespace kavex {

class HoverHelp;

// The main menu: one button per test, the about box, the jokes picture and the exit.
class MainMenu : public FormWindow {
    Q_OBJECT
public:
    MainMenu();

    void openHappiness() { open("frmLuck"); }
    void openNerves() { open("frmNerv"); }
    void openOppositeSex() { open("frmPol"); }
    void openReality() { open("frmReal"); }
    void openSelfAcceptance() { open("frmSelf"); }
    void openPostureReader() { open("frmSit"); }
    void openSurprise() { open("frmSurp"); }
    void openAboutBox() { open("frmAbout"); }
    void openJokes() { open("frmpric"); }
    void exitProgram();

    HoverHelp* hoverHelp() const { return m_hover; }

private:
    static void open(const char* form);

    HoverHelp* m_hover;
};

} // namespace kavex
