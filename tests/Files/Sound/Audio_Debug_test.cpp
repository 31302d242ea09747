// The audio debug displays, drawn by the debug overlay on the recording
// device with the audio layer on the fake: which display the built-ins
// switch on, the source rows and the sync-group display.
#include <AL/al.h>

#include "Files/Graphics/DrawCapture.h"
#include "Files/Graphics/OverlayText.h"
#include "Files/Graphics/Graphics_DebugOverlay.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_Sync.h"
#include "Files/Sound/Sound_Functions.h"
#include "support/AudioTestUtil.h"

namespace audio_debug_test {

class AudioDebugTest : public WithSoundBuiltins<AudioTest> {
protected:
    void SetUp() override
    {
        WithSoundBuiltins<AudioTest>::SetUp();
        StartAudio();
        savedFlags = g_DebugOverlayFlags;
        Port_D3D9_SetBackend(PORT_D3D9_RECORDING);
        GraphicsTest_ResetModules();
        DisplayState_RestoreStart();
        ASSERT_TRUE(GR_D3D_Init(nullptr, 640, 480, 8));
        ASSERT_TRUE(Graphics_StartFrame());
    }
    void TearDown() override
    {
        Graphics_EndFrame(false);
        Graphics_Shutdown();
        GraphicsTest_ResetModules();
        Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
        DisplayState_RestoreStart();
        g_WindowClientWidth = 640;
        g_WindowClientHeight = 480;
        g_OggAudio.debugSyncGroup = -1;
        g_DebugOverlayFlags = savedFlags;
        WithSoundBuiltins<AudioTest>::TearDown();
    }
    // What the overlay draws at the end of a frame.
    static std::vector<SCapturedDraw> OverlayDraws()
    {
        Batch_Flush();
        D3D9Rec_Log().clear();
        DebugOverlay_Draw();
        std::vector<SCapturedDraw> d = DrawCapture_Draws();
        DebugOverlay_BeginFrameProfile();
        return d;
    }
    // The built-ins leave their result as it was.
    static void Switch(const char* name, double value)
    {
        TestValue r;
        CallBuiltin(name, r, {value});
    }
    uint32_t savedFlags = 0;
};

TEST_F(AudioDebugTest, TheSecondBuiltinReplacesTheFlagsSoOnlyTheSyncDisplayIsDrawn)
{
    const int32_t group = Audio_CreateSyncGroup(true);
    ASSERT_EQ(group, 0);
    // A playing source that the source display would show.
    Audio_PlaySound(AddWavSound("snd_hit"), 1.0f, false);
    Switch("audio_debug", 1);
    EXPECT_EQ(g_DebugOverlayFlags, OVERLAY_AUDIO);
    Switch("audio_sync_group_debug", 0);
    EXPECT_EQ(g_DebugOverlayFlags, OVERLAY_AUDIO_SYNC);
    const std::string text = OverlayText_Of(OverlayDraws());
    EXPECT_EQ(text.find("AudioSyncDebug0,0channels,0fails"), 0u) << text;
    EXPECT_NE(text.find("0buffersqueued"), std::string::npos) << text;
    EXPECT_EQ(text.find("00000000"), std::string::npos) << text;   // no source row

    // A destroyed group: nothing at all.
    Audio_DestroySyncGroup(group);
    EXPECT_TRUE(OverlayDraws().empty());
    Switch("audio_sync_group_debug", -1);
    EXPECT_EQ(g_DebugOverlayFlags, 0u);
}

TEST_F(AudioDebugTest, TheSourceDisplayHasARowPerPlayingSourceOnly)
{
    Switch("audio_debug", 1);
    EXPECT_TRUE(OverlayDraws().empty());   // nothing plays: nothing drawn
    const int32_t instance = Audio_PlaySound(AddWavSound("snd_hit"), 1.0f, false);
    const uint32_t source = SourceOf(instance);
    ASSERT_NE(source, 0u);
    ASSERT_EQ(fake.StateOf(source), AL_PLAYING);
    const std::string text = OverlayText_Of(OverlayDraws());
    // Name, gain x 65536 and the sample offset, each outlined (five times).
    const std::string name = std::to_string(source);
    EXPECT_EQ(text.substr(0, name.size()), name) << text;
    EXPECT_NE(text.find("65536"), std::string::npos) << text;
    EXPECT_NE(text.find("00000000"), std::string::npos) << text;
    Switch("audio_debug", 0);
    EXPECT_EQ(g_DebugOverlayFlags, 0u);
}

} // namespace audio_debug_test
