#pragma once

#include <atomic>
#include <thread>

// Counts the frames the X server shows of a window, its embedded children included: every burst
// of drawing into it counts once, however many rectangles the frame blits. Kept apart from JUCE,
// whose names clash with Xlib's macros. Without a display or the damage extension it counts
// nothing and says so.
class FrameCounter
{
public:
    // The window is an X window id (a JUCE peer's native handle).
    explicit FrameCounter (unsigned long window);
    ~FrameCounter();

    bool isCounting() const { return counting.load(); }
    int frames() const { return count.load(); }
    // The CPU time the counting thread has used so far, which is no part of what it measures.
    double cpuSeconds() const;

private:
    void run (unsigned long window);

    std::atomic<bool> running { true };
    std::atomic<bool> counting { false };
    std::atomic<bool> started { false };
    std::atomic<int> count { 0 };
    std::thread thread;
};
