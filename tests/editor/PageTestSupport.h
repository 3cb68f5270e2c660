#pragma once

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Shared by the page tests.
namespace pagetest
{
// Every descendant's size, for the layouts at degenerate page sizes.
inline void expectNoNegativeSizes (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        EXPECT_GE (child->getWidth(), 0) << child->getName();
        EXPECT_GE (child->getHeight(), 0) << child->getName();
        expectNoNegativeSizes (*child);
    }
}

// Lays the page out at sizes down to nothing and back: nothing goes negative on the way, and the
// controls that keep their proportions come back at the size they had.
inline void expectSurvivesDegenerateSizes (juce::Component& page, std::initializer_list<juce::Component*> fitted)
{
    const auto normal = page.getBounds();
    std::vector<juce::Rectangle<int>> before;

    for (auto* c : fitted)
        before.push_back (c->getBounds());

    const std::vector<juce::Point<int>> sizes { { 0, 0 }, { 1, 1 }, { 7, 3 }, { normal.getWidth(), 0 },
                                                { 0, normal.getHeight() }, { 40, 30 } };

    for (const auto size : sizes)
    {
        SCOPED_TRACE (size.toString());
        page.setSize (size.x, size.y);
        expectNoNegativeSizes (page);
    }

    page.setBounds (normal);
    size_t i = 0;

    for (auto* c : fitted)
        EXPECT_EQ (c->getBounds(), before[i++]) << c->getName();
}
} // namespace pagetest
