#pragma once

#include "gui/shell/forms.h"

namespace kavex {

// The about box: name and version, author, what the tests are for, and "OK".
class frmAbout : public FormWindow {
    Q_OBJECT
public:
    frmAbout();

    void cmdOK_Click();
};

} // namespace kavex
