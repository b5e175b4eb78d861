#include "gui/shell/forms.h"

#include "core/content.h"
#include "gui/shell/design.h"
#include "gui/shell/pictures.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <xcb/xcb.h>

#include <array>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
Forms* current = nullptr;

Qt::WindowFlags flagsFor(const FormDesign& design) {
    // Every window is an ordinary top-level window with no owner, so that whichever the user
    // activates, the menu above all, comes to the front. (A tool window would be transient
    // for the program's hidden leader window, which some window managers keep below all the
    // program's tool windows.) Staying out of the taskbar is said to the window manager
    // directly, before each mapping.
    Qt::WindowFlags flags = Qt::Window;
    if (design.border == FormDesign::Border::None)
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

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(key.size()), key.constData()),
        nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    if (value != XCB_ATOM_NONE)
        known.insert(key, value);
    return value;
}

// Motif window manager hints (MwmUtil.h): what the frame offers, in both fields, since some
// window managers draw their buttons from the decorations and others from the functions.
enum : uint32_t { MwmHintsFunctions = 1, MwmHintsDecorations = 2 };
enum : uint32_t {
    MwmFuncResize = 2,
    MwmFuncMove = 4,
    MwmFuncMinimize = 8,
    MwmFuncMaximize = 16,
    MwmFuncClose = 32
};
enum : uint32_t {
    MwmDecorBorder = 2,
    MwmDecorResizeHandle = 4,
    MwmDecorTitle = 8,
    MwmDecorMenu = 16,
    MwmDecorMinimize = 32,
    MwmDecorMaximize = 64
};

std::array<uint32_t, 5> motifHints(const FormDesign& design) {
    const bool sizable = design.border == FormDesign::Border::Sizable;
    uint32_t functions = MwmFuncMove;
    uint32_t decorations = MwmDecorBorder | MwmDecorTitle;
    if (sizable) {
        functions |= MwmFuncResize;
        decorations |= MwmDecorResizeHandle;
    }
    if (design.controlBox) {
        functions |= MwmFuncClose;
        decorations |= MwmDecorMenu;
        if (design.minButton) {
            functions |= MwmFuncMinimize;
            decorations |= MwmDecorMinimize;
        }
        if (design.maxButton) {
            functions |= MwmFuncMaximize;
            decorations |= MwmDecorMaximize;
        }
    }
    return {MwmHintsFunctions | MwmHintsDecorations, functions, decorations, 0, 0};
}

// Says to an X11 window manager what the window's design says and Qt cannot: its frame's
// buttons and whether it has a taskbar button. The window is unmapped, so its properties
// are the client's to write (EWMH); Qt adds its own states to these when it maps it.
void describeToWindowManager(const QWidget* window, const FormDesign& design) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());

    if (design.border != FormDesign::Border::None) {
        const std::array<uint32_t, 5> hints = motifHints(design);
        const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                            static_cast<uint32_t>(hints.size()), hints.data());
    }

    const xcb_atom_t netWmState = atom(connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    QList<xcb_atom_t> states;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, netWmState, XCB_ATOM_ATOM, 0, 1024),
        nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        states = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    for (const xcb_atom_t state : skip) {
        states.removeAll(state);
        if (!design.taskbar)
            states.append(state);
    }
    if (states.isEmpty())
        xcb_delete_property(connection, id, netWmState);
    else
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(states.size()), states.constData());
}

// Tells the repeats of a key held down from new presses. Qt marks a repeat only when the
// server's press that follows the release is already queued, which on a busy machine it
// often is not; but a repeat's release and press carry the same server time, which two
// presses of a finger never do.
class KeyRepeats : public QObject {
public:
    // Watches from the first window on, for as long as the application lives.
    static KeyRepeats* instance() {
        static QPointer<KeyRepeats> repeats;
        if (!repeats)
            repeats = new KeyRepeats(qApp);
        return repeats;
    }

    bool isRepeat(const QKeyEvent* event) const {
        return event->isAutoRepeat() ||
               (event->timestamp() != 0 // keys sent by other programs carry no time
                && m_lastRelease.value(event->key()) == event->timestamp());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            m_lastRelease.insert(key->key(), key->timestamp());
        }
        return false;
    }

private:
    explicit KeyRepeats(QObject* application) : QObject(application) {
        application->installEventFilter(this);
    }

    QHash<int, quint64> m_lastRelease;
};

// To assistive technology a plain top-level widget is a mere "client" area (a filler, to
// AT-SPI); every window of ours is a window (a frame), which screen readers announce by
// its caption.
QAccessibleInterface* formAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(FormWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<FormWindow*>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

bool isKeyRepeat(const QKeyEvent* event) {
    return KeyRepeats::instance()->isRepeat(event);
}

FormWindow::FormWindow(const QString& name, const FormDesign& design, const FormText& texts)
    : QWidget(nullptr, flagsFor(design)), m_design(design) {
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(formAccessible), true);
    KeyRepeats::instance();
    setObjectName(name);
    if (design.border != FormDesign::Border::None) {
        const QString caption = texts[u"caption"_s];
        setWindowTitle(caption);
        setAccessibleName(caption);
    }
    setFont(windowFont());
    const QSize client = twipsSize(design.client.width, design.client.height);
    if (design.border == FormDesign::Border::Sizable)
        resize(client);
    else
        setFixedSize(client);
    if (!design.icon.isEmpty())
        setPicture(design.icon);
}

void FormWindow::setPicture(const QString& picture) {
    setWindowIcon(pictureIcon(picture));
}

void FormWindow::place() {
    // The design places the client area, not the frame: setGeometry() asks the window manager
    // for exactly that (move() would place the frame, and the client area would land one
    // title bar lower).
    const QScreen* screen = QGuiApplication::primaryScreen();
    switch (m_design.placement) {
    case FormDesign::Placement::Design:
        setGeometry(QRect(screen->geometry().topLeft() +
                              twipsPoint(m_design.position.left, m_design.position.top),
                          size()));
        break;
    case FormDesign::Placement::Centred: {
        QRect area(QPoint(), size());
        area.moveCenter(screen->geometry().center());
        setGeometry(area);
        break;
    }
    case FormDesign::Placement::System:
        break;
    }
}

void FormWindow::setFocusOrder(const QList<QWidget*>& widgets) {
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
    if (!widgets.isEmpty())
        widgets.first()->setFocus();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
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

void FormWindow::closeEvent(QCloseEvent* event) {
    // A window without a control box has no close box; nothing closes it but its own code.
    event->ignore();
    if (m_design.controlBox && Forms::instance().find(formName()) == this)
        Forms::instance().unload(formName());
}

void FormWindow::showEvent(QShowEvent* event) {
    // Before every mapping: a window manager forgets a withdrawn window's states.
    if (!event->spontaneous() && onX11())
        describeToWindowManager(this, m_design);
    QWidget::showEvent(event);
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // On Wayland every window has a minimise button, drawn by Qt, and nothing to bring a
    // minimised window back: one whose design has no minimise button is mapped afresh.
    if (event->type() == QEvent::WindowStateChange && onWayland() && isMinimized() &&
        !(m_design.controlBox && m_design.minButton))
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                bringForward();
        });
}

void FormWindow::bringForward() {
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

Forms::Forms() {
    Q_ASSERT(!current);
    current = this;
}

Forms::~Forms() {
    for (const QPointer<FormWindow>& window : std::as_const(m_loaded))
        delete window.data();
    for (const QPointer<FormWindow>& window : std::as_const(m_dropped))
        delete window.data();
    current = nullptr;
}

Forms& Forms::instance() {
    Q_ASSERT(current);
    return *current;
}

void Forms::add(const QString& name, Factory factory) {
    m_factories.insert(name, std::move(factory));
}

FormWindow* Forms::find(const QString& name) const {
    return m_loaded.value(name).data();
}

FormWindow* Forms::load(const QString& name) {
    if (FormWindow* window = find(name))
        return window;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd()) {
        qWarning("kavex: no window %s", qPrintable(name));
        return nullptr;
    }
    FormWindow* window = (*factory)();
    m_loaded.insert(name, window);
    window->place();
    window->onLoad();
    return find(name); // the load step may have unloaded it
}

FormWindow* Forms::show(const QString& name) {
    FormWindow* window = load(name);
    if (!window)
        return nullptr;
    window->bringForward();
    return window;
}

void Forms::hide(const QString& name) {
    if (FormWindow* window = find(name))
        window->hide();
}

void Forms::unload(const QString& name) {
    FormWindow* window = find(name);
    if (!window)
        return;
    m_loaded.remove(name);
    drop(window);
    if (m_loaded.isEmpty() && !m_ended) {
        m_ended = true;
        emit programEnded();
    }
}

void Forms::drop(FormWindow* window) {
    // The window may be unloading itself from one of its own handlers, so it is deleted
    // once control is back in the event loop; until then it is hidden and its timers,
    // which die with it, are stopped.
    window->hide();
    for (QTimer* timer : window->findChildren<QTimer*>())
        timer->stop();
    window->deleteLater();
    m_dropped.removeAll(nullptr);
    m_dropped.append(window);
}

QList<FormWindow*> Forms::loaded() const {
    QList<FormWindow*> windows;
    for (const QPointer<FormWindow>& window : m_loaded)
        if (window)
            windows.append(window.data());
    return windows;
}

void Forms::end() {
    const auto windows = loaded();
    m_loaded.clear();
    for (FormWindow* window : windows)
        drop(window);
    m_ended = true;
    emit programEnded();
}

} // namespace kavex
