#pragma once
// How Kavex looks on any desktop: the design's own light colours and style, and none of the
// desktop's theme machinery loaded for a look that does not use it.

namespace kavex {

// Before the application object exists: tells Qt not to take the desktop's theme, unless
// the user named one in QT_QPA_PLATFORMTHEME.
void leaveDesktopThemeAlone();

// After it exists: the design's style and light palette for every window, whatever the
// desktop's colour scheme.
void useDesignLook();

} // namespace kavex
