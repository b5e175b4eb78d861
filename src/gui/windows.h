#pragma once

namespace kavex {

class Forms;

// Makes every window of the program known to the window registry.
void registerWindows(Forms& forms);

// Tells assistive technology what our own kinds of widget are (windows, notifications, list
// items); once, at start-up, after the application object is made (so that ours are asked
// before Qt's own, which would take a posture box for a plain label) and before the first
// window. A second call changes nothing.
void installAccessibility();

} // namespace kavex
