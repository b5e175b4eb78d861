#include "gui/shell/mainmenu.h"
#include "core/windowkeys.h"

#include "core/content.h"
#include "gui/shell/design.h"
#include "gui/shell/hoverhelp.h"
#include "gui/shell/pictures.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
FormDesign menuDesign() {
    return {.client = {7350, 6795},
            .border = FormDesign::Border::FixedSingle,
            .placement = FormDesign::Placement::System,
            .controlBox = false,
            .taskbar = true,
            .icon = u"smiley.svg"_s};
}

struct ButtonDesign {
    const char* name;
    QRect place;
    void (MainMenu::*click)();
};
} // namespace

MainMenu::MainMenu() : FormWindow(windows::MainMenu, menuDesign()) {
    const FormText text(windows::MainMenu);

    auto* title = new QLabel(text[u"lblMain"_s], this);
    title->setObjectName(u"lblMain"_s);
    title->setFont(designFont(u"Revue TL"_s, 18));
    title->move(twipsPoint(2640, 0));
    title->adjustSize();

    auto* hint = new QLabel(this);
    hint->setObjectName(u"lbla"_s);
    hint->setGeometry(twipsRect(1200, 3000, 4695, 2415));
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hint->setWordWrap(true);
    m_hover = new HoverHelp(this, hint, text[u"hint"_s]);

    // In tab-index order.
    const ButtonDesign buttons[] = {
        {"cmdtst1", twipsRect(1080, 480, 5052, 375), &MainMenu::openHappiness},
        {"cmdtst2", twipsRect(1080, 840, 5052, 375), &MainMenu::openNerves},
        {"cmdtst4", twipsRect(1080, 1200, 5052, 375), &MainMenu::openOppositeSex},
        {"Command1", twipsRect(3000, 6240, 1215, 495), &MainMenu::exitProgram},
        {"Command2", twipsRect(5880, 0, 1335, 255), &MainMenu::openAboutBox},
        {"Command3", twipsRect(1080, 1560, 5055, 375), &MainMenu::openReality},
        {"Command4", twipsRect(1080, 1920, 5055, 375), &MainMenu::openSelfAcceptance},
        {"Command5", twipsRect(1080, 2280, 5055, 375), &MainMenu::openPostureReader},
        {"Command6", twipsRect(1080, 2640, 5055, 375), &MainMenu::openSurprise},
    };
    QList<QWidget*> order;
    for (const ButtonDesign& b : buttons) {
        const QString name = QLatin1String(b.name);
        auto* button = new QPushButton(text[name], this);
        button->setObjectName(name);
        button->setGeometry(b.place);
        const QString description = text.in(u"hover"_s, name);
        button->setAccessibleDescription(description);
        m_hover->describe(button, description);
        connect(button, &QPushButton::clicked, this, b.click);
        order.append(button);
    }

    // Drawn over the corner of hint that it overlaps, and cut off by the window's edge.
    auto* jokesPicture = new ClickablePicture(u"imgpric.jpg"_s, PictureFit::Natural, this);
    jokesPicture->setObjectName(u"imgpric"_s);
    jokesPicture->setGeometry(twipsRect(4800, 4560, 2460, 2355));
    jokesPicture->setAccessibleName(text[u"imgpric"_s]);
    connect(jokesPicture, &QAbstractButton::clicked, this, &MainMenu::openJokes);

    // Last in the focus order, so that the buttons keep their places in it.
    order.append(jokesPicture);

    setFocusOrder(order);
}

void MainMenu::open(WindowKey window) {
    emit showRequested(window);
}

void MainMenu::exitProgram() {
    emit endRequested();
}

} // namespace kavex
