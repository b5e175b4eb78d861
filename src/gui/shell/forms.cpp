#include "gui/shell/forms.h"

#include "gui/shell/formwindow.h"

#include <QTimer>

namespace kavex {

Forms::Forms() = default;

Forms::~Forms() {
    for (const QPointer<FormWindow>& window : std::as_const(m_loaded))
        delete window.data();
    for (const QPointer<FormWindow>& window : std::as_const(m_dropped))
        delete window.data();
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
    connectRequests(window);
    window->place();
    window->onLoad();
    return find(name); // the load step may have unloaded it
}

void Forms::connectRequests(FormWindow* window) {
    connect(window, &FormWindow::showRequested, this, &Forms::show);
    connect(window, &FormWindow::loadRequested, this, &Forms::load);
    connect(window, &FormWindow::unloadRequested, this, [this, window](const QString& name) {
        // An unloaded window waiting for deletion asks for nothing.
        if (find(window->formName()) == window)
            unload(name);
    });
    connect(window, &FormWindow::endRequested, this, &Forms::end);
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
