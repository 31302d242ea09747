// A fixture for tests of instance built-ins without a loaded game: a plain
// room made the running room, the game family registered in a private
// registry table, instance ids counted from 100000 and no instance slots.
// Tear-down destroys the room's instances and frees the objects, sprites
// and paths the test made, and puts the run state back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/BuiltinTestUtil.h"
#include "support/ResourceTestUtil.h"

class PlainRoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoom = g_CurrentRoom;
        savedLastId = g_LastInstanceId;
        savedSlots = g_InstanceSlotCount;
        g_InstanceSlotCount = 0;
        g_LastInstanceId = 100000;
        RunGlobal_SetCurrentRoom(&room);
        RegisterGameFunctions();
    }
    void TearDown() override
    {
        room.DestroyActiveInstances();
        room.DestroyInactiveInstances();
        ClearPendingInstanceLists();
        g_PendingActivations.count = 0;
        RunGlobal_SetCurrentRoom(savedRoom);
        Object_DeleteAllSimple();
        Sprite_FreeAll();
        MotionPath_FreeAll();
        g_LastInstanceId = savedLastId;
        g_InstanceSlotCount = savedSlots;
    }

    BuiltinTableScope table;
    CGameRoom room;

private:
    CGameRoom* savedRoom = nullptr;
    int32_t savedLastId = 0;
    int savedSlots = 0;
};
