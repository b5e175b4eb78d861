#pragma once
// The base of every window.

#include "core/content.h"
#include "core/windowdesign.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QAccessibleInterface;
class QLabel;

namespace kavex {

// Applies a window's design, presses its default and cancel buttons, and hands its close box
// to the registry.
class DesignedWindow : public QWidget {
    Q_OBJECT
public:
    // The caption comes from the window's own texts, content/text/<name>.json, unless the
    // texts are given, as a result window's are.
    DesignedWindow(const QString& name, const WindowDesign& design)
        : DesignedWindow(name, design, WindowTexts(name)) {}
    DesignedWindow(const QString& name, const WindowDesign& design, const WindowTexts& texts);

    const WindowDesign& design() const { return m_design; }

    // The load step; runs once, when the registry creates the window.
    virtual void onLoad() {}

    void setDefaultButton(QPushButton* button) { m_defaultButton = button; }
    void setCancelButton(QPushButton* button) { m_cancelButton = button; }
    QPushButton* defaultButton() const { return m_defaultButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    // Chains the keyboard focus through the widgets in this order; the first gets the focus.
    void setFocusOrder(const QList<QWidget*>& widgets);

    void setPicture(const QString& picture);

    // Texts that labels of this window take at run time beyond those of its hover help,
    // such as verdicts; the text-fit check measures them.
    virtual QList<std::pair<QLabel*, QString>> runTimeTexts() const { return {}; }

    // Places the window's client area as its design says; the registry calls this once.
    void place();
    // Shows the window as it was left, restored if minimised, on top and active.
    void bringForward();
    // The registry has dropped the window, which waits for its deletion: from now on nothing
    // of it runs. It is hidden, its timers stop, calls queued to it or its controls are
    // cancelled, and what it put off until control is back in the event loop is skipped.
    void retire();

signals:
    // What a window asks of the window registry, which connects these when it creates the
    // window; windows know no registry.
    // Show this window (creating it first if need be), brought forward as it was left.
    void showRequested(const QString& key);
    // Create this window, hidden, unless it exists.
    void loadRequested(const QString& key);
    // Unload this window: the window itself (its own key) or one that it owns. A window that
    // is no longer the loaded one of its key unloads nothing.
    void unloadRequested(const QString& key);
    // End the program at once.
    void endRequested();

public:
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WindowDesign m_design;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QPushButton> m_cancelButton;
    std::optional<QPoint> m_leftAt; // where its client area was when last hidden (X11)
    bool m_retired = false;
};

// To assistive technology every window of ours is a window (a frame), which screen readers
// announce by its caption, not a mere "client" area (a filler, to AT-SPI).
QAccessibleInterface* windowAccessible(const QString& className, QObject* object);

} // namespace kavex
