// The OpenAL implementation of the audio layer: each method forwards to the
// OpenAL or freealut call of the same name.
#include "Files/Sound/Audio_AL.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>

#include <cstdlib>

#include "Files/Code/Code_Error.h"

namespace {

class CAudioOpenAL final : public IAudioAL {
public:
    bool Init() override
    {
        // Headless runs have no sound device: OpenAL Soft's null back end
        // plays in real time without one (unless a back end was chosen).
        if (g_Headless) setenv("ALSOFT_DRIVERS", "null", 0);
        return alutInit(nullptr, nullptr) == AL_TRUE;
    }
    void Exit() override { alutExit(); }
    bool HasContext() override { return alcGetCurrentContext() != nullptr; }
    int32_t GetAlutError() override { return alutGetError(); }
    const char* GetAlutErrorString(int32_t error) override { return alutGetErrorString(error); }
    uint32_t CreateBufferFromFileImage(const void* data, int32_t length) override
    {
        return alutCreateBufferFromFileImage(data, length);
    }

    int32_t GetError() override { return alGetError(); }
    void DistanceModel(int32_t model) override { alDistanceModel(model); }

    void GenSources(int32_t n, uint32_t* names) override { alGenSources(n, names); }
    void DeleteSources(int32_t n, const uint32_t* names) override { alDeleteSources(n, names); }
    void Sourcei(uint32_t source, int32_t param, int32_t value) override { alSourcei(source, param, value); }
    void Sourcef(uint32_t source, int32_t param, float value) override { alSourcef(source, param, value); }
    void Source3f(uint32_t source, int32_t param, float x, float y, float z) override
    {
        alSource3f(source, param, x, y, z);
    }
    void GetSourcei(uint32_t source, int32_t param, int32_t* value) override { alGetSourcei(source, param, value); }
    void GetSourcef(uint32_t source, int32_t param, float* value) override { alGetSourcef(source, param, value); }
    void SourcePlay(uint32_t source) override { alSourcePlay(source); }
    void SourceStop(uint32_t source) override { alSourceStop(source); }
    void SourcePause(uint32_t source) override { alSourcePause(source); }
    void SourceQueueBuffers(uint32_t source, int32_t n, const uint32_t* buffers) override
    {
        alSourceQueueBuffers(source, n, buffers);
    }
    void SourceUnqueueBuffers(uint32_t source, int32_t n, uint32_t* buffers) override
    {
        alSourceUnqueueBuffers(source, n, buffers);
    }

    void GenBuffers(int32_t n, uint32_t* names) override { alGenBuffers(n, names); }
    void DeleteBuffers(int32_t n, const uint32_t* names) override { alDeleteBuffers(n, names); }
    bool IsBuffer(uint32_t buffer) override { return alIsBuffer(buffer) == AL_TRUE; }
    void BufferData(uint32_t buffer, int32_t format, const void* data, int32_t size, int32_t frequency) override
    {
        alBufferData(buffer, format, data, size, frequency);
    }
    void GetBufferi(uint32_t buffer, int32_t param, int32_t* value) override { alGetBufferi(buffer, param, value); }

    void Listenerf(int32_t param, float value) override { alListenerf(param, value); }
    void Listener3f(int32_t param, float x, float y, float z) override { alListener3f(param, x, y, z); }
    void Listenerfv(int32_t param, const float* values) override { alListenerfv(param, values); }

    const char* CaptureDeviceNames() override { return alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER); }
    void* CaptureOpenDevice(const char* name, uint32_t frequency, int32_t format, int32_t bufferSamples) override
    {
        return alcCaptureOpenDevice(name, frequency, format, bufferSamples);
    }
    void CaptureCloseDevice(void* device) override { alcCaptureCloseDevice(static_cast<ALCdevice*>(device)); }
    void CaptureStart(void* device) override { alcCaptureStart(static_cast<ALCdevice*>(device)); }
    void CaptureStop(void* device) override { alcCaptureStop(static_cast<ALCdevice*>(device)); }
    int32_t CaptureSamplesWaiting(void* device) override
    {
        ALCint samples = 0;
        alcGetIntegerv(static_cast<ALCdevice*>(device), ALC_CAPTURE_SAMPLES, 1, &samples);
        return samples;
    }
    void CaptureSamples(void* device, void* block, int32_t samples) override
    {
        alcCaptureSamples(static_cast<ALCdevice*>(device), block, samples);
    }
    int32_t CaptureGetError(void* device) override { return alcGetError(static_cast<ALCdevice*>(device)); }
};

CAudioOpenAL g_AudioOpenAL;

} // namespace

IAudioAL* g_pAudioAL = &g_AudioOpenAL;

IAudioAL* AudioAL_OpenAL()
{
    return &g_AudioOpenAL;
}

void AudioAL_Set(IAudioAL* al)
{
    g_pAudioAL = al != nullptr ? al : &g_AudioOpenAL;
}
