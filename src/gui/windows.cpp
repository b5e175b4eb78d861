#include "gui/windows.h"

#include "gui/extras/aboutbox.h"
#include "gui/extras/jokesviewer.h"
#include "gui/posture/posturereader.h"
#include "gui/shell/forms.h"
#include "gui/shell/mainmenu.h"
#include "gui/shell/splashwindow.h"
#include "questionnaires/catalogue.h"

namespace kavex {

void registerForms(Forms& forms) {
    forms.add(QStringLiteral("frmSplash"), [] { return new frmSplash; });
    forms.add(QStringLiteral("frmMain"), [] { return new frmMain; });
    forms.add(QStringLiteral("frmSit"), [] { return new frmSit; });
    forms.add(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    forms.add(QStringLiteral("frmpric"), frmpric::factory());
    addTest(forms, luckTest());
    addTest(forms, nervesTest());
    addTest(forms, oppositeSexTest());
    addTest(forms, realityTest());
    addTest(forms, selfTest());
    addTest(forms, surpriseTest());
}

} // namespace kavex
