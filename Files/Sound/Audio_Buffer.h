// Sound made from raw samples in runner buffers: buffer sounds (a region
// copied into a fixed OpenAL buffer), play queues (a source that plays
// regions one after the other and hands each played one back through an
// asynchronous event 74) and recording (captured samples delivered as new
// buffers through an asynchronous event 73).
#pragma once

#include <cstdint>

struct SSoundVoice;

// Channel layouts.
constexpr int32_t AUDIO_LAYOUT_MONO = 0;
constexpr int32_t AUDIO_LAYOUT_STEREO = 1;
constexpr int32_t AUDIO_LAYOUT_3D = 2;
constexpr int32_t AUDIO_RECORDED_EVENT = 73;
constexpr int32_t AUDIO_QUEUE_EVENT = 74;

// ---- Buffer sounds -------------------------------------------------------------------------------
// The new sound id (100000 + slot), or -1 after its report.
int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t sampleType, int32_t rate, int32_t offset, int32_t length,
                                int32_t layout);
// 1 when the buffer sound existed and was freed, else 0.
int32_t Audio_FreeBufferSound(int32_t id);

// ---- Play queues ---------------------------------------------------------------------------------
int32_t Audio_CreatePlayQueue(int32_t sampleType, int32_t rate, int32_t layout);
// Queues a region on the queue's voice: the voice's instance id, or -1.
int32_t Audio_QueueSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length);
int32_t Audio_FreePlayQueue(int32_t queueId);
// Hands back the regions the voice's source has played (shutdown: the
// "queue_shutdown" value of their events).
void Audio_DrainQueue(SSoundVoice* voice, int32_t queueId, int32_t shutdown);
// Every frame: the played regions of every queue.
void Audio_PollPlayQueues();

// ---- Recording -------------------------------------------------------------------------------------
// Lists the capture devices again; their number.
int32_t Audio_GetRecorderCount();
// A new map describing the device, or -1.
int32_t Audio_GetRecorderInfo(int32_t index);
// The recorder index, or -1.
int32_t Audio_StartRecording(int32_t deviceIndex);
// 0, or -1 when the recorder does not record.
int32_t Audio_StopRecording(int32_t recorder);
// Every frame: more than 0.1 s of captured samples become a buffer and an event.
void Audio_PollRecorders();
// Closes every recorder and forgets the device list (shut-down).
void Audio_FreeRecorders();
