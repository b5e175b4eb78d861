#include "allforms.h"

#include "extras/frmabout.h"
#include "extras/frmpric.h"
#include "posture/frmsit.h"
#include "shell/forms.h"
#include "shell/frmmain.h"
#include "shell/frmsplash.h"
#include "tests/catalogue.h"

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
