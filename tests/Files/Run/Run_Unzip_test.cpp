// Zip extraction: entries land under the folder in the save location, the
// names are reported, empty entries are skipped, and names that climb out of
// the folder or are absolute are refused.
#include "Files/Run/Run_Unzip.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Files/Support/DsTestUtil.h"
#include "Files/Support/LoadSave.h"

namespace unzip_test {

// Writes an archive with the entries (name, contents) at `path`.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, text] : entries) {
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class UnzipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path() / ("loomcraft_unzip_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);   // a death test's leftovers or an older run's
        std::filesystem::create_directories(root / "save");
        save = (root / "save").string() + "/";
        LoadSave_OverrideFolders(save.c_str(), save.c_str(), nullptr);
    }
    void TearDown() override
    {
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::string save;
};

TEST_F(UnzipTest, ExtractsEntriesReportsNamesAndRefusesEscapingNames)
{
    const std::string zipPath = (root / "pack.zip").string();
    WriteArchive(zipPath, {{"a.txt", "alpha"},
                           {"sub/b.txt", "beta"},
                           {"empty.txt", ""},
                           {"../evil.txt", "x"},
                           {"sub/../../evil2.txt", "x"},
                           {"/abs.txt", "x"}});
    char names[6 * 32] = {};
    int32_t count = 0;
    const std::string log = DsCaptureConsole(true, [&] { count = Command_Unzip(zipPath.c_str(), "out", 2, 32, names); });
    EXPECT_EQ(count, 6);
    EXPECT_STREQ(names, "out/a.txt");
    EXPECT_STREQ(names + 32, "out/sub/b.txt");
    EXPECT_EQ(names[64], '\0');   // only the first two names are reported
    EXPECT_EQ(ReadText(root / "save/out/a.txt"), "alpha");
    EXPECT_EQ(ReadText(root / "save/out/sub/b.txt"), "beta");
    EXPECT_FALSE(std::filesystem::exists(root / "save/out/empty.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "save/evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "save/evil2.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "evil2.txt"));
    EXPECT_FALSE(std::filesystem::exists("/abs.txt"));
    EXPECT_NE(log.find("../evil.txt"), std::string::npos) << log;
}

TEST_F(UnzipTest, AnArchiveThatCannotBeOpenedGivesZero)
{
    const std::string missing = (root / "none.zip").string();
    char names[64] = {};
    int32_t count = -1;
    const std::string log = DsCaptureConsole(true, [&] { count = Command_Unzip(missing.c_str(), "out", 1, 64, names); });
    EXPECT_EQ(count, 0);
    EXPECT_NE(log.find("Unable to open " + missing + " for decompression"), std::string::npos) << log;
}

} // namespace unzip_test
