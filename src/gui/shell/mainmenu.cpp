#include "gui/shell/mainmenu.h"

#include "core/content.h"
#include "gui/shell/design.h"
#include "gui/shell/hoverhelp.h"
#include "gui/shell/pictures.h"

#include <QLabel>
#include <QPushButton>

namespace kavex {

namespace {
FormDesign menuDesign(const FormText& text) {
    FormDesign d;
    d.caption = text[QStringLiteral("caption")];
    d.clientWidth = 7350;
    d.clientHeight = 6795;
    d.border = FormDesign::Border::FixedSingle;
    d.placement = FormDesign::Placement::System;
    d.controlBox = false;
    d.taskbar = true;
    d.icon = QStringLiteral("smiley.svg");
    return d;
}

struct ButtonDesign {
    const char* name;
    QRect place;
    void (frmMain::*click)();
};
} // namespace

frmMain::frmMain()
    : FormWindow(QStringLiteral("frmMain"), menuDesign(FormText(QStringLiteral("frmMain")))) {
    const FormText text(QStringLiteral("frmMain"));

    auto* lblMain = new QLabel(text[QStringLiteral("lblMain")], this);
    lblMain->setObjectName(QStringLiteral("lblMain"));
    lblMain->setFont(designFont(QStringLiteral("Revue TL"), 18));
    lblMain->move(twipsPoint(2640, 0));
    lblMain->adjustSize();

    auto* lbla = new QLabel(this);
    lbla->setObjectName(QStringLiteral("lbla"));
    lbla->setGeometry(twipsRect(1200, 3000, 4695, 2415));
    lbla->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbla->setWordWrap(true);
    m_hover = new HoverHelp(this, lbla, text[QStringLiteral("hint")]);

    // In tab-index order.
    const ButtonDesign buttons[] = {
        {"cmdtst1", twipsRect(1080, 480, 5052, 375), &frmMain::cmdtst1_Click},
        {"cmdtst2", twipsRect(1080, 840, 5052, 375), &frmMain::cmdtst2_Click},
        {"cmdtst4", twipsRect(1080, 1200, 5052, 375), &frmMain::cmdtst4_Click},
        {"Command1", twipsRect(3000, 6240, 1215, 495), &frmMain::Command1_Click},
        {"Command2", twipsRect(5880, 0, 1335, 255), &frmMain::Command2_Click},
        {"Command3", twipsRect(1080, 1560, 5055, 375), &frmMain::Command3_Click},
        {"Command4", twipsRect(1080, 1920, 5055, 375), &frmMain::Command4_Click},
        {"Command5", twipsRect(1080, 2280, 5055, 375), &frmMain::Command5_Click},
        {"Command6", twipsRect(1080, 2640, 5055, 375), &frmMain::Command6_Click},
    };
    QList<QWidget*> order;
    for (const ButtonDesign& b : buttons) {
        const QString name = QLatin1String(b.name);
        auto* button = new QPushButton(text[name], this);
        button->setObjectName(name);
        button->setGeometry(b.place);
        const QString description = text.in(QStringLiteral("hover"), name);
        button->setAccessibleDescription(description);
        m_hover->describe(button, description);
        connect(button, &QPushButton::clicked, this, b.click);
        order.append(button);
    }

    // Drawn over the corner of lbla that it overlaps, and cut off by the window's edge.
    auto* imgpric = new ClickablePicture(QStringLiteral("imgpric.jpg"), PictureFit::Natural, this);
    imgpric->setObjectName(QStringLiteral("imgpric"));
    imgpric->setGeometry(twipsRect(4800, 4560, 2460, 2355));
    imgpric->setAccessibleName(text[QStringLiteral("imgpric")]);
    connect(imgpric, &QAbstractButton::clicked, this, &frmMain::imgpric_Click);

    setFocusOrder(order);
}

void frmMain::open(const char* form) {
    Forms::instance().show(QLatin1String(form));
}

void frmMain::Command1_Click() {
    Forms::instance().end();
}

} // namespace kavex
