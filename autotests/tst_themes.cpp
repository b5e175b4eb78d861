// Every text of every window readable, in the design's light look, under the desktop themes
// users run: each CTest entry starts this program on an X server of its own in one desktop
// session's environment (XDG_CURRENT_DESKTOP and the theme's own files and variables), named
// by KAVEX_THEME_SCENARIO. Start-up is main()'s: the desktop's theme left alone before the
// application exists, the design's look set after.

#include "gui/shell/desktoplook.h"
#include "testkit.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>

#include <cmath>

using namespace kavex;
using namespace kavex::testkit;

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

struct Reading {
    QRgb background = 0;
    QRgb text = 0;
    double ratio = 0;
};

// What the widget draws where its text goes: the commonest colour there is the ground the
// text stands on, and the pixel furthest from it the text itself (anti-aliased edges lie in
// between). Empty for a widget that shows no text.
std::optional<Reading> readText(QWidget* widget) {
    QRect area;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().trimmed().isEmpty())
            return std::nullopt;
        area = label->contentsRect(); // inside a border, which is not text
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text().trimmed().isEmpty())
            return std::nullopt;
        area = button->rect().adjusted(4, 4, -4, -4); // inside the bevel
    } else {
        return std::nullopt;
    }
    const QPixmap pixmap = widget->grab();
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = pixmap.devicePixelRatio();
    area = QRect(area.topLeft() * scale, area.size() * scale).intersected(image.rect());

    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    Reading reading;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            std::tie(most, reading.background) = std::pair(it.value(), it.key());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (const double ratio = contrast(it.key(), reading.background); ratio > reading.ratio)
            std::tie(reading.ratio, reading.text) = std::pair(ratio, it.key());
    return reading;
}

bool loadedGtk() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libgtk-3.so");
}

struct Scenario {
    bool darkDesktop; // the desktop's theme gives Qt a dark palette
    bool gtk;         // and GTK 3 is loaded for it
};

// The scenarios that CMakeLists.txt sets up, and what their desktop gives Qt.
const QHash<QString, Scenario> scenarios{
    {QStringLiteral("light"), {false, false}},
    // GNOME's and KDE's dark themes in their sessions: Qt is asked for neither, so the
    // GTK plugin (GNOME) and the theme that reads kdeglobals (KDE) are not loaded.
    {QStringLiteral("adwaita-dark"), {false, false}},
    {QStringLiteral("breeze-dark"), {false, false}},
    // Themes the user asked for: loaded, and they hand Qt their dark palette.
    {QStringLiteral("adwaita-dark-gtk3"), {true, true}},
    {QStringLiteral("high-contrast"), {true, false}},
};

} // namespace

class ThemesTest : public QObject {
    Q_OBJECT

public:
    explicit ThemesTest(const QPalette& desktop) : m_desktop(desktop) {}

private:
    QPalette m_desktop;
    QString m_scenario = qEnvironmentVariable("KAVEX_THEME_SCENARIO");
    WindowsFixture fixture;
    std::unique_ptr<WindowRegistry>& registry = fixture.registry;
    double m_lowest = 100;
    QString m_lowestWhere;

private slots:
    // Without this the scenario would prove nothing: its theme must have reached Qt.
    void theDesktopThemeReachedQt() {
        QVERIFY2(scenarios.contains(m_scenario), qPrintable(m_scenario));
        const Scenario expected = scenarios.value(m_scenario);
        const QRgb window = m_desktop.color(QPalette::Window).rgb();
        QCOMPARE(luminance(window) < 0.2, expected.darkDesktop);
        QCOMPARE(loadedGtk(), expected.gtk);
    }

    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }
    void cleanupTestCase() {
        qInfo("%s: lowest contrast %.2f:1 (%s)", qPrintable(m_scenario), m_lowest,
              qPrintable(m_lowestWhere));
    }

    // Every text at least 4.5:1 against what it stands on (WCAG AA), and every window in the
    // design's light look: no dark ground anywhere, so no window mixes the two.
    void everyTextIsReadable_data() { addRowPerWindow(); }
    void everyTextIsReadable() {
        QFETCH(QString, form);
        DesignedWindow* window = registry->show(form);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(luminance(window->palette().color(QPalette::Window).rgb()) > 0.5);

        QStringList faults;
        int texts = 0;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window))
                continue;
            const std::optional<Reading> reading = readText(widget);
            if (!reading)
                continue;
            ++texts;
            const QString where = form + u'.' + widget->objectName();
            if (reading->ratio < m_lowest)
                std::tie(m_lowest, m_lowestWhere) = std::pair(reading->ratio, where);
            if (reading->ratio < 4.5 || luminance(reading->background) < 0.5)
                faults << QStringLiteral("%1: %2 on %3, %4:1")
                              .arg(where, QColor(reading->text).name(),
                                   QColor(reading->background).name())
                              .arg(reading->ratio, 0, 'f', 2);
        }
        QVERIFY2(texts > 0, "no text found");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The jokes viewer's picture box is white by design, and its text black with it, under
    // any application palette: here a dark one.
    void theJokeIsBlackOnWhiteUnderADarkPalette() {
        QPalette dark(Qt::white, QColor(32, 35, 38));
        dark.setColor(QPalette::Text, Qt::white);
        QApplication::setPalette(dark);
        auto* viewer = registry->show(windows::JokesViewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        auto* joke = control<QLabel>(viewer, "lblTipText");
        QVERIFY(joke);
        joke->setText(QStringLiteral("Шутка дня"));
        const std::optional<Reading> reading = readText(joke);
        useDesignLook();
        QVERIFY(reading);
        QCOMPARE(QColor(reading->background), QColor(Qt::white));
        QVERIFY2(reading->ratio >= 4.5, qPrintable(QColor(reading->text).name()));
    }
};

int main(int argc, char* argv[]) {
    leaveDesktopThemeAlone();
    QApplication application(argc, argv);
    const QPalette desktop = QApplication::palette(); // the platform theme's
    useDesignLook();
    ThemesTest test(desktop);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_themes.moc"
