// A recording stand-in for OpenAL and freealut behind the audio layer
// (IAudioAL), for deterministic audio tests: sources keep their state,
// properties and buffer queues; buffers keep their bytes; every call is
// recorded. Sources only finish or consume queued buffers when the test says
// so (FinishSource, PlayBuffers), or, with autoPlay on, whenever the stream
// code asks how far a source got. Safe to call from several threads.
#pragma once

#include <cstdint>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Files/Sound/Audio_AL.h"

class CAudioFake final : public IAudioAL {
public:
    struct Source {
        int32_t state;              // AL_INITIAL, AL_PLAYING, AL_PAUSED, AL_STOPPED
        uint32_t buffer = 0;        // AL_BUFFER
        bool looping = false;
        bool relative = false;
        std::map<int32_t, float> floats;                 // AL_GAIN, AL_PITCH, AL_MAX_DISTANCE, ...
        std::map<int32_t, std::vector<float>> vectors;   // AL_POSITION, AL_VELOCITY
        std::vector<uint32_t> queue;                     // queued buffers, oldest first
        int32_t processed = 0;                           // of the queue, from its front
        int32_t plays = 0, stops = 0, pauses = 0;
        std::vector<uint8_t> heard;                      // bytes of every buffer queued, in order
        Source();
    };
    struct Buffer {
        int32_t format = 0;
        int32_t frequency = 0;
        std::vector<uint8_t> data;
    };

    // ---- Test controls ----------------------------------------------------
    bool initFails = false;
    bool failGenSources = false;
    // Stream sources consume whatever is queued each time the stream code
    // asks for processed buffers, and stop when nothing is left.
    void SetAutoPlay(bool on);
    // The source played to its end: stopped, every queued buffer processed.
    void FinishSource(uint32_t source);
    // n more queued buffers were played; the source stops when none is left.
    void PlayBuffers(uint32_t source, int32_t n);
    // The next GetError answers this error.
    void InjectError(int32_t error);
    // The next thread that asks for the processed buffers of the source waits
    // there until OpenGate (a stream thread held in the middle of its pass).
    void CloseGate(uint32_t source);
    // True once a thread waits at the gate (waits up to the time).
    bool WaitAtGate(int milliseconds);
    void OpenGate();

    // Capture devices: the names listed, those that refuse to open, and the
    // samples each device has waiting (mono 16-bit, counting up from 0).
    void AddCaptureDevice(const std::string& name, bool opens = true);
    void AddCapturedSamples(const std::string& name, int32_t samples);
    // Open capture devices by name: whether capturing, 0 when not open.
    int32_t CaptureState(const std::string& name);   // 0 not open, 1 open, 2 capturing

    // ---- Inspection -----------------------------------------------------------
    Source SourceCopy(uint32_t source);
    int32_t StateOf(uint32_t source);
    size_t HeardBytes(uint32_t source);
    bool HasBuffer(uint32_t buffer);
    Buffer BufferCopy(uint32_t buffer);
    int32_t LiveBufferCount();
    int32_t DistanceModelInUse();
    float ListenerFloat(int32_t param);
    std::vector<float> ListenerVector(int32_t param);
    bool ContextCurrent();
    // Recorded calls, one text each ("SourcePlay 3", "Sourcef 3 4106 0.5", ...).
    std::vector<std::string> Calls();
    int32_t CountCalls(const std::string& prefix);
    void ClearCalls();

    // ---- IAudioAL ------------------------------------------------------------------
    bool Init() override;
    void Exit() override;
    bool HasContext() override;
    int32_t GetAlutError() override;
    const char* GetAlutErrorString(int32_t error) override;
    uint32_t CreateBufferFromFileImage(const void* data, int32_t length) override;
    int32_t GetError() override;
    void DistanceModel(int32_t model) override;
    void GenSources(int32_t n, uint32_t* names) override;
    void DeleteSources(int32_t n, const uint32_t* names) override;
    void Sourcei(uint32_t source, int32_t param, int32_t value) override;
    void Sourcef(uint32_t source, int32_t param, float value) override;
    void Source3f(uint32_t source, int32_t param, float x, float y, float z) override;
    void GetSourcei(uint32_t source, int32_t param, int32_t* value) override;
    void GetSourcef(uint32_t source, int32_t param, float* value) override;
    void SourcePlay(uint32_t source) override;
    void SourceStop(uint32_t source) override;
    void SourcePause(uint32_t source) override;
    void SourceQueueBuffers(uint32_t source, int32_t n, const uint32_t* buffers) override;
    void SourceUnqueueBuffers(uint32_t source, int32_t n, uint32_t* buffers) override;
    void GenBuffers(int32_t n, uint32_t* names) override;
    void DeleteBuffers(int32_t n, const uint32_t* names) override;
    bool IsBuffer(uint32_t buffer) override;
    void BufferData(uint32_t buffer, int32_t format, const void* data, int32_t size, int32_t frequency) override;
    void GetBufferi(uint32_t buffer, int32_t param, int32_t* value) override;
    void Listenerf(int32_t param, float value) override;
    void Listener3f(int32_t param, float x, float y, float z) override;
    void Listenerfv(int32_t param, const float* values) override;
    const char* CaptureDeviceNames() override;
    void* CaptureOpenDevice(const char* name, uint32_t frequency, int32_t format, int32_t bufferSamples) override;
    void CaptureCloseDevice(void* device) override;
    void CaptureStart(void* device) override;
    void CaptureStop(void* device) override;
    int32_t CaptureSamplesWaiting(void* device) override;
    void CaptureSamples(void* device, void* block, int32_t samples) override;
    int32_t CaptureGetError(void* device) override;

private:
    Source* Find(uint32_t source);   // null (and AL_INVALID_NAME) for an unknown name
    void Record(const std::string& call);
    void SetError(int32_t error);
    void AutoConsume(Source* s);

    std::recursive_mutex mutex;
    std::condition_variable_any gateChanged;
    uint32_t gateSource = 0;
    bool gateClosed = false;
    bool gateReached = false;
    std::map<uint32_t, Source> sources;
    std::map<uint32_t, Buffer> buffers;
    std::map<int32_t, float> listenerFloats;
    std::map<int32_t, std::vector<float>> listenerVectors;
    std::vector<std::string> calls;
    struct Capture {
        std::string name;
        bool opens = true;
        bool open = false;
        bool capturing = false;
        int32_t waiting = 0;
        int16_t next = 0;
    };
    std::map<std::string, Capture> captures;
    std::string captureNames;
    uint32_t nextSource = 1;
    uint32_t nextBuffer = 1001;
    int32_t error = 0;
    int32_t alutError = 0;
    int32_t distanceModel = 0;
    bool context = false;
    bool autoPlay = false;
};
