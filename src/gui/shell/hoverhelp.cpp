#include "gui/shell/hoverhelp.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>

namespace kavex {

HoverHelp::HoverHelp(QWidget* window, QLabel* label, const QString& restingText)
    : QObject(window), m_window(window), m_label(label), m_resting(restingText) {
    label->setText(restingText);
    window->setMouseTracking(true);
    window->installEventFilter(this);
    label->setMouseTracking(true);
    label->installEventFilter(this);
}

void HoverHelp::describe(QWidget* control, const QString& text, Focus focus) {
    m_descriptions.insert(control, text);
    m_focus.insert(control, focus);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

QStringList HoverHelp::texts() const {
    QStringList all{m_resting};
    all.append(m_descriptions.values());
    return all;
}

void HoverHelp::rest() {
    if (m_label)
        m_label->setText(m_resting);
}

bool HoverHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && m_label &&
        m_focus.value(watched) == Focus::ShowsDescription) {
        // The user moving the focus onto the control, not the window coming back to the
        // front with the focus where it was: that leaves what the pointer showed last.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            m_label->setText(m_descriptions.value(watched));
        return false;
    }
    if (event->type() != QEvent::MouseMove || !m_label)
        return false;
    if (watched == m_label) {
        rest();
    } else if (auto it = m_descriptions.constFind(watched); it != m_descriptions.constEnd()) {
        m_label->setText(*it);
    } else if (watched == m_window) {
        // A move that a control passed on to the window is not a move over the background.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!m_window->childAt(at))
            rest();
    }
    return false;
}

} // namespace kavex
