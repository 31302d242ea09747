// The game data block: finding and reading it, the chunk container and its
// two walks (the header pass before the window exists, the full load after
// it), the general information, reference patching of byte code, texture
// pages, the debug side file, the "options.ini" keys read at loading, the
// graphics start and the prepare sequence.
//
// The block is a "FORM" container: {magic, u32 body size, chunks}; a chunk is
// {4-byte tag, u32 data size, data}. Every position inside the block is a u32
// offset from its first byte (0: none); strings are {u32 length, bytes, NUL}
// and a string field is the offset of the first byte. All fields are
// little-endian.
//
// The block comes from a file or from a damaged or hostile source as easily
// as from the game's own build, so every offset and count read from it is
// checked against the block before it is used. A damaged block is reported
// (GameData_ReportDamage) and fails to load; it never makes a reader step
// outside the block.
#pragma once

#include <cstdint>

class IniFile;

// ---- Loader state ---------------------------------------------------------------
extern char* g_GameFilePath;            // UTF-8 full path of the game file, or null
extern uint8_t* g_pGameFileBuffer;      // the loaded block: a private writable copy
extern uint32_t g_GameFileLength;
extern char* g_pGameIniPath;            // the "options.ini" path used, or null
extern IniFile* g_pGameIni;             // "options.ini", kept for the run, or null
extern char* g_pDebugFilePath;          // the debug side file's path, or null
extern uint8_t* g_pDebugFileBuffer;     // the loaded side file, or null
extern uint32_t g_DebugFileLength;
extern char* g_pFirstGamePath;          // the game a player-run request returns to

// The general information (read by the header pass and the full walk).
extern const uint8_t* g_pGEN8;          // its chunk data inside the block, or null
extern uint32_t g_GEN8Size;
extern uint8_t g_GameFlagByte;          // bit 0 set: a build without debugging
extern int32_t g_BytecodeVersion;
extern int32_t g_RunnerFormat;          // 800 after "GEN8", 700 after "GEN7"/"GENL"
extern char* g_pGameConfigName;         // os_get_config
extern char* g_pGameProjectName;        // game_project_name, names the save folder
extern char* g_pGameDisplayName;        // game_display_name, the window caption
extern uint64_t g_GeneralWord104;       // kept (version 11 and above)
extern uint64_t g_PlatformOptions;      // bit value 4: gamepads (all bits below version 12)
extern uint32_t g_PlatformAppId;        // written to "steam_appid.txt" (version 13 and above)
extern uint32_t g_GeneralWord124;       // kept (version 14 and above)
extern int32_t g_GameWindowWidth;       // version 8 and above
extern int32_t g_GameWindowHeight;
extern uint32_t g_GameInfoFlags;        // 0x1000 no external calls, 0x2000 roaming save folder
extern uint8_t g_GameGuidBytes[16];     // the game identifier bytes
extern uint32_t g_GeneralWord72;        // kept
extern uint8_t g_GeneralBytes76[16];    // kept
extern int64_t g_GeneralWord92;         // kept

constexpr uint32_t INFO_FLAG_NO_EXTERNAL_CALLS = 0x1000;
constexpr uint32_t INFO_FLAG_ROAMING_SAVE_FOLDER = 0x2000;

// Positions kept from the chunks (offsets from the block start).
extern bool g_CodePresent;              // a "CODE" chunk with data was seen
extern int32_t g_CodeEntryCount;        // code entries (the compiled code count until then)
extern uint32_t g_CodeListPos;          // the code chunk's offset list, 0 when none
extern uint32_t g_StringListPos;        // the string table's offset list
extern int32_t g_StringCount;
extern uint32_t g_VariableRefPos;       // the "VARI" chunk data
extern int32_t g_VariableRefWords;      // its size in 32-bit words
extern uint32_t g_TexturePageItemPos;   // the "TPAG" chunk data, 0 when none
extern uint32_t g_TexturePageItemSize;
extern int32_t* g_TextureIds;           // one engine texture per "TXTR" entry
extern int32_t g_TextureCount;
// The debug side file's chunks (offsets from the side file's start).
extern uint32_t g_DebugInfoPos;         // "DBGI"
extern uint32_t g_DebugScriptPos;       // "SCPT"
extern uint32_t g_DebugInstancePos;     // "INST"
extern int32_t g_DebugInstanceCount;

// ---- Settings of the command line that loading reads (program entry sets them) --
extern bool g_DebugMode;                // "-debug", or "Debug" in "options.ini"
extern uint32_t g_DebugOverlayFlags;    // 2: overlay shown; bit 0x10 audio information
extern bool g_TraceScripts;             // "-trace", or "Trace" in "options.ini"
extern bool g_InAWindow;                // "-inawindow": never start in full screen
extern bool g_NoExternalCalls;          // no external library built-ins or constants

// The orientations "options.ini" allows (landscape, landscape flipped,
// portrait, portrait flipped), kept for os_lock_orientation; all allowed
// unless the file says otherwise.
extern bool g_OrientationAllowed[4];

// ---- Finding and loading ----------------------------------------------------------
// Start-up, before the command line is read: when "data.win" beside the program
// opens for reading, g_GameFilePath becomes its path. A "-game" option read
// afterwards replaces it.
void Runner_FindGameBesideProgram(const char* programPath);
// Locates and loads the game data: the block embedded in the program (named
// by the compiled game record), else the file g_GameFilePath names, else the
// file chosen in the open-file dialog. Reads "options.ini" beside it and the
// debug side file. Without any game data it shows "Unable to find game!!: %s"
// and ends the process with exit code 1 (a child game only asks for the end
// of the game). Always returns false.
bool RunnerLoadGame();
// True when a block was loaded.
bool GameData_Loaded();

// The header pass, before the window exists: the general information (and the
// registration of every built-in family), the code, string and variable
// tables.
void ReadHeaderChunks(uint8_t* block, uint32_t length);
// After the header pass over the loaded block, before graphics start: false
// (after showing "The game data is damaged: <reason>") when the block is
// damaged, its size word does not fit its length or it holds no general
// information.
bool GameData_CheckHeader();
// Logs "LoadGameData()" and runs the full walk over the loaded block.
bool LoadGameData();
// The full walk: every resource module emptied, the global value array made,
// every chunk handed to its reader, then the compiled game's names bound.
// False when a tag outside the dispatch table was met or the block is damaged.
bool ReadGameDataChunks(uint8_t* block, uint32_t length);
// The full walk's reader of the general information (its data, size bytes).
void ReadGeneralChunk(const uint8_t* record, uint32_t size);

// Reference patching of byte code: every use of each named variable or
// function gets its id.
void Variable_PatchReferences(uint8_t* entries, uint32_t size, uint8_t* block);
void Function_PatchReferences(uint8_t* entries, uint32_t size, uint8_t* block);
// Steps through every code entry's instructions; changes nothing.
void Code_ScanChunk(const uint8_t* chunk, uint32_t size, const uint8_t* block);
// Makes an engine texture of every texture page and gives the texture page
// items their texture ids.
bool Texture_ReadChunk(const uint8_t* chunk, uint32_t size);
// Keeps the positions of the debug side file's chunks.
bool DebugSymbols_ReadChunks(const uint8_t* block, uint32_t length);
// The "DEFAULT" keys of "options.ini": orientations, "Debug" and "Trace".
void Options_ReadOrientation(IniFile* ini);
// After the window exists: display mode, graphics device, textures.
bool Graphics_Init();
// The prepare sequence: extensions, constants, scripts, time lines, objects,
// rooms, sounds; each failure shows its message and returns false.
bool PrepareResources();
// Frees the loader state (shut-down).
void GameData_Free();

// ---- Checked access to the game data block, for every chunk reader ---------------
// The block being walked (set by the walks; the loaded block afterwards).
const uint8_t* GameData_Block();
uint32_t GameData_Length();
// True when [offset, offset + length) lies inside the block.
bool GameData_Range(uint32_t offset, uint32_t length);
// The u32 at an offset of the block; false (out untouched) outside it.
bool GameData_ReadU32(uint32_t offset, uint32_t* out);
// The string whose first byte is at `offset`: null for 0. A string that does
// not lie wholly inside the block ({u32 length, bytes, NUL}) is reported as
// damage and gives null.
const char* GameData_String(uint32_t offset);
// A resource list {u32 count, u32 offset[count]} at the start of a chunk: false
// (reported as damage) when it does not fit the chunk. An offset of 0 is an
// empty slot.
bool GameData_ResourceList(const uint8_t* chunk, uint32_t size, uint32_t* count);
uint32_t GameData_ResourceOffset(const uint8_t* chunk, uint32_t i);
// Little-endian fields inside a chunk already known to hold them.
uint32_t GameData_U32(const uint8_t* p);
// Records that the block is damaged (the first report is kept and logged);
// the walks stop and the load fails.
void GameData_ReportDamage(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool GameData_IsDamaged();
const char* GameData_DamageText();
// Clears the damage state (the walks do this when they start).
void GameData_ClearDamage();
