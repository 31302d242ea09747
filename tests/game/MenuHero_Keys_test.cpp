// The naming pages' keys and name printer, the key-binding boxes, and the
// delete and reset questions.
#include <filesystem>
#include <fstream>

#include "Files/Code/Code_Function.h"
#include "Files/Support/LoadSave.h"
#include "game/MenuHeroFixture.h"

using qvx::Value;
namespace I = qvx::I;
namespace G = qvx::G;
namespace B = qvx::B;
namespace obj = qvx::ids::object;

namespace {

bool g_HeroKeyHeld = false;

void Fake_HeroKeyboardCheck(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_HeroKeyHeld ? 1 : 0);
}

void Fake_HeroOpenFails(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, -1);
}

} // namespace

class MenuHeroKeyTest : public MenuHeroTest {
protected:
    void SetUp() override
    {
        MenuHeroTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        g_HeroKeyHeld = false;
        Function_Replace("keyboard_check", Fake_HeroKeyboardCheck);
        Var(menu, I::pname) = "";
    }
    void TearDown() override
    {
        g_HeroKeyHeld = false;
        if (menu != nullptr) {
            SetBuiltin(menu, B::keyboard_key, 0);
            SetBuiltin(menu, B::keyboard_lastkey, 0);
        }
        MenuHeroTest::TearDown();
    }
    CObjectInstance* Key(const char* label, int id)
    {
        CallScript("menuCreateKey", {100 + 30 * id, 300, label, id});
        for (int n = 0;; ++n) {
            CObjectInstance* k = First(obj::obj_menu_key, n);
            if (k == nullptr || Var(k, I::ID).AsReal().d == id) return k;
        }
    }
    void StepKey(CObjectInstance* k) { Run(k, "qvx_Object_obj_menu_key_Step_0"); }
    void Type(CObjectInstance* k) { Run(k, "qvx_Object_obj_menu_key_Other_10"); }
    std::string Name() { return TextOf(menu, I::pname); }
};

TEST_F(MenuHeroKeyTest, ThePhysicalKeyOfALetterSelectsAndTypesItsKey)
{
    CObjectInstance* a = Key("A", 0);
    CObjectInstance* back = Key("<<", 26);
    // A goes down: selected, tinted and typed in the same step.
    g_HeroKeyHeld = true;
    SetBuiltin(menu, B::keyboard_key, 65);
    SetBuiltin(menu, B::keyboard_lastkey, 65);
    menu_test::g_Input.keysPressed.insert(65);
    ClearSounds();
    StepKey(a);
    StepKey(back);
    EXPECT_EQ(MenuVar(I::menuPos), 0);
    EXPECT_EQ(Var(a, I::mycol).AsReal().d, 3965650);
    EXPECT_EQ(Name(), "A");
    EXPECT_EQ(Queued(qvx::ids::snd_menublip), 1);
    // Its release clears the selection.
    NoInput();
    g_HeroKeyHeld = false;
    menu_test::g_Input.keysReleased.insert(65);
    StepKey(a);
    EXPECT_EQ(MenuVar(I::menuPos), -1);

    // A digit matches no key.
    NoInput();
    SetBuiltin(menu, B::keyboard_lastkey, 49);
    menu_test::g_Input.keysPressed.insert(49);
    StepKey(a);
    EXPECT_EQ(Name(), "A");

    // Backspace: the "<<" key deletes; on an empty name it stays empty but
    // still sounds.
    NoInput();
    SetBuiltin(menu, B::keyboard_lastkey, 8);
    menu_test::g_Input.keysPressed.insert(8);
    StepKey(back);
    EXPECT_EQ(Name(), "");
    ClearSounds();
    StepKey(back);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(Queued(qvx::ids::snd_menublip), 1);

    // Fourteen letters at most; the fifteenth still sounds.
    Var(menu, I::pname) = "ABCDEFGHIJKLMN";
    ClearSounds();
    Type(a);
    EXPECT_EQ(Name(), "ABCDEFGHIJKLMN");
    EXPECT_EQ(Queued(qvx::ids::snd_menublip), 1);
}

TEST_F(MenuHeroKeyTest, ThePrinterShowsTheNameCapitalisedAndHandsItOver)
{
    CObjectInstance* printer = Create("obj_menu_nameprinter", 0, 0);
    ASSERT_NE(printer, nullptr);
    Var(menu, I::pname) = "KNIGHT";
    Var(menu, I::currentPlayer) = 1;
    Global(G::playerclass).SetAt(1, 2);
    RecordTexts();
    Run(printer, "qvx_Object_obj_menu_nameprinter_Draw_64");
    std::vector<std::string> texts = TextsDrawn();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find(", Knight, "), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find(", The Berserker, "), std::string::npos) << texts[1];
    Global(G::playerclass).SetAt(1, 0);
    const size_t from = Recorded().size();
    Run(printer, "qvx_Object_obj_menu_nameprinter_Draw_64");
    EXPECT_TRUE(Has(TextsDrawn(from), ", The Peasant, "));
    // Leaving to another page keeps the player's name; accepting stores it.
    Var(menu, I::state) = 3;
    Run(printer, "qvx_Object_obj_menu_nameprinter_Destroy_0");
    EXPECT_STREQ(Global(G::playername).At(1).Text(), "");
    Var(menu, I::state) = 18;
    Run(printer, "qvx_Object_obj_menu_nameprinter_Destroy_0");
    EXPECT_STREQ(Global(G::playername).At(1).Text(), "Knight");
}

TEST_F(MenuHeroKeyTest, ABindingBoxCapturesItsPlayersKindOfInput)
{
    CallBuiltin("ds_map_replace", {Global(G::optionmap), "btnUp0", 87});
    CallScript("menuCreateKeybind", {600, 100, "Move Up", 0, "btnUp0", 0});
    CallScript("menuCreateKeybind", {600, 130, "Move Up", 1, "btnUp1", 1});
    CObjectInstance* keys = First(obj::obj_menu_keybind_box, 0);
    CObjectInstance* pad = First(obj::obj_menu_keybind_box, 1);
    if (Var(keys, I::ID).AsReal().d != 0) std::swap(keys, pad);
    EXPECT_EQ(Var(keys, I::mykey).AsReal().d, 87);
    const auto press = [&](CObjectInstance* box) { Run(box, "qvx_Object_obj_menu_keybind_box_Other_10"); };

    // Starting a second capture ends the first, its binding unchanged.
    press(keys);
    press(pad);
    EXPECT_EQ(Var(keys, I::edit).AsReal().d, 0);
    EXPECT_EQ(Var(pad, I::edit).AsReal().d, 1);
    EXPECT_EQ(Var(keys, I::mykey).AsReal().d, 87);

    // The keyboard box: the right and middle mouse buttons; Escape never.
    struct Case {
        bool key;
        double code, bound;
    } cases[] = {{false, 2, 1002}, {false, 3, 1003}, {true, 27, 1003}, {true, 90, 90}};
    for (const Case& c : cases) {
        NoInput();
        Var(keys, I::edit) = 1;
        if (c.key) {
            SetBuiltin(menu, B::keyboard_lastkey, c.code);
            menu_test::g_Input.keysReleased.insert(c.code);
        } else {
            SetBuiltin(menu, B::mouse_lastbutton, c.code);
            menu_test::g_Input.mouseReleased.insert(c.code);
        }
        press(keys);
        EXPECT_EQ(Var(keys, I::mykey).AsReal().d, c.bound) << c.code;
        EXPECT_EQ(Var(keys, I::edit).AsReal().d, c.code == 27 ? 1 : 0) << c.code;
    }
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {Global(G::optionmap), "btnUp0"}).AsReal().d, 90);

    // The pad box of player 2 takes the face button of its pad, whatever
    // player one plays with.
    UsePad(1, 0);
    NoInput();
    menu_test::g_Input.padReleased.insert(32769);
    Var(pad, I::edit) = 1;
    press(pad);
    EXPECT_EQ(Var(pad, I::mykey).AsReal().d, 32769);
    EXPECT_EQ(Var(pad, I::edit).AsReal().d, 0);

    // Drawn: the old binding under the prompt while capturing.
    Var(keys, I::edit) = 1;
    RecordTexts();
    Run(keys, "qvx_Object_obj_menu_keybind_box_Draw_64");
    std::vector<std::string> texts = TextsDrawn();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NE(texts[2].find(", Press Any Button/Key, "), std::string::npos) << texts[2];
    EXPECT_NE(texts[3].find(", ##Old key: "), std::string::npos) << texts[3];
}

class MenuHeroConfirmTest : public MenuHeroTest {
protected:
    void SetUp() override
    {
        MenuHeroTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Global(G::savedir) = "save\\";
        char* folder = LoadSave_SaveFolder();
        root = std::string(folder) + "save/";
        MemoryManager_Free(folder);
        std::filesystem::create_directories(root);
    }
    void Put(const std::string& name, const std::string& bytes) { std::ofstream(root + name, std::ios::binary) << bytes; }
    std::string Question(const char* object)
    {
        CObjectInstance* box = Create(object, 300, 200);
        return box == nullptr ? "" : TextOf(box, I::text);
    }
    // A hero file: the header list (class, level) on line 1, the stats map
    // (time played under key 11) on line 8.
    std::string HeroFile(double cls, double level, double seconds)
    {
        const Value list = CallBuiltin("ds_list_create");
        CallBuiltin("ds_list_add", {list, cls, level});
        const Value map = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_add", {map, 11, seconds});
        std::string out = std::string(CallBuiltin("ds_list_write", {list}).Text()) + "\r\n";
        for (int i = 2; i <= 7; ++i) out += "\r\n";
        out += std::string(CallBuiltin("ds_map_write", {map}).Text()) + "\r\n";
        CallBuiltin("ds_list_destroy", {list});
        CallBuiltin("ds_map_destroy", {map});
        return out;
    }
    std::string root;
};

TEST_F(MenuHeroConfirmTest, TheQuestionsNameTheHeroFromItsFile)
{
    Var(menu, I::currentPlayer) = 0;
    Global(G::playername).SetAt(0, "Aria");
    EXPECT_EQ(Question("obj_menu_deleteconfirm"), "Error in reading hero file");
    EXPECT_EQ(Question("obj_menu_reset_confirm"), "Error in reading hero file");

    Put("Aria.char", HeroFile(3, 12, 3725));
    EXPECT_EQ(Question("obj_menu_deleteconfirm"),
              "Do you really want to delete..#Aria, the level 12 Warden#That you've played for 01:02?##This will "
              "also delete all automatic backups permanently.");
    const std::string reset = Question("obj_menu_reset_confirm");
    EXPECT_EQ(reset.substr(reset.size() - 10), "12 Warden?") << reset;
    // A damaged class number reads as the neutral class.
    Put("Aria.char", HeroFile(9, 12, 60));
    EXPECT_NE(Question("obj_menu_deleteconfirm").find("level 12 Peasant#"), std::string::npos);

    // Every ".char" leaves the name.
    Global(G::playername).SetAt(0, "a.charb");
    Put("a.charb.char", HeroFile(1, 2, 0));
    EXPECT_NE(Question("obj_menu_reset_confirm").find("##for ab, the level 2 Templar?"), std::string::npos);

    // A file that will not open.
    Function_Replace("file_text_open_read", Fake_HeroOpenFails);
    EXPECT_EQ(Question("obj_menu_deleteconfirm"),
              "Do you really want to delete..#ab, the level error Peasant#That you've played for all the "
              "errrors?##This will also delete all automatic backups permanently.");
}

TEST_F(MenuHeroConfirmTest, TheQuestionIsMeasuredAndDrawnAtOneWidth)
{
    CObjectInstance* box = Create("obj_menu_deleteconfirm", 300, 200);
    RecordTexts();
    Record({"draw_roundrect"});
    Run(box, "qvx_Object_obj_menu_deleteconfirm_Draw_64");
    const std::string wrap = ", " + std::to_string(qvx::ToInt(Global(G::VIEWWIDTH).AsReal()) - 40) + ", ";
    ASSERT_EQ(TextsDrawn().size(), 1u);
    EXPECT_NE(TextsDrawn()[0].find(wrap), std::string::npos) << TextsDrawn()[0];
    EXPECT_EQ(Calls("draw_roundrect").size(), 1u);
}
