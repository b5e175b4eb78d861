// The questionnaires on the one questionnaire window and result window: one table of scores
// and verdicts over all of them, in every language, and where they differ; the shared
// window's own behaviour is told on the happiness test.

#include "core/language.h"
#include "core/windowdesign.h"
#include "gui/shell/fonts.h"
#include "questionnairekit.h"
#include "questionnaires/catalogue.h"

#include <QRegularExpression>
#include <QStyle>
#include <QWindow>

using namespace kavex;
using namespace kavex::testkit;

namespace {

struct TestEntry {
    const char* form;
    QuestionnaireDefinition (*define)();
    const char* menuButton;
};

const TestEntry allTests[] = {
    {"frmLuck", happiness, "cmdtst1"},       {"frmNerv", nerves, "cmdtst2"},
    {"frmPol", oppositeSex, "cmdtst4"},      {"frmReal", reality, "Command3"},
    {"frmSelf", selfAcceptance, "Command4"}, {"frmSurp", surprise, "Command6"},
};

QuestionnaireDefinition definitionOf(const QString& form) {
    for (const TestEntry& test : allTests)
        if (form == QLatin1String(test.form))
            return test.define();
    qFatal("no test %s", qPrintable(form));
}

QStringList pairs(int from, int to) {
    QStringList names;
    for (int k = from; k <= to; ++k)
        names << QStringLiteral("yes%1").arg(k) << QStringLiteral("no%1").arg(k);
    return names;
}

QStringList boxes(const char* prefix, int count) {
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k);
    return names;
}

// The answer of every question that adds nothing: the other box of each scoring one.
QStringList otherBoxes(const QList<KeyEntry>& key) {
    QStringList names;
    for (const KeyEntry& entry : key) {
        QString box = QLatin1String(entry.box);
        names << (box.startsWith(u'y') ? box.replace(QStringLiteral("yes"), QStringLiteral("no"))
                                       : box.replace(QStringLiteral("no"), QStringLiteral("yes")));
    }
    return names;
}

QStringList scoringBoxes(const QList<KeyEntry>& key) {
    QStringList names;
    for (const KeyEntry& entry : key)
        names << QLatin1String(entry.box);
    return names;
}

QPushButton* button(QWidget* window, const char* name) {
    return control<QPushButton>(window, name);
}

} // namespace

class QuestionnairesTest : public QObject {
    Q_OBJECT

    WindowsFixture fixture;
    std::unique_ptr<WindowRegistry>& registry = fixture.registry;
    const QString luck = QStringLiteral("frmLuck");
    const QString luckRes = QStringLiteral("frmLuckRes");

    QuestionnaireWindow* open() { return openTest(*registry, luck); }

    QuestionnaireWindow* openFromMenu(const char* menuButton, const QString& form) {
        button(registry->find(windows::MainMenu), menuButton)->click();
        return registry->find<QuestionnaireWindow>(form);
    }

private slots:
    // Any warning of ours fails the test; the menu is shown, as in a real run.
    void init() { fixture.init({.failOnWarning = true, .menu = true}); }
    void cleanup() { fixture.cleanup(); }

    void scoresAndVerdicts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("scoreText");
        QTest::addColumn<int>("band"); // 1-based, as the bands are listed
        QTest::addColumn<QString>("icon");

        const auto row = [](const char* form, const char* what, const QStringList& ticks, int score,
                            int band, const QString& icon) {
            for (const QString& language : textLanguages())
                QTest::addRow("%s %s %s", qPrintable(language), form, what)
                    << language << QString::fromLatin1(form) << ticks << QString::number(score)
                    << band << icon;
        };
        // A score in each band that no other row reaches, so that every band's verdict and
        // picture are shown once; where the bands meet is tst_scoring's (bandEdges).
        const auto scores = [&](const char* form, std::initializer_list<std::pair<int, int>> cases,
                                auto iconOfBand) {
            const QList<KeyEntry> key = definitionOf(QLatin1String(form)).answerKey;
            for (auto [score, band] : cases)
                row(form, qPrintable(QStringLiteral("score %1").arg(score)),
                    ticksScoring(key, score), score, band, iconOfBand(band));
        };

        // Happiness: a face for each band; above the top band's old limit still band 1, never
        // an empty result.
        const auto face = [](int band) {
            return QStringList{"face-laughing.svg", "face-smiling.svg", "face-straight.svg",
                               "face-frowning.svg"}
                .at(band - 1);
        };
        const QList<KeyEntry> luckKey = happiness().answerKey;
        QStringList lower, higher; // the lower- and the higher-scoring answer of every question
        for (int k = 0; k < 12; ++k) {
            const bool yesLower = luckKey[k].points < luckKey[k + 12].points;
            lower << QLatin1String(yesLower ? luckKey[k].box : luckKey[k + 12].box);
            higher << QLatin1String(yesLower ? luckKey[k + 12].box : luckKey[k].box);
        }
        row("frmLuck", "nothing", {}, 0, 4, face(4));
        row("frmLuck", "yes everywhere", boxes("yes", 12), 118, 3, face(3));
        row("frmLuck", "no everywhere", boxes("no", 12), 104, 3, face(3));
        row("frmLuck", "lower answers", lower, 66, 4, face(4));
        scores("frmLuck", {{121, 2}}, face);
        row("frmLuck", "higher answers", higher, 156, 1, face(1));
        row("frmLuck", "every box", boxes("yes", 12) + boxes("no", 12), 222, 1, face(1));

        // Nerves: neighbouring bands share 2, 4, 6 and 8, where the later band and its
        // picture win; 11 and 12 belong to the top band.
        const auto nervesIcon = [](int band) {
            return QStringList{"lightning.svg", "match.svg", "rain-cloud.svg", "snowflake.svg",
                               "sun.svg"}
                .at(band - 1);
        };
        const QList<KeyEntry> nervesKey = nerves().answerKey;
        row("frmNerv", "nothing", {}, 0, 1, nervesIcon(1));
        row("frmNerv", "other answers", otherBoxes(nervesKey), 0, 1, nervesIcon(1));
        row("frmNerv", "yes everywhere", boxes("yes", 12), 6, 4, nervesIcon(4));
        row("frmNerv", "no everywhere", boxes("no", 12), 6, 4, nervesIcon(4));
        scores("frmNerv", {{3, 2}, {5, 3}, {11, 5}}, nervesIcon);

        const auto fixed = [](const char* picture) {
            return [picture](int) { return QString::fromLatin1(picture); };
        };
        const QList<KeyEntry> polKey = oppositeSex().answerKey;
        row("frmPol", "nothing", {}, 0, 3, "opposite-sex.svg");
        row("frmPol", "other answers", otherBoxes(polKey), 0, 3, "opposite-sex.svg");
        scores("frmPol", {{6, 2}, {9, 1}}, fixed("opposite-sex.svg"));

        row("frmReal", "nothing", {}, 0, 4, "reality.svg");
        row("frmReal", "no everywhere", boxes("no", 10), 0, 4, "reality.svg");
        scores("frmReal", {{6, 3}, {10, 2}, {16, 1}}, fixed("reality.svg"));

        const QList<KeyEntry> selfKey = selfAcceptance().answerKey;
        row("frmSelf", "other answers", otherBoxes(selfKey), 0, 4, "zigzag-arrow.svg");
        row("frmSelf", "yes everywhere", boxes("yes", 10), 7, 2, "zigzag-arrow.svg");
        row("frmSelf", "no everywhere", boxes("no", 10), 3, 3, "zigzag-arrow.svg");
        scores("frmSelf", {{8, 1}}, fixed("zigzag-arrow.svg"));

        const QList<KeyEntry> surpKey = surprise().answerKey;
        row("frmSurp", "nothing", {}, 0, 3, "heart.svg");
        row("frmSurp", "other answers", otherBoxes(surpKey), 0, 3, "heart.svg");
        row("frmSurp", "yes everywhere", boxes("yes", 11), 18, 2, "heart.svg");
        row("frmSurp", "no everywhere", boxes("no", 11), 15, 2, "heart.svg");
        scores("frmSurp", {{24, 1}}, fixed("heart.svg"));
    }
    void scoresAndVerdicts() {
        QFETCH(QString, language);
        QFETCH(QString, form);
        QFETCH(QStringList, ticks);
        QFETCH(QString, scoreText);
        QFETCH(int, band);
        QFETCH(QString, icon);
        fixture.restartIn(language);

        QuestionnaireWindow* q = openTest(*registry, form);
        tick(q, ticks);
        ResultWindow* result = pressReady(*registry, q);
        QCOMPARE(q->scoreLabel()->text(), scoreText);
        QVERIFY(!q->isVisible());
        QCOMPARE(registry->find(form), q);
        QVERIFY(result && result->isVisible());
        const QString verdict = result->verdictLabel()->text();
        QCOMPARE(verdict, result->verdicts().at(band - 1));
        QVERIFY(!verdict.trimmed().isEmpty());
        // Only these two verdicts open with a space, and with one only.
        const bool leadingSpace = (form == QLatin1String("frmSelf") && band == 4) ||
                                  (form == QLatin1String("frmSurp") && band == 3);
        QCOMPARE(verdict.startsWith(u' '), leadingSpace);
        QVERIFY(!verdict.startsWith(QStringLiteral("  ")));
        QCOMPARE(result->windowIcon().cacheKey(), pictureIcon(icon).cacheKey());
        QCOMPARE(result->windowTitle(), language == designLanguage ? QStringLiteral("Результат")
                                                                   : QStringLiteral("Result"));
        if (language != designLanguage) {
            static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
            QVERIFY2(!verdict.contains(cyrillic), qPrintable(verdict));
        }
    }

    void resultOkKeepsTheTicks_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("menuButton");
        QTest::addColumn<QString>("closeButton");
        QTest::addColumn<int>("lowestBand");
        QTest::addColumn<int>("topBand");
        const auto test = [](const char* form, const char* menu, const char* close, int lowest,
                             int top) {
            QTest::newRow(form) << QString::fromLatin1(form) << QString::fromLatin1(menu)
                                << QString::fromLatin1(close) << lowest << top;
        };
        test("frmNerv", "cmdtst2", "Command1", 1, 5);
        test("frmPol", "cmdtst4", "OKButton", 3, 1);
        test("frmReal", "Command3", "OKButton", 4, 1);
        test("frmSelf", "Command4", "OKButton", 4, 1);
        test("frmSurp", "Command6", "OKButton", 3, 1);
    }
    void resultOkKeepsTheTicks() {
        QFETCH(QString, form);
        QFETCH(QString, menuButton);
        QFETCH(QString, closeButton);
        QFETCH(int, lowestBand);
        QFETCH(int, topBand);

        const QStringList scoring = scoringBoxes(definitionOf(form).answerKey);
        QuestionnaireWindow* q = openFromMenu(qPrintable(menuButton), form);
        QVERIFY(q && q->isVisible());
        tick(q, {scoring.first()});
        ResultWindow* result = pressReady(*registry, q);
        QCOMPARE(result->verdictLabel()->text(), result->verdicts().at(lowestBand - 1));
        const QString resultForm = result->objectName();
        button(result, qPrintable(closeButton))->click();
        QVERIFY(!registry->find(resultForm));
        const QPointer<QuestionnaireWindow> kept = q;
        settle();
        QVERIFY(kept); // still there, hidden, as it was left
        QCOMPARE(registry->find(form), q);
        QVERIFY(!q->isVisible());

        QCOMPARE(openFromMenu(qPrintable(menuButton), form), q);
        QVERIFY(q->isVisible());
        QVERIFY(q->box(scoring.first())->isChecked());
        // The next "Готов!" opens a new result window that judges the current ticks.
        tick(q, scoring);
        result = pressReady(*registry, q);
        QCOMPARE(q->scoreLabel()->text(),
                 QString::number(q->definition().answerKey.size() *
                                 q->definition().answerKey.first().points));
        QCOMPARE(result->verdictLabel()->text(), result->verdicts().at(topBand - 1));
    }

    void escapeAndEnterPressNothing_data() {
        QTest::addColumn<QString>("form");
        for (const TestEntry& test : allTests)
            if (!test.define().escPressesCancel)
                QTest::newRow(test.form) << QString::fromLatin1(test.form);
    }
    void escapeAndEnterPressNothing() {
        QFETCH(QString, form);
        QuestionnaireWindow* q = openTest(*registry, form);
        QVERIFY(QTest::qWaitForWindowActive(q));
        QTest::keyClick(q->focusWidget(), Qt::Key_Escape);
        QVERIFY(q->isVisible());
        // No default button either: Enter on a box presses nothing.
        q->box(QStringLiteral("yes1"))->setFocus();
        QTest::keyClick(q->focusWidget(), Qt::Key_Return);
        QVERIFY(q->isVisible());
        QVERIFY(!registry->find(q->definition().result.windowKey));
    }

    void focusOrder_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("order");
        const QStringList buttons{QStringLiteral("CancelButton"), QStringLiteral("OKButton")};
        QTest::newRow("frmLuck") << "frmLuck"
                                 << QStringList{"OKButton", "CancelButton"} + pairs(1, 12);
        QTest::newRow("frmNerv") << "frmNerv"
                                 << QStringList{"OKButton", "CancelButton"} + pairs(1, 12);
        QTest::newRow("frmPol") << "frmPol" << pairs(1, 10) + buttons;
        QTest::newRow("frmReal") << "frmReal" << pairs(1, 10) + buttons;
        QTest::newRow("frmSelf") << "frmSelf" << pairs(1, 10) + buttons;
        // The eleventh pair comes after the buttons.
        QTest::newRow("frmSurp") << "frmSurp" << pairs(1, 10) + buttons + pairs(11, 11);
    }
    void focusOrder() {
        QFETCH(QString, form);
        QFETCH(QStringList, order);
        QuestionnaireWindow* q = openTest(*registry, form);
        QVERIFY(QTest::qWaitForWindowActive(q));
        for (const QString& name : order) {
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    }

    void enterPressesTheFocusedButton() {
        // The happiness test opens with the focus on "Готов!", and Enter presses it; it has no
        // default button, so Enter on a box presses nothing (escapeAndEnterPressNothing).
        QuestionnaireWindow* q = open();
        QVERIFY(QTest::qWaitForWindowActive(q));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("OKButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(registry->find(luckRes));
    }

    void questionnaireWindows_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QStringList>("labels"); // the question label of each row, top down
        QTest::addColumn<double>("instructionPoints");
        QTest::addColumn<bool>("escCancels");
        const auto labels = [](std::initializer_list<int> numbers) {
            QStringList names;
            for (int n : numbers)
                names << QStringLiteral("Label%1").arg(n);
            return names;
        };
        const auto row = [](const char* language, const char* form, const QString& caption,
                            const QString& instruction, const QStringList& rows, double points,
                            bool escCancels) {
            QTest::addRow("%s %s", language, form)
                << QString::fromLatin1(language) << QString::fromLatin1(form) << caption
                << instruction << rows << points << escCancels;
        };
        const QStringList luckLabels = labels({1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        const QStringList tenLabels = labels({1, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        const QStringList selfLabels = labels({1, 4, 5, 7, 8, 6, 9, 10, 11, 12});
        const QStringList surpLabels = labels({1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});

        const QString answer = QStringLiteral("Ответьте «Да» или «Нет».");
        row("ru", "frmLuck", QStringLiteral("Способны ли вы обрести счастие?"),
            QStringLiteral("Отметьте выбранные вами варианты ответов на каждый из приведенных ниже "
                           "вопросов. Старайтесь отвечать честно."),
            luckLabels, 8.25, true);
        row("ru", "frmNerv", QStringLiteral("Крепкие ли у вас нервы?"), answer, luckLabels, 9.75,
            false);
        row("ru", "frmPol", QStringLiteral("Понимаете ли вы лиц противоположного пола?"),
            QStringLiteral("Ответьте, являются ли данные утверждения истинными или ложными."),
            tenLabels, 9.75, false);
        row("ru", "frmReal", QStringLiteral("Прячетесь ли вы от реальности?"), answer, tenLabels,
            9.75, false);
        row("ru", "frmSelf", QStringLiteral("Насколько хорошо вы уживаетесь с самим собой?"),
            answer, selfLabels, 9.75, false);
        row("ru", "frmSurp", QStringLiteral("Тест-сюрприз"), answer, surpLabels, 9.75, false);

        const QString answerEn = QStringLiteral("Answer \u201cYes\u201d or \u201cNo\u201d.");
        row("en", "frmLuck", QStringLiteral("Are you capable of happiness?"),
            QStringLiteral("Tick your answer to each of the questions below. Try to answer "
                           "honestly."),
            luckLabels, 8.25, true);
        row("en", "frmNerv", QStringLiteral("Do you have nerves of steel?"), answerEn, luckLabels,
            9.75, false);
        row("en", "frmPol", QStringLiteral("Do you understand the opposite sex?"),
            QStringLiteral("Decide whether each of these statements is true or false."), tenLabels,
            9.75, false);
        row("en", "frmReal", QStringLiteral("Are you hiding from reality?"), answerEn, tenLabels,
            9.75, false);
        row("en", "frmSelf", QStringLiteral("How well do you get on with yourself?"), answerEn,
            selfLabels, 9.75, false);
        row("en", "frmSurp", QStringLiteral("Surprise test"), answerEn, surpLabels, 9.75, false);
    }
    void questionnaireWindows() {
        QFETCH(QString, language);
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QString, instruction);
        QFETCH(QStringList, labels);
        QFETCH(double, instructionPoints);
        QFETCH(bool, escCancels);
        fixture.restartIn(language);
        const QString yesWord =
            language == designLanguage ? QStringLiteral("Да") : QStringLiteral("Yes");
        const QString noWord =
            language == designLanguage ? QStringLiteral("Нет") : QStringLiteral("No");

        QuestionnaireWindow* q = openTest(*registry, form);
        QCOMPARE(q->windowTitle(), caption);
        QCOMPARE(q->pairs(), int(labels.size()));
        auto* label2 = control<QLabel>(q, "Label2");
        QCOMPARE(label2->text(), instruction);
        QCOMPARE(label2->font(),
                 designFont(QStringLiteral("MS Sans Serif"), instructionPoints, Bold));
        auto* header = control<QLabel>(q, "Label3");
        QCOMPARE(header->text(), language == designLanguage
                                     ? QStringLiteral("Да              Нет")
                                     : QStringLiteral("Yes               No"));
        QVERIFY(q->scoreLabel()->isHidden());
        QVERIFY(q->scoreLabel()->text().isEmpty());

        QList<QLabel*> questions;
        for (QLabel* label : q->findChildren<QLabel*>())
            if (!QStringList{"Label2", "Label3", "lblr"}.contains(label->objectName()))
                questions << label;
        QCOMPARE(questions.size(), labels.size());
        for (int k = 1; k <= q->pairs(); ++k) {
            QCheckBox* yes = q->box(QStringLiteral("yes%1").arg(k));
            QCheckBox* no = q->box(QStringLiteral("no%1").arg(k));
            QCOMPARE(yes->y(), no->y());
            // The header stands over both columns and above the first row.
            QVERIFY(header->geometry().left() <= yes->x());
            QVERIFY(header->geometry().right() >= no->x());
            QVERIFY(header->geometry().bottom() < yes->y());
            // The question beside a pair is the label whose middle is nearest the boxes'.
            const auto distance = [&](QLabel* label) {
                return qAbs(label->geometry().center().y() - yes->geometry().center().y());
            };
            QLabel* beside =
                *std::min_element(questions.begin(), questions.end(),
                                  [&](QLabel* a, QLabel* b) { return distance(a) < distance(b); });
            QCOMPARE(beside->objectName(), labels.at(k - 1));
            QVERIFY(beside->geometry().right() < yes->x());
            QVERIFY(!beside->text().isEmpty());
            QCOMPARE(yes->accessibleName(), yesWord + QStringLiteral(" — ") + beside->text());
            QCOMPARE(no->accessibleName(), noWord + QStringLiteral(" — ") + beside->text());
            QVERIFY(yes->text().isEmpty() && no->text().isEmpty()); // the label says it
        }
        QCOMPARE(q->cancelButton() == control<QPushButton>(q, "CancelButton"), escCancels);
        QVERIFY(!q->defaultButton());
    }

    void resultWindows_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("verdictLabel");
        QTest::addColumn<QString>("closeButton");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("ownFrame"); // sizable, minimise and maximise, taskbar
        const auto window = [](const char* form, const char* label, const char* close, bool italic,
                               double points, bool ownFrame) {
            QTest::addRow("%sRes", form)
                << QString::fromLatin1(form) << QString::fromLatin1(label)
                << QString::fromLatin1(close) << italic << points << ownFrame;
        };
        window("frmLuck", "lblres", "OKButton", true, 9.75, false);
        window("frmNerv", "lblres", "Command1", true, 9.75, true);
        window("frmPol", "lblres", "OKButton", true, 9.75, false);
        window("frmReal", "lblres", "OKButton", false, 8.25, false);
        window("frmSelf", "lbla", "OKButton", true, 9.75, false);
        window("frmSurp", "lblres", "OKButton", true, 9.75, false);
    }
    void resultWindows() {
        QFETCH(QString, form);
        QFETCH(QString, verdictLabel);
        QFETCH(QString, closeButton);
        QFETCH(bool, italic);
        QFETCH(double, points);
        QFETCH(bool, ownFrame);

        ResultWindow* result = pressReady(*registry, openTest(*registry, form));
        QCOMPARE(result->verdictLabel(), control<QLabel>(result, qPrintable(verdictLabel)));
        QCOMPARE(result->verdictLabel()->font(),
                 designFont(QStringLiteral("MS Sans Serif"), points, italic ? Italic : Regular));
        QCOMPARE(result->verdicts().size(), definitionOf(form).result.bands.size());

        const Qt::WindowFlags flags = result->windowFlags();
        QCOMPARE(result->minimumSize() != result->maximumSize(), ownFrame);
        QCOMPARE(result->windowType(), Qt::Window);
        QCOMPARE(result->design().taskbar, ownFrame);
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), ownFrame);
        QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), ownFrame);
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));

        // The close button is the only focus and Enter presses it; Esc presses nothing.
        QPushButton* close = button(result, qPrintable(closeButton));
        QCOMPARE(close->text(), QStringLiteral("OK"));
        QCOMPARE(close->font(), windowFont());
        QVERIFY(QTest::qWaitForWindowActive(result));
        QCOMPARE(QApplication::focusWidget(), close);
        // A click on the verdict, and a drag that selects some of it, leave the focus there.
        QLabel* verdict = result->verdictLabel();
        QVERIFY(!verdict->text().isEmpty());
        clickAt(verdict, QPoint(10, 10));
        QCOMPARE(QApplication::focusWidget(), close);
        QWindow* window = result->windowHandle();
        const QPoint from = verdict->mapTo(result, QPoint(2, 8));
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + QPoint(verdict->width() / 2, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(verdict->width() / 2, 0));
        QVERIFY(verdict->hasSelectedText());
        QCOMPARE(QApplication::focusWidget(), close);
        const QString name = result->objectName();
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(registry->find(name), result);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(!registry->find(name));
    }

    void pollingHidesTheOtherBox() {
        QuestionnaireWindow* q = open();
        QCheckBox* yes3 = q->box(QStringLiteral("yes3"));
        QCheckBox* no3 = q->box(QStringLiteral("no3"));
        yes3->click();
        QVERIFY(no3->isVisible()); // not before the timer ticks
        QTRY_VERIFY_WITH_TIMEOUT(no3->isHidden(), 1000);
        QVERIFY(yes3->isChecked() && !yes3->isHidden());
        yes3->click();
        QTRY_VERIFY_WITH_TIMEOUT(!no3->isHidden(), 1000);

        // The timer keeps running while the window is hidden.
        q->box(QStringLiteral("no5"))->click();
        q->hide();
        QTRY_VERIFY_WITH_TIMEOUT(q->box(QStringLiteral("yes5"))->isHidden(), 1000);
    }

    // A box is its whole design rectangle (1215 x 495 twips; 375 and 735 wide on row 1), not
    // just the square drawn at its left: a click at its far corner ticks it too. The design
    // lets the "Нет" boxes run past the window's right edge and each row's boxes overlap the
    // next row's by a pixel, so the far corner is that of the part that shows.
    void wholeBoxTakesTheClick_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("designWidth"); // twips
        for (auto [name, width] : {std::pair{"yes1", 375}, std::pair{"no1", 735},
                                   std::pair{"yes4", 1215}, std::pair{"no12", 1215}})
            QTest::newRow(name) << QString::fromLatin1(name) << width;
    }
    void wholeBoxTakesTheClick() {
        QFETCH(QString, box);
        QFETCH(int, designWidth);
        QuestionnaireWindow* q = open();
        QVERIFY(QTest::qWaitForWindowExposed(q));
        QCheckBox* answer = q->box(box);
        QCOMPARE(answer->size(), twipsSize(designWidth, 495));
        const QRect shown = answer->geometry() & q->rect();
        QPoint farCorner = shown.bottomRight();
        while (q->childAt(farCorner) != answer && farCorner.y() > shown.center().y())
            farCorner.ry() -= 1;
        QVERIFY(farCorner.y() >= shown.bottom() - 2);
        farCorner = answer->mapFrom(q, farCorner);
        QVERIFY(farCorner.x() > answer->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4);

        clickAt(answer, farCorner);
        QVERIFY(answer->isChecked());
        clickAt(answer, QPoint(farCorner.x(), 0));
        QVERIFY(!answer->isChecked());
        // The keyboard ticks it as before.
        answer->setFocus();
        QTest::keyClick(answer, Qt::Key_Space);
        QVERIFY(answer->isChecked());
    }

    void bothTickedStayVisible() {
        QuestionnaireWindow* q = open();
        QCheckBox* yes = q->box(QStringLiteral("yes7"));
        QCheckBox* no = q->box(QStringLiteral("no7"));
        yes->click();
        no->click(); // within one polling interval
        q->syncAnswerPairs();
        QVERIFY(!yes->isHidden());
        QVERIFY(!no->isHidden());
        QCOMPARE(q->score(), 15 + 7); // both ticks count while both stand
        no->click();                  // the user takes one back
        q->syncAnswerPairs();
        QVERIFY(yes->isChecked());
        QVERIFY(no->isHidden());
        QVERIFY(!yes->isHidden());
    }

    void cancelKeepsTicks() {
        QuestionnaireWindow* q = open();
        tick(q, {QStringLiteral("yes1"), QStringLiteral("no2")});
        q->syncAnswerPairs();
        q->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        QVERIFY(!q->isVisible());
        QVERIFY(!registry->find(luckRes));
        QCOMPARE(open(), q);
        QVERIFY(q->isVisible());
        QVERIFY(q->box(QStringLiteral("yes1"))->isChecked());
        QVERIFY(q->box(QStringLiteral("no2"))->isChecked());
        QVERIFY(q->box(QStringLiteral("no1"))->isHidden());
    }

    void escapePressesCancel() {
        QuestionnaireWindow* q = open();
        QVERIFY(QTest::qWaitForWindowActive(q));
        tick(q, {QStringLiteral("yes4")});
        QTest::keyClick(q->focusWidget(), Qt::Key_Escape);
        QVERIFY(!q->isVisible());
        QCOMPARE(registry->find(luck), q);
        QVERIFY(!registry->find(luckRes));
    }

    void resultOkStartsTheNextOpeningUnticked() {
        QuestionnaireWindow* q = open();
        QPointer<QuestionnaireWindow> first = q;
        tick(q, {QStringLiteral("yes1")});
        ResultWindow* result = pressReady(*registry, q);
        result->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        QVERIFY(!registry->find(luck));
        QVERIFY(!registry->find(luckRes));
        settle();
        QVERIFY(!first);
        QuestionnaireWindow* again = open();
        QVERIFY(!again->box(QStringLiteral("yes1"))->isChecked());
        QCOMPARE(again->scoreLabel()->text(), QString());
    }

    void resultCloseBoxKeepsTicks() {
        QuestionnaireWindow* q = open();
        tick(q, {QStringLiteral("yes1")});
        ResultWindow* result = pressReady(*registry, q);
        QVERIFY(!result->close()); // the registry unloads it instead
        QVERIFY(!registry->find(luckRes));
        QCOMPARE(open(), q);
        QVERIFY(q->box(QStringLiteral("yes1"))->isChecked());
    }

    void secondReadyKeepsTheFirstVerdict() {
        QuestionnaireWindow* q = open();
        ResultWindow* result = pressReady(*registry, q); // 0: band 4
        const QString first = result->verdictLabel()->text();
        const qint64 icon = result->windowIcon().cacheKey();
        open();
        tick(q, boxes("yes", 12)); // 118: band 3
        QCOMPARE(pressReady(*registry, q), result);
        QCOMPARE(q->scoreLabel()->text(), QStringLiteral("118"));
        QCOMPARE(result->verdictLabel()->text(), first);
        QCOMPARE(result->windowIcon().cacheKey(), icon);
    }

    void questionnaireCloseBoxStartsAfresh() {
        QuestionnaireWindow* q = open();
        tick(q, {QStringLiteral("no9")});
        q->close();
        QVERIFY(!registry->find(luck));
        QVERIFY(!open()->box(QStringLiteral("no9"))->isChecked());
    }

    void menuOpensTheHappinessTest() {
        auto* menu = registry->find(windows::MainMenu);
        menu->findChild<QPushButton*>(QStringLiteral("cmdtst1"))->click();
        menu->findChild<QPushButton*>(QStringLiteral("cmdtst1"))->click();
        QuestionnaireWindow* q = registry->find<QuestionnaireWindow>(luck);
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->windowTitle(), QStringLiteral("Способны ли вы обрести счастие?"));
        QCOMPARE(registry->loaded().size(), 2);
    }
    void nervesResultStartsWithoutIcon() {
        // Only a band gives it an icon; with no score to read it has none.
        DesignedWindow* result = registry->load(QStringLiteral("frmNervRes"));
        QVERIFY(result->windowIcon().isNull());
        QVERIFY(control<QLabel>(result, "lblres")->text().isEmpty());
    }

    void surpriseRevealsItsSubjectOnlyInTheResult() {
        const QString reveal = QStringLiteral("Секрет этого теста заключается в\u00a0том, что он "
                                              "раскрывает истинное отношение к\u00a0сексу.");
        const QRegularExpression subject(QStringLiteral("секс"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY(subject.match(reveal).hasMatch()); // the pattern itself finds the word

        QuestionnaireWindow* q = openTest(*registry, QStringLiteral("frmSurp"));
        QStringList shown{q->windowTitle()};
        for (QWidget* widget : q->findChildren<QWidget*>()) {
            shown << widget->accessibleName() << widget->toolTip();
            if (auto* label = qobject_cast<QLabel*>(widget))
                shown << label->text();
            if (auto* pushButton = qobject_cast<QPushButton*>(widget))
                shown << pushButton->text();
        }
        for (const QString& text : std::as_const(shown))
            QVERIFY2(!subject.match(text).hasMatch(), qPrintable(text));

        const QStringList scoring = scoringBoxes(q->definition().answerKey);
        for (int answers : {0, 6, 11}) {
            tick(q, scoring.mid(0, answers));
            ResultWindow* result = pressReady(*registry, q);
            auto* label1 = control<QLabel>(result, "Label1");
            QCOMPARE(label1->text(), reveal);
            QCOMPARE(label1->font(), designFont(QStringLiteral("MS Sans Serif"), 8.25, Bold));
            QVERIFY(label1->geometry().bottom() < result->verdictLabel()->y());
            QVERIFY(!result->verdictLabel()->text().isEmpty());
            button(result, "OKButton")->click();
            settle();
            openTest(*registry, QStringLiteral("frmSurp"));
        }
    }
};

QTEST_MAIN(QuestionnairesTest)
#include "tst_questionnaires.moc"
