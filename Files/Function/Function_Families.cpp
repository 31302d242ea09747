#include "Files/Function/Function_Families.h"

#include "Files/Code/Code_Error.h"

void InitQVXFunctions()
{
    DebugConsole.Output("HighScore..");
    Highscore_Load();
    DebugConsole.Output("Game..");
    RegisterGameFunctions();
    DebugConsole.Output("Math..");
    RegisterMathFunctions();
    DebugConsole.Output("Graphic..");
    RegisterGraphicFunctions();
    DebugConsole.Output("Action..");
    RegisterActionFunctions();
    DebugConsole.Output("File..");
    RegisterFileFunctions();
    DebugConsole.Output("Resource..");
    Resource_RegisterFunctions();
    DebugConsole.Output("Interaction..");
    RegisterInteractionFunctions();
    DebugConsole.Output("3D..");
    D3D_RegisterBuiltins();
    DebugConsole.Output("Particle..");
    Particle_RegisterBuiltins();
    DebugConsole.Output("Misc..");
    RegisterMiscFunctions();
    DebugConsole.Output("DS..");
    RegisterDSFunctions();
    DebugConsole.Output("Sound..");
    RegisterSoundFunctions();
    DebugConsole.Output("Physics..");
    RegisterPhysicsFunctions();
    DebugConsole.Output("Gamepad..");
    RegisterGamepadFunctions();
    DebugConsole.Output("Buffers..");
    RegisterBufferFunctions();
    VertexBuffer_RegisterBuiltins();
    DebugConsole.Output("Networking..");
    RegisterNetworkFunctions();
    DebugConsole.Output("Shaders..");
    RegisterShaderFunctions();
    VertexFormat_RegisterBuiltins();
    RegisterSteamFunctions();
    InitPushFunctions();
    DebugConsole.Output("Vurl..");
    RegisterVurlFunctions();
    RegisterWin8Functions();
    DebugConsole.Output("Fini\n");
}
