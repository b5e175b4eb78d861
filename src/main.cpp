#include "gui/shell/forms.h"
#include "gui/windows.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The program ends when its last window is unloaded or on the exit button, not when
    // Qt thinks the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    kavex::Forms forms;
    kavex::registerWindows(forms);
    QObject::connect(&forms, &kavex::Forms::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    forms.show(kavex::windows::Splash);
    return app.exec();
}
