#pragma once

class QKeyEvent;

namespace kavex {

// Starts watching the application's key releases, for as long as it lives; the first window
// calls it, so that a key released before any repeat question is known.
void watchKeyRepeats();

// Whether a key press is a repeat of a key held down rather than a new press.
bool isKeyRepeat(const QKeyEvent* event);

} // namespace kavex
