// Seam: the program entry is not built yet. It works these folders out once
// per game (the save prefix from the game's save name through
// LoadSave_XdgSaveFolderPrefix, the game-file folder and the program folder
// from the game data file's path) and replaces the stand-ins below, which know
// no game: no save prefix and no folders.
#include "Files/Support/LoadSave.h"

const char* GetSaveFolderPrefix() { return ""; }

const char* GetGameFileFolder() { return ""; }

const char* GetProgramFolder() { return nullptr; }
