#pragma once
// What the text-fit check measures: each text a label can show, in that label's font,
// against that label's design box.

#include "gui/shell/hoverhelp.h"
#include "gui/shell/windowregistry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QList>

namespace kavex::testkit {

struct TextInBox {
    QString form;
    QLabel* label;
    QString text;
    QString where() const { return form + u'.' + label->objectName(); }
};

inline QList<TextInBox> textsOf(WindowRegistry& registry, const QString& form) {
    QList<TextInBox> items;
    DesignedWindow* window = registry.load(form);
    if (!window)
        return items;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            items.append({form, label, label->text()});
    for (HoverHelp* hover : window->findChildren<HoverHelp*>())
        for (const QString& text : hover->texts())
            items.append({form, hover->label(), text});
    for (const auto& [label, text] : window->runTimeTexts())
        items.append({form, label, text});
    return items;
}

inline bool fits(const TextInBox& item) {
    const QLabel* label = item.label;
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    if (!label->wordWrap()) {
        // One line: no ink may be cut off at the label's edges.
        const QFontMetricsF exact(label->font());
        const int indent = qMax(label->indent(), 0);
        const QRectF ink = exact.tightBoundingRect(item.text).translated(indent, 0);
        return ink.left() >= 0 && ink.right() <= box.width() && exact.height() <= box.height();
    }
    const QRect used = metrics.boundingRect(QRect(0, 0, box.width(), 100000),
                                            Qt::TextWordWrap | label->alignment(), item.text);
    return used.width() <= box.width() && used.height() <= box.height();
}

} // namespace kavex::testkit
