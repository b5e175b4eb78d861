// The window mechanism on a real X server (xcb, on an Xvfb of its own: tools/on-xvfb.sh),
// for what Qt's offscreen platform does not do, such as minimising a window.

#include "gui/shell/mainmenu.h"
#include "testkit.h"

#include <QAbstractButton>
#include <QWindow>

using namespace kavex;
using namespace kavex::testkit;

class X11WindowsTest : public QObject {
    Q_OBJECT

    WindowsFixture fixture;
    std::unique_ptr<WindowRegistry>& registry = fixture.registry;

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }
    void init() {
        fixture.init({.failOnWarning = true, .menu = true});
        QVERIFY(QTest::qWaitForWindowExposed(registry->find(windows::MainMenu)));
    }
    void cleanup() { fixture.cleanup(); }

    // A window without a taskbar button that is minimised is mapped afresh once control is
    // back in the event loop, since nothing else would bring it back; unloaded in the same
    // pass, it stays gone until it is deleted.
    void minimisedAndUnloadedStaysGone_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("about box") << QString(windows::AboutBox);
        QTest::newRow("posture reader") << QString(windows::PostureReader);
    }
    void minimisedAndUnloadedStaysGone() {
        QFETCH(QString, form);
        QPointer<DesignedWindow> window = registry->show(form);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Left loaded, it comes back.
        window->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!window->isMinimized() && window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));

        window->setWindowState(Qt::WindowMinimized);
        QVERIFY(window->isMinimized());
        QWindow* handle = window->windowHandle();
        int shownAgain = 0;
        connect(handle, &QWindow::visibleChanged, handle, [&](bool visible) {
            if (visible)
                ++shownAgain;
        });
        registry->unload(form);
        QVERIFY(!registry->find(form));

        // Still there, waiting for its deletion: everything queued so far runs, not that.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(window);
        QCOMPARE(shownAgain, 0);
        QVERIFY(!window->isVisible());
        QVERIFY(!handle->isVisible());
        settle();
        QVERIFY(!window);
        QCOMPARE(registry->loaded(), QList<DesignedWindow*>{registry->find(windows::MainMenu)});
    }

    // A window that is gone asks the registry for nothing: the menu's buttons, pressed after
    // the exit button ended the program (say, by a screen reader's action on a control it
    // still knew), open no window.
    void endedProgramOpensNothing() {
        QPointer<DesignedWindow> menu = registry->find(windows::MainMenu);
        registry->end();
        QVERIFY(menu);
        for (const MenuEntry& entry : MainMenu::entries()) {
            auto* button = menu->findChild<QAbstractButton*>(entry.control);
            QVERIFY2(button, qPrintable(entry.control));
            button->click();
        }
        QCoreApplication::processEvents();
        QCOMPARE(registry->loaded(), QList<DesignedWindow*>{});
        settle();
        QVERIFY(!menu);
    }
};

QTEST_MAIN(X11WindowsTest)
#include "tst_x11windows.moc"
