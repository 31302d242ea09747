// The sound group of the resource built-ins: the legacy sound list queried
// and managed by index, and a game on the new audio system, where only the
// existence and name queries answer.
#include <gtest/gtest.h>

#include <string>

#include "Files/Function/Function_Resource.h"
#include "Files/Sound/CSound.h"
#include "Files/Support/LoadSave.h"
#include "support/AudioTestUtil.h"
#include "support/BuiltinTestUtil.h"

namespace ressound_test {

class SoundBuiltinsTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        scope = new BuiltinTableScope();
        ResourceSound_Register();
    }
    void TearDown() override
    {
        delete scope;
        AudioTest::TearDown();
    }
    // A short WAV file in a folder of the test; its full path.
    std::string WavFile()
    {
        const std::string folder = TempFolder();
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), folder.c_str());
        const std::string file = folder + "click.wav";
        AudioTestUtil::WriteFile(file, AudioTestUtil::MakeWav(1, 11025, 100));
        return file;
    }
    BuiltinTableScope* scope = nullptr;
};

TEST_F(SoundBuiltinsTest, RegistrationFollowsTheTable)
{
    const char* const order[] = {"sound_exists",  "sound_get_name", "sound_name",  "sound_get_kind",
                                 "sound_get_preload", "sound_discard", "sound_restore", "sound_add",
                                 "sound_replace", "sound_delete"};
    const int counts[] = {1, 1, 1, 1, 1, 1, 1, 3, 4, 1};
    int32_t id = -1;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(Function_FindId(order[i], &id)) << order[i];
        EXPECT_EQ(id, i) << order[i];
        EXPECT_EQ(Function_GetArgCount(id), counts[i]) << order[i];
    }
}

TEST_F(SoundBuiltinsTest, TheLegacyListIsQueriedAndManagedByIndex)
{
    StartAudio(false);
    const std::string file = WavFile();
    const double id = CallReal("sound_add", {file.c_str(), 0, 0.5});   // preload at least 0.5
    ASSERT_GE(id, 0.0);
    EXPECT_EQ(CallReal("sound_exists", {id}), 1.0);
    EXPECT_EQ(CallText("sound_get_name", {id}), file);
    EXPECT_EQ(CallText("sound_name", {id}), file);
    EXPECT_EQ(CallReal("sound_get_kind", {id}), 0.0);
    EXPECT_EQ(CallReal("sound_get_preload", {id}), 1.0);
    const CSound* sound = Sound_Data(int32_t(id));
    ASSERT_GE(sound->handle, 0);
    TestValue ignored;
    CallBuiltin("sound_discard", ignored, {id});
    EXPECT_EQ(Sound_Data(int32_t(id))->handle, -1);
    CallBuiltin("sound_restore", ignored, {id});
    EXPECT_GE(Sound_Data(int32_t(id))->handle, 0);

    EXPECT_EQ(CallReal("sound_replace", {id, file.c_str(), 0, 0.49}), 1.0);
    EXPECT_EQ(CallReal("sound_get_preload", {id}), 0.0);
    EXPECT_EQ(CallReal("sound_delete", {id}), 1.0);
    EXPECT_EQ(CallReal("sound_exists", {id}), 0.0);
    EXPECT_EQ(CallText("sound_get_name", {id}), "<undefined>");
    EXPECT_EQ(CallReal("sound_get_kind", {id}), -1.0);
    EXPECT_EQ(CallReal("sound_get_preload", {id}), -1.0);
}

TEST_F(SoundBuiltinsTest, ManagingAMissingLegacySoundReportsItsText)
{
    StartAudio(false);
    const std::string file = WavFile();
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"sound_replace", "Trying to replace non-existing sound."},
        {"sound_delete", "Trying to delete non-existing sound."},
    };
    for (const auto& c : cases) {
        double result = -5;
        const SeenReport seen = ReportSeenDuring([&] {
            result = std::string(c.name) == "sound_delete" ? CallReal(c.name, {9})
                                                           : CallReal(c.name, {9, file.c_str(), 0, 1});
        });
        EXPECT_TRUE(seen.Contains(c.text)) << seen.text;
        EXPECT_FALSE(seen.fatal);
        EXPECT_EQ(result, 0.0) << c.name;
    }
    // Discarding or restoring a missing sound does nothing, silently.
    const SeenReport quiet = ReportSeenDuring([] {
        TestValue out;
        CallBuiltin("sound_discard", out, {9});
        CallBuiltin("sound_restore", out, {-1});
    });
    EXPECT_EQ(quiet.text, "");
}

TEST_F(SoundBuiltinsTest, OnTheNewAudioSystemOnlyTheQueriesAnswer)
{
    StartAudio(true);
    const int32_t data = AddWavSound("snd_jump");
    const std::string file = WavFile();
    EXPECT_EQ(CallReal("sound_exists", {data}), 1.0);
    EXPECT_EQ(CallReal("sound_exists", {data + 1}), 0.0);
    EXPECT_EQ(CallText("sound_get_name", {data}), "snd_jump");
    EXPECT_EQ(CallText("sound_get_name", {data + 7}), "<undefined>");
    // The legacy list is empty: kind and preload are -1 for any index.
    for (const double id : {double(data), 0.0, 3.0})
        for (const char* name : {"sound_get_kind", "sound_get_preload"}) EXPECT_EQ(CallReal(name, {id}), -1.0) << name;

    // The managing built-ins do nothing and write no result.
    const int32_t before = g_LegacySoundCount;
    const SeenReport seen = ReportSeenDuring([&] {
        TestValue add, replace, remove;
        CallBuiltin("sound_add", add, {file.c_str(), 0, 1});
        CallBuiltin("sound_replace", replace, {data, file.c_str(), 0, 1});
        CallBuiltin("sound_delete", remove, {data});
        EXPECT_EQ(add->Kind(), KIND_UNDEFINED);
        EXPECT_EQ(replace->Kind(), KIND_UNDEFINED);
        EXPECT_EQ(remove->Kind(), KIND_UNDEFINED);
    });
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(g_LegacySoundCount, before);
    EXPECT_EQ(CallReal("sound_exists", {data}), 1.0);
}

} // namespace ressound_test
