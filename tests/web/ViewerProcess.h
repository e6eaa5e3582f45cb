#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QString>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace vantreel::test {

// Before the QApplication exists: vantreel-web needs a real X display (the test script runs
// under Xvfb), while listing the tests needs none. The engine's sandbox cannot run as root,
// and only then is it turned off; vantreel-web inherits both.
[[maybe_unused]] inline const bool viewerEnvironmentSet = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

inline constexpr int pageTimeoutMs = 30'000;

// Waits in short steps, so that the event loop keeps turning.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = pageTimeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Whether a process of that id is alive (and not yet a zombie).
inline bool processRuns(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

// A top-level X window as another process left it on the display.
struct XWindow {
    xcb_window_t id = 0;
    qint64 pid = 0;
    QString title;
    bool viewable = false;
};

// The windows directly under the root, bottom of the stack first.
inline std::vector<XWindow> topLevelWindows() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto atom = [connection](const char *name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name),
                                  nullptr),
            &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_atom_t pidAtom = atom("_NET_WM_PID");
    const xcb_atom_t nameAtom = atom("_NET_WM_NAME");
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &free);
    std::vector<XWindow> windows;
    if (!tree)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        XWindow window;
        window.id = children[i];
        const auto property = [&](xcb_atom_t name, xcb_atom_t type) {
            return std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>(
                xcb_get_property_reply(
                    connection, xcb_get_property(connection, 0, window.id, name, type, 0, 1024),
                    nullptr),
                &free);
        };
        if (const auto pid = property(pidAtom, XCB_ATOM_CARDINAL);
            pid && xcb_get_property_value_length(pid.get()) == 4)
            window.pid = *static_cast<const uint32_t *>(xcb_get_property_value(pid.get()));
        if (const auto name = property(nameAtom, XCB_GET_PROPERTY_TYPE_ANY); name)
            window.title =
                QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.get())),
                                  xcb_get_property_value_length(name.get()));
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, window.id), nullptr),
            &free);
        window.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        windows.push_back(window);
    }
    return windows;
}

inline xcb_connection_t *xConnection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Moves and sizes another process's window, as a user would (there is no window manager).
inline void placeWindow(xcb_window_t window, const QRect &place) {
    const uint32_t values[] = {static_cast<uint32_t>(place.x()), static_cast<uint32_t>(place.y()),
                               static_cast<uint32_t>(place.width()),
                               static_cast<uint32_t>(place.height())};
    xcb_configure_window(xConnection(), window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(xConnection());
}

// Where a top-level window is on the display.
inline QRect placeOf(xcb_window_t window) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
        xcb_get_geometry_reply(xConnection(), xcb_get_geometry(xConnection(), window), nullptr),
        &free);
    return geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height) : QRect();
}

// The key code that types keysym on the display's keyboard, 0 if none does.
inline xcb_keycode_t keyCodeOf(xcb_keysym_t keysym) {
    const xcb_setup_t *setup = xcb_get_setup(xConnection());
    const int codes = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> mapping(
        xcb_get_keyboard_mapping_reply(
            xConnection(), xcb_get_keyboard_mapping(xConnection(), setup->min_keycode, codes),
            nullptr),
        &free);
    if (!mapping)
        return 0;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < codes; ++code)
        for (int column = 0; column < perCode; ++column)
            if (keysyms[code * perCode + column] == keysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode + code);
    return 0;
}

// Gives another process's window the focus and types a key into it with Alt held, through
// the X server's test extension, as the keyboard would; false if the keyboard has no such keys.
inline bool typeWithAlt(xcb_window_t window, xcb_keysym_t keysym) {
    constexpr xcb_keysym_t altKey = 0xffe9; // Alt_L
    const xcb_keycode_t alt = keyCodeOf(altKey);
    const xcb_keycode_t key = keyCodeOf(keysym);
    if (alt == 0 || key == 0)
        return false;
    xcb_set_input_focus(xConnection(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    const std::pair<uint8_t, xcb_keycode_t> strokes[] = {
        {XCB_KEY_PRESS, alt}, {XCB_KEY_PRESS, key}, {XCB_KEY_RELEASE, key}, {XCB_KEY_RELEASE, alt}};
    for (const auto &[type, code] : strokes)
        xcb_test_fake_input(xConnection(), type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(xConnection());
    return true;
}

// The shown window of process pid with that title, if there is one.
inline std::optional<XWindow> shownWindow(qint64 pid, const QString &title) {
    for (const XWindow &window : topLevelWindows())
        if (window.pid == pid && window.title == title && window.viewable)
            return window;
    return std::nullopt;
}

} // namespace vantreel::test
