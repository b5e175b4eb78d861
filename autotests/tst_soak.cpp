// Soak: a thousand whole runs of the program that open and close every window, and a thousand
// openings of the jokes viewer on the sample file. Nothing may pile up: no widget outlives
// its run, and the memory in use after the soak is within a small bound of the memory in use
// before it. In the sanitizer build LeakSanitizer also checks every allocation at the end.

#include "gui/extras/jokesviewer.h"
#include "gui/questionnaires/questionnairewindow.h"
#include "gui/questionnaires/resultwindow.h"
#include "gui/shell/mainmenu.h"
#include "gui/shell/splashwindow.h"
#include "testkit.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KAVEX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAVEX_ASAN 1
#endif
#endif

#ifdef KAVEX_ASAN
// From the sanitizer runtime (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// Two things AddressSanitizer keeps grow its resident size with no fault of ours: the freed
// memory it holds back to catch late uses (256 MB by default), and the stack of every
// allocation, which, unwound by frame pointers through system libraries built without them,
// is a new one almost every time. Here it holds back 16 MB and records no stacks, so the
// resident size settles within the warm-up. A leak is still found, without its stack: run
// with ASAN_OPTIONS=malloc_context_size=30 to see where it was allocated.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16:malloc_context_size=0";
}
#else
#include <malloc.h>
#endif

using namespace kavex;
using namespace kavex::testkit;

namespace {
const int rounds = 1000;
const int warmUp = 30;
const qint64 heapNoise = 512 * 1024; // bytes

// Resident memory of the process's own (resident less shared, from /proc/self/statm), in KiB.
// Pages of libraries and fonts that the system maps in or drops are no memory of ours. Free
// memory at the top of the heap goes back to the system first: whether glibc's malloc has
// already given it back by itself depends on the order of the last frees, so that a count
// taken after a give-back and one taken before differ by megabytes with nothing held.
qint64 residentKiB() {
#ifndef KAVEX_ASAN
    ::malloc_trim(0);
#endif
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    const qint64 pages = fields.value(1).toLongLong() - fields.value(2).toLongLong();
    return pages * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Heap memory in use by the program, as its allocator counts it, in bytes.
qint64 heapBytes() {
#ifdef KAVEX_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = ::mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// The offscreen platform cannot raise windows and says so every time one is shown.

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietRaise> quietRaise;

    QTemporaryDir configDir;
    QTemporaryDir emptyDir; // no TIPOFDAY.TXT: the viewer opens on its not-found message
    QString sampleDir;
    QSet<QString> opened; // every window opened in a run

    // One run of the program: start, the splash hands over, every window the menu offers is
    // opened and closed the way its user would (each test answered and its result seen),
    // and the exit button ends it.
    void run() {
        auto registry = freshRegistry();
        addJokesViewer(*registry, emptyDir.path());
        QSignalSpy ended(registry.get(), &WindowRegistry::programEnded);
        auto* splash = qobject_cast<SplashWindow*>(registry->show(windows::Splash));
        QVERIFY(splash);
        opened.insert(splash->objectName());
        splash->onFrameClicked();
        DesignedWindow* menu = registry->find(windows::MainMenu);
        QVERIFY(menu);
        opened.insert(menu->objectName());

        QString exitButton;
        for (const MenuEntry& entry : MainMenu::entries()) {
            if (entry.window.isEmpty()) {
                exitButton = entry.control;
                continue;
            }
            const QString& form = entry.window;
            clickAt(control(menu, qPrintable(entry.control)));
            DesignedWindow* window = registry->find(form);
            QVERIFY2(window && window->isVisible(), qPrintable(form));
            opened.insert(window->objectName());
            if (auto* questionnaire = qobject_cast<QuestionnaireWindow*>(window)) {
                for (int k = 1; k <= questionnaire->pairs(); k += 2)
                    questionnaire->box(QStringLiteral("yes%1").arg(k))->setChecked(true);
                questionnaire->syncAnswerPairs();
                clickAt(control(questionnaire, "OKButton"));
                const QString resultName = questionnaire->definition().result.windowKey;
                auto* result = registry->find<ResultWindow>(resultName);
                QVERIFY2(result && result->isVisible(), qPrintable(resultName));
                opened.insert(resultName);
                result->dismiss();
                settle();
                if (DesignedWindow* still = registry->find(form))
                    still->close(); // its close box
            } else {
                window->close(); // its close box
            }
            settle();
            QVERIFY2(!registry->find(form), qPrintable(form));
        }

        clickAt(control(menu, qPrintable(exitButton)));
        settle();
        QCOMPARE(ended.count(), 1);
        QVERIFY(registry->loaded().isEmpty());
    }

    // Opens the viewer from the menu on the sample file and closes it with "OK".
    void viewerOnce(WindowRegistry& registry, DesignedWindow* menu) {
        clickAt(control(menu, "imgpric"));
        auto* viewer = registry.find<JokesViewer>(windows::JokesViewer);
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY(viewer->state().jokes.contains(control<QLabel>(viewer, "lblTipText")->text()));
        clickAt(control(viewer, "cmdOK"));
        settle();
        QVERIFY(!registry.find(windows::JokesViewer));
    }

private slots:
    void initTestCase() {
        QVERIFY(configDir.isValid() && emptyDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
        sampleDir = QFileInfo(QFINDTESTDATA("../content/TIPOFDAY.TXT")).path();
        QVERIFY(!sampleDir.isEmpty());
        QVERIFY(residentKiB() > 0);
        quietRaise = std::make_unique<QuietRaise>();
    }
    void cleanupTestCase() { quietRaise.reset(); }

    void everyWindowAThousandTimes() {
        const qsizetype widgets = QApplication::allWidgets().size();
        for (int i = 0; i < warmUp; ++i) {
            run();
            if (QTest::currentTestFailed())
                return;
        }
        const qint64 residentBefore = residentKiB(), heapBefore = heapBytes();
        for (int i = 0; i < rounds; ++i) {
            run();
            if (QTest::currentTestFailed()) {
                qWarning("in run %d", i);
                return;
            }
        }
        const qint64 residentAfter = residentKiB(), heapAfter = heapBytes();
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        WindowRegistry registry;
        registerWindows(registry);
        QCOMPARE(opened.size(), registry.names().size()); // every window of the program
        qInfo("%d runs opening and closing %lld windows each: resident %lld KiB before, %lld KiB "
              "after (%+lld KiB); heap in use %+lld bytes",
              rounds, qlonglong(opened.size()), residentBefore, residentAfter,
              residentAfter - residentBefore, heapAfter - heapBefore);
        // Once warm, a run leaves nothing behind. Qt's caches (fonts, pixmaps) grow and shrink
        // on their own timers, so the count wanders by up to about 120 KiB whether the soak
        // runs 200 times or 5000; one widget kept per run would add a megabyte.
        QVERIFY2(heapAfter - heapBefore < heapNoise,
                 qPrintable(QString::number(heapAfter - heapBefore)));
        // The allocators keep freed memory for reuse, so the resident size moves by a few
        // pages at most; a window left behind per run would add tens of megabytes.
        QVERIFY2(residentAfter - residentBefore <= 2048,
                 qPrintable(QString::number(residentAfter - residentBefore)));
    }

    void viewerAThousandTimes() {
        auto registry = freshRegistry();
        addJokesViewer(*registry, sampleDir);
        DesignedWindow* menu = registry->show(windows::MainMenu);
        QVERIFY(menu);
        clickAt(control(menu, "imgpric"));
        auto* viewer = registry->find<JokesViewer>(windows::JokesViewer);
        QVERIFY(viewer);
        const JokesState& state = viewer->state(); // outlives every viewer window
        clickAt(control(viewer, "cmdOK"));
        settle();
        for (int i = 1; i < warmUp; ++i)
            viewerOnce(*registry, menu);

        const qint64 tipsBefore = state.jokes.size(), listBefore = state.jokes.bytesHeld();
        const qint64 residentBefore = residentKiB(), heapBefore = heapBytes();
        for (int i = 0; i < rounds; ++i) {
            viewerOnce(*registry, menu);
            if (QTest::currentTestFailed()) {
                qWarning("in opening %d", i);
                return;
            }
        }
        const qint64 residentAfter = residentKiB(), heapAfter = heapBytes();

        // The joke list outlives the viewer and counts every line of the file again at every
        // opening, by design; the same file read again takes no more memory for that, and
        // nothing else may stay behind either.
        QCOMPARE(state.jokes.size(), tipsBefore / warmUp * (warmUp + rounds));
        QCOMPARE(state.jokes.bytesHeld(), listBefore);
        qInfo("%d openings of the viewer on the sample file: resident %lld KiB before, %lld KiB "
              "after (%+lld KiB); heap in use %+lld KiB",
              rounds, residentBefore, residentAfter, residentAfter - residentBefore,
              (heapAfter - heapBefore) / 1024);
        QVERIFY2(heapAfter - heapBefore < heapNoise,
                 qPrintable(QString::number(heapAfter - heapBefore)));
        QVERIFY2(residentAfter - residentBefore <= 2048,
                 qPrintable(QString::number(residentAfter - residentBefore)));
    }
};

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
