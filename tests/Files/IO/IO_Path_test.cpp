#include "Files/IO/IO_Path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "../Support/LoadSaveTestUtil.h"
#include "Platform/MemoryManager.h"
#include "support/ValueTestUtil.h"

namespace iopath_test {

std::string Take(char* text)
{
    std::string s = text != nullptr ? text : "<null>";
    MemoryManager_Free(text);
    return s;
}

TEST(IOPath, PathPieces)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* drive;
        const char* ext;
    } cases[] = {
        {"C:\\games\\save.dat", "C:\\games", "save.dat", "C:", ".dat"},
        {"a/b\\c.tar.gz", "a/b", "c.tar.gz", "", ".gz"},
        {"a.b\\c", "a.b", "c", "", ""},
        {"dir/file", "dir", "file", "", ""},
        {"plain", "", "plain", "", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Take(Path_GetFolder(c.path)), c.folder) << c.path;
        EXPECT_EQ(Take(Path_GetName(c.path)), c.name) << c.path;
        EXPECT_EQ(Take(Path_GetDrive(c.path)), c.drive) << c.path;
        EXPECT_EQ(Take(Path_GetExtension(c.path)), c.ext) << c.path;
    }
    char text[] = "folder\\";
    Path_StripTrailingBackslash(text);
    EXPECT_STREQ(text, "folder");
    EXPECT_TRUE(Path_IsDotEntry(".."));
    EXPECT_FALSE(Path_IsDotEntry("..."));
}

TEST(IOPath, FullPathsResolveDotsByText)
{
    EXPECT_EQ(Path_Full("/a/./b/../c"), "/a/c");
    EXPECT_EQ(Path_Full("\\a\\\\b\\"), "/a/b/");
    EXPECT_EQ(Path_Full("/../../x"), "/x");
    EXPECT_EQ(Path_Full("c:\\x\\..\\y"), "c:/y");
    char* cwd = File_WorkingDirectory();
    EXPECT_EQ(Path_Full("rel\\f.txt"), std::string(cwd) + "/rel/f.txt");
    MemoryManager_Free(cwd);
    std::string rest;
    EXPECT_TRUE(Path_IsInside("/a/b/c", "/a/b/", &rest));
    EXPECT_EQ(rest, "c");
    EXPECT_FALSE(Path_IsInside("/a/bc", "/a/b", &rest));
    EXPECT_TRUE(Path_IsInside("/a/b", "/a/b", &rest));
    EXPECT_EQ(rest, "");
}

TEST(IOPath, ChangeExtension)
{
    EXPECT_EQ(Take(Filename_ChangeExt("a.b\\c", ".txt")), "a.txt");
    EXPECT_EQ(Take(Filename_ChangeExt("c", "txt")), "c.txt");
    EXPECT_EQ(Take(Filename_ChangeExt("c", ".txt")), "c.txt");
    EXPECT_EQ(Take(Filename_ChangeExt("c", "")), "c");
    EXPECT_EQ(Take(Filename_ChangeExt("c.png", "txt")), "ctxt");
    EXPECT_EQ(Take(Filename_ChangeExt(nullptr, "txt")), "");
    EXPECT_EQ(Take(Filename_ChangeExt("c", nullptr)), "");
}

TEST_F(LoadSaveTest, FilenamePathLooksUpBareNames)
{
    WriteText(gameFolder + "shipped.txt", "x");
    EXPECT_EQ(Take(Filename_Path("shipped.txt")), gameFolder.substr(0, gameFolder.size() - 1) + "\\");
    EXPECT_EQ(Take(Filename_Dir("shipped.txt")), gameFolder.substr(0, gameFolder.size() - 1));
    WriteText(savePrefix + "shipped.txt", "y");   // the save folder comes first
    EXPECT_EQ(Take(Filename_Path("shipped.txt")), savePrefix.substr(0, savePrefix.size() - 1) + "\\");
    EXPECT_EQ(Take(Filename_Path("nowhere.txt")), "");
    EXPECT_EQ(Take(Filename_Path("dir\\file.txt")), "dir\\");
    EXPECT_EQ(Take(Filename_Dir("dir\\file.txt")), "dir");
    EXPECT_EQ(Take(Filename_Name("dir\\file.txt")), "file.txt");
    EXPECT_EQ(ErrorRaisedBy([] { MemoryManager_Free(Filename_Path(nullptr)); })
                  .find("null string passed to filename_path") != std::string::npos,
              true);
    EXPECT_NE(ErrorRaisedBy([] { MemoryManager_Free(Filename_Dir(nullptr)); }).find("null string passed to filename_dir"),
              std::string::npos);
}

TEST_F(LoadSaveTest, FoldersAreCreatedAndDeleted)
{
    const std::string deep = root + "/t/a/b/c";
    EXPECT_TRUE(Directory_CreatePath((deep + "\\").c_str()));
    EXPECT_TRUE(Directory_Exists(deep.c_str()));
    EXPECT_TRUE(Directory_CreatePath(deep.c_str()));   // already there
    EXPECT_FALSE(Directory_CreatePath(""));
    EXPECT_FALSE(Directory_CreatePath("nosep"));       // no separator: no parent
    File_EnsureFolder((root + "/u/v/file.txt").c_str());
    EXPECT_TRUE(Directory_Exists((root + "/u/v").c_str()));
    WriteText(deep + "/f.txt", "x");
    EXPECT_TRUE(File_Exists((deep + "/f.txt").c_str()));
    EXPECT_FALSE(File_Exists(deep.c_str()));
    EXPECT_FALSE(File_Exists("/dev/null"));
    // A read-only folder inside, and a link to a folder outside that must survive.
    WriteText(root + "/keep/precious.txt", "keep");
    std::filesystem::create_directory_symlink(root + "/keep", root + "/t/a/link");
    chmod((root + "/t/a/b").c_str(), 0500);
    Directory_DeleteTree((root + "/t").c_str());
    EXPECT_FALSE(std::filesystem::exists(root + "/t"));
    EXPECT_TRUE(File_Exists((root + "/keep/precious.txt").c_str()));
}

TEST_F(LoadSaveTest, TemporaryFoldersNeverCollide)
{
    const std::string base = root + "/tmpbase";
    std::srand(1234);
    const std::string first = File_CreateTempFolderIn(base);
    ASSERT_FALSE(first.empty());
    std::srand(1234);   // the same name comes up first again and is skipped
    const std::string second = File_CreateTempFolderIn(base);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(base + "/zq_ttt_", 0), 0u);
    struct stat st;
    ASSERT_EQ(stat(second.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const char* saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    setenv("TMPDIR", base.c_str(), 1);
    EXPECT_EQ(File_ChooseTempFolder(), base);
    File_InitTempFolder();
    char* made = File_TempDirectory();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Directory_Exists(made));
    const std::string madePath = made;
    MemoryManager_Free(made);
    File_RemoveTempFolder();
    EXPECT_FALSE(Directory_Exists(madePath.c_str()));
    EXPECT_EQ(File_TempDirectory(), nullptr);
    if (saved != nullptr) setenv("TMPDIR", keep.c_str(), 1);
    else unsetenv("TMPDIR");
}

} // namespace iopath_test
