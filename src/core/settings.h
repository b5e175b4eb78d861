#pragma once
// The program's one stored setting, read (never written) from the per-user settings store.

namespace kavex {

// "Show Tips at Startup" in section "Options", stored under the executable's name; 1 when it
// is absent, not a whole number, or its file is no ordinary file.
int showTipsAtStartup();

} // namespace kavex
