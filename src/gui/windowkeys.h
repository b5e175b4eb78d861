#pragma once
// The keys of the windows that code opens by name. Keys are the windows' design names, which
// the texts (content/text/<key>.json), the object names and assistive technology know them
// by; code names such a window only through these constants, so a misspelt one fails to
// compile. A questionnaire's keys (and its result window's) are in its definition, and the
// menu's table names what each menu button opens.

#include <QString>
#include <QStringView>

namespace kavex {

class WindowKey {
public:
    explicit constexpr WindowKey(QStringView name) : m_name(name) {}
    constexpr QStringView name() const { return m_name; }
    operator QString() const { return m_name.toString(); }

private:
    QStringView m_name;
};

namespace windows {
inline constexpr WindowKey Splash{u"frmSplash"};
inline constexpr WindowKey MainMenu{u"frmMain"};
inline constexpr WindowKey PostureReader{u"frmSit"};
inline constexpr WindowKey AboutBox{u"frmAbout"};
inline constexpr WindowKey JokesViewer{u"frmpric"};
} // namespace windows

} // namespace kavex
