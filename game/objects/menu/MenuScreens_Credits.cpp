// obj_credits: one roll of the credits, a menu widget (the next page change
// ends it); leaving puts the title music back.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/Menus.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_EVENT(obj_credits, Create, 0)
{
    CallScript(qvx_Script_creditsStart);
    Self(I::ID) = -1;
}

QVX_EVENT(obj_credits, Step, 0)
{
    CallScript(qvx_Script_creditsRoll);
}

QVX_EVENT(obj_credits, Draw, 64)
{
    CallScript(qvx_Script_creditsDraw);
}

QVX_EVENT(obj_credits, Destroy, 0)
{
    CallScript(qvx_Script_audioSetMusic, {ids::mu_main});
}
