// The instance operations that the frame loop and the shut-down run on every
// instance (the instances module).
#pragma once

#include <cstdint>

struct CObjectInstance;

// The update stage of a step for one instance: xprevious, yprevious and
// path_positionprevious take x, y and path_position; image_index grows by
// image_speed (summed in double precision, kept as float), and when its whole
// part reaches image_number it drops by image_number, or when it falls below
// 0 it rises by image_number, either way with the animation end event (7, 7).
// Tells whether the instance runs a time line and whether it follows a path.
void Instance_UpdateForStep(CObjectInstance* inst, bool* runsTimeline, bool* followsPath);
// The motion stage for one instance: friction and gravity, one step along its
// path (the end-of-path event (7, 8) when the path ends, unless the instance
// was created after `passStamp`), then the move to (x + hspeed, y + vspeed)
// summed in double precision.
void Instance_MoveForStep(CObjectInstance* inst, int64_t passStamp);
// Moves the instance from its previous object's lists to its current object's
// and, unless it is deactivated, re-inserts it into the active list by depth.
void Instance_ApplyPendingObjectChange(CObjectInstance* inst);
// Removes every instance from the instance id table, destroying and deleting
// each (shut-down).
void DeleteAllInstances();

// SEAM test aid until the instances exist: what Instance_UpdateForStep
// reports for every instance (both false by default).
void InstanceSeam_SetStepFlags(bool runsTimeline, bool followsPath);
