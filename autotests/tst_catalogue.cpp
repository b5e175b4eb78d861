// The catalogue of a build whose definitions folder holds one fixture file: the glob picks
// it up, and its one content file gives both of its windows their texts, with no other edit.

#include "core/content.h"
#include "core/scoring.h"
#include "questionnaires/catalogue.h"
#include "questionnaires/texts.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kavex;

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(u"^kavex:"_s)); }

    void newDefinitionAndContentAreAllItTakes() {
        const QList<QuestionnaireDefinition> all = allQuestionnaires();
        QCOMPARE(all.size(), 1); // the fixture folder's, none of the program's
        const QuestionnaireDefinition& seventh = all.first();
        QCOMPARE(seventh.windowKey, u"frmSeventh"_s);

        QCOMPARE(WindowTexts(seventh.windowKey)[u"caption"_s], u"Седьмой тест"_s);
        const QuestionnaireText text =
            QuestionnaireText::load(seventh.windowKey, seventh.questionLabels());
        QCOMPARE(text.questions, QStringList{u"Это седьмой тест?"_s});
        QCOMPARE(text.ready, u"Готов!"_s);

        QCOMPARE(WindowTexts::resultOf(seventh.windowKey)[u"caption"_s], u"Результат"_s);
        const ResultText result = ResultText::load(seventh.windowKey, u"OKButton"_s);
        QCOMPARE(result.close, u"OK"_s);
        const std::optional<int> band =
            verdictBand(seventh.result.bands, score(seventh.answerKey, {u"yes1"_s}));
        QVERIFY(band);
        QCOMPARE(result.verdicts.value(*band), u"Да."_s);
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
