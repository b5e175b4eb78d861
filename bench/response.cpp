// Response: how long one user action takes until its effect is on the screen.
//  - hover: the pointer moves onto a menu button; until the new description in lbla has
//    been painted and has reached the X server;
//  - ready: a click on "Готов!" of a questionnaire; until the result window's first paint
//    has reached the X server.
// The input is real X input (XTest), so the time covers the X server, Qt's event thread,
// the handlers, the paint and the flush. QElapsedTimer (monotonic clock) times it.
//
//   kavex-response [HOVERS] [READIES]
#include "benchkit.h"

#include "gui/questionnaires/questionnairewindow.h"
#include "gui/questionnaires/resultwindow.h"
#include "gui/shell/hoverhelp.h"
#include "gui/shell/mainmenu.h"
#include "gui/shell/splashwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <ctime>

using namespace kavexbench;

namespace {

Display* input = nullptr;

void moveTo(QPoint at) {
    XTestFakeMotionEvent(input, -1, at.x(), at.y(), CurrentTime);
    XFlush(input);
}

void click() {
    XTestFakeButtonEvent(input, 1, True, CurrentTime);
    XTestFakeButtonEvent(input, 1, False, CurrentTime);
    XFlush(input);
}

QPoint centreOf(QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

// CPU time of the GUI thread: the program's own work, without waiting for the X server or
// for a processor on a busy machine.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void report(const char* what, const std::vector<double>& ms, const std::vector<double>& cpu) {
    printf("response %-6s n %4zu  median %6.2f ms  p99 %6.2f ms  max %6.2f ms  first %6.2f ms"
           "  cpu median %6.2f ms  cpu p99 %6.2f ms\n",
           what, ms.size(), quantile(ms, 0.5), quantile(ms, 0.99),
           *std::max_element(ms.begin(), ms.end()), ms.front(), quantile(cpu, 0.5),
           quantile(cpu, 0.99));
    fflush(stdout);
}

[[noreturn]] void fail(const char* why) {
    fprintf(stderr, "kavex-response: %s\n", why);
    std::exit(1);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int hovers = argc > 1 ? std::atoi(argv[1]) : 300;
    const int readies = argc > 2 ? std::atoi(argv[2]) : 120;
    input = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!input || !XTestQueryExtension(input, &event, &error, &major, &minor))
        fail("needs an X display with the XTEST extension");

    Kavex kavex;
    kavex.showAndPaint(QStringLiteral("frmSplash"));
    PaintWatch menuPainted([](QWidget* w) { return w->objectName() == u"frmMain"; });
    kavex.registry.find<kavex::SplashWindow>(QStringLiteral("frmSplash"))->onFrameClicked();
    if (!waitUntil([&] { return menuPainted.count() > 0; }))
        fail("the menu did not paint");
    settle(100);

    // Hover: from one menu button to the next, each time a new description.
    auto* menu = kavex.registry.find<kavex::MainMenu>(QStringLiteral("frmMain"));
    QLabel* lbla = menu->hoverHelp()->label();
    QList<QPushButton*> buttons;
    for (QPushButton* button : menu->findChildren<QPushButton*>())
        if (!menu->hoverHelp()->description(button).isEmpty())
            buttons.append(button);
    if (buttons.size() < 2)
        fail("no menu buttons with descriptions");
    PaintWatch lblaPainted([&](QWidget* w) { return w == lbla; });
    QElapsedTimer clock;
    clock.start();
    std::vector<double> hoverMs, hoverCpu;
    for (int i = 0; i < hovers; ++i) {
        QPushButton* target = buttons[i % buttons.size()];
        const QPoint at = centreOf(target);
        lblaPainted.reset();
        const double cpuStart = threadCpuMs();
        const qint64 start = clock.nsecsElapsed();
        moveTo(at);
        if (!waitUntil([&] { return lblaPainted.count() > 0; }))
            fail("lbla did not repaint after a hover");
        roundTrip();
        hoverMs.push_back(nsToMs(clock.nsecsElapsed() - start));
        hoverCpu.push_back(threadCpuMs() - cpuStart);
        if (lbla->text() != menu->hoverHelp()->description(target))
            fail("lbla does not show the hovered button's description");
        settle(10);
    }
    report("hover", hoverMs, hoverCpu);

    // "Готов!": every questionnaire in turn, with some random ticks.
    const QStringList tests{"frmLuck", "frmNerv", "frmPol", "frmReal", "frmSelf", "frmSurp"};
    QRandomGenerator random(8);
    std::vector<double> readyMs, readyCpu;
    for (int i = 0; i < readies; ++i) {
        const QString name = tests[i % tests.size()];
        auto* questionnaire = qobject_cast<kavex::QuestionnaireWindow*>(kavex.showAndPaint(name));
        if (!questionnaire)
            fail("no questionnaire");
        for (int k = 1; k <= questionnaire->pairs(); ++k)
            if (QCheckBox* box = questionnaire->box(
                    QStringLiteral("%1%2").arg(random.bounded(2) ? "yes" : "no").arg(k)))
                box->setChecked(random.bounded(3) == 0);
        auto* ok = questionnaire->findChild<QPushButton*>(QStringLiteral("OKButton"));
        moveTo(centreOf(ok));
        settle(30);

        const QString resultName = questionnaire->definition().result.windowKey;
        PaintWatch resultPainted(
            [&](QWidget* w) { return w->isWindow() && w->objectName() == resultName; });
        const double cpuStart = threadCpuMs();
        const qint64 start = clock.nsecsElapsed();
        click();
        if (!waitUntil([&] { return resultPainted.count() > 0; }))
            fail("the result window did not paint after Готов!");
        roundTrip();
        readyMs.push_back(nsToMs(clock.nsecsElapsed() - start));
        readyCpu.push_back(threadCpuMs() - cpuStart);

        auto* result = kavex.registry.find<kavex::ResultWindow>(resultName);
        if (!result || !result->isVisible() || questionnaire->isVisible())
            fail("Готов! did not hand over to the result window");
        result->dismiss();
        settle(30);
    }
    report("ready", readyMs, readyCpu);
    XCloseDisplay(input);
    return 0;
}
