#include "gui/extras/aboutbox.h"
#include "core/windowkeys.h"

#include "core/content.h"
#include "gui/shell/controls.h"
#include "gui/shell/design.h"
#include "gui/shell/pictures.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kavex {

namespace {
FormDesign aboutDesign() {
    return {.client = {5730, 4200}, .position = {2340, 1935}, .icon = QStringLiteral("eye.svg")};
}

// A horizontal line control: a run of pixels in one colour, as thick as its pen, drawn inside
// its own bounds.
class Line : public QWidget {
public:
    Line(QWidget* parent, QColor colour, QPoint from, int toX, int thickness)
        : QWidget(parent), m_colour(colour) {
        setGeometry(from.x(), from.y(), toX - from.x() + 1, thickness);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

} // namespace

AboutBox::AboutBox() : FormWindow(windows::AboutBox, aboutDesign()) {
    const FormText text(windows::AboutBox);

    auto* icon = new Picture(QStringLiteral("eye.svg"), PictureFit::Natural, this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setGeometry(twipsRect(0, 0, 540, 540));
    icon->setAccessibleName(text.in(QStringLiteral("accessible"), QStringLiteral("picIcon")));

    auto* version = addLabel(this, QStringLiteral("Label1"), text[QStringLiteral("Label1")],
                             twipsRect(600, 0, 2295, 375));
    version->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, Bold));
    auto* author = addLabel(this, QStringLiteral("Label2"), text[QStringLiteral("Label2")],
                            twipsRect(2760, 120, 2895, 495));
    author->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, Bold));
    auto* description =
        addLabel(this, QStringLiteral("lblDescription"), text[QStringLiteral("lblDescription")],
                 twipsRect(0, 600, 5565, 1770));
    QPalette black = description->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    description->setPalette(black);

    // The etched separator: a grey line with a white one, two pixels thick, just below it.
    const QString separator = text.in(QStringLiteral("accessible"), QStringLiteral("Line1"));
    auto* grey = new Line(this, QColor(128, 128, 128), twipsPoint(90, 2445), px(5654), 1);
    grey->setObjectName(QStringLiteral("Line1(1)"));
    grey->setAccessibleName(separator);
    auto* white = new Line(this, Qt::white, twipsPoint(105, 2460), px(5654), 2);
    white->setObjectName(QStringLiteral("Line1(0)"));
    white->setAccessibleName(separator);

    auto* ok = new QPushButton(text[QStringLiteral("cmdOK")], this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twipsRect(4245, 2625, 1260, 345));
    connect(ok, &QPushButton::clicked, this, &AboutBox::dismiss);
    setDefaultButton(ok);
    setCancelButton(ok);
    setFocusOrder({ok});
}

void AboutBox::dismiss() {
    Forms::instance().unload(objectName());
}

} // namespace kavex
