// Seam: the program entry is not built yet. It works these folders out once
// per game (the save prefix from the game's save name through
// LoadSave_XdgSaveFolderPrefix, the game-file folder and the program folder
// from the game data file's path) and replaces the stand-ins below. They know
// no save name, so all three are the folder of the game file the loader is
// using (read afresh on each call): files map to themselves there, and saves
// go beside the game file.
#include <cstring>
#include <string>

#include "Files/Runner/Runner_Form.h"
#include "Files/Support/LoadSave.h"

namespace {

std::string g_FoldersSeamGameFolder;

const char* FoldersSeamGameFolder()
{
    const char* path = g_GameFilePath;
    g_FoldersSeamGameFolder.clear();
    if (path == nullptr) return "";
    const char* cut = std::strrchr(path, '/');
    if (cut == nullptr) cut = std::strrchr(path, '\\');
    if (cut != nullptr) g_FoldersSeamGameFolder.assign(path, size_t(cut - path) + 1);
    return g_FoldersSeamGameFolder.c_str();
}

} // namespace

const char* GetSaveFolderPrefix() { return FoldersSeamGameFolder(); }

const char* GetGameFileFolder() { return FoldersSeamGameFolder(); }

const char* GetProgramFolder()
{
    const char* folder = FoldersSeamGameFolder();
    return folder[0] != 0 ? folder : nullptr;
}
