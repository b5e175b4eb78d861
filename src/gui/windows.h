#pragma once

#include <QString>

namespace kavex {

class WindowRegistry;

// Makes every window of the program known to the window registry.
void registerWindows(WindowRegistry& registry);

// Registers the jokes viewer anew, with a fresh, empty joke list that every viewer window it
// makes shares. directory: where TIPOFDAY.TXT is looked for; empty means the user's own file,
// else the one beside the program's executable (tipsFilePath; tests point it elsewhere).
void addJokesViewer(WindowRegistry& registry, const QString& directory = {});

// Tells assistive technology what our own kinds of widget are (windows, notifications, list
// items); once, at start-up, after the application object is made (so that ours are asked
// before Qt's own, which would take a posture box for a plain label) and before the first
// window. A second call changes nothing.
void installAccessibility();

} // namespace kavex
