// The manifest reader of the build-time tools: kind files with their
// properties, the errors of damaged files, and the handler names that give
// the stand-in objects their events.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tools/Manifest_Read.h"

namespace manifest_read_test {

// A manifest folder: every kind file empty unless given.
class ManifestReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = ::testing::TempDir() + "manifest_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        files = {{"objects.tsv", "# index\tname\tindex_is\tparent\tsprite\tmask\tdepth\tvisible\tsolid\tpersistent\n"
                                 "1\tactor\tstated\t-\t-\t-\t-\t-\t-\t-\n"
                                 "0\tobj_pet\tstated\tactor\t-\t-\t-50\t-\t-\t-\n"
                                 "2\tobj_pet_wolf\tassigned\tobj_pet\tspr_wolf\t-\t-\t1\t0\t0\n"},
                 {"sprites.tsv", "# index\tname\tindex_is\twidth\theight\txorigin\tyorigin\tframes\n"
                                 "7\tspr_wolf\tstated\t32\t24\t16\t20\t6\n"},
                 {"rooms.tsv", "# index\tname\tindex_is\twidth\theight\tspeed\n0\tbootroom\tstated\t4000\t4000\t60\n"},
                 {"room_instances.tsv", "# room, object, x, y\nbootroom\tactor\t160\t192\n"}};
        for (const std::string& kind : Manifest::Kinds())
            if (!files.count(Manifest_FileOf(kind))) files[Manifest_FileOf(kind)] = "# index\tname\tindex_is\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    bool Read(Manifest* m, std::string* error)
    {
        for (const auto& [name, text] : files) {
            std::ofstream out(folder + "/" + name, std::ios::trunc);
            out << text;
        }
        return Manifest_Read(folder, m, error);
    }

    std::string folder;
    std::map<std::string, std::string> files;
};

TEST_F(ManifestReadTest, ReadsEntriesSortedByIndexWithTheirStatedProperties)
{
    Manifest m;
    std::string error;
    ASSERT_TRUE(Read(&m, &error)) << error;

    const std::vector<ManifestEntry>& objects = m.Of("object");
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].name, "obj_pet");
    EXPECT_EQ(objects[0].Text("parent"), "actor");
    EXPECT_EQ(objects[0].Int("depth", 0), -50);
    EXPECT_EQ(objects[1].Text("parent"), "");        // "-": not stated
    EXPECT_EQ(objects[1].Int("depth", 7), 7);
    EXPECT_TRUE(objects[1].stated);
    EXPECT_FALSE(objects[2].stated);
    EXPECT_EQ(m.IndexOf("object", "obj_pet_wolf"), 2);
    EXPECT_EQ(m.IndexOf("object", "spr_wolf"), -1);
    EXPECT_EQ(m.SlotCount("sprite"), 8);              // one past the highest index
    EXPECT_EQ(m.SlotCount("sound"), 0);
    EXPECT_EQ(m.Of("sprite")[0].Int("frames", 1), 6);
    ASSERT_EQ(m.roomInstances.size(), 1u);
    EXPECT_EQ(m.roomInstances[0].object, "actor");
    EXPECT_EQ(m.roomInstances[0].y, 192);
}

TEST_F(ManifestReadTest, DamagedFilesAreRefusedWithTheFileAndLine)
{
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"an index used twice", "sounds.tsv", "# index\tname\tindex_is\n3\tsnd_a\tstated\n3\tsnd_b\tassigned\n",
         "sounds.tsv:3: index or name used twice"},
        {"a name used twice", "sounds.tsv", "# index\tname\tindex_is\n3\tsnd_a\tstated\n4\tsnd_a\tassigned\n",
         "sounds.tsv:3: index or name used twice"},
        {"a negative index", "sounds.tsv", "# index\tname\tindex_is\n-1\tsnd_a\tstated\n", "sounds.tsv:2: malformed"},
        {"an index that is no number", "sounds.tsv", "# index\tname\tindex_is\n3x\tsnd_a\tstated\n",
         "sounds.tsv:2: malformed"},
        {"a missing field", "rooms.tsv", "# index\tname\tindex_is\twidth\theight\tspeed\n0\tbootroom\tstated\t1\t2\n",
         "rooms.tsv:2: malformed"},
        {"an unknown index kind", "sounds.tsv", "# index\tname\tindex_is\n3\tsnd_a\tguessed\n", "sounds.tsv:2: malformed"},
        {"an instance of an unknown object", "room_instances.tsv", "bootroom\tnobody\t0\t0\n",
         "room_instances.tsv:1: unknown room or object"},
        {"an instance without a position", "room_instances.tsv", "bootroom\tactor\t0\n", "room_instances.tsv:1: malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        files[c.file] = c.text;
        Manifest m;
        std::string error;
        EXPECT_FALSE(Read(&m, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(ManifestReadTest, AMissingKindFileIsNamed)
{
    files.erase("timelines.tsv");
    Manifest m;
    std::string error;
    for (const auto& [name, text] : files) {
        std::ofstream out(folder + "/" + name, std::ios::trunc);
        out << text;
    }
    EXPECT_FALSE(Manifest_Read(folder, &m, &error));
    EXPECT_NE(error.find("timelines.tsv"), std::string::npos) << error;
}

TEST_F(ManifestReadTest, HandlerNamesGiveTheObjectAndItsEvent)
{
    Manifest m;
    std::string error;
    ASSERT_TRUE(Read(&m, &error)) << error;
    struct Case {
        const char* unit;
        bool ok;
        const char* object;
        uint32_t type, subtype;
    };
    const Case cases[] = {
        {"qvx_Object_actor_Create_0", true, "actor", 0, 0},
        {"qvx_Object_actor_Destroy_0", true, "actor", 1, 0},
        {"qvx_Object_actor_Alarm_11", true, "actor", 2, 11},
        {"qvx_Object_actor_Step_2", true, "actor", 3, 2},
        {"qvx_Object_actor_Other_19", true, "actor", 7, 19},   // user event 9
        {"qvx_Object_actor_Draw_64", true, "actor", 8, 64},
        {"qvx_Object_actor_KeyPress_112", true, "actor", 9, 112},
        {"qvx_Object_actor_Keyboard_74", true, "actor", 5, 74},
        // Names with "_": the longest object of the manifest that fits.
        {"qvx_Object_obj_pet_wolf_Draw_0", true, "obj_pet_wolf", 8, 0},
        {"qvx_Object_obj_pet_Other_10", true, "obj_pet", 7, 10},
        // A collision names the other object.
        {"qvx_Object_actor_Collision_obj_pet_wolf", true, "actor", 4, 2},
        {"qvx_Object_actor_Collision_nobody", false, "", 0, 0},
        {"qvx_Object_nobody_Create_0", false, "", 0, 0},
        {"qvx_Object_actor_Jump_0", false, "", 0, 0},
        {"qvx_Object_actor_Create_x", false, "", 0, 0},
        {"qvx_Object_actor_Create_", false, "", 0, 0},
        {"qvx_Script_actorMove", false, "", 0, 0},
        {"qvx_Object_", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        ManifestHandler h;
        ASSERT_EQ(Manifest_ParseHandler(c.unit, m, &h), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(h.object, c.object);
        EXPECT_EQ(h.type, c.type);
        EXPECT_EQ(h.subtype, c.subtype);
    }
}

TEST_F(ManifestReadTest, AnOutputReplacesTheOldFileWholeAndLeavesNoTemporary)
{
    const std::string path = folder + "/out.bin";
    {
        std::ofstream old(path, std::ios::binary);
        old << "an older and longer output";
    }
    const char bytes[] = {'n', 'e', 'w', '\0', 'x'};
    ASSERT_TRUE(Manifest_WriteOutput(path, bytes, sizeof bytes));
    std::ifstream in(path, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, std::string(bytes, sizeof bytes));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // A folder that is not there: a failure, and nothing is made.
    EXPECT_FALSE(Manifest_WriteOutput(folder + "/missing/out.bin", bytes, sizeof bytes));
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing"));
}

} // namespace manifest_read_test
