// The per-instance work of the frame loop's update and motion stages, object
// changes at settling, and deleting every instance at shut-down.
#include "Files/Run/Instance_Step.h"

#include "Files/Base/Value.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instance.h"

void Instance_UpdateForStep(CObjectInstance* inst, bool* runsTimeline, bool* followsPath)
{
    inst->xprevious = inst->x;
    inst->yprevious = inst->y;
    inst->path_positionprevious = inst->path_position;
    inst->image_index = static_cast<float>(static_cast<double>(inst->image_index) + inst->image_speed);
    const int32_t frames = inst->GetImageNumber();
    if (Real_ToInt32(inst->image_index) >= frames) {
        inst->image_index = static_cast<float>(static_cast<double>(inst->image_index) - frames);
        PerformInstanceEvent(inst, inst, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
    } else if (inst->image_index < 0.0f) {
        inst->image_index = static_cast<float>(static_cast<double>(inst->image_index) + frames);
        PerformInstanceEvent(inst, inst, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
    }
    *runsTimeline = inst->timeline_running != 0 && inst->timeline_index >= 0;
    *followsPath = inst->path_index >= 0;
}

void Instance_MoveForStep(CObjectInstance* inst, int64_t passStamp)
{
    inst->ApplyFrictionAndGravity();
    if (inst->path_index >= 0 && inst->AdvancePath() && inst->creationStamp <= passStamp)
        PerformInstanceEvent(inst, inst, EVENT_OTHER, EVENT_OTHER_END_OF_PATH);
    inst->SetPosition(static_cast<float>(static_cast<double>(inst->x) + inst->hspeed),
                      static_cast<float>(static_cast<double>(inst->y) + inst->vspeed));
}

void Instance_ApplyPendingObjectChange(CObjectInstance* inst)
{
    inst->ApplyPendingObjectChange();
}

void DeleteAllInstances()
{
    g_InstanceIdTable.Clear(INT_HASH_DELETE_INSTANCE);
}
