#include "support/AudioFake.h"

#include <AL/al.h>
#include <AL/alut.h>

#include <chrono>
#include <cstring>
#include <sstream>

CAudioFake::Source::Source() : state(AL_INITIAL) {}

namespace {

uint32_t AudioFake_U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t AudioFake_U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::string AudioFake_Text(std::initializer_list<double> values, const char* op)
{
    std::ostringstream s;
    s << op;
    for (double v : values) s << ' ' << v;
    return s.str();
}

} // namespace

void CAudioFake::Record(const std::string& call)
{
    calls.push_back(call);
}

void CAudioFake::SetError(int32_t e)
{
    if (error == AL_NO_ERROR) error = e;
}

CAudioFake::Source* CAudioFake::Find(uint32_t source)
{
    auto it = sources.find(source);
    if (it == sources.end()) {
        SetError(AL_INVALID_NAME);
        return nullptr;
    }
    return &it->second;
}

void CAudioFake::AutoConsume(Source* s)
{
    if (!autoPlay || s->state != AL_PLAYING) return;
    s->processed = static_cast<int32_t>(s->queue.size());
}

// ---- Test controls ---------------------------------------------------------------------------

void CAudioFake::SetAutoPlay(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    autoPlay = on;
}

void CAudioFake::FinishSource(uint32_t source)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = sources.find(source);
    if (it == sources.end()) return;
    it->second.state = AL_STOPPED;
    it->second.processed = static_cast<int32_t>(it->second.queue.size());
}

void CAudioFake::PlayBuffers(uint32_t source, int32_t n)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = sources.find(source);
    if (it == sources.end()) return;
    Source& s = it->second;
    const int32_t queued = static_cast<int32_t>(s.queue.size());
    s.processed = s.processed + n < queued ? s.processed + n : queued;
    if (s.processed == queued) s.state = AL_STOPPED;
}

void CAudioFake::InjectError(int32_t e)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    error = e;
}

void CAudioFake::CloseGate(uint32_t source)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    gateSource = source;
    gateClosed = true;
    gateReached = false;
}

bool CAudioFake::WaitAtGate(int milliseconds)
{
    std::unique_lock<std::recursive_mutex> lock(mutex);
    return gateChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return gateReached; });
}

void CAudioFake::OpenGate()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    gateClosed = false;
    gateChanged.notify_all();
}

// ---- Inspection ------------------------------------------------------------------------------------

CAudioFake::Source CAudioFake::SourceCopy(uint32_t source)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = sources.find(source);
    return it != sources.end() ? it->second : Source();
}

int32_t CAudioFake::StateOf(uint32_t source)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = sources.find(source);
    return it != sources.end() ? it->second.state : 0;
}

size_t CAudioFake::HeardBytes(uint32_t source)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = sources.find(source);
    return it != sources.end() ? it->second.heard.size() : 0;
}

bool CAudioFake::HasBuffer(uint32_t buffer)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return buffers.count(buffer) != 0;
}

CAudioFake::Buffer CAudioFake::BufferCopy(uint32_t buffer)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = buffers.find(buffer);
    return it != buffers.end() ? it->second : Buffer();
}

int32_t CAudioFake::LiveBufferCount()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return static_cast<int32_t>(buffers.size());
}

int32_t CAudioFake::DistanceModelInUse()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return distanceModel;
}

float CAudioFake::ListenerFloat(int32_t param)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = listenerFloats.find(param);
    return it != listenerFloats.end() ? it->second : -1.0f;
}

std::vector<float> CAudioFake::ListenerVector(int32_t param)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = listenerVectors.find(param);
    return it != listenerVectors.end() ? it->second : std::vector<float>();
}

bool CAudioFake::ContextCurrent()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return context;
}

std::vector<std::string> CAudioFake::Calls()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return calls;
}

int32_t CAudioFake::CountCalls(const std::string& prefix)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    int32_t n = 0;
    for (const std::string& c : calls) {
        if (c.compare(0, prefix.size(), prefix) == 0 && (c.size() == prefix.size() || c[prefix.size()] == ' ')) ++n;
    }
    return n;
}

void CAudioFake::ClearCalls()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    calls.clear();
}

// ---- Device and context ----------------------------------------------------------------------------

bool CAudioFake::Init()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record("alutInit");
    if (initFails) {
        alutError = ALUT_ERROR_OPEN_DEVICE;
        return false;
    }
    context = true;
    return true;
}

void CAudioFake::Exit()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record("alutExit");
    context = false;
}

bool CAudioFake::HasContext()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return context;
}

int32_t CAudioFake::GetAlutError()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    const int32_t e = alutError;
    alutError = ALUT_ERROR_NO_ERROR;
    return e;
}

const char* CAudioFake::GetAlutErrorString(int32_t e)
{
    switch (e) {
    case ALUT_ERROR_NO_ERROR: return "No ALUT error found";
    case ALUT_ERROR_OPEN_DEVICE: return "There was an error opening the ALC device";
    case ALUT_ERROR_UNSUPPORTED_FILE_TYPE: return "Unsupported file type";
    case ALUT_ERROR_CORRUPT_OR_TRUNCATED_DATA: return "Corrupt or truncated data";
    default: return "ALUT error";
    }
}

uint32_t CAudioFake::CreateBufferFromFileImage(const void* data, int32_t length)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(length)}, "alutCreateBufferFromFileImage"));
    const auto* p = static_cast<const uint8_t*>(data);
    if (p == nullptr || length < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        alutError = ALUT_ERROR_UNSUPPORTED_FILE_TYPE;
        return 0;
    }
    int32_t channels = 0, bits = 0, rate = 0;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    for (int64_t at = 12; at + 8 <= length;) {
        const uint32_t size = AudioFake_U32(p + at + 4);
        if (at + 8 + static_cast<int64_t>(size) > length) break;
        if (std::memcmp(p + at, "fmt ", 4) == 0 && size >= 16) {
            channels = AudioFake_U16(p + at + 10);
            rate = static_cast<int32_t>(AudioFake_U32(p + at + 12));
            bits = AudioFake_U16(p + at + 22);
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            samples = p + at + 8;
            sampleBytes = size;
        }
        at += 8 + size + (size & 1);
    }
    if (samples == nullptr || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate <= 0) {
        alutError = ALUT_ERROR_CORRUPT_OR_TRUNCATED_DATA;
        return 0;
    }
    const uint32_t name = nextBuffer++;
    Buffer& b = buffers[name];
    b.format = channels == 1 ? (bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16) : (bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
    b.frequency = rate;
    b.data.assign(samples, samples + sampleBytes);
    return name;
}

// ---- OpenAL ------------------------------------------------------------------------------------------------

int32_t CAudioFake::GetError()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    const int32_t e = error;
    error = AL_NO_ERROR;
    return e;
}

void CAudioFake::DistanceModel(int32_t model)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(model)}, "alDistanceModel"));
    distanceModel = model;
}

void CAudioFake::GenSources(int32_t n, uint32_t* names)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(n)}, "GenSources"));
    if (failGenSources) {
        SetError(AL_OUT_OF_MEMORY);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        names[i] = nextSource++;
        sources[names[i]] = Source();
    }
}

void CAudioFake::DeleteSources(int32_t n, const uint32_t* names)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(n)}, "DeleteSources"));
    for (int32_t i = 0; i < n; ++i) sources.erase(names[i]);
}

void CAudioFake::Sourcei(uint32_t source, int32_t param, int32_t value)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(source), static_cast<double>(param), static_cast<double>(value)}, "Sourcei"));
    Source* s = Find(source);
    if (s == nullptr) return;
    switch (param) {
    case AL_BUFFER:
        if (s->state == AL_PLAYING || s->state == AL_PAUSED) {
            SetError(AL_INVALID_OPERATION);
            return;
        }
        if (value != 0 && buffers.count(static_cast<uint32_t>(value)) == 0) {
            SetError(AL_INVALID_VALUE);
            return;
        }
        s->buffer = static_cast<uint32_t>(value);
        s->queue.clear();
        s->processed = 0;
        break;
    case AL_LOOPING: s->looping = value != 0; break;
    case AL_SOURCE_RELATIVE: s->relative = value != 0; break;
    default: s->floats[param] = static_cast<float>(value); break;
    }
}

void CAudioFake::Sourcef(uint32_t source, int32_t param, float value)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(source), static_cast<double>(param), value}, "Sourcef"));
    if (Source* s = Find(source)) s->floats[param] = value;
}

void CAudioFake::Source3f(uint32_t source, int32_t param, float x, float y, float z)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(source), static_cast<double>(param), x, y, z}, "Source3f"));
    if (Source* s = Find(source)) s->vectors[param] = {x, y, z};
}

void CAudioFake::GetSourcei(uint32_t source, int32_t param, int32_t* value)
{
    std::unique_lock<std::recursive_mutex> lock(mutex);
    if (param == AL_BUFFERS_PROCESSED && gateClosed && source == gateSource && !gateReached) {
        gateReached = true;
        gateChanged.notify_all();
        gateChanged.wait(lock, [this] { return !gateClosed; });
    }
    Source* s = Find(source);
    if (s == nullptr) return;
    switch (param) {
    case AL_SOURCE_STATE:
        if (autoPlay && s->state == AL_PLAYING && !s->queue.empty() && s->processed == static_cast<int32_t>(s->queue.size()))
            s->state = AL_STOPPED;
        if (autoPlay && s->state == AL_PLAYING && s->queue.empty() && s->buffer == 0) s->state = AL_STOPPED;
        *value = s->state;
        break;
    case AL_BUFFERS_QUEUED: *value = static_cast<int32_t>(s->queue.size()); break;
    case AL_BUFFERS_PROCESSED:
        AutoConsume(s);
        *value = s->processed;
        break;
    case AL_BUFFER: *value = static_cast<int32_t>(s->buffer); break;
    case AL_LOOPING: *value = s->looping ? 1 : 0; break;
    default: {
        auto it = s->floats.find(param);
        *value = it != s->floats.end() ? static_cast<int32_t>(it->second) : 0;
        break;
    }
    }
}

void CAudioFake::GetSourcef(uint32_t source, int32_t param, float* value)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Source* s = Find(source);
    if (s == nullptr) return;
    auto it = s->floats.find(param);
    *value = it != s->floats.end() ? it->second : 0.0f;
}

void CAudioFake::SourcePlay(uint32_t source)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(source)}, "SourcePlay"));
    Source* s = Find(source);
    if (s == nullptr) return;
    ++s->plays;
    if (s->buffer == 0 && s->queue.empty()) {
        s->state = AL_STOPPED;
        return;
    }
    if (s->state != AL_PAUSED) s->processed = 0;   // a new play starts at the front of the queue
    s->state = AL_PLAYING;
}

void CAudioFake::SourceStop(uint32_t source)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(source)}, "SourceStop"));
    Source* s = Find(source);
    if (s == nullptr) return;
    ++s->stops;
    s->state = AL_STOPPED;
    s->processed = static_cast<int32_t>(s->queue.size());
}

void CAudioFake::SourcePause(uint32_t source)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(source)}, "SourcePause"));
    Source* s = Find(source);
    if (s == nullptr) return;
    ++s->pauses;
    if (s->state == AL_PLAYING) s->state = AL_PAUSED;
}

void CAudioFake::SourceQueueBuffers(uint32_t source, int32_t n, const uint32_t* names)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(source), static_cast<double>(n)}, "SourceQueueBuffers"));
    Source* s = Find(source);
    if (s == nullptr) return;
    if (s->buffer != 0) {
        SetError(AL_INVALID_OPERATION);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        auto it = buffers.find(names[i]);
        if (it == buffers.end()) {
            SetError(AL_INVALID_NAME);
            return;
        }
        s->queue.push_back(names[i]);
        s->heard.insert(s->heard.end(), it->second.data.begin(), it->second.data.end());
    }
}

void CAudioFake::SourceUnqueueBuffers(uint32_t source, int32_t n, uint32_t* names)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(source), static_cast<double>(n)}, "SourceUnqueueBuffers"));
    Source* s = Find(source);
    if (s == nullptr) return;
    if (n > s->processed) {
        SetError(AL_INVALID_VALUE);
        return;
    }
    for (int32_t i = 0; i < n; ++i) names[i] = s->queue[static_cast<size_t>(i)];
    s->queue.erase(s->queue.begin(), s->queue.begin() + n);
    s->processed -= n;
}

void CAudioFake::GenBuffers(int32_t n, uint32_t* names)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(n)}, "GenBuffers"));
    for (int32_t i = 0; i < n; ++i) {
        names[i] = nextBuffer++;
        buffers[names[i]] = Buffer();
    }
}

void CAudioFake::DeleteBuffers(int32_t n, const uint32_t* names)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(n)}, "DeleteBuffers"));
    for (int32_t i = 0; i < n; ++i) buffers.erase(names[i]);
}

bool CAudioFake::IsBuffer(uint32_t buffer)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return buffer == 0 || buffers.count(buffer) != 0;
}

void CAudioFake::BufferData(uint32_t buffer, int32_t format, const void* data, int32_t size, int32_t frequency)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(buffer), static_cast<double>(format), static_cast<double>(size),
                           static_cast<double>(frequency)},
                          "BufferData"));
    auto it = buffers.find(buffer);
    if (it == buffers.end()) {
        SetError(AL_INVALID_NAME);
        return;
    }
    it->second.format = format;
    it->second.frequency = frequency;
    const auto* p = static_cast<const uint8_t*>(data);
    it->second.data.assign(p, p + size);
}

void CAudioFake::GetBufferi(uint32_t buffer, int32_t param, int32_t* value)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = buffers.find(buffer);
    if (it == buffers.end()) {
        SetError(AL_INVALID_NAME);
        return;
    }
    const Buffer& b = it->second;
    const bool stereo = b.format == AL_FORMAT_STEREO8 || b.format == AL_FORMAT_STEREO16;
    const bool wide = b.format == AL_FORMAT_MONO16 || b.format == AL_FORMAT_STEREO16;
    switch (param) {
    case AL_SIZE: *value = static_cast<int32_t>(b.data.size()); break;
    case AL_BITS: *value = wide ? 16 : 8; break;
    case AL_CHANNELS: *value = stereo ? 2 : 1; break;
    case AL_FREQUENCY: *value = b.frequency; break;
    default: SetError(AL_INVALID_ENUM); break;
    }
}

void CAudioFake::Listenerf(int32_t param, float value)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(param), value}, "Listenerf"));
    listenerFloats[param] = value;
}

void CAudioFake::Listener3f(int32_t param, float x, float y, float z)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(param), x, y, z}, "Listener3f"));
    listenerVectors[param] = {x, y, z};
}

void CAudioFake::Listenerfv(int32_t param, const float* values)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(AudioFake_Text({static_cast<double>(param)}, "Listenerfv"));
    listenerVectors[param] = std::vector<float>(values, values + (param == AL_ORIENTATION ? 6 : 3));
}

// ---- Capture ------------------------------------------------------------------------------------------------

void CAudioFake::AddCaptureDevice(const std::string& name, bool opens)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    captures[name].name = name;
    captures[name].opens = opens;
    captureNames.clear();
    for (const auto& entry : captures) captureNames.append(entry.first).push_back('\0');
    captureNames.push_back('\0');
}

void CAudioFake::AddCapturedSamples(const std::string& name, int32_t samples)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = captures.find(name);
    if (it != captures.end() && it->second.capturing) it->second.waiting += samples;
}

int32_t CAudioFake::CaptureState(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto it = captures.find(name);
    if (it == captures.end() || !it->second.open) return 0;
    return it->second.capturing ? 2 : 1;
}

const char* CAudioFake::CaptureDeviceNames()
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return captures.empty() ? nullptr : captureNames.data();
}

void* CAudioFake::CaptureOpenDevice(const char* name, uint32_t frequency, int32_t format, int32_t bufferSamples)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Record(std::string("CaptureOpenDevice ") + (name != nullptr ? name : "") + " " + std::to_string(frequency) + " " +
           std::to_string(format) + " " + std::to_string(bufferSamples));
    auto it = captures.find(name != nullptr ? name : "");
    if (it == captures.end() || !it->second.opens) return nullptr;
    it->second.open = true;
    it->second.capturing = false;
    it->second.waiting = 0;
    return &it->second;
}

void CAudioFake::CaptureCloseDevice(void* device)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto* c = static_cast<Capture*>(device);
    Record("CaptureCloseDevice " + c->name);
    c->open = false;
    c->capturing = false;
}

void CAudioFake::CaptureStart(void* device)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    static_cast<Capture*>(device)->capturing = true;
}

void CAudioFake::CaptureStop(void* device)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    static_cast<Capture*>(device)->capturing = false;
}

int32_t CAudioFake::CaptureSamplesWaiting(void* device)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return static_cast<Capture*>(device)->waiting;
}

void CAudioFake::CaptureSamples(void* device, void* block, int32_t samples)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto* c = static_cast<Capture*>(device);
    const int32_t n = samples < c->waiting ? samples : c->waiting;
    auto* out = static_cast<int16_t*>(block);
    for (int32_t i = 0; i < n; ++i) out[i] = c->next++;
    c->waiting -= n;
}

int32_t CAudioFake::CaptureGetError(void*)
{
    return 0;
}
