// Motion and collision commands of the "Game.." family: free tests, shape
// searches, contact and outside moves, bouncing, wrapping, box distances and
// the point/rectangle shape tests; and the linear and potential-field step
// planners. Main thread only.
#pragma once

#include <cstdint>

struct CObjectInstance;

// ---- Free tests and searches ----------------------------------------------------------
// The instance at (x, y) meets no solid instance (PlaceFree) or no instance at
// all (PlaceEmpty); it is put back afterwards.
bool Command_PlaceFree(CObjectInstance* inst, float x, float y);
bool Command_PlaceEmpty(CObjectInstance* inst, float x, float y);
bool Compiled_PlaceFree(CObjectInstance* inst, float x, float y);
bool Command_PlaceMeeting(CObjectInstance* inst, int32_t target, float x, float y);

CObjectInstance* Command_CollisionPoint(CObjectInstance* caller, float x, float y, int32_t target, bool precise,
                                        bool notMe);
CObjectInstance* Command_CollisionRectangle(CObjectInstance* caller, float x1, float y1, float x2, float y2,
                                            int32_t target, bool precise, bool notMe);
CObjectInstance* Command_CollisionEllipse(CObjectInstance* caller, float x1, float y1, float x2, float y2,
                                          int32_t target, bool precise, bool notMe);
CObjectInstance* Command_CollisionLine(CObjectInstance* caller, float x1, float y1, float x2, float y2,
                                       int32_t target, bool precise, bool notMe);

// ---- Moves ---------------------------------------------------------------------------------
void Command_MoveSnap(CObjectInstance* inst, float hsnap, float vsnap);
// move_random: up to `attempts` random free places in the room, snapped.
void Command_MoveRandom(CObjectInstance* inst, float hsnap, float vsnap, int attempts);
void Command_MoveTowardsPoint(CObjectInstance* inst, float x, float y, float speed);
void Command_MoveContact(CObjectInstance* inst, float direction, float maxDistance, bool all);
// Whether the final spot is free.
bool Command_MoveOutside(CObjectInstance* inst, float direction, float maxDistance, bool all);
void Command_MoveBounce(CObjectInstance* inst, bool precise, bool all);
// Wrapping of action_wrap: by the sprite's scaled size, in the moving direction.
void Command_Wrap(CObjectInstance* inst, bool horizontal, bool vertical);

// Distance between two bounding boxes; 1000000 when the candidate is none, the
// caller, marked for deletion or deactivated.
float Instance_BoxDistance(CObjectInstance* candidate, CObjectInstance* caller);

// ---- Step planning ---------------------------------------------------------------------------
extern float g_PotentialMaxRotation;
extern float g_PotentialRotationStep;
extern float g_PotentialAhead;
extern uint8_t g_PotentialOnSpot;

bool MP_PlaceFree(CObjectInstance* inst, float x, float y, int32_t target, bool all);
float Motion_AngleDifference(float a, float b);
bool MP_LinearStep(CObjectInstance* inst, float goalX, float goalY, float stepSize, int32_t target, bool all);
bool MP_PotentialStep(CObjectInstance* inst, float goalX, float goalY, float stepSize, int32_t target, bool all);
bool MP_LinearPath(CObjectInstance* inst, int32_t path, float goalX, float goalY, float stepSize, int32_t target,
                   bool all);
bool MP_PotentialPath(CObjectInstance* inst, int32_t path, float goalX, float goalY, float stepSize, float factor,
                      int32_t target, bool all);
void MP_PotentialSettings(float maxRotation, float rotationStep, float ahead, bool onSpot);

// ---- Registration (called by RegisterGameFunctions in the family's order) ---------------------
// move_random .. path_end, then mp_linear_step .. mp_potential_path_object.
void RegisterMotionFunctions();
// collision_point .. collision_line.
void RegisterCollisionFunctions();
// point_in_rectangle .. rectangle_in_circle.
void RegisterShapeFunctions();
