#pragma once

#include "gui/shell/forms.h"

class QLabel;
class QPushButton;

namespace kavex {

class HoverHelp;

// The main menu: one button per test, the about box, the jokes picture and the exit.
class frmMain : public FormWindow {
    Q_OBJECT
public:
    frmMain();

    void cmdtst1_Click() { open("frmLuck"); }
    void cmdtst2_Click() { open("frmNerv"); }
    void cmdtst4_Click() { open("frmPol"); }
    void Command3_Click() { open("frmReal"); }
    void Command4_Click() { open("frmSelf"); }
    void Command5_Click() { open("frmSit"); }
    void Command6_Click() { open("frmSurp"); }
    void Command2_Click() { open("frmAbout"); }
    void imgpric_Click() { open("frmpric"); }
    void Command1_Click();

    HoverHelp* hoverHelp() const { return m_hover; }

private:
    static void open(const char* form);

    HoverHelp* m_hover;
};

} // namespace kavex
