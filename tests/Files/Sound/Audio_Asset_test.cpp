// Reading "SOND", "AGRP" and "AUDO" of the audio system through the loader,
// and preparing the sounds at start-up.
#include "Files/Sound/Audio_Asset.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <filesystem>
#include <functional>

#include "Files/Option/Option_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/LoadSave.h"
#include "support/AudioTestUtil.h"

namespace {

// A block of the audio system (options bit 4) with the given sound chunks.
FormBuilder& AudioAsset_Begin(FormBuilder& b)
{
    b.SetGeneral(FormGeneral{});
    FormOptions o;
    o.flags = 0x4;
    b.SetOptions(o);
    return b;
}

} // namespace

using AudioAssetTest = AudioDataTest;

TEST_F(AudioAssetTest, SoundRecordsGiveAssetsWithTheKindFlags)
{
    FormBuilder b(14);
    AudioAsset_Begin(b);
    const std::vector<uint8_t> wav = AudioTestUtil::MakeWav(1, 11025, 500);
    FormSound streamed{"mu_theme", 100, ".ogg", "theme.ogg", 0, 0.5f, 0, 0, -1};
    FormSound plain{"snd_hit", 101, ".wav", "hit.wav", 0, 0.75f, 0, 0, 0};
    FormSound compressed{"snd_ogg", 102, ".ogg", "ogg.ogg", 0, 1.0f, 0, 0, 1};
    FormSound whole{"snd_whole", 103, ".ogg", "whole.ogg", 0, 1.0f, 0, 0, 1};
    FormSound old{"snd_old", 3, ".wav", "old.wav", 0, 1.0f, 0, 0, 0};
    FormSound future{"snd_new", 140, ".wav", "new.wav", 0, 1.0f, 0, 0, 0};
    FormSound none;
    none.emptySlot = true;
    b.AddSoundChunk({streamed, plain, compressed, whole, old, future, none});
    b.AddAudioDataChunk({wav, AudioTestUtil::ReadFile(AudioTestUtil::TestSoundPath("tone_mono_22050.ogg"))});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    ASSERT_TRUE(g_UseNewAudio);
    EXPECT_NE(LogFind("Audio_Load()\n"), std::string::npos);
    EXPECT_NE(LogFind("Audio_WAVs()\n"), std::string::npos);
    ASSERT_EQ(g_AudioSounds.GetLength(), 7);

    struct Case {
        int id;
        const char* name;
        const char* file;
        uint8_t streamedFromFile, compressed, decompressOnLoad;
        bool entry;
    };
    const Case cases[] = {
        {0, "mu_theme", "theme.ogg", 1, 1, 0, false}, {1, "snd_hit", "hit.wav", 0, 0, 0, true},
        {2, "snd_ogg", "ogg.ogg", 0, 1, 0, true},      {3, "snd_whole", "whole.ogg", 0, 0, 1, true},
        {4, "snd_old", "old.wav", 1, 1, 0, true},      {5, "snd_new", "new.wav", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SSoundAsset* a = g_AudioSounds[c.id];
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(g_AudioSoundNames[c.id], c.name);
        EXPECT_STREQ(a->name, c.file);
        EXPECT_EQ(a->streamedFromFile, c.streamedFromFile);
        EXPECT_EQ(a->compressed, c.compressed);
        EXPECT_EQ(a->decompressOnLoad, c.decompressOnLoad);
        EXPECT_EQ(a->audoEntry != nullptr, c.entry);
        EXPECT_EQ(a->alBuffer, 0);
        EXPECT_EQ(a->length, -1.0f);
        EXPECT_EQ(a->pitch, 1.0f);
    }
    EXPECT_EQ(g_AudioSounds[0]->gain, 0.5f);
    EXPECT_EQ(g_AudioSounds[1]->gain, 0.75f);
    EXPECT_EQ(g_AudioSounds[6], nullptr);
    EXPECT_EQ(g_AudioSoundNames[6], nullptr);
    EXPECT_EQ(Audio_FindByName("snd_whole"), 3);
    EXPECT_EQ(Audio_FindByName("SND_WHOLE"), -1);
    // The entry is the length word and the file's bytes inside the data.
    uint32_t length;
    std::memcpy(&length, g_AudioSounds[1]->audoEntry, 4);
    EXPECT_EQ(length, wav.size());
    EXPECT_EQ(std::memcmp(g_AudioSounds[1]->audoEntry + 4, wav.data(), wav.size()), 0);
}

TEST_F(AudioAssetTest, PreparingMakesBuffersAndKeepsCompressedBytes)
{
    FormBuilder b(14);
    AudioAsset_Begin(b);
    const std::vector<uint8_t> wav = AudioTestUtil::MakeWav(2, 22050, 1000);
    const std::vector<uint8_t> ogg = AudioTestUtil::ReadFile(AudioTestUtil::TestSoundPath("tone_mono_22050.ogg"));
    b.AddSoundChunk({{"snd_hit", 101, ".wav", "hit.wav", 0, 1.0f, 0, 0, 0},
                     {"snd_ogg", 102, ".ogg", "ogg.ogg", 0, 1.0f, 0, 0, 1},
                     {"snd_whole", 103, ".ogg", "whole.ogg", 0, 1.0f, 0, 0, 1},
                     {"mu_theme", 100, ".ogg", "theme.ogg", 0, 1.0f, 0, 0, -1},
                     {"snd_broken", 101, ".wav", "broken.wav", 0, 1.0f, 0, 0, 2},
                     {"snd_far", 101, ".wav", "far.wav", 0, 1.0f, 0, 3, 0}});   // group 3, but no groups
    b.AddAudioDataChunk({wav, ogg, std::vector<uint8_t>(40, 7)});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    Sound_InitHardware();
    Audio_PrepareSounds();

    const SSoundAsset* hit = g_AudioSounds[0];
    ASSERT_GT(hit->alBuffer, 0);
    const CAudioFake::Buffer buffer = fake.BufferCopy(static_cast<uint32_t>(hit->alBuffer));
    EXPECT_EQ(buffer.format, AL_FORMAT_STEREO16);
    EXPECT_EQ(buffer.frequency, 22050);
    EXPECT_EQ(buffer.data.size(), 4000u);

    EXPECT_EQ(g_AudioSounds[1]->alBuffer, 0);
    EXPECT_EQ(g_AudioSounds[1]->oggDataSize, static_cast<int32_t>(ogg.size()));
    EXPECT_EQ(std::memcmp(g_AudioSounds[1]->oggData, ogg.data(), ogg.size()), 0);
    EXPECT_GT(g_AudioSounds[2]->alBuffer, 0);
    EXPECT_EQ(g_AudioSounds[3]->alBuffer, 0);
    EXPECT_EQ(g_AudioSounds[4]->alBuffer, 0);   // freealut refused it: no buffer, no error for scripts
    EXPECT_EQ(g_AudioSounds[5]->group, 0);
    EXPECT_GT(g_AudioSounds[5]->alBuffer, 0);

    // A streamed sound without a sound data entry still plays from its file.
    const std::string folder = TempFolder() + "/";
    LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), folder.c_str());
    std::filesystem::copy_file(AudioTestUtil::TestSoundPath("tone_mono_22050.ogg"), folder + "theme.ogg");
    const int32_t id = Audio_PlaySound(3, 1.0f, 0);
    ASSERT_GE(id, 400001);
    EXPECT_TRUE(Audio_IsPlaying(id));
    EXPECT_EQ(Audio_PlaySound(4, 1.0f, 0), 400002);   // plays nothing, still an instance id
    EXPECT_FALSE(Audio_IsPlaying(400002));
}

TEST_F(AudioAssetTest, AnEmptySoundSlotHasNoAssetAndPlayingItIsReported)
{
    FormBuilder b(14);
    AudioAsset_Begin(b);
    FormSound none;
    none.emptySlot = true;
    b.AddSoundChunk({none, {"snd_hit", 101, ".wav", "hit.wav", 0, 1.0f, 0, 0, -1}});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    Sound_InitHardware();
    EXPECT_EQ(Audio_GetSound(0), nullptr);
    EXPECT_EQ(Audio_PlaySound(0, 1.0f, 0), 0);
    EXPECT_NE(LogFind("Error: no sound exists for soundid 0\n"), std::string::npos);
    EXPECT_EQ(Audio_GetName(0), nullptr);
    EXPECT_STREQ(Audio_GetName(1), "snd_hit");
    EXPECT_FALSE(Audio_Exists(0));
    EXPECT_TRUE(Audio_Exists(1));
}

TEST_F(AudioAssetTest, AudioGroupsAreReadWithTheirNames)
{
    FormBuilder b(14);
    AudioAsset_Begin(b);
    b.AddSoundChunk({{"snd_a", 101, ".wav", "a.wav", 0, 1.0f, 0, 0, 0}, {"snd_b", 101, ".wav", "b.wav", 0, 1.0f, 0, 2, 0}});
    b.AddAudioGroupChunk({"audiogroup_default", "", "music"});
    b.AddAudioDataChunk({AudioTestUtil::MakeWav(1, 11025, 100)});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    EXPECT_NE(LogFind("AudioGroup_Load()\n"), std::string::npos);
    ASSERT_EQ(g_AudioGroups.Count(), 3);
    EXPECT_STREQ(g_AudioGroups.Name(0), "audiogroup_default");
    EXPECT_STREQ(g_AudioGroups.Name(1), "");
    EXPECT_STREQ(g_AudioGroups.Name(2), "music");
    EXPECT_STREQ(g_AudioGroups.Name(3), "<undefined>");
    EXPECT_STREQ(g_AudioGroups.Name(-1), "<undefined>");
    // Only group 0's sound is bound by the game data's sound data.
    EXPECT_NE(g_AudioSounds[0]->audoEntry, nullptr);
    EXPECT_EQ(g_AudioSounds[1]->audoEntry, nullptr);
    EXPECT_EQ(g_AudioSounds[1]->group, 2);
}

// ---- Damaged data --------------------------------------------------------------------------------

TEST_F(AudioAssetTest, OffsetsOutsideTheDataAreReportedAsDamage)
{
    struct Case {
        const char* what;
        std::function<void(FormBuilder&)> build;
        std::function<void(std::vector<uint8_t>&, FormBuilder&)> damage;
        const char* text;
    };
    auto placeOf = [](FormBuilder& b, const char* tag) {
        for (const auto& p : b.Places())
            if (p.tag == tag) return p.header + 8;
        return 0u;
    };
    const std::vector<uint8_t> wav = AudioTestUtil::MakeWav(1, 11025, 100);
    auto sounds = [&](FormBuilder& b) {
        b.AddSoundChunk({{"snd_a", 101, ".wav", "a.wav", 0, 1.0f, 0, 0, 0}});
        b.AddAudioDataChunk({wav});
    };
    const Case cases[] = {
        {"a sound record past the end", sounds,
         [&](std::vector<uint8_t>& block, FormBuilder& b) {
             FormWrite32(block, placeOf(b, "SOND") + 4, static_cast<uint32_t>(block.size() - 20));
         },
         "sound 0 lies outside the data"},
        {"a sound name past the end", sounds,
         [&](std::vector<uint8_t>& block, FormBuilder& b) {
             const uint32_t record = FormRead32(block, placeOf(b, "SOND") + 4);
             FormWrite32(block, record, 0xFFFFFF00u);
         },
         "does not lie inside the data"},
        {"a sound list longer than its chunk", sounds,
         [&](std::vector<uint8_t>& block, FormBuilder& b) { FormWrite32(block, placeOf(b, "SOND"), 1000); },
         "does not fit its chunk"},
        {"a sound data entry past the end", sounds,
         [&](std::vector<uint8_t>& block, FormBuilder& b) {
             FormWrite32(block, placeOf(b, "AUDO") + 4, static_cast<uint32_t>(block.size() - 2));
         },
         "the sound data of sound 0 lies outside the data"},
        {"a sound data length past the end", sounds,
         [&](std::vector<uint8_t>& block, FormBuilder& b) {
             const uint32_t entry = FormRead32(block, placeOf(b, "AUDO") + 4);
             FormWrite32(block, entry, 0x7FFFFFF0u);
         },
         "the sound data of sound 0 lies outside the data"},
        {"a sound naming a missing entry",
         [&](FormBuilder& b) {
             b.AddSoundChunk({{"snd_a", 101, ".wav", "a.wav", 0, 1.0f, 0, 0, 5}});
             b.AddAudioDataChunk({wav});
         },
         nullptr, "sound 0 names sound data entry 5 of 1"},
        {"an audio group record past the end",
         [&](FormBuilder& b) { b.AddAudioGroupChunk({"g0", "g1"}); },
         [&](std::vector<uint8_t>& block, FormBuilder& b) {
             FormWrite32(block, placeOf(b, "AGRP") + 8, static_cast<uint32_t>(block.size() - 1));
         },
         "audio group 1 lies outside the data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormBuilder b(14);
        AudioAsset_Begin(b);
        c.build(b);
        std::vector<uint8_t> block = b.Build();
        if (c.damage) c.damage(block, b);
        EXPECT_FALSE(LoadAndWalk(block));
        EXPECT_NE(std::string(GameData_DamageText()).find(c.text), std::string::npos) << GameData_DamageText();
        audio.End();
        audio.Begin(true);
    }
}
