// Bad jokes files and bad settings, met the way a user meets them: through the jokes picture of
// the menu. Whatever is found, the viewer opens and says something sensible, and the program
// goes on. Cases that need a process of their own (a file this process really may not read,
// what reaches stderr, a settings file that could hang its reader) run this program again as a
// child in "viewer" mode and read its report.

#include "core/content.h"
#include "gui/extras/jokesviewer.h"
#include "testkit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavex;
using namespace kavex::testkit;

namespace {
// Where the child looks for TIPOFDAY.TXT; its presence starts the child mode.
const char* const childJokesDir = "KAVEX_BADFILES_JOKES_DIR";
constexpr uid_t nobody = 65534;

const QByteArray threeJokes = "\xc0\r\n\xc1\r\n\xc2\r\n"; // "А", "Б", "В" in Windows-1251

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString notFound() {
    return WindowTexts(windows::JokesViewer)[QStringLiteral("notFound")];
}
QString unreadable(const QString& path, const char* reason) {
    const WindowTexts text(windows::JokesViewer);
    return text[QStringLiteral("unreadable")].arg(
        QDir::toNativeSeparators(path), text.in(QStringLiteral("reasons"), QLatin1String(reason)));
}

QString oneLine(const QString& text) {
    QString line = text;
    return line.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'\r', QLatin1String("\\r"))
        .replace(u'\n', QLatin1String("\\n"));
}

// Peak memory of this process since the last reset, in KiB (VmHWM), or -1.
qint64 peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The time and the peak memory from its making: measured says whether the peak could be reset.
struct Measure {
    bool measured = resetPeak();
    qint64 before = peakKiB();
    QElapsedTimer clock = started();

    // Milliseconds since the making or the last lap.
    qint64 lap() { return clock.restart(); }
    qint64 peakGrowth() const { return peakKiB() - before; }

private:
    static QElapsedTimer started() {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }
};

// The child: start as the program does, open the viewer from the menu, press "Следующий" and
// "OK", and report what happened, one "key=value" line each.
int viewerChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavex"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QString dir = qEnvironmentVariable(childJokesDir);
    const QString path = QDir(dir).filePath(QStringLiteral("TIPOFDAY.TXT"));

    WindowRegistry registry;
    registerWindows(registry);
    addJokesViewer(registry, dir);
    bool ended = false;
    QObject::connect(&registry, &WindowRegistry::programEnded, [&ended] { ended = true; });

    QTextStream out(stdout);
    out << "uid=" << ::getuid() << '\n';
    out << "readable=" << (::access(QFile::encodeName(path).constData(), R_OK) == 0) << '\n';
    DesignedWindow* menu = registry.show(windows::MainMenu);
    clickAt(control(menu, "imgpric"));
    auto* viewer = registry.find<JokesViewer>(windows::JokesViewer);
    out << "shown=" << (viewer && viewer->isVisible()) << '\n';
    if (viewer) {
        auto* text = control<QLabel>(viewer, "lblTipText");
        out << "tips=" << viewer->state().jokes.size() << '\n';
        out << "text=" << oneLine(text->text()) << '\n';
        clickAt(control(viewer, "cmdNextTip"));
        out << "next=" << oneLine(text->text()) << '\n';
        clickAt(control(viewer, "cmdOK"));
        settle();
    }
    out << "closed=" << !registry.find(windows::JokesViewer) << '\n';
    out << "ended=" << ended << '\n';
    out << "menu=" << (registry.find(windows::MainMenu) == menu && menu->isVisible()) << '\n';
    return 0;
}
} // namespace

class BadFilesTest : public QObject {
    Q_OBJECT

    WindowsFixture fixture;
    std::unique_ptr<WindowRegistry>& registry = fixture.registry;
    std::unique_ptr<QTemporaryDir>& jokesDir = fixture.jokesDir;
    std::unique_ptr<QSignalSpy> ended;
    std::unique_ptr<QTemporaryDir> configDir; // the child's settings store

    QString jokesPath() const { return fixture.jokesPath(); }
    QString settingsPath() const { return configDir->filePath(QStringLiteral("kavex/kavex.conf")); }

    DesignedWindow* menu() const { return registry->find(windows::MainMenu); }
    JokesViewer* viewer() const { return registry->find<JokesViewer>(windows::JokesViewer); }
    QString tipText() const { return control<QLabel>(viewer(), "lblTipText")->text(); }

    JokesViewer* openViewer() {
        clickAt(control(menu(), "imgpric"));
        return viewer();
    }

    // The program is still there: the menu shows, nothing ended it, and the viewer still
    // works: another joke, then "OK" closes it and the picture opens it again.
    void checkProgramGoesOn() {
        QCOMPARE(ended->count(), 0);
        QVERIFY(menu() && menu()->isVisible());
        QVERIFY(viewer() && viewer()->isVisible());
        const QStringList tips = viewer()->state().jokes.toList();
        const QString before = tipText();
        clickAt(control(viewer(), "cmdNextTip"));
        const auto shown = [this](const QString& tip) {
            return tip.left(JokesViewer::longestShown) == tipText();
        };
        QVERIFY(tips.isEmpty() ? tipText() == before
                               : std::any_of(tips.cbegin(), tips.cend(), shown));
        clickAt(control(viewer(), "cmdOK"));
        settle();
        QVERIFY(!viewer());
        QVERIFY(openViewer() && viewer()->isVisible());
        QCOMPARE(ended->count(), 0);
    }

    std::unique_ptr<QTemporaryDir> nobodysHome; // a copy of this program, open to nobody

    // This program where nobody can run it, with a home and runtime directory of nobody's:
    // the superuser's own tree (a checkout in /root, say) is closed to everyone else.
    QString nobodysCopy() {
        if (!nobodysHome) {
            auto home = std::make_unique<QTemporaryDir>();
            const QString copy = home->filePath(QStringLiteral("viewer-child"));
            const QString runtime = home->filePath(QStringLiteral("runtime"));
            if (!home->isValid() || ::chmod(QFile::encodeName(home->path()), 0755) != 0 ||
                !QFile::copy(QCoreApplication::applicationFilePath(), copy) ||
                ::chmod(QFile::encodeName(copy), 0755) != 0 || !QDir().mkdir(runtime) ||
                ::chown(QFile::encodeName(runtime), nobody, nobody) != 0 ||
                ::chmod(QFile::encodeName(runtime), 0700) != 0) {
                qWarning("cannot make a copy of this program for nobody");
                return {};
            }
            nobodysHome = std::move(home);
        }
        return nobodysHome->filePath(QStringLiteral("viewer-child"));
    }

    // The sanitizer build's leak suppressions lie in the checkout, which may be closed to
    // nobody (a checkout in /root), and the sanitizer ends a child that cannot read them:
    // the child gets a copy in its own home. The options, with that copy named in them; empty
    // if it could not be made.
    QString optionsNobodyCanRead(const QString& options) {
        const QString prefix = QStringLiteral("suppressions=");
        QStringList parts = options.split(u':');
        for (QString& part : parts) {
            if (!part.startsWith(prefix))
                continue;
            const QString copy = nobodysHome->filePath(QStringLiteral("lsan.supp"));
            if (!QFile::exists(copy) && (!QFile::copy(part.mid(prefix.size()), copy) ||
                                         ::chmod(QFile::encodeName(copy), 0644) != 0)) {
                qWarning("cannot copy the leak suppressions for nobody");
                return {};
            }
            part = prefix + copy;
        }
        return parts.join(u':');
    }

    struct ChildRun {
        QHash<QString, QString> report;
        QStringList errorLines;
    };
    // Runs this program as the viewer child; asNobody drops the superuser's rights first.
    ChildRun runChild(bool asNobody) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(childJokesDir), jokesDir->path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir->path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QString program = QCoreApplication::applicationFilePath();
        if (asNobody && ::geteuid() == 0) {
            // The superuser reads any file whatever its mode says; nobody does not.
            child.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                    ::_exit(97);
            });
            program = nobodysCopy();
            if (program.isEmpty())
                return {};
            env.insert(QStringLiteral("HOME"), nobodysHome->path());
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       nobodysHome->filePath(QStringLiteral("runtime")));
            const QString leakOptions = env.value(QStringLiteral("LSAN_OPTIONS"));
            if (!leakOptions.isEmpty()) {
                const QString readable = optionsNobodyCanRead(leakOptions);
                if (readable.isEmpty())
                    return {};
                env.insert(QStringLiteral("LSAN_OPTIONS"), readable);
            }
        }
        child.setProcessEnvironment(env);
        child.start(program, {});
        ChildRun run;
        if (!child.waitForStarted(20000)) {
            qWarning("the viewer child did not start: %s", qPrintable(child.errorString()));
            return run;
        }
        if (!child.waitForFinished(20000)) {
            child.kill();
            child.waitForFinished();
            qWarning("the viewer child hangs: not finished after 20 s");
            return run;
        }
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            qWarning("the viewer child failed (exit %d): %s", child.exitCode(), qPrintable(errors));
            return run;
        }
        const QStringList lines =
            QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            run.report.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        run.errorLines = errors.split(u'\n', Qt::SkipEmptyParts);
        return run;
    }

    // Makes the dirs on the way to the jokes and settings open to anyone, as a user's are.
    void openToAll() {
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                         QFileDevice::ExeGroup;
        QVERIFY(QFile::setPermissions(jokesDir->path(), all));
        QVERIFY(QFile::setPermissions(configDir->path(), all));
        QDir().mkpath(QFileInfo(settingsPath()).path());
        QVERIFY(QFile::setPermissions(QFileInfo(settingsPath()).path(), all));
    }

private slots:
    void init() {
        configDir = std::make_unique<QTemporaryDir>();
        QVERIFY(configDir->isValid());
        fixture.init({.privateJokes = true, .menu = true});
        ended = std::make_unique<QSignalSpy>(registry.get(), &WindowRegistry::programEnded);
    }
    void cleanup() {
        ended.reset();
        fixture.cleanup();
        configDir.reset();
    }

    // Names that are no ordinary file count as a missing file.
    void notAnOrdinaryFile_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("directory named TIPOFDAY.TXT") << "directory";
        QTest::newRow("link to a directory") << "link to directory";
        QTest::newRow("link loop") << "link loop";
        QTest::newRow("FIFO") << "fifo";
    }
    void notAnOrdinaryFile() {
        QFETCH(QString, what);
        const QString path = jokesPath();
        if (what == QLatin1String("directory")) {
            QVERIFY(QDir().mkdir(path));
        } else if (what == QLatin1String("link to directory")) {
            QVERIFY(QDir().mkdir(jokesDir->filePath(QStringLiteral("jokes"))));
            QVERIFY(QFile::link(jokesDir->filePath(QStringLiteral("jokes")), path));
        } else if (what == QLatin1String("link loop")) {
            QVERIFY(QFile::link(jokesDir->filePath(QStringLiteral("other")), path));
            QVERIFY(QFile::link(path, jokesDir->filePath(QStringLiteral("other"))));
        } else {
            // Nobody ever writes to it: an open that waited for a writer would never return.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        }
        QVERIFY(openViewer());
        QCOMPARE(tipText(), notFound());
        QVERIFY(viewer()->state().jokes.isEmpty());
        checkProgramGoesOn();
    }

    void invalidBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("jokes");
        // After a UTF-8 mark: stray bytes, an overlong slash, an encoded surrogate, a sequence
        // cut short and a NUL, one per line.
        QTest::newRow("broken UTF-8")
            << QByteArray(
                   "\xef\xbb\xbfok\r\n\xff\xfe\r\n\xc0\xaf\r\n\xed\xa0\x80\r\n\xe2\x82\r\n") +
                   QByteArray("a\0b\r\nlast", 9)
            << 7;
        // Windows-1251 has no letter for 0x98; NUL and DEL are no letters either.
        QTest::newRow("Windows-1251 oddities") << QByteArray("\0\x98\x7f\r\n\x98", 6) << 2;
    }
    void invalidBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, jokes);
        QVERIFY(writeFile(jokesPath(), bytes));
        QVERIFY(openViewer());
        const QStringList tips = viewer()->state().jokes.toList();
        QCOMPARE(tips.size(), jokes);
        QVERIFY(tips.contains(tipText()));
        for (const QString& tip : tips)
            QVERIFY(!tip.contains(u'\r'));
        if (bytes.startsWith("\xef\xbb\xbf")) {
            QCOMPARE(tips.first(), QStringLiteral("ok"));
            for (int i = 1; i <= 4; ++i)
                QVERIFY2(tips[i].contains(QChar::ReplacementCharacter),
                         qPrintable(oneLine(tips[i])));
            QCOMPARE(tips[5], QStringView(u"a\0b", 3).toString());
            QCOMPARE(tips.last(), QStringLiteral("last"));
        }
        checkProgramGoesOn();
    }

    // Files too big to hold: the viewer says so instead of filling memory. Sparse files: the
    // reader goes by the size the file claims before it reads a byte.
    void hugeFiles_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("lineEnds");
        QTest::newRow("200 MB file of lines") << qint64(200) * 1000 * 1000 << true;
        QTest::newRow("one 50 MB line") << qint64(50) * 1000 * 1000 << false;
    }
    void hugeFiles() {
        QFETCH(qint64, size);
        QFETCH(bool, lineEnds);
        QFile file(jokesPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (lineEnds)
            QVERIFY(file.write(QByteArray("\xc0\r\n").repeated(1000)) > 0);
        QVERIFY(file.resize(size));
        file.close();

        Measure measure;
        QVERIFY(openViewer());
        const qint64 took = measure.lap();
        QCOMPARE(tipText(), unreadable(jokesPath(), "tooBig").arg(tipsFileLimit / (1024 * 1024)));
        QVERIFY(viewer()->state().jokes.isEmpty());
        if (measure.measured)
            qInfo("%s: viewer open in %lld ms, peak memory %+lld KiB", QTest::currentDataTag(),
                  took, measure.peakGrowth());
        checkProgramGoesOn();
    }

    // The largest file the reader takes, as one line: it is read whole, and the text area gets
    // its beginning, far more than it can show but not so much that laying it out takes
    // seconds and most of a gigabyte.
    void lineAtTheLimit() {
        QFile file(jokesPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray word = "\xf8\xf3\xf2\xea\xe0 "; // "шутка "
        for (qint64 written = 0; written < tipsFileLimit; written += word.size() * 4096)
            QVERIFY(file.write(word.repeated(4096)) > 0);
        QVERIFY(file.resize(tipsFileLimit));
        file.close();

        Measure measure;
        QVERIFY(openViewer());
        const qint64 took = measure.lap();
        QCOMPARE(viewer()->state().jokes.size(), 1);
        QCOMPARE(viewer()->state().jokes.at(0).size(), tipsFileLimit);
        QCOMPARE(tipText(), viewer()->state().jokes.at(0).left(JokesViewer::longestShown));
        QVERIFY(QTest::qWaitForWindowExposed(viewer()));
        viewer()->grab(); // paints the joke
        const qint64 painted = measure.lap();
        if (measure.measured)
            qInfo("16 MiB line: viewer open in %lld ms, painted in %lld ms, peak memory %+lld KiB",
                  took, painted, measure.peakGrowth());
        checkProgramGoesOn();
    }

    // A file this process really may not read. The superuser may read anything, so the
    // viewer runs in a child that has become nobody (uid 65534) before it starts.
    void fileWithoutReadPermission() {
        QVERIFY(writeFile(jokesPath(), threeJokes));
        QVERIFY(QFile::setPermissions(jokesPath(), QFileDevice::WriteOwner));
        openToAll();
        const ChildRun run = runChild(true);
        QVERIFY(!run.report.isEmpty());
        if (::geteuid() == 0)
            QCOMPARE(run.report.value(QStringLiteral("uid")), QString::number(nobody));
        QCOMPARE(run.report.value(QStringLiteral("readable")), QStringLiteral("0"));
        QCOMPARE(run.report.value(QStringLiteral("shown")), QStringLiteral("1"));
        QCOMPARE(run.report.value(QStringLiteral("tips")), QStringLiteral("0"));
        QCOMPARE(run.report.value(QStringLiteral("text")),
                 oneLine(unreadable(jokesPath(), "noAccess")));
        QCOMPARE(run.report.value(QStringLiteral("next")),
                 run.report.value(QStringLiteral("text")));
        QCOMPARE(run.report.value(QStringLiteral("closed")), QStringLiteral("1"));
        QCOMPARE(run.report.value(QStringLiteral("ended")), QStringLiteral("0"));
        QCOMPARE(run.report.value(QStringLiteral("menu")), QStringLiteral("1"));
    }

    // "Show Tips at Startup": a whole number in the 32-bit range takes effect (0: the file is
    // not read); anything else counts as 1, with one line on stderr naming the value. A
    // settings file that cannot be read at all counts as no setting.
    void settings_data() {
        QTest::addColumn<QByteArray>("stored"); // the settings file; a few special names
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("warning"); // what the one warning names; null: none

        const auto value = [](const char* v) {
            return "[Options]\nShow Tips at Startup=" + QByteArray(v) + '\n';
        };
        QTest::newRow("0") << value("0") << false << QString();
        QTest::newRow("1") << value("1") << true << QString();
        QTest::newRow("\" 1 \"") << value("\" 1 \"") << true << QString();
        QTest::newRow("-1") << value("-1") << true << QString();
        QTest::newRow("2147483648")
            << value("2147483648") << true << QStringLiteral("\"2147483648\"");
        QTest::newRow("abc") << value("abc") << true << QStringLiteral("\"abc\"");
        QTest::newRow("empty value") << value("") << true << QStringLiteral("\"\"");
        QTest::newRow("binary junk")
            << QByteArray("\x00\xff[\x01=\n\xfe=]\n", 10) << true << QString();
        QTest::newRow("directory") << QByteArray("<directory>") << true << QStringLiteral("<path>");
        QTest::newRow("FIFO") << QByteArray("<fifo>") << true << QStringLiteral("<path>");
        QTest::newRow("unreadable") << QByteArray("<unreadable>") << true << QString();
    }
    void settings() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, reads);
        QFETCH(QString, warning);
        QVERIFY(writeFile(jokesPath(), threeJokes));
        openToAll();
        const QString path = settingsPath();
        if (stored == "<directory>") {
            QVERIFY(QDir().mkdir(path));
        } else if (stored == "<fifo>") {
            // Nobody writes to it: a reader that opened it and waited would hang the program.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else if (stored == "<unreadable>") {
            QVERIFY(writeFile(path, "[Options]\nShow Tips at Startup=0\n"));
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        } else {
            QVERIFY(writeFile(path, stored));
        }

        const ChildRun run = runChild(stored == "<unreadable>");
        QVERIFY(!run.report.isEmpty());
        QCOMPARE(run.report.value(QStringLiteral("shown")), QStringLiteral("1"));
        QCOMPARE(run.report.value(QStringLiteral("tips")),
                 reads ? QStringLiteral("3") : QStringLiteral("0"));
        const QStringList jokes{QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")};
        if (reads)
            QVERIFY(jokes.contains(run.report.value(QStringLiteral("text"))));
        else
            QCOMPARE(run.report.value(QStringLiteral("text")), QString());
        QCOMPARE(run.report.value(QStringLiteral("closed")), QStringLiteral("1"));
        QCOMPARE(run.report.value(QStringLiteral("ended")), QStringLiteral("0"));
        QCOMPARE(run.report.value(QStringLiteral("menu")), QStringLiteral("1"));

        const QStringList warnings =
            run.errorLines.filter(QRegularExpression(QStringLiteral("^kavex: .*setting")));
        if (warning.isNull()) {
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        } else {
            QCOMPARE(warnings.size(), 1);
            if (warning == QLatin1String("<path>"))
                warning = path;
            QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
        }
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(childJokesDir))
        return viewerChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    BadFilesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_badfiles.moc"
