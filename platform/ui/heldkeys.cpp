/*
 * Asks the X server for a keyboard setting over Qt's own connection, because the setting is per
 * client and a separate connection would leave Qt's events unchanged, and keeps the answer for
 * later queries.
 */
#include "heldkeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
// The C header names a field "explicit", a C++ keyword.
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

namespace {

bool granted = false;

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void useDetectableAutoRepeat()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // The server must be told the extension version before it accepts other keyboard extension
    // requests.
    xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    const bool supported = use && use->supported;
    std::free(use);
    if (!supported)
        return;
    constexpr uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(connection,
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
    // The reply carries the flags now in force; a failed request gives null and counts as not
    // granted.
    granted = reply && (reply->value & flag) != 0;
    std::free(reply);
}

bool detectableAutoRepeat() { return granted; }
