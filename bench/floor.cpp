// The floor: the least a Qt Widgets program can do. One empty top-level window with the
// splash's client area (492 x 283 px), shown at once. Nothing built on Qt starts faster or
// uses less, so Kavex is measured against it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(492, 283);
    window.show();
    return app.exec();
}
