#pragma once

#include <atomic>
#include <mutex>
#include <thread>

// The sequencer's step arrays are written in place by the step editor, its buttons and the state
// and preset loads, and copied by the audio thread at the start of every block. Each side raises
// its own flag and only then looks at the other's; as the stores and loads are sequentially
// consistent, at least one of the two sees the other:
// - a writer that finds a copy in progress waits for it (34 floats, and the copy waits for
//   nothing, so the wait is short and always ends);
// - the audio thread that finds a writer at work skips its copy and runs on last block's.
// So a block never runs on a half-written sequence, and the audio thread never waits.
// Every write to the arrays goes through write(); writers queue among themselves.
class SeqStepHandOver
{
public:
    // Any thread but the audio thread. change must not call write() itself.
    template <typename Change>
    void write (Change&& change)
    {
        const std::lock_guard<std::mutex> oneWriterAtATime (writers);
        writing.store (true);

        while (copying.load())
            std::this_thread::yield();

        change();
        writing.store (false);
    }

    // Audio thread. Runs copy unless a writer is at work; returns whether it ran.
    template <typename Copy>
    bool tryCopy (Copy&& copy) noexcept
    {
        copying.store (true);
        const bool free = ! writing.load();

        if (free)
            copy();

        copying.store (false);
        return free;
    }

private:
    std::atomic<bool> copying { false };
    std::atomic<bool> writing { false };
    std::mutex writers;
};
