// Opens windows of Kavex as a user does from the menu, each until its first paint has
// reached the X server, then reports.
//
//   kavex-tour session|open SMAPS_FILE
//       every window of the program once: splash, menu, the six questionnaires with their
//       result windows ("Готов!"), the posture reader, the about box and the jokes viewer;
//       "session" closes each again as a user does, "open" leaves them all up. Then writes
//       resident memory by kind to SMAPS_FILE and ends. Run it under /usr/bin/time -v for
//       the peak resident set.
//   kavex-tour idle SECONDS
//       the menu and every questionnaire open, then SECONDS of doing nothing; reports the CPU
//       time the process used meanwhile (all its threads) and how often it woke up.
//   kavex-tour jokes OPENINGS
//       the jokes viewer opened from the menu OPENINGS times, each until its joke has reached
//       the X server, then closed with "OK"; the file is the one the program finds (point
//       XDG_DATA_HOME at a directory with kavex/TIPOFDAY.TXT to choose it). Reports each
//       opening's time and the resident memory after it, and the peak.
#include "benchkit.h"
#include "smaps.h"

#include "gui/extras/aboutbox.h"
#include "gui/extras/jokesviewer.h"
#include "gui/posture/posturereader.h"
#include "gui/questionnaires/questionnairewindow.h"
#include "gui/questionnaires/resultwindow.h"
#include "gui/shell/mainmenu.h"
#include "gui/shell/splashwindow.h"

#include <QPushButton>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <type_traits>

using namespace kavexbench;

namespace {

// How long the tour stays with each window before the next step: far quicker than anyone
// reads a verdict, and long enough for the X server and the event loop to settle after a
// window closes. (A hidden window keeps its pixels until it is destroyed.)
constexpr int userPause = 400;

const QStringList questionnaires{"frmLuck", "frmNerv", "frmPol", "frmReal", "frmSelf", "frmSurp"};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long wakeups() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// Does what a menu control does and waits for the window it opens to paint.
void openFromMenu(Kavex& kavex, const QString& window) {
    auto* menu = kavex.registry.find<kavex::MainMenu>(QStringLiteral("frmMain"));
    PaintWatch painted([&](QWidget* w) { return w->isWindow() && w->objectName() == window; });
    menu->open(window);
    if (!waitUntil([&] { return painted.count() > 0; })) {
        fprintf(stderr, "kavex-tour: %s did not paint\n", qPrintable(window));
        std::exit(1);
    }
    roundTrip();
}

void startToMenu(Kavex& kavex) {
    kavex.showAndPaint(QStringLiteral("frmSplash"));
    PaintWatch menuPainted([](QWidget* w) { return w->objectName() == u"frmMain"; });
    kavex.registry.find<kavex::SplashWindow>(QStringLiteral("frmSplash"))->onFrameClicked();
    if (!waitUntil([&] { return menuPainted.count() > 0; })) {
        fprintf(stderr, "kavex-tour: the menu did not paint\n");
        std::exit(1);
    }
    roundTrip();
}

const char* const testButtons[] = {"frmLuck", "frmNerv", "frmPol", "frmReal", "frmSelf", "frmSurp"};

// Every window once. With leaveOpen, each stays as it was opened (the result windows stay
// up); otherwise each is closed again the way a user does: "OK" on a result, "Выход" on the
// posture reader, "OK" on the about box and the jokes viewer.
int footprint(bool leaveOpen, const char* smapsFile) {
    Kavex kavex;
    startToMenu(kavex);
    const auto close = [&](const QString& name, auto handler) {
        if (leaveOpen)
            return;
        (kavex.registry.find<std::remove_pointer_t<decltype(handler.first)>>(name)
             ->*handler.second)();
        settle(userPause);
    };
    for (const char* name : testButtons) {
        openFromMenu(kavex, QLatin1String(name));
        auto* questionnaire = kavex.registry.find<kavex::QuestionnaireWindow>(QLatin1String(name));
        const QString result = questionnaire->definition().result.windowKey;
        PaintWatch painted([&](QWidget* w) { return w->isWindow() && w->objectName() == result; });
        settle(userPause);
        questionnaire->submit(); // "Готов!"
        if (!waitUntil([&] { return painted.count() > 0; })) {
            fprintf(stderr, "kavex-tour: %s did not paint\n", qPrintable(result));
            return 1;
        }
        roundTrip();
        settle(userPause);
        close(result,
              std::pair{static_cast<kavex::ResultWindow*>(nullptr), &kavex::ResultWindow::dismiss});
    }
    openFromMenu(kavex, QStringLiteral("frmSit"));
    settle(userPause);
    close(QStringLiteral("frmSit"),
          std::pair{static_cast<kavex::PostureReader*>(nullptr), &kavex::PostureReader::dismiss});
    openFromMenu(kavex, QStringLiteral("frmAbout"));
    settle(userPause);
    close(QStringLiteral("frmAbout"),
          std::pair{static_cast<kavex::AboutBox*>(nullptr), &kavex::AboutBox::dismiss});
    openFromMenu(kavex, QStringLiteral("frmpric"));
    settle(userPause);
    close(QStringLiteral("frmpric"),
          std::pair{static_cast<kavex::JokesViewer*>(nullptr), &kavex::JokesViewer::dismiss});
    settle(200);

    const auto loaded = kavex.registry.loaded();
    const auto visible = std::count_if(loaded.begin(), loaded.end(),
                                       [](const QWidget* w) { return w->isVisible(); });
    writeSmaps(smapsFile);
    printf("tour: every window opened once; at the end %lld loaded, %lld visible\n",
           static_cast<long long>(loaded.size()), static_cast<long long>(visible));
    return 0;
}

int idle(int seconds) {
    Kavex kavex;
    startToMenu(kavex);
    for (const char* name : testButtons)
        openFromMenu(kavex, QLatin1String(name));
    settle(1000); // let start-up work, such as deferred deletions, finish first

    const double cpuBefore = cpuMs();
    const long wakeupsBefore = wakeups();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = cpuMs() - cpuBefore;
    const double elapsedMs = static_cast<double>(wall.elapsed());
    printf("idle %d s with %d questionnaires open: cpu %.1f ms = %.4f %% of one core, "
           "%ld wake-ups (%.1f/s)\n",
           seconds, static_cast<int>(questionnaires.size()), cpu, 100.0 * cpu / elapsedMs,
           wakeups() - wakeupsBefore,
           static_cast<double>(wakeups() - wakeupsBefore) * 1000.0 / elapsedMs);
    return 0;
}

// Resident memory now, and the most it has been, in kB.
long residentKB(const char* field) {
    FILE* status = fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    const size_t length = strlen(field);
    while (fgets(line, sizeof line, status))
        if (strncmp(line, field, length) == 0 && line[length] == ':')
            kb = std::atol(line + length + 1);
    fclose(status);
    return kb;
}

int jokes(int openings) {
    Kavex kavex;
    startToMenu(kavex);
    auto* menu = kavex.registry.find<kavex::MainMenu>(QStringLiteral("frmMain"));
    std::vector<double> times;
    long firstKB = 0;
    for (int i = 1; i <= openings; ++i) {
        // The joke is in the text area before the window's first paint; the time runs from
        // the click's handler to that paint on the X server.
        PaintWatch painted([](QWidget* w) {
            return w->objectName() == u"lblTipText" && w->window()->objectName() == u"frmpric";
        });
        QElapsedTimer clock;
        clock.start();
        menu->open(QStringLiteral("frmpric"));
        if (!waitUntil([&] { return painted.count() > 0; }, 60000)) {
            fprintf(stderr, "kavex-tour: the joke did not paint\n");
            return 1;
        }
        roundTrip();
        times.push_back(nsToMs(clock.nsecsElapsed()));
        settle(100);
        kavex.registry.find<kavex::JokesViewer>(QStringLiteral("frmpric"))->dismiss();
        settle(100);
        const long kb = residentKB("VmRSS");
        if (i == 1)
            firstKB = kb;
        printf("jokes opening %d: %.2f ms, resident %.1f MB\n", i, times.back(),
               static_cast<double>(kb) / 1024);
    }
    const long lastKB = residentKB("VmRSS");
    printf("jokes %d openings: first %.2f ms median %.2f ms; resident after the first %.1f MB, "
           "after the last %.1f MB, added %.1f MB; peak %.1f MB\n",
           openings, times.front(), quantile(times, 0.5), static_cast<double>(firstKB) / 1024,
           static_cast<double>(lastKB) / 1024, static_cast<double>(lastKB - firstKB) / 1024,
           static_cast<double>(residentKB("VmHWM")) / 1024);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if ((mode == u"session" || mode == u"open") && argc > 2)
        return footprint(mode == u"open", argv[2]);
    if (mode == u"idle")
        return idle(argc > 2 ? std::atoi(argv[2]) : 60);
    if (mode == u"jokes")
        return jokes(argc > 2 ? std::max(1, std::atoi(argv[2])) : 10);
    fprintf(stderr,
            "usage: kavex-tour session|open SMAPS_FILE | idle [SECONDS] | jokes [OPENINGS]\n");
    return 2;
}
