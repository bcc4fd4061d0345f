/*
 * Checks that a default pad view model takes touch, shows layer and scene names, has no hit,
 * layers or transforms, and holds an unnamed, empty current shape of 128 origin points.
 */
#include "app/views/XYViewModel.h"

#include <gtest/gtest.h>

#include <utility>

namespace morvane::ViewModel
{

TEST (XYViewModel, NewPadTakesTouchAndShowsNames)
{
    const XYView pad;

    EXPECT_TRUE (pad.touchEnabled.value);
    EXPECT_TRUE (pad.showLayers.value);
    EXPECT_TRUE (pad.showScenes.value);
    EXPECT_FALSE (pad.touch.hit.value);
    EXPECT_TRUE (pad.layers.empty());
    EXPECT_TRUE (pad.transforms.empty());
}

TEST (XYViewModel, CurrentShapeStartsAs128PointsAtTheOrigin)
{
    const XYView pad;

    EXPECT_EQ (pad.current.name, "");
    // ASSERT ends the test on a wrong count, before the loop below checks each point.
    ASSERT_EQ (pad.current.data.points.size(), 128u);

    for (const auto& point : pad.current.data.points)
        EXPECT_EQ (point, std::make_pair (0.0f, 0.0f));

    EXPECT_FALSE (pad.current.data.hasData.value);
}

} // namespace morvane::ViewModel
