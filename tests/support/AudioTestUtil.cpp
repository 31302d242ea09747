#include "support/AudioTestUtil.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <AL/al.h>
#include <tremor/ivorbisfile.h>
#include <unistd.h>

#include "Files/Code/Code_Error.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/CSound.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sound/Sound_Media.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Base/Value.h"
#include "Platform/MemoryManager.h"
#include "Port/WinMM/WinMM_Mci.h"

// ---- Saved state ---------------------------------------------------------------------------------

void AudioTestState::Begin(bool useFake)
{
    savedNewAudio = g_UseNewAudio;
    savedDisabled = g_AudioDisabled;
    AudioAL_Set(useFake ? &fake : nullptr);
    AudioTestUtil::DropPostedEvents();
}

void AudioTestState::End()
{
    Sound_Quit();
    Audio_ResetState();
    Sound_FreeAll();
    SoundLegacy_FreeSlots();
    delete g_SoundHardware;
    g_SoundHardware = nullptr;
    AudioTestUtil::DropPostedEvents();
    MemoryManager_Free(g_CurrentMusicFile);
    g_CurrentMusicFile = nullptr;
    MemoryManager_Free(g_LegacyMusicName);
    g_LegacyMusicName = nullptr;
    g_MusicVolume = 1.0f;
    g_MusicFadeStep = 0.0f;
    g_MusicFadeFrames = 0;
    Mci_CloseAllDevices();
    Mci_SetSender(nullptr);
    g_MediaAliasNumber = 0;
    AudioTestUtil::ClearMciCommands();
    AudioAL_Set(nullptr);
    LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
    g_UseNewAudio = savedNewAudio;
    g_AudioDisabled = savedDisabled;
}

// ---- Helpers ----------------------------------------------------------------------------------------

namespace AudioTestUtil {

std::vector<uint8_t> MakeWav(int channels, int rate, int frames, int16_t amplitude)
{
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (int f = 0; f < frames; ++f) {
        const int16_t v = (f / 50) % 2 == 0 ? amplitude : static_cast<int16_t>(-amplitude);
        for (int c = 0; c < channels; ++c) put16(static_cast<uint16_t>(v));
    }
    return out;
}

std::vector<uint8_t> MakeSilentMp3(int frames, int channels)
{
    // 144 x 128000 / 44100 bytes a frame, no padding; the rest of the frame
    // (side information and main data) stays zero.
    constexpr size_t frameBytes = 417;
    std::vector<uint8_t> out(frameBytes * static_cast<size_t>(frames), 0);
    for (int f = 0; f < frames; ++f) {
        uint8_t* header = out.data() + frameBytes * static_cast<size_t>(f);
        header[0] = 0xFF;
        header[1] = 0xFB;                             // MPEG-1, Layer III, no CRC
        header[2] = 0x90;                             // 128 kbit/s, 44100 Hz
        header[3] = channels == 1 ? 0xC0 : 0x00;      // single channel or stereo
    }
    return out;
}

std::string TestSoundPath(const char* file)
{
    return std::string(LOOMCRAFT_TEST_SOUNDS_DIR) + "/" + file;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<int16_t> DecodeOgg(const std::string& path)
{
    std::vector<int16_t> samples;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return samples;
    OggVorbis_File decoder;
    if (ov_open(file, &decoder, nullptr, 0) < 0) {
        std::fclose(file);
        return samples;
    }
    char buffer[4096];
    int bitstream = 0;
    for (;;) {
        const long n = ov_read(&decoder, buffer, sizeof buffer, &bitstream);
        if (n <= 0) break;
        const size_t at = samples.size();
        samples.resize(at + static_cast<size_t>(n) / 2);
        std::memcpy(samples.data() + at, buffer, static_cast<size_t>(n));
    }
    ov_clear(&decoder);
    return samples;
}

SWaveMix ReadWaveMix(const std::string& path)
{
    SWaveMix mix;
    const std::vector<uint8_t> wav = ReadFile(path);
    size_t at = 12;
    int channels = 0;
    while (at + 8 <= wav.size()) {
        uint32_t size;
        std::memcpy(&size, wav.data() + at + 4, 4);
        if (std::memcmp(wav.data() + at, "fmt ", 4) == 0) {
            uint16_t c;
            std::memcpy(&c, wav.data() + at + 10, 2);
            channels = c;
            uint32_t r;
            std::memcpy(&r, wav.data() + at + 12, 4);
            mix.rate = static_cast<int>(r);
        } else if (std::memcmp(wav.data() + at, "data", 4) == 0 && channels > 0) {
            const size_t end = std::min(wav.size(), at + 8 + size);
            for (size_t p = at + 8; p + 2 * channels <= end; p += 2 * static_cast<size_t>(channels)) {
                int16_t v;
                std::memcpy(&v, wav.data() + p, 2);
                mix.left.push_back(v);
            }
        }
        at += 8 + size;
    }
    return mix;
}

namespace {
std::vector<std::string> g_AudioTestMciCommands;

int32_t AudioTest_RecordMci(const char* command, char* returnText, uint32_t returnLength, void* window)
{
    g_AudioTestMciCommands.emplace_back(command != nullptr ? command : "");
    return mciSendString(command, returnText, returnLength, window);
}
} // namespace

std::vector<SPostedEvent> PostedEvents()
{
    std::vector<SPostedEvent> events;
    for (HTTP_REQ_CONTEXT* c = g_AsyncRequestList; c != nullptr; c = c->next) {
        if (c->process != Async_PostedEventProcess || c->userData == nullptr) continue;
        const auto* record = static_cast<const SAsyncPostedEvent*>(c->userData);
        events.insert(events.begin(), {record->mapId, record->subtype, record->bufferId});
    }
    return events;
}

void DropPostedEvents()
{
    HTTP_REQ_CONTEXT** link = &g_AsyncRequestList;
    while (*link != nullptr) {
        HTTP_REQ_CONTEXT* c = *link;
        if (c->process != Async_PostedEventProcess) {
            link = &c->next;
            continue;
        }
        *link = c->next;
        Async_PostedEventCleanup(c);
        delete c;
    }
}

void RecordMciCommands()
{
    g_AudioTestMciCommands.clear();
    Mci_SetSender(AudioTest_RecordMci);
}

const std::vector<std::string>& MciCommands()
{
    return g_AudioTestMciCommands;
}

void ClearMciCommands()
{
    g_AudioTestMciCommands.clear();
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace AudioTestUtil

// ---- AudioNullDeviceRun ------------------------------------------------------------------------------

AudioNullDeviceRun::AudioNullDeviceRun(const char* name)
{
    state.Begin(false);
    logPath = ::testing::TempDir() + name + "_" + std::to_string(::getpid()) + ".txt";
    std::remove(logPath.c_str());
    savedOutput = g_DebugOutputFileName;
    g_DebugOutputFileName = const_cast<char*>(logPath.c_str());
}

AudioNullDeviceRun::~AudioNullDeviceRun()
{
    Finish();
}

std::string AudioNullDeviceRun::Finish()
{
    if (finished) return "";
    finished = true;
    state.End();
    std::ifstream in(logPath);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g_DebugOutputFileName = savedOutput;
    std::remove(logPath.c_str());
    return text;
}

// ---- AudioTest --------------------------------------------------------------------------------------------

void AudioTest::SetUp()
{
    static int s_AudioTestSerial = 0;
    logPath = ::testing::TempDir() + "audio_log_" + std::to_string(::getpid()) + "_" + std::to_string(++s_AudioTestSerial) +
              ".txt";
    std::remove(logPath.c_str());
    savedDebugOutput = g_DebugOutputFileName;
    g_DebugOutputFileName = const_cast<char*>(logPath.c_str());
    audio.Begin(true);
}

void AudioTest::TearDown()
{
    audio.End();
    g_DebugOutputFileName = savedDebugOutput;
    std::remove(logPath.c_str());
    for (const std::string& f : folders) std::filesystem::remove_all(f);
}

void AudioTest::StartAudio(bool newAudio)
{
    g_UseNewAudio = newAudio;
    Sound_InitHardware();
}

namespace {

int32_t AudioTest_Append(SSoundAsset* asset, const std::string& name)
{
    const int id = g_AudioSounds.GetLength();
    g_AudioSounds.SetLength(id + 1);
    g_AudioSoundNames.SetLength(id + 1);
    g_AudioSounds[id] = asset;
    g_AudioSoundNames[id] = String_Duplicate(name.c_str());
    return id;
}

} // namespace

int32_t AudioTest::AddWavSound(const std::string& name, int32_t group)
{
    entries.push_back(AudioTestUtil::MakeWav(1, 22050, 2205));
    std::vector<uint8_t> entry(4 + entries.back().size());
    const uint32_t n = static_cast<uint32_t>(entries.back().size());
    std::memcpy(entry.data(), &n, 4);
    std::memcpy(entry.data() + 4, entries.back().data(), n);
    entries.back() = std::move(entry);
    auto* asset = new SSoundAsset();
    asset->name = String_Duplicate((name + ".wav").c_str());
    asset->alBuffer = 0;
    asset->group = group;
    asset->audoEntry = entries.back().data();
    const int32_t id = AudioTest_Append(asset, name);
    asset->LoadData(group);
    return id;
}

int32_t AudioTest::AddStreamedSound(const std::string& name, const std::string& fileName)
{
    auto* asset = new SSoundAsset();
    asset->name = String_Duplicate(fileName.c_str());
    asset->alBuffer = 0;
    asset->streamedFromFile = 1;
    asset->compressed = 1;
    asset->audoIndex = -1;
    return AudioTest_Append(asset, name);
}

int32_t AudioTest::AddOggSound(const std::string& name, const std::vector<uint8_t>& ogg, bool decodeWhole)
{
    std::vector<uint8_t> entry(4 + ogg.size());
    const uint32_t n = static_cast<uint32_t>(ogg.size());
    std::memcpy(entry.data(), &n, 4);
    std::memcpy(entry.data() + 4, ogg.data(), n);
    entries.push_back(std::move(entry));
    auto* asset = new SSoundAsset();
    asset->name = String_Duplicate((name + ".ogg").c_str());
    asset->alBuffer = 0;
    asset->compressed = decodeWhole ? 0 : 1;
    asset->decompressOnLoad = decodeWhole ? 1 : 0;
    asset->audoEntry = entries.back().data();
    const int32_t id = AudioTest_Append(asset, name);
    asset->LoadData(0);
    return id;
}

void AudioTest::Tick(int frames)
{
    for (int i = 0; i < frames; ++i) Sound_Tick();
}

SSoundVoice* AudioTest::VoiceOf(int32_t instanceId)
{
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        if (g_AudioVoices[i]->instanceId == static_cast<uint32_t>(instanceId)) return g_AudioVoices[i];
    }
    return nullptr;
}

uint32_t AudioTest::SourceOf(int32_t instanceId)
{
    const SSoundVoice* v = VoiceOf(instanceId);
    return v != nullptr ? Audio_VoiceSource(v) : 0;
}

std::string AudioTest::Log() const
{
    std::ifstream in(logPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void AudioTest::ClearLog()
{
    std::remove(logPath.c_str());
}

std::string AudioTest::TempFolder()
{
    static int s_AudioTestFolder = 0;
    const std::string folder =
        ::testing::TempDir() + "audio_" + std::to_string(::getpid()) + "_" + std::to_string(++s_AudioTestFolder) + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    folders.push_back(folder);
    return folder;
}

// ---- AudioDataTest ------------------------------------------------------------------------------------------

void AudioDataTest::SetUp()
{
    GameDataTest::SetUp();
    audio.Begin(true);
}

void AudioDataTest::TearDown()
{
    audio.End();
    GameDataTest::TearDown();
}
