// Every text of every window, in every language, fits its label's design box in the font it
// is drawn with, and every font the designs name is really installed. Every text that wraps, the
// sample jokes and the manual pages keep together what Russian typography keeps on one line.

#include "core/language.h"
#include "core/tipsfile.h"
#include "gui/shell/fonts.h"
#include "gui/shell/hoverhelp.h"
#include "testkit.h"
#include "textfit.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

using namespace kavex;
using namespace kavex::testkit;
using namespace Qt::StringLiterals;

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

// A manual page's text as troff fills it, one string a paragraph: a line break in the source
// is a space a line may break at like any other, `\~` and `\ ` are spaces it may not, and
// escapes print as their characters. Headings, tags and unfilled examples are left out,
// since troff ends the line after each of them anyway.
QStringList manualParagraphs(const QString& page) {
    static const QHash<QString, QString> printed = {
        {u"~"_s, u"\u00a0"_s}, {u" "_s, u"\u00a0"_s}, {u"-"_s, u"-"_s},   {u"e"_s, u"\\"_s},
        {u"&"_s, QString()},   {u"c"_s, QString()},   {u"(em"_s, u"—"_s}, {u"(en"_s, u"–"_s},
        {u"(Fo"_s, u"«"_s},    {u"(Fc"_s, u"»"_s},    {u"(lq"_s, u"“"_s}, {u"(rq"_s, u"”"_s}};
    static const QRegularExpression escape(u"\\\\(\\(..|f.|.)"_s);
    static const QRegularExpression comment(u"\\\\\".*"_s);
    static const QRegularExpression argument(u"\"([^\"]*)\"?|(\\S+)"_s);
    const auto print = [](const QString& source) {
        QString out;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& m : escape.globalMatch(source)) {
            out += source.mid(from, m.capturedStart() - from);
            if (!m.captured(1).startsWith(u'f')) // a change of font prints nothing
                out += printed.value(m.captured(1), u"\ufffd"_s);
            from = m.capturedEnd();
        }
        return out + source.mid(from);
    };

    QStringList paragraphs;
    QString paragraph;
    bool filling = true, tagNext = false;
    const auto endLine = [&] {
        if (!paragraph.trimmed().isEmpty())
            paragraphs.append(paragraph.trimmed());
        paragraph.clear();
    };
    for (QString line : page.split(u'\n')) {
        line.remove(comment);
        QString text = line;
        if (line.startsWith(u'.') || line.startsWith(u'\'')) {
            QStringList words;
            for (const QRegularExpressionMatch& m : argument.globalMatch(line.mid(1)))
                words.append(m.hasCaptured(1) ? m.captured(1) : m.captured(2));
            if (words.isEmpty())
                continue; // a bare dot, or a comment: nothing at all
            const QString macro = words.takeFirst();
            if (macro == u"nf" || macro == u"fi")
                filling = macro == u"fi";
            if (macro == u"B" || macro == u"I" || macro == u"SM" || macro == u"SB") {
                text = words.join(u' ');
            } else if (QStringList{u"BR"_s, u"RB"_s, u"BI"_s, u"IB"_s, u"IR"_s, u"RI"_s}.contains(
                           macro)) {
                text = words.join(QString()); // the fonts alternate, with no space between
            } else {
                endLine(); // every other request, heading or paragraph ends the line
                tagNext = macro == u"TP";
                continue;
            }
        }
        if (!filling)
            continue;
        if (text.trimmed().isEmpty()) { // a blank line is a paragraph break
            endLine();
            continue;
        }
        const bool joined = text.endsWith(u"\\c"_s);
        paragraph += print(text) + (joined ? QString() : u" "_s);
        if (std::exchange(tagNext, false))
            paragraph.clear(); // a tag stands on a line of its own
    }
    endLine();
    return paragraphs;
}
// One data row a window of the program in each language, in columns "language" and "form".
void addRowPerWindowAndLanguage() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("form");
    const auto registry = freshRegistry();
    for (const QString& language : textLanguages())
        for (const QString& name : registry->names())
            QTest::newRow(qPrintable(language + u'/' + name)) << language << name;
    registry->end();
}

// The windows built in a language, which is the design's again when it goes.
struct InLanguage {
    explicit InLanguage(const QString& language) { useLanguage(language); }
    ~InLanguage() { useLanguage(designLanguage); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};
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

    // Manual pages, as troff fills them, under the same check.
    void manualTypographyCheck_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("bad");
        const auto row = [](const char* name, const char* page, bool bad) {
            QTest::newRow(name) << QString::fromUtf8(page) << bad;
        };
        row("one-letter word at a line end", "Файл есть, а\nпрограмма работает.", true);
        row("one-letter word held", "Файл есть, а\\~программа работает.", false);
        row("one-letter word in a line", "Файл есть, а программа работает.", true);
        row("dash opening a line", "Пустая строка\n\\(em это пустая шутка.", true);
        row("dash held", "Пустая строка\\~\\(em это пустая шутка.", false);
        row("dash after a font macro", ".B kavex\n\\(em программа", true);
        row("dash held in alternating fonts", ".IR /usr/bin/kavex \\~\\(em\nссылка", false);
        row("word in a quoted argument", ".BI \\-style \" и имя\"", true);
        row("one-letter word before a font change", "у\\~\\fBkavex\\fR нет", false);
        row("one-letter word before a paragraph", "шутка и\n.PP\nНовая", false);
        row("one-letter word as a tag", ".TP\n.B я\nТекст", false);
        row("one-letter word in an example", ".nf\nи так\n.fi", false);
        row("number and unit at a line end", "больше 16\nМиБ", true);
        row("in a comment", ".\\\" Не в счёт, а только для нас.\nТекст", false);
    }
    void manualTypographyCheck() {
        QFETCH(QString, page);
        QFETCH(bool, bad);
        const QStringList paragraphs = manualParagraphs(page);
        QCOMPARE(std::any_of(paragraphs.begin(), paragraphs.end(),
                             [](const QString& p) { return !breaksBadly(p).isEmpty(); }),
                 bad);
    }

    void manualPagesKeepWordsTogether_data() {
        QTest::addColumn<QString>("path");
        for (const char* page : {"kavex.1", "kavex.ru.1"})
            QTest::newRow(page) << QString::fromUtf8(KAVEX_MANUAL_PAGES "/") + QLatin1String(page);
    }
    void manualPagesKeepWordsTogether() {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        const QStringList paragraphs = manualParagraphs(QString::fromUtf8(file.readAll()));
        QVERIFY(paragraphs.size() > 10);
        for (const QString& paragraph : paragraphs) {
            const QString marked = breaksBadly(paragraph);
            const qsizetype at = marked.indexOf(u'⟦');
            QVERIFY2(marked.isEmpty(), qPrintable(marked.mid(qMax(0, at - 60), 120)));
        }
    }

    void wrappedTextsKeepWordsTogether_data() { addRowPerWindow(); }
    void wrappedTextsKeepWordsTogether() {
        QFETCH(QString, form);
        const auto registry = freshRegistry();
        for (const TextInBox& item : textsOf(*registry, form)) {
            if (!item.label->wordWrap())
                continue; // one line: nothing to break
            const QString marked = breaksBadly(item.text);
            QVERIFY2(marked.isEmpty(), qPrintable(item.where() + QStringLiteral(": ") + marked));
        }
        registry->end();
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

    void everyTextFits_data() { addRowPerWindowAndLanguage(); }
    void everyTextFits() {
        QFETCH(QString, language);
        QFETCH(QString, form);
        const InLanguage speaking(language);
        const auto registry = freshRegistry();
        for (const TextInBox& item : textsOf(*registry, form)) {
            QVERIFY2(!item.text.trimmed().isEmpty(),
                     qPrintable(item.where() + QStringLiteral(": empty text")));
            QVERIFY2(QFontInfo(item.label->font()).exactMatch() ||
                         QFontInfo(item.label->font()).family() == item.label->font().family(),
                     qPrintable(item.where() + QStringLiteral(": font not installed")));
            QVERIFY2(fits(item),
                     qPrintable(item.where() + QStringLiteral(" does not fit: ") + item.text));
        }
        registry->end();
        settle();
    }
};

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
