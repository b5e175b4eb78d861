#pragma once

#include "gui/shell/designedwindow.h"

namespace kavex {

// The about box: name and version, author, what the tests are for, and "OK".
class AboutBox : public DesignedWindow {
    Q_OBJECT
public:
    AboutBox();

    // "OK": unloads the window.
    void dismiss();
};

} // namespace kavex
