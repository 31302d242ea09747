// The hero set-up widgets' tests: the menu fixture with the class tables
// filled as the class definitions fill them (names, figures and their
// speeds), and helpers to find widgets and read what was drawn.
#pragma once

#include <string>
#include <vector>

#include "game/MenuFixture.h"

class MenuHeroTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        namespace S = qvx::ids::sprite;
        const char* names[] = {"Peasant", "Templar", "Berserker", "Warden", "Warlock"};
        for (int c = 0; c < 5; ++c) Global(qvx::G::className).SetAt(c, names[c]);
        const int sprites[5][10] = {
            {},
            {S::spr_templar_idle, S::spr_templar_run, S::spr_templar_attack, S::spr_templar_death,
             S::spr_templar_whirlwind, S::spr_templar_shieldthrow, S::spr_templar_provoke, S::spr_templar_charge,
             S::spr_templar_holy, S::spr_templar_block},
            {S::spr_berserker_idle, S::spr_berserker_run, S::spr_berserker_attack, S::spr_berserker_death,
             S::spr_berserker_stomp, S::spr_berserker_heavy_punch, S::spr_berserker_warcry, S::spr_berserker_stomp2,
             S::spr_berserker_slam, S::spr_berserker_roll},
            {S::spr_warden_idle, S::spr_warden_run, S::spr_warden_attack, S::spr_warden_death, S::spr_warden_horn,
             S::spr_warden_cast, S::spr_warden_horn, S::spr_warden_cast, S::spr_warden_heal, S::spr_warden_tumble},
            {S::spr_warlock_idle, S::spr_warlock_run, S::spr_warlock_ice1, S::spr_warlock_death, S::spr_warlock_fire2,
             S::spr_warlock_fire1, S::spr_warlock_warp2, S::spr_warlock_ice1, S::spr_warlock_ice2,
             S::spr_warlock_warp1}};
        const double idle[5] = {0, 0.15, 0.15, 0.13, 0.1};
        for (int c = 1; c <= 4; ++c)
            for (int a = 0; a < 10; ++a) {
                Global(qvx::G::classSprite).SetAt(c, a, sprites[c][a]);
                double speed = CallBuiltin("sprite_get_number", {sprites[c][a]}).AsReal().d / 30;
                if (a == 0) speed = idle[c];
                if (a == 1 || a == 3) speed = 0.1;
                if (c == 3 && a == 9) speed = 0.2;
                Global(qvx::G::classSpriteSpeed).SetAt(c, a, speed);
            }
        // The ratings' labels, each class's ratings and elements, and its
        // biography.
        const char* labels[] = {"Offense", "Defense", "Ranged Ability", "Avoidance", "Mobility"};
        for (int r = 0; r < 5; ++r) Global(qvx::G::classInfoTxt).SetAt(r, labels[r]);
        for (int c = 1; c <= 4; ++c) {
            for (int r = 0; r < 5; ++r) Global(qvx::G::classInfo).SetAt(c, r, 2 * c);
            Global(qvx::G::classInfo).SetAt(c, 5, "PHYSICAL, FIRE");
            Global(qvx::G::classBio).SetAt(c, (std::string(names[c]) + " of old.").c_str());
        }
        for (int p = 0; p < 4; ++p) {
            Global(qvx::G::playerclass).SetAt(p, 0);
            Global(qvx::G::playername).SetAt(p, "");
            Global(qvx::G::playerisactive).SetAt(p, 0);
        }
        // One view unit to one GUI pixel at a whole scale of 2.
        Global(qvx::G::guiToWorld) = 2;
        Global(qvx::G::view_wratio) = 1;
        Global(qvx::G::view_hratio) = 1;
        Global(qvx::G::view_width) = 1280;
        SetBuiltin(menu, qvx::B::view_xview, 0, 0);
        SetBuiltin(menu, qvx::B::view_yview, 0, 0);
    }

    CObjectInstance* First(int object, int n = 0)
    {
        return Inst(CallBuiltin("instance_find", {object, n}));
    }
    std::string TextOf(CObjectInstance* inst, qvx::I::InstanceSlot slot)
    {
        const qvx::Value v = Var(inst, slot).Get();
        return v.Text() != nullptr ? v.Text() : std::string(CallBuiltin("string", {v}).Text());
    }
    // The recorded calls of one built-in since `from`.
    static std::vector<std::string> Calls(const std::string& name, size_t from = 0)
    {
        std::vector<std::string> out;
        for (size_t i = from; i < Recorded().size(); ++i)
            if (Recorded()[i].rfind(name + "(", 0) == 0) out.push_back(Recorded()[i]);
        return out;
    }
    // The texts drawn in their own colour: the last call of each outlined
    // group of five, whichever of the two text built-ins drew it.
    static std::vector<std::string> TextsDrawn(size_t from = 0)
    {
        std::vector<std::string> all;
        for (size_t i = from; i < Recorded().size(); ++i)
            if (Recorded()[i].rfind("draw_text_ext_transformed(", 0) == 0 ||
                Recorded()[i].rfind("draw_text_ext_transformed_colour(", 0) == 0)
                all.push_back(Recorded()[i]);
        std::vector<std::string> out;
        for (size_t i = 4; i < all.size(); i += 5) out.push_back(all[i]);
        return out;
    }
    // A recorded call's arguments.
    static std::string Args(const std::string& call) { return call.substr(call.find('(') + 1); }
    void RecordTexts() { Record({"draw_text_ext_transformed", "draw_text_ext_transformed_colour"}); }
    static bool Has(const std::vector<std::string>& lines, const std::string& part)
    {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string PopupText()
    {
        CObjectInstance* popup = First(qvx::ids::object::obj_menu_popup_info);
        return popup == nullptr ? "" : TextOf(popup, qvx::I::text);
    }
};
