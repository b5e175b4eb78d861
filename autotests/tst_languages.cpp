// Which language a run speaks, from the user's UI languages, and that every language Kavex
// has is complete: each of its files holds every text of the design's, of the same kind, with
// the same placeholders, and an English window holds no Cyrillic letter.

#include "core/language.h"
#include "core/tipsfile.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kavex;

namespace {

QJsonObject readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList placeholders(const QString& text) {
    static const QRegularExpression number(u"%\\d"_s);
    QStringList found;
    for (const QRegularExpressionMatch& m : number.globalMatch(text))
        found.append(m.captured());
    found.sort();
    return found;
}

// Where a translation differs in kind from the design's text at the same place, or nothing.
// Tables (arrays of rows) say how a window is built and stay in the design's file alone.
QString compare(const QJsonValue& design, const QJsonValue& translated, const QString& where) {
    if (design.isArray() && !design.toArray().isEmpty() && design.toArray().first().isArray())
        return translated.isUndefined() ? QString() : where + u": a table belongs to the design"_s;
    if (translated.isUndefined())
        return where + u" is missing"_s;
    if (design.isObject()) {
        const QJsonObject d = design.toObject(), t = translated.toObject();
        if (!translated.isObject())
            return where + u" is no object"_s;
        for (auto it = d.begin(); it != d.end(); ++it)
            if (QString why = compare(*it, t.value(it.key()), where + u'/' + it.key());
                !why.isEmpty())
                return why;
        for (auto it = t.begin(); it != t.end(); ++it)
            if (!d.contains(it.key()))
                return where + u'/' + it.key() + u" is not in the design"_s;
        return {};
    }
    if (design.isArray()) {
        const QJsonArray d = design.toArray(), t = translated.toArray();
        if (!translated.isArray() || t.size() != d.size())
            return where + u": not as many texts as the design's"_s;
        for (qsizetype i = 0; i < d.size(); ++i)
            if (QString why = compare(d[i], t[i], where + u'/' + QString::number(i));
                !why.isEmpty())
                return why;
        return {};
    }
    if (!translated.isString())
        return where + u" is no text"_s;
    if (translated.toString().trimmed().isEmpty())
        return where + u" is empty"_s;
    if (placeholders(design.toString()) != placeholders(translated.toString()))
        return where + u": its placeholders differ from the design's"_s;
    return {};
}

void collectTexts(const QJsonValue& value, QStringList& texts) {
    if (value.isString())
        texts.append(value.toString());
    for (const QJsonValue& item : value.toArray())
        collectTexts(item, texts);
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        collectTexts(*it, texts);
}

QStringList designFiles() {
    QStringList names;
    QDirIterator files(u":/text"_s, {u"*.json"_s}, QDir::Files);
    while (files.hasNext())
        names.append(files.next().section(u'/', -1));
    names.sort();
    return names;
}

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void choice_data() {
        QTest::addColumn<QStringList>("ui");
        QTest::addColumn<QString>("language");
        const auto row = [](const char* name, const QStringList& ui, const char* language) {
            QTest::newRow(name) << ui << QString::fromLatin1(language);
        };
        row("Russian", {u"ru-RU"_s, u"ru"_s}, "ru");
        row("English", {u"en-US"_s, u"en"_s}, "en");
        row("British", {u"en-GB"_s}, "en");
        row("German", {u"de-DE"_s, u"de"_s}, "en");
        row("French", {u"fr-FR"_s}, "en");
        row("Ukrainian then Russian", {u"uk-UA"_s, u"ru-RU"_s, u"en-US"_s}, "ru");
        row("German then English then Russian", {u"de"_s, u"en"_s, u"ru"_s}, "en");
        row("English then Russian", {u"en-US"_s, u"ru-RU"_s}, "en");
        row("Russian with underscore", {u"ru_RU"_s}, "ru");
        row("C", {u"C"_s}, "ru");
        row("POSIX", {u"POSIX"_s}, "ru");
        row("C.UTF-8", {u"C.UTF-8"_s}, "ru");
        row("nothing", {}, "en");
    }
    void choice() {
        QFETCH(QStringList, ui);
        QFETCH(QString, language);
        QCOMPARE(languageFor(ui, {u"ru"_s, u"en"_s}), language);
    }

    // A language with a folder of texts is chosen for its users, not English.
    void thirdLanguage() {
        const QStringList available{u"ru"_s, u"de"_s, u"en"_s};
        QCOMPARE(languageFor({u"de-AT"_s, u"en"_s}, available), u"de"_s);
        QCOMPARE(languageFor({u"fr-FR"_s}, available), u"en"_s);
    }

    void languagesKavexHas() {
        const QStringList languages = textLanguages();
        QCOMPARE(languages.first(), u"ru"_s);
        QVERIFY(languages.contains(u"en"_s));
    }

    // The program itself, started with the environment a desktop session or a shell gives it
    // (the locales need not be installed: Qt reads the variables).
    void choiceFromEnvironment_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("language");
        const auto row = [](const char* name, const QStringList& environment,
                            const char* language) {
            QTest::newRow(name) << environment << QString::fromLatin1(language);
        };
        row("no locale at all", {}, "ru");
        row("LANG=C", {u"LANG=C"_s}, "ru");
        row("LANG=C.UTF-8", {u"LANG=C.UTF-8"_s}, "ru");
        row("LANG=POSIX", {u"LANG=POSIX"_s}, "ru");
        row("LANG=ru_RU.UTF-8", {u"LANG=ru_RU.UTF-8"_s}, "ru");
        row("LANG=en_US.UTF-8", {u"LANG=en_US.UTF-8"_s}, "en");
        row("LANG=de_DE.UTF-8", {u"LANG=de_DE.UTF-8"_s}, "en");
        row("LANG=fr_FR.UTF-8", {u"LANG=fr_FR.UTF-8"_s}, "en");
        row("LANGUAGE=en over C", {u"LANG=C.UTF-8"_s, u"LANGUAGE=en"_s}, "en");
        row("LANGUAGE=ru over English", {u"LANG=en_US.UTF-8"_s, u"LANGUAGE=ru"_s}, "ru");
        row("LANGUAGE=de:ru:en", {u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=de:ru:en"_s}, "ru");
        row("LANGUAGE=de:en:ru", {u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=de:en:ru"_s}, "en");
        row("LC_ALL over LANG", {u"LANG=en_US.UTF-8"_s, u"LC_ALL=ru_RU.UTF-8"_s}, "ru");
        row("LC_MESSAGES over LANG", {u"LANG=ru_RU.UTF-8"_s, u"LC_MESSAGES=en_GB.UTF-8"_s}, "en");
    }
    void choiceFromEnvironment() {
        QFETCH(QStringList, environment);
        QFETCH(QString, language);
        QProcess child;
        QProcessEnvironment clean;
        clean.insert(u"KAVEX_PRINT_LANGUAGE"_s, u"1"_s);
        for (const QString& variable : environment)
            clean.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        child.setProcessEnvironment(clean);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), language);
    }

    // Every language has every file and every text of the design's.
    void everyTextTranslated_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        for (const QString& language : textLanguages().mid(1))
            for (const QString& file : designFiles())
                QTest::newRow(qPrintable(language + u'/' + file)) << language << file;
    }
    void everyTextTranslated() {
        QFETCH(QString, language);
        QFETCH(QString, file);
        const QString path = u":/text/"_s + language + u'/' + file;
        QVERIFY2(QFile::exists(path), qPrintable(path + u" is missing"_s));
        const QJsonObject design = readJson(u":/text/"_s + file);
        const QJsonObject translated = readJson(path);
        QVERIFY(!design.isEmpty());
        const QString why = compare(design, translated, path);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // ... and no file the design lacks.
    void noStrayFiles() {
        const QStringList design = designFiles();
        for (const QString& language : textLanguages().mid(1)) {
            QDirIterator files(u":/text/"_s + language, QDir::Files);
            while (files.hasNext()) {
                const QString name = files.next().section(u'/', -1);
                QVERIFY2(design.contains(name), qPrintable(language + u'/' + name));
            }
        }
    }

    void englishHasNoCyrillic() {
        static const QRegularExpression cyrillic(u"\\p{Cyrillic}"_s);
        for (const QString& file : designFiles()) {
            QStringList texts;
            collectTexts(readJson(u":/text/en/"_s + file), texts);
            QVERIFY(!texts.isEmpty());
            for (const QString& text : texts)
                QVERIFY2(!text.contains(cyrillic), qPrintable(file + u": "_s + text));
        }
    }

    // Every language's sample jokes: Windows-1251 as the viewer reads them (English in plain
    // ASCII), one joke a line, each line ended by CR LF, none empty; about thirty of them.
    void sampleJokes_data() {
        QTest::addColumn<QString>("path");
        for (const QString& language : textLanguages().mid(1))
            QTest::newRow(qPrintable(language))
                << QStringLiteral(KAVEX_CONTENT "/%1/TIPOFDAY.TXT").arg(language);
    }
    void sampleJokes() {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        const TipsFile jokes = readTipsFile(path);
        QCOMPARE(jokes.status, TipsFile::Status::Loaded);
        QVERIFY(jokes.tips.size() >= 25);
        for (const QString& joke : jokes.tips.toList())
            QVERIFY(!joke.trimmed().isEmpty());
        if (path.contains(u"/en/"_s))
            for (char c : bytes)
                QVERIFY2(c == '\r' || c == '\n' || (c >= ' ' && c <= '~'), "not ASCII");
    }

    // The run's language decides where texts and files are found; Russian is the design's.
    void folders() {
        QCOMPARE(language(), u"ru"_s);
        QCOMPARE(languagePath(u":/text"_s), u":/text"_s);
        QCOMPARE(languagePath({}, u"imgpric.jpg"_s), u"imgpric.jpg"_s);
        QCOMPARE(languagePath(u"/etc/kavex"_s, u"TIPOFDAY.TXT"_s), u"/etc/kavex/TIPOFDAY.TXT"_s);
        useLanguage(u"en"_s);
        QCOMPARE(languagePath(u":/text"_s), u":/text/en"_s);
        QCOMPARE(languagePath({}, u"imgpric.jpg"_s), u"en/imgpric.jpg"_s);
        QCOMPARE(languagePath(u"/etc/kavex"_s, u"TIPOFDAY.TXT"_s), u"/etc/kavex/en/TIPOFDAY.TXT"_s);
        useLanguage(u"ru"_s);
    }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KAVEX_PRINT_LANGUAGE")) { // a child of choiceFromEnvironment
        std::puts(qPrintable(userLanguage()));
        return 0;
    }
    LanguagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_languages.moc"
