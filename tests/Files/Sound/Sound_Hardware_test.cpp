// The sound back end and the legacy sound layer: device start and end, the
// four sources of each loaded sound, fades, music names, the legacy sound
// list read from the game data or added from files.
#include "Files/Sound/Sound_Hardware.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdio>
#include <filesystem>

#include "Files/Option/Option_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/CSound.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "support/AudioTestUtil.h"

namespace {

// An "AUDO" entry {u32 size, bytes} of a WAV file, kept by the test.
std::vector<uint8_t> SoundHardware_Entry(const std::vector<uint8_t>& file)
{
    std::vector<uint8_t> entry(4 + file.size());
    const uint32_t n = static_cast<uint32_t>(file.size());
    std::memcpy(entry.data(), &n, 4);
    std::memcpy(entry.data() + 4, file.data(), n);
    return entry;
}

} // namespace

using SoundHardwareTest = AudioTest;

TEST_F(SoundHardwareTest, TheBackEndOpensAndClosesTheDeviceForBothSystems)
{
    StartAudio(false);
    EXPECT_EQ(fake.CountCalls("alutInit"), 1);
    EXPECT_TRUE(fake.ContextCurrent());
    EXPECT_EQ(fake.CountCalls("GenSources"), 0);   // the legacy system makes no voices
    EXPECT_EQ(g_AudioLegacyHardware, g_SoundHardware);
    EXPECT_TRUE(Sound_Quit());
    EXPECT_EQ(fake.CountCalls("alutExit"), 1);
    EXPECT_FALSE(fake.ContextCurrent());
}

TEST_F(SoundHardwareTest, AFailedDeviceOpenIsPrintedAndTheGameRunsOn)
{
    fake.initFails = true;
    StartAudio(true);
    EXPECT_NE(LogFind("ALUT Error : There was an error opening the ALC device\n"), std::string::npos);
    Tick();
}

TEST_F(SoundHardwareTest, TheFifthPlayOfOneSoundReusesTheFirstSource)
{
    StartAudio(false);
    const std::vector<uint8_t> entry = SoundHardware_Entry(AudioTestUtil::MakeWav(1, 11025, 200));
    const int32_t slot = SoundLegacy_LoadFromMemory(entry.data(), LEGACY_KIND_NORMAL);
    const SHardwareSound* sound = g_LegacySoundSlots[slot].sound;
    ASSERT_NE(sound, nullptr);
    for (uint32_t s : sound->sources) EXPECT_EQ(fake.SourceCopy(s).buffer, sound->buffer);
    for (int i = 0; i < 5; ++i) SoundLegacy_Play("snd", slot, false);
    EXPECT_EQ(fake.SourceCopy(sound->sources[0]).plays, 2);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(fake.SourceCopy(sound->sources[i]).plays, 1);
    EXPECT_TRUE(SoundLegacy_IsPlaying("snd", slot));
    SoundLegacy_Stop("snd", slot);
    for (uint32_t s : sound->sources) EXPECT_EQ(fake.StateOf(s), AL_STOPPED);
    EXPECT_FALSE(SoundLegacy_IsPlaying("snd", slot));
}

TEST_F(SoundHardwareTest, AFileFreealutRefusesLeavesASlotWithoutSound)
{
    StartAudio(false);
    const std::vector<uint8_t> entry = SoundHardware_Entry(std::vector<uint8_t>(30, 1));
    const int32_t slot = SoundLegacy_LoadFromMemory(entry.data(), LEGACY_KIND_NORMAL);
    EXPECT_EQ(g_LegacySoundSlots[slot].sound, nullptr);
    EXPECT_NE(LogFind("ALUT error on load 0000020f(527) : Unsupported file type\n"), std::string::npos);
    SoundLegacy_Play("snd", slot, true);
    SoundLegacy_SetVolume(slot, 0.5f, 100);
    EXPECT_FALSE(SoundLegacy_IsPlaying("snd", slot));
    EXPECT_FALSE(SoundLegacy_IsPlaying("snd", 99));
}

TEST_F(SoundHardwareTest, FadesMoveByAFrameShareOfTheDifference)
{
    StartAudio(false);
    const std::vector<uint8_t> entry = SoundHardware_Entry(AudioTestUtil::MakeWav(1, 11025, 200));
    const int32_t slot = SoundLegacy_LoadFromMemory(entry.data(), LEGACY_KIND_NORMAL);
    SHardwareSound* sound = g_LegacySoundSlots[slot].sound;
    SoundLegacy_Play("snd", slot, true);
    // 1000 ms at room speed 30: 33 ms a frame, 30 frames.
    SoundLegacy_SetVolume(slot, 0.0f, 1000);
    EXPECT_EQ(sound->fadeFrames, 30);
    EXPECT_FLOAT_EQ(sound->fadeStep, -1.0f / 30.0f);
    Tick(15);
    EXPECT_NEAR(sound->volume, 0.5f, 1e-5);
    EXPECT_NEAR(fake.SourceCopy(sound->sources[0]).floats[AL_GAIN], 0.5f, 1e-5);
    Tick(20);
    EXPECT_EQ(sound->volume, 0.0f);   // held at 0 and stopped after 30 frames
    EXPECT_EQ(sound->fadeFrames, 0);
    // A time of 0 takes one frame.
    SoundLegacy_SetVolume(slot, 1.0f, 0);
    EXPECT_EQ(sound->fadeFrames, 1);
    Tick();
    EXPECT_EQ(sound->volume, 1.0f);
}

TEST_F(SoundHardwareTest, MusicNamesPlayThroughMediaControl)
{
    StartAudio(false);
    const std::string folder = TempFolder();
    LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), folder.c_str());
    std::filesystem::create_directories(folder + "music");
    AudioTestUtil::WriteFile(folder + "music/theme.mp3", AudioTestUtil::MakeSilentMp3(4, 2));
    AudioTestUtil::WriteFile(folder + "music/dance.mp3", AudioTestUtil::MakeSilentMp3(4, 1));
    AudioTestUtil::RecordMciCommands();
    SoundLegacy_Play("music/theme.mp3", -1, true);
    EXPECT_TRUE(SoundLegacy_IsPlaying("music/theme.mp3", -1));
    SoundLegacy_Play("music/dance.mid", -1, false);
    SoundLegacy_Play("music/dance.MID", -1, false);   // not a music name: a slot play of no slot
    EXPECT_STREQ(g_CurrentMusicFile, "music/dance.mp3");
    EXPECT_STREQ(g_LegacyMusicName, "music/dance.mid");
    EXPECT_TRUE(SoundLegacy_IsPlaying("music/dance.mid", -1));
    SoundLegacy_Stop("music/dance.mid", -1);
    EXPECT_EQ(g_LegacyMusicName, nullptr);
    std::vector<std::string> opens;
    for (const std::string& c : AudioTestUtil::MciCommands()) {
        if (c.rfind("open", 0) == 0 || c.rfind("play", 0) == 0 || c.rfind("close", 0) == 0) opens.push_back(c);
    }
    EXPECT_EQ(opens, (std::vector<std::string>{
                         "open \"" + folder + "music/theme.mp3\" type mpegvideo alias MediaFile1",
                         "play MediaFile1 repeat",
                         "close MediaFile1",
                         "open \"" + folder + "music/dance.mp3\" type mpegvideo alias MediaFile1",
                         "play MediaFile1",
                         "close MediaFile1",
                     }));

    // A music slot fades the music volume.
    SoundLegacy_Play("music/theme.mp3", -1, false);
    const int32_t music = SoundLegacy_AllocSlot(LEGACY_KIND_FILE);
    EXPECT_EQ(g_LegacySoundSlots[music].kind, LEGACY_KIND_MUSIC);
    SoundLegacy_SetVolume(music, 0.5f, 0);
    Tick();
    EXPECT_FLOAT_EQ(g_MusicVolume, 0.5f);
    EXPECT_EQ(AudioTestUtil::MciCommands().back(), "setaudio MediaFile1 volume to 500");
}

TEST_F(SoundHardwareTest, AMidiNameOfAnyLengthPlaysTheMp3OfTheSameName)
{
    StartAudio(false);
    AudioTestUtil::RecordMciCommands();
    const char* const names[][2] = {{"x.midi", "x.mp3"}, {"x.mid", "x.mp3"}, {"/a.b/tune.mid", "/a.b/tune.mp3"}};
    for (const auto& name : names) {
        g_SoundHardware->PlayMIDI(name[0], false);
        EXPECT_STREQ(g_CurrentMusicFile, name[1]) << name[0];
    }
    g_SoundHardware->PlayMIDI("ab", false);   // shorter than an extension: nothing is written before it
    EXPECT_STREQ(g_CurrentMusicFile, "ab.mp3");
}

TEST_F(SoundHardwareTest, SoundsAddedFromFilesAndTheirNames)
{
    StartAudio(false);
    const std::string folder = TempFolder();
    LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), folder.c_str());
    const std::string file = folder + "click.wav";
    AudioTestUtil::WriteFile(file, AudioTestUtil::MakeWav(1, 11025, 100));

    EXPECT_EQ(Sound_AddFromFile((folder + "missing.wav").c_str(), 0, true), -1);
    EXPECT_EQ(g_LegacySoundCount, 1);   // the entry stays
    const int32_t id = Sound_AddFromFile(file.c_str(), 0, true);
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(Sound_Exists(id));
    const CSound* sound = Sound_Data(id);
    EXPECT_STREQ(sound->extension, ".wav");
    EXPECT_STREQ(sound->fileName, "click.wav");
    ASSERT_GE(sound->handle, 0);
    EXPECT_NE(g_LegacySoundSlots[sound->handle].sound, nullptr);
    EXPECT_EQ(Sound_Find(file.c_str()), id);
    std::string upper = file;
    upper[upper.size() - 5] = 'K';
    EXPECT_EQ(Sound_Find(upper.c_str()), -1);   // case-sensitive

    char* name = Sound_NameOf(id);
    EXPECT_STREQ(name, file.c_str());
    MemoryManager_Free(name);
    name = Sound_NameOf(7);
    EXPECT_STREQ(name, "<undefined>");
    MemoryManager_Free(name);

    EXPECT_FALSE(Sound_Replace(9, file.c_str(), 0, true));
    EXPECT_TRUE(Sound_Replace(id, file.c_str(), 0, false));
    EXPECT_EQ(Sound_Data(id)->handle, -1);   // not preloaded
    EXPECT_EQ(Sound_Data(id)->Handle(), 1);  // prepared on first use into a new slot
    EXPECT_TRUE(Sound_Delete(id));
    EXPECT_FALSE(Sound_Delete(id));
    EXPECT_FALSE(Sound_Exists(id));
}

// ---- The legacy sound list from the game data ----------------------------------------------------

using SoundLegacyDataTest = AudioDataTest;

TEST_F(SoundLegacyDataTest, LegacySoundsAreReadAndPreparedAtStart)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});   // the legacy system
    FormLegacySound hit{"snd_hit", 0, ".wav", "hit.wav", 3, 0.5f, -0.25f, 1, 0};
    FormLegacySound song{"mu_song", 1, ".mp3", "song.mp3", 0, 1.0f, 0.0f, 1, -1};
    FormLegacySound later{"snd_later", 0, ".wav", "later.wav", 0, 1.0f, 0.0f, 0, 1};
    FormLegacySound none;
    none.emptySlot = true;
    b.AddLegacySoundChunk({hit, song, later, none});
    b.AddAudioDataChunk({AudioTestUtil::MakeWav(1, 11025, 100), AudioTestUtil::MakeWav(2, 11025, 100)});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    EXPECT_NE(LogFind("Sound_Init()\n"), std::string::npos);
    EXPECT_NE(LogFind("Wave_Init()\n"), std::string::npos);
    ASSERT_EQ(g_LegacySoundCount, 4);
    const CSound* s = Sound_Data(0);
    EXPECT_EQ(s->kind, 0);
    EXPECT_STREQ(s->extension, ".wav");
    EXPECT_STREQ(s->fileName, "hit.wav");
    EXPECT_EQ(s->effects, 3);
    EXPECT_EQ(s->volume, 0.5);
    EXPECT_EQ(s->pan, -0.25);
    EXPECT_NE(s->data, nullptr);
    EXPECT_EQ(Sound_Data(1)->data, nullptr);
    EXPECT_FALSE(Sound_Exists(3));
    EXPECT_EQ(Sound_Find("snd_later"), 2);

    Sound_InitHardware();
    ASSERT_TRUE(Sound_PrepareAll());
    ASSERT_GE(Sound_Data(0)->handle, 0);
    const SHardwareSound* hard = g_LegacySoundSlots[Sound_Data(0)->handle].sound;
    ASSERT_NE(hard, nullptr);
    Sound_Tick();   // the volume of 0.5 is set as a one-frame fade
    EXPECT_EQ(hard->volume, 0.5f);
    // The MP3 gets a music slot without loading; the sound without preload waits.
    ASSERT_GE(Sound_Data(1)->handle, 0);
    EXPECT_EQ(g_LegacySoundSlots[Sound_Data(1)->handle].sound, nullptr);
    EXPECT_EQ(Sound_Data(2)->handle, -1);
}

TEST_F(SoundLegacyDataTest, LegacySoundDataOutsideTheDataIsDamage)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    b.AddLegacySoundChunk({{"snd_hit", 0, ".wav", "hit.wav", 0, 1.0f, 0.0f, 1, 0}});
    b.AddAudioDataChunk({AudioTestUtil::MakeWav(1, 11025, 100)});
    std::vector<uint8_t> block = b.Build();
    uint32_t audo = 0;
    for (const auto& p : b.Places())
        if (p.tag == "AUDO") audo = p.header + 8;
    const uint32_t entry = FormRead32(block, audo + 4);
    FormWrite32(block, entry, 0xFFFFFF00u);
    EXPECT_FALSE(LoadAndWalk(block));
    EXPECT_NE(std::string(GameData_DamageText()).find("the sound data of sound 0 lies outside the data"), std::string::npos);
}

// ---- OpenAL Soft's null back end -------------------------------------------------------------------

TEST(SoundNullDeviceTest, AGeneratedSoundPlaysWithoutErrorsOnTheNullBackEnd)
{
    AudioNullDeviceRun run("audio_null");
    g_UseNewAudio = true;
    Sound_InitHardware();
    ASSERT_TRUE(AudioAL()->HasContext());
    EXPECT_EQ(g_AudioSourceCount, 128);

    const std::vector<uint8_t> wav = AudioTestUtil::MakeWav(1, 22050, 2205);   // 0.1 s
    const std::vector<uint8_t> entry = SoundHardware_Entry(wav);
    auto* asset = new SSoundAsset();
    asset->name = String_Duplicate("beep.wav");
    asset->alBuffer = 0;
    asset->audoEntry = entry.data();
    g_AudioSounds.SetLength(1);
    g_AudioSounds[0] = asset;
    Audio_PrepareSounds();
    ASSERT_GT(asset->alBuffer, 0);
    const int32_t id = Audio_PlaySound(0, 1.0f, 0);
    ASSERT_GE(id, 400001);
    EXPECT_TRUE(Audio_IsPlaying(id));
    EXPECT_EQ(Audio_GetType(0), 0);
    for (int frame = 0; frame < 30 && Audio_IsPlaying(id); ++frame) {
        Sound_Tick();
        usleep(16000);
    }
    EXPECT_FALSE(Audio_IsPlaying(id));   // played to its end in real time
    const std::string text = run.Finish();
    EXPECT_EQ(text.find("rror"), std::string::npos) << text;
}
