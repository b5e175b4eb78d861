#include "gui/shell/mainmenu.h"

#include "gui/windowkeys.h"

#include "core/content.h"
#include "core/language.h"
#include "gui/shell/fonts.h"
#include "gui/shell/hoverhelp.h"
#include "gui/shell/pictures.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
WindowDesign menuDesign() {
    return {.client = {7350, 6795},
            .border = WindowDesign::Border::FixedSingle,
            .placement = WindowDesign::Placement::System,
            .controlBox = false,
            .taskbar = true,
            .icon = u"smiley.svg"_s};
}

// The menu's own controls, at their design places: the exit button, the about box's button
// and the jokes picture. Every other control of the table is a test's button in the column.
struct OwnControl {
    const char* name;
    QRect place;
};
const OwnControl ownControls[] = {
    {"Command1", twipsRect(3000, 6240, 1215, 495)},
    {"Command2", twipsRect(5880, 0, 1335, 255)},
    {"imgpric", twipsRect(4800, 4560, 2460, 2355)},
};
const QLatin1String jokesPicture("imgpric");

// The column of test buttons: one slot each, from the top down.
constexpr int columnLeft = 1080, columnTop = 480, columnPitch = 360;
constexpr int columnWidth = 5055, columnHeight = 375;
// The hint label, below the column: it starts at the column's next free slot, but not above
// its design top, and keeps its design bottom.
constexpr int hintLeft = 1200, hintTop = 3000, hintWidth = 4695, hintBottom = 5415;
} // namespace

MainMenu::MainMenu(const QList<MenuEntry>& table)
    : DesignedWindow(windows::MainMenu, menuDesign()) {
    const WindowTexts text(windows::MainMenu);

    auto* title = new QLabel(text[u"lblMain"_s], this);
    title->setObjectName(u"lblMain"_s);
    title->setFont(designFont(u"Revue TL"_s, 18));
    title->move(twipsPoint(2640, 0));
    title->adjustSize();

    auto* hint = new QLabel(this);
    hint->setObjectName(u"lbla"_s);
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hint->setWordWrap(true);
    m_hover = new HoverHelp(this, hint, text[u"hint"_s]);

    int column = 0;
    QList<QWidget*> order;
    for (const MenuEntry& entry : table) {
        const auto own =
            std::find_if(std::begin(ownControls), std::end(ownControls), [&](const OwnControl& c) {
                return entry.control == QLatin1String(c.name);
            });
        const QRect place = own != std::end(ownControls)
                                ? own->place
                                : twipsRect(columnLeft, columnTop + columnPitch * column++,
                                            columnWidth, columnHeight);
        QAbstractButton* control = nullptr;
        if (entry.control == jokesPicture) {
            // Drawn over the corner of the hint that it overlaps, and cut off by the
            // window's edge.
            control =
                new ClickablePicture(languagePath({}, u"imgpric.jpg"_s), PictureFit::Natural, this);
            control->setAccessibleName(text[entry.control]);
        } else {
            control = new QPushButton(text[entry.control], this);
            const QString description = text.in(u"hover"_s, entry.control);
            control->setAccessibleDescription(description);
            m_hover->describe(control, description);
        }
        control->setObjectName(entry.control);
        control->setGeometry(place);
        if (entry.window.isEmpty())
            connect(control, &QAbstractButton::clicked, this, &MainMenu::exitProgram);
        else
            connect(control, &QAbstractButton::clicked, this,
                    [this, window = entry.window] { open(window); });
        order.append(control);
    }
    const int top = std::max(hintTop, columnTop + columnPitch * column);
    hint->setGeometry(twipsRect(hintLeft, top, hintWidth, hintBottom - top));
    setFocusOrder(order);
}

QList<MenuEntry> MainMenu::entries() {
    QList<MenuEntry> table;
    for (const QStringList& row : WindowTexts::design(windows::MainMenu).rows(u"menu"_s))
        table.append({.control = row.value(0), .window = row.value(1)});
    return table;
}

void MainMenu::open(const QString& window) {
    emit showRequested(window);
}

void MainMenu::exitProgram() {
    emit endRequested();
}

} // namespace kavex
