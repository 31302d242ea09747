#include "support/InstanceTestUtil.h"

#include "Files/Code/Code_Runtime.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"

namespace {

// The room the helpers run when no room is running.
CGameRoom* g_InstanceTestRoom = nullptr;

void InstanceTest_Forget(SPtrList* list, const CObjectInstance* inst)
{
    int kept = 0;
    for (int i = 0; i < list->count; ++i) {
        if (list->items[i] != inst) list->items[kept++] = list->items[i];
    }
    list->count = kept;
}

} // namespace

CObjectInstance* Instance_CreateSimple(int32_t id, int32_t objectIndex)
{
    if (g_CurrentRoom == nullptr) {
        // A test may have put no room back in place of the helpers' room
        // without destroying it: that room is taken up again, not lost.
        if (g_InstanceTestRoom == nullptr) g_InstanceTestRoom = new CGameRoom;
        RunGlobal_SetCurrentRoom(g_InstanceTestRoom);
    }
    auto* inst = new CObjectInstance(0.0f, 0.0f, id, objectIndex, true);
    g_InstanceIdTable.Insert(id, inst);
    g_CurrentRoom->activeInstances.InsertByDepth(inst);
    return inst;
}

void Instance_DestroySimple(CObjectInstance* inst)
{
    if (inst == nullptr || g_CurrentRoom == nullptr) return;
    g_InstanceIdTable.Remove(inst->id);
    // The flag may have changed since the last settle: the list is looked up.
    CInstanceList* list = &g_CurrentRoom->activeInstances;
    for (CObjectInstance* i = g_CurrentRoom->deactivatedInstances.first; i != nullptr; i = i->next) {
        if (i == inst) list = &g_CurrentRoom->deactivatedInstances;
    }
    list->Remove(inst);
    InstanceTest_Forget(&g_PendingObjectChanges, inst);
    InstanceTest_Forget(&g_PendingDepthChanges, inst);
    InstanceTest_Forget(&g_PendingActivations, inst);
    delete inst;
}

void Instance_DestroyAllSimple()
{
    if (g_CurrentRoom != nullptr) {
        while (g_CurrentRoom->activeInstances.first != nullptr)
            Instance_DestroySimple(g_CurrentRoom->activeInstances.first);
        while (g_CurrentRoom->deactivatedInstances.first != nullptr)
            Instance_DestroySimple(g_CurrentRoom->deactivatedInstances.first);
    }
    g_PendingObjectChanges.count = 0;
    g_PendingDepthChanges.count = 0;
    g_PendingActivations.count = 0;
    if (g_InstanceTestRoom != nullptr) {
        if (g_CurrentRoom == g_InstanceTestRoom) RunGlobal_SetCurrentRoom(nullptr);
        delete g_InstanceTestRoom;
        g_InstanceTestRoom = nullptr;
    }
}
