#pragma once
// Small helpers shared by the test programs.

#include "core/language.h"
#include "gui/shell/windowregistry.h"
#include "gui/windowkeys.h"
#include "gui/windows.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavex::testkit {

// A fresh registry with every window of the program, as at program start.
inline std::unique_ptr<WindowRegistry> freshRegistry() {
    installAccessibility();
    auto registry = std::make_unique<WindowRegistry>();
    registerWindows(*registry);
    return registry;
}

// One data row a window of the program, in column "form"; with keep, only for the windows
// that it keeps (each is created to be asked).
inline void addRowPerWindow(const std::function<bool(DesignedWindow*)>& keep = {}) {
    QTest::addColumn<QString>("form");
    const auto registry = freshRegistry();
    for (const QString& name : registry->names())
        if (!keep || keep(registry->load(name)))
            QTest::newRow(qPrintable(name)) << name;
    registry->end();
}

template <class T = QWidget> T* control(QWidget* window, const char* name) {
    T* found = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// A pointer move with no button held, through the window system as a real one comes:
// the window finds the control under the pointer.
inline void moveOver(QWidget* widget, QPoint at = QPoint(-1, -1)) {
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QWidget* window = widget->window();
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at));
    QCoreApplication::processEvents();
}

inline void clickAt(QWidget* widget, QPoint at = QPoint(-1, -1)) {
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
    QCoreApplication::processEvents();
}

// Keeps the offscreen platform's note that it cannot raise a window out of the log while it
// lives: thousands of windows brought forward would bury everything else. Made once the test
// run has begun (initTestCase), so that it hands every other message on to QTest's own.
class QuietRaise {
public:
    QuietRaise() { s_previous = qInstallMessageHandler(&filter); }
    ~QuietRaise() { qInstallMessageHandler(s_previous); }
    QuietRaise(const QuietRaise&) = delete;
    QuietRaise& operator=(const QuietRaise&) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message != QLatin1String("This plugin does not support raise()"))
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// Lets deferred deletions run.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What each test function of a window test starts from: a fresh registry with every window
// of the program, as at program start, in the design's language. cleanup() ends the program,
// runs the deletions and speaks the design's language again, so that nothing of one test
// function reaches the next.
struct WindowsFixture {
    struct Start {
        bool failOnWarning = false; // any warning of ours fails the test
        bool privateJokes = false;  // the jokes viewer reads a folder of the test's own
        bool menu = false;          // the main menu is shown, as in a real run
    };

    std::unique_ptr<WindowRegistry> registry;
    std::unique_ptr<QTemporaryDir> jokesDir; // with privateJokes, where TIPOFDAY.TXT is read

    Start started; // how the last init() started, for restartIn()

    void init() { init(Start{}); }
    void init(Start start) {
        started = start;
        if (start.failOnWarning)
            QTest::failOnWarning(QRegularExpression(QStringLiteral("^kavex:")));
        registry = freshRegistry();
        if (start.privateJokes) {
            jokesDir = std::make_unique<QTemporaryDir>();
            QVERIFY(jokesDir->isValid());
            addJokesViewer(*registry, jokesDir->path());
        }
        if (start.menu)
            QVERIFY(registry->show(windows::MainMenu));
    }
    void cleanup() {
        if (registry)
            registry->end();
        registry.reset();
        settle();
        jokesDir.reset();
        useLanguage(designLanguage);
    }
    // Starts again as init() did, with every window built in the language.
    void restartIn(const QString& language) {
        if (language == designLanguage)
            return;
        cleanup();
        useLanguage(language);
        init(started);
    }
    QString jokesPath() const { return jokesDir->filePath(QStringLiteral("TIPOFDAY.TXT")); }
};

} // namespace kavex::testkit
