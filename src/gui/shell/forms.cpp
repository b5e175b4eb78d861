#include "gui/shell/forms.h"

#include "core/content.h"
#include "gui/shell/design.h"
#include "gui/shell/pictures.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
Forms* current = nullptr;

Qt::WindowFlags flagsFor(const FormDesign& design) {
    if (design.border == FormDesign::Border::None)
        return Qt::SplashScreen | Qt::FramelessWindowHint;
    // A window without a taskbar button is a utility window to the window manager.
    Qt::WindowFlags flags = design.taskbar ? Qt::Window : Qt::Tool;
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

// To assistive technology a plain top-level widget is a mere "client" area (a filler, to
// AT-SPI); every window of ours is a window (a frame), which screen readers announce by
// its caption.
QAccessibleInterface* formAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(FormWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<FormWindow*>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

FormWindow::FormWindow(const QString& name, const FormDesign& design)
    : QWidget(nullptr, flagsFor(design)), m_design(design) {
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(formAccessible), true);
    setObjectName(name);
    if (design.border != FormDesign::Border::None) {
        const QString caption = FormText(name)[u"caption"_s];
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
    const QScreen* screen = QGuiApplication::primaryScreen();
    switch (m_design.placement) {
    case FormDesign::Placement::Design:
        move(screen->geometry().topLeft() +
             twipsPoint(m_design.position.left, m_design.position.top));
        break;
    case FormDesign::Placement::Centred: {
        QRect area(QPoint(), size());
        area.moveCenter(screen->geometry().center());
        move(area.topLeft());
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
    // focus, or else the default button; Esc presses the cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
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

void FormWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden window keeps its controls and all they hold, but not its pixels: its native
    // window and backing store (4 bytes a pixel, some 850 kB for a questionnaire) go until it
    // is shown again, when Qt makes them afresh in the same place. A moment later, so as not
    // to hold up what the hiding click opens (the result window after "Готов!"), nor to
    // destroy the window under a click that is still being delivered to it.
    if (event->spontaneous())
        return;
    QTimer::singleShot(250, this, [this] {
        if (isHidden() && testAttribute(Qt::WA_WState_Created))
            destroy();
    });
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
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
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
