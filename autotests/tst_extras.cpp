// The about box and the jokes viewer.

#include "core/language.h"
#include "gui/extras/aboutbox.h"
#include "gui/extras/jokesviewer.h"
#include "gui/shell/announcer.h"
#include "gui/shell/pictures.h"
#include "settingsstore.h"
#include "testkit.h"
#include "textfit.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace kavex;
using namespace kavex::testkit;

namespace {
const QString notFound = QStringLiteral("That the ") + QStringLiteral("TIPOFDAY.TXT") +
                         QStringLiteral(" file was not found? ") + QStringLiteral("\r\n\r\n") +
                         QStringLiteral("Create a text file named ") +
                         QStringLiteral("TIPOFDAY.TXT") +
                         QStringLiteral(" using NotePad with 1 tip per line. ") +
                         QStringLiteral("Then place it in the same directory as the application. ");

// Three jokes in Windows-1251 with CR LF endings, as a user's file would be.
const QByteArray threeJokes = "\xc0\r\n\xc1\r\n\xc2\r\n";
const QStringList threeTips{QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")};

// Every showing of an announcer, with the text it then carries: as it shows, Qt tells
// assistive technology, and a screen reader speaks it.
class Announcements : public QObject {
public:
    explicit Announcements(QWidget* announcer) { announcer->installEventFilter(this); }
    QStringList told;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            told.append(static_cast<QWidget*>(watched)->accessibleDescription());
        return false;
    }
};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void checkNames(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
    }
}
} // namespace

class ExtrasTest : public QObject {
    Q_OBJECT

    WindowsFixture fixture;
    std::unique_ptr<WindowRegistry>& registry = fixture.registry;
    std::unique_ptr<QTemporaryDir>& jokesDir = fixture.jokesDir;
    SettingsStore settings;
    QString jokesPath() const { return fixture.jokesPath(); }
    QString settingsPath() const { return settings.path(); }
    void writeSetting(const QByteArray& line) { settings.writeSetting(line); }

    JokesViewer* openViewer() {
        auto* viewer = qobject_cast<JokesViewer*>(registry->show(windows::JokesViewer));
        if (!viewer || !QTest::qWaitForWindowExposed(viewer))
            qWarning("frmpric not shown");
        return viewer;
    }
    void closeViewer(JokesViewer* viewer) {
        clickAt(control(viewer, "cmdOK"));
        settle();
    }
    static QString tipText(JokesViewer* viewer) {
        return control<QLabel>(viewer, "lblTipText")->text();
    }

private slots:
    void initTestCase() { settings.install(); }
    void init() {
        QFile::remove(settingsPath());
        writeSetting({});
        fixture.init({.privateJokes = true});
    }
    void cleanup() { fixture.cleanup(); }

    void menuOpensBoth() {
        DesignedWindow* menu = registry->show(windows::MainMenu);
        clickAt(control(menu, "Command2"));
        DesignedWindow* about = registry->find(windows::AboutBox);
        QVERIFY(about && about->isVisible());
        clickAt(control(menu, "imgpric"));
        auto* viewer = registry->find<JokesViewer>(windows::JokesViewer);
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(tipText(viewer), notFound); // the test's empty directory
        clickAt(control(menu, "Command2"));
        clickAt(control(menu, "imgpric"));
        QCOMPARE(registry->find(windows::AboutBox), about);
        QCOMPARE(registry->find(windows::JokesViewer), viewer);
    }

    // The about box.

    void aboutAsDesigned() {
        DesignedWindow* about = registry->show(windows::AboutBox);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(control<QLabel>(about, "Label1")->text(), QStringLiteral("Kavex версия 1.0 "));
        QVERIFY(!control<QLabel>(about, "Label2")->text().isEmpty());
        QVERIFY(control<QLabel>(about, "lblDescription")->text().size() > 300);
        // An ordinary window that the window manager is told to keep out of the taskbar.
        QCOMPARE(about->windowType(), Qt::Window);
        QVERIFY(!about->design().taskbar);
        QCOMPARE(about->windowIcon().cacheKey(), pictureIcon(QStringLiteral("eye.svg")).cacheKey());
        QCOMPARE(QApplication::focusWidget(), control(about, "cmdOK"));
        checkNames(about);
        // A screen reader speaks the box's description with its caption as it opens: every
        // text on it, top to bottom.
        QCOMPARE(about->accessibleDescription(),
                 QStringList({control<QLabel>(about, "Label1")->text().trimmed(),
                              control<QLabel>(about, "Label2")->text(),
                              control<QLabel>(about, "lblDescription")->text()})
                     .join(u'\n'));

        const QImage image = about->grab().toImage();
        // The etched separator: grey at y 163, white on the two rows below, from x 7 on.
        for (int x : {7, 100, 377}) {
            QCOMPARE(image.pixelColor(x, 163), QColor(128, 128, 128));
            QCOMPARE(image.pixelColor(x, 164), QColor(Qt::white));
            QCOMPARE(image.pixelColor(x, 165), QColor(Qt::white));
            QCOMPARE(image.pixelColor(x, 166), image.pixelColor(x, 170)); // background again
        }
        QCOMPARE(image.pixelColor(378, 163), image.pixelColor(378, 170));
        // The eye at its own 32 x 32 at the top left: blue iris left of the pupil, white of
        // the eye further out, background beyond its corner.
        const QColor iris = image.pixelColor(19, 16);
        QVERIFY2(iris.blue() > 200 && iris.red() < 60 && iris.green() < 60,
                 qPrintable(iris.name()));
        QCOMPARE(image.pixelColor(6, 16), QColor(Qt::white));
        QCOMPARE(image.pixelColor(34, 34), image.pixelColor(34, 170));
    }

    void aboutClosesOnEnterAndEsc_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusOnButton");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
        QTest::newRow("Enter, no focus") << int(Qt::Key_Return) << false;
        QTest::newRow("Esc, no focus") << int(Qt::Key_Escape) << false;
    }
    void aboutClosesOnEnterAndEsc() {
        QFETCH(int, key);
        QFETCH(bool, focusOnButton);
        QPointer<DesignedWindow> about = registry->show(windows::AboutBox);
        QVERIFY(QTest::qWaitForWindowActive(about));
        if (!focusOnButton)
            control(about, "cmdOK")->clearFocus();
        QTest::keyClick(about, Qt::Key(key));
        QVERIFY(!registry->find(windows::AboutBox));
        settle();
        QVERIFY(!about);
    }

    void aboutIsOneWindowAndComesBackFresh() {
        QPointer<DesignedWindow> about = registry->show(windows::AboutBox);
        QCOMPARE(registry->show(windows::AboutBox), about);
        QCOMPARE(registry->loaded().size(), 1);
        clickAt(control(about, "cmdOK"));
        QVERIFY(!registry->find(windows::AboutBox));
        settle();
        QVERIFY(!about);
        QVERIFY(registry->show(windows::AboutBox));
    }

    // The jokes viewer.

    void viewerAsDesigned() {
        QVERIFY(writeFile(jokesPath(), threeJokes));
        JokesViewer* viewer = openViewer();
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Приколы"));
        QCOMPARE(viewer->windowType(), Qt::Window); // a taskbar button
        QCOMPARE(viewer->windowIcon().cacheKey(),
                 pictureIcon(QStringLiteral("house-car.svg")).cacheKey());
        // Resizable, but the controls stay where they are.
        const QRect picture = control(viewer, "Picture1")->geometry();
        const QRect next = control(viewer, "cmdNextTip")->geometry();
        viewer->resize(600, 400);
        QCOMPARE(viewer->size(), QSize(600, 400));
        QCOMPARE(control(viewer, "Picture1")->geometry(), picture);
        QCOMPARE(control(viewer, "cmdNextTip")->geometry(), next);
        QCOMPARE(viewer->defaultButton(), control<QPushButton>(viewer, "cmdOK"));
        QCOMPARE(control<QPushButton>(viewer, "cmdNextTip")->text(), QStringLiteral("Следующий"));
        checkNames(viewer);
        // The text area is white, and markup in a joke is shown as written.
        const QImage image = viewer->grab().toImage();
        QCOMPARE(image.pixelColor(248, 178), QColor(Qt::white)); // Picture1, clear of labels
        QCOMPARE(control<QLabel>(viewer, "lblTipText")->textFormat(), Qt::PlainText);
        // Tab order: OK, the picture box, "Следующий", round again.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        for (const char* name : {"cmdOK", "Picture1", "cmdNextTip", "cmdOK"}) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Enter on the picture box (where the last Tab left the focus) presses OK, the
        // default button, which closes the viewer.
        QCOMPARE(QApplication::focusWidget(), control(viewer, "Picture1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!registry->find(windows::JokesViewer));
    }

    void screenReaderHearsEachJoke_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("told"); // by three presses of "Следующий"
        // One line: the same joke every time, and each time it is told again.
        QTest::newRow("one joke") << QByteArray("\xc0\r\n") << QStringList(3, QStringLiteral("А"));
        // No file: nothing changes on screen, and nothing is told.
        QTest::newRow("no file") << QByteArray() << QStringList();
        // An empty joke shows nothing, and tells nothing.
        QTest::newRow("empty joke") << QByteArray("\r\n") << QStringList();
    }
    void screenReaderHearsEachJoke() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, told);
        if (!file.isEmpty())
            QVERIFY(writeFile(jokesPath(), file));
        JokesViewer* viewer = openViewer();
        // As the viewer opens, its description (spoken with its caption) is what it shows,
        // and so is that of the picture box that holds the joke.
        const QString shown = tipText(viewer);
        QCOMPARE(viewer->accessibleDescription(), shown);
        QCOMPARE(control(viewer, "Picture1")->accessibleDescription(), shown);

        auto* announcer = viewer->findChild<Announcer*>();
        QVERIFY(announcer);
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QVERIFY(!notification->text(QAccessible::Name).isEmpty());
        QVERIFY(announcer->size().isEmpty()); // nothing to see
        Announcements announcements(announcer);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(control(viewer, "cmdNextTip"), Qt::Key_Space);
        QCOMPARE(announcements.told, told);
        QCOMPARE(viewer->accessibleDescription(), tipText(viewer));
        closeViewer(viewer);
    }

    void missingFile() {
        JokesViewer* viewer = openViewer();
        QCOMPARE(tipText(viewer), notFound);
        clickAt(control(viewer, "cmdNextTip"));
        QCOMPARE(tipText(viewer), notFound);
        QVERIFY(viewer->state().jokes.isEmpty());
    }

    void fileOfOneLineAndEmptyFile() {
        QVERIFY(writeFile(jokesPath(), "\xc4\xe0!"));
        JokesViewer* viewer = openViewer();
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(tipText(viewer), QStringLiteral("Да!"));
            clickAt(control(viewer, "cmdNextTip"));
        }
        closeViewer(viewer);

        // A zero-byte file is read: no message, nothing new to show.
        QVERIFY(writeFile(jokesPath(), {}));
        viewer = openViewer();
        QCOMPARE(viewer->state().jokes.toList(), QStringList{QStringLiteral("Да!")});
        QCOMPARE(tipText(viewer), QStringLiteral("Да!")); // picked from the earlier reading
    }

    void emptyFileFirst() {
        QVERIFY(writeFile(jokesPath(), {}));
        JokesViewer* viewer = openViewer();
        QVERIFY(tipText(viewer).isEmpty());
        clickAt(control(viewer, "cmdNextTip"));
        QVERIFY(tipText(viewer).isEmpty());
        QCOMPARE(viewer->state().current, qint64(1));
    }

    void openingTwiceDoublesTheListAndPicksCoverIt() {
        QVERIFY(writeFile(jokesPath(), threeJokes));
        JokesViewer* viewer = openViewer();
        QCOMPARE(viewer->state().jokes.toList(), threeTips);
        closeViewer(viewer);
        viewer = openViewer();
        QCOMPARE(viewer->state().jokes.toList(), threeTips + threeTips);

        // Every position of the doubled list comes up, and nothing outside it: a pick from
        // only the first reading, or one off the end, would show here. (The chance that 600
        // uniform picks miss one of six positions is below 1e-40.)
        QList<int> hits(6);
        for (int i = 0; i < 600; ++i) {
            clickAt(control(viewer, "cmdNextTip"));
            const qint64 current = viewer->state().current;
            QVERIFY2(current >= 1 && current <= 6, qPrintable(QString::number(current)));
            QCOMPARE(tipText(viewer), viewer->state().jokes.at(current - 1));
            ++hits[current - 1];
        }
        QVERIFY2(!hits.contains(0), qPrintable(QStringLiteral("hits %1").arg(hits.count(0))));
    }

    // Picks cover the whole list, however long. 2^32 jokes, as 128 openings of a 16 MiB file
    // of line ends and then 256 of one of "U" lines would leave them (each reading kept once
    // and counted): the "U"s are the second half, and each quarter of the list comes up about
    // a quarter of the time. A pick that stopped at 2^31 positions would never show a "U".
    void picksCoverMoreThanTwoBillionJokes() {
        const TipsText lineEnds(QByteArray(16 * 1024 * 1024, '\r'));
        const TipsText us(QByteArray("U\r").repeated(8 * 1024 * 1024));
        auto state = std::make_shared<JokesState>();
        for (int i = 0; i < 128; ++i)
            state->jokes.append(lineEnds);
        for (int i = 0; i < 256; ++i)
            state->jokes.append(us);
        const qint64 count = qint64(1) << 32;
        QCOMPARE(state->jokes.size(), count);
        state->random.seed(7);
        JokesViewer viewer(state, jokesDir->path());

        // 2000 picks: a fair pick leaves some quarter's share outside 0.19-0.31 with a chance
        // below 4e-9 (and the seed above fixes the draw).
        constexpr int picks = 2000;
        QList<int> quarters(4);
        for (int i = 0; i < picks; ++i) {
            viewer.showNextJoke();
            const qint64 current = state->current;
            QVERIFY2(current >= 1 && current <= count, qPrintable(QString::number(current)));
            QCOMPARE(tipText(&viewer), current > count / 2 ? QStringLiteral("U") : QString());
            ++quarters[int((current - 1) / (count / 4))];
        }
        for (int quarter : std::as_const(quarters))
            QVERIFY2(quarter > picks * 19 / 100 && quarter < picks * 31 / 100,
                     qPrintable(QStringLiteral("%1 %2 %3 %4")
                                    .arg(quarters[0])
                                    .arg(quarters[1])
                                    .arg(quarters[2])
                                    .arg(quarters[3])));
    }

    void emptyLineIsAnEmptyJoke() {
        QVERIFY(writeFile(jokesPath(), "\r\n"));
        JokesViewer* viewer = openViewer();
        QCOMPARE(viewer->state().jokes.toList(), QStringList{QString()});
        QVERIFY(tipText(viewer).isEmpty());
    }

    void fileDeletedBetweenOpenings() {
        QVERIFY(writeFile(jokesPath(), threeJokes));
        closeViewer(openViewer());
        QVERIFY(QFile::remove(jokesPath()));
        JokesViewer* viewer = openViewer();
        QCOMPARE(tipText(viewer), notFound);
        QCOMPARE(viewer->state().jokes.toList(), threeTips);
        clickAt(control(viewer, "cmdNextTip"));
        QVERIFY(threeTips.contains(tipText(viewer)));
    }

    void directoryOrPipeCountsAsMissing() {
        QVERIFY(QDir(jokesDir->path()).mkdir(QStringLiteral("TIPOFDAY.TXT")));
        JokesViewer* viewer = openViewer();
        QCOMPARE(tipText(viewer), notFound);
        closeViewer(viewer);
        QVERIFY(QDir(jokesDir->path()).rmdir(QStringLiteral("TIPOFDAY.TXT")));
        QCOMPARE(::mkfifo(QFile::encodeName(jokesPath()).constData(), 0644), 0);
        viewer = openViewer(); // returns: nothing waits for a writer
        QCOMPARE(tipText(viewer), notFound);
    }

    void settingZeroReadsNothing() {
        QVERIFY(writeFile(jokesPath(), threeJokes));
        writeSetting("Show Tips at Startup=0");
        JokesViewer* viewer = openViewer();
        QVERIFY(viewer->isVisible());
        QVERIFY(tipText(viewer).isEmpty());
        QVERIFY(viewer->state().jokes.isEmpty());
        clickAt(control(viewer, "cmdNextTip"));
        QVERIFY(tipText(viewer).isEmpty());
        closeViewer(viewer);

        // After an opening that read the file, "Следующий" shows a joke of that reading.
        writeSetting("Show Tips at Startup=1");
        closeViewer(openViewer());
        writeSetting("Show Tips at Startup=0");
        viewer = openViewer();
        QVERIFY(tipText(viewer).isEmpty());
        QCOMPARE(viewer->state().jokes.toList(), threeTips);
        clickAt(control(viewer, "cmdNextTip"));
        QVERIFY(threeTips.contains(tipText(viewer)));
    }

    // The reader gives a reason code; the viewer puts it into words, with the system's own
    // message where there is one.
    void failureReasons_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("text");
        using R = TipsFile::Reason;
        QTest::newRow("read") << int(R::None) << QString() << QString();
        QTest::newRow("no access")
            << int(R::NoAccess) << QString() << QStringLiteral("нет прав на чтение");
        QTest::newRow("open error") << int(R::OpenError) << QStringLiteral("Stale file handle")
                                    << QStringLiteral("ошибка открытия (Stale file handle)");
        QTest::newRow("read error, no detail")
            << int(R::ReadError) << QString() << QStringLiteral("ошибка чтения");
        QTest::newRow("too big") << int(R::TooBig) << QString()
                                 << QStringLiteral("слишком большой (больше 16\u00a0МБ)");
    }
    void failureReasons() {
        QFETCH(int, reason);
        QFETCH(QString, detail);
        QFETCH(QString, text);
        TipsFile file{.status = TipsFile::Status::Unreadable,
                      .reason = TipsFile::Reason(reason),
                      .detail = detail};
        QCOMPARE(JokesViewer::reasonText(file), text);
    }

    void badSettingStillShowsJokes() {
        QVERIFY(writeFile(jokesPath(), threeJokes));
        writeSetting("Show Tips at Startup=zero");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"zero\"")));
        JokesViewer* viewer = openViewer();
        QCOMPARE(viewer->state().jokes.toList(), threeTips);
        QVERIFY(threeTips.contains(tipText(viewer)));
    }

    void unreadableFileLeavesTheListAlone_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no permission") << "chmod" << QStringLiteral("нет прав на чтение");
        QTest::newRow("read error") << "EIO" << QStringLiteral("ошибка чтения");
    }
    void unreadableFileLeavesTheListAlone() {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        QVERIFY(writeFile(jokesPath(), threeJokes));
        closeViewer(openViewer());
        QVERIFY(QFile::remove(jokesPath()));

        if (how == QLatin1String("chmod")) {
            QVERIFY(writeFile(jokesPath(), "\xc3\r\n"));
            QVERIFY(QFile::setPermissions(jokesPath(), QFileDevice::WriteOwner));
            if (::access(QFile::encodeName(jokesPath()).constData(), R_OK) == 0)
                QSKIP("the file is readable despite mode 0200 (running as root)");
        } else {
            // An ordinary file whose reading fails with EIO, whoever reads it.
            if (!QFileInfo(QStringLiteral("/proc/self/mem")).isFile())
                QSKIP("no /proc/self/mem here");
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), jokesPath()));
        }
        JokesViewer* viewer = openViewer();
        QVERIFY(viewer->isVisible());
        const QString shown = tipText(viewer);
        const QString expected = QStringLiteral("Не удалось прочитать файл %1: %2")
                                     .arg(QDir::toNativeSeparators(jokesPath()), reason);
        QVERIFY2(shown.startsWith(expected), qPrintable(shown));
        QCOMPARE(viewer->state().jokes.toList(), threeTips);
        clickAt(control(viewer, "cmdNextTip"));
        QVERIFY(threeTips.contains(tipText(viewer)));
    }

    // Each language's sample jokes, in the viewer built in that language.
    void sampleJokesFitTheTextArea_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : textLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void sampleJokesFitTheTextArea() {
        QFETCH(QString, language);
        fixture.restartIn(language);
        const QString sample = QFINDTESTDATA(
            languagePath(QStringLiteral("../content"), QStringLiteral("TIPOFDAY.TXT")));
        QVERIFY(!sample.isEmpty());
        const TipsFile file = readTipsFile(sample);
        QCOMPARE(file.status, TipsFile::Status::Loaded);
        QVERIFY(file.tips.size() >= 10);
        JokesViewer* viewer = openViewer();
        auto* label = control<QLabel>(viewer, "lblTipText");
        for (const QString& tip : file.tips.toList()) {
            QVERIFY2(!tip.contains(QChar::ReplacementCharacter), qPrintable(tip));
            QVERIFY2(fits({windows::JokesViewer, label, tip}), qPrintable(tip));
        }
    }
};

QTEST_MAIN(ExtrasTest)
#include "tst_extras.moc"
