// The music player: requests, fades, pauses, replays and the area tracks.
// The sounds it starts "play" in a fake audio system until the test ends
// them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "game/GameHarness.h"
#include "game_ids.h"

using qvx::Value;

namespace {

std::set<double> g_MusicPlaying;
std::vector<std::string> g_MusicCalls;

void Music_play(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    g_MusicPlaying.insert(ScriptValue_ToReal(&args[1]));
    g_MusicCalls.push_back("play " + std::to_string(static_cast<int>(ScriptValue_ToReal(&args[1]))));
    ScriptValue_SetReal(result, 1);
}

void Music_is_playing(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(result, g_MusicPlaying.count(ScriptValue_ToReal(&args[0])) ? 1 : 0);
}

void Music_stop(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    g_MusicPlaying.erase(ScriptValue_ToReal(&args[0]));
    g_MusicCalls.push_back("stop " + std::to_string(static_cast<int>(ScriptValue_ToReal(&args[0]))));
    ScriptValue_SetReal(result, 1);
}

} // namespace

class FoundationMusicTest : public GameHarnessTest {
protected:
    void TearDown() override
    {
        g_MusicPlaying.clear();
        g_MusicCalls.clear();
        GameHarnessTest::TearDown();
    }

    void StartMusic(const char* frequency)
    {
        Start();
        const Value options = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", {options, "musicvolume", 0.05});
        CallBuiltin("ds_map_set", {options, "enablemusic", 1});
        CallBuiltin("ds_map_set", {options, "musicfreq", frequency});
        Global(qvx::G::optionmap) = options;
        Record({"audio_emitter_create", "audio_emitter_gain", "audio_master_gain", "audio_channel_num"});
        Function_Replace("audio_play_sound_on", Music_play);
        Function_Replace("audio_is_playing", Music_is_playing);
        Function_Replace("audio_stop_sound", Music_stop);
        CallScript("audioIni");
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) CallScript("audioMusicPlay");
    }
};

TEST_F(FoundationMusicTest, ATrackWaitsThePauseAndTheThemesStartAtOnce)
{
    StartMusic("Often");
    const double act2 = qvx::ids::sound::mu_act2, boss = qvx::ids::sound::mu_boss;
    Global(qvx::G::musictimer) = 0;   // no pause running
    CallScript("audioSetMusic", {act2});
    Steps(1);   // nothing was playing: the fade ends at once
    EXPECT_EQ(Global(qvx::G::musictimer).AsReal().d, 1800);
    Steps(1799);
    EXPECT_TRUE(g_MusicCalls.empty());
    Steps(1);
    EXPECT_EQ(g_MusicCalls, (std::vector<std::string>{"play 2"}));
    EXPECT_EQ(Global(qvx::G::currentmusic).AsReal().d, act2);

    // The same track again changes nothing; the boss theme fades the area
    // track out (0.05 in five steps) and starts as soon as it is silent.
    CallScript("audioSetMusic", {act2});
    EXPECT_EQ(Global(qvx::G::musicfade).AsReal().d, 0);
    CallScript("audioSetMusic", {boss});
    Steps(5);
    EXPECT_EQ(g_MusicCalls.size(), 1u);
    Steps(1);
    EXPECT_EQ(g_MusicCalls, (std::vector<std::string>{"play 2", "stop 2", "play 10"}));

    // Stopped stays silent until the next request.
    CallScript("audioStopMusic");
    Steps(10);
    EXPECT_EQ(g_MusicCalls.back(), "stop 10");
    g_MusicPlaying.clear();
    Steps(2000);
    EXPECT_EQ(g_MusicCalls.size(), 4u);
    // With music off a request is a stop.
    CallBuiltin("ds_map_set", {Global(qvx::G::optionmap).Get(), "enablemusic", 0});
    CallScript("audioSetMusic", {act2});
    EXPECT_EQ(Global(qvx::G::musicstopped).AsReal().d, 1);
}

TEST_F(FoundationMusicTest, ATrackThatEndsIsPlayedAgainAfterThePause)
{
    StartMusic("Loop");
    CallScript("audioSetMusic", {qvx::ids::sound::mu_town});
    Steps(3);
    EXPECT_EQ(g_MusicCalls, (std::vector<std::string>{"play 11"}));
    g_MusicPlaying.clear();   // the track ends
    StartLog();
    Steps(4);
    EXPECT_EQ(g_MusicCalls, (std::vector<std::string>{"play 11", "play 11"}));
    EXPECT_EQ(LogMessages().back(), "[MUSIC] Music has stopped by itself, setting timer.");
}

TEST_F(FoundationMusicTest, AreasHaveTheirTracks)
{
    Start();
    namespace S = qvx::ids::sound;
    const std::pair<double, double> areas[] = {
        {0, S::mu_town},   {-0.5, S::mu_town}, {1, S::mu_main},    {2, S::mu_act1b},  {13, S::mu_cave},
        {28, S::mu_act2b}, {29, S::mu_act2},   {32, S::mu_cave},   {48, S::mu_act3b}, {49, S::mu_act3},
        {84, S::mu_act4},  {100, -4},          {142, S::mu_act5},  {997, S::mu_act5}, {1004.9, S::mu_boss},
        {1006, -4},        {-3, -4},           {143, -4},
    };
    for (const auto& a : areas) EXPECT_EQ(CallScript("areaGetMusic", {a.first}).AsReal().d, a.second) << a.first;
    std::set<double> drawn;
    for (int i = 0; i < 40; ++i) drawn.insert(CallScript("areaGetMusic", {5}).AsReal().d);
    EXPECT_EQ(drawn, (std::set<double>{S::mu_act1, S::mu_act1b}));
    EXPECT_EQ(CallScript("musicIsImportant", {9.7}).AsReal().d, 1);
    EXPECT_EQ(CallScript("musicIsImportant", {-4}).AsReal().d, 0);
}
