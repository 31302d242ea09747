// The menu on the real input road: the stand-in game in the title room, its
// main window off-screen delivering pushed key events and the input of a
// virtual game controller, from the title page to a new hero's difficulty.
// A move of the selection blips once; the release of accept presses the
// selected button, whose page is built at the end of the step.
#include "game/MenuWindowFixture.h"

namespace I = qvx::I;
namespace G = qvx::G;

class MenuWindowRoadTest : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (NotReady()) return;
        // The title page as the controller built it; its second button.
        ASSERT_EQ(Var(menu, I::state).AsReal().d, 0);
        second = ButtonWithId(1);
        ASSERT_NE(second, nullptr);
        Var(menu, I::init) = 1;
        RunFrames(1);
        StartLog();
        qvx::Seam_Reset();
        Record({"audio_play_sound_on"});
    }

    CObjectInstance* ButtonWithId(double id)
    {
        const int n = qvx::ToInt(CallBuiltin("instance_number", {qvx::ids::object::obj_menu_button}).AsReal());
        for (int k = 0; k < n; ++k) {
            CObjectInstance* b = Instance_Find(
                qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_button, k}).AsReal()));
            if (b != nullptr && Var(b, I::ID).AsReal().d == id) return b;
        }
        return nullptr;
    }
    double State() { return Var(menu, I::state).AsReal().d; }
    std::vector<std::string> PagesAsked() { return menu_test::PagesAsked(LogMessages()); }
    // The quest maps of the start-up that is not built yet, which a hero's
    // save writes.
    void QuestMaps()
    {
        for (int p = 0; p < 4; ++p) Global(G::questprogress).SetAt(p, CallBuiltin("ds_map_create"));
    }
    bool HeroFile(const char* name)
    {
        return CallBuiltin("file_exists", {Global(G::savedir).Get() + qvx::Value(name)}).IsTrue();
    }
    int Blips()
    {
        int n = 0;
        for (const std::string& line : Recorded())
            if (line.find(", " + std::to_string(qvx::ids::snd_menublip) + ", ") != std::string::npos) ++n;
        return n;
    }

    CObjectInstance* second = nullptr;
};

TEST_F(MenuWindowRoadTest, KeysMoveTheSelectionAndEnterPressesIt)
{
    Key(SDLK_DOWN, SDL_SCANCODE_DOWN);
    EXPECT_EQ(Var(menu, I::menuPos).AsReal().d, 1);
    EXPECT_EQ(Var(second, I::mycol).AsReal().d, 3965650);
    EXPECT_EQ(Blips(), 1);
    EXPECT_TRUE(PagesAsked().empty());
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(4)"}));
    EXPECT_EQ(State(), 4);
}

TEST_F(MenuWindowRoadTest, TheKeysLeadFromTheTitleToANewHerosDifficulty)
{
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(State(), 1);
    Key(SDLK_DOWN, SDL_SCANCODE_DOWN);
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(State(), 3);
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(State(), 17);
    // Without a name the save button sends the player back with a message.
    for (int i = 0; i < 3; ++i) Key(SDLK_DOWN, SDL_SCANCODE_DOWN);
    EXPECT_EQ(Var(menu, I::menuPos).AsReal().d, 27);
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_menu_popup_info}).AsReal().d, 1);
    EXPECT_EQ(State(), 17);
    // The popup answered, a Templar named Knight is saved and the difficulty
    // follows.
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_menu_popup_info}).AsReal().d, 0);
    QuestMaps();
    const std::pair<SDL_Keycode, SDL_Scancode> letters[] = {{SDLK_k, SDL_SCANCODE_K}, {SDLK_n, SDL_SCANCODE_N},
                                                            {SDLK_i, SDL_SCANCODE_I}, {SDLK_g, SDL_SCANCODE_G},
                                                            {SDLK_h, SDL_SCANCODE_H}, {SDLK_t, SDL_SCANCODE_T}};
    for (const auto& [sym, code] : letters) Key(sym, code);
    for (int i = 0; i < 3; ++i) Key(SDLK_DOWN, SDL_SCANCODE_DOWN);
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(1)", "menuSetState(3)", "menuSetState(17)",
                                                      "menuSetState(18)", "menuSetState(17)", "menuSetState(18)",
                                                      "menuSetState(20)"}));
    EXPECT_EQ(State(), 20);
    // Headless, the name printer never draws, so the name keeps its capitals.
    EXPECT_STREQ(Global(G::playername).At(0).Text(), "KNIGHT");
    EXPECT_EQ(Global(G::playerclass).At(0).AsReal().d, 1);
    EXPECT_TRUE(HeroFile("KNIGHT.char"));
}

// A virtual game controller attached for the test and detached again; the
// runner finds it through the device-added event its window delivers.
class VirtualPad {
public:
    VirtualPad()
    {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device >= 0) joystick = SDL_JoystickOpen(device);
    }
    ~VirtualPad()
    {
        if (joystick != nullptr) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Set(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down); }

    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(MenuWindowRoadTest, PadDownAndFace1MoveTheSelectionAndPressIt)
{
    VirtualPad pad;
    ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
    Frame();
    ASSERT_EQ(CallBuiltin("gamepad_is_connected", {0}).AsReal().d, 1);
    // Player one plays on pad 0.
    Global(G::useController).SetAt(0, 1);
    Global(G::controllerID).SetAt(0, 0);
    Global(G::playeronecontroller) = 1;
    const auto button = [&](SDL_GameControllerButton b) {
        pad.Set(b, true);
        Frame();
        pad.Set(b, false);
        Frame();
    };
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Var(menu, I::menuPos).AsReal().d, 1);
    EXPECT_EQ(Var(second, I::mycol).AsReal().d, 3965650);
    EXPECT_EQ(Blips(), 1);
    EXPECT_TRUE(PagesAsked().empty());
    // Back to "Singleplayer", then the road to the name entry and on.
    button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(State(), 1);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(State(), 3);
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(State(), 17);
    QuestMaps();
    // "K" is key 10, one row down; then down to the save button.
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Var(menu, I::menuPos).AsReal().d, 10);
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_STREQ(Var(menu, I::pname).Get().Text(), "K");
    for (int i = 0; i < 2; ++i) button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(State(), 20);
    EXPECT_TRUE(HeroFile("K.char"));
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(1)", "menuSetState(3)", "menuSetState(17)",
                                                      "menuSetState(18)", "menuSetState(20)"}));
}
