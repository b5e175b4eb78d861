// The shared questionnaire and result windows, told on the happiness test.

#include "core/windowdesign.h"
#include "questionnairekit.h"
#include "questionnaires/catalogue.h"

#include <QSignalSpy>
#include <QStyle>

using namespace kavex;
using namespace kavex::testkit;

class QuestionnaireTest : public QObject {
    Q_OBJECT

    MenuFixture fixture;
    std::unique_ptr<Forms>& forms = fixture.forms;
    const QString luck = QStringLiteral("frmLuck");
    const QString luckRes = QStringLiteral("frmLuckRes");

    QuestionnaireWindow* open() { return openTest(*forms, luck); }

    static QStringList boxes(const char* prefix) {
        QStringList names;
        for (int k = 1; k <= 12; ++k)
            names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k);
        return names;
    }

private slots:
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void scoresAndVerdicts_data() {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("scoreText");
        QTest::addColumn<int>("band"); // 1-based, as the bands are listed
        QTest::addColumn<QString>("picture");

        const QList<KeyEntry> key = happiness().answerKey;
        QStringList lower; // the lower-scoring answer of every question
        for (int k = 0; k < 12; ++k)
            lower << QLatin1String(key[k].points < key[k + 12].points ? key[k].box
                                                                      : key[k + 12].box);
        QStringList higher;
        for (int k = 0; k < 12; ++k)
            higher << QLatin1String(key[k].points >= key[k + 12].points ? key[k].box
                                                                        : key[k + 12].box);
        QTest::newRow("nothing") << QStringList() << "0" << 4 << "img1";
        QTest::newRow("yes everywhere") << boxes("yes") << "118" << 3 << "img2";
        QTest::newRow("no everywhere") << boxes("no") << "104" << 3 << "img2";
        QTest::newRow("lower answers") << lower << "66" << 4 << "img1";
        for (auto [score, band, picture] :
             {std::tuple{79, 4, "img1"}, std::tuple{80, 3, "img2"}, std::tuple{120, 3, "img2"},
              std::tuple{121, 2, "img3"}, std::tuple{135, 2, "img3"}, std::tuple{136, 1, "img4"},
              std::tuple{150, 1, "img4"}})
            QTest::addRow("edge %d", score)
                << ticksScoring(key, score) << QString::number(score) << band << picture;
        // Above the top band's old limit: still band 1, never an empty result.
        QTest::newRow("higher answers") << higher << "156" << 1 << "img4";
        QTest::newRow("every box") << boxes("yes") + boxes("no") << "222" << 1 << "img4";
    }
    void scoresAndVerdicts() {
        QFETCH(QStringList, ticks);
        QFETCH(QString, scoreText);
        QFETCH(int, band);
        QFETCH(QString, picture);

        QuestionnaireWindow* q = open();
        tick(q, ticks);
        ResultWindow* result = pressReady(*forms, q);
        QCOMPARE(q->scoreLabel()->text(), scoreText);
        QVERIFY(!q->isVisible());
        QVERIFY(result && result->isVisible());
        QCOMPARE(result->verdictLabel()->objectName(), QStringLiteral("lblres"));
        QCOMPARE(result->verdictLabel()->text(), result->verdicts().at(band - 1));
        QVERIFY(!result->verdictLabel()->text().isEmpty());
        QCOMPARE(result->windowIcon().cacheKey(), iconOf(result, qPrintable(picture)));
        QCOMPARE(result->windowTitle(), QStringLiteral("Результат"));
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
        QVERIFY(!forms->find(luckRes));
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
        QCOMPARE(forms->find(luck), q);
        QVERIFY(!forms->find(luckRes));
    }

    void resultOkStartsTheNextOpeningUnticked() {
        QuestionnaireWindow* q = open();
        QPointer<QuestionnaireWindow> first = q;
        tick(q, {QStringLiteral("yes1")});
        ResultWindow* result = pressReady(*forms, q);
        result->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        QVERIFY(!forms->find(luck));
        QVERIFY(!forms->find(luckRes));
        settle();
        QVERIFY(!first);
        QuestionnaireWindow* again = open();
        QVERIFY(!again->box(QStringLiteral("yes1"))->isChecked());
        QCOMPARE(again->scoreLabel()->text(), QString());
    }

    void resultCloseBoxKeepsTicks() {
        QuestionnaireWindow* q = open();
        tick(q, {QStringLiteral("yes1")});
        ResultWindow* result = pressReady(*forms, q);
        QVERIFY(!result->close()); // the registry unloads it instead
        QVERIFY(!forms->find(luckRes));
        QCOMPARE(open(), q);
        QVERIFY(q->box(QStringLiteral("yes1"))->isChecked());
    }

    void secondReadyKeepsTheFirstVerdict() {
        QuestionnaireWindow* q = open();
        ResultWindow* result = pressReady(*forms, q); // 0: band 4
        const QString first = result->verdictLabel()->text();
        const qint64 icon = result->windowIcon().cacheKey();
        open();
        tick(q, boxes("yes")); // 118: band 3
        QCOMPARE(pressReady(*forms, q), result);
        QCOMPARE(q->scoreLabel()->text(), QStringLiteral("118"));
        QCOMPARE(result->verdictLabel()->text(), first);
        QCOMPARE(result->windowIcon().cacheKey(), icon);
    }

    void questionnaireCloseBoxStartsAfresh() {
        QuestionnaireWindow* q = open();
        tick(q, {QStringLiteral("no9")});
        q->close();
        QVERIFY(!forms->find(luck));
        QVERIFY(!open()->box(QStringLiteral("no9"))->isChecked());
    }

    void focusOrder() {
        QuestionnaireWindow* q = open();
        QVERIFY(QTest::qWaitForWindowActive(q));
        QStringList expected = {QStringLiteral("OKButton"), QStringLiteral("CancelButton")};
        for (int k = 1; k <= 12; ++k)
            expected << QStringLiteral("yes%1").arg(k) << QStringLiteral("no%1").arg(k);
        for (const QString& name : expected) {
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), expected.first());
        // Enter presses the focused button only: "Готов!" has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(forms->find(luckRes));
    }

    void boxesAreNamedForTheirQuestions() {
        QuestionnaireWindow* q = open();
        for (int k = 1; k <= 12; ++k) {
            const QuestionRow row = happiness().rows[k - 1];
            const QString question = q->findChild<QLabel*>(QLatin1String(row.label))->text();
            QVERIFY(!question.isEmpty());
            QCOMPARE(q->box(QStringLiteral("yes%1").arg(k))->accessibleName(),
                     QStringLiteral("Да — ") + question);
            QCOMPARE(q->box(QStringLiteral("no%1").arg(k))->accessibleName(),
                     QStringLiteral("Нет — ") + question);
            QVERIFY(q->box(QStringLiteral("yes%1").arg(k))->text().isEmpty());
        }
    }

    void menuOpensTheHappinessTest() {
        auto* menu = forms->find(QStringLiteral("frmMain"));
        menu->findChild<QPushButton*>(QStringLiteral("cmdtst1"))->click();
        menu->findChild<QPushButton*>(QStringLiteral("cmdtst1"))->click();
        QuestionnaireWindow* q = forms->find<QuestionnaireWindow>(luck);
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->windowTitle(), QStringLiteral("Способны ли вы обрести счастие?"));
        QCOMPARE(forms->loaded().size(), 2);
    }
};

QTEST_MAIN(QuestionnaireTest)
#include "tst_questionnaire.moc"
