#pragma once

#include "controls/MainLnF.h"

#include <memory>

// The one MainLnF of the process and its typefaces, shared by every open editor. While it lives
// it is JUCE's default look-and-feel; the last editor to let go of it destroys it.
struct SharedLookAndFeel
{
    // Where the editors find the holder that is alive now: a function-local static of the editor.
    struct Cache
    {
        juce::SpinLock lock;
        std::weak_ptr<SharedLookAndFeel> holder;
    };

    SharedLookAndFeel();
    ~SharedLookAndFeel();

    static std::shared_ptr<SharedLookAndFeel> getInstance (Cache& cache);

    MainLnF lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (SharedLookAndFeel)
};
