#include "core/language.h"
#include "gui/shell/desktoplook.h"
#include "gui/shell/windowregistry.h"
#include "gui/windowkeys.h"
#include "gui/windows.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    // The windows' design needs what only X11 gives a program: design positions, windows
    // kept out of the taskbar, a menu without a close box. On a Wayland session with
    // XWayland, Kavex runs through it unless QT_QPA_PLATFORM says otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    kavex::leaveDesktopThemeAlone();
    QApplication app(argc, argv);
    kavex::useDesignLook();
    // Wayland compositors and docks match the windows to the desktop entry by this name.
    QGuiApplication::setDesktopFileName(u"ru.kavex.kavex"_s);
    // The program ends when its last window is unloaded or on the exit button, not when
    // Qt thinks the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    // One language for the whole run, from the user's UI languages (LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG); nothing is written.
    kavex::useLanguage(kavex::userLanguage());
    kavex::installAccessibility();
    kavex::WindowRegistry registry;
    kavex::registerWindows(registry);
    QObject::connect(&registry, &kavex::WindowRegistry::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    registry.show(kavex::windows::Splash);
    return app.exec();
}
