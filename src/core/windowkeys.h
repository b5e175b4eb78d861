#pragma once
// The key of every window the program opens by name. Keys are the windows' design names,
// which the texts (content/text/<key>.json), the object names and assistive technology know
// them by; code names a window only through these constants, so a misspelt one fails to
// compile. A result window's key is part of its questionnaire's definition; its texts are in
// its questionnaire's file.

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
inline constexpr WindowKey Happiness{u"frmLuck"};
inline constexpr WindowKey Nerves{u"frmNerv"};
inline constexpr WindowKey OppositeSex{u"frmPol"};
inline constexpr WindowKey Reality{u"frmReal"};
inline constexpr WindowKey SelfAcceptance{u"frmSelf"};
inline constexpr WindowKey Surprise{u"frmSurp"};
} // namespace windows

} // namespace kavex
