// Colour functions, pixel reads and screen and surface saves: the colour
// built-ins by table, and reads and PNG files on the software rasteriser.
#include "GraphicsTestUtil.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics_API/PNG_Write.h"
#include "Files/Support/LoadSave.h"
#include "support/TestPng.h"

namespace colour_test {

TEST(ColourBuiltins, BuildTakeApartAndMergeColours)
{
    BuiltinTableScope scope;
    RegisterGraphicFunctions();
    const struct {
        const char* name;
        std::vector<TestArg> args;
        double result;
    } cases[] = {
        {"make_colour_rgb", {255, 0, 0}, 255},
        {"make_color", {300, 0, 0}, 300},           // no clamping
        {"make_colour", {1.9, 2.9, 3.9}, 0x030201},  // each truncated
        {"make_colour_hsv", {0, 255, 255}, 255},     // red
        {"make_colour_hsv", {255, 255, 255}, 255},   // hue 255 is 360 degrees: red again
        {"make_color_hsv", {256, 255, 255}, 255},    // only the low 8 bits of the hue
        {"make_colour_hsv", {85, 255, 255}, 0x00FF00},
        {"make_colour_hsv", {0, 0, 128}, 0x808080},  // no saturation: grey
        {"colour_get_hue", {16711680}, 170},         // blue
        {"color_get_hue", {255}, 0},
        {"colour_get_saturation", {0x808080}, 0},
        {"colour_get_saturation", {0x0000FF}, 255},
        {"colour_get_value", {0x000080}, 128},
        {"colour_get_red", {-1}, -1},                 // signed remainder
        {"colour_get_red", {0x123456}, 0x56},
        {"color_get_green", {0x123456}, 0x34},
        {"colour_get_blue", {0x123456}, 0x12},
        {"merge_colour", {0, 16777215, 0.5}, 8421504},   // 127.5 rounds to the even 128
        {"merge_color", {255, 65280, 0.25}, 0x0040BF},
    };
    for (const auto& c : cases) {
        TestValue out;
        CallBuiltinRow(c.name, out, c.args);
        ASSERT_EQ(out->Kind(), KIND_REAL) << c.name;
        EXPECT_EQ(out->real, c.result) << c.name << " " << c.args[0].real;
    }
    // Every colour survives the way through hue, saturation and value within rounding.
    for (const uint32_t colour : {0x3366CCu, 0x10E080u, 0xFFFFFFu, 0x000000u}) {
        const uint32_t back = Colour_FromHSV(Colour_GetHSV(colour));
        for (int shift = 0; shift <= 16; shift += 8)
            EXPECT_NEAR(static_cast<int>((back >> shift) & 0xFF), static_cast<int>((colour >> shift) & 0xFF), 3)
                << std::hex << colour;
    }
    EXPECT_EQ(Colour_MakeRGB(1, 2, 3), 0x030201);
}

// ---- Reads and saves on the software rasteriser ---------------------------------------------

struct ColourPixelTest : GraphicsPixelFixture {
    BuiltinTableScope scope;
    std::filesystem::path root;

    void SetUp() override
    {
        GraphicsPixelFixture::SetUp();
        RegisterGraphicFunctions();
        root = std::filesystem::temp_directory_path() / ("loomcraft_colour_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        const std::string save = root.string() + "/";
        LoadSave_OverrideFolders(save.c_str(), save.c_str(), nullptr);
        g_DrawState.colour = 0xFF000000u;
        g_DrawState.alpha = 255;
    }
    void TearDown() override
    {
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        std::filesystem::remove_all(root);
        GraphicsPixelFixture::TearDown();
        g_DrawState.colour = 0xFF000000u;
        g_DrawState.alpha = 255;
    }
    static void Call(const char* name, std::initializer_list<TestArg> args)
    {
        TestValue out;
        CallBuiltin(name, out, args);
    }
    bool ReadPng(const char* name, int* w, int* h, std::vector<uint32_t>* argb) const
    {
        std::ifstream in(root / name, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return !bytes.empty() && TestPng_Decode(bytes.data(), bytes.size(), w, h, argb);
    }
};

TEST_F(ColourPixelTest, ScreenPixelsReadBackWithAlphaInTheTopByte)
{
    DrawState_SetColour(0x3366CC);   // 0xBBGGRR
    Draw_Rectangle(10, 10, 20, 20, false);
    EXPECT_EQ(CallReal("draw_getpixel_ext", {12, 12}), static_cast<double>(0xFF3366CCu));
    EXPECT_EQ(CallReal("draw_getpixel", {12, 12}), static_cast<double>(0x3366CC));
    EXPECT_EQ(CallReal("draw_getpixel", {40, 40}), 0.0);   // cleared to black
    EXPECT_EQ(CallReal("draw_getpixel_ext", {-5, 100}), 0.0);   // off the screen: nothing read
    int w = 8, h = 8;
    uint32_t* px = Screen_ReadPixels(W, H, W - 4, -3, &w, &h);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 4);   // clipped to the right edge; y below 0 read from 0
    EXPECT_EQ(h, 8);
    MemoryManager_Free(px);
}

TEST_F(ColourPixelTest, ScreenShotsAreOpaqueAndWholeOrClipped)
{
    Graphics_ClearTarget(0x00000000u, 1.0f, 0, 1);   // transparent black
    DrawState_SetColour(0x0000FF);
    DrawState_SetAlpha(1.0);
    Draw_Rectangle(0, 0, 3, 3, false);
    Call("screen_save", {"shots/whole.png"});
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    ASSERT_TRUE(ReadPng("shots/whole.png", &w, &h, &argb));
    ASSERT_EQ(w, W);
    ASSERT_EQ(h, H);
    EXPECT_EQ(argb[0], 0xFFFF0000u);
    EXPECT_EQ(argb[static_cast<size_t>(h - 1) * w + w - 1], 0xFF000000u);   // opaque, though cleared transparent

    Call("screen_save_part", {"part.png", -2, 1, 6, 2});
    ASSERT_TRUE(ReadPng("part.png", &w, &h, &argb));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(argb[0], 0xFFFF0000u);

    // Wholly off the screen: nothing written, nothing reported.
    SeenReport seen = ReportSeenDuring([&] { Call("screen_save_part", {"none.png", W + 5, 0, 10, 10}); });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    EXPECT_FALSE(std::filesystem::exists(root / "none.png"));
    // An empty name is reported and writes nothing.
    seen = ReportSeenDuring([&] { Call("screen_save", {""}); });
    EXPECT_TRUE(seen.Contains("Trying to save screen to empty image file name.")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    seen = ReportSeenDuring([] { Command_SaveScreen(nullptr); });
    EXPECT_TRUE(seen.Contains("Trying to save screen to empty image file name.")) << seen.text;
}

TEST_F(ColourPixelTest, SurfacesKeepTheirAlphaInReadsAndSaves)
{
    const int id = Surface_Create(8, 4, -1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Surface_PushTarget(0, id));
    Graphics_ClearAlpha(0x000000, 0.0);
    DrawState_SetColour(0x00FF00);
    Draw_Rectangle(0, 0, 1, 1, false);
    ASSERT_TRUE(Surface_ResetTarget());

    EXPECT_EQ(CallReal("surface_getpixel_ext", {id, 1, 1}), static_cast<double>(0xFF00FF00u));
    EXPECT_EQ(CallReal("surface_getpixel", {id, 1, 1}), static_cast<double>(0x00FF00));
    EXPECT_EQ(CallReal("surface_getpixel_ext", {id, 5, 3}), 0.0);
    EXPECT_EQ(CallReal("surface_getpixel_ext", {id + 50, 0, 0}), 0.0);

    Call("surface_save", {id, "surface.png"});
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    ASSERT_TRUE(ReadPng("surface.png", &w, &h, &argb));
    ASSERT_EQ(w, 8);
    ASSERT_EQ(h, 4);
    EXPECT_EQ(argb[1 * 8 + 1], 0xFF00FF00u);
    EXPECT_EQ(argb[3 * 8 + 7] >> 24, 0u);   // transparent stays transparent

    // A part reaching past the surface keeps its asked size, cleared beyond.
    Call("surface_save_part", {id, "part.png", 6, 0, 4, 2});
    ASSERT_TRUE(ReadPng("part.png", &w, &h, &argb));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);

    SeenReport seen = ReportSeenDuring([&] { Call("surface_save", {id + 50, "x.png"}); });
    EXPECT_TRUE(seen.Contains("Trying to use non-existing surface.")) << seen.text;
    seen = ReportSeenDuring([&] { Call("surface_save_part", {id, "", 0, 0, 1, 1}); });
    EXPECT_TRUE(seen.Contains("Trying to save surface to empty image file name.")) << seen.text;
    EXPECT_FALSE(std::filesystem::exists(root / "x.png"));
}

TEST_F(ColourPixelTest, PngWriterRefusesWhatItCannotWrite)
{
    const uint8_t pixels[4] = {1, 2, 3, 4};
    EXPECT_TRUE(write_png_file("one.png", pixels, 1, 1));
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    ASSERT_TRUE(ReadPng("one.png", &w, &h, &argb));
    EXPECT_EQ(argb[0], 0x04010203u);
    EXPECT_FALSE(write_png_file("", pixels, 1, 1));
    EXPECT_FALSE(write_png_file("zero.png", pixels, 0, 1));
    EXPECT_FALSE(std::filesystem::exists(root / "zero.png"));
}

} // namespace colour_test
