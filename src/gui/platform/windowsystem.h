#pragma once
// Which window system the program is on, and what it says to an X11 window manager beyond
// what Qt says for it.

#include <QGuiApplication>
#include <QLatin1String>
#include <QPoint>

#include <optional>

class QWidget;

namespace kavex {

struct WindowDesign;

inline bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

inline bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Says to an X11 window manager what the window's design says and Qt cannot: its frame's
// buttons and whether it has a taskbar button. Call it before each mapping: a window
// manager forgets a withdrawn window's states. Does nothing off X11.
void describeToWindowManager(const QWidget* window, const WindowDesign& design);

// Asks the window manager again, once the window is mapped, to keep it out of the taskbar
// and pager: one that was still withdrawing it from its last hide may have dropped the
// states written before the mapping.
void keepOutOfTaskbar(const QWidget* window);

// Where a mapped window's client area is on the screen, as the X server has it; empty off
// X11 or when the window is not on screen. Qt's own idea can be off by a title bar: some
// window managers (mutter) report the frame's corner where ICCCM says the client's.
std::optional<QPoint> clientOriginOnScreen(const QWidget* window);

} // namespace kavex
