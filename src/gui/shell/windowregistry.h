#pragma once
// The window registry. Every window class has at most one instance per run; the registry
// creates it on first use, brings the same instance forward afterwards, and forgets it
// when it is unloaded, so that the next show builds it afresh from its design.

#include "gui/shell/designedwindow.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace kavex {

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<DesignedWindow*()>;

    WindowRegistry();
    ~WindowRegistry() override;

    void add(const QString& name, Factory factory);
    bool knows(const QString& name) const { return m_factories.contains(name); }
    QStringList names() const { return m_factories.keys(); }

    // The loaded instance, or null.
    DesignedWindow* find(const QString& name) const;
    template <class T> T* find(const QString& name) const { return qobject_cast<T*>(find(name)); }

    // Creates the instance (hidden, its load step run) if it does not exist yet.
    DesignedWindow* load(const QString& name);
    // Loads the window and shows it modeless, brought forward as it was left.
    DesignedWindow* show(const QString& name);
    // Destroys the instance; the next show creates it afresh. Unloading the last loaded
    // window ends the program.
    void unload(const QString& name);

    QList<DesignedWindow*> loaded() const;

    // Ends the program at once: every window goes, none runs any unload handling.
    void end();

signals:
    void programEnded();

private:
    void connectRequests(DesignedWindow* window);
    void drop(DesignedWindow* window);

    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<DesignedWindow>> m_loaded;
    QList<QPointer<DesignedWindow>>
        m_dropped; // unloaded, waiting for the event loop to delete them
    bool m_ended = false;
};

} // namespace kavex
