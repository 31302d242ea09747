// Binary and text file handles through their built-ins: the read walk of a
// text, line ends, signatures, write-back at close, the handle limits and
// the error texts.
#include "Files/IO/IO_BufferFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../Support/DsTestUtil.h"
#include "../Support/LoadSaveTestUtil.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_Ini.h"
#include "support/BuiltinTestUtil.h"

namespace iofile_test {

class FileHandleTest : public LoadSaveTest {
protected:
    void SetUp() override
    {
        LoadSaveTest::SetUp();
        // The game-file folder is also the program folder, as in a run.
        LoadSave_OverrideFolders(savePrefix.c_str(), gameFolder.c_str(), gameFolder.c_str());
        RegisterFileFunctions();
    }
    void TearDown() override
    {
        File_ResetHandleTables();
        Ini_CloseCurrent();
        CodeError_Reset();
        LoadSaveTest::TearDown();
    }
    BuiltinTableScope scope;
};

SeenReport FileCall(const char* name, TestValue& r, std::initializer_list<TestArg> args)
{
    return ReportSeenDuring([&] { CallBuiltin(name, r, args); });
}

TEST_F(FileHandleTest, TheReadWalkOfAText)
{
    WriteText(gameFolder + "walk.txt", "12.5 abc\r\nx");
    for (int from = 0; from < 2; ++from) {
        const double f = from == 0 ? CallReal("file_text_open_read", {"walk.txt"})
                                   : CallReal("file_text_open_from_string", {"12.5 abc\r\nx"});
        ASSERT_EQ(f, 1.0);
        EXPECT_EQ(CallReal("file_text_read_real", {f}), 12.5);
        EXPECT_EQ(CallText("file_text_read_string", {f}), " abc");
        EXPECT_EQ(CallReal("file_text_eoln", {f}), 1.0);   // on the carriage return
        EXPECT_EQ(CallText("file_text_readln", {f}), "\r\n");
        EXPECT_EQ(CallReal("file_text_eof", {f}), 0.0);
        EXPECT_EQ(CallText("file_text_read_string", {f}), "x");
        EXPECT_EQ(CallReal("file_text_eof", {f}), 1.0);
        EXPECT_EQ(CallText("file_text_read_string", {f}), "");
        EXPECT_EQ(CallText("file_text_readln", {f}), "");
        EXPECT_EQ(CallReal("file_text_read_real", {f}), 0.0);
        TestValue r;
        CallBuiltin("file_text_close", r, {f});
    }
    // A number that is not there takes nothing.
    const double f = CallReal("file_text_open_from_string", {"  -3e2x .e5 +.5"});
    EXPECT_EQ(CallReal("file_text_read_real", {f}), -300.0);
    EXPECT_EQ(CallReal("file_text_read_real", {f}), 0.0);
    EXPECT_EQ(CallText("file_text_read_string", {f}), "x .e5 +.5");
}

TEST_F(FileHandleTest, SignaturesAndLineEnds)
{
    WriteText(gameFolder + "bom.txt", "\xEF\xBB\xBFhi");
    const double a = CallReal("file_text_open_read", {"bom.txt"});
    EXPECT_EQ(CallText("file_text_read_string", {a}), "hi");
    const double b = CallReal("file_text_open_from_string", {"\xEF\xBB\xBFhi"});
    EXPECT_EQ(CallText("file_text_read_string", {b}), "\xEF\xBB\xBFhi");

    const double w = CallReal("file_text_open_write", {"out/lines.txt"});
    ASSERT_GE(w, 1.0);
    TestValue r;
    CallBuiltin("file_text_write_string", r, {w, "a\nb\r\nc"});
    CallBuiltin("file_text_write_real", r, {w, 0.1});
    CallBuiltin("file_text_writeln", r, {w});
    CallBuiltin("file_text_write_string", r, {w, 5});   // a number is no text: nothing
    EXPECT_FALSE(std::filesystem::exists(savePrefix + "out/lines.txt"));   // not before the close
    CallBuiltin("file_text_close", r, {w});
    EXPECT_EQ(Saved("out/lines.txt"), "a\r\nb\r\nc0.1 \r\n");
}

TEST_F(FileHandleTest, AppendCopiesAShippedFileFirst)
{
    WriteText(gameFolder + "log.txt", "one");
    const double f = CallReal("file_text_open_append", {"log.txt"});
    TestValue r;
    CallBuiltin("file_text_write_string", r, {f, "\ntwo"});
    CallBuiltin("file_text_close", r, {f});
    EXPECT_EQ(Saved("log.txt"), "one\r\ntwo");
    std::ifstream shipped(gameFolder + "log.txt");
    std::string original;
    std::getline(shipped, original);
    EXPECT_EQ(original, "one");
}

TEST_F(FileHandleTest, HandleLimitsAndErrors)
{
    for (int i = 1; i <= 31; ++i) ASSERT_EQ(CallReal("file_text_open_from_string", {"x"}), double(i));
    TestValue r;
    const SeenReport full = FileCall("file_text_open_from_string", r, {"x"});
    EXPECT_TRUE(full.Contains("Cannot open another file (maximum exceeded).")) << full.text;
    EXPECT_EQ(r->real, -1.0);
    CallBuiltin("file_text_close", r, {5});
    EXPECT_EQ(FileCall("file_text_close", r, {5}).text, "");   // a free handle in range: ignored
    EXPECT_TRUE(FileCall("file_text_close", r, {0}).Contains("Trying to close text file that has not been opened."));
    EXPECT_TRUE(FileCall("file_text_close", r, {32}).Contains("Trying to close text file that has not been opened."));
    EXPECT_TRUE(FileCall("file_text_eof", r, {5}).Contains("File is not opened for reading."));
    EXPECT_TRUE(FileCall("file_text_writeln", r, {1}).Contains("File not opened for writing."));

    const std::string log = DsCaptureConsole(true, [&] {
        EXPECT_EQ(CallReal("file_text_open_read", {"missing.txt"}), -1.0);
        EXPECT_EQ(CallReal("file_text_open_read", {7}), -1.0);
        EXPECT_EQ(CallReal("file_bin_open", {"missing.bin", 0}), -1.0);
    });
    EXPECT_NE(log.find("ERROR!!! :: Failed to open file: missing.txt\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR!!! :: wrong type for filename\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Error opening binary file missing.bin\n"), std::string::npos) << log;
}

TEST_F(FileHandleTest, BinaryFiles)
{
    // Mode 2 of a missing file starts empty and makes the file at its close.
    const double rw = CallReal("file_bin_open", {"data/new.bin", 2});
    ASSERT_EQ(rw, 1.0);
    TestValue r;
    for (int b : {0x41, 0x142, 0x43}) CallBuiltin("file_bin_write_byte", r, {rw, b});
    EXPECT_EQ(CallReal("file_bin_size", {rw}), 3.0);
    EXPECT_EQ(CallReal("file_bin_position", {rw}), 3.0);
    CallBuiltin("file_bin_seek", r, {rw, 1});
    EXPECT_EQ(CallReal("file_bin_read_byte", {rw}), double(0x42));
    CallBuiltin("file_bin_close", r, {rw});
    EXPECT_EQ(Saved("data/new.bin"), "ABC");

    const double w = CallReal("file_bin_open", {"data/new.bin", 1});
    EXPECT_EQ(CallReal("file_bin_size", {w}), 0.0);   // written anew
    CallBuiltin("file_bin_write_byte", r, {w, 'z'});
    EXPECT_TRUE(FileCall("file_bin_read_byte", r, {w}).Contains("Error reading byte."));
    EXPECT_EQ(r->real, 0.0);
    CallBuiltin("file_bin_rewrite", r, {w});
    EXPECT_EQ(Saved("data/new.bin"), "z");   // the rewrite wrote what was there, then started empty
    CallBuiltin("file_bin_close", r, {w});
    EXPECT_EQ(Saved("data/new.bin"), "");

    // Mode 0 reads and never writes back; reading past the end is an error.
    WriteText(savePrefix + "data/two.bin", "hi");
    const double rd = CallReal("file_bin_open", {"data/two.bin", 0});
    CallBuiltin("file_bin_write_byte", r, {rd, 'X'});
    EXPECT_EQ(CallReal("file_bin_read_byte", {rd}), double('h'));
    EXPECT_EQ(CallReal("file_bin_read_byte", {rd}), double('i'));
    EXPECT_TRUE(FileCall("file_bin_read_byte", r, {rd}).Contains("Error reading byte."));
    CallBuiltin("file_bin_close", r, {rd});
    EXPECT_EQ(Saved("data/two.bin"), "hi");

    EXPECT_TRUE(FileCall("file_bin_close", r, {rd}).Contains("Trying to close unopened file."));
    EXPECT_TRUE(FileCall("file_bin_rewrite", r, {9}).Contains("Trying to rewrite unopened file."));
    EXPECT_TRUE(FileCall("file_bin_size", r, {40}).Contains("File is not opened."));
}

TEST_F(FileHandleTest, FilesStillOpenAtTheEndAreWrittenBack)
{
    TestValue r;
    const double bin = CallReal("file_bin_open", {"end.bin", 1});
    CallBuiltin("file_bin_write_byte", r, {bin, '1'});
    const double text = CallReal("file_text_open_write", {"end.txt"});
    CallBuiltin("file_text_write_string", r, {text, "2"});
    const double reading = CallReal("file_text_open_from_string", {"3"});
    File_CloseAll();
    EXPECT_EQ(Saved("end.bin"), "1");
    EXPECT_EQ(Saved("end.txt"), "2");
    // Every handle is free again.
    EXPECT_EQ(CallReal("file_bin_open", {"end.bin", 0}), bin);
    EXPECT_EQ(CallReal("file_text_open_from_string", {"4"}), std::min(text, reading));
}

} // namespace iofile_test
