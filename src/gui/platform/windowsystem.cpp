// The X11 window manager hints: EWMH states and Motif hints, written with xcb.

#include "gui/platform/windowsystem.h"

#include "core/windowdesign.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace kavex {

namespace {
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(key.size()), key.constData()),
        nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    if (value != XCB_ATOM_NONE)
        known.insert(key, value);
    return value;
}

// Motif window manager hints (MwmUtil.h): what the frame offers, in both fields, since some
// window managers draw their buttons from the decorations and others from the functions.
enum : uint32_t { MwmHintsFunctions = 1, MwmHintsDecorations = 2 };
enum : uint32_t {
    MwmFuncResize = 2,
    MwmFuncMove = 4,
    MwmFuncMinimize = 8,
    MwmFuncMaximize = 16,
    MwmFuncClose = 32
};
enum : uint32_t {
    MwmDecorBorder = 2,
    MwmDecorResizeHandle = 4,
    MwmDecorTitle = 8,
    MwmDecorMenu = 16,
    MwmDecorMinimize = 32,
    MwmDecorMaximize = 64
};

std::array<uint32_t, 5> motifHints(const WindowDesign& design) {
    const bool sizable = design.border == WindowDesign::Border::Sizable;
    uint32_t functions = MwmFuncMove;
    uint32_t decorations = MwmDecorBorder | MwmDecorTitle;
    if (sizable) {
        functions |= MwmFuncResize;
        decorations |= MwmDecorResizeHandle;
    }
    if (design.controlBox) {
        functions |= MwmFuncClose;
        decorations |= MwmDecorMenu;
        if (design.minButton) {
            functions |= MwmFuncMinimize;
            decorations |= MwmDecorMinimize;
        }
        if (design.maxButton) {
            functions |= MwmFuncMaximize;
            decorations |= MwmDecorMaximize;
        }
    }
    return {MwmHintsFunctions | MwmHintsDecorations, functions, decorations, 0, 0};
}

} // namespace

void describeToWindowManager(const QWidget* window, const WindowDesign& design) {
    // The window is unmapped, so its properties are the client's to write (EWMH); Qt adds
    // its own states to these when it maps it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());

    if (design.border != WindowDesign::Border::None) {
        const std::array<uint32_t, 5> hints = motifHints(design);
        const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                            static_cast<uint32_t>(hints.size()), hints.data());
    }

    const xcb_atom_t netWmState = atom(connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    QList<xcb_atom_t> states;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, netWmState, XCB_ATOM_ATOM, 0, 1024),
        nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        states = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    for (const xcb_atom_t state : skip) {
        states.removeAll(state);
        if (!design.taskbar)
            states.append(state);
    }
    if (states.isEmpty())
        xcb_delete_property(connection, id, netWmState);
    else
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(states.size()), states.constData());
}

void keepOutOfTaskbar(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->isVisible())
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = atom(connection, "_NET_WM_STATE");
    message.data.data32[0] = 1; // _NET_WM_STATE_ADD
    message.data.data32[1] = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    message.data.data32[2] = atom(connection, "_NET_WM_STATE_SKIP_PAGER");
    message.data.data32[3] = 1; // from an application
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

std::optional<QPoint> clientOriginOnScreen(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->testAttribute(Qt::WA_WState_Created) ||
        !window->isVisible())
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, screen->root, 0, 0), nullptr);
    std::optional<QPoint> origin;
    if (reply && reply->same_screen)
        origin = QPoint(reply->dst_x, reply->dst_y);
    free(reply);
    return origin;
}

} // namespace kavex
