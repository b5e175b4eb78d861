#include "allforms.h"

#include "shell/forms.h"
#include "shell/frmmain.h"
#include "shell/frmsplash.h"
#include "tests/catalogue.h"

namespace kavex {

void registerForms(Forms& forms) {
    forms.add(QStringLiteral("frmSplash"), [] { return new frmSplash; });
    forms.add(QStringLiteral("frmMain"), [] { return new frmMain; });
    addTest(forms, luckTest());
}

} // namespace kavex
