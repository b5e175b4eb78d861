#pragma once
// Helpers for the bench programs that run Kavex's own windows: start it as main() does, wait
// for a window's first paint on the X server, and sum up timings.
#include "gui/shell/windowregistry.h"
#include "gui/windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace kavexbench {

// Waits on the event loop, sleeping between events, until done() holds; false after
// timeoutMs.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    QTimer guard; // wakes the loop now and then, so that the deadline is seen
    guard.start(50);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Lets the event loop run for a while, deferred deletions included.
inline void settle(int ms = 30) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// One round trip to the X server on Qt's own connection: when it returns, the server has
// carried out every request Qt sent before, the last image put on a window included.
inline void roundTrip() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        fprintf(stderr, "bench: needs the xcb platform (an X display)\n");
        std::exit(2);
    }
    xcb_connection_t* c = x11->connection();
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Counts paint events of the widgets that a predicate picks, application-wide, so that it
// sees windows that do not exist yet when it is installed. A widget's paint event comes
// within the repaint that ends with the flush to the window, so once the event loop returns
// after one, that repaint has reached the X server's queue.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<bool(QWidget*)> picks) : m_picks(std::move(picks)) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }
    void reset() { m_count = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            m_picks(static_cast<QWidget*>(watched)))
            ++m_count;
        return false;
    }

private:
    std::function<bool(QWidget*)> m_picks;
    int m_count = 0;
};

inline double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

inline double nsToMs(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

// Kavex as main() starts it, then the hand-over to the menu as a click on the splash does it.
struct Kavex {
    kavex::WindowRegistry registry;
    Kavex() {
        QApplication::setQuitOnLastWindowClosed(false);
        kavex::installAccessibility();
        kavex::registerWindows(registry);
    }
    kavex::DesignedWindow* showAndPaint(const QString& name) {
        PaintWatch painted([&](QWidget* w) { return w->isWindow() && w->objectName() == name; });
        kavex::DesignedWindow* window = registry.show(name);
        if (!window || !waitUntil([&] { return painted.count() > 0; })) {
            fprintf(stderr, "bench: %s did not paint\n", qPrintable(name));
            std::exit(1);
        }
        roundTrip();
        return window;
    }
};

} // namespace kavexbench
