// Collision masks (generated from alpha and by shape) and the precise tests
// of placed frames against frames, points, rectangles, ellipses and lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Files/Sprite/SpriteTestUtil.h"
#include "Files/Sprite/Sprite_Class.h"

namespace spritecollision_test {

// A run-time sprite with alpha masks, one per frame.
std::unique_ptr<CSprite> Masked(const std::vector<SpriteTestFrame>& frames, int xOrigin = 0, int yOrigin = 0)
{
    auto s = std::make_unique<CSprite>();
    SpriteTest_SetFrames(*s, frames, xOrigin, yOrigin);
    s->CreateDefaultMasks();
    EXPECT_TRUE(s->hasMasks);
    return s;
}

const SpriteTestFrame kRing = {"####", "#..#", "#..#", "####"};
const SpriteTestFrame kBlock = {"##", "##"};
const SpriteTestFrame kDot = {"#"};
const SpriteTestFrame kBar = {"###"};

// ---- Masks ------------------------------------------------------------------------

TEST(SpriteMaskTest, AlphaMasksKeepEveryPixelWithSomeAlphaWhateverTheTolerance)
{
    for (int tolerance : {0, 1, 255}) {
        SCOPED_TRACE(tolerance);
        CSprite s;
        SpriteTest_SetFrames(s, {{"1..", "..9"}});
        s.SetCollisionMask(true, BBOX_MODE_AUTOMATIC, {0, 0, 0, 0}, MASK_KIND_PRECISE, tolerance);
        ASSERT_TRUE(s.hasMasks);
        ASSERT_EQ(s.maskCount, 1);
        EXPECT_EQ(SpriteTest_MaskRows(s, 0), (SpriteTestFrame{"#..", "..#"}));
    }
    // The default masks also keep any non-zero alpha.
    auto s = Masked({{"1.#"}});
    EXPECT_EQ(SpriteTest_MaskRows(*s, 0), (SpriteTestFrame{"#.#"}));
}

TEST(SpriteMaskTest, SharedMasksUniteEachFrameWithTheFirstOnly)
{
    const std::vector<SpriteTestFrame> frames = {{"#..", "..."}, {".#.", "..."}, {"...", "..#"}};
    CSprite s;
    SpriteTest_SetFrames(s, frames);
    s.SetCollisionMask(false, BBOX_MODE_AUTOMATIC, {0, 0, 0, 0}, MASK_KIND_PRECISE, 0);
    ASSERT_EQ(s.maskCount, 3);
    EXPECT_EQ(SpriteTest_MaskRows(s, 0), (SpriteTestFrame{"#..", "..."}));   // A
    EXPECT_EQ(SpriteTest_MaskRows(s, 1), (SpriteTestFrame{"##.", "..."}));   // A | B
    EXPECT_EQ(SpriteTest_MaskRows(s, 2), (SpriteTestFrame{"#..", "..#"}));   // A | C, not A | B | C

    s.SetCollisionMask(true, BBOX_MODE_AUTOMATIC, {0, 0, 0, 0}, MASK_KIND_PRECISE, 0);
    EXPECT_EQ(SpriteTest_MaskRows(s, 1), frames[1]);
    EXPECT_EQ(SpriteTest_MaskRows(s, 2), frames[2]);
}

TEST(SpriteMaskTest, ShapeMasksFillTheBoxChosenByTheMode)
{
    struct Case {
        const char* name;
        int w, h;
        int mode;
        SIntRect rect;
        int kind;
        SpriteTestFrame mask;
    };
    const Case cases[] = {
        {"rectangle, manual box clamped to the frame", 4, 3, BBOX_MODE_MANUAL, {-5, 1, 10, 7}, MASK_KIND_RECTANGLE,
         {"....", "####", "####"}},
        {"rectangle, automatic mode: the full frame", 4, 2, BBOX_MODE_AUTOMATIC, {1, 1, 1, 1}, MASK_KIND_RECTANGLE,
         {"####", "####"}},
        {"ellipse over 3 x 3: corners at 0.889 are inside", 3, 3, BBOX_MODE_MANUAL, {0, 0, 2, 2}, MASK_KIND_ELLIPSE,
         {"###", "###", "###"}},
        {"ellipse over 5 x 5", 5, 5, BBOX_MODE_FULL_IMAGE, {0, 0, 0, 0}, MASK_KIND_ELLIPSE,
         {".###.", "#####", "#####", "#####", ".###."}},
        {"diamond over 5 x 5", 5, 5, BBOX_MODE_FULL_IMAGE, {0, 0, 0, 0}, MASK_KIND_DIAMOND,
         {"..#..", ".###.", "#####", ".###.", "..#.."}},
        {"diamond in a manual box", 5, 3, BBOX_MODE_MANUAL, {1, 0, 3, 2}, MASK_KIND_DIAMOND,
         {"..#..", ".###.", "..#.."}},
        {"an unknown kind stays empty", 3, 2, BBOX_MODE_AUTOMATIC, {0, 0, 0, 0}, 4, {"...", "..."}},
        {"a negative kind stays empty", 3, 2, BBOX_MODE_AUTOMATIC, {0, 0, 0, 0}, -1, {"...", "..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSprite s;
        SpriteTest_SetFrames(s, {SpriteTestFrame(c.h, std::string(c.w, '.'))});
        s.SetCollisionMask(true, c.mode, c.rect, c.kind, 0);
        ASSERT_EQ(s.maskCount, 1);
        EXPECT_EQ(SpriteTest_MaskRows(s, 0), c.mask);
        EXPECT_EQ(s.bboxMode, BBOX_MODE_AUTOMATIC);   // the sprite's own mode is not changed
    }

    // Another mode keeps the current box.
    CSprite s;
    SpriteTest_SetFrames(s, {{"....", "...."}});
    s.bboxLeft = 1, s.bboxTop = 0, s.bboxRight = 2, s.bboxBottom = 0;
    s.SetCollisionMask(true, 7, {0, 0, 3, 1}, MASK_KIND_RECTANGLE, 0);
    EXPECT_EQ(SpriteTest_MaskRows(s, 0), (SpriteTestFrame{".##.", "...."}));
}

TEST(SpriteMaskTest, DefaultMasksFollowThePreciseAndTransparentFlags)
{
    CSprite s;
    SpriteTest_SetFrames(s, {{"#."}, {".#"}});
    s.CreateDefaultMasks();
    ASSERT_EQ(s.maskCount, 2);
    EXPECT_EQ(SpriteTest_MaskRows(s, 1), (SpriteTestFrame{".#"}));

    s.SetPrecise(false);   // clearing the flag frees the masks
    EXPECT_FALSE(s.hasMasks);
    EXPECT_EQ(s.maskCount, 0);
    EXPECT_EQ(s.masks, nullptr);
    s.SetPrecise(true);    // and setting it rebuilds them for a run-time sprite
    EXPECT_TRUE(s.hasMasks);
    EXPECT_EQ(s.maskCount, 2);

    s.transparent = false;
    s.CreateDefaultMasks();
    EXPECT_FALSE(s.hasMasks);

    // Vector and skeleton sprites keep their own masks.
    s.transparent = true;
    s.kind = SPRITE_KIND_VECTOR;
    s.CreateDefaultMasks();
    EXPECT_FALSE(s.hasMasks);
    s.SetCollisionMask(true, BBOX_MODE_AUTOMATIC, {0, 0, 0, 0}, MASK_KIND_RECTANGLE, 0);
    EXPECT_FALSE(s.hasMasks);
    s.kind = SPRITE_KIND_BITMAP;
}

// ---- Sprite against sprite -------------------------------------------------------------

struct SSpritePlace {
    int frame;
    SIntRect box;
    int x, y;
    float xscale, yscale, angle;
};

TEST(SpriteCollisionTest, SpriteAgainstSpriteByTheOverlapOfTheBoxes)
{
    auto ring = Masked({kRing});
    auto block = Masked({kBlock});
    auto centred = Masked({kBlock}, 1, 1);
    auto dot = Masked({kDot});
    auto bar = Masked({kBar});
    auto twoFrames = Masked({{"#."}, {".#"}});
    const SSpritePlace ringAt = {0, {10, 10, 13, 13}, 10, 10, 1, 1, 0};
    const SSpritePlace barUp = {0, {8, 8, 12, 12}, 10, 10, 1, 1, 90};   // turned to cover (10, 8..10)
    auto dotAt = [](int x, int y) { return SSpritePlace{0, {x, y, x, y}, x, y, 1, 1, 0}; };
    struct Case {
        const char* name;
        const CSprite* a;
        SSpritePlace pa;
        const CSprite* b;
        SSpritePlace pb;
        bool hit;
    };
    const Case cases[] = {
        {"block inside the ring's hole", ring.get(), ringAt, block.get(), {0, {11, 11, 12, 12}, 11, 11, 1, 1, 0}, false},
        {"block over the ring's corner", ring.get(), ringAt, block.get(), {0, {12, 12, 13, 13}, 12, 12, 1, 1, 0}, true},
        {"boxes apart", ring.get(), ringAt, block.get(), {0, {14, 14, 15, 15}, 14, 14, 1, 1, 0}, false},
        {"the other way round", block.get(), {0, {12, 12, 13, 13}, 12, 12, 1, 1, 0}, ring.get(), ringAt, true},
        {"an origin moves the frame into the hole", ring.get(), ringAt, centred.get(),
         {0, {11, 11, 12, 12}, 12, 12, 1, 1, 0}, false},
        {"dot scaled by 2 inside the hole", ring.get(), ringAt, dot.get(), {0, {11, 11, 12, 12}, 11, 11, 2, 2, 0},
         false},
        {"dot scaled by 2 reaching the border", ring.get(), ringAt, dot.get(), {0, {12, 12, 13, 13}, 12, 12, 2, 2, 0},
         true},
        // Room pixel 9 maps to -0.5 in a frame at 10 scaled by 2: truncated to
        // column 0, inside the frame.
        {"scaled column -0.5 truncates into the frame", dot.get(), {0, {9, 10, 11, 11}, 10, 10, 2, 2, 0}, dot.get(),
         dotAt(9, 10), true},
        {"turned bar, top pixel", bar.get(), barUp, dot.get(), dotAt(10, 8), true},
        {"turned bar, at its origin", bar.get(), barUp, dot.get(), dotAt(10, 10), true},
        {"turned bar, above its end", bar.get(), barUp, dot.get(), dotAt(10, 7), false},
        {"turned bar, beside it", bar.get(), barUp, dot.get(), dotAt(11, 9), false},
        {"turned bar, below its origin", bar.get(), barUp, dot.get(), dotAt(10, 11), false},
        {"frame 3 of two masks is frame 1", twoFrames.get(), {3, {0, 0, 1, 0}, 0, 0, 1, 1, 0}, dot.get(), dotAt(1, 0),
         true},
        {"frame -2 of two masks is frame 0", twoFrames.get(), {-2, {0, 0, 1, 0}, 0, 0, 1, 1, 0}, dot.get(),
         dotAt(1, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->CollideWithSprite(c.pa.frame, c.pa.box, c.pa.x, c.pa.y, c.pa.xscale, c.pa.yscale, c.pa.angle,
                                         c.b, c.pb.frame, c.pb.box, c.pb.x, c.pb.y, c.pb.xscale, c.pb.yscale,
                                         c.pb.angle),
                  c.hit);
    }
}

TEST(SpriteCollisionTest, WithoutMasksEveryPixelOfBothFramesIsSolid)
{
    CSprite ring, block;
    SpriteTest_SetFrames(ring, {kRing});
    SpriteTest_SetFrames(block, {kBlock});
    const SIntRect ringBox = {10, 10, 13, 13};
    // The hole counts as solid now.
    EXPECT_TRUE(ring.CollideWithSprite(0, ringBox, 10, 10, 1, 1, 0, &block, 0, {11, 11, 12, 12}, 11, 11, 1, 1, 0));
    // A box wider than the frame: only the frame's pixels count.
    EXPECT_FALSE(ring.CollideWithSprite(0, ringBox, 10, 10, 1, 1, 0, &block, 0, {0, 0, 100, 100}, 20, 20, 1, 1, 0));
    EXPECT_FALSE(ring.CollideWithSprite(0, ringBox, 10, 10, 1.5f, 1, 0, &block, 0, {0, 0, 100, 100}, 20, 20, 1, 1, 0));

    CSprite empty;
    EXPECT_FALSE(empty.CollideWithSprite(0, ringBox, 10, 10, 1, 1, 0, &ring, 0, ringBox, 10, 10, 1, 1, 0));
    EXPECT_FALSE(ring.CollideWithSprite(0, ringBox, 10, 10, 1, 1, 0, &empty, 0, ringBox, 10, 10, 1, 1, 0));
}

// ---- Points, rectangles, ellipses and lines ------------------------------------------------

TEST(SpriteCollisionTest, PointsAreMappedIntoTheFrameAndFloored)
{
    auto pin = Masked({{"...", "...", ".#."}}, 1, 2);   // solid only at its origin
    auto dot = Masked({kDot});
    auto bar = Masked({kBar});
    const SIntRect box = {0, 0, 100, 100};
    struct Case {
        const char* name;
        const CSprite* s;
        int x, y;
        float xscale, yscale, angle, px, py;
        bool hit;
    };
    const Case cases[] = {
        {"the position probes the origin", pin.get(), 50, 50, 1, 1, 0, 50, 50, true},
        {"one to the right", pin.get(), 50, 50, 1, 1, 0, 51, 50, false},
        {"fractions floor into the pixel", pin.get(), 50, 50, 1, 1, 0, 50.9f, 50.9f, true},
        {"just left of it", pin.get(), 50, 50, 1, 1, 0, 49.9f, 50, false},
        {"scaled by 2", pin.get(), 50, 50, 2, 2, 0, 51, 50, true},
        {"scaled by 2, one pixel further", pin.get(), 50, 50, 2, 2, 0, 52, 50, false},
        {"mirrored", pin.get(), 50, 50, -1, 1, 0, 50, 50, true},
        {"-0.5 floors out of the frame", dot.get(), 10, 10, 2, 2, 0, 9, 10, false},
        {"a tiny angle counts as none", dot.get(), 10, 10, 1, 1, 0.00005f, 10, 10, true},
        {"turned bar, top pixel", bar.get(), 50, 50, 1, 1, 90, 50, 48, true},
        {"turned bar, below it", bar.get(), 50, 50, 1, 1, 90, 50, 51, false},
        {"turned bar, beside it", bar.get(), 50, 50, 1, 1, 90, 51, 49, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.s->CollidePoint(0, box, c.x, c.y, c.xscale, c.yscale, c.angle, c.px, c.py), c.hit);
    }

    // Without masks the caller's box test decides; without frames nothing hits.
    CSprite plain;
    SpriteTest_SetFrames(plain, {kDot});
    EXPECT_TRUE(plain.CollidePoint(0, box, 0, 0, 1, 1, 0, 90, 90));
    CSprite none;
    none.hasMasks = true;
    EXPECT_FALSE(none.CollidePoint(0, box, 0, 0, 1, 1, 0, 0, 0));
    none.hasMasks = false;
}

TEST(SpriteCollisionTest, RectanglesAndEllipsesOverTheBoxOverlap)
{
    auto ring = Masked({kRing});
    auto bar = Masked({kBar});
    auto rim = Masked({{".....", "#....", "....."}});      // on the rim of the ellipse 0..4 x 0..2
    auto corner = Masked({{"#....", ".....", "....."}});   // outside it
    const SIntRect ringBox = {10, 10, 13, 13};
    struct Case {
        const char* name;
        const CSprite* s;
        SIntRect box;
        int x, y;
        float xscale, yscale, angle;
        SIntRect rect;
        bool ellipse;
        bool hit;
    };
    const Case cases[] = {
        {"rectangle in the hole", ring.get(), ringBox, 10, 10, 1, 1, 0, {11, 11, 12, 12}, false, false},
        {"rectangle reaching the border", ring.get(), ringBox, 10, 10, 1, 1, 0, {11, 11, 13, 12}, false, true},
        {"rectangle outside the box", ring.get(), ringBox, 10, 10, 1, 1, 0, {0, 0, 9, 9}, false, false},
        {"scaled ring, rectangle in the hole", ring.get(), {10, 10, 17, 17}, 10, 10, 2, 2, 0, {12, 12, 15, 15}, false,
         false},
        {"scaled ring, rectangle on the border", ring.get(), {10, 10, 17, 17}, 10, 10, 2, 2, 0, {12, 12, 16, 12},
         false, true},
        {"turned bar, rectangle on it", bar.get(), {45, 45, 55, 55}, 50, 50, 1, 1, 90, {45, 45, 50, 48}, false, true},
        {"turned bar, rectangle beside it", bar.get(), {45, 45, 55, 55}, 50, 50, 1, 1, 90, {51, 45, 55, 55}, false,
         false},
        {"ellipse rim is inside", rim.get(), {0, 0, 4, 2}, 0, 0, 1, 1, 0, {0, 0, 4, 2}, true, true},
        {"ellipse misses the corner", corner.get(), {0, 0, 4, 2}, 0, 0, 1, 1, 0, {0, 0, 4, 2}, true, false},
        {"the rectangle has the corner", corner.get(), {0, 0, 4, 2}, 0, 0, 1, 1, 0, {0, 0, 4, 2}, false, true},
        {"an ellipse of radius 0 holds nothing", rim.get(), {0, 0, 4, 2}, 0, 0, 1, 1, 0, {0, 0, 1, 2}, true, false},
        {"ellipse in the ring's hole", ring.get(), ringBox, 10, 10, 1, 1, 0, {11, 11, 12, 12}, true, false},
        {"scaled ellipse on the ring", ring.get(), {10, 10, 17, 17}, 10, 10, 2, 2, 0, {10, 10, 17, 17}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool hit = c.ellipse ? c.s->CollideEllipse(0, c.box, c.x, c.y, c.xscale, c.yscale, c.angle, c.rect)
                                   : c.s->CollideRectangle(0, c.box, c.x, c.y, c.xscale, c.yscale, c.angle, c.rect);
        EXPECT_EQ(hit, c.hit);
    }

    CSprite plain;
    SpriteTest_SetFrames(plain, {kRing});
    EXPECT_TRUE(plain.CollideRectangle(0, ringBox, 10, 10, 1, 1, 0, {11, 11, 12, 12}));
    EXPECT_TRUE(plain.CollideEllipse(0, ringBox, 10, 10, 1, 1, 0, {11, 11, 12, 12}));
}

TEST(SpriteCollisionTest, LinesStepAlongTheirLongerAxis)
{
    auto ring = Masked({kRing});
    const SIntRect box = {10, 10, 13, 13};
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        bool hit;
    };
    const Case cases[] = {
        {"horizontal through the hole", 11, 11, 12, 11, false},
        {"horizontal from 10 to 20", 10, 11, 20, 11, true},
        {"vertical through the hole", 12, 11, 12, 12, false},
        {"vertical reaching the border", 12, 11, 12, 13, true},
        {"diagonal inside the hole", 11, 11, 12, 12, false},
        {"diagonal to the corner", 11, 11, 13, 13, true},
        {"shallow, ending on the border", 11, 11, 13, 12.9f, true},
        {"shallow, stays in the hole", 11, 11, 12, 11.9f, false},
        {"steep, ends in the hole", 11, 11, 12, 12.5f, false},
        {"steep, reaching the bottom row", 11, 11, 12, 13, true},
        {"steep, given bottom to top", 12, 13, 11, 11, true},
        {"starting left of the box", 0, 11.5f, 11, 11.5f, true},
        {"outside the box", 20, 20, 30, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ring->CollideLine(0, box, 10, 10, 1, 1, 0, c.x1, c.y1, c.x2, c.y2), c.hit);
    }
    // A turned line test uses the full mapping.
    auto bar = Masked({kBar});
    EXPECT_TRUE(bar->CollideLine(0, {45, 45, 55, 55}, 50, 50, 1, 1, 90, 49, 47, 51, 48.5f));
    EXPECT_FALSE(bar->CollideLine(0, {45, 45, 55, 55}, 50, 50, 1, 1, 90, 51, 45, 53, 55));

    CSprite plain;
    SpriteTest_SetFrames(plain, {kRing});
    EXPECT_TRUE(plain.CollideLine(0, box, 10, 10, 1, 1, 0, 11, 11, 12, 12));
}

} // namespace spritecollision_test
