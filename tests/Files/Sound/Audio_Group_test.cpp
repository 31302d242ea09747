// Audio groups: loading group files on the loader thread, the event 72,
// unloading, and the checks of the group file.
#include "Files/Sound/Audio_Group.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "Files/Base/Thread.h"
#include "Files/Base/Timing.h"
#include "Files/Option/Option_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsMap.h"
#include "support/AudioTestUtil.h"
#include "support/ValueTestUtil.h"

namespace {

std::map<std::string, std::string> AudioGroup_MapEntries(int32_t id)
{
    std::map<std::string, std::string> out;
    const CDS_HashMap* map = DsMap_Get(id);
    if (map == nullptr) return out;
    for (SHashNode* n = map->FirstNode(); n != nullptr; n = map->NextNode(n))
        out[TextOf(&n->entry.key)] = (n->entry.value.kind & 0xFFFFFF) == 1 ? "\"" + TextOf(&n->entry.value) + "\""
                                                                             : TextOf(&n->entry.value);
    return out;
}

} // namespace

// Game data with groups 0 ("audiogroup_default") and 1 ("music"): sound 0 in
// group 0, sounds 1 and 2 in group 1 (entries 0 and 1 of the group file).
class AudioGroupTest : public AudioDataTest {
protected:
    void SetUp() override
    {
        AudioDataTest::SetUp();
        folder = TempFolder() + "/";
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), folder.c_str());
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        FormOptions o;
        o.flags = 0x4;
        b.SetOptions(o);
        b.AddSoundChunk({{"snd_menu", 101, ".wav", "menu.wav", 0, 1.0f, 0, 0, 0},
                         {"snd_drum", 101, ".wav", "drum.wav", 0, 1.0f, 0, 1, 0},
                         {"snd_horn", 102, ".ogg", "horn.ogg", 0, 1.0f, 0, 1, 1}});
        b.AddAudioGroupChunk({"audiogroup_default", "music"});
        b.AddAudioDataChunk({AudioTestUtil::MakeWav(1, 11025, 100)});
        ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
        Sound_InitHardware();
        Audio_PrepareSounds();
    }
    void WriteGroupFile(const std::vector<uint8_t>& bytes) { AudioTestUtil::WriteFile(folder + "audiogroup1.dat", bytes); }
    std::vector<uint8_t> GroupFile()
    {
        return FormBuilder::AudioGroupFile(
            {AudioTestUtil::MakeWav(1, 22050, 300),
             AudioTestUtil::ReadFile(AudioTestUtil::TestSoundPath("tone_mono_22050.ogg"))});
    }
    // Frames until the group leaves "Loading..." (the loader thread ended).
    bool TickUntilLoaded()
    {
        for (int i = 0; i < 500; ++i) {
            Sound_Tick();
            if (g_AudioGroups.Group(1)->state != AUDIO_GROUP_LOADING) return true;
            Thread_Sleep(2);
        }
        return false;
    }
    int EventsOf(int32_t subtype)
    {
        int n = 0;
        for (const AudioTestUtil::SPostedEvent& e : AudioTestUtil::PostedEvents()) n += e.subtype == subtype ? 1 : 0;
        return n;
    }
    std::string folder;
};

TEST_F(AudioGroupTest, GroupZeroIsAlwaysLoaded)
{
    EXPECT_FALSE(g_AudioGroups.LoadFile(0));
    EXPECT_TRUE(g_AudioGroups.IsLoaded(0));
    EXPECT_EQ(g_AudioGroups.Progress(0), 100);
    EXPECT_FALSE(g_AudioGroups.IsLoaded(1));
    EXPECT_FALSE(g_AudioGroups.IsLoaded(7));
    EXPECT_EQ(g_AudioGroups.Progress(1), 0);
    EXPECT_FALSE(g_AudioGroups.LoadFile(-1));
    EXPECT_FALSE(g_AudioGroups.LoadFile(2));
    EXPECT_GE(Audio_PlaySound(0, 1.0f, 0), 400001);
}

TEST_F(AudioGroupTest, ALoadEndsWithExactlyOneEvent72AndTheSoundsPlay)
{
    EXPECT_EQ(Audio_PlaySound(1, 1.0f, 0), -1);
    EXPECT_NE(LogFind("snd_drum: Audio Group 1 is not loaded\n"), std::string::npos);
    WriteGroupFile(GroupFile());

    ASSERT_TRUE(g_AudioGroups.LoadFile(1));
    EXPECT_NE(LogFind("Audio group 1 -> Loading...\n"), std::string::npos);
    EXPECT_FALSE(g_AudioGroups.LoadFile(1));   // already loading
    EXPECT_FALSE(g_AudioGroups.IsLoaded(1));
    ASSERT_TRUE(TickUntilLoaded());
    EXPECT_TRUE(g_AudioGroups.IsLoaded(1));
    EXPECT_EQ(g_AudioGroups.Progress(1), 100);
    EXPECT_EQ(g_AudioGroups.Group(1)->prepared, 2);
    EXPECT_NE(LogFind("Audio group 1 -> Loaded\n"), std::string::npos);
    Sound_Tick();
    Sound_Tick();
    ASSERT_EQ(EventsOf(AUDIO_GROUP_LOADED_EVENT), 1);
    ASSERT_EQ(AudioTestUtil::PostedEvents().size(), 1u);
    const auto entries = AudioGroup_MapEntries(AudioTestUtil::PostedEvents()[0].mapId);
    EXPECT_EQ(entries, (std::map<std::string, std::string>{{"type", "\"audiogroup_load\""}, {"group_id", "1"}}));
    EXPECT_FALSE(g_AudioGroups.LoadFile(1));   // already loaded

    EXPECT_GT(g_AudioSounds[1]->alBuffer, 0);
    EXPECT_NE(g_AudioSounds[2]->oggData, nullptr);
    EXPECT_GE(Audio_PlaySound(1, 1.0f, 0), 400001);
    EXPECT_GE(Audio_PlaySound(2, 1.0f, 0), 400002);
}

TEST_F(AudioGroupTest, UnloadingWaitsForTheGroupsVoicesThenDeletesTheBuffers)
{
    WriteGroupFile(GroupFile());
    ASSERT_TRUE(g_AudioGroups.LoadFile(1));
    ASSERT_TRUE(TickUntilLoaded());
    const uint32_t buffer = static_cast<uint32_t>(g_AudioSounds[1]->alBuffer);
    const int32_t id = Audio_PlaySound(1, 1.0f, 1);
    ASSERT_TRUE(Audio_IsPlaying(id));

    EXPECT_FALSE(g_AudioGroups.Unload(0));
    ASSERT_TRUE(g_AudioGroups.Unload(1));
    EXPECT_EQ(g_AudioGroups.Group(1)->state, AUDIO_GROUP_UNLOADING);
    EXPECT_FALSE(Audio_IsPlaying(id));   // soft-stopped at once
    EXPECT_FALSE(g_AudioGroups.LoadFile(1));
    Sound_Tick();   // the group still has an active voice; the tick then stops it
    EXPECT_EQ(g_AudioGroups.Group(1)->state, AUDIO_GROUP_UNLOADING);
    EXPECT_TRUE(fake.HasBuffer(buffer));
    Sound_Tick();
    EXPECT_EQ(g_AudioGroups.Group(1)->state, AUDIO_GROUP_UNLOADED);
    EXPECT_NE(LogFind("Audio group 1 -> Unloaded\n"), std::string::npos);
    EXPECT_FALSE(fake.HasBuffer(buffer));
    EXPECT_EQ(g_AudioSounds[1]->alBuffer, -1);
    EXPECT_EQ(g_AudioSounds[2]->oggData, nullptr);   // its bytes went with the file
    EXPECT_EQ(Audio_PlaySound(1, 1.0f, 0), -1);

    // And it loads again, with a second event.
    ASSERT_TRUE(g_AudioGroups.LoadFile(1));
    ASSERT_TRUE(TickUntilLoaded());
    EXPECT_EQ(EventsOf(AUDIO_GROUP_LOADED_EVENT), 2);
    EXPECT_GT(g_AudioSounds[1]->alBuffer, 0);
}

TEST_F(AudioGroupTest, BadGroupFilesAreReportedAndLeaveTheGroupUnloaded)
{
    EXPECT_FALSE(g_AudioGroups.LoadFile(1));
    EXPECT_NE(LogFind("Failed to load audiogroup1.dat\n"), std::string::npos);

    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"another chunk tag", [](std::vector<uint8_t>& f) { std::memcpy(f.data() + 8, "AUDX", 4); }},
        {"an empty chunk", [](std::vector<uint8_t>& f) { FormWrite32(f, 12, 0); }},
        {"a file shorter than its header", [](std::vector<uint8_t>& f) { f.resize(11); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        std::vector<uint8_t> file = GroupFile();
        c.damage(file);
        WriteGroupFile(file);
        EXPECT_FALSE(g_AudioGroups.LoadFile(1));
        EXPECT_NE(LogFind("Format error loading audiogroup1.dat\n"), std::string::npos);
        EXPECT_EQ(g_AudioGroups.Group(1)->state, AUDIO_GROUP_UNLOADED);
    }
}

TEST_F(AudioGroupTest, EntriesOutsideTheGroupFileLeaveTheirSoundsWithoutData)
{
    std::vector<uint8_t> file = GroupFile();
    FormWrite32(file, 20, static_cast<uint32_t>(file.size() - 3));   // entry 0 past the end
    const uint32_t entry1 = FormRead32(file, 24);
    FormWrite32(file, entry1, 0x7FFFFFF0u);                         // entry 1 longer than the file
    WriteGroupFile(file);
    ASSERT_TRUE(g_AudioGroups.LoadFile(1));
    ASSERT_TRUE(TickUntilLoaded());
    EXPECT_EQ(EventsOf(AUDIO_GROUP_LOADED_EVENT), 1);   // the load still completes
    EXPECT_EQ(g_AudioSounds[1]->audoEntry, nullptr);
    EXPECT_EQ(g_AudioSounds[1]->alBuffer, 0);
    EXPECT_EQ(g_AudioSounds[2]->oggData, nullptr);
}
