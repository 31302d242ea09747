// Sync groups on the recording OpenAL stand-in: members are checked and
// counted, and the mix the group's worker queues is compared with the
// members' own samples, piece by piece.
#include "Files/Sound/Audio_Sync.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "Files/Base/Thread.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Gain.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Sound_Main.h"
#include "support/AudioTestUtil.h"
#include "support/BuiltinTestUtil.h"

using AudioTestUtil::DecodeOgg;
using AudioTestUtil::TestSoundPath;
using AudioTestUtil::WaitFor;

namespace {

const char* const kSyncLong = "tone_mono_22050_1s.ogg";     // 22050 samples
const char* const kSyncShort = "tone_mono_22050_half.ogg";  // 11025 samples
constexpr int32_t kSamplesPerPiece = 32768;                  // 65536 bytes of mono 16-bit

// One member's part in an expected piece: its samples and the gain ramp.
struct SyncPart {
    const std::vector<int16_t>* samples;
    float from, to;
};

// The piece p of the mix as the group makes it: member by member, each
// sample ramped from `from` to `to` over the piece, clamped at each step.
std::vector<int16_t> SyncExpectedPiece(int p, const std::vector<SyncPart>& parts)
{
    std::vector<int32_t> mix(kSamplesPerPiece, 0);
    for (const SyncPart& part : parts) {
        const size_t length = part.samples->size();
        for (int32_t i = 0; i < kSamplesPerPiece; ++i) {
            const int16_t s = (*part.samples)[(static_cast<size_t>(p) * kSamplesPerPiece + i) % length];
            const float g = part.from + (static_cast<float>(i) / kSamplesPerPiece) * (part.to - part.from);
            int32_t v = mix[i] + static_cast<int32_t>(std::lrintf(s * g));
            mix[i] = v > 32767 ? 32767 : (v < -32767 ? -32767 : v);
        }
    }
    return std::vector<int16_t>(mix.begin(), mix.end());
}

} // namespace

class AudioSyncTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartAudio();
    }
    int32_t OggSound(const char* file)
    {
        return AddOggSound(file, AudioTestUtil::ReadFile(TestSoundPath(file)), false);
    }
    uint32_t GroupSource(int32_t group) { return g_OggAudio.SyncGroup(group)->source; }
    size_t QueuedOn(uint32_t source) { return fake.SourceCopy(source).queue.size(); }
    // Piece p of what the group's source was given (mono samples).
    std::vector<int16_t> HeardPiece(uint32_t source, int p)
    {
        const std::vector<uint8_t> heard = fake.SourceCopy(source).heard;
        std::vector<int16_t> out(kSamplesPerPiece);
        const size_t at = static_cast<size_t>(p) * kSamplesPerPiece * 2;
        if (heard.size() < at + kSamplesPerPiece * 2) return {};
        std::memcpy(out.data(), heard.data() + at, kSamplesPerPiece * 2);
        return out;
    }
    // The pieces are equal to within the rounding of a seek inside the decoder.
    static int Differences(const std::vector<int16_t>& a, const std::vector<int16_t>& b)
    {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += std::abs(a[i] - b[i]) > 4 ? 1 : 0;
        return n;
    }
    bool WaitForPieces(uint32_t source, size_t pieces)
    {
        // Queued and played again (a play resets what the stand-in counts as played).
        return WaitFor(
            [&] {
                const CAudioFake::Source s = fake.SourceCopy(source);
                return s.heard.size() >= pieces * kSamplesPerPiece * 2 && s.queue.size() == 2 && s.state == AL_PLAYING;
            },
            5000);
    }
};

TEST_F(AudioSyncTest, OnlyCompressedSoundsOfLoadedGroupsJoinAndAGroupHoldsAQuarterOfTheChannels)
{
    const int32_t group = Audio_CreateSyncGroup(true);
    EXPECT_EQ(group, 0);
    ASSERT_NE(g_OggAudio.SyncGroup(group), nullptr);
    EXPECT_EQ(g_OggAudio.SyncGroup(group)->capacity, 32u);
    const int32_t wav = AddWavSound("snd_hit");
    ClearLog();
    EXPECT_EQ(Audio_PlayInSyncGroup(group, wav), -1);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 99), -1);
    EXPECT_EQ(Log(), "Error: cannot play uncompressed sounds in a sync group\n"
                     "Error: no sound exists for soundid 99\n");
    const int32_t ogg = OggSound(kSyncShort);
    for (int32_t slot = 0; slot < 32; ++slot) ASSERT_EQ(Audio_PlayInSyncGroup(group, ogg), slot);
    ClearLog();
    EXPECT_EQ(Audio_PlayInSyncGroup(group, ogg), -1);   // not the capacity: no such member
    EXPECT_EQ(Log(), "Too many sounds added to sync group, not adding this one.\n");
    EXPECT_EQ(g_OggAudio.SyncGroup(group)->members, 32);
    EXPECT_EQ(Audio_PlayInSyncGroup(group + 1, ogg), -1);   // no such group
    g_UseNewAudio = false;
    EXPECT_EQ(Audio_PlayInSyncGroup(group, ogg), -1);
    EXPECT_FALSE(Audio_IsSyncGroupPlaying(group));
}

TEST_F(AudioSyncTest, StartingAGroupWithoutMembersLeavesItNotPlaying)
{
    const int32_t group = Audio_CreateSyncGroup(false);
    Audio_StartSyncGroup(group);
    EXPECT_FALSE(Audio_IsSyncGroupPlaying(group));
    Thread_Sleep(40);
    EXPECT_EQ(fake.SourceCopy(GroupSource(group)).plays, 0);
    EXPECT_EQ(Audio_GetSyncGroupTrackPos(group), 0.0f);
    EXPECT_EQ(Audio_GetSyncGroupTrackPos(group + 3), -1.0f);
    EXPECT_FALSE(Audio_IsSyncGroupPlaying(group + 3));
}

TEST_F(AudioSyncTest, InALoopingGroupTheShorterMemberRestartsWhenTheMixPassesItsLength)
{
    const std::vector<int16_t> longSamples = DecodeOgg(TestSoundPath(kSyncLong));
    const std::vector<int16_t> shortSamples = DecodeOgg(TestSoundPath(kSyncShort));
    ASSERT_EQ(longSamples.size(), 22050u);
    ASSERT_EQ(shortSamples.size(), 11025u);
    const int32_t group = Audio_CreateSyncGroup(true);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, OggSound(kSyncLong)), 0);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, OggSound(kSyncShort)), 1);
    Audio_StartSyncGroup(group);
    EXPECT_TRUE(Audio_IsSyncGroupPlaying(group));
    const uint32_t source = GroupSource(group);
    ASSERT_TRUE(WaitForPieces(source, 2));
    // Played, and heard from the first start on (silent before it).
    EXPECT_TRUE(WaitFor([&] { return fake.StateOf(source) == AL_PLAYING && fake.SourceCopy(source).floats[AL_GAIN] == 1.0f; },
                        5000));
    // The first piece fades both in; later pieces hold both at gain 1, each
    // member wrapping at its own length.
    EXPECT_EQ(Differences(HeardPiece(source, 0), SyncExpectedPiece(0, {{&longSamples, 0, 1}, {&shortSamples, 0, 1}})), 0);
    for (int p = 1; p < 4; ++p) {
        if (p >= 2) {
            fake.PlayBuffers(source, 1);
            ASSERT_TRUE(WaitForPieces(source, static_cast<size_t>(p) + 1)) << p;
        }
        EXPECT_EQ(Differences(HeardPiece(source, p), SyncExpectedPiece(p, {{&longSamples, 1, 1}, {&shortSamples, 1, 1}})), 0)
            << p;
    }
    // The position is the pieces given back plus the offset into the queue.
    fake.Sourcei(source, AL_SAMPLE_OFFSET, 1000);
    EXPECT_FLOAT_EQ(Audio_GetSyncGroupTrackPos(group), (2.0f * kSamplesPerPiece + 1000.0f) / 22050.0f);
}

TEST_F(AudioSyncTest, ASilentMemberIsNotDecodedAndRejoinsInStep)
{
    const std::vector<int16_t> longSamples = DecodeOgg(TestSoundPath(kSyncLong));
    const std::vector<int16_t> shortSamples = DecodeOgg(TestSoundPath(kSyncShort));
    const int32_t group = Audio_CreateSyncGroup(true);
    const int32_t quiet = OggSound(kSyncShort);
    Audio_PlayInSyncGroup(group, OggSound(kSyncLong));
    Audio_PlayInSyncGroup(group, quiet);
    Audio_SetGain(quiet, 0.005f, 0);
    Tick();   // the gains reach the group each frame
    Audio_StartSyncGroup(group);
    const uint32_t source = GroupSource(group);
    ASSERT_TRUE(WaitForPieces(source, 2));
    EXPECT_EQ(Differences(HeardPiece(source, 0), SyncExpectedPiece(0, {{&longSamples, 0, 1}})), 0);
    EXPECT_EQ(Differences(HeardPiece(source, 1), SyncExpectedPiece(1, {{&longSamples, 1, 1}})), 0);

    Audio_SetGain(quiet, 1.0f, 0);
    Tick();
    fake.PlayBuffers(source, 1);
    ASSERT_TRUE(WaitForPieces(source, 3));
    // Heard again from the common position, ramping up over one piece.
    EXPECT_EQ(Differences(HeardPiece(source, 2), SyncExpectedPiece(2, {{&longSamples, 1, 1}, {&shortSamples, 0, 1}})), 0);
    fake.PlayBuffers(source, 1);
    ASSERT_TRUE(WaitForPieces(source, 4));
    EXPECT_EQ(Differences(HeardPiece(source, 3), SyncExpectedPiece(3, {{&longSamples, 1, 1}, {&shortSamples, 1, 1}})), 0);
}

TEST_F(AudioSyncTest, PauseResumeStopAndStartAgainFromTheBeginning)
{
    const int32_t group = Audio_CreateSyncGroup(true);
    Audio_PlayInSyncGroup(group, OggSound(kSyncShort));
    Audio_StartSyncGroup(group);
    const uint32_t source = GroupSource(group);
    ASSERT_TRUE(WaitForPieces(source, 2));
    Audio_PauseSyncGroup(group);
    ASSERT_TRUE(WaitFor([&] { return fake.StateOf(source) == AL_PAUSED; }, 5000));
    Audio_ResumeSyncGroup(group);
    ASSERT_TRUE(WaitFor([&] { return fake.StateOf(source) == AL_PLAYING; }, 5000));
    Audio_StopSyncGroup(group);
    EXPECT_FALSE(Audio_IsSyncGroupPlaying(group));
    ASSERT_TRUE(WaitFor([&] { return fake.StateOf(source) == AL_STOPPED && QueuedOn(source) == 0; }, 5000));
    const std::vector<int16_t> first = HeardPiece(source, 0);
    Audio_StartSyncGroup(group);
    ASSERT_TRUE(WaitForPieces(source, 4));
    EXPECT_EQ(HeardPiece(source, 2), first);
    EXPECT_EQ(g_OggAudio.SyncGroup(group)->fails, 0u);
}

TEST_F(AudioSyncTest, AGroupThatDoesNotLoopEndsWithItsMembers)
{
    fake.SetAutoPlay(true);
    const int32_t group = Audio_CreateSyncGroup(false);
    Audio_PlayInSyncGroup(group, OggSound(kSyncShort));
    Audio_StartSyncGroup(group);
    ASSERT_TRUE(WaitFor([&] { return !Audio_IsSyncGroupPlaying(group); }, 5000));
    const std::vector<int16_t> shortSamples = DecodeOgg(TestSoundPath(kSyncShort));
    const std::vector<int16_t> heard = HeardPiece(GroupSource(group), 0);
    ASSERT_EQ(heard.size(), static_cast<size_t>(kSamplesPerPiece));
    EXPECT_EQ(heard[shortSamples.size() + 10], 0);   // silence after the member's end
}

TEST_F(AudioSyncTest, DestroyingAGroupJoinsItsWorkerAndFreesItsSlot)
{
    const int32_t first = Audio_CreateSyncGroup(true);
    const int32_t second = Audio_CreateSyncGroup(true);
    EXPECT_EQ(second, first + 1);
    Audio_PlayInSyncGroup(first, OggSound(kSyncShort));
    Audio_StartSyncGroup(first);
    ASSERT_TRUE(WaitForPieces(GroupSource(first), 2));
    Audio_DestroySyncGroup(first);
    EXPECT_EQ(g_OggAudio.SyncGroup(first), nullptr);
    const int32_t calls = static_cast<int32_t>(fake.Calls().size());
    Thread_Sleep(40);
    EXPECT_EQ(static_cast<int32_t>(fake.Calls().size()), calls);   // no worker is left to call
    EXPECT_EQ(Audio_CreateSyncGroup(false), first);
    Audio_DestroySyncGroup(7);   // nothing there
}

using AudioSyncFunctionsTest = WithSoundBuiltins<AudioSyncTest>;

TEST_F(AudioSyncFunctionsTest, TheSyncBuiltinsCheckTheirArguments)
{
    const double group = CallReal("audio_create_sync_group", {1});
    EXPECT_EQ(group, 0.0);
    EXPECT_EQ(g_OggAudio.SyncGroup(0)->loop, 1);
    const int32_t ogg = OggSound(kSyncShort);
    EXPECT_EQ(CallReal("audio_play_in_sync_group", {group, ogg}), 0.0);
    TestValue r;
    const SeenReport seen = ReportSeenDuring([&] { CallBuiltin("audio_play_in_sync_group", r, {group, ogg, 0, 0}); });
    EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;
    CallBuiltin("audio_start_sync_group", r, {group});
    EXPECT_EQ(r->Kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallReal("audio_sync_group_is_playing", {group}), 1.0);
    EXPECT_GE(CallReal("audio_sync_group_get_track_pos", {group}), 0.0);
    CallBuiltin("audio_stop_sync_group", r, {group});
    EXPECT_EQ(CallReal("audio_sync_group_is_playing", {group}), 0.0);
    CallBuiltin("audio_destroy_sync_group", r, {group});
    EXPECT_EQ(CallReal("audio_sync_group_get_track_pos", {group}), -1.0);
}

// OpenAL Soft's null back end: a group mixes and plays in real time without
// an OpenAL error, and its track position moves on.
TEST(AudioSyncNullDeviceTest, AGroupPlaysOnTheNullBackEnd)
{
    AudioNullDeviceRun run("sync_null");
    g_UseNewAudio = true;
    Sound_InitHardware();
    ASSERT_TRUE(AudioAL()->HasContext());
    const std::vector<uint8_t> ogg = AudioTestUtil::ReadFile(TestSoundPath(kSyncShort));
    std::vector<uint8_t> entry(4 + ogg.size());
    const uint32_t n = static_cast<uint32_t>(ogg.size());
    std::memcpy(entry.data(), &n, 4);
    std::memcpy(entry.data() + 4, ogg.data(), n);
    auto* asset = new SSoundAsset();
    asset->name = String_Duplicate("layer.ogg");
    asset->alBuffer = 0;
    asset->compressed = 1;
    asset->audoEntry = entry.data();
    g_AudioSounds.SetLength(1);
    g_AudioSounds[0] = asset;
    Audio_PrepareSounds();
    const int32_t group = Audio_CreateSyncGroup(true);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 0), 0);
    Audio_StartSyncGroup(group);
    EXPECT_TRUE(WaitFor([&] { return Audio_GetSyncGroupTrackPos(group) > 0.05f; }, 5000));
    EXPECT_TRUE(Audio_IsSyncGroupPlaying(group));
    Audio_DestroySyncGroup(group);
    const std::string text = run.Finish();
    EXPECT_EQ(text.find("rror"), std::string::npos) << text;
}
