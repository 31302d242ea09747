// The file family: its registration order, the legacy current file, folder
// search, file and folder operations (confined to the save location), zip
// extraction, the registry pairs, parameters and launching programs.
#include "Files/Function/Function_File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

#include "../Support/LoadSaveTestUtil.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Function/Function_Ini.h"
#include "Files/IO/IO_BufferFile.h"
#include "Win32/CommandLine.h"
#include "support/BuiltinTestUtil.h"

namespace filefamily_test {

namespace fs = std::filesystem;

TEST(FileFamily, RegistersItsBuiltinsInTheFamilysOrder)
{
    BuiltinTableScope scope;
    RegisterFileFunctions();
    const std::vector<std::pair<const char*, int>> expected = {
        {"file_bin_open", 2}, {"file_bin_rewrite", 1}, {"file_bin_close", 1}, {"file_bin_position", 1},
        {"file_bin_size", 1}, {"file_bin_seek", 2}, {"file_bin_read_byte", 1}, {"file_bin_write_byte", 2},
        {"file_text_open_from_string", 1}, {"file_text_open_read", 1}, {"file_text_open_write", 1},
        {"file_text_open_append", 1}, {"file_text_close", 1}, {"file_text_read_string", 1},
        {"file_text_read_real", 1}, {"file_text_readln", 1}, {"file_text_eof", 1}, {"file_text_eoln", 1},
        {"file_text_write_string", 2}, {"file_text_write_real", 2}, {"file_text_writeln", 1},
        {"file_open_read", 1}, {"file_open_write", 1}, {"file_open_append", 1}, {"file_close", 0},
        {"file_read_string", 0}, {"file_read_real", 0}, {"file_readln", 0}, {"file_eof", 0},
        {"file_write_string", 1}, {"file_write_real", 1}, {"file_writeln", 0},
        {"file_exists", 1}, {"file_delete", 1}, {"file_rename", 2}, {"file_copy", 2}, {"directory_exists", 1},
        {"directory_create", 1}, {"directory_destroy", 1}, {"file_find_first", 2}, {"file_find_next", 0},
        {"file_find_close", 0}, {"file_attributes", 2},
        {"filename_name", 1}, {"filename_path", 1}, {"filename_dir", 1}, {"filename_drive", 1}, {"filename_ext", 1},
        {"filename_change_ext", 2},
        {"execute_program", 3}, {"execute_shell", 2}, {"parameter_count", 0}, {"parameter_string", 1},
        {"environment_get_variable", 1}, {"registry_write_string", 2}, {"registry_write_real", 2},
        {"registry_read_string", 1}, {"registry_read_real", 1}, {"registry_exists", 1},
        {"registry_write_string_ext", 3}, {"registry_write_real_ext", 3}, {"registry_read_string_ext", 2},
        {"registry_read_real_ext", 2}, {"registry_exists_ext", 2}, {"registry_set_root", 1},
        {"ini_open_from_string", 1}, {"ini_open", 1}, {"ini_close", 0}, {"ini_read_string", 3},
        {"ini_read_real", 3}, {"ini_write_string", 3}, {"ini_write_real", 3}, {"ini_key_exists", 2},
        {"ini_section_exists", 1}, {"ini_key_delete", 2}, {"ini_section_delete", 1},
        {"http_post_string", 2}, {"http_get", 1}, {"http_get_file", 2}, {"http_request", 4},
        {"json_encode", 1}, {"json_decode", 1}, {"zip_unzip", 2},
    };
    ASSERT_EQ(expected.size(), 83u);
    ASSERT_EQ(g_BuiltinFunctionCount, 83);
    for (int i = 0; i < 83; ++i) {
        EXPECT_STREQ(g_BuiltinFunctions[i].name, expected[size_t(i)].first) << i;
        EXPECT_EQ(g_BuiltinFunctions[i].argCount, expected[size_t(i)].second) << expected[size_t(i)].first;
    }
    // Everything but HTTP and JSON (other modules) has its handler here.
    for (int i = 0; i < 76; ++i) EXPECT_FALSE(Builtin_IsNotBuilt(expected[size_t(i)].first)) << i;
    EXPECT_FALSE(Builtin_IsNotBuilt("zip_unzip"));
}

class FileFamilyTest : public LoadSaveTest {
protected:
    void SetUp() override
    {
        LoadSaveTest::SetUp();
        RegisterFileFunctions();
    }
    void TearDown() override
    {
        LegacyFile_Close();
        FileFind_Clear();
        Registry_Clear();
        File_ResetHandleTables();
        Ini_CloseCurrent();
        CodeError_Reset();
        LoadSaveTest::TearDown();
    }
    static SeenReport Seen(const char* name, TestValue& r, std::initializer_list<TestArg> args)
    {
        return ReportSeenDuring([&] { CallBuiltin(name, r, args); });
    }
    BuiltinTableScope scope;
};

// ---- The legacy current file --------------------------------------------------------------

TEST_F(FileFamilyTest, LegacyWritesLandInTheSaveFolderWithCarriageReturns)
{
    TestValue r;
    CallBuiltin("file_open_write", r, {"notes.txt"});
    CallBuiltin("file_write_string", r, {"first"});
    CallBuiltin("file_writeln", r, {});
    CallBuiltin("file_write_string", r, {"second"});
    CallBuiltin("file_writeln", r, {});
    CallBuiltin("file_write_real", r, {3.5});
    CallBuiltin("file_close", r, {});
    EXPECT_EQ(Saved("notes.txt"), "first\r\nsecond\r\n    3.5000");
    EXPECT_FALSE(fs::exists(work + "/notes.txt")) << "never the working folder";

    CallBuiltin("file_open_append", r, {"notes.txt"});
    CallBuiltin("file_write_string", r, {"!"});
    CallBuiltin("file_close", r, {});
    EXPECT_EQ(Saved("notes.txt"), "first\r\nsecond\r\n    3.5000!");

    // The line end that ends a read is consumed.
    CallBuiltin("file_open_read", r, {"notes.txt"});
    EXPECT_EQ(CallText("file_read_string", {}), "first");
    EXPECT_EQ(CallText("file_readln", {}), "second\n");
    EXPECT_EQ(CallReal("file_read_real", {}), 3.5);
    EXPECT_EQ(CallReal("file_eof", {}), 0.0);
    EXPECT_EQ(CallText("file_read_string", {}), "!");
    EXPECT_EQ(CallReal("file_eof", {}), 1.0);
    EXPECT_EQ(CallText("file_read_string", {}), "");

    // Outside the save folder nothing is written.
    CallBuiltin("file_open_write", r, {(root + "/outside.txt").c_str()});
    EXPECT_TRUE(Seen("file_write_string", r, {"x"}).Contains("File not opened for writing."));
    EXPECT_FALSE(fs::exists(root + "/outside.txt"));
    // Nor through a relative name that climbs out of it, for writing or appending.
    for (const char* open : {"file_open_write", "file_open_append"}) {
        CallBuiltin(open, r, {"../climbed.txt"});
        EXPECT_TRUE(Seen("file_write_string", r, {"x"}).Contains("File not opened for writing.")) << open;
        CallBuiltin("file_close", r, {});
    }
    EXPECT_FALSE(fs::exists(root + "/share/climbed.txt"));
    EXPECT_FALSE(fs::exists(root + "/climbed.txt"));
}

TEST_F(FileFamilyTest, LegacyReadsAndTheirErrors)
{
    TestValue r;
    WriteText(gameFolder + "shipped.txt", "abc");
    CallBuiltin("file_open_read", r, {"shipped.txt"});
    EXPECT_EQ(CallText("file_read_string", {}), "abc");
    EXPECT_EQ(CallReal("file_eof", {}), 1.0);
    EXPECT_EQ(CallReal("file_read_real", {}), 0.0);
    EXPECT_TRUE(Seen("file_write_string", r, {"x"}).Contains("File not opened for writing."));

    CallBuiltin("file_open_read", r, {"missing.txt"});   // silent
    EXPECT_TRUE(Seen("file_read_string", r, {}).Contains("File not opened for reading."));
    EXPECT_TRUE(Seen("file_eof", r, {}).Contains("File is not opened for reading."));
    EXPECT_TRUE(Seen("file_open_write", r, {""}).Contains("Error opening file for writing."));
    EXPECT_TRUE(Seen("file_open_append", r, {5}).Contains("Error opening file for appending."));

    // A long line is read 1024 characters at a time.
    WriteText(savePrefix + "long.txt", std::string(1500, 'x') + "\n");
    CallBuiltin("file_open_read", r, {"long.txt"});
    EXPECT_EQ(CallText("file_readln", {}).size(), 1024u);
    EXPECT_EQ(CallText("file_readln", {}), std::string(476, 'x') + "\n");
}

TEST_F(FileFamilyTest, ARestartLeavesNoFileOpenFromTheRunBefore)
{
    TestValue r;
    CallBuiltin("file_open_write", r, {"legacy.txt"});
    const double text = CallReal("file_text_open_write", {"handle.txt"});
    EXPECT_EQ(text, 1.0);
    {
        BuiltinTableScope restart;
        RegisterFileFunctions();
        EXPECT_TRUE(Seen("file_write_string", r, {"x"}).Contains("File not opened for writing."));
        // The handle table starts empty again: the first handle is free.
        EXPECT_EQ(CallReal("file_text_open_write", {"again.txt"}), 1.0);
        CallBuiltin("file_text_close", r, {1});
    }
}

// ---- Search ------------------------------------------------------------------------------------

TEST_F(FileFamilyTest, FindMergesTheSaveFolderThenTheGameFolderWithoutDuplicates)
{
    WriteText(savePrefix + "c.char", "");
    WriteText(savePrefix + "A.CHAR", "");
    WriteText(savePrefix + "notes.txt", "");
    WriteText(gameFolder + "A.char", "");
    WriteText(gameFolder + "b.char", "");
    fs::create_directories(gameFolder + "d.char");
    EXPECT_EQ(CallText("file_find_next", {}), "") << "no search yet";
    EXPECT_EQ(CallText("file_find_first", {"*.char", 0}), "A.CHAR");
    EXPECT_EQ(CallText("file_find_next", {}), "c.char");
    EXPECT_EQ(CallText("file_find_next", {}), "b.char");
    EXPECT_EQ(CallText("file_find_next", {}), "");
    EXPECT_EQ(CallText("file_find_next", {}), "");
    TestValue r;
    CallBuiltin("file_find_close", r, {});
    EXPECT_EQ(CallText("file_find_next", {}), "");

    // With fa_directory folders are listed as well.
    EXPECT_EQ(CallText("file_find_first", {"?.CHAR", 16}), "A.CHAR");
    std::vector<std::string> all;
    for (std::string n = "A.CHAR"; !n.empty(); n = CallText("file_find_next", {})) all.push_back(n);
    EXPECT_EQ(all, (std::vector<std::string>{"A.CHAR", "c.char", "b.char", "d.char"}));

    // fa_readonly alone: read-only files only, no folders.
    chmod((gameFolder + "b.char").c_str(), 0444);
    EXPECT_EQ(CallText("file_find_first", {"*.char", 1}), "b.char");
    EXPECT_EQ(CallText("file_find_next", {}), "");
    EXPECT_EQ(CallText("file_find_first", {"*.none", 0}), "");
    EXPECT_EQ(CallReal("file_attributes", {"b.char", 0}), 33.0);   // read-only archive
    EXPECT_EQ(CallReal("file_attributes", {5, 0}), 0.0);           // a number is no name
}

// ---- Files and folders ---------------------------------------------------------------------------

TEST_F(FileFamilyTest, OnlyFilesOfTheSaveLocationAreChanged)
{
    WriteText(gameFolder + "shipped.dat", "game");
    EXPECT_EQ(CallReal("file_exists", {"shipped.dat"}), 1.0);
    EXPECT_EQ(CallReal("file_delete", {"shipped.dat"}), 0.0);
    EXPECT_TRUE(fs::exists(gameFolder + "shipped.dat"));
    EXPECT_EQ(CallReal("file_rename", {"shipped.dat", "moved.dat"}), 0.0);

    // A copy of a game file is written into the save location.
    EXPECT_EQ(CallReal("file_copy", {"shipped.dat", "sub/copy.dat"}), 0.0);
    EXPECT_EQ(Saved("sub/copy.dat"), "game");
    EXPECT_EQ(CallReal("file_copy", {"sub/copy.dat", "sub/copy.dat"}), 0.0);   // onto itself: kept
    EXPECT_EQ(Saved("sub/copy.dat"), "game");
    EXPECT_EQ(CallReal("file_copy", {"nothing.dat", "x.dat"}), -1.0);
    EXPECT_EQ(CallReal("file_copy", {"shipped.dat", (root + "/out.dat").c_str()}), -1.0);
    EXPECT_FALSE(fs::exists(root + "/out.dat"));

    EXPECT_EQ(CallReal("file_rename", {"sub/copy.dat", "renamed.dat"}), 1.0);
    EXPECT_EQ(Saved("renamed.dat"), "game");
    EXPECT_EQ(CallReal("file_delete", {"renamed.dat"}), 1.0);
    EXPECT_EQ(CallReal("file_exists", {"renamed.dat"}), 0.0);
    EXPECT_EQ(CallReal("file_exists", {7}), 0.0);
}

TEST_F(FileFamilyTest, FoldersAreMadeTestedAndDestroyedInTheSaveLocation)
{
    EXPECT_EQ(CallReal("directory_create", {"cache\\areas"}), 1.0);
    EXPECT_TRUE(fs::is_directory(savePrefix + "cache/areas"));
    EXPECT_EQ(CallReal("directory_exists", {"cache"}), 1.0);
    fs::create_directories(gameFolder + "Data");
    EXPECT_EQ(CallReal("directory_exists", {"data"}), 1.0);   // game folder, any letter case
    EXPECT_EQ(CallReal("directory_exists", {"nothing"}), 0.0);

    WriteText(savePrefix + "cache/areas/a1.bin", "1");
    TestValue r;
    CallBuiltin("directory_destroy", r, {"cache"});
    EXPECT_FALSE(fs::exists(savePrefix + "cache"));
    EXPECT_TRUE(fs::is_directory(savePrefix));
}

TEST_F(FileFamilyTest, DirectoryDestroyNeverRemovesTheSaveFolderNorFollowsLinks)
{
    WriteText(savePrefix + "keep.dat", "k");
    WriteText(root + "/outside/precious.dat", "p");
    fs::create_directories(savePrefix + "real");
    fs::create_symlink(root + "/outside", savePrefix + "link");
    fs::create_directories(root + "/outside/sub");
    WriteText(root + "/outside/sub/inner.dat", "i");
    TestValue r;
    for (const std::string& name : std::vector<std::string>{".", "", "link", "link/sub", "real/..", savePrefix + "."}) {
        CallBuiltin("directory_destroy", r, {name.c_str()});
    }
    EXPECT_TRUE(fs::exists(savePrefix + "keep.dat"));
    EXPECT_TRUE(fs::exists(root + "/outside/precious.dat"));
    EXPECT_TRUE(fs::exists(root + "/outside/sub/inner.dat"));
    EXPECT_TRUE(fs::is_symlink(savePrefix + "link"));

    // A link inside a destroyed folder is removed, not followed.
    fs::create_symlink(root + "/outside", savePrefix + "real/inner_link");
    CallBuiltin("directory_destroy", r, {"real"});
    EXPECT_FALSE(fs::exists(savePrefix + "real"));
    EXPECT_TRUE(fs::exists(root + "/outside/precious.dat"));
}

// ---- Zip ----------------------------------------------------------------------------------------------

TEST_F(FileFamilyTest, UnzipExtractsEveryEntryBelowTheMappedFolder)
{
    const std::string archive = gameFolder + "pack.zip";
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"one.txt", "1"}, {"two.txt", "22"}, {"deep/three.txt", "333"}};
    for (const auto& [name, text] : entries) {
        zip_source_t* source = zip_source_buffer(z, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);

    EXPECT_EQ(CallReal("zip_unzip", {"pack.zip", "unpacked"}), 3.0);
    EXPECT_EQ(Saved("unpacked/one.txt"), "1");
    EXPECT_EQ(Saved("unpacked/deep/three.txt"), "333");
    EXPECT_EQ(CallReal("zip_unzip", {"missing.zip", "unpacked"}), 0.0);

    TestValue r;
    const SeenReport count = Seen("zip_unzip", r, {"pack.zip"});
    EXPECT_TRUE(count.Contains("Wrong number of arguments to function or script.")) << count.text;
    EXPECT_FALSE(count.fatal);
    EXPECT_TRUE(Seen("zip_unzip", r, {"pack.zip", 3}).Contains("Wrong type of arguments to zip_unzip()"));
}

// ---- Registry, parameters, environment, launch -----------------------------------------------------------

TEST_F(FileFamilyTest, RegistryPairsLiveInMemoryWithNamesInAnyCase)
{
    TestValue r;
    CallBuiltin("registry_write_string", r, {"Volume", "loud"});
    CallBuiltin("registry_write_real", r, {"Speed", 1.5});
    CallBuiltin("registry_write_string", r, {"Name", "Ann"});
    CallBuiltin("registry_write_string", r, {"volume", "quiet"});   // the same entry
    for (const char* name : {"VOLUME", "speed", "name"}) EXPECT_EQ(CallReal("registry_exists", {name}), 1.0) << name;
    EXPECT_EQ(CallText("registry_read_string", {"Volume"}), "quiet");
    EXPECT_EQ(CallText("registry_read_string", {"SPEED"}), "1.500000");
    EXPECT_EQ(CallReal("registry_read_real", {"speed"}), 1.5);
    EXPECT_EQ(CallReal("registry_read_real", {"name"}), 0.0);
    EXPECT_EQ(CallText("registry_read_string", {"never"}), "");
    EXPECT_EQ(CallReal("registry_read_real", {"never"}), 0.0);
    EXPECT_EQ(CallReal("registry_exists", {"never"}), 0.0);
    // Numbers are never taken for texts; a missing value is no value.
    CallBuiltin("registry_write_string", r, {7, "x"});
    CallBuiltin("registry_write_string", r, {"Empty", 7});
    EXPECT_EQ(CallReal("registry_exists", {"Empty"}), 1.0);
    EXPECT_EQ(CallText("registry_read_string", {"Empty"}), "");
    // The forms with a key do nothing.
    CallBuiltin("registry_write_string_ext", r, {"key", "Volume", "x"});
    EXPECT_EQ(CallText("registry_read_string_ext", {"key", "Volume"}), "");
    EXPECT_EQ(CallReal("registry_exists_ext", {"key", "Volume"}), 0.0);
}

TEST_F(FileFamilyTest, ParametersAndTheEnvironment)
{
    CommandLine_Parse("loomcraft -game \"my games/a.win\"");
    EXPECT_EQ(CallReal("parameter_count", {}), 3.0);
    EXPECT_EQ(CallText("parameter_string", {2}), "my games/a.win");
    EXPECT_EQ(CallText("parameter_string", {0.4}), "loomcraft");
    EXPECT_EQ(CallText("parameter_string", {-1}), "");
    EXPECT_EQ(CallText("parameter_string", {3}), "");
    ProgramParameters_Clear();
    CommandLine_Parse(nullptr);

    setenv("LOOMCRAFT_TEST_VAR", "value here", 1);
    EXPECT_EQ(CallText("environment_get_variable", {"LOOMCRAFT_TEST_VAR"}), "value here");
    unsetenv("LOOMCRAFT_TEST_VAR");
    EXPECT_EQ(CallText("environment_get_variable", {"LOOMCRAFT_TEST_VAR"}), "");
}

TEST_F(FileFamilyTest, ProgramsStartWithAnArgumentVectorNeverAShell)
{
    // The parameters reach the program as arguments: a quoted part stays one
    // argument and shell syntax is plain text.
    const std::string out = savePrefix + "args.txt";
    fs::create_directories(savePrefix);
    const std::string params = "-c \"printf '%s|' \\\"$@\\\" > '" + out + "'\" sh one 'two; touch " + root +
                               "/pwned'";
    EXPECT_EQ(CallReal("execute_program", {"/bin/sh", params.c_str(), 1}), 0.0);
    std::ifstream in(out);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "one|'two;|touch|" + root + "/pwned'|");
    EXPECT_FALSE(fs::exists(root + "/pwned"));

    EXPECT_EQ(CallReal("execute_program", {(root + "/no_such_program").c_str(), "", 1}), -1.0);
    EXPECT_EQ(CallReal("execute_shell", {"", "x"}), 0.0);
    EXPECT_EQ(CallReal("execute_shell", {5, "x"}), 0.0);
}

} // namespace filefamily_test
