#include "gui/shell/keyrepeat.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

namespace kavex {

namespace {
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
} // namespace

void watchKeyRepeats() {
    KeyRepeats::instance();
}

bool isKeyRepeat(const QKeyEvent* event) {
    return KeyRepeats::instance()->isRepeat(event);
}

} // namespace kavex
