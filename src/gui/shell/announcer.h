#pragma once
// Tells a screen reader a text as it comes, wherever the keyboard focus is: for a text that
// changes on screen away from the focus, such as the joke that "Следующий" brings.
//
// With Qt 6.4 a screen reader hears a change of a control's name or description only on the
// control with the focus, and Qt sends the event without the new text, so Orca has nothing to
// say. What it does speak, wherever the focus is, is a notification that appears: so the
// announcer is an invisible notification, named for what it tells, that appears afresh with
// each text as its description.

#include <QString>
#include <QWidget>

class QAccessibleInterface;

namespace kavex {

class Announcer : public QWidget {
    Q_OBJECT
public:
    Announcer(const QString& name, QWidget* parent);

    // Spoken once, also when it is the same text as last time.
    void announce(const QString& text);
};

// An announcer is a notification to assistive technology.
QAccessibleInterface* announcerAccessible(const QString& className, QObject* object);

} // namespace kavex
