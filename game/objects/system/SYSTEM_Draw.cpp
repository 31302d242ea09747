// The controller's post-draw event: the world picture goes to the window
// (the runner's own drawing of it is switched off at start-up).
#include "game/support/Support_Script.h"

QVX_EVENT(SYSTEM, Draw, 77)
{
    Call(F::draw_surface, {Get(B::application_surface), Global(G::view_xoffset), Global(G::view_yoffset)});
}
