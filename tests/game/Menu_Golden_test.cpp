// The menu's pages as drawn: the stand-in game in the title room, its
// controller and widgets made by the real menu scripts, one frame drawn by
// the renderer over OpenGL on a hidden window and compared with golden
// pictures: the title page with a selected button, a slider, and the popup
// over both. Remake the pictures with LOOMCRAFT_UPDATE_GOLDEN=1.
#include "Files/Graphics/GraphicsTestUtil.h"
#include "game/MenuFixture.h"
#include "support/GoldenImage.h"

namespace I = qvx::I;
namespace G = qvx::G;

namespace {

// The window the game's start-up sizes for its view.
constexpr int kWidth = 1280, kHeight = 720;

using Picture = std::vector<uint32_t>;

uint32_t At(const Picture& p, int x, int y)
{
    return p[static_cast<size_t>(y) * kWidth + x] | 0xFF000000u;
}

// Pixels of the box within `channel` of the 0xRRGGBB colour.
int CountNear(const Picture& p, int x1, int y1, int x2, int y2, uint32_t rgb, int channel = 24)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            const uint32_t c = At(p, x, y);
            bool near = true;
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF);
                near = near && d <= channel && d >= -channel;
            }
            n += near;
        }
    return n;
}

// The label colour of the selected widget, 0xRRGGBB (the game's 0xBBGGRR
// 3965650).
constexpr uint32_t kSelectedRgb = 0xD2823Cu;

} // namespace

class MenuGoldenTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
        GraphicsTest_ResetModules();
        g_WindowClientWidth = kWidth;
        g_WindowClientHeight = kHeight;
        window = Port_D3D9_CreateTestWindow(kWidth, kHeight);
        if (window == nullptr) REQUIREMENT_MISSING("no window can be made here");
        // The device comes first: the game data's texture pages are made as
        // it is read.
        ASSERT_TRUE(GR_D3D_Init(window, kWidth, kHeight, 0));
        AppSurfaceWidth = g_AppSurfaceSavedWidth = kWidth;
        AppSurfaceHeight = g_AppSurfaceSavedHeight = kHeight;
        if (!StartStandIn()) return;
        CallBuiltin("room_goto", {qvx::ids::menuroom});
        RunFrames(2);
        ASSERT_EQ(g_CurrentRoomIndex, qvx::ids::menuroom);
        menu = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::obj_menu, 0}).AsReal()));
        ASSERT_NE(menu, nullptr);
        caller = menu;
        Var(menu, I::init) = 1;
        // An empty page to place the widgets of a test on; the main page's
        // state, so that its credit line shows.
        CallScript("menuSetState", {46});
        Var(menu, I::state) = 0;
    }
    void TearDown() override
    {
        GraphicsTest_CloseGameDevice(window);
        GameHarnessTest::TearDown();
    }

    CObjectInstance* Inst(const qvx::Value& id) { return Instance_Find(qvx::ToInt(id.AsReal())); }

    // The title page's first two buttons, the second one selected.
    void TitlePage()
    {
        CallScript("menuCreateButton", {320, 150, "Singleplayer", 0, 1});
        CallScript("menuCreateButton", {320, 200, "Options", 1, 5});
        Var(menu, I::menuMaxPos) = 1;
        Var(menu, I::menuPos) = 1;
    }

    // Runs frames until the widgets' fade-in and pop are over, then draws one
    // frame; the back buffer, 0xAARRGGBB words.
    std::vector<uint32_t> Draw()
    {
        RunFrames(60);
        EXPECT_TRUE(Graphics_StartFrame());
        Graphics_DrawFrame();
        std::vector<uint32_t> out = GraphicsTest_ReadBackBuffer(kWidth, kHeight);
        Graphics_EndFrame(false);
        return out;
    }

    HWND window = nullptr;
    CObjectInstance* menu = nullptr;
};

TEST_F(MenuGoldenTest, TheTitlePageWithASelectedButton)
{
    TitlePage();
    const Picture p = Draw();
    // A few pixels by hand, so a wrong golden picture cannot pass unnoticed:
    // the selected label in its colour, the other not; the credit line at
    // the bottom of the main page.
    EXPECT_GT(CountNear(p, 440, 385, 840, 415, kSelectedRgb), 20) << "the selected label";
    EXPECT_EQ(CountNear(p, 440, 285, 840, 315, kSelectedRgb), 0) << "the other label";
    const uint32_t ground = At(p, 1000, 500) & 0xFFFFFFu;
    EXPECT_LT(CountNear(p, 0, 665, kWidth, 705, ground, 2), kWidth * 40 - 500) << "the credit line";
    EXPECT_TRUE(Golden_Matches("menu_title", kWidth, kHeight, p));
}

TEST_F(MenuGoldenTest, TheTitlePageAsTheMenuBuildsIt)
{
    CallScript("menuSetState", {0});
    ASSERT_EQ(Var(menu, I::menuMaxPos).AsReal().d, 6);
    const Picture p = Draw();
    // "Singleplayer" selected at the top of the centred column, "Exit" at
    // its foot not.
    EXPECT_GT(CountNear(p, 440, 180, 840, 330, kSelectedRgb), 20) << "the selected first button";
    EXPECT_TRUE(Golden_Matches("menu_title_page", kWidth, kHeight, p));
}

TEST_F(MenuGoldenTest, ASlider)
{
    Var(menu, I::state) = 5;
    CallBuiltin("ds_map_replace", {Global(G::optionmap), "mastervolume", 0.5});
    CallScript("menuCreateSlider", {320, 150, "Volume", 0, "mastervolume", 0, 1, 0.05, 1});
    Var(menu, I::menuMaxPos) = 0;
    Var(menu, I::menuPos) = 0;
    const Picture p = Draw();
    // The selected slider's caption in the selection colour; no credit line
    // off the main page.
    EXPECT_GT(CountNear(p, 60, 285, 220, 317, kSelectedRgb), 20) << "the slider's caption";
    const uint32_t ground = At(p, 1000, 500) & 0xFFFFFFu;
    EXPECT_EQ(CountNear(p, 0, 665, kWidth, 705, ground, 2), kWidth * 40) << "no credit line";
    EXPECT_TRUE(Golden_Matches("menu_slider", kWidth, kHeight, p));
}

TEST_F(MenuGoldenTest, ThePopupOverThePage)
{
    TitlePage();
    CallScript("menuCreatePopupInfo", {0, 0, "Save file incomplete."});
    const Picture p = Draw();
    // The page behind the popup is dimmed; the popup sits at the centre.
    const uint32_t dimmed = At(p, 1000, 500);
    EXPECT_LT(dimmed & 0xFF, 0xA0u) << "the dimmed page";
    EXPECT_NE(At(p, 640, 335), dimmed) << "the popup at the centre";
    EXPECT_TRUE(Golden_Matches("menu_popup", kWidth, kHeight, p));
}
