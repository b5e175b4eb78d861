// The posture reader: hovering over a posture box shows its qualities in the heading.

#include "gui/posture/posturereader.h"
#include "gui/shell/hoverhelp.h"
#include "gui/shell/pictures.h"
#include "testkit.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

using namespace kavex;
using namespace kavex::testkit;

namespace {
const QString instruction =
    QStringLiteral("Наведите мышь на описание позы и\u00a0смотрите здесь личностные качества.");
}

class PostureTest : public QObject {
    Q_OBJECT

    WindowsFixture fixture;
    std::unique_ptr<WindowRegistry>& registry = fixture.registry;

    DesignedWindow* open() {
        DesignedWindow* window = registry->show(windows::PostureReader);
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("frmSit not exposed");
        return window;
    }
    QString heading(DesignedWindow* window) { return control<QLabel>(window, "a")->text(); }

private slots:
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void opensAsDesigned() {
        DesignedWindow* window = open();
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("То, как вы сидите, — ключ к разгадке вашей личности."));
        QCOMPARE(heading(window), instruction);
        QCOMPARE(window->size(), QSize(402, 374));
        // No taskbar button, a close box and nothing else in the title bar.
        QCOMPARE(window->windowType(), Qt::Window);
        QVERIFY(!window->design().taskbar);
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window->windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(window->windowIcon().cacheKey(),
                 pictureIcon(QStringLiteral("toilet.svg")).cacheKey());
        QCOMPARE(QApplication::focusWidget(), control(window, "OKButton"));
        QCOMPARE(control<QPushButton>(window, "OKButton")->text(), QStringLiteral("Выход"));
        for (int k = 1; k <= 8; ++k) {
            auto* box = control<QLabel>(window, qPrintable(QStringLiteral("Label%1").arg(k)));
            QCOMPARE(box->frameShape(), QFrame::Box);
            QCOMPARE(box->frameWidth(), 1);
        }
    }

    void menuOpensIt() {
        DesignedWindow* menu = registry->show(windows::MainMenu);
        clickAt(control(menu, "Command5"));
        DesignedWindow* window = registry->find(windows::PostureReader);
        QVERIFY(window && window->isVisible());
        clickAt(control(menu, "Command5"));
        QCOMPARE(registry->find(windows::PostureReader), window);
    }

    void hoverTable_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("qualities");
        const char* rows[][3] = {
            {"Label1", "Одна нога лежит на коленке другой и\u00a0слегка покачивается.",
             "Любящая интриги, внимательная, честолюбивая."},
            {"Label2", "Колени вместе, ноги параллельно, ступни выровнены.",
             "Пунктуальная, дотошно педантичная, хорошо воспитанная."},
            {"Label3", "Коленки вместе, носки вместе, пятки врозь.",
             "Робкая, нервная, пасующая перед жизнью."},
            {"Label4", "Ноги скрещены.", "Обладает богатым воображением, артистична."},
            {"Label5", "Колени сведены, ступни широко врозь.",
             "Эгоцентричная, холодная, сложный характер."},
            {"Label6", "Лодыжка одной ноги расположена на коленке другой.",
             "Атлетичная и\u00a0с\u00a0мужской логикой."},
            {"Label7", "Ступни вместе, колени разведены.",
             "Не склонна во многое вникать, практична, слабо развито чувство красоты или "
             "самосознания."},
            {"Label8", "Ноги вытянуты вперед, одна ступня лежит на другой ступне.",
             "Уверена в\u00a0себе, спокойна."},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1])
                                  << QString::fromUtf8(row[2]);
    }
    void hoverTable() {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, qualities);
        DesignedWindow* window = open();
        auto* label = control<QLabel>(window, qPrintable(box));
        QCOMPARE(label->text(), caption);

        moveOver(label);
        QCOMPARE(heading(window), qualities);
        // Screen readers cannot hover: the box describes itself.
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description),
                 qualities);
        // Onto the exit button: nothing changes.
        moveOver(control(window, "OKButton"));
        QCOMPARE(heading(window), qualities);
        // Onto the background between the boxes (between Label6 and Label7): the instruction.
        moveOver(window, QPoint(270, 200));
        QCOMPARE(heading(window), instruction);
        // Onto the heading itself: the instruction.
        moveOver(label);
        moveOver(control(window, "a"), QPoint(5, 5));
        QCOMPARE(heading(window), instruction);
    }

    void keyboardReadsTheBoxesInLayoutOrder() {
        DesignedWindow* window = open();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* sit = qobject_cast<PostureReader*>(window);
        QVERIFY(sit);
        // "Выход" keeps the focus on opening, and the heading its instruction.
        QCOMPARE(QApplication::focusWidget(), control(window, "OKButton"));
        QCOMPARE(heading(window), instruction);
        // Left to right and top to bottom, as the boxes stand.
        const char* order[] = {"Label1", "Label3", "Label4", "Label2",
                               "Label5", "Label6", "Label7", "Label8"};
        for (const char* name : order) {
            auto* box = control<QLabel>(window, name);
            // What the pointer over the box shows...
            moveOver(box);
            const QString hovered = heading(window);
            QCOMPARE(hovered, sit->hoverHelp()->description(box));
            moveOver(window, QPoint(270, 200));
            QCOMPARE(heading(window), instruction);
            // ... the focus on it shows too.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(heading(window), hovered);
            // A screen reader speaks the box with its qualities: an item, not a label, whose
            // description it would skip.
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->text(QAccessible::Name), box->text());
            QCOMPARE(item->text(QAccessible::Description), hovered);
            QVERIFY(item->state().focusable && item->state().focused);
        }
        // On round to "Выход", which leaves the heading as it is, as the pointer does.
        const QString last = heading(window);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control(window, "OKButton"));
        QCOMPARE(heading(window), last);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), control(window, "Label8"));
    }

    void hoverStillRulesBesideTheFocus() {
        DesignedWindow* window = open();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* sit = qobject_cast<PostureReader*>(window);
        auto* label1 = control<QLabel>(window, "Label1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), label1);
        QCOMPARE(heading(window), sit->hoverHelp()->description(label1));
        // The pointer goes on as designed while the focus stays on Label1.
        moveOver(control(window, "Label4"));
        QCOMPARE(heading(window), QStringLiteral("Обладает богатым воображением, артистична."));
        moveOver(window, QPoint(270, 200));
        QCOMPARE(heading(window), instruction);
        QCOMPARE(QApplication::focusWidget(), label1);
        // A click on a box does nothing, the focus included.
        clickAt(control(window, "Label6"));
        QCOMPARE(QApplication::focusWidget(), label1);
        // The window coming back to the front with the focus on Label1 leaves the heading
        // as the pointer left it (over Label6).
        const QString pointed = heading(window);
        QCOMPARE(pointed, sit->hoverHelp()->description(control(window, "Label6")));
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(label1, &back);
        QCOMPARE(heading(window), pointed);
        QFocusEvent tabbed(QEvent::FocusIn, Qt::BacktabFocusReason);
        QCoreApplication::sendEvent(label1, &tabbed);
        QCOMPARE(heading(window), sit->hoverHelp()->description(label1));
    }

    void everyControlHasAName() {
        DesignedWindow* window = open();
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName()));
        }
    }

    void exitHidesWithTextKept() {
        DesignedWindow* window = open();
        moveOver(control(window, "Label4"));
        moveOver(control(window, "OKButton"));
        clickAt(control(window, "OKButton"));
        QVERIFY(!window->isVisible());
        QCOMPARE(registry->find(windows::PostureReader), window);
        QCOMPARE(registry->show(windows::PostureReader), window);
        QCOMPARE(heading(window), QStringLiteral("Обладает богатым воображением, артистична."));
        // The keyboard presses it too.
        QTest::keyClick(control(window, "OKButton"), Qt::Key_Space);
        QVERIFY(!window->isVisible());
    }

    void closeBoxDestroys() {
        QPointer<DesignedWindow> window = open();
        moveOver(control(window, "Label8"));
        QVERIFY(!window->close());
        QVERIFY(!registry->find(windows::PostureReader));
        settle();
        QVERIFY(!window);
        DesignedWindow* fresh = open();
        QCOMPARE(heading(fresh), instruction);
    }
};

QTEST_MAIN(PostureTest)
#include "tst_posture.moc"
