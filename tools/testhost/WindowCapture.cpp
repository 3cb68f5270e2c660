/*
 * Two Xlib helpers kept apart from JUCE. One names the standard window-manager properties on a
 * connection that stays open for the process's life, so the server keeps those names. The other
 * opens its own short connection to read a visible window into opaque, row-major pixels.
 */
#include "WindowCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace WindowCapture
{
void nameWindowManagerProperties()
{
    // Being static, the connection opens once, is never closed, and is reused by later calls;
    // without it the server would forget the names.
    static Display* keeper = XOpenDisplay (nullptr);
    if (keeper == nullptr)
        return;

    const char* const names[] = {
        "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
        "_NET_WM_USER_TIME", "_NET_ACTIVE_WINDOW", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
        "_NET_WM_STATE_HIDDEN", "XdndAware", "XdndEnter", "XdndLeave", "XdndPosition", "XdndStatus", "XdndDrop",
        "XdndFinished", "XdndSelection", "XdndTypeList", "XdndActionList", "XdndActionCopy", "XdndActionPrivate",
        "XdndActionDescription", "XdndActionMove", "XdndActionLink", "XdndActionAsk", "_XEMBED", "_XEMBED_INFO",
        "UTF8_STRING", "CLIPBOARD", "TARGETS", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
        "_MOTIF_WM_HINTS",
    };

    for (const auto* name : names)
        XInternAtom (keeper, name, False);

    // Waits until the server has handled every request, so the names exist before JUCE connects.
    XSync (keeper, False);
}

Pixels capture (unsigned long window)
{
    Pixels pixels;
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return pixels;

    XWindowAttributes attributes {};
    // An unmapped or unreadable window leaves the result empty, with zero size.
    if (XGetWindowAttributes (display, (Window) window, &attributes) != 0 && attributes.map_state == IsViewable)
    {
        if (auto* image = XGetImage (display, (Window) window, 0, 0, (unsigned) attributes.width,
                                     (unsigned) attributes.height, AllPlanes, ZPixmap))
        {
            pixels.width = attributes.width;
            pixels.height = attributes.height;
            pixels.argb.resize ((size_t) pixels.width * (size_t) pixels.height);

            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                    pixels.argb[(size_t) y * (size_t) pixels.width + (size_t) x] =
                        0xff000000u | (std::uint32_t) (XGetPixel (image, x, y) & 0xffffffu);

            XDestroyImage (image);
        }
    }

    // Closed on every path once opened, unlike the connection kept for the names.
    XCloseDisplay (display);
    return pixels;
}
} // namespace WindowCapture
