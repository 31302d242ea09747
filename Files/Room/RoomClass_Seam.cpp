// SEAM: the operations of a running room belong to the rooms module, not
// built yet (Room_Class replaces this file together with Room_Class.h).
// Until then the stand-in room deletes its marked instances from the one
// active list the instance stand-in keeps; scrolling and activation have
// nothing to move and are recorded only.
#include "Files/Room/Room_Class.h"

#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_SeamLog.h"

void CGameRoom::RemoveMarkedInstances()
{
    SeamLog_Record("CGameRoom::RemoveMarkedInstances");
    CInstanceList* active = Room_ActiveInstances();
    if (active == nullptr) return;
    for (CObjectInstance* inst = active->first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        if (inst->marked) Instance_DestroySimple(inst);
        inst = next;
    }
}

void CGameRoom::ScrollBackgrounds()
{
    SeamLog_Record("CGameRoom::ScrollBackgrounds");
}

void CGameRoom::UpdateActivation()
{
    SeamLog_Record("CGameRoom::UpdateActivation");
}
