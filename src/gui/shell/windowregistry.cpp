/*
 * Keeps at most one live instance per window name. load builds it from its registered factory,
 * wires its show, load, unload and end requests back to the registry, places it and runs its load
 * step, and show loads and then brings the window forward. unload and end move instances out of
 * m_loaded into m_dropped, where each QPointer turns null once deleteLater has run. The destructor
 * deletes whatever is still left in either collection. unload emits programEnded when the last
 * window goes.
 */
#include "gui/shell/windowregistry.h"

#include "gui/shell/designedwindow.h"

namespace kavex {

WindowRegistry::WindowRegistry() = default;

// A window that deleteLater has already destroyed reads as null here, and deleting null does
// nothing, so no window is deleted twice.
WindowRegistry::~WindowRegistry() {
    for (const QPointer<DesignedWindow>& window : std::as_const(m_loaded))
        delete window.data();
    for (const QPointer<DesignedWindow>& window : std::as_const(m_dropped))
        delete window.data();
}

void WindowRegistry::add(const QString& name, Factory factory) {
    // A second add under the same name replaces the factory, and an instance already loaded stays
    // as it is.
    m_factories.insert(name, std::move(factory));
}

DesignedWindow* WindowRegistry::find(const QString& name) const {
    // An unknown name gives a default, null QPointer, and so does a name whose window has already
    // been deleted.
    return m_loaded.value(name).data();
}

DesignedWindow* WindowRegistry::load(const QString& name) {
    if (DesignedWindow* window = find(name))
        return window;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd()) {
        qWarning("kavex: no window %s", qPrintable(name));
        return nullptr;
    }
    DesignedWindow* window = (*factory)();
    m_loaded.insert(name, window);
    connectRequests(window);
    window->place();
    window->onLoad();
    // If the load step asked for an unload, the entry is gone by now and the caller gets null.
    return find(name); // the load step may have unloaded it
}

void WindowRegistry::connectRequests(DesignedWindow* window) {
    connect(window, &DesignedWindow::showRequested, this, &WindowRegistry::show);
    connect(window, &DesignedWindow::loadRequested, this, &WindowRegistry::load);
    connect(window, &DesignedWindow::unloadRequested, this, &WindowRegistry::unload);
    connect(window, &DesignedWindow::endRequested, this, &WindowRegistry::end);
}

DesignedWindow* WindowRegistry::show(const QString& name) {
    DesignedWindow* window = load(name);
    if (!window)
        return nullptr;
    window->bringForward();
    return window;
}

void WindowRegistry::unload(const QString& name) {
    DesignedWindow* window = find(name);
    if (!window)
        return;
    m_loaded.remove(name);
    drop(window);
    // m_ended makes this path emit programEnded only once, even if windows are later loaded and
    // the registry empties again.
    if (m_loaded.isEmpty() && !m_ended) {
        m_ended = true;
        emit programEnded();
    }
}

void WindowRegistry::drop(DesignedWindow* window) {
    // The window may be unloading itself from one of its own handlers, so it is deleted
    // once control is back in the event loop; until then nothing of it runs, and it asks
    // the registry for nothing.
    window->disconnect(this);
    window->retire();
    window->deleteLater();
    // Pruning the entries that have already been deleted keeps the list from growing over a long
    // run.
    m_dropped.removeAll(nullptr);
    m_dropped.append(window);
}

QList<DesignedWindow*> WindowRegistry::loaded() const {
    QList<DesignedWindow*> windows;
    for (const QPointer<DesignedWindow>& window : m_loaded)
        if (window)
            windows.append(window.data());
    return windows;
}

void WindowRegistry::end() {
    const auto windows = loaded();
    // The map is cleared first, so find and loaded report no window from here on.
    m_loaded.clear();
    for (DesignedWindow* window : windows)
        drop(window);
    // Unlike unload, end emits programEnded even if it was emitted before.
    m_ended = true;
    emit programEnded();
}

} // namespace kavex
