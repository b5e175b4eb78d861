#include "gui/windows.h"

#include "gui/extras/aboutbox.h"
#include "gui/extras/jokesviewer.h"
#include "gui/posture/posturereader.h"
#include "gui/shell/forms.h"
#include "gui/shell/mainmenu.h"
#include "gui/shell/splashwindow.h"
#include "questionnaires/catalogue.h"

namespace kavex {

void registerWindows(Forms& forms) {
    forms.add(QStringLiteral("frmSplash"), [] { return new SplashWindow; });
    forms.add(QStringLiteral("frmMain"), [] { return new MainMenu; });
    forms.add(QStringLiteral("frmSit"), [] { return new PostureReader; });
    forms.add(QStringLiteral("frmAbout"), [] { return new AboutBox; });
    forms.add(QStringLiteral("frmpric"), JokesViewer::factory());
    addQuestionnaire(forms, happiness());
    addQuestionnaire(forms, nerves());
    addQuestionnaire(forms, oppositeSex());
    addQuestionnaire(forms, reality());
    addQuestionnaire(forms, selfAcceptance());
    addQuestionnaire(forms, surprise());
}

} // namespace kavex
