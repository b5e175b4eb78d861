#pragma once

namespace kavex {

class Forms;

// Makes every window of the program known to the window registry.
void registerWindows(Forms& forms);

} // namespace kavex
