/*
 * Poses a Skeleton without any node or scene and compares its world transforms, bounds and
 * attachments with values worked out by hand. Tests change a bone's local transform, call
 * updateWorldTransform and then read the world values. Each test builds its own Skeleton from the
 * shared hero data, so a change to one pose doesn't reach another test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "skeleton/Skeleton.h"
#include "tests/support/SkeletonFixtures.h"

namespace {

using skeleton::Skeleton;

TEST(SkeletonPose, SetupPoseWorldTransformsMatchHandComputedValues) {
    // No update is called before the values are read: a new skeleton must already have its world
    // transforms.
    Skeleton pose(testsupport::fixtureHeroSkeleton());
    struct Case {
        const char* bone;
        float x, y, rotation;
    };
    // HIPS (0, 40); ARM 10 right and 20 up from it, turned 90°; LEFT HAND 30 along ARM's x axis, i.e. up.
    for (Case c : {Case{"root", 0, 0, 0}, {"HIPS", 0, 40, 0}, {"ARM", 10, 60, 90}, {"LEFT HAND", 10, 90, 90}}) {
        const auto* bone = pose.findBone(c.bone);
        ASSERT_TRUE(bone) << c.bone;
        EXPECT_NEAR(bone->getWorldX(), c.x, 1e-4f) << c.bone;
        EXPECT_NEAR(bone->getWorldY(), c.y, 1e-4f) << c.bone;
        EXPECT_NEAR(bone->getWorldRotationX(), c.rotation, 1e-4f) << c.bone;
    }
    EXPECT_FALSE(pose.findBone("NOSE"));
}

TEST(SkeletonPose, ParentScaleRotationAndShearCompose) {
    Skeleton pose(testsupport::fixtureHeroSkeleton());
    // Held by reference, as are the bones below, so that later updates show through without
    // looking them up again.
    auto& hips = *pose.findBone("HIPS");
    hips.getLocal().rotation = 90;
    hips.getLocal().scaleX = 2;
    hips.getLocal().scaleY = 3;
    // Local changes reach the world values only through this call, for the bone itself and for its
    // children.
    pose.updateWorldTransform();
    // ARM's local (10, 20) through HIPS: x axis (0, 2), y axis (-3, 0) → (-60, 20) from (0, 40).
    const auto& arm = *pose.findBone("ARM");
    EXPECT_NEAR(arm.getWorldX(), -60.0f, 1e-4f);
    EXPECT_NEAR(arm.getWorldY(), 60.0f, 1e-4f);
    // 180 and -180 are the same direction. The remainder wraps the difference, so -180 - 180 =
    // -360 also counts as 0.
    EXPECT_NEAR(std::remainder(arm.getWorldRotationX() - 180.0f, 360.0f), 0.0f, 1e-3f);
    // The parent's turn shows only in the world rotation; ARM's own applied rotation is still its
    // setup value.
    EXPECT_EQ(arm.getApplied().rotation, 90.0f);
    // LEFT HAND 30 along ARM's x axis, which HIPS stretched by 3: (-90, 0) further.
    const auto& hand = *pose.findBone("LEFT HAND");
    EXPECT_NEAR(hand.getWorldX(), -150.0f, 1e-3f);
    EXPECT_NEAR(hand.getWorldY(), 60.0f, 1e-3f);

    // Clears the rotation and scale from above, so that the shear acts alone.
    hips.setToSetupPose();
    hips.getLocal().shearX = 90;  // x axis turned onto y, y axis kept
    pose.updateWorldTransform();
    // Both axes of HIPS now point along (0, 1), so ARM's local (10, 20) becomes (0, 30), added to
    // (0, 40).
    EXPECT_NEAR(arm.getWorldX(), 0.0f, 1e-4f);
    EXPECT_NEAR(arm.getWorldY(), 40.0f + 10.0f + 20.0f, 1e-4f);
}

// A bone's axes are worked out again whenever one of rotation, shear and scale changes between two
// updates: each change alone gives HIPS the world axes a fresh skeleton computes for the same pose.
TEST(SkeletonPose, EachChannelChangeAloneReachesTheWorldAxes) {
    using skeleton::BoneTransform;
    // Pointers to members let one loop body change a different channel each time.
    const struct {
        const char* name;
        float BoneTransform::*channel;
        float value;
    } changes[] = {{"rotation", &BoneTransform::rotation, 30},
                   {"shearX", &BoneTransform::shearX, 20},
                   {"shearY", &BoneTransform::shearY, -15},
                   {"scaleX", &BoneTransform::scaleX, 2},
                   {"scaleY", &BoneTransform::scaleY, 0.5f}};
    for (const auto& change : changes) {
        Skeleton pose(testsupport::fixtureHeroSkeleton());
        auto& hips = *pose.findBone("HIPS");
        // Works out the axes for the unchanged pose first, so the next update has to notice that
        // one channel differs.
        pose.updateWorldTransform();
        const float before[] = {hips.getA(), hips.getB(), hips.getC(), hips.getD()};
        hips.getLocal().*change.channel = change.value;
        pose.updateWorldTransform();
        Skeleton fresh(testsupport::fixtureHeroSkeleton());
        auto& reference = *fresh.findBone("HIPS");
        // Copies the whole local transform, not only the changed channel, so both skeletons
        // describe the same pose.
        reference.getLocal() = hips.getLocal();
        fresh.updateWorldTransform();
        const float after[] = {hips.getA(), hips.getB(), hips.getC(), hips.getD()};
        const float expected[] = {reference.getA(), reference.getB(), reference.getC(), reference.getD()};
        bool moved = false;
        for (int i = 0; i < 4; ++i) {
            // Exact on purpose: the same inputs should go through the same arithmetic and give
            // identical floats.
            EXPECT_EQ(after[i], expected[i]) << change.name << " " << i;
            moved = moved || after[i] != before[i];
        }
        // Without this, a channel that had no effect on either skeleton would pass the comparison.
        EXPECT_TRUE(moved) << change.name;
    }
}

TEST(SkeletonPose, BoundsCoverTheRegionsShown) {
    Skeleton pose(testsupport::fixtureHeroSkeleton());
    // BODY x -30..30, y 20..120; katana along ARM (pointing up) y 60..160; the hit box is not drawn.
    engine::Rect bounds = pose.getBounds();
    EXPECT_NEAR(bounds.getMinX(), -30.0f, 1e-3f);
    EXPECT_NEAR(bounds.getMaxX(), 30.0f, 1e-3f);
    EXPECT_NEAR(bounds.getMinY(), 20.0f, 1e-3f);
    EXPECT_NEAR(bounds.getMaxY(), 160.0f, 1e-3f);

    ASSERT_TRUE(pose.setAttachment("WEAPON", ""));
    // With the katana gone, the top edge is that of BODY.
    EXPECT_NEAR(pose.getBounds().getMaxY(), 120.0f, 1e-3f);
    for (auto& slot : pose.getSlots()) slot.setAttachment("", nullptr);
    // With nothing shown the result is a plain zero rectangle, not a leftover of the minimum and
    // maximum search.
    EXPECT_EQ(pose.getBounds(), engine::Rect::ZERO);
}

TEST(SkeletonPose, SkinsAndAttachments) {
    Skeleton pose(testsupport::fixtureHeroSkeleton());
    // Both pointers are used to the end of the test, so skin changes and resets must alter the
    // slots in place.
    auto* weapon = pose.findSlot("WEAPON");
    auto* body = pose.findSlot("BODY");
    ASSERT_TRUE(weapon && body);
    // No skin has been set yet, so the attachment is looked up in the default skin.
    EXPECT_EQ(weapon->getAttachment()->width, 100.0f) << "default skin";

    pose.findBone("ARM")->getLocal().rotation = 45;
    ASSERT_TRUE(pose.setSkin("RED"));
    EXPECT_EQ(pose.findBone("ARM")->getLocal().rotation, 45.0f) << "a new skin keeps the pose";
    // Setting a skin looks up the attachments already shown again by name: the slot still shows
    // katana, but now the RED one, 50 wide and not 100.
    EXPECT_EQ(weapon->getAttachment()->width, 50.0f);
    EXPECT_EQ(body->getAttachment()->width, 64.0f);
    EXPECT_EQ(pose.findSlot("HAND")->getAttachmentName(), "hand") << "falls back to the default skin";

    EXPECT_TRUE(pose.setAttachment("WEAPON", "SWORD 02"));
    EXPECT_EQ(weapon->getAttachmentName(), "SWORD 02");
    EXPECT_FALSE(pose.setAttachment("WEAPON", "NO SUCH")) << "unknown attachment changes nothing";
    EXPECT_FALSE(pose.setAttachment("NO SLOT", "katana"));
    EXPECT_EQ(weapon->getAttachmentName(), "SWORD 02");
    // An empty name is a request to clear the slot, unlike an unknown name, which is refused.
    EXPECT_TRUE(pose.setAttachment("WEAPON", ""));
    EXPECT_FALSE(weapon->getAttachment());
    // A refused skin leaves the current one in place.
    EXPECT_FALSE(pose.setSkin("BLUE"));
    EXPECT_EQ(pose.getSkin()->getName(), "RED");

    pose.setToSetupPose();
    EXPECT_EQ(weapon->getAttachmentName(), "katana");
    // The reset restores the attachment name but keeps RED; going back to the default skin would
    // give 100.
    EXPECT_EQ(weapon->getAttachment()->width, 50.0f) << "setup attachments come from the current skin";
    EXPECT_EQ(pose.findBone("ARM")->getLocal().rotation, 90.0f);
}

}  // namespace
