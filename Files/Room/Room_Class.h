// A room: its size, speed, creation code and physics world, and the
// operations the frame loop runs on the running room.
//
// MINIMAL STAND-IN: only the fields read from a "ROOM" record that the frame
// loop and the stand-in room start need (name, size, speed, persistence, the
// creation code's entry, the flags and the physics switch). The rooms module
// (the full CGameRoom with its layers, views, instance lists and tiles, read
// by Room_Main and copied at run time by Room_Class) replaces this file, the
// room table of Room_Seam.cpp and RoomClass_Seam.cpp.
#pragma once

#include <cstdint>

class CRoomPhysicsWorld;

struct CGameRoom {
    CGameRoom() = default;
    ~CGameRoom();
    CGameRoom(const CGameRoom&) = delete;
    CGameRoom& operator=(const CGameRoom&) = delete;

    // Deletes every active instance that is marked for deletion.
    void RemoveMarkedInstances();
    // Moves each background layer by its speeds.
    void ScrollBackgrounds();
    // Moves instances between the active and the deactivated lists.
    void UpdateActivation();

    char* name = nullptr;                  // owned copy
    int32_t speed = 30;                    // steps per second
    int32_t width = 640;
    int32_t height = 480;
    bool persistent = false;
    int32_t creationCode = -1;             // code entry index, -1 none
    uint32_t flags = 0;                    // 1 views, 2 clear views, 4 no buffer clear
    bool physics = false;                  // the room simulates physics
    CRoomPhysicsWorld* physicsWorld = nullptr;   // never made by the stand-in
};
