// SEAM: views and room drawing are not built yet; the view module of the
// graphics subsystem replaces this file. Until then views do nothing and the
// room draws nothing of its own (no backgrounds, tiles or sprites): drawing
// the room only performs the draw events (8, 0) of its drawable instances,
// deepest first, and a draw pass performs its draw event for each drawable
// instance in list order, so that a game's draw events run every frame. The
// window is not fitted to a room (the call is recorded).
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Object/Object_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_SeamLog.h"

namespace {

// Not marked for deletion, not deactivated, visible, and its object (or an
// ancestor) has the draw event.
bool ViewSeam_Draws(const CObjectInstance* inst, int32_t subtype)
{
    return inst->marked == 0 && inst->deactivated == 0 && inst->visible != 0 && inst->object != nullptr &&
           inst->object->HasEvent(EVENT_DRAW, subtype);
}

} // namespace

float View_GetYDirection() { return 1.0f; }
void View_UpdateViews() {}
void View_RaiseVisibleAreaFlag() {}

void View_DrawRoom()
{
    CInstanceList* active = Room_ActiveInstances();
    if (active == nullptr) return;
    // The active list holds the smallest depth first; the deepest is drawn first.
    for (CObjectInstance* inst = active->last; inst != nullptr;) {
        CObjectInstance* previous = inst->previous;
        if (ViewSeam_Draws(inst, 0)) PerformEvent(inst, inst, inst->object_index, EVENT_DRAW, 0);
        inst = previous;
    }
}

int View_RunDrawPass(int subtype, void (*beforeFirst)())
{
    CInstanceList* active = Room_ActiveInstances();
    if (active == nullptr) return 0;
    int run = 0;
    for (CObjectInstance* inst = active->first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        if (ViewSeam_Draws(inst, subtype)) {
            if (run == 0 && beforeFirst != nullptr) beforeFirst();
            ++run;
            PerformEvent(inst, inst, inst->object_index, EVENT_DRAW, subtype);
        }
        inst = next;
    }
    return run;
}

void Room_FitWindowToViews()
{
    SeamLog_Record("Room_FitWindowToViews");
}
