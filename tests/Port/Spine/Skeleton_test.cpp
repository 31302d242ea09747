// The skeleton runtime on its own: the atlas and skeleton readers, world
// transforms, weighted meshes, animation tracks with a crossfade, and the
// bounding polygons' tests.
#include "Port/Spine/Skeleton.h"

#include <gtest/gtest.h>

#include <string>

namespace skel_test {

std::unique_ptr<skel::Atlas> MakeAtlas(const std::string& text, std::string* error)
{
    skel::SetCallbacks({});
    return skel::Atlas_FromText(text.data(), text.size(), "", error);
}

const char* const kAtlas = "page p.png 16 8\nregion a 8 0 8 8\n";

std::unique_ptr<skel::SkeletonData> MakeData(const skel::Atlas& atlas, const std::string& json, std::string* error)
{
    return skel::SkeletonData_FromText(json.data(), json.size(), atlas, error);
}

TEST(SkeletonRuntimeTest, AtlasRegionsTakeTheirPageSizeAndBadLinesAreRefused)
{
    std::string error;
    auto atlas = MakeAtlas(kAtlas, &error);
    ASSERT_NE(atlas, nullptr) << error;
    const skel::AtlasRegion* a = atlas->FindRegion("a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->u, 0.5f);
    EXPECT_FLOAT_EQ(a->u2, 1.0f);
    EXPECT_FLOAT_EQ(a->v2, 1.0f);
    for (const char* bad : {"region a 0 0 1 1\n", "page p.png 0 8\n", "page p.png 8 8\nregion a 0 0\n",
                            "pages p.png 8 8\n", ""}) {
        error.clear();
        EXPECT_EQ(MakeAtlas(bad, &error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(SkeletonRuntimeTest, ChildBonesFollowTheirParentsAndWeightedMeshesBlend)
{
    std::string error;
    auto atlas = MakeAtlas(kAtlas, &error);
    auto data = MakeData(*atlas, R"({
      "bones": [{"name": "root", "angle": 90}, {"name": "b", "parent": "root", "x": 10, "xscale": 2}],
      "slots": [{"name": "s", "bone": "b", "attachment": "w"}],
      "skins": [{"name": "default", "attachments": [
        {"slot": "s", "name": "w", "type": "weightedmesh", "region": "a",
         "weights": [[[0, 4, 0, 1]], [[0, 4, 0, 0.5], [1, 4, 0, 0.5]], [[1, 0, 0, 1]]],
         "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2]}]}]})", &error);
    ASSERT_NE(data, nullptr) << error;
    skel::Skeleton s(data.get());
    s.x = 100;
    s.y = 50;
    s.UpdateWorldTransform();
    // A quarter turn counter-clockwise on the screen takes +x to -y.
    const skel::Bone& b = s.bones[1];
    EXPECT_NEAR(b.worldX, 100, 1e-4);
    EXPECT_NEAR(b.worldY, 40, 1e-4);
    EXPECT_NEAR(b.WorldRotation(), 90, 1e-3);
    EXPECT_NEAR(b.WorldScaleX(), 2, 1e-5);
    std::vector<float> v;
    skel::WorldVertices(s, s.slots[0], *s.slots[0].attachment, &v);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(v[0], 100, 1e-4);   // (4, 0) on the root
    EXPECT_NEAR(v[1], 46, 1e-4);
    EXPECT_NEAR(v[3], (46 + 32) / 2.0f, 1e-4);   // halfway to (4, 0) on b: 8 more up
    EXPECT_NEAR(v[5], 40, 1e-4);

    s.flipX = true;
    s.Root().rotation = 0;
    s.UpdateWorldTransform();
    EXPECT_NEAR(s.bones[1].worldX, 90, 1e-4);
}

TEST(SkeletonRuntimeTest, DamagedSkeletonTextsGiveAReason)
{
    std::string error;
    auto atlas = MakeAtlas(kAtlas, &error);
    const char* cases[] = {
        "[1, 2]",
        R"({"bones": []})",
        R"({"bones": [{"name": "r"}, {"name": "c", "parent": "nobody"}]})",
        R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "x"}]})",
        R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}], "skins": [{"name": "default",
            "attachments": [{"slot": "s", "name": "m", "type": "mesh", "region": "a", "vertices": [0, 0, 1, 0, 1, 1],
            "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 3]}]}]})",
        R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}], "skins": [{"name": "default",
            "attachments": [{"slot": "s", "name": "gone", "type": "region"}]}]})",
        R"({"bones": [{"name": "r"}], "animations": [{"name": "x", "duration": 1, "timelines": [
            {"bone": "r", "kind": "rotate", "keys": [[1, 0], [0, 5]]}]}]})",
        R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}], "skins": [{"name": "default",
            "attachments": [{"slot": "s", "name": "w", "type": "weightedmesh", "region": "a",
            "weights": [[[7, 0, 0, 1]]], "uvs": [0, 0], "triangles": []}]}]})",
    };
    for (const char* json : cases) {
        EXPECT_EQ(MakeData(*atlas, json, &error), nullptr) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
}

TEST(SkeletonRuntimeTest, TracksMixByCrossfadeAndLoop)
{
    std::string error;
    auto atlas = MakeAtlas(kAtlas, &error);
    auto data = MakeData(*atlas, R"({"bones": [{"name": "r", "x": 5}], "animations": [
        {"name": "left", "duration": 1, "timelines": [{"bone": "r", "kind": "translate", "keys": [[0, -10, 0]]}]},
        {"name": "right", "duration": 1, "timelines": [
          {"bone": "r", "kind": "translate", "keys": [[0, 10, 0], [1, 30, 0]]},
          {"bone": "r", "kind": "scale", "keys": [[0, 2, 3]]}]}]})", &error);
    ASSERT_NE(data, nullptr) << error;
    skel::Skeleton s(data.get());
    skel::AnimationStateData mixes(data.get());
    mixes.SetMix("left", "right", 0.5f);
    skel::AnimationState state(&mixes);
    state.SetAnimation(0, data->FindAnimation("left"), true);
    state.Apply(&s);
    EXPECT_FLOAT_EQ(s.bones[0].x, -5);
    state.SetAnimation(0, data->FindAnimation("right"), true);
    state.Update(0.25f);
    state.Apply(&s);
    // Halfway through the mix: halfway between -5 and 5 + 10 + 5 (a quarter
    // second into "right").
    EXPECT_NEAR(s.bones[0].x, (-5.0f + 20.0f) / 2, 1e-4);
    state.Update(1.0f);   // 1.25 s: looped to 0.25 s, the mix over
    state.Apply(&s);
    EXPECT_NEAR(s.bones[0].x, 20, 1e-4);
    EXPECT_FLOAT_EQ(s.bones[0].scaleY, 3);
    state.ClearTrack(0);
    EXPECT_EQ(state.Current(0), nullptr);
}

TEST(SkeletonRuntimeTest, BoundsContainPointsAndMeetSegments)
{
    skel::SkeletonBounds b;
    b.polygons = {{0, 0, 10, 0, 10, 10, 0, 10}, {20, 0, 30, 5, 20, 10}};
    EXPECT_TRUE(b.ContainsPoint(5, 5));
    EXPECT_TRUE(b.ContainsPoint(22, 5));
    EXPECT_FALSE(b.ContainsPoint(15, 5));
    EXPECT_FALSE(b.ContainsPoint(29, 1));
    EXPECT_TRUE(b.IntersectsSegment(-5, 5, 5, 5));
    EXPECT_FALSE(b.IntersectsSegment(2, 2, 8, 8));     // wholly inside: no edge crossed
    EXPECT_TRUE(b.IntersectsSegment(10, -5, 10, 0));   // touching a corner
    EXPECT_FALSE(b.IntersectsSegment(12, -5, 12, 20));
}

} // namespace skel_test
