// SEAM: object instances with their motion, sprite and event state are not
// built yet (Run_Instance.h is a minimal stand-in); the instances module
// replaces this file. Until then the per-instance stages of a step only
// record that they ran for an instance (an instance has no position, image or
// path to change), an object change has no lists to move between, and
// deleting every instance destroys the stand-in instances.
#include "Files/Run/Instance_Step.h"

#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_SeamLog.h"

namespace {
bool g_InstanceSeamRunsTimeline = false;
bool g_InstanceSeamFollowsPath = false;
} // namespace

void InstanceSeam_SetStepFlags(bool runsTimeline, bool followsPath)
{
    g_InstanceSeamRunsTimeline = runsTimeline;
    g_InstanceSeamFollowsPath = followsPath;
}

void Instance_UpdateForStep(CObjectInstance* /*inst*/, bool* runsTimeline, bool* followsPath)
{
    SeamLog_Record("Instance_UpdateForStep");
    *runsTimeline = g_InstanceSeamRunsTimeline;
    *followsPath = g_InstanceSeamFollowsPath;
}

void Instance_MoveForStep(CObjectInstance* /*inst*/, int64_t /*passStamp*/)
{
    SeamLog_Record("Instance_MoveForStep");
}

void Instance_ApplyPendingObjectChange(CObjectInstance* /*inst*/)
{
    SeamLog_Record("Instance_ApplyPendingObjectChange");
}

void DeleteAllInstances()
{
    SeamLog_Record("DeleteAllInstances");
    Instance_DestroyAllSimple();
}
