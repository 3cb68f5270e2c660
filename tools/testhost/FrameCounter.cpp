/*
 * Runs the counting on a thread of its own with its own X connection. The constructor starts the
 * thread and waits until it has either made a damage object on the window or given up, and the
 * destructor stops and joins it. Damage events that arrive close together count as one frame.
 */
#include "FrameCounter.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <pthread.h>
#include <ctime>

namespace
{
// A frame's blits reach the server back to back; the window system paints at most every 10 ms.
constexpr unsigned long frameGapMs = 5;
} // namespace

FrameCounter::FrameCounter (unsigned long window)
{
    thread = std::thread ([this, window] { run (window); });

    // The damage object exists before the caller starts timing.
    while (! started.load())
        std::this_thread::yield();
}

FrameCounter::~FrameCounter()
{
    running = false;
    thread.join();
}

double FrameCounter::cpuSeconds() const
{
    clockid_t clock {};
    timespec used {};
    // Reads the counting thread's own CPU clock from the calling thread, and gives zero if either
    // call fails.
    if (pthread_getcpuclockid (const_cast<std::thread&> (thread).native_handle(), &clock) != 0 || clock_gettime (clock, &used) != 0)
        return 0.0;

    return (double) used.tv_sec + (double) used.tv_nsec * 1.0e-9;
}

void FrameCounter::run (unsigned long window)
{
    auto* display = XOpenDisplay (nullptr);
    int eventBase = 0, errorBase = 0;

    // Started is set on this exit too, or the constructor would spin forever.
    if (display == nullptr || window == 0 || ! XDamageQueryExtension (display, &eventBase, &errorBase))
    {
        if (display != nullptr)
            XCloseDisplay (display);
        started = true;
        return;
    }

    const auto damage = XDamageCreate (display, (Window) window, XDamageReportRawRectangles);
    // XSync makes the server create the damage object before started lets the constructor return.
    XSync (display, False);
    counting = true;
    started = true;

    Time last = 0;
    bool any = false;

    while (running.load())
    {
        if (XPending (display) == 0)
        {
            pollfd fd { ConnectionNumber (display), POLLIN, 0 };
            // Waits at most 20 ms for input, so running is checked again and the destructor's join
            // returns soon.
            poll (&fd, 1, 20);
            continue;
        }

        XEvent event;
        XNextEvent (display, &event);

        if (event.type != eventBase + XDamageNotify)
            continue;

        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&> (event);
        // Example: notifies at 100, 102 and 104 ms count once. One at 111 ms starts a new frame,
        // since 111 − 104 = 7 > 5.
        if (! any || notify.timestamp - last > frameGapMs)
            ++count;

        any = true;
        last = notify.timestamp;
    }

    XDamageDestroy (display, damage);
    XCloseDisplay (display);
}
