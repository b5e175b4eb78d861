// The floor with one line of text: a bare Qt Widgets window of the splash's client area that
// shows a single label in the default font. Its start-up over the bare floor is what the
// first text on screen costs any Qt program (fontconfig reading the system's font
// configuration, one font loaded, one line shaped and drawn); it is measured beside the floor
// and Kavex to tell that price apart from what Kavex's own splash adds.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Kavex:"));
    window.resize(492, 283);
    window.show();
    return app.exec();
}
