#include "gui/posture/posturereader.h"
#include "core/windowkeys.h"

#include "core/content.h"
#include "gui/shell/design.h"
#include "gui/shell/hoverhelp.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
FormDesign sitDesign() {
    return {.client = {6030, 5610}, .position = {2760, 3750}, .icon = u"toilet.svg"_s};
}

struct PostureBox {
    const char* name;
    QRect place;
};
} // namespace

PostureReader::PostureReader() : FormWindow(windows::PostureReader, sitDesign()) {
    const FormText text(windows::PostureReader);

    auto* a = new QLabel(this);
    a->setObjectName(u"a"_s);
    a->setGeometry(twipsRect(240, 120, 5415, 855));
    a->setFont(designFont(u"MS Sans Serif"_s, 9.75, Bold | Italic));
    a->setTextFormat(Qt::PlainText);
    a->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    a->setWordWrap(true);
    m_hover = new HoverHelp(this, a, text[u"a"_s]);

    const PostureBox boxes[] = {
        {"Label1", twipsRect(240, 1080, 1815, 735)},  {"Label3", twipsRect(3840, 1080, 1695, 735)},
        {"Label4", twipsRect(2160, 1320, 1575, 495)}, {"Label2", twipsRect(360, 1920, 1575, 735)},
        {"Label5", twipsRect(2040, 1920, 1815, 615)}, {"Label6", twipsRect(3960, 1920, 1695, 735)},
        {"Label7", twipsRect(2160, 2760, 1575, 495)}, {"Label8", twipsRect(2160, 3480, 1575, 975)},
    };
    for (const PostureBox& box : boxes) {
        const QString name = QLatin1String(box.name);
        auto* label = new QLabel(text[name], this);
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
        // A screen reader cannot hover: the qualities are the box's description.
        label->setAccessibleDescription(qualities);
        m_hover->describe(label, qualities);
    }

    auto* ok = new QPushButton(text[u"OKButton"_s], this);
    ok->setObjectName(u"OKButton"_s);
    ok->setGeometry(twipsRect(4800, 5160, 1215, 375));
    connect(ok, &QPushButton::clicked, this, &PostureReader::dismiss);
    setFocusOrder({ok});
}

void PostureReader::dismiss() {
    Forms::instance().hide(objectName());
}

} // namespace kavex
