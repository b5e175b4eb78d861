// Start-up, the main menu and the window mechanism they stand on.

#include "core/windowdesign.h"
#include "gui/shell/hoverhelp.h"
#include "gui/shell/mainmenu.h"
#include "gui/shell/splashwindow.h"
#include "testkit.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

using namespace kavex;
using namespace kavex::testkit;

class ShellTest : public QObject {
    Q_OBJECT

    WindowsFixture fixture;
    std::unique_ptr<WindowRegistry>& registry = fixture.registry;

    DesignedWindow* splash() { return registry->find(windows::Splash); }
    DesignedWindow* menu() { return registry->find(windows::MainMenu); }
    DesignedWindow* startSplash() {
        DesignedWindow* window = registry->show(windows::Splash);
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("splash not exposed");
        return window;
    }

private slots:
    void init() { fixture.init({.failOnWarning = true}); }
    void cleanup() { fixture.cleanup(); }

    // The hand-over never comes before 2000 ms: the timer is a precise one, and a tick that
    // comes early anyway (here one sent at once) hands nothing over. The clock starts before
    // the splash is created, so it can only overstate the splash's time.
    void handOverByTimerNeverEarly() {
        QElapsedTimer sinceBeforeCreation;
        sinceBeforeCreation.start();
        QPointer<DesignedWindow> s = registry->show(windows::Splash);
        qint64 handedOverAt = -1; // when the hand-over hides the splash
        connect(s->windowHandle(), &QWindow::visibleChanged, this, [&](bool visible) {
            if (!visible && handedOverAt < 0)
                handedOverAt = sinceBeforeCreation.elapsed();
        });
        auto* timer = control<QTimer>(s, "Timer1");
        QCOMPARE(timer->interval(), 2000);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QVERIFY(timer->isActive());

        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(timer->isActive()); // set again for the rest of the time
        QVERIFY(!menu() || handedOverAt >= 2000);

        QTRY_VERIFY_WITH_TIMEOUT(menu() && menu()->isVisible(), 3000);
        QVERIFY2(handedOverAt >= 2000, qPrintable(QString::number(handedOverAt)));
        QVERIFY(!splash());
        QVERIFY(!s || !s->isVisible());
        QCOMPARE(registry->loaded().size(), 1);
    }

    void handOverByFrameClickRunsOnce() {
        QSignalSpy ended(registry.get(), &WindowRegistry::programEnded);
        DesignedWindow* s = startSplash();
        QPointer<QTimer> timer = control<QTimer>(s, "Timer1");
        // A corner of the frame, clear of every label and of the picture.
        clickAt(control(s, "Frame1"), QPoint(20, 200));
        DesignedWindow* m = menu();
        QVERIFY(m);
        QVERIFY(m->isVisible());
        QVERIFY(!splash());
        // Stopped, so it never fires for a second hand-over.
        QVERIFY(!timer || !timer->isActive());
        QCOMPARE(menu(), m);
        QCOMPARE(registry->loaded().size(), 1);
        QCOMPARE(ended.count(), 0);
    }

    void clicksOnLabelsAndPictureDoNothing() {
        DesignedWindow* s = startSplash();
        for (const char* name : {"Label1", "Label2", "imgLogo", "lblVersion", "lblPlatform",
                                 "lblCopyright", "lblCompany"}) {
            clickAt(control(s, name));
            QVERIFY2(!menu(), name);
        }
        QCOMPARE(splash(), s);
    }

    // Keys as the window system delivers them: the key, the modifiers held and the text typed.
    void characterKeyEndsTheProgram_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ends");
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                  shift = Qt::ShiftModifier;
        const auto row = [](const char* name, Qt::Key key, int modifiers, const QString& text,
                            bool ends) {
            QTest::newRow(name) << int(key) << modifiers << text << ends;
        };
        row("Enter", Qt::Key_Return, none, "\r", true);
        row("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", true);
        row("Esc", Qt::Key_Escape, none, "\x1b", true);
        row("Backspace", Qt::Key_Backspace, none, "\b", true);
        row("Tab", Qt::Key_Tab, none, "\t", true);
        row("Shift+Tab", Qt::Key_Backtab, shift, "\t", true);
        row("letter", Qt::Key_A, none, "a", true);
        row("capital letter", Qt::Key_A, shift, "A", true);
        row("Cyrillic letter", Qt::Key(0x0424), none, QStringLiteral("ф"), true);
        row("digit", Qt::Key_7, none, "7", true);
        row("space", Qt::Key_Space, none, " ", true);
        row("punctuation", Qt::Key_Comma, none, ",", true);
        row("Ctrl+letter", Qt::Key_A, ctrl, "\x01", true);
        row("Ctrl+letter, no text", Qt::Key_Z, ctrl, "", true);
        row("Delete", Qt::Key_Delete, none, "\x7f", false);
        row("Alt+letter", Qt::Key_A, alt, "a", false);
        row("Alt+Enter", Qt::Key_Return, alt, "\r", false);
        row("Ctrl+digit", Qt::Key_1, ctrl, "1", false);
        row("arrow", Qt::Key_Left, none, "", false);
        row("F1", Qt::Key_F1, none, "", false);
        row("Insert", Qt::Key_Insert, none, "", false);
        row("Shift", Qt::Key_Shift, shift, "", false);
    }
    void characterKeyEndsTheProgram() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, ends);
        QSignalSpy ended(registry.get(), &WindowRegistry::programEnded);
        DesignedWindow* s = startSplash();
        QTest::sendKeyEvent(QTest::Press, s, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(ended.count(), ends ? 1 : 0);
        QCOMPARE(splash() == nullptr, ends);
        QVERIFY(!menu());
    }

    // The splash has no title bar, yet a raised dialog border around its client area, so
    // that its edge shows on a light desktop.
    void splashHasARaisedBorder() {
        DesignedWindow* s = startSplash();
        const QSize client = twipsSize(7380, 4245);
        const int border = (s->width() - client.width()) / 2;
        QVERIFY(border >= 2);
        QCOMPARE(s->size(), client + QSize(2 * border, 2 * border));
        QCOMPARE(control(s, "Frame1")->geometry(),
                 twipsRect(120, 0, 7200, 4170).translated(border, border));
        const QImage image = s->grab().toImage();
        const int w = image.width() - 1, h = image.height() - 1;
        const int face = s->palette().color(QPalette::Window).lightness();
        // Its outer line: lit at the top and left, shaded at the bottom and right, and no
        // part of it white, so that the whole edge shows on a white desktop.
        for (QPoint lit : {QPoint(0, 0), QPoint(w / 2, 0), QPoint(0, h / 2)}) {
            const QPoint opposite = QPoint(w, h) - lit;
            QVERIFY(image.pixelColor(lit).lightness() < 240);
            QVERIFY(image.pixelColor(lit).lightness() >
                    image.pixelColor(opposite).lightness() + 50);
            QVERIFY(image.pixelColor(opposite).lightness() < face - 80);
        }
        // Its inner line is brighter than the window's face at the top and left.
        QVERIFY(image.pixelColor(1, h / 2).lightness() > face);
    }

    void menuOpensWithHintAndFocus() {
        DesignedWindow* m = registry->show(windows::MainMenu);
        QVERIFY(QTest::qWaitForWindowActive(m));
        auto* menuWindow = qobject_cast<MainMenu*>(m);
        QVERIFY(menuWindow);
        QCOMPARE(control<QLabel>(m, "lbla")->text(), menuWindow->hoverHelp()->restingText());
        QVERIFY(!menuWindow->hoverHelp()->restingText().isEmpty());
        QCOMPARE(QApplication::focusWidget(), control(m, "cmdtst1"));
        QVERIFY(!(m->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(m->windowTitle(), QStringLiteral("Kavex : главное меню"));

        // The jokes picture is drawn: red lettering on grey, not the bare window.
        const QImage picture = control(m, "imgpric")->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                colours.insert(picture.pixel(x, y));
        QVERIFY2(colours.size() > 10, qPrintable(QString::number(colours.size())));
    }

    void tabOrderFollowsTabIndexes() {
        DesignedWindow* m = registry->show(windows::MainMenu);
        QVERIFY(QTest::qWaitForWindowActive(m));
        // The controls in the table's order, which is the design's tab-index order with the
        // jokes picture last, and round to the first again.
        QStringList order;
        for (const MenuEntry& entry : MainMenu::entries())
            order.append(entry.control);
        QCOMPARE(order.first(), QStringLiteral("cmdtst1"));
        QCOMPARE(order.last(), QStringLiteral("imgpric"));
        order.append(order.first());
        for (const QString& name : std::as_const(order)) {
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // And back again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), control(m, "imgpric"));
    }

    void menuLayout() {
        const auto column = [](qsizetype slot) {
            return twipsRect(1080, 480 + 360 * int(slot), 5052, 375);
        };
        const QRect designHint = twipsRect(1200, 3000, 4695, 2415);
        // The design's controls where the design places them.
        MainMenu menu;
        QCOMPARE(control(&menu, "cmdtst1")->geometry(), column(0));
        QCOMPARE(control(&menu, "cmdtst4")->geometry(), column(2));
        QCOMPARE(control(&menu, "Command6")->geometry(), column(6));
        QCOMPARE(control(&menu, "Command1")->geometry(), twipsRect(3000, 6240, 1215, 495));
        QCOMPARE(control(&menu, "Command2")->geometry(), twipsRect(5880, 0, 1335, 255));
        // The hint starts at the column's next free slot, as in the design (slot 7, under its
        // seven tests), and never higher; its bottom edge stays.
        const QStringList own{QStringLiteral("Command1"), QStringLiteral("Command2"),
                              QStringLiteral("imgpric")};
        QList<MenuEntry> table = MainMenu::entries();
        const qsizetype rows = std::count_if(table.begin(), table.end(), [&](const MenuEntry& e) {
            return !own.contains(e.control);
        });
        QVERIFY(rows >= 7);
        const QRect hint = control(&menu, "lbla")->geometry();
        QCOMPARE(hint.top(), column(rows).top());
        QCOMPARE(hint.bottom(), designHint.bottom());
        if (rows == 7)
            QCOMPARE(hint, designHint);
        // One more row takes the next free slot, and the hint moves down one, out of its way.
        table.insert(table.size() - 1, {QStringLiteral("extraRow"), QStringLiteral("frmLuck")});
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("extraRow is missing")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("extraRow is missing")));
        MainMenu longer(table);
        const QRect added = control(&longer, "extraRow")->geometry();
        const QRect moved = control(&longer, "lbla")->geometry();
        QCOMPARE(added, column(rows));
        QCOMPARE(moved.top(), column(rows + 1).top());
        QCOMPARE(moved.bottom(), designHint.bottom());
    }

    void jokesPictureFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void jokesPictureFromTheKeyboard() {
        QFETCH(int, key);
        DesignedWindow* m = registry->show(windows::MainMenu);
        QVERIFY(QTest::qWaitForWindowActive(m));
        auto* picture = control(m, "imgpric");
        // Where the design puts it, and a click leaves the focus where it was.
        QCOMPARE(picture->geometry(), twipsRect(4800, 4560, 2460, 2355));
        QCOMPARE(picture->focusPolicy(), Qt::TabFocus);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), picture);
        QVERIFY(!registry->find(windows::JokesViewer));
        QTest::keyClick(picture, Qt::Key(key));
        QTRY_VERIFY(registry->find(windows::JokesViewer));
        QVERIFY(registry->find(windows::JokesViewer)->isVisible());
        // Any other key does nothing.
        registry->unload(windows::JokesViewer);
        QTest::keyClick(picture, Qt::Key_A);
        QCoreApplication::processEvents(); // all that the key set off has run
        QVERIFY(!registry->find(windows::JokesViewer));
    }

    void hoverTable() {
        auto* m = qobject_cast<MainMenu*>(registry->show(windows::MainMenu));
        QVERIFY(QTest::qWaitForWindowExposed(m));
        auto* lbla = control<QLabel>(m, "lbla");
        const QString hint = m->hoverHelp()->restingText();
        QStringList buttons;
        for (const MenuEntry& entry : MainMenu::entries())
            if (entry.control != QLatin1String("imgpric"))
                buttons.append(entry.control);
        QSet<QString> seen;
        for (const QString& name : std::as_const(buttons)) {
            auto* button = control<QPushButton>(m, qPrintable(name));
            moveOver(button);
            const QString shown = lbla->text();
            QVERIFY2(shown != hint && !shown.isEmpty(), qPrintable(name));
            QCOMPARE(shown, m->hoverHelp()->description(button));
            QCOMPARE(button->accessibleDescription(), shown);
            seen.insert(shown);
            // Straight onto the picture or the heading: the description stays.
            moveOver(control(m, "imgpric"), QPoint(100, 100));
            QCOMPARE(lbla->text(), shown);
            moveOver(control(m, "lblMain"));
            QCOMPARE(lbla->text(), shown);
            // Onto the background, or onto the label: the hint comes back.
            moveOver(m, QPoint(10, 200));
            QCOMPARE(lbla->text(), hint);
            moveOver(button);
            moveOver(lbla, QPoint(20, 20));
            QCOMPARE(lbla->text(), hint);
        }
        QCOMPARE(seen.size(), buttons.size());
        QCOMPARE(m->hoverHelp()->description(control(m, "Command2")),
                 QStringLiteral(" Выводит информацию о\u00a0программе."));
        QCOMPARE(m->hoverHelp()->description(control(m, "Command1")),
                 QStringLiteral("Я\u00a0не знаю, что делает эта кнопка."));
    }

    void oneInstancePerWindow() {
        DesignedWindow* first = registry->show(windows::MainMenu);
        first->hide();
        QCOMPARE(registry->show(windows::MainMenu), first);
        QVERIFY(first->isVisible());
        QCOMPARE(registry->loaded().size(), 1);
        // Unloading forgets the instance; the next show builds a new one from its design.
        DesignedWindow* splashWindow = registry->show(windows::Splash);
        registry->unload(windows::Splash);
        QVERIFY(!registry->find(windows::Splash));
        QVERIFY(!splashWindow->isVisible());
        QPointer<DesignedWindow> gone = splashWindow;
        settle();
        QVERIFY(!gone);
        QVERIFY(registry->show(windows::Splash));
        QCOMPARE(registry->loaded().size(), 2);
    }

    void hiddenWindowComesBackAsItWas() {
        // Left hidden a while, a window comes back as the same native window in the same
        // place, its controls holding what they held.
        DesignedWindow* q = registry->show(QStringLiteral("frmLuck"));
        QVERIFY(QTest::qWaitForWindowExposed(q));
        const QPoint where = q->pos();
        const WId native = q->winId();
        auto* yes1 = control<QCheckBox>(q, "yes1");
        yes1->setChecked(true);
        q->hide();
        // A while: until its timer, which runs hidden or not, has ticked.
        QSignalSpy tick(control<QTimer>(q, "Timer1"), &QTimer::timeout);
        QVERIFY(tick.wait());
        QCOMPARE(registry->show(QStringLiteral("frmLuck")), q);
        QVERIFY(QTest::qWaitForWindowExposed(q));
        QCOMPARE(q->winId(), native);
        QCOMPARE(q->pos(), where);
        QVERIFY(yes1->isChecked());
    }

    void keyRepeatsPressNoButton() {
        // Esc presses "Отмена", which hides the happiness test, but not when the press is a
        // repeat of a key held down: one the event says is repeated, or one whose release
        // came at the same server time.
        DesignedWindow* q = registry->show(QStringLiteral("frmLuck"));
        QVERIFY(QTest::qWaitForWindowExposed(q));
        auto key = [&](QEvent::Type type, quint64 time, bool repeated = false) {
            QKeyEvent event(type, Qt::Key_Escape, Qt::NoModifier, QString(), repeated);
            event.setTimestamp(time);
            QApplication::sendEvent(q, &event);
        };
        key(QEvent::KeyPress, 1000, true);
        QVERIFY(q->isVisible());
        key(QEvent::KeyRelease, 2000);
        key(QEvent::KeyPress, 2000);
        QVERIFY(q->isVisible());
        // Keys sent by another program carry no time: each press is a press.
        key(QEvent::KeyRelease, 0);
        key(QEvent::KeyPress, 0);
        QVERIFY(!q->isVisible());
        registry->show(QStringLiteral("frmLuck"));
        key(QEvent::KeyPress, 2500);
        QVERIFY(!q->isVisible());
    }

    void exitEndsAtOnce() {
        QSignalSpy ended(registry.get(), &WindowRegistry::programEnded);
        DesignedWindow* m = registry->show(windows::MainMenu);
        QPointer<DesignedWindow> other = registry->show(windows::Splash);
        QTest::mouseClick(control<QPushButton>(m, "Command1"), Qt::LeftButton);
        QCOMPARE(ended.count(), 1);
        QVERIFY(registry->loaded().isEmpty());
        QVERIFY(!m->isVisible());
        QVERIFY(!other->isVisible());
    }

    void menuIgnoresCloseRequests() {
        DesignedWindow* m = registry->show(windows::MainMenu);
        QVERIFY(!m->close());
        QCOMPARE(menu(), m);
        QVERIFY(m->isVisible());
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
