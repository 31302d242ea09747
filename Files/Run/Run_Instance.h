// Object instances: one instance of an object in the running room with its
// identity, position and motion, sprite and image state, lazily computed
// bounding box, alarms, path and time-line state, flags and variables; the
// instance id table and the pending instance lists of a stage.
// Main thread only.
#pragma once

#include <cstdint>

#include "Files/Object/Object_List.h"

struct CCode;
struct CGameRoom;
struct CObjectDef;
struct ScriptValue;
struct SPtrList;
class CInstanceBody;
class CSkeletonAnimationState;
class CVariableList;
class IBuffer;

constexpr int32_t INSTANCE_ALARM_COUNT = 12;

struct CObjectInstance {
    // The fields every step reads (links, flags, motion, image and path
    // position) come first, so a pass over many instances touches few cache
    // lines of each.
    CObjectInstance* next = nullptr;       // links in the room's active or deactivated list
    CObjectInstance* previous = nullptr;
    uint8_t marked = 0;                    // marked for deletion
    uint8_t deactivated = 0;
    uint8_t bboxDirty = 1;                 // the bounding box must be recomputed
    uint8_t timeline_running = 0;
    uint8_t visible = 1;
    uint8_t solid = 0;
    uint8_t persistent = 0;
    uint8_t destroyDone = 0;               // the destroy event has been started
    int32_t object_index = 0;
    int32_t sprite_index = -1;
    int64_t creationStamp = 0;             // g_EventStamp at construction
    float x = 0.0f;
    float y = 0.0f;
    float hspeed = 0.0f;
    float vspeed = 0.0f;
    float speed = 0.0f;
    float direction = 0.0f;                // degrees 0..360, counter-clockwise, y down
    float friction = 0.0f;
    float gravity = 0.0f;
    float gravity_direction = 270.0f;
    int32_t path_index = -1;
    float path_position = 0.0f;            // 0..1
    float path_positionprevious = 0.0f;
    float xprevious = 0.0f;
    float yprevious = 0.0f;
    float image_index = 0.0f;
    float image_speed = 1.0f;
    int32_t timeline_index = -1;
    float depth = 0.0f;
    float sortDepth = 0.0f;                // the depth at the last insertion into the active list
    int32_t id = 0;
    int32_t bboxLeft = 0;
    int32_t bboxTop = 0;
    int32_t bboxRight = 0;
    int32_t bboxBottom = 0;
    CObjectDef* object = nullptr;          // null when the index names no object

    // ---- Further flags, variables and owned state ------------------------------------
    uint8_t carried = 0;                   // a persistent instance carried into this room
    uint8_t created = 0;                   // the create event has run
    uint8_t precise = 0;                   // the mask's precise flag at the last box computation
    uint8_t timeline_loop = 0;
    uint8_t outsideLatch = 0;              // the outside-room event has fired for this leaving
    int32_t mask_index = -1;
    ScriptValue* slots = nullptr;          // g_InstanceSlotCount values, or null
    CVariableList* variables = nullptr;    // used when the game has no instance slots
    CInstanceBody* physicsBody = nullptr;  // owned
    CSkeletonAnimationState* skeleton = nullptr;   // owned, made on demand

    // ---- Image, start position and alarms ------------------------------------------------
    float image_xscale = 1.0f;
    float image_yscale = 1.0f;
    float image_angle = 0.0f;
    float image_alpha = 1.0f;
    uint32_t image_blend = 0xFFFFFF;
    float xstart = 0.0f;
    float ystart = 0.0f;
    int32_t alarm[INSTANCE_ALARM_COUNT];

    // ---- Path and time line ------------------------------------------------------------------
    float path_speed = 0.0f;               // pixels per step
    float path_scale = 1.0f;
    float path_orientation = 0.0f;         // degrees
    int32_t path_endaction = 0;
    float pathOriginX = 0.0f;              // where the path's first point is placed
    float pathOriginY = 0.0f;
    float timelinePrevious = 0.0f;
    float timeline_position = 0.0f;
    float timeline_speed = 1.0f;

    // ---- Room and pending state ----------------------------------------------------------------
    int32_t mouseState = 2;                // mouse-over bits
    CCode* creationCode = nullptr;         // placed with the instance in the room, not owned
    CObjectDef* previousObject = nullptr;  // the object before a pending change

    // An instance at (x, y) with the id and the object's properties; with
    // link it is added to the object's instance lists. Variables: slots (all
    // real 0) when the game declares instance slots, else a variable list.
    CObjectInstance(float x, float y, int32_t id, int32_t objectIndex, bool link);
    // An empty instance (object 0 without its properties, no variables yet),
    // to be filled by LoadState or CopyFrom.
    CObjectInstance();
    // Leaves the object's lists and frees variables, physics body and
    // skeleton state; the room's lists and the id table are not touched.
    ~CObjectInstance();
    CObjectInstance(const CObjectInstance&) = delete;
    CObjectInstance& operator=(const CObjectInstance&) = delete;

    // Neither marked for deletion nor deactivated.
    bool IsActive() const { return marked == 0 && deactivated == 0; }

    // Takes over the whole state of `source` (see the .cpp for what is not
    // copied); with link the instance joins its new object's lists.
    void CopyFrom(const CObjectInstance* source, bool link);
    void SetObjectIndex(int32_t objectIndex, bool link);
    void SetSpriteIndex(int32_t sprite);
    void SetMaskIndex(int32_t mask);
    void SetImageXScale(float scale);
    void SetImageYScale(float scale);
    void SetImageAngle(float angle);
    void SetPosition(float newX, float newY);
    // Frames of the sprite: 0 without one; a skeleton sprite's animation
    // length in steps of the running room.
    int32_t GetImageNumber() const;
    int32_t GetAlarm(int32_t n) const { return n >= 0 && n < INSTANCE_ALARM_COUNT ? alarm[n] : -1; }
    void SetAlarm(int32_t n, int32_t value)
    {
        if (n >= 0 && n < INSTANCE_ALARM_COUNT) alarm[n] = value;
    }
    CSkeletonAnimationState* GetSkeleton();

    // ---- Motion ---------------------------------------------------------------------------
    void SetDirection(float d);
    void SetSpeed(float s);
    void SetHSpeed(float h);
    void SetVSpeed(float v);
    void AddMotion(float dir, float len);
    void ComputeSpeedAndDirection();
    void ComputeHVSpeed();
    void ApplyFrictionAndGravity();
    void StartPath(int32_t path, float pathSpeed, float scale, float orientation, bool relative, int32_t endAction);
    // One step along the path; true when its end was reached.
    bool AdvancePath();
    void SetPathPosition(float position);
    void SetPathPositionPrevious(float position);
    void SetPathSpeed(float s) { path_speed = s; }

    // ---- Object changes and physics --------------------------------------------------------
    // The core of instance_change: the new object's properties apply at once,
    // the object lists change at the next settle.
    void ChangeObject(int32_t objectIndex);
    void ApplyPendingObjectChange();
    void ResetPhysicsBody(CGameRoom* room);
    void CreatePhysicsFixture(CGameRoom* room);

    // ---- Bounding box and collisions --------------------------------------------------------
    void Compute_BoundingBox();
    // The box made current (a skeleton's posed box where there is one).
    void UpdateBoundingBox();
    bool CollidesWithPoint(float px, float py, bool preciseTest);
    bool CollidesWithRectangle(float x1, float y1, float x2, float y2, bool preciseTest);
    bool CollidesWithEllipse(float x1, float y1, float x2, float y2, bool preciseTest);
    bool CollidesWithLine(float x1, float y1, float x2, float y2, bool preciseTest);

    // ---- Saved games ----------------------------------------------------------------------------
    void SaveState(IBuffer* buffer);
    void LoadState(IBuffer* buffer, bool link);
};

// Instance-versus-instance collision.
bool Collision_Instance(CObjectInstance* a, CObjectInstance* b, bool preciseTest);
// `s` has a skeleton.
bool CollidesWithInstanceMasks(CObjectInstance* s, CObjectInstance* o, bool preciseTest);
// The ellipse inscribed in the integer rectangle holds the integer point.
bool PointInBoxEllipse(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x, int32_t y);

// The instance id table (512 buckets).
extern CIntHashMap g_InstanceIdTable;
// Number of variable slots of every instance (the compiled game's count);
// 0: instances keep their variables in a CVariableList instead.
extern int g_InstanceSlotCount;
// The pending instance lists of the current stage (unique pointers).
extern SPtrList g_PendingObjectChanges;
extern SPtrList g_PendingDepthChanges;
extern SPtrList g_PendingActivations;

// The running room's active-instance list, or null when no room runs.
CInstanceList* Room_ActiveInstances();

