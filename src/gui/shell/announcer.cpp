#include "gui/shell/announcer.h"

#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace kavex {

QAccessibleInterface* announcerAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Announcer*>(object), QAccessible::Notification);
    return nullptr;
}

Announcer::Announcer(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(u"announcer"_s);
    setAccessibleName(name);
    // Nothing to see or click: no size, and hidden but for the moment of an announcement.
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::announce(const QString& text) {
    hide();
    setAccessibleDescription(text);
    show();
}

} // namespace kavex
