// libFuzzer target for what a debugger sends the runner: arbitrary packets
// handed to the debugger link's packet handler (no connection: replies are
// built and dropped). A few data structures, a buffer and a global array
// exist so that the pages, setters and references have something to reach.
//
// Not part of the normal build. Build and run (from the source root):
//
//   tests/fuzz/build_fuzz.sh [build folder, default build-fuzz]
//   build-fuzz/debug_packet_fuzz -max_total_time=600 build-fuzz/corpus-debug
//
// Input: the whole packet, header included (magic, 44, length, command).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_VM.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Run/Run_Global.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    g_Headless = true;
    g_RunnerChildGame = true;
    Constant_RegisterBuiltins();
    BuiltInVariable_Init();
    VM_Init();
    ScriptValue v;
    ScriptValue_SetReal(&v, 1.0);
    const int32_t list = DsList_Create();
    for (int i = 0; i < 70; ++i) DsList_Get(list)->Add(&v);
    DsGrid_Create(20, 20);
    DsQueue_Create();
    Buffer_Create(3000, eBufferKind_Grow, 1);
    ScriptValue* global = Global_Declare(CodeVariable_FindOrAdd("fuzz_array"));
    for (int row = 0; row < 12; ++row) RefArray_SetElement(global, &v, ArrayIndex(row, row));
    Debug_ArrayReference(global->arr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    Buffer_Standard reply(1024, eBufferKind_Grow, 1);
    ProcessDebugPacket(nullptr, &reply, data, int32_t(size));
    // Nothing carries over to the next input.
    g_WaitingForDebugger = 0;
    g_NewRoom = ROOM_NONE;
    g_VMStepMode = -1;
    SavedWordTable_Clear();
    CodeError_Reset();
    return 0;
}
