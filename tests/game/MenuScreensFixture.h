// A fixture for the menu's pages: the menu controller with the class tables
// of the hero widgets' fixture, the
// page asked for with menuSetState, and readers of what a page holds (its
// buttons, texts and popups, and the widgets placed through stand-ins).
#pragma once

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "game/MenuHeroFixture.h"

class MenuScreensTest : public MenuHeroTest {
protected:
    void SetUp() override
    {
        MenuHeroTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The key labels the controller has in the title rooms.
        for (int i = 0; i < 26; ++i) Var(menu, qvx::I::kkey).SetAt(i, std::string(1, static_cast<char>('A' + i)).c_str());
        Var(menu, qvx::I::kkey).SetAt(26, "<<");
    }

    struct ButtonSeen {
        std::string text;
        double target = 0, x = 0, y = 0;
    };

    void Go(double state) { CallScript("menuSetState", {state}); }
    double State() { return MenuVar(qvx::I::state); }

    static std::string TextOf(const qvx::Value& v)
    {
        char* text = ScriptValue_ToNewText(v.Raw());
        std::string out = text != nullptr ? text : "";
        Runtime_Free(text);
        return out;
    }

    std::vector<CObjectInstance*> All(int object)
    {
        std::vector<CObjectInstance*> out;
        const int n = qvx::ToInt(CallBuiltin("instance_number", {object}).AsReal());
        for (int k = 0; k < n; ++k)
            out.push_back(Inst(CallBuiltin("instance_find", {object, k})));
        return out;
    }
    // The page's plain buttons (of obj_menu_button itself) by ID.
    std::map<double, ButtonSeen> Buttons()
    {
        std::map<double, ButtonSeen> out;
        for (CObjectInstance* b : All(qvx::ids::object::obj_menu_button)) {
            if (Builtin(b, qvx::B::object_index).AsReal().d != qvx::ids::object::obj_menu_button) continue;
            out[Var(b, qvx::I::ID).AsReal().d] = {TextOf(Var(b, qvx::I::text)), Var(b, qvx::I::target).AsReal().d,
                                                  Builtin(b, qvx::B::x).AsReal().d, Builtin(b, qvx::B::y).AsReal().d};
        }
        return out;
    }
    std::vector<std::string> Texts(int object = qvx::ids::object::obj_menu_text)
    {
        std::vector<std::string> out;
        for (CObjectInstance* t : All(object)) out.push_back(TextOf(Var(t, qvx::I::text)));
        return out;
    }
    // The widgets of an object in ID order.
    std::vector<CObjectInstance*> ById(int object)
    {
        std::vector<CObjectInstance*> out = All(object);
        std::sort(out.begin(), out.end(), [&](CObjectInstance* a, CObjectInstance* b) {
            return Var(a, qvx::I::ID).AsReal().d < Var(b, qvx::I::ID).AsReal().d;
        });
        return out;
    }
    std::vector<std::string> Popups() { return Texts(qvx::ids::object::obj_menu_popup_info); }
    bool HasText(const std::string& text)
    {
        for (const std::string& t : Texts())
            if (t == text) return true;
        return false;
    }
    // The arguments of every recorded call of a stand-in, in order.
    static std::vector<std::vector<std::string>> CallsOf(const std::string& name)
    {
        std::vector<std::vector<std::string>> out;
        for (const std::string& call : qvx::Seam_Calls()) {
            if (call.rfind(name + "(", 0) != 0) continue;
            std::vector<std::string> args;
            std::string inner = call.substr(name.size() + 1, call.size() - name.size() - 2);
            size_t start = 0;
            for (size_t comma; (comma = inner.find(", ", start)) != std::string::npos; start = comma + 2)
                args.push_back(inner.substr(start, comma - start));
            if (!inner.empty()) args.push_back(inner.substr(start));
            out.push_back(args);
        }
        return out;
    }
    static double Num(const std::string& s) { return std::stod(s); }

    double ViewX() { return Builtin(menu, qvx::B::view_xview, 0).AsReal().d; }
    double ViewY() { return Builtin(menu, qvx::B::view_yview, 0).AsReal().d; }
    double ViewW() { return Builtin(menu, qvx::B::view_wview, 0).AsReal().d; }
    double ViewH() { return Builtin(menu, qvx::B::view_hview, 0).AsReal().d; }
    // The page origin outside the title rooms.
    double X0() { return ViewX() + ViewW() * 0.5; }
    double Y0() { return ViewY() + 100; }
};
