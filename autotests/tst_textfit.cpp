// Every text of every window fits its label's design box in the font it is drawn with,
// and every font the designs name is really installed. Every text that wraps keeps
// together what Russian typography keeps on one line.

#include "core/tipsfile.h"
#include "gui/shell/design.h"
#include "gui/shell/hoverhelp.h"
#include "testkit.h"
#include "textfit.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRegularExpression>

using namespace kavex;
using namespace kavex::testkit;

namespace {
// Where a line may not break in a Russian text, yet an ordinary space lets it: before a dash
// that follows a word, after a one-letter word, between a number and its unit. Returns the
// text with the first such space marked, or nothing.
QString breaksBadly(const QString& text) {
    static const QRegularExpression badSpace(
        QStringLiteral("(?<=\\S) (?=[—–])"                        // word —
                       "|(?<!\\w)[вксоуиая]\\K "                  // в школе
                       "|(?<=\\d) (?=(?:байт|[КМГ]и?Б)(?!\\w))"), // %1 МБ
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch found = badSpace.match(text);
    if (!found.hasMatch())
        return {};
    QString marked = text;
    return marked.replace(found.capturedStart(), 1, QStringLiteral("⟦ ⟧"));
}
} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void designFacesAreInstalled_data() {
        QTest::addColumn<QString>("face");
        for (const char* face : {"MS Sans Serif", "Arial", "Garamond", "Revue TL"})
            QTest::newRow(face) << QString::fromLatin1(face);
    }
    void designFacesAreInstalled() {
        QFETCH(QString, face);
        const QFont font = designFont(face, 8.25);
        QCOMPARE(QFontInfo(font).family(), concreteFamily(face));
        QCOMPARE(QFontInfo(font).pixelSize(), 11);
    }

    void russianGlyphsExist() {
        for (const char* face : {"MS Sans Serif", "Arial", "Garamond"}) {
            QFontMetrics metrics(designFont(QString::fromLatin1(face), 12));
            for (QChar c : QStringLiteral("АБВЁЖЩЪЯабвёжщъя"))
                QVERIFY2(metrics.inFontUcs4(c.unicode()), face);
        }
    }

    // The check itself, on texts it must and must not object to.
    void typographyCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bad");
        const QString nb(QChar(0x00A0));
        const auto row = [](const char* name, const QString& text, bool bad) {
            QTest::newRow(name) << text << bad;
        };
        row("dash after a word", QStringLiteral("жизнь — радость"), true);
        row("dash after a comma", QStringLiteral("сидите, — ключ"), true);
        row("en dash", QStringLiteral("один – два"), true);
        row("dash held", QStringLiteral("жизнь") + nb + QStringLiteral("— радость"), false);
        row("dash opening a text", QStringLiteral("— Да. Нет"), false);
        row("hyphen in a word", QStringLiteral("тест-сюрприз"), false);
        row("one-letter word", QStringLiteral("дома в школе"), true);
        row("capital one-letter word", QStringLiteral("У вас"), true);
        row("after a quote", QStringLiteral("«А если»"), true);
        row("after a bracket", QStringLiteral("(а если"), true);
        row("two in a row", QStringLiteral("и") + nb + QStringLiteral("в школе"), true);
        row("two held",
            QStringLiteral("и") + nb + QStringLiteral("в") + nb + QStringLiteral("школе"), false);
        row("last letter of a word", QStringLiteral("она пришла"), false);
        row("Latin a", QStringLiteral("a tip per line"), false);
        row("number and unit", QStringLiteral("больше %1 МБ"), true);
        row("number and unit held", QStringLiteral("больше %1") + nb + QStringLiteral("МБ"), false);
        row("number and word", QStringLiteral("за 3 дня"), false);
    }
    void typographyCheck() {
        QFETCH(QString, text);
        QFETCH(bool, bad);
        QCOMPARE(!breaksBadly(text).isEmpty(), bad);
    }

    void wrappedTextsKeepWordsTogether_data() { addRowPerWindow(); }
    void wrappedTextsKeepWordsTogether() {
        QFETCH(QString, form);
        const auto forms = freshForms();
        for (const TextInBox& item : textsOf(*forms, form)) {
            if (!item.label->wordWrap())
                continue; // one line: nothing to break
            const QString marked = breaksBadly(item.text);
            QVERIFY2(marked.isEmpty(), qPrintable(item.where() + QStringLiteral(": ") + marked));
        }
        forms->end();
        settle();
    }

    void jokesKeepWordsTogether() {
        const TipsFile file = readTipsFile(QStringLiteral(KAVEX_SAMPLE_JOKES));
        QCOMPARE(file.status, TipsFile::Status::Loaded);
        QVERIFY(file.tips.size() > 10);
        for (const QString& joke : file.tips.toList()) {
            const QString marked = breaksBadly(joke);
            QVERIFY2(marked.isEmpty(), qPrintable(marked));
        }
    }

    void everyTextFits_data() { addRowPerWindow(); }
    void everyTextFits() {
        QFETCH(QString, form);
        const auto forms = freshForms();
        for (const TextInBox& item : textsOf(*forms, form)) {
            QVERIFY2(!item.text.trimmed().isEmpty(),
                     qPrintable(item.where() + QStringLiteral(": empty text")));
            QVERIFY2(QFontInfo(item.label->font()).exactMatch() ||
                         QFontInfo(item.label->font()).family() == item.label->font().family(),
                     qPrintable(item.where() + QStringLiteral(": font not installed")));
            QVERIFY2(fits(item),
                     qPrintable(item.where() + QStringLiteral(" does not fit: ") + item.text));
        }
        forms->end();
        settle();
    }
};

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
