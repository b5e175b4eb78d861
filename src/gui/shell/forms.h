#pragma once
// The window mechanism. Every window class has at most one instance per run; the registry
// creates it on first use, brings the same instance forward afterwards, and forgets it
// when it is unloaded, so that the next show builds it afresh from its design.

#include "core/content.h"
#include "core/windowdesign.h"
#include "core/windowkeys.h"

#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>

#include <functional>

#include <QLabel>
#include <QPushButton>

namespace kavex {

class FormWindow;

// Whether a key press is a repeat of a key held down rather than a new press.
bool isKeyRepeat(const QKeyEvent* event);

// The base of every window: applies its design, presses its default and cancel buttons,
// and hands its close box to the registry.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    // The caption comes from the window's own texts, content/text/<name>.json, unless the
    // texts are given, as a result window's are.
    FormWindow(const QString& name, const FormDesign& design)
        : FormWindow(name, design, FormText(name)) {}
    FormWindow(const QString& name, const FormDesign& design, const FormText& texts);

    QString formName() const { return objectName(); }
    const FormDesign& design() const { return m_design; }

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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FormDesign m_design;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QPushButton> m_cancelButton;
};

class Forms : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<FormWindow*()>;

    Forms();
    ~Forms() override;
    static Forms& instance();

    void add(const QString& name, Factory factory);
    bool knows(const QString& name) const { return m_factories.contains(name); }
    QStringList names() const { return m_factories.keys(); }

    // The loaded instance, or null.
    FormWindow* find(const QString& name) const;
    template <class T> T* find(const QString& name) const { return qobject_cast<T*>(find(name)); }

    // Creates the instance (hidden, its load step run) if it does not exist yet.
    FormWindow* load(const QString& name);
    // Loads the window and shows it modeless, brought forward as it was left.
    FormWindow* show(const QString& name);
    void hide(const QString& name);
    // Destroys the instance; the next show creates it afresh. Unloading the last loaded
    // window ends the program.
    void unload(const QString& name);

    QList<FormWindow*> loaded() const;

    // Ends the program at once: every window goes, none runs any unload handling.
    void end();

signals:
    void programEnded();

private:
    void drop(FormWindow* window);

    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<FormWindow>> m_loaded;
    QList<QPointer<FormWindow>> m_dropped; // unloaded, waiting for the event loop to delete them
    bool m_ended = false;
};

} // namespace kavex
