#pragma once
// Hover help: moving the pointer over a control puts its description into a label; moving
// it over the window background or over the label itself puts back the label's resting
// text. Controls with no description leave the label as it is. Where the keyboard is to
// reach the descriptions too, a control can show its description when it takes the focus.

#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

namespace kavex {

class HoverHelp : public QObject {
    Q_OBJECT
public:
    HoverHelp(QWidget* window, QLabel* label, const QString& restingText);

    enum class Focus { Ignored, ShowsDescription };
    void describe(QWidget* control, const QString& text, Focus focus = Focus::Ignored);

    QLabel* label() const { return m_label; }
    QString restingText() const { return m_resting; }
    // Every text the label can show, resting text included.
    QStringList texts() const;
    QString description(QWidget* control) const { return m_descriptions.value(control); }

    void rest();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QPointer<QLabel> m_label;
    QString m_resting;
    QHash<QObject*, QString> m_descriptions;
    QHash<QObject*, Focus> m_focus;
};

} // namespace kavex
