// A seeded random walk over the real windows: clicks anywhere on any control, key presses,
// pointer moves, close boxes and timer ticks, in any order, with the window states checked
// after every step. A failure prints the seed and the last steps; replay it with
//   KAVEX_MONKEY_SEED=<seed> [KAVEX_MONKEY_EVENTS=<how many, 20000 by default>] tst_monkey
//
// The windows' own timers are stopped once they are seen running, and ticked by the walk
// instead, so that a seed always makes the same walk.

#include "gui/extras/jokesviewer.h"
#include "gui/posture/posturereader.h"
#include "gui/questionnaires/questionnairewindow.h"
#include "gui/questionnaires/resultwindow.h"
#include "gui/shell/hoverhelp.h"
#include "gui/shell/mainmenu.h"
#include "gui/shell/splashwindow.h"
#include "testkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace kavex;
using namespace kavex::testkit;

namespace {
const QString splashName = windows::Splash;
const QString menuName = windows::MainMenu;

// The offscreen platform cannot raise windows and says so every time one is shown.

int fromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Keys that type nothing; they are the only ones the walk presses on the splash, where any
// other key ends the program.
const Qt::Key silentKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                              Qt::Key_Down, Qt::Key_Home,  Qt::Key_End,
                              Qt::Key_F1,   Qt::Key_Shift, Qt::Key_PageDown};
const Qt::Key typingKeys[] = {Qt::Key_Return, Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Space,
                              Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_A,      Qt::Key_Z,
                              Qt::Key_Q,      Qt::Key_Backspace, Qt::Key_1};

bool pressesFocusedButton(Qt::Key key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}
} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietRaise> quietRaise;

    QRandomGenerator random;
    std::unique_ptr<WindowRegistry> registry;
    std::unique_ptr<QSignalSpy> ended;
    QTemporaryDir configDir;
    QString jokesDir;
    QStringList recent; // the last steps, for the failure message
    int step = 0;
    // The verdict each result window must show, worked out from the score it was opened with.
    QList<std::pair<QPointer<ResultWindow>, QString>> verdicts;
    QSet<QString> opened; // every window that was ever loaded
    int restarts = 0;
    int events = 0;        // user events and timer ticks sent
    QSet<QString> clicked; // window/control pairs clicked at least once
    int resultsOpened = 0;

    void note(const QString& what) {
        recent.append(QStringLiteral("%1: %2").arg(step).arg(what));
        if (recent.size() > 30)
            recent.removeFirst();
    }

    template <class T> const T& pick(const QList<T>& list) {
        return list.at(random.bounded(int(list.size())));
    }

    // Starts the program afresh: a new registry, the splash on screen.
    void start() {
        ended.reset();
        registry.reset();
        settle();
        verdicts.clear();
        registry = freshRegistry();
        addJokesViewer(*registry, jokesDir);
        ended = std::make_unique<QSignalSpy>(registry.get(), &WindowRegistry::programEnded);
        registry->show(splashName);
    }

    QList<DesignedWindow*> visibleWindows() const {
        QList<DesignedWindow*> windows;
        for (DesignedWindow* window : registry->loaded())
            if (window->isVisible())
                windows.append(window);
        // In a fixed order, so that a seed makes the same walk in every run.
        std::sort(windows.begin(), windows.end(), [](DesignedWindow* a, DesignedWindow* b) {
            return a->objectName() < b->objectName();
        });
        return windows;
    }

    static bool isExitButton(QWidget* widget) {
        return widget && widget->objectName() == QLatin1String("Command1") &&
               widget->window()->objectName() == menuName;
    }

    // --- the steps ---

    void click() {
        DesignedWindow* window = pick(visibleWindows());
        QList<QWidget*> targets{window};
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->isVisible() && !widget->isWindow())
                targets.append(widget);
        QWidget* target = pick(targets);
        const QRect area = target->rect();
        QPoint at = target->mapTo(window, QPoint(random.bounded(std::max(1, area.width())),
                                                 random.bounded(std::max(1, area.height()))));
        at = QPoint(std::clamp(at.x(), 0, window->width() - 1),
                    std::clamp(at.y(), 0, window->height() - 1));
        QWidget* hit = window->childAt(at);
        if (isExitButton(hit)) {
            note(QStringLiteral("(not clicking the exit button)"));
            return;
        }
        note(QStringLiteral("click %1 at %2,%3 on %4")
                 .arg(window->objectName())
                 .arg(at.x())
                 .arg(at.y())
                 .arg(hit ? hit->objectName() : QStringLiteral("the window")));
        // The click may unload the window: nothing of it is touched afterwards.
        clicked.insert(window->objectName() + u'/' + (hit ? hit->objectName() : QString()));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        ++events;
    }

    void move() {
        DesignedWindow* window = pick(visibleWindows());
        const QPoint at(random.bounded(window->width()), random.bounded(window->height()));
        note(QStringLiteral("move over %1 at %2,%3")
                 .arg(window->objectName())
                 .arg(at.x())
                 .arg(at.y()));
        QTest::mouseMove(window->windowHandle(), at);
        ++events;
    }

    void key() {
        DesignedWindow* window = pick(visibleWindows());
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        const bool splash = window->objectName() == splashName;
        const Qt::Key key = random.bounded(3) == 0 || splash
                                ? silentKeys[random.bounded(int(std::size(silentKeys)))]
                                : typingKeys[random.bounded(int(std::size(typingKeys)))];
        if (isExitButton(target) && pressesFocusedButton(key)) {
            note(QStringLiteral("(not pressing the focused exit button)"));
            return;
        }
        note(QStringLiteral("key %1 to %2/%3")
                 .arg(QKeySequence(key).toString(), window->objectName(), target->objectName()));
        QTest::keyClick(target, key);
        ++events;
    }

    void tick() {
        ++events;
        if (DesignedWindow* splash = registry->find(splashName); splash && random.bounded(2)) {
            // Its two seconds cannot be made to pass at once: the splash's tick hands over
            // only when they have. The walk hands over as the frame's click does.
            note(QStringLiteral("splash hand-over"));
            qobject_cast<SplashWindow*>(splash)->onFrameClicked();
            return;
        }
        note(QStringLiteral("polling timers"));
        for (DesignedWindow* window : registry->loaded())
            if (auto* questionnaire = qobject_cast<QuestionnaireWindow*>(window))
                questionnaire->syncAnswerPairs();
    }

    void closeBox() {
        DesignedWindow* window = pick(visibleWindows());
        note(QStringLiteral("close box of %1").arg(window->objectName()));
        window->close();
        ++events;
    }

    // The two ways out, taken on purpose and checked: the menu's exit button, and a typing
    // key on the splash. Then the program starts again.
    QString end() {
        if (DesignedWindow* menu = registry->find(menuName)) {
            note(QStringLiteral("exit button"));
            clickAt(control(menu, "Command1"));
        } else if (DesignedWindow* splash = registry->find(splashName)) {
            note(QStringLiteral("typing key on the splash"));
            QTest::keyClick(splash, Qt::Key_K);
        } else {
            return QStringLiteral("neither splash nor menu is loaded");
        }
        ++events;
        settle();
        if (ended->count() != 1)
            return QStringLiteral("the program did not end");
        if (!registry->loaded().isEmpty())
            return QStringLiteral("windows still loaded after the end");
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<DesignedWindow*>(widget) && widget->isVisible())
                return QStringLiteral("%1 still shows after the end").arg(widget->objectName());
        ++restarts;
        start();
        return {};
    }

    // --- the invariants ---

    QString checkTimers() {
        // A window's timers run from its creation; the walk ticks them from then on.
        for (DesignedWindow* window : registry->loaded()) {
            if (window->property("monkeyTimers").toBool())
                continue;
            window->setProperty("monkeyTimers", true);
            opened.insert(window->objectName());
            if (auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"))) {
                if (!timer->isActive())
                    return QStringLiteral("%1: Timer1 is not running").arg(window->objectName());
                timer->stop();
            }
        }
        return {};
    }

    QString checkWindows() {
        if (ended->count() != 0)
            return QStringLiteral("the program ended");
        QSet<QString> names;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<DesignedWindow*>(widget);
            if (!window)
                continue;
            if (names.contains(window->objectName()))
                return QStringLiteral("two windows %1").arg(window->objectName());
            names.insert(window->objectName());
            if (!registry->knows(window->objectName()))
                return QStringLiteral("unknown window %1").arg(window->objectName());
            if (registry->find(window->objectName()) != window)
                return QStringLiteral("%1 lives on, unloaded").arg(window->objectName());
        }
        DesignedWindow* splash = registry->find(splashName);
        DesignedWindow* menu = registry->find(menuName);
        if (splash && menu)
            return QStringLiteral("splash and menu are both loaded");
        if (!splash && !menu)
            return QStringLiteral("neither splash nor menu is loaded");
        if (splash && (!splash->isVisible() || registry->loaded().size() != 1))
            return QStringLiteral("the splash is not alone on screen");
        if (menu && !menu->isVisible())
            return QStringLiteral("the menu is not visible");
        return {};
    }

    static QString checkHover(DesignedWindow* window, HoverHelp* hover) {
        if (!window)
            return {};
        if (!hover->label() || !hover->texts().contains(hover->label()->text()))
            return QStringLiteral("%1: %2 shows \"%3\", none of its texts")
                .arg(window->objectName(), hover->label()->objectName(), hover->label()->text());
        return {};
    }

    QString checkQuestionnaire(QuestionnaireWindow* window) {
        static const QRegularExpression scoreText(QStringLiteral("^(0|[1-9][0-9]*)$"));
        const QString score = window->scoreLabel()->text();
        if (!score.isEmpty() && !scoreText.match(score).hasMatch())
            return QStringLiteral("%1: lblr holds \"%2\"").arg(window->objectName(), score);
        if (!window->scoreLabel()->isHidden())
            return QStringLiteral("%1: lblr is visible").arg(window->objectName());
        for (int k = 1; k <= window->pairs(); ++k) {
            QCheckBox* yes = window->box(QStringLiteral("yes%1").arg(k));
            QCheckBox* no = window->box(QStringLiteral("no%1").arg(k));
            if (yes->isHidden() && no->isHidden())
                return QStringLiteral("%1: both boxes of pair %2 hidden")
                    .arg(window->objectName())
                    .arg(k);
        }
        return {};
    }

    QString checkResult(ResultWindow* window) {
        auto known = std::find_if(verdicts.begin(), verdicts.end(),
                                  [window](const auto& entry) { return entry.first == window; });
        if (known == verdicts.end()) {
            // New since the last step: it read its questionnaire's score as it loaded.
            QuestionnaireWindow* questionnaire = nullptr;
            for (DesignedWindow* other : registry->loaded())
                if (auto* q = qobject_cast<QuestionnaireWindow*>(other);
                    q && q->definition().result.windowKey == window->objectName())
                    questionnaire = q;
            if (!questionnaire)
                return QStringLiteral("%1 opened without its questionnaire")
                    .arg(window->objectName());
            // Which band a score falls in is pinned by the scoring test; here, that the window
            // shows that band's verdict for the score its questionnaire gave.
            const std::optional<int> band =
                verdictBand(questionnaire->definition().result.bands,
                            questionnaire->scoreLabel()->text().toDouble());
            const QString expected = band ? window->verdicts().value(*band) : QString();
            known = verdicts.insert(verdicts.end(), {window, expected});
            ++resultsOpened;
        }
        const QString verdict = window->verdictLabel()->text();
        if (verdict.isEmpty() || !window->verdicts().contains(verdict))
            return QStringLiteral("%1 shows the verdict \"%2\"").arg(window->objectName(), verdict);
        if (verdict != known->second)
            return QStringLiteral("%1 shows \"%2\" instead of \"%3\"")
                .arg(window->objectName(), verdict, known->second);
        return {};
    }

    QString check() {
        verdicts.removeIf([](const auto& entry) { return entry.first.isNull(); });
        for (const QString& problem : {checkTimers(), checkWindows()})
            if (!problem.isEmpty())
                return problem;
        if (auto* menu = registry->find<MainMenu>(menuName))
            if (QString problem = checkHover(menu, menu->hoverHelp()); !problem.isEmpty())
                return problem;
        if (auto* sit = registry->find<PostureReader>(windows::PostureReader))
            if (QString problem = checkHover(sit, sit->hoverHelp()); !problem.isEmpty())
                return problem;
        if (auto* viewer = registry->find<JokesViewer>(windows::JokesViewer)) {
            const QString text = control<QLabel>(viewer, "lblTipText")->text();
            if (!viewer->state().jokes.contains(text))
                return QStringLiteral("the jokes viewer shows \"%1\", no joke").arg(text);
        }
        for (DesignedWindow* window : registry->loaded()) {
            QString problem;
            if (auto* questionnaire = qobject_cast<QuestionnaireWindow*>(window))
                problem = checkQuestionnaire(questionnaire);
            else if (auto* result = qobject_cast<ResultWindow*>(window))
                problem = checkResult(result);
            if (!problem.isEmpty())
                return problem;
        }
        return {};
    }

private slots:
    void initTestCase() {
        // No stray setting of the developer's may switch the jokes off.
        QVERIFY(configDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
        jokesDir = QFileInfo(QFINDTESTDATA("../content/TIPOFDAY.TXT")).path();
        QVERIFY(!jokesDir.isEmpty());
        quietRaise = std::make_unique<QuietRaise>();
    }

    void randomWalk() {
        const int seed = fromEnvironment("KAVEX_MONKEY_SEED", 20240);
        const int target = fromEnvironment("KAVEX_MONKEY_EVENTS", 20000);
        random.seed(quint32(seed));
        start();
        QString problem = check();
        for (step = 1; events < target && problem.isEmpty(); ++step) {
            const int roll = random.bounded(1000);
            if (roll < 3)
                problem = end();
            else if (roll < 380)
                click();
            else if (roll < 580)
                move();
            else if (roll < 830)
                key();
            else if (roll < 940)
                tick();
            else
                closeBox();
            QCoreApplication::processEvents();
            settle();
            if (problem.isEmpty())
                problem = check();
        }
        if (!problem.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\nlast steps:\n%4\nreplay: "
                                            "KAVEX_MONKEY_SEED=%1 tst_monkey")
                                 .arg(seed)
                                 .arg(step - 1)
                                 .arg(problem, recent.join(u'\n'))));

        // The walk must have reached every window for its checks to mean anything.
        QStringList missed;
        for (const QString& name : registry->names())
            if (!opened.contains(name))
                missed.append(name);
        QVERIFY2(missed.isEmpty(),
                 qPrintable(QStringLiteral("never opened: ") + missed.join(u' ')));
        qInfo("seed %d: %d events in %d steps, %d restarts, %lld windows reached, %lld controls "
              "clicked, %d result windows opened",
              seed, events, step - 1, restarts, qlonglong(opened.size()), qlonglong(clicked.size()),
              resultsOpened);
    }

    void cleanupTestCase() {
        quietRaise.reset();
        ended.reset();
        registry.reset();
        settle();
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
