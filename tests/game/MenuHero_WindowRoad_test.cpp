// The naming page on the real input road: the stand-in game in the title
// room, its main window off-screen delivering pushed key events; the keys of
// the on-screen keyboard follow the physical keys and the printer shows the
// name.
#include "game/MenuWindowFixture.h"

namespace I = qvx::I;
namespace G = qvx::G;

class MenuHeroWindowRoadTest : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (NotReady()) return;
        Global(G::playerclass).SetAt(0, 1);
        // The naming page: the printer and the 27 keys of the controller's row.
        Var(menu, I::state) = 17;
        Var(menu, I::menuMaxPos) = 29;
        Var(menu, I::pname) = "";
        Var(menu, I::init) = 1;
        printer = Create("obj_menu_nameprinter", 0, 0);
        for (int k = 0; k < 27; ++k)
            CallScript("menuCreateKey", {100 + 30 * (k % 10), 300 + 30 * (k / 10), Var(menu, I::kkey).At(k), k});
        RunFrames(1);
    }
    // The name as the printer shows it this frame.
    std::string Shown()
    {
        Record({"draw_text_ext_transformed_colour"});
        const size_t from = Recorded().size();
        const ScriptFunction draw = qvx::FindCode("qvx_Object_obj_menu_nameprinter_Draw_64");
        qvx::Value result(0.0);
        draw(printer, printer, result.Raw(), 0, nullptr);
        // The name is the first text drawn in its own colour (after its outline).
        for (size_t i = from; i < Recorded().size(); ++i)
            if (const std::string& line = Recorded()[i]; line.rfind("draw_text_ext_transformed_colour(", 0) == 0) {
                const size_t a = line.find(", ", line.find(", ") + 2) + 2;
                return line.substr(a, line.find(", ", a) - a);
            }
        return "";
    }

    CObjectInstance* printer = nullptr;
};

TEST_F(MenuHeroWindowRoadTest, TypedKeysShowTheNameAndBackspaceTakesItsLastLetter)
{
    ASSERT_NE(printer, nullptr);
    const std::pair<SDL_Keycode, SDL_Scancode> word[] = {{SDLK_k, SDL_SCANCODE_K}, {SDLK_n, SDL_SCANCODE_N},
                                                         {SDLK_i, SDL_SCANCODE_I}, {SDLK_g, SDL_SCANCODE_G},
                                                         {SDLK_h, SDL_SCANCODE_H}, {SDLK_t, SDL_SCANCODE_T}};
    for (const auto& [sym, scancode] : word) Key(sym, scancode);
    EXPECT_EQ(Shown(), "Knight");
    EXPECT_STREQ(Var(menu, I::pname).Get().Text(), "Knight");
    Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(Shown(), "Knigh");
    EXPECT_EQ(Var(menu, I::state).AsReal().d, 17) << "Backspace does not leave the page";
}
