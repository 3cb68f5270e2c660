/*
 * Pictures ModulesPage at scale 1 and 2, first with its default modes, then with the drive and
 * tone modes changed and one distortion button hovered. BoundModules ties the three mode selectors
 * to their parameters, so setting a parameter changes what the page shows.
 */
#include "PanelScenes.h"

#include "editor/ModulesPage.h"

namespace
{
// The three selectors bound the way the editor binds them; the lit buttons stay once bound.
struct BoundModules
{
    BoundModules (PluginParameters& params, ModulesPage& page)
        : drive (*params.driveMode, page.driveModeSelector),
          distortion (*params.distortionMode, page.distortionModeSelector),
          tone (*params.toneMode, page.toneModeSelector)
    {
    }

    // Declared after the page in the scene, these attachments are destroyed before the page they
    // bind.
    juce::ComboBoxParameterAttachment drive, distortion, tone;
};
} // namespace

ZOLT_GALLERY_SCENE (ModulesPage)
{
    gallery::atScales (shots, [&] (float s, const juce::String& suffix) {
        // Each scale gets a fresh processor, so the modes changed at scale 1 do not appear in the
        // scale-2 "defaults" picture.
        SkervanAudioProcessor processor;
        ModulesPage page (processor.params);
        BoundModules bound (processor.params, page);
        page.setSize (juce::roundToInt (734.0f * s), juce::roundToInt (582.0f * s));
        shots.render ("defaults" + suffix, page);

        gallery::setParameter (*processor.params.driveMode, 4.0f);
        gallery::setParameter (*processor.params.toneMode, 2.0f);
        // The hover is forced directly and appears only in the second picture of each scale.
        page.distortionModeSelector.buttons[10]->setState (juce::Button::buttonOver);
        shots.render ("hovered-distortion" + suffix, page);
    });
}
