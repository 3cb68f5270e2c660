#pragma once

#include <juce_core/juce_core.h>

// The sequencer's step arrays are written in place by the step editor, its buttons and the state
// and preset loads, and copied by the audio thread at the start of every block. Both sides hold
// one spin lock while they touch the arrays:
// - a writer waits for a copy in progress (34 floats, so the wait is short and always ends), and
//   writers take turns;
// - the audio thread tries the lock once and, if a writer holds it, runs on last block's copy.
// So a block never runs on a half-written sequence, and the audio thread never waits.
// Every write to the arrays goes through write().
class SeqStepHandOver
{
public:
    // Any thread but the audio thread. change must not call write() itself.
    template <typename Change>
    void write (Change&& change)
    {
        const juce::SpinLock::ScopedLockType oneAtATime (lock);
        change();
    }

    // Audio thread. Runs copy unless a writer is at work; returns whether it ran.
    template <typename Copy>
    bool tryCopy (Copy&& copy) noexcept
    {
        const juce::SpinLock::ScopedTryLockType unlessWriting (lock);

        if (unlessWriting.isLocked())
            copy();

        return unlessWriting.isLocked();
    }

private:
    juce::SpinLock lock;
};
