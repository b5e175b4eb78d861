#include "gui/shell/designedwindow.h"

#include "gui/platform/windowsystem.h"
#include "gui/shell/fonts.h"
#include "gui/shell/keyrepeat.h"
#include "gui/shell/pictures.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
Qt::WindowFlags flagsFor(const WindowDesign& design) {
    // Every window is an ordinary top-level window with no owner, so that whichever the user
    // activates, the menu above all, comes to the front. (A tool window would be transient
    // for the program's hidden leader window, which some window managers keep below all the
    // program's tool windows.) Staying out of the taskbar is said to the window manager
    // directly, before each mapping.
    Qt::WindowFlags flags = Qt::Window;
    if (design.border == WindowDesign::Border::None)
        return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (design.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (design.minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (design.maxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}
} // namespace

QAccessibleInterface* windowAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(DesignedWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<DesignedWindow*>(object), QAccessible::Window);
    return nullptr;
}

DesignedWindow::DesignedWindow(const QString& name, const WindowDesign& design,
                               const WindowTexts& texts)
    : QWidget(nullptr, flagsFor(design)), m_design(design) {
    watchKeyRepeats();
    setObjectName(name);
    if (design.border != WindowDesign::Border::None) {
        const QString caption = texts[u"caption"_s];
        setWindowTitle(caption);
        setAccessibleName(caption);
    }
    setFont(windowFont());
    const QSize client = twipsSize(design.client.width, design.client.height);
    if (design.border == WindowDesign::Border::Sizable)
        resize(client);
    else
        setFixedSize(client);
    if (!design.icon.isEmpty())
        setPicture(design.icon);
}

void DesignedWindow::setPicture(const QString& picture) {
    setWindowIcon(pictureIcon(picture));
}

void DesignedWindow::place() {
    // The design places the client area, not the frame: setGeometry() asks the window manager
    // for exactly that (move() would place the frame, and the client area would land one
    // title bar lower).
    const QScreen* screen = QGuiApplication::primaryScreen();
    switch (m_design.placement) {
    case WindowDesign::Placement::Design:
        setGeometry(QRect(screen->geometry().topLeft() +
                              twipsPoint(m_design.position.left, m_design.position.top),
                          size()));
        break;
    case WindowDesign::Placement::Centred: {
        QRect area(QPoint(), size());
        area.moveCenter(screen->geometry().center());
        setGeometry(area);
        break;
    }
    case WindowDesign::Placement::System:
        break;
    }
}

void DesignedWindow::setFocusOrder(const QList<QWidget*>& widgets) {
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
    if (!widgets.isEmpty())
        widgets.first()->setFocus();
}

void DesignedWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that no control took reach the window: Enter presses the button that has the
    // focus, or else the default button; Esc presses the cancel button. A repeat of a key
    // held down presses nothing: it may have been pressed for another window (a window
    // that a key press hides or opens) or never released at all (some input tools send
    // the release to a window only), and it would hide or close this one at once.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isKeyRepeat(event))
            return;
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
            focused->click();
            return;
        }
        if (m_defaultButton && m_defaultButton->isVisible() && m_defaultButton->isEnabled()) {
            m_defaultButton->click();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (isKeyRepeat(event))
            return;
        if (m_cancelButton && m_cancelButton->isVisible() && m_cancelButton->isEnabled()) {
            m_cancelButton->click();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void DesignedWindow::closeEvent(QCloseEvent* event) {
    // A window without a control box has no close box; nothing closes it but its own code.
    event->ignore();
    if (m_design.controlBox)
        emit unloadRequested(objectName());
}

void DesignedWindow::setVisible(bool visible) {
    // A hidden window comes back where it was left, as the X server had it: Qt's own idea of
    // the position may be a title bar off, and the next mapping would move it by that much.
    if (!visible && !isMinimized())
        m_leftAt = clientOriginOnScreen(this);
    else if (visible && !isVisible() && m_leftAt && *m_leftAt != geometry().topLeft())
        setGeometry(QRect(*m_leftAt, size()));
    QWidget::setVisible(visible);
}

void DesignedWindow::showEvent(QShowEvent* event) {
    // Before every mapping: a window manager forgets a withdrawn window's states.
    if (!event->spontaneous() && onX11()) {
        describeToWindowManager(this, m_design);
        if (!m_design.taskbar)
            QTimer::singleShot(0, this, [this] {
                if (!m_retired)
                    keepOutOfTaskbar(this);
            });
    }
    QWidget::showEvent(event);
}

void DesignedWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Some frames offer a minimise button the design does not give: Qt's on Wayland, KWin's
    // and openbox's on X11. A window so minimised that nothing brings back (on Wayland any;
    // on X11 one without a taskbar button) is mapped afresh.
    const bool lostWhenMinimised = onWayland() || (onX11() && !m_design.taskbar);
    if (event->type() == QEvent::WindowStateChange && lostWhenMinimised && isMinimized() &&
        !(m_design.controlBox && m_design.minButton))
        QTimer::singleShot(0, this, [this] {
            if (!m_retired && isMinimized())
                bringForward();
        });
}

void DesignedWindow::retire() {
    m_retired = true;
    hide();
    for (QTimer* timer : findChildren<QTimer*>())
        timer->stop();
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    for (QObject* child : findChildren<QObject*>())
        QCoreApplication::removePostedEvents(child, QEvent::MetaCall);
}

void DesignedWindow::bringForward() {
    if (onWayland() && (isMinimized() || (isVisible() && !isActiveWindow()))) {
        // A Wayland client can neither restore nor raise its own window; mapping it afresh
        // puts it on top, with the keyboard, as it was left.
        hide();
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    if (isMinimized())
        showNormal(); // maps it again; the window manager restores it
    else
        show();
    raise();
    activateWindow(); // asks the window manager, with the time of the user's last input
}

} // namespace kavex
