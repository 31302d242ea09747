// The two audio debug displays the debug overlay draws: one row per playing
// OpenAL source, and the members of one chosen sync group; and the two
// built-ins that switch them on.
#include <AL/al.h>

#include "Files/Base/Thread.h"
#include "Files/Base/Value.h"
#include "Files/Graphics/Graphics_DebugOverlay.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_OggChannel.h"
#include "Files/Sound/Audio_Sync.h"
#include "Files/Sound/Sound_Functions.h"

namespace {

// The displays' colours are 0xAARRGGBB; the overlay's text takes 0xAABBGGRR.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kCyan = 0xFF00FFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kMagenta = 0xFFFF00FFu;

uint32_t TextColour(uint32_t argb) { return (argb & 0xFF00FF00u) | ((argb & 0xFFu) << 16) | ((argb >> 16) & 0xFFu); }

// A strip of `count` boxes one line high from (x, y), 105 pixels apart,
// each numbered, with the play position over the first (0..1 of its width).
void DrawBufferBoxes(float x, float y, int32_t count, float position, bool numbered)
{
    const float line = static_cast<float>(DebugFont_LineHeight());
    for (int32_t k = 0; k < count; ++k) {
        const float bx = x + 105.0f * k;
        DebugOverlay_FillRect(bx, y, 100.0f, line, kWhite);
        if (numbered) DebugOverlay_Text(bx + 40.0f, y, TextColour(kBlue), "%d", k);
    }
    if (count > 0) DebugOverlay_FillRect(x + position, y, 1.0f, line, kBlue);
}

int32_t SourceInt(uint32_t source, int32_t param)
{
    int32_t v = 0;
    AudioAL()->GetSourcei(source, param, &v);
    return v;
}

} // namespace

void Audio_DrawDebug()
{
    if (!AudioAL() || !g_AudioSources) return;
    const float w3 = static_cast<float>(DebugFont_TextWidth("MMM", 3));
    const float w5 = static_cast<float>(DebugFont_TextWidth("MMMMM", 5));
    const float w8 = static_cast<float>(DebugFont_TextWidth("MMMMMMMM", 8));
    const float line = static_cast<float>(DebugFont_LineHeight());
    const uint32_t white = TextColour(kWhite), black = TextColour(kBlack);
    float y = 100.0f;
    for (int32_t i = 0; i < g_AudioSourceCount; ++i) {
        const uint32_t source = g_AudioSources[i];
        if (SourceInt(source, AL_SOURCE_STATE) != AL_PLAYING) continue;
        const int32_t buffer = SourceInt(source, AL_BUFFER);
        const int32_t processed = SourceInt(source, AL_BUFFERS_PROCESSED);
        const int32_t queued = SourceInt(source, AL_BUFFERS_QUEUED);
        const int32_t offset = SourceInt(source, AL_SAMPLE_OFFSET);
        float gain = 0.0f;
        AudioAL()->GetSourcef(source, AL_GAIN, &gain);
        const float x1 = w8 + 10.0f, x2 = x1 + w8 + w3, x3 = x2 + w3, x4 = x3 + w5;
        DebugOverlay_Printf(10.0f, y, black, white, "%d", static_cast<int>(source));
        DebugOverlay_Printf(x1, y, black, white, "%d", buffer);
        DebugOverlay_Printf(x1 + w8, y, black, white, "%d", processed);
        DebugOverlay_Printf(x2, y, black, white, "%d", queued);
        DebugOverlay_Printf(x3, y, black, white, "%d", static_cast<int>(gain * 65536.0f));
        DebugOverlay_Printf(x4, y, black, white, "%08x", static_cast<unsigned>(offset));
        if (queued > 0) {
            int32_t bits = 0, channels = 0, size = 0;
            AudioAL()->GetBufferi(static_cast<uint32_t>(buffer), AL_BITS, &bits);
            AudioAL()->GetBufferi(static_cast<uint32_t>(buffer), AL_CHANNELS, &channels);
            AudioAL()->GetBufferi(static_cast<uint32_t>(buffer), AL_SIZE, &size);
            const float position =
                size > 0 ? static_cast<float>(offset) * 100.0f * static_cast<float>(bits / 8) * channels / size : 0.0f;
            DrawBufferBoxes(x4 + w8, y, queued, position, true);
        }
        y += line;
    }
}

void Audio_DrawSyncDebug()
{
    const int32_t index = g_OggAudio.debugSyncGroup;
    COggSyncGroup* g = g_OggAudio.SyncGroup(index);
    if (!g || !AudioAL()) return;
    const float line = static_cast<float>(DebugFont_LineHeight());
    const uint32_t white = TextColour(kWhite), black = TextColour(kBlack);
    if (g->lock) g->lock->Lock();
    DebugOverlay_Printf(10.0f, 100.0f, black, white, "Audio Sync Debug %d, %d channels, %d fails", index, g->members,
                        static_cast<int>(g->fails));
    float y = 100.0f + 2.0f * line;
    const int32_t queued = SourceInt(g->source, AL_BUFFERS_QUEUED);
    const int32_t offset = SourceInt(g->source, AL_SAMPLE_OFFSET);
    const SSoundAsset* first = g->members > 0 && g->channels ? g->channels[0].memory.sound : nullptr;
    const int32_t c = first ? first->channels : 1;
    DrawBufferBoxes(10.0f, y, queued, static_cast<float>(offset) * 100.0f * 2.0f * c / 65536.0f, false);
    DebugOverlay_Printf(10.0f, y, black, white, "%d buffers queued", queued);
    y += 2.0f * line;
    const int32_t state = SourceInt(g->source, AL_SOURCE_STATE);
    const bool known = state == AL_PLAYING || state == AL_PAUSED || state == AL_STOPPED;
    for (int32_t slot = 0; slot < g->members && g->channels; ++slot) {
        const SOggChannel& member = g->channels[slot];
        SSoundAsset* sound = member.memory.sound ? const_cast<SSoundAsset*>(member.memory.sound) : member.postedSound;
        if (sound && sound->sampleRate == 0) COggAudio::ReadSoundInfo(sound);
        uint32_t colour = sound && sound->gain > 0.01f ? kGreen : kBlue;
        if (state == AL_INITIAL) colour = kCyan;
        if (state == AL_PAUSED) colour = kRed;
        if (state == AL_STOPPED) colour = kMagenta;
        const int64_t length = member.syncLength;
        const long long position = length > 0 ? static_cast<long long>(g->mixedPosition % length) : 0;
        DebugOverlay_Printf(10.0f, y, black, TextColour(colour),
                            "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)", slot,
                            sound && sound->name ? sound->name : "NULL",
                            static_cast<long long>(sound && known ? sound->sampleCount : 0),
                            sound ? sound->channels : 1, sound ? sound->sampleRate : 44100,
                            static_cast<long long>(length), position);
        y += line;
    }
    if (g->lock) g->lock->Unlock();
}

// audio_debug(on): the source display alone (the whole flags word replaced).
void Audio_SetDebug(bool on) { g_DebugOverlayFlags = on ? OVERLAY_AUDIO : 0; }

// audio_sync_group_debug(group): the sync display of the group alone; -1 none.
void Audio_SetSyncGroupDebug(int32_t group)
{
    g_DebugOverlayFlags = group != -1 ? OVERLAY_AUDIO_SYNC : 0;
    g_OggAudio.debugSyncGroup = group;
}
