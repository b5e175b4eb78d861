#include "gui/shell/splashwindow.h"
#include "gui/windowkeys.h"

#include "core/content.h"
#include "gui/shell/fonts.h"
#include "gui/shell/keyrepeat.h"
#include "gui/shell/pictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kavex {

SurfaceFrame::SurfaceFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

void SurfaceFrame::mousePressEvent(QMouseEvent* event) {
    m_pressedOnSurface = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
}

void SurfaceFrame::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool click = m_pressedOnSurface && event->button() == Qt::LeftButton &&
                       rect().contains(at) && !childAt(at);
    m_pressedOnSurface = false;
    if (click)
        emit surfaceClicked();
}

namespace {
// The raised fixed-dialog border, outside the client area. The window has no title bar, and
// a window manager draws no border on such a window, so the splash draws its own: without
// it the splash's edge is lost on a light desktop.
constexpr int dialogBorder = 3;

// Whether a key press types a character: a printable one, or the control character of
// Enter, Backspace, Esc, Tab or Ctrl with a letter. Delete and Alt combinations type
// nothing, and neither do arrows, function keys and modifiers.
bool typesCharacter(const QKeyEvent* event) {
    if (event->modifiers() & Qt::AltModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    if (event->modifiers() & Qt::ControlModifier)
        return event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
    const QString text = event->text();
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

WindowDesign splashDesign() {
    return {.client = {7380, 4245},
            .border = WindowDesign::Border::None,
            .placement = WindowDesign::Placement::Centred,
            .controlBox = false};
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect where, QFont font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(where);
    l->setFont(font);
    return l;
}
} // namespace

SplashWindow::SplashWindow() : DesignedWindow(windows::Splash, splashDesign()) {
    const WindowTexts text(windows::Splash);
    setAccessibleName(text[u"Label2"_s]);
    setFocusPolicy(Qt::StrongFocus);

    setFixedSize(size().grownBy(QMargins(dialogBorder, dialogBorder, dialogBorder, dialogBorder)));

    auto* frame = new SurfaceFrame(this);
    frame->setObjectName(u"Frame1"_s);
    frame->setGeometry(twipsRect(120, 0, 7200, 4170).translated(dialogBorder, dialogBorder));
    connect(frame, &SurfaceFrame::surfaceClicked, this, &SplashWindow::onFrameClicked);

    const QString arial = u"Arial"_s;
    label(frame, "Label2", text[u"Label2"_s], twipsRect(2160, 1560, 4815, 375),
          windowFont(13.5, Bold));
    label(frame, "Label1", text[u"Label1"_s], twipsRect(3240, 840, 1815, 615),
          windowFont(24, Bold));
    auto* logo = new Picture(u"smiley.svg"_s, PictureFit::Stretch, frame);
    logo->setObjectName(u"imgLogo"_s);
    logo->setGeometry(twipsRect(360, 720, 1815, 2385));
    logo->setAccessibleName(text[u"Label1"_s]);
    label(frame, "lblCopyright", text[u"lblCopyright"_s], twipsRect(4560, 3000, 2412, 252),
          designFont(arial, 8.25));
    label(frame, "lblCompany", text[u"lblCompany"_s], twipsRect(4440, 3360, 3615, 255),
          designFont(arial, 8.25));
    for (auto [name, where, points] :
         {std::tuple{"lblVersion", twipsRect(6000, 2700, 888, 288), 12.0},
          std::tuple{"lblPlatform", twipsRect(5340, 2280, 1485, 360), 15.75}}) {
        QLabel* l =
            label(frame, name, text[QLatin1String(name)], where, designFont(arial, points, Bold));
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        l->adjustSize(); // sizes itself to its text
    }

    // A coarse timer may fire up to 5 % early; a precise one fires no sooner than asked,
    // and the deadline makes an early tick harmless all the same.
    m_handOverAt = QDeadlineTimer(showTime, Qt::PreciseTimer);
    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(showTime);
    connect(m_timer, &QTimer::timeout, this, &SplashWindow::onTimeout);
    m_timer->start();
}

void SplashWindow::onTimeout() {
    if (!m_handOverAt.hasExpired()) {
        // Rounded up, so that the next tick cannot be early again by a fraction of a
        // millisecond.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(m_handOverAt.remainingTimeAsDuration());
        m_timer->start(std::max(left, std::chrono::milliseconds(1)));
        return;
    }
    handOver();
}

void SplashWindow::handOver() {
    if (m_handedOver)
        return;
    m_handedOver = true;
    // The menu is made while the splash is still in sight.
    emit loadRequested(windows::MainMenu);
    hide();
    emit showRequested(windows::MainMenu);
    emit unloadRequested(objectName());
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    // The repeats of a key held down since before the splash came close nothing.
    if (!typesCharacter(event) || isKeyRepeat(event)) {
        event->ignore();
        return;
    }
    emit unloadRequested(objectName());
}

bool SplashWindow::focusNextPrevChild(bool) {
    return false; // Tab types a character here, like any other: it reaches keyPressEvent
}

void SplashWindow::paintEvent(QPaintEvent*) {
    // Raised as a dialog's edge is: the outer line light grey at the top and left and dark
    // at the bottom and right, the inner line white and mid grey. The grey outer line keeps
    // even the lit edges visible on a white desktop.
    QPainter painter(this);
    const auto edge = [&painter](QRect r, const QColor& lit, const QColor& shaded) {
        painter.fillRect(r.left(), r.top(), r.width() - 1, 1, lit);
        painter.fillRect(r.left(), r.top(), 1, r.height() - 1, lit);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, shaded);
        painter.fillRect(r.right(), r.top(), 1, r.height(), shaded);
    };
    const QPalette& colours = palette();
    edge(rect(), colours.midlight().color(), colours.shadow().color());
    edge(rect().adjusted(1, 1, -1, -1), colours.light().color(), colours.dark().color());
}

} // namespace kavex
