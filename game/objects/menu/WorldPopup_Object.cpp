// The confirmation popup object POPUP: its defaults, its surface freed with
// it, and its answer read every step (the scripts are the world's popup
// scripts).
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_EVENT(POPUP, Create, 0)
{
    Self(I::type) = 0;
    Self(I::variable) = 0;
    Self(I::ID) = 0;
    Self(I::mysur) = 0;
    Self(I::mystr) = "";
    Self(I::mytitle) = "";
    Self(I::sw) = 350;
    Self(I::sh) = 112;
    Self(I::pos) = 0;
}

QVX_EVENT(POPUP, Destroy, 0)
{
    if (Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) Call(F::surface_free, {Self(I::mysur)});
}

QVX_EVENT(POPUP, Step, 0)
{
    CallScript(qvx_Script_popupNavigate);
}
