// Scoring and verdicts of all the questionnaires, straight from their definitions, with no
// window: every band edge, every reachable score, the texts each definition needs, and no
// questionnaire content left without its definition.

#include "core/content.h"
#include "core/scoring.h"
#include "questionnaires/catalogue.h"
#include "questionnaires/texts.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <set>

using namespace Qt::StringLiterals;
using namespace kavex;

Q_DECLARE_METATYPE(QuestionnaireDefinition)

namespace {

// Every score some set of ticks reaches; both boxes of a pair may be ticked, so every entry
// of the key counts on its own.
std::set<int> reachableScores(const QList<KeyEntry>& key) {
    std::set<int> scores{0};
    for (const KeyEntry& entry : key) {
        std::set<int> more = scores;
        for (int score : scores)
            more.insert(score + entry.points);
        scores = std::move(more);
    }
    return scores;
}

} // namespace

class ScoringTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(u"^kavex:"_s)); }

    void score_data() {
        QTest::addColumn<QuestionnaireDefinition>("definition");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<int>("expected");
        QTest::newRow("happiness, nothing") << happiness() << QStringList{} << 0;
        QTest::newRow("happiness, both of a pair count")
            << happiness() << QStringList{u"yes1"_s, u"no1"_s} << 6 + 8;
        QTest::newRow("happiness, boxes off the key add nothing")
            << happiness() << QStringList{u"yes13"_s, u"maybe1"_s} << 0;
        QStringList yes, no;
        for (int k = 1; k <= 12; ++k) {
            yes << u"yes%1"_s.arg(k);
            no << u"no%1"_s.arg(k);
        }
        QTest::newRow("nerves, yes everywhere") << nerves() << yes << 6;
        QTest::newRow("nerves, no everywhere") << nerves() << no << 6;
        QTest::newRow("nerves, everything") << nerves() << yes + no << 12;
        QTest::newRow("reality, yes everywhere") << reality() << yes.mid(0, 10) << 20;
        QTest::newRow("surprise, no everywhere") << surprise() << no.mid(0, 11) << 15;
    }
    void score() {
        QFETCH(QuestionnaireDefinition, definition);
        QFETCH(QStringList, ticked);
        QFETCH(int, expected);
        QCOMPARE(kavex::score(definition.answerKey, QSet<QString>(ticked.begin(), ticked.end())),
                 expected);
    }

    // Each row: a score on or beside a band edge, and the band (1-based, as listed) whose
    // verdict it gets; 0 for none. Where neighbouring bands share an edge the later one wins.
    void bandEdges_data() {
        QTest::addColumn<QuestionnaireDefinition>("definition");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("band");
        const auto edges = [](const char* name, const QuestionnaireDefinition& definition,
                              std::initializer_list<std::pair<int, int>> cases) {
            for (auto [score, band] : cases)
                QTest::addRow("%s %d", name, score) << definition << score << band;
        };
        edges(
            "happiness", happiness(),
            {{0, 4}, {79, 4}, {80, 3}, {120, 3}, {121, 2}, {135, 2}, {136, 1}, {150, 1}, {222, 1}});
        edges("nerves", nerves(),
              {{0, 1},
               {1, 1},
               {2, 2},
               {3, 2},
               {4, 3},
               {5, 3},
               {6, 4},
               {7, 4},
               {8, 5},
               {10, 5},
               {11, 5},
               {12, 5}});
        edges("oppositeSex", oppositeSex(), {{0, 3}, {5, 3}, {6, 2}, {8, 2}, {9, 1}, {10, 1}});
        edges("reality", reality(),
              {{0, 4},
               {4, 4},
               {5, 0},
               {6, 3},
               {8, 3},
               {9, 0},
               {10, 2},
               {14, 2},
               {15, 0},
               {16, 1},
               {20, 1}});
        edges("selfAcceptance", selfAcceptance(),
              {{0, 4}, {1, 4}, {2, 3}, {4, 3}, {5, 2}, {7, 2}, {8, 1}, {10, 1}});
        edges("surprise", surprise(),
              {{0, 3}, {9, 3}, {10, 0}, {12, 2}, {21, 2}, {22, 0}, {24, 1}, {33, 1}});
    }
    void bandEdges() {
        QFETCH(QuestionnaireDefinition, definition);
        QFETCH(int, score);
        QFETCH(int, band);
        const std::optional<int> chosen = verdictBand(definition.result.bands, score);
        QCOMPARE(chosen ? *chosen + 1 : 0, band);
    }

    void everyQuestionnaire_data() {
        QTest::addColumn<QuestionnaireDefinition>("definition");
        for (const QuestionnaireDefinition& definition : allQuestionnaires())
            QTest::newRow(qPrintable(definition.windowKey)) << definition;
    }
    // No set of ticks leaves a questionnaire without a verdict, and none of its texts is
    // missing: a verdict per band, a question per row.
    void everyQuestionnaire() {
        QFETCH(QuestionnaireDefinition, definition);
        for (int score : reachableScores(definition.answerKey))
            QVERIFY2(verdictBand(definition.result.bands, score),
                     qPrintable(u"score %1 gets no verdict"_s.arg(score)));

        const QuestionnaireText text =
            QuestionnaireText::load(definition.windowKey, definition.questionLabels());
        QCOMPARE(text.questions.size(), definition.rows.size());
        for (const QString& question : text.questions)
            QVERIFY(!question.isEmpty());
        const ResultDefinition& result = definition.result;
        const ResultText verdicts = ResultText::load(
            definition.windowKey, QLatin1String(result.closeButton),
            result.fixedLabel ? QLatin1String(result.fixedLabel->name) : QString());
        QCOMPARE(verdicts.verdicts.size(), result.bands.size());
    }

    // Every content file with a result in it belongs to a definition the build picked up,
    // and no two windows share a key (as a copied definition left unchanged would).
    void everyQuestionnaireContentHasItsDefinition() {
        QStringList keys;
        for (const QuestionnaireDefinition& definition : allQuestionnaires())
            keys << definition.windowKey << definition.result.windowKey;
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());

        QDirIterator files(u":/text"_s, {u"*.json"_s});
        int questionnaires = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (!QJsonDocument::fromJson(file.readAll()).object().contains(u"result"_s))
                continue;
            ++questionnaires;
            QVERIFY2(keys.contains(files.fileInfo().baseName()), qPrintable(file.fileName()));
        }
        QCOMPARE(questionnaires, allQuestionnaires().size());
    }

    // A missing text is reported once, naming the window and the key; a result's texts are
    // named by the questionnaire's file they are missing from.
    void missingTextIsReported() {
        QTest::ignoreMessage(QtWarningMsg, "kavex: text frmNerv/Label99 is missing");
        const QuestionnaireText text = QuestionnaireText::load(u"frmNerv"_s, {u"Label99"_s});
        QCOMPARE(text.questions, QStringList{QString()});

        QTest::ignoreMessage(QtWarningMsg, "kavex: text frmNerv/result/OKButton is missing");
        QCOMPARE(ResultText::load(u"frmNerv"_s, u"OKButton"_s).close, QString());

        QTest::ignoreMessage(QtWarningMsg, "kavex: text frmMain/result is missing");
        QTest::ignoreMessage(QtWarningMsg, "kavex: text frmMain/result/verdicts is missing");
        QTest::ignoreMessage(QtWarningMsg, "kavex: text frmMain/result/OKButton is missing");
        QVERIFY(ResultText::load(u"frmMain"_s, u"OKButton"_s).verdicts.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ScoringTest)
#include "tst_scoring.moc"
