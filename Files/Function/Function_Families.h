// Registration of every built-in function family. The header pass over the
// game data calls InitQVXFunctions once; each family then adds its built-ins
// to the registry in a fixed order, which fixes their function ids.
#pragma once

// Registers every family in order, each after its label on the debug
// console: "HighScore..", "Game..", "Math..", "Graphic..", "Action..",
// "File..", "Resource..", "Interaction..", "3D..", "Particle..", "Misc..",
// "DS..", "Sound..", "Physics..", "Gamepad..", "Buffers..", "Networking..",
// "Shaders..", "Vurl..", then "Fini\n".
void InitQVXFunctions();

// The registration routines (and the highscore load) that InitQVXFunctions
// calls, in its order. Each family's own header declares its routine too.
void Highscore_Load();
void RegisterGameFunctions();
void RegisterMathFunctions();
void RegisterGraphicFunctions();
void RegisterActionFunctions();
void RegisterFileFunctions();
void Resource_RegisterFunctions();
void RegisterInteractionFunctions();
void D3D_RegisterBuiltins();
void Particle_RegisterBuiltins();
void RegisterMiscFunctions();
void RegisterDSFunctions();
void RegisterSoundFunctions();
void RegisterPhysicsFunctions();
void RegisterGamepadFunctions();
void RegisterBufferFunctions();
void VertexBuffer_RegisterBuiltins();
void RegisterNetworkFunctions();
void RegisterShaderFunctions();
void VertexFormat_RegisterBuiltins();
void RegisterSteamFunctions();
void InitPushFunctions();
void RegisterVurlFunctions();
void RegisterWin8Functions();
