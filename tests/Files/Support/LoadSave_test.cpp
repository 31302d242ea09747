#include "Files/Support/LoadSave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "DsTestUtil.h"
#include "LoadSaveTestUtil.h"
#include "Platform/MemoryManager.h"

namespace loadsave_test {

TEST_F(LoadSaveTest, RelativeNamesLandInTheirFolderWhateverTheWorkingFolder)
{
    EXPECT_EQ(SavePath("save\\a.txt"), savePrefix + "save/a.txt");
    EXPECT_EQ(BundlePath("save\\a.txt"), gameFolder + "save/a.txt");
    ASSERT_EQ(chdir("/"), 0);   // a root as working folder
    EXPECT_EQ(SavePath("save\\a.txt"), savePrefix + "save/a.txt");
    EXPECT_EQ(BundlePath("save\\a.txt"), gameFolder + "save/a.txt");
    ASSERT_EQ(chdir(gameFolder.c_str()), 0);
    EXPECT_EQ(SavePath("a.txt"), savePrefix + "a.txt");
    EXPECT_EQ(SavePath("sub\\..\\b.txt"), savePrefix + "b.txt");
}

TEST_F(LoadSaveTest, AbsolutePathsOutsideNeedAnEntry)
{
    const std::string outside = root + "/elsewhere/x.sav";
    std::string log = DsCaptureConsole(true, [&] { EXPECT_EQ(SavePath(outside.c_str()), ""); });
    EXPECT_EQ(log, "Error! not allowing save with filename '" + outside + "'\n");
    PathList_Add(&AllowedSavePaths, outside.c_str(), false);
    log = DsCaptureConsole(true, [&] { EXPECT_EQ(SavePath(outside.c_str()), outside); });
    EXPECT_EQ(log, "");
    EXPECT_EQ(SavePath((outside + "2").c_str()), "");   // an exact entry only
    EXPECT_EQ(BundlePath(outside.c_str()), "");
    PathList_Add(&AllowedOpenPaths, (root + "/ELSEWHERE/").c_str(), true);   // letter case ignored
    EXPECT_EQ(BundlePath(outside.c_str()), outside);
    EXPECT_TRUE(PathList_Contains(&AllowedOpenPaths, outside.c_str()));
    EXPECT_FALSE(PathList_Contains(&AllowedSavePaths, outside.c_str()));   // exact entries do not count
    // A path inside the save folder stays as it is.
    EXPECT_EQ(SavePath((savePrefix + "deep/z.txt").c_str()), savePrefix + "deep/z.txt");
}

TEST_F(LoadSaveTest, AnAllowedPathInsideTheWorkingFolderIsRedirected)
{
    const std::string chosen = work + "/picked.txt";
    PathList_Add(&AllowedSavePaths, chosen.c_str(), false);
    const std::string log = DsCaptureConsole(true, [&] { EXPECT_EQ(SavePath(chosen.c_str()), savePrefix + "picked.txt"); });
    EXPECT_EQ(log, "Warning! Save location - redirected to: '" + savePrefix + "picked.txt'\n");
}

TEST_F(LoadSaveTest, TheSavePrefixIsNeverAppliedTwice)
{
    // The working folder is a parent of the save folder.
    ASSERT_EQ(chdir(root.c_str()), 0);
    EXPECT_EQ(SavePath((savePrefix + "a.txt").c_str()), savePrefix + "a.txt");
    EXPECT_EQ(SavePath("share/game/a.txt"), savePrefix + "a.txt");
    EXPECT_EQ(SavePath("other.txt"), savePrefix + "other.txt");
    // The same for a program folder that holds the save folder.
    ASSERT_EQ(chdir(work.c_str()), 0);
    LoadSave_OverrideFolders(savePrefix.c_str(), gameFolder.c_str(), (root + "/").c_str());
    EXPECT_EQ(SavePath((savePrefix + "b.txt").c_str()), savePrefix + "b.txt");
    EXPECT_EQ(SavePath((root + "/gamefiles/c.txt").c_str()), savePrefix + "gamefiles/c.txt");
    EXPECT_EQ(BundlePath((gameFolder + "d.txt").c_str()), gameFolder + "d.txt");
    // A working folder inside the save folder keeps the usual rebasing.
    std::filesystem::create_directories(savePrefix + "sub");
    ASSERT_EQ(chdir((savePrefix + "sub").c_str()), 0);
    EXPECT_EQ(SavePath("e.txt"), savePrefix + "e.txt");
}

TEST_F(LoadSaveTest, DotDotNeverLeavesTheFolders)
{
    const std::string log = DsCaptureConsole(true, [&] {
        EXPECT_EQ(SavePath("..\\..\\..\\etc\\passwd"), "");
        EXPECT_EQ(SavePath("save/../../x.txt"), "");
        EXPECT_EQ(BundlePath("../../etc/passwd"), "");
    });
    EXPECT_NE(log.find("Error! not allowing save with filename '"), std::string::npos);
    EXPECT_EQ(SavePath("a/b/../../c.txt"), savePrefix + "c.txt");
    // A foreign drive path is absolute and refused.
    EXPECT_EQ(SavePath("C:\\temp\\x.txt"), "");
}

TEST_F(LoadSaveTest, AMappedPathThatDoesNotFitIsRefused)
{
    char small[8];
    std::memset(small, 'z', sizeof small);
    EXPECT_FALSE(LoadSave_SavePath(small, sizeof small, "a.txt"));
    EXPECT_EQ(small[0], 0);
    EXPECT_FALSE(LoadSave_SavePath(small, sizeof small, ""));
    EXPECT_FALSE(LoadSave_SavePath(small, sizeof small, nullptr));
}

TEST_F(LoadSaveTest, WritesReplaceWholeFiles)
{
    const char* name = "saves\\slot1\\game.dat";
    EXPECT_FALSE(LoadSave_SaveFileExists(name));
    ASSERT_TRUE(LoadSave_WriteFile(name, "first version", 13));
    EXPECT_TRUE(LoadSave_SaveFileExists(name));
    ASSERT_TRUE(LoadSave_WriteFile(name, "second", 6));
    uint32_t length = 0;
    uint8_t* data = LoadSave_ReadSaveFile(name, &length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size_t(length)), "second");
    MemoryManager_Free(data);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(savePrefix + "saves/slot1")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);   // no temporary file left behind
    ASSERT_TRUE(LoadSave_WriteFile("empty.dat", nullptr, 0));
    data = LoadSave_ReadSaveFile("empty.dat", &length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_GE(MemoryManager_Size(data), 1u);
    MemoryManager_Free(data);
    const std::string log = DsCaptureConsole(true, [&] { EXPECT_FALSE(LoadSave_WriteFile("/etc/x", "a", 1)); });
    EXPECT_NE(log.find("not allowing"), std::string::npos);
    EXPECT_EQ(LoadSave_ReadSaveFile("missing.dat", &length), nullptr);
}

TEST_F(LoadSaveTest, FoldersAreNotFiles)
{
    std::filesystem::create_directories(savePrefix + "folder");
    EXPECT_FALSE(LoadSave_SaveFileExists("folder"));
    uint32_t length = 7;
    EXPECT_EQ(LoadSave_ReadWholeFile((savePrefix + "folder").c_str(), &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(LoadSave_FileOpens(nullptr));
}

TEST_F(LoadSaveTest, UnfinishedWritesAreRemovedOnlyWhenStale)
{
    // Left by writers that were killed: one in the save folder, one deeper.
    const std::vector<std::string> stale = {"game.dat.tmpAb3xYz", "slots/one/s.sav.tmp000000"};
    // Not ours, or a writer still at work.
    const std::vector<std::string> kept = {"notes.tmp", "game.dat.tmp12345", "game.dat.tmpab_def", "fresh.dat.tmpQwErTy"};
    for (const std::string& name : stale) WriteText(savePrefix + name, "half");
    for (const std::string& name : kept) WriteText(savePrefix + name, "keep");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const std::string& name : stale) std::filesystem::last_write_time(savePrefix + name, old);
    for (size_t i = 0; i + 1 < kept.size(); ++i) std::filesystem::last_write_time(savePrefix + kept[i], old);
    // A link is never followed out of the save folder.
    const std::string outside = root + "/outside/x.dat.tmpAAAAAA";
    WriteText(outside, "other");
    std::filesystem::last_write_time(outside, old);
    std::filesystem::create_directory_symlink(root + "/outside", savePrefix + "link");

    DsCaptureConsole(true, [] { LoadSave_RemoveStaleTempFiles(); });
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(savePrefix + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(savePrefix + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(LoadSaveTest, TheReasonAFileCannotBeReadNamesItsCause)
{
    WriteText(work + "/ok.bin", "x");
    EXPECT_EQ(LoadSave_WholeFileProblem((work + "/ok.bin").c_str()), "");
    EXPECT_EQ(LoadSave_WholeFileProblem((work + "/missing.bin").c_str()), "not found");
    EXPECT_EQ(LoadSave_WholeFileProblem((work + "/ok.bin/below").c_str()), "not found");
    EXPECT_EQ(LoadSave_WholeFileProblem(work.c_str()), "it is a folder");
    EXPECT_EQ(LoadSave_WholeFileProblem(""), "no file was named");
    if (geteuid() != 0) {   // the superuser reads every file
        chmod((work + "/ok.bin").c_str(), 0);
        EXPECT_EQ(LoadSave_WholeFileProblem((work + "/ok.bin").c_str()), "permission denied");
    }
}

TEST_F(LoadSaveTest, AFileLargerThanTheLargestBlockIsRefusedBeforeReading)
{
    // Sparse files: no disk space is used.
    for (const uint64_t size : {uint64_t(MEM_MAX_BLOCK) + 1, uint64_t(0x7FFFFFF0u), uint64_t(0x80000000u)}) {
        const std::string path = work + "/big.bin";
        {
            std::ofstream(path, std::ios::binary).put('x');
        }
        std::filesystem::resize_file(path, size);
        uint32_t length = 7;
        EXPECT_EQ(LoadSave_ReadWholeFile(path.c_str(), &length), nullptr) << size;
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(LoadSave_WholeFileProblem(path.c_str()),
                  "it is too large: " + std::to_string(size) + " bytes, at most " + std::to_string(MEM_MAX_BLOCK) +
                      " can be read");
    }
}

TEST_F(LoadSaveTest, GameFilesMatchWithoutLetterCase)
{
    WriteText(gameFolder + "Data/Locale/English.txt", "hello");
    EXPECT_TRUE(LoadSave_BundleFileExists("data\\locale\\english.txt"));
    uint32_t length = 0;
    uint8_t* data = LoadSave_ReadBundleFile("DATA/LOCALE/ENGLISH.TXT", &length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size_t(length)), "hello");
    MemoryManager_Free(data);
    EXPECT_FALSE(LoadSave_BundleFileExists("data\\locale\\french.txt"));
}

TEST_F(LoadSaveTest, XdgSaveFolderPrefix)
{
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    char* prefix = LoadSave_XdgSaveFolderPrefix("Loomcraft");
    EXPECT_EQ(std::string(prefix), root + "/xdg/Loomcraft/");
    MemoryManager_Free(prefix);
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    prefix = LoadSave_XdgSaveFolderPrefix("Loomcraft");
    if (home != nullptr && home[0] != 0) {
        EXPECT_EQ(std::string(prefix), std::string(home) + "/.local/share/Loomcraft/");
    }
    MemoryManager_Free(prefix);
    prefix = LoadSave_XdgSaveFolderPrefix("");
    EXPECT_STREQ(prefix, "");
    MemoryManager_Free(prefix);
    if (savedXdg != nullptr) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

} // namespace loadsave_test
