/*
 * Checks how Transform's controls map a point: a table of cases sets moveX, rotate, scale and
 * flipX on a fresh Transform and compares map's output with the expected point. Two more tests
 * check that the centre is read at each mapping and that each control rebuilds the stored matrix.
 */
#include "app/model/Transform.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace morvane
{
namespace
{

// One table row: the four control values, the input point, and where map must put it; name labels
// the case.
struct MappingCase
{
    const char* name;
    float moveX, rotate, scale, flipX;
    float x, y;
    float expectedX, expectedY;
};

class TransformMapping : public testing::TestWithParam<MappingCase>
{
};

TEST_P (TransformMapping, MapsAroundTheCentre)
{
    const auto& c = GetParam();
    Transform transform;
    transform.moveX.set (c.moveX);
    transform.rotate.set (c.rotate);
    transform.scale.set (c.scale);
    transform.flipX.set (c.flipX);

    const auto mapped = transform.map (c.x, c.y);

    EXPECT_NEAR (mapped.x, c.expectedX, 1.0e-6f);
    EXPECT_NEAR (mapped.y, c.expectedY, 1.0e-6f);
}

// Around the centre (0.5, 0.5): scale -0.5 halves 0.9's offset of 0.4 to give 0.7, scale 1 and 5
// both quadruple an offset, and flipX 0 and -3 both mirror 0.9 to 0.1.
INSTANTIATE_TEST_SUITE_P (
    Controls, TransformMapping,
    testing::Values (MappingCase { "neutral", 0.0f, 0.0f, 0.0f, 1.0f, 0.3f, 0.7f, 0.3f, 0.7f },
                     MappingCase { "move", 0.25f, 0.0f, 0.0f, 1.0f, 0.3f, 0.7f, 0.55f, 0.7f },
                     MappingCase { "quarterTurn", 0.0f, 0.25f, 0.0f, 1.0f, 0.75f, 0.5f, 0.5f, 0.75f },
                     MappingCase { "shrink", 0.0f, 0.0f, -0.5f, 1.0f, 0.9f, 0.5f, 0.7f, 0.5f },
                     MappingCase { "enlarge", 0.0f, 0.0f, 1.0f, 1.0f, 0.9f, 0.5f, 2.1f, 0.5f },
                     MappingCase { "shrinkToPoint", 0.0f, 0.0f, -1.0f, 1.0f, 0.9f, 0.2f, 0.5f, 0.5f },
                     MappingCase { "scaleLimited", 0.0f, 0.0f, 5.0f, 1.0f, 0.6f, 0.5f, 0.9f, 0.5f },
                     MappingCase { "mirror", 0.0f, 0.0f, 0.0f, 0.0f, 0.9f, 0.5f, 0.1f, 0.5f },
                     MappingCase { "mirrorLimited", 0.0f, 0.0f, 0.0f, -3.0f, 0.9f, 0.5f, 0.1f, 0.5f },
                     MappingCase { "collapse", 0.0f, 0.0f, 0.0f, 0.5f, 0.9f, 0.3f, 0.5f, 0.3f }),
    test::CaseName());

// With centerX at 0 the matrix stays equal, yet half scale takes 0.9 to 0.45, so map applies the
// centre at each call.
TEST (Transform, CentreIsReadAtEachMappingAndLeavesTheMatrixAlone)
{
    Transform transform;
    transform.scale.set (-0.5f);
    const auto matrix = transform.matrix;

    transform.centerX.set (0.0f);

    EXPECT_EQ (transform.matrix, matrix);
    EXPECT_NEAR (transform.map (0.9f, 0.5f).x, 0.45f, 1.0e-6f);
}

TEST (Transform, EveryControlRecomputesTheMatrix)
{
    // centerX is left out: the test above shows it leaves the matrix alone.
    for (auto control : { &Transform::moveX, &Transform::moveY, &Transform::rotate, &Transform::scale,
                          &Transform::flipX, &Transform::flipY })
    {
        Transform transform;
        const auto identity = transform.matrix;
        (transform.*control).set (0.25f);
        EXPECT_NE (transform.matrix, identity);
    }
}

} // namespace
} // namespace morvane
