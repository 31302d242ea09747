// IniFile: the tolerant reader, the fixed layout of the writer, lookups,
// changes and writing to the save location.
#include "Files/Base/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../Support/DsTestUtil.h"
#include "../Support/LoadSaveTestUtil.h"
#include "Platform/MemoryManager.h"

namespace inifile_test {

std::string IniWritten(IniFile& ini)
{
    char* text = ini.Flush();
    std::string s = text;
    MemoryManager_Free(text);
    return s;
}

std::string IniRoundTrip(const char* text)
{
    IniFile ini;
    ini.LoadFromText(text);
    return IniWritten(ini);
}

TEST(IniFile, ReadAndWrittenBackInReverseWithQuotesAndCrLf)
{
    EXPECT_EQ(IniRoundTrip("[a]\nk=v\n[b]\nx = two words ; comment\ny=\"quoted \" # after\n"),
              "[b]\r\ny=\"quoted\"\r\nx=\"two words\"\r\n[a]\r\nk=\"v\"\r\n");
}

TEST(IniFile, ReaderCases)
{
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        // Blanks round an unquoted value are dropped.
        {"[s]\nk =   spaced out   \n", "[s]\r\nk=\"spaced out\"\r\n"},
        // A key whose value is not on its line is dropped; "" keeps an empty value.
        {"[s]\na=\nb=\"\"\n", "[s]\r\nb=\"\"\r\n"},
        // ';' inside quotes is text; unquoted it starts a comment.
        {"[s]\nq='a;b'\nu=a;b\n", "[s]\r\nu=\"a\"\r\nq=\"a;b\"\r\n"},
        // A comment line (LF ends) before a key; the key's first character is kept.
        {"[s]\n# note\nkey=1\n; more\r\nk2=2", "[s]\r\nk2=\"2\"\r\nkey=\"1\"\r\n"},
        // Keys before the first section are ignored; the UTF-8 signature is skipped.
        {"\xEF\xBB\xBFstray=1\n[s]\nk=1\n", "[s]\r\nk=\"1\"\r\n"},
        // No '[' at all: no sections. An unterminated header ends the reading.
        {"k=1\nj=2\n", ""},
        {"[s]\nk=1\n[broken\nj=2\n", "[s]\r\nk=\"1\"\r\n"},
        // A value at the very end of the text, and one ended by the end of the text.
        {"[s]\nk=", "[s]\r\nk=\"\"\r\n"},
        {"[s]\nk=\"open", "[s]\r\nk=\"open\"\r\n"},
        // An empty section name; a line without '=' runs into the next key.
        {"[]\nstray\nk=1\n", "[]\r\nstray\nk=\"1\"\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(IniRoundTrip(c.text), c.written) << c.text;
}

TEST(IniFile, LookupsTakeTheLastInTheTextAndCompareWithCase)
{
    IniFile ini;
    ini.LoadFromText("[s]\nk=first\n[s]\nk=second\n[Case]\nn=12abc\n");
    EXPECT_STREQ(ini.ReadString("s", "k", "none"), "second");
    EXPECT_STREQ(ini.ReadString("case", "n", "none"), "none");
    EXPECT_EQ(ini.ReadInt("Case", "n", 5), 12);
    EXPECT_EQ(ini.ReadInt("Case", "missing", 5), 5);
    EXPECT_EQ(ini.FindKey("s", "K"), nullptr);
    // Both copies stay and are written back.
    EXPECT_EQ(IniWritten(ini), "[Case]\r\nn=\"12abc\"\r\n[s]\r\nk=\"second\"\r\n[s]\r\nk=\"first\"\r\n");
}

TEST(IniFile, ChangesAndDeletes)
{
    IniFile ini;
    ini.LoadFromText("[s]\nk=1\n");
    EXPECT_FALSE(ini.Dirty());
    EXPECT_TRUE(ini.SetValue("s", "k", "2"));
    EXPECT_TRUE(ini.SetValue("t", "new", nullptr));
    EXPECT_FALSE(ini.SetValue(nullptr, "k", "v"));
    EXPECT_TRUE(ini.Dirty());
    EXPECT_EQ(IniWritten(ini), "[t]\r\nnew=\"\"\r\n[s]\r\nk=\"2\"\r\n");
    EXPECT_TRUE(ini.Dirty());   // no file name: nothing was written
    EXPECT_FALSE(ini.DeleteKey("s", "x"));
    EXPECT_TRUE(ini.DeleteKey("s", "k"));
    EXPECT_TRUE(ini.DeleteSection("t"));
    EXPECT_FALSE(ini.DeleteSection("t"));
    EXPECT_EQ(IniWritten(ini), "[s]\r\n");
}

class IniFileDiskTest : public LoadSaveTest {};

TEST_F(IniFileDiskTest, ReadsFromTheSaveLocationFirstAndWritesThere)
{
    WriteText(gameFolder + "settings.ini", "[s]\nk=shipped\n");
    {
        IniFile ini("settings.ini", false);
        EXPECT_STREQ(ini.ReadString("s", "k", ""), "shipped");
        MemoryManager_Free(ini.Flush());   // unchanged: nothing written
        EXPECT_FALSE(std::filesystem::exists(savePrefix + "settings.ini"));
        ini.SetValue("s", "k", "saved");
        MemoryManager_Free(ini.Flush());
    }
    std::ifstream in(savePrefix + "settings.ini", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "[s]\r\nk=\"saved\"\r\n");
    IniFile again("settings.ini", false);
    EXPECT_STREQ(again.ReadString("s", "k", ""), "saved");

    // The command section flushes at once, changed or not.
    IniFile fresh("sub/fresh.ini", false);
    EXPECT_EQ(fresh.sections, nullptr);
    EXPECT_TRUE(fresh.SetValue("SYSTEM_COMMAND", "INI_FILE_FLUSH", "NOW"));
    EXPECT_TRUE(std::filesystem::exists(savePrefix + "sub/fresh.ini"));
    EXPECT_EQ(fresh.FindSection("SYSTEM_COMMAND"), nullptr);

    // The start-up reader prints what it read.
    WriteText(gameFolder + "options.ini", "[DEFAULT]\r\nDebug = \"1\" ; on\r\n");
    const std::string path = gameFolder + "options.ini";
    LoadSave_OverrideFolders(savePrefix.c_str(), gameFolder.c_str(), gameFolder.c_str());
    const std::string log = DsCaptureConsole(true, [&] {
        IniFile options(path.c_str(), true);
        EXPECT_EQ(options.ReadInt("DEFAULT", "Debug", 0), 1);
    });
    EXPECT_NE(log.find(path + " file contents: [DEFAULT]"), std::string::npos) << log;
}

} // namespace inifile_test
