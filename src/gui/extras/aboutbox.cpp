#include "gui/extras/aboutbox.h"
#include "gui/windowkeys.h"

#include "core/content.h"
#include "gui/shell/controls.h"
#include "gui/shell/fonts.h"
#include "gui/shell/pictures.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
WindowDesign aboutDesign() {
    return {.client = {5730, 4200}, .position = {2340, 1935}, .icon = u"eye.svg"_s};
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

AboutBox::AboutBox() : DesignedWindow(windows::AboutBox, aboutDesign()) {
    const WindowTexts text(windows::AboutBox);

    auto* icon = new Picture(u"eye.svg"_s, PictureFit::Natural, this);
    icon->setObjectName(u"picIcon"_s);
    icon->setGeometry(twipsRect(0, 0, 540, 540));
    icon->setAccessibleName(text.in(u"accessible"_s, u"picIcon"_s));

    auto* version = addLabel(this, u"Label1"_s, text[u"Label1"_s], twipsRect(600, 0, 2295, 375));
    version->setFont(windowFont(12, Bold));
    auto* author = addLabel(this, u"Label2"_s, text[u"Label2"_s], twipsRect(2760, 120, 2895, 495));
    author->setFont(windowFont(9.75, Bold));
    auto* description = addLabel(this, u"lblDescription"_s, text[u"lblDescription"_s],
                                 twipsRect(0, 600, 5565, 1770));
    QPalette black = description->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    description->setPalette(black);

    // The etched separator: a grey line with a white one, two pixels thick, just below it.
    const QString separator = text.in(u"accessible"_s, u"Line1"_s);
    auto* grey = new Line(this, QColor(128, 128, 128), twipsPoint(90, 2445), px(5654), 1);
    grey->setObjectName(u"Line1(1)"_s);
    grey->setAccessibleName(separator);
    auto* white = new Line(this, Qt::white, twipsPoint(105, 2460), px(5654), 2);
    white->setObjectName(u"Line1(0)"_s);
    white->setAccessibleName(separator);

    auto* ok = new QPushButton(text[u"cmdOK"_s], this);
    ok->setObjectName(u"cmdOK"_s);
    ok->setGeometry(twipsRect(4245, 2625, 1260, 345));
    connect(ok, &QPushButton::clicked, this, &AboutBox::dismiss);
    setDefaultButton(ok);
    setCancelButton(ok);
    setFocusOrder({ok});
    // Spoken with the caption as the box opens, before its "OK", which has the focus.
    setAccessibleDescription(
        QStringList{version->text().trimmed(), author->text(), description->text()}.join(u'\n'));
}

void AboutBox::dismiss() {
    emit unloadRequested(objectName());
}

} // namespace kavex
