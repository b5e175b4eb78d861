#include "gui/shell/desktoplook.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace kavex {

void leaveDesktopThemeAlone() {
    // Kavex draws its design's own colours, style and fonts, and shows no desktop dialog, so
    // a desktop theme would bring it nothing. Asking for none keeps Qt from loading one:
    // in GNOME, Xfce, Cinnamon and MATE sessions that is its GTK 3 plugin, which loads GTK 3,
    // doubles the start-up time and registers a second, empty accessible application. A
    // theme the user names in QT_QPA_PLATFORMTHEME is their choice for every Qt program,
    // and is still loaded.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME"))
        QGuiApplication::setDesktopSettingsAware(false);
    // Should that theme load GTK, its accessibility bridge is not to offer a second, empty
    // application beside Qt's.
    if (qEnvironmentVariableIsEmpty("NO_AT_BRIDGE"))
        qputenv("NO_AT_BRIDGE", "1");
}

namespace {
// The light palette every window is drawn in: Qt's Fusion colours, grey windows and buttons,
// black text, white text fields.
QPalette designPalette() {
    const QColor window(239, 239, 239);
    const QColor mid = window.darker(130);
    const QColor dark = window.darker(150);
    QPalette palette(Qt::black, window, window.lighter(150), dark, mid, Qt::black, Qt::white);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Shadow, dark.darker(135));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    const QColor disabledText(190, 190, 190);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    // Every role of every group marked as set, so that no colour of a desktop theme, dark or
    // high contrast, mixes into it, now or when the desktop's theme changes.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    return palette;
}
} // namespace

void useDesignLook() {
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    QApplication::setPalette(designPalette());
}

} // namespace kavex
