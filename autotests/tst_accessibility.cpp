// What assistive technology is told about every window: each is a window with its caption
// for a name, every control on it has a name, an answer box says which answer to which
// question it is, and a result window's verdict is readable.

#include "gui/questionnaires/questionnairewindow.h"
#include "gui/questionnaires/resultwindow.h"
#include "testkit.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace kavex;
using namespace kavex::testkit;

namespace {
QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface under one, depth first, with the widget it stands for.
void collect(QAccessibleInterface* parent, QList<QAccessibleInterface*>& all) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (QAccessibleInterface* child = parent->child(i)) {
            all.append(child);
            collect(child, all);
        }
    }
}
} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    WindowsFixture fixture;
    std::unique_ptr<WindowRegistry>& registry = fixture.registry;

private slots:
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void everyWindowAndControlIsNamed_data() { addRowPerWindow(); }
    void everyWindowAndControlIsNamed() {
        QFETCH(QString, form);
        DesignedWindow* window = registry->show(form);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QAccessibleInterface* iface = accessibleOf(window);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QVERIFY(!iface->text(QAccessible::Name).trimmed().isEmpty());
        if (!window->windowTitle().isEmpty())
            QCOMPARE(iface->text(QAccessible::Name), window->windowTitle());

        QList<QAccessibleInterface*> controls;
        collect(iface, controls);
        QVERIFY(!controls.isEmpty());
        // A result window shown on its own has no score and so no verdict; verdicts are read
        // below, through their questionnaires.
        const auto* result = qobject_cast<ResultWindow*>(window);
        const QObject* verdict = result ? result->verdictLabel() : nullptr;
        for (QAccessibleInterface* control : controls) {
            if (control->state().invisible || control->object() == verdict)
                continue;
            const QString what = QStringLiteral("%1 %2").arg(
                form, control->object() ? control->object()->objectName() : QStringLiteral("?"));
            switch (control->role()) {
            case QAccessible::PushButton:
            case QAccessible::CheckBox:
            case QAccessible::StaticText:
            case QAccessible::Graphic:
                QVERIFY2(!control->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
                break;
            default:
                break;
            }
        }
    }

    void answerBoxesNameAnswerAndQuestion_data() {
        addRowPerWindow([](DesignedWindow* window) { return window->findChild<QCheckBox*>(); });
    }
    void answerBoxesNameAnswerAndQuestion() {
        QFETCH(QString, form);
        auto* window = qobject_cast<QuestionnaireWindow*>(registry->show(form));
        QVERIFY(window);
        const QStringList header =
            control<QLabel>(window, "Label3")->text().split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(header.size(), 2);
        QStringList questions;
        for (const QLabel* label : window->findChildren<QLabel*>())
            questions.append(label->text());
        for (int k = 1; k <= window->pairs(); ++k) {
            for (int answer = 0; answer < 2; ++answer) {
                QCheckBox* box =
                    window->box(QStringLiteral("%1%2").arg(answer ? "no" : "yes").arg(k));
                QVERIFY(box);
                const QString name = accessibleOf(box)->text(QAccessible::Name);
                const QString prefix = header[answer] + QStringLiteral(" — ");
                QVERIFY2(name.startsWith(prefix), qPrintable(name));
                QVERIFY2(questions.contains(name.mid(prefix.size())), qPrintable(name));
            }
            // Both boxes of a pair ask the same question.
            QCOMPARE(accessibleOf(window->box(QStringLiteral("yes%1").arg(k)))
                         ->text(QAccessible::Name)
                         .section(QStringLiteral(" — "), 1),
                     accessibleOf(window->box(QStringLiteral("no%1").arg(k)))
                         ->text(QAccessible::Name)
                         .section(QStringLiteral(" — "), 1));
        }
    }

    void verdictIsReadable_data() {
        addRowPerWindow(
            [](DesignedWindow* window) { return qobject_cast<QuestionnaireWindow*>(window); });
    }
    void verdictIsReadable() {
        QFETCH(QString, form);
        auto* questionnaire = qobject_cast<QuestionnaireWindow*>(registry->show(form));
        QVERIFY(questionnaire);
        for (int k = 1; k <= questionnaire->pairs(); ++k)
            questionnaire->box(QStringLiteral("yes%1").arg(k))->setChecked(true);
        control<QPushButton>(questionnaire, "OKButton")->click();
        auto* result = registry->find<ResultWindow>(questionnaire->definition().result.windowKey);
        QVERIFY(result && result->isVisible());
        const QString verdict = result->verdictLabel()->text();
        QVERIFY(result->verdicts().contains(verdict));
        QAccessibleInterface* label = accessibleOf(result->verdictLabel());
        QCOMPARE(label->role(), QAccessible::StaticText);
        QCOMPARE(label->text(QAccessible::Name), verdict);
        QVERIFY(!label->state().invisible);
        // A screen reader speaks the window's description with its caption as it opens,
        // before the focused "OK": every text a sighted user reads there, top to bottom.
        QList<QLabel*> labels;
        for (QLabel* shown : result->findChildren<QLabel*>())
            if (shown->isVisible() && !shown->text().isEmpty())
                labels.append(shown);
        std::sort(labels.begin(), labels.end(),
                  [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        QStringList read;
        for (QLabel* shown : std::as_const(labels))
            read.append(shown->text());
        QVERIFY(read.contains(verdict));
        QCOMPARE(accessibleOf(result)->text(QAccessible::Description), read.join(u'\n'));
    }

    void questionnaireDescribesItselfByItsInstruction_data() { verdictIsReadable_data(); }
    void questionnaireDescribesItselfByItsInstruction() {
        QFETCH(QString, form);
        auto* questionnaire = qobject_cast<QuestionnaireWindow*>(registry->show(form));
        QVERIFY(questionnaire);
        const QString instruction = control<QLabel>(questionnaire, "Label2")->text();
        QVERIFY(!instruction.isEmpty());
        QCOMPARE(accessibleOf(questionnaire)->text(QAccessible::Description), instruction);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
