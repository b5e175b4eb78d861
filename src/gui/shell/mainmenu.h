#pragma once

#include "core/windowkeys.h"
#include "gui/shell/formwindow.h"

class QLabel;
class QPushButton;

namespace kavex {

class HoverHelp;

// The main menu: one button per test, the about box, the jokes picture and the exit.
class MainMenu : public FormWindow {
    Q_OBJECT
public:
    MainMenu();

    void openHappiness() { open(windows::Happiness); }
    void openNerves() { open(windows::Nerves); }
    void openOppositeSex() { open(windows::OppositeSex); }
    void openReality() { open(windows::Reality); }
    void openSelfAcceptance() { open(windows::SelfAcceptance); }
    void openPostureReader() { open(windows::PostureReader); }
    void openSurprise() { open(windows::Surprise); }
    void openAboutBox() { open(windows::AboutBox); }
    void openJokes() { open(windows::JokesViewer); }
    void exitProgram();

    HoverHelp* hoverHelp() const { return m_hover; }

private:
    void open(WindowKey window);

    HoverHelp* m_hover;
};

} // namespace kavex
