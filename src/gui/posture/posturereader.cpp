#include "gui/posture/posturereader.h"
#include "gui/windowkeys.h"

#include "core/content.h"
#include "gui/shell/fonts.h"
#include "gui/shell/hoverhelp.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
WindowDesign readerDesign() {
    return {.client = {6030, 5610}, .position = testWindowPosition, .icon = u"toilet.svg"_s};
}

// A posture box: a framed label that the keyboard reaches too (Tab, not a click, which
// would do nothing with it), showing the focus with a focus frame inside its border.
class PostureBox : public QLabel {
public:
    // Parent and text only once it is a PostureBox: the accessible interface that they may
    // call up is made once, for what the object is at that moment.
    PostureBox(const QString& caption, QWidget* parent) {
        setFocusPolicy(Qt::TabFocus);
        setParent(parent);
        setText(caption);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
};

// To a screen reader a focusable label is a label, and it never speaks a label's
// description; as one item among the eight, a box is spoken with its qualities after it.
class PostureBoxAccessible : public QAccessibleWidget {
public:
    explicit PostureBoxAccessible(PostureBox* box)
        : QAccessibleWidget(box, QAccessible::ListItem) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

struct PostureBoxDesign {
    const char* name;
    QRect place;
};
} // namespace

QAccessibleInterface* postureBoxAccessible(const QString&, QObject* object) {
    if (auto* box = dynamic_cast<PostureBox*>(object))
        return new PostureBoxAccessible(box);
    return nullptr;
}

PostureReader::PostureReader() : DesignedWindow(windows::PostureReader, readerDesign()) {
    const WindowTexts text(windows::PostureReader);

    // The heading: the instruction at rest, a posture's qualities while it is pointed at or
    // has the focus.
    auto* heading = new QLabel(this);
    heading->setObjectName(u"a"_s);
    heading->setGeometry(twipsRect(240, 120, 5415, 855));
    heading->setFont(windowFont(9.75, Bold | Italic));
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading->setWordWrap(true);
    m_hover = new HoverHelp(this, heading, text[u"a"_s]);

    // In the order of the layout, left to right and top to bottom: the focus follows it.
    const PostureBoxDesign boxes[] = {
        {"Label1", twipsRect(240, 1080, 1815, 735)},  {"Label3", twipsRect(3840, 1080, 1695, 735)},
        {"Label4", twipsRect(2160, 1320, 1575, 495)}, {"Label2", twipsRect(360, 1920, 1575, 735)},
        {"Label5", twipsRect(2040, 1920, 1815, 615)}, {"Label6", twipsRect(3960, 1920, 1695, 735)},
        {"Label7", twipsRect(2160, 2760, 1575, 495)}, {"Label8", twipsRect(2160, 3480, 1575, 975)},
    };
    QList<QWidget*> order;
    for (const PostureBoxDesign& box : boxes) {
        const QString name = QLatin1String(box.name);
        auto* label = new PostureBox(text[name], this);
        label->setObjectName(name);
        label->setGeometry(box.place);
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
        // A framed label would otherwise indent its text from the top by half an "x".
        label->setIndent(0);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        const QString qualities = text.in(u"qualities"_s, name);
        // A screen reader cannot hover: the qualities are the box's description, and the
        // focus on a box shows them in the heading just as the pointer over it does.
        label->setAccessibleDescription(qualities);
        m_hover->describe(label, qualities, HoverHelp::Focus::ShowsDescription);
        order.append(label);
    }

    auto* ok = new QPushButton(text[u"OKButton"_s], this);
    ok->setObjectName(u"OKButton"_s);
    ok->setGeometry(twipsRect(4800, 5160, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &PostureReader::dismiss);
    // "Выход" keeps the focus on opening, so that the heading opens with its instruction.
    order.prepend(ok);
    setFocusOrder(order);
}

void PostureReader::dismiss() {
    hide();
}

} // namespace kavex
