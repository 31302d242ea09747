// Samplers: surface pixels copied into a buffer and read by column and row,
// and the comparisons of two samplers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Files/Graphics/GraphicsTestUtil.h"
#include "game/GameHarness.h"

using qvx::Value;

class FoundationSamplerTest : public GameHarnessTest {
protected:
    // A sampler made by hand: a map and a buffer of the given pixels.
    Value Sampler(int width, int height, const std::vector<uint32_t>& pixels)
    {
        Global(qvx::G::last) = -1;   // as making a sampler from a surface leaves it
        const Value map = CallBuiltin("ds_map_create");
        const Value buffer = CallBuiltin("buffer_create", {width * height * 4, 0, 4});
        for (size_t i = 0; i < pixels.size(); ++i)
            CallBuiltin("buffer_poke", {buffer, static_cast<double>(i * 4), 5, static_cast<double>(pixels[i])});
        CallBuiltin("ds_map_add", {map, "width", width});
        CallBuiltin("ds_map_add", {map, "height", height});
        CallBuiltin("ds_map_add", {map, "data", buffer});
        return map;
    }
    Value Filled(int width, int height, uint32_t pixel)
    {
        return Sampler(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), pixel));
    }
    double Sample(const Value& s, double x, double y) { return CallScript("sampler_sample", {s, x, y}).AsReal().d; }
    double Compare(const char* script, const Value& a, const Value& b, double step)
    {
        return CallScript(script, {a, b, step}).AsReal().d;
    }
};

TEST_F(FoundationSamplerTest, ASurfaceBecomesASamplerOfItsPixels)
{
    Start();
    HWND window = nullptr;
    GraphicsTest_OpenPixelDevice(64, 64, &window);
    if (IsSkipped() || HasFatalFailure()) return;
    struct SClose {
        HWND window;
        ~SClose() { GraphicsTest_ClosePixelDevice(window); }
    } close{window};
    const Value surface = CallBuiltin("surface_create", {48, 48});
    ASSERT_GE(surface.AsReal().d, 0);
    CallBuiltin("surface_set_target", {surface});
    CallBuiltin("draw_clear_alpha", {255, 1});
    CallBuiltin("surface_reset_target");

    const Value s = CallScript("surface_to_sampler", {surface});
    EXPECT_EQ(CallScript("sampler_get_width", {s}).AsReal().d, 48);
    EXPECT_EQ(CallScript("sampler_get_height", {s}).AsReal().d, 48);
    const Value buffer = CallBuiltin("ds_map_find_value", {s, "data"});
    EXPECT_EQ(CallBuiltin("buffer_get_size", {buffer}).AsReal().d, 9216);
    EXPECT_EQ(Global(qvx::G::last).AsReal().d, -1);
    EXPECT_EQ(Sample(s, 0, 0), 4294901760.0);
    EXPECT_EQ(Sample(s, 47, 47), 4294901760.0);
    EXPECT_EQ(Sample(s, 0, 48), 0);
    EXPECT_EQ(CallScript("abgr_get_rgb", {Sample(s, 10, 10)}).AsReal().d, 255);
    // The surface stays the caller's and keeps its size.
    EXPECT_EQ(CallBuiltin("surface_exists", {surface}).AsReal().d, 1);
    CallScript("sampler_destroy", {s});
    CallBuiltin("surface_free", {surface});
}

TEST_F(FoundationSamplerTest, ReadsFollowTheRowsAndTheLastSamplerRead)
{
    Start();
    const Value a = Sampler(2, 2, {1, 2, 3, 4});
    const Value b = Sampler(2, 2, {5, 6, 7, 8});
    EXPECT_EQ(Sample(a, 1, 1), 4);
    EXPECT_EQ(Sample(a, 2, 0), 3);    // past the row's end: the next row
    EXPECT_EQ(Sample(a, -1, 1), 2);
    EXPECT_EQ(Sample(a, -1, 0), 0);
    EXPECT_EQ(Sample(a, 0, 2), 0);
    EXPECT_EQ(Sample(b, 0, 0), 5);
    EXPECT_EQ(Sample(a, 0, 0), 1);
    EXPECT_EQ(Global(qvx::G::last).AsReal().d, a.AsReal().d);
}

TEST_F(FoundationSamplerTest, ComparisonsAverageTheirChannelsOverTheGrid)
{
    Start();
    const uint32_t black = 0xFF000000u, white = 0xFFFFFFFFu, clear = 0, red = 0xFFFF0000u, blue = 0xFF0000FFu;
    EXPECT_EQ(Compare("sampler_compare", Filled(4, 4, white), Filled(4, 4, white), 1), 0);
    EXPECT_DOUBLE_EQ(Compare("sampler_compare", Filled(4, 4, black), Filled(4, 4, white), 1), 0.75);
    EXPECT_DOUBLE_EQ(Compare("sampler_compare", Filled(4, 4, clear), Filled(4, 4, white), 1), 1);
    EXPECT_DOUBLE_EQ(Compare("sampler_compare", Filled(4, 4, red), Filled(4, 4, blue), 1), 0.5);
    for (const char* channel : {"sampler_compare_red", "sampler_compare_green", "sampler_compare_blue"}) {
        EXPECT_DOUBLE_EQ(Compare(channel, Filled(3, 3, black), Filled(3, 3, white), 1), 1) << channel;
        EXPECT_EQ(Compare(channel, Filled(3, 3, 0x00123456u), Filled(3, 3, 0xFF123456u), 1), 0) << channel;
    }
    const Value redder = Filled(2, 2, 0xFF330000u);
    EXPECT_DOUBLE_EQ(Compare("sampler_compare_red", redder, Filled(2, 2, 0xFF000000u), 1), 0.2);
    EXPECT_EQ(Compare("sampler_compare_blue", redder, Filled(2, 2, 0xFF000000u), 1), 0);

    // Step 2 reads only even columns and rows; the common area only.
    std::vector<uint32_t> odd(16, white);
    odd[1 * 4 + 1] = black;
    odd[3] = black;
    EXPECT_EQ(Compare("sampler_compare", Sampler(4, 4, odd), Filled(4, 4, white), 2), 0);
    EXPECT_EQ(Compare("sampler_compare", Filled(6, 6, black), Sampler(2, 2, {white, white, white, white}), 1), 0.75);
    // No point read: 0 (a step past the size, 0 or negative).
    for (double step : {5.0, 0.0, -1.0})
        EXPECT_EQ(Compare("sampler_compare", Filled(4, 4, black), Filled(4, 4, white), step), 0) << step;
}
