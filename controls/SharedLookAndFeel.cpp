/*
 * Creates the process-wide look-and-feel on first request, installs it as JUCE's default and loads
 * its embedded typefaces. Every later caller gets the same instance while any holder keeps it
 * alive.
 */
#include "controls/SharedLookAndFeel.h"

#if ZOLT_HAS_BINARY_DATA
 #include <BinaryData.h>
#endif

namespace
{
juce::Typeface::Ptr loadTypeface (const void* data, int size)
{
    // Missing or empty font data yields a null typeface, which is passed on as is.
    if (data == nullptr || size <= 0)
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}
} // namespace

SharedLookAndFeel::SharedLookAndFeel()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

   #if ZOLT_HAS_BINARY_DATA
    auto regular = loadTypeface (BinaryData::RobotoRegular_ttf, BinaryData::RobotoRegular_ttfSize);
    auto medium = loadTypeface (BinaryData::RobotoMedium_ttf, BinaryData::RobotoMedium_ttfSize);
    auto condensed = loadTypeface (BinaryData::RobotoCondensedRegular_ttf, BinaryData::RobotoCondensedRegular_ttfSize);
   #else
    // Without embedded data, all three typefaces stay null.
    juce::Typeface::Ptr regular, medium, condensed;
   #endif

    lookAndFeel.setRegularTypeface (regular);
    lookAndFeel.boldTypeface = medium;
    lookAndFeel.condensedTypeface = condensed;
}

SharedLookAndFeel::~SharedLookAndFeel()
{
    // Unsets the default before the member look-and-feel is destroyed, so JUCE is not left
    // pointing at it.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

std::shared_ptr<SharedLookAndFeel> SharedLookAndFeel::getInstance (Cache& cache)
{
    // The lock makes the check and the creation one step, so two editors opening together share
    // one instance.
    const juce::SpinLock::ScopedLockType lock (cache.lock);

    if (auto alive = cache.holder.lock())
        return alive;

    auto created = std::make_shared<SharedLookAndFeel>();
    cache.holder = created;
    return created;
}
