// What the menu widgets' events share: their place and scale on the GUI
// layer, the controller's fade-in, the selection colour, the press sound and
// the request of a page.
#pragma once

#include <algorithm>

#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/Menus_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {
using namespace ::qvx;

struct MenuWidget : qvx::Script {
    using Script::Script;

    qvx::Real GuiX() { return (GetReal(B::x) - GetReal(B::view_xview, 0)) * Global(G::view_wratio).AsReal(); }
    qvx::Real GuiY() { return (GetReal(B::y) - GetReal(B::view_yview, 0)) * Global(G::view_hratio).AsReal(); }
    qvx::Real Scale() { return menus::GuiScale(Global(G::guiToWorld).AsReal()); }

    static constexpr double kFadeSteps = 60;

    // 1 once the menu takes input; before, rising with the controller's
    // alarm 0 from 0 at 60 steps to 59/60 (1 without a controller).
    qvx::Real FadeAlpha()
    {
        qvx::Real alpha = 1;
        QVX_WITH(ids::object::obj_menu)
        {
            if (!Self(I::init).Get().IsTrue())
                alpha = 1 - std::max(1.0, GetReal(B::alarm, 0).d) / kFadeSteps;
            break;
        }
        return alpha;
    }

    int SelectionColour()
    {
        return Self(I::ID).Get() == Get(ids::object::obj_menu, I::menuPos) ? menus::kColourSelected
                                                                           : menus::kColourNormal;
    }

    void PressSound() { CallScript(qvx_Script_audioQueueSound, {ids::snd_menublam, menus::kSoundPriority}); }
    void RequestPage(const qvx::Value& page) { Set(ids::object::obj_menu, I::updatestate, page); }
    // The plain press: the sound, then the page of the widget's target.
    void PressTarget()
    {
        PressSound();
        RequestPage(Self(I::target));
    }

    // The defaults every widget of the family starts with.
    void ButtonDefaults()
    {
        Set(B::depth, menus::kWidgetDepth);
        Self(I::mycol) = menus::kColourNormal;
        Self(I::static_) = 0;
        Self(I::miny) = 0;
        Self(I::maxy) = 99999;
        Set(B::image_speed, 0);
    }
};

} // namespace qvx_units
