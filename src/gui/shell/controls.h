#pragma once
// Controls as the designs place them: named after the design, at their design rectangle.

#include <QLabel>
#include <QPushButton>

namespace kavex {

// A label of plain text, aligned top left and wrapped at words within its width.
inline QLabel* addLabel(QWidget* parent, const QString& name, const QString& text,
                        const QRect& where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(where);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

inline QPushButton* addButton(QWidget* parent, const QString& name, const QString& text,
                              const QRect& where) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(where);
    return button;
}

} // namespace kavex
