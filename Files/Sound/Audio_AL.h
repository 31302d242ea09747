// The thin layer in front of OpenAL (and freealut) that every sound module
// calls. Each method is the OpenAL or freealut call of the same name; names
// of sources and buffers are OpenAL's unsigned names, parameters and formats
// OpenAL's enum values (include <AL/al.h> for them). The runner uses the
// OpenAL implementation; tests put a recording stand-in in its place.
//
// OpenAL Soft is safe to call from several threads at once (the stream
// threads and the audio group loader call it beside the main thread); any
// replacement must be as well.
#pragma once

#include <cstdint>

class IAudioAL {
public:
    virtual ~IAudioAL() = default;

    // ---- Device and context (freealut) --------------------------------------
    // alutInit: opens the default device and makes a new context current.
    virtual bool Init() = 0;
    // alutExit: releases the context and closes the device.
    virtual void Exit() = 0;
    // True when an OpenAL context is current.
    virtual bool HasContext() = 0;
    virtual int32_t GetAlutError() = 0;
    virtual const char* GetAlutErrorString(int32_t error) = 0;
    // An OpenAL buffer made from a sound file held in memory (WAV), 0 on failure
    // (the reason is left in the freealut error state).
    virtual uint32_t CreateBufferFromFileImage(const void* data, int32_t length) = 0;

    // ---- OpenAL ------------------------------------------------------------
    virtual int32_t GetError() = 0;
    virtual void DistanceModel(int32_t model) = 0;

    virtual void GenSources(int32_t n, uint32_t* names) = 0;
    virtual void DeleteSources(int32_t n, const uint32_t* names) = 0;
    virtual void Sourcei(uint32_t source, int32_t param, int32_t value) = 0;
    virtual void Sourcef(uint32_t source, int32_t param, float value) = 0;
    virtual void Source3f(uint32_t source, int32_t param, float x, float y, float z) = 0;
    virtual void GetSourcei(uint32_t source, int32_t param, int32_t* value) = 0;
    virtual void GetSourcef(uint32_t source, int32_t param, float* value) = 0;
    virtual void SourcePlay(uint32_t source) = 0;
    virtual void SourceStop(uint32_t source) = 0;
    virtual void SourcePause(uint32_t source) = 0;
    virtual void SourceQueueBuffers(uint32_t source, int32_t n, const uint32_t* buffers) = 0;
    virtual void SourceUnqueueBuffers(uint32_t source, int32_t n, uint32_t* buffers) = 0;

    virtual void GenBuffers(int32_t n, uint32_t* names) = 0;
    virtual void DeleteBuffers(int32_t n, const uint32_t* names) = 0;
    virtual bool IsBuffer(uint32_t buffer) = 0;
    virtual void BufferData(uint32_t buffer, int32_t format, const void* data, int32_t size, int32_t frequency) = 0;
    virtual void GetBufferi(uint32_t buffer, int32_t param, int32_t* value) = 0;

    virtual void Listenerf(int32_t param, float value) = 0;
    virtual void Listener3f(int32_t param, float x, float y, float z) = 0;
    virtual void Listenerfv(int32_t param, const float* values) = 0;

    // ---- Capture (alcCapture*) --------------------------------------------------
    // The capture device names (ALC_CAPTURE_DEVICE_SPECIFIER): names ended by
    // a NUL each, the list ended by an empty name; null when there are none.
    virtual const char* CaptureDeviceNames() = 0;
    // alcCaptureOpenDevice: null when the device does not open.
    virtual void* CaptureOpenDevice(const char* name, uint32_t frequency, int32_t format, int32_t bufferSamples) = 0;
    virtual void CaptureCloseDevice(void* device) = 0;
    virtual void CaptureStart(void* device) = 0;
    virtual void CaptureStop(void* device) = 0;
    // ALC_CAPTURE_SAMPLES: samples captured and not yet taken.
    virtual int32_t CaptureSamplesWaiting(void* device) = 0;
    // alcCaptureSamples: takes that many samples into the block.
    virtual void CaptureSamples(void* device, void* block, int32_t samples) = 0;
    // alcGetError of the device (or of no device).
    virtual int32_t CaptureGetError(void* device) = 0;
};

// The layer in use (the OpenAL one unless a test replaced it).
extern IAudioAL* g_pAudioAL;
inline IAudioAL* AudioAL() { return g_pAudioAL; }
// The OpenAL implementation.
IAudioAL* AudioAL_OpenAL();
// Puts a layer in place; null puts the OpenAL one back.
void AudioAL_Set(IAudioAL* al);
