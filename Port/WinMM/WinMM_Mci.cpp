// Media control over libmpg123 and the audio layer: MP3 files decoded whole
// into one OpenAL buffer on a source of their own.
#include "Port/WinMM/WinMM_Mci.h"

#include <mpg123.h>
#include <strings.h>

#include <AL/al.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Files/Sound/Audio_AL.h"

namespace {

struct SMciFile {
    uint32_t source = 0;
    uint32_t buffer = 0;
};

// Open aliases by their name in lower case.
std::map<std::string, SMciFile> g_MciFiles;
bool g_Mpg123Ready = false;

std::string Mci_Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// Words separated by spaces; a word in double quotes may hold spaces (the
// quotes are dropped). False for a quote that is never closed.
bool Mci_Split(const char* command, std::vector<std::string>* words)
{
    const char* p = command;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0') return true;
        if (*p == '"') {
            const char* end = std::strchr(p + 1, '"');
            if (end == nullptr) return false;
            words->emplace_back(p + 1, end);
            p = end + 1;
        } else {
            const char* start = p;
            while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
            words->emplace_back(start, p);
        }
    }
}

bool Mci_Is(const std::vector<std::string>& words, size_t i, const char* word)
{
    return i < words.size() && strcasecmp(words[i].c_str(), word) == 0;
}

void Mci_Answer(char* returnText, uint32_t returnLength, const char* answer)
{
    if (returnText == nullptr || returnLength == 0) return;
    std::snprintf(returnText, returnLength, "%s", answer);
}

// Every sample of an MP3 file as signed 16-bit; false when it cannot be decoded.
bool Mci_DecodeFile(const std::string& path, std::vector<uint8_t>* pcm, int32_t* channels, int32_t* rate)
{
    if (!g_Mpg123Ready) {
        if (mpg123_init() != MPG123_OK) return false;
        g_Mpg123Ready = true;
    }
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (decoder == nullptr) return false;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    bool ok = mpg123_open_fixed(decoder, path.c_str(), MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK;
    long sampleRate = 0;
    int channelCount = 0, encoding = 0;
    if (ok) ok = mpg123_getformat(decoder, &sampleRate, &channelCount, &encoding) == MPG123_OK;
    unsigned char block[16384];
    while (ok) {
        size_t got = 0;
        const int result = mpg123_read(decoder, block, sizeof block, &got);
        pcm->insert(pcm->end(), block, block + got);
        if (result == MPG123_DONE) break;
        if (result == MPG123_NEW_FORMAT) {
            mpg123_getformat(decoder, &sampleRate, &channelCount, &encoding);
            continue;
        }
        if (result != MPG123_OK) ok = false;
    }
    mpg123_close(decoder);
    mpg123_delete(decoder);
    if (!ok || sampleRate <= 0 || (channelCount != 1 && channelCount != 2) || pcm->size() > 0x7FFFFFFFu) return false;
    *channels = channelCount;
    *rate = static_cast<int32_t>(sampleRate);
    return true;
}

void Mci_Close(SMciFile& file)
{
    IAudioAL* al = AudioAL();
    al->SourceStop(file.source);
    al->Sourcei(file.source, AL_BUFFER, 0);
    al->DeleteSources(1, &file.source);
    al->DeleteBuffers(1, &file.buffer);
}

int32_t Mci_Open(const std::vector<std::string>& words)
{
    // open "<path>" type mpegvideo alias <name>
    if (words.size() < 2) return MCI_ERROR_BAD_ARGUMENT;
    if (words.size() != 6 || !Mci_Is(words, 2, "type") || !Mci_Is(words, 4, "alias")) return MCI_ERROR_NO_DEVICE;
    if (!Mci_Is(words, 3, "mpegvideo")) return MCI_ERROR_NO_DEVICE;
    const std::string alias = Mci_Lower(words[5]);
    if (g_MciFiles.count(alias) != 0) return MCI_ERROR_ALIAS_IN_USE;
    std::vector<uint8_t> pcm;
    int32_t channels = 0, rate = 0;
    if (!Mci_DecodeFile(words[1], &pcm, &channels, &rate)) return MCI_ERROR_FILE;
    IAudioAL* al = AudioAL();
    SMciFile file;
    al->GetError();
    al->GenBuffers(1, &file.buffer);
    al->BufferData(file.buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                   static_cast<int32_t>(pcm.size()), rate);
    al->GenSources(1, &file.source);
    al->Sourcei(file.source, AL_SOURCE_RELATIVE, AL_TRUE);
    al->Sourcei(file.source, AL_BUFFER, static_cast<int32_t>(file.buffer));
    if (al->GetError() != AL_NO_ERROR) {
        Mci_Close(file);
        return MCI_ERROR_FILE;
    }
    g_MciFiles[alias] = file;
    return MCI_ERROR_NONE;
}

int32_t Mci_FileCommand(const std::vector<std::string>& words, SMciFile& file, char* returnText, uint32_t returnLength)
{
    IAudioAL* al = AudioAL();
    const std::string& verb = words[0];
    const size_t n = words.size();
    if (strcasecmp(verb.c_str(), "play") == 0) {
        if (n > 3 || (n == 3 && !Mci_Is(words, 2, "repeat"))) return MCI_ERROR_BAD_ARGUMENT;
        al->Sourcei(file.source, AL_LOOPING, n == 3 ? AL_TRUE : AL_FALSE);
        al->SourcePlay(file.source);
        return MCI_ERROR_NONE;
    }
    if (strcasecmp(verb.c_str(), "stop") == 0 && n == 2) {
        al->SourcePause(file.source);
        return MCI_ERROR_NONE;
    }
    if (strcasecmp(verb.c_str(), "seek") == 0 && n == 4 && Mci_Is(words, 2, "to") && Mci_Is(words, 3, "start")) {
        // Seeking stops playback at the start of the file.
        al->SourceStop(file.source);
        return MCI_ERROR_NONE;
    }
    if (strcasecmp(verb.c_str(), "set") == 0) {
        const bool timeFormat = n == 5 && Mci_Is(words, 2, "time") && Mci_Is(words, 3, "format") &&
                                Mci_Is(words, 4, "milliseconds");
        const bool seekExactly = n == 5 && Mci_Is(words, 2, "seek") && Mci_Is(words, 3, "exactly") &&
                                 (Mci_Is(words, 4, "on") || Mci_Is(words, 4, "off"));
        return timeFormat || seekExactly ? MCI_ERROR_NONE : MCI_ERROR_BAD_ARGUMENT;
    }
    if (strcasecmp(verb.c_str(), "setaudio") == 0) {
        if (n != 5 || !Mci_Is(words, 2, "volume") || !Mci_Is(words, 3, "to")) return MCI_ERROR_BAD_ARGUMENT;
        char* end = nullptr;
        const long volume = std::strtol(words[4].c_str(), &end, 10);
        if (end == words[4].c_str() || *end != '\0' || volume < 0 || volume > 1000) return MCI_ERROR_BAD_ARGUMENT;
        al->Sourcef(file.source, AL_GAIN, static_cast<float>(volume) / 1000.0f);
        return MCI_ERROR_NONE;
    }
    if (strcasecmp(verb.c_str(), "status") == 0) {
        if (n != 3 || !Mci_Is(words, 2, "mode")) return MCI_ERROR_BAD_ARGUMENT;
        int32_t state = AL_STOPPED;
        al->GetSourcei(file.source, AL_SOURCE_STATE, &state);
        Mci_Answer(returnText, returnLength, state == AL_PLAYING ? "playing" : (state == AL_PAUSED ? "paused" : "stopped"));
        return MCI_ERROR_NONE;
    }
    return MCI_ERROR_UNRECOGNIZED_COMMAND;
}

} // namespace

int32_t mciSendString(const char* command, char* returnText, uint32_t returnLength, void* /*window*/)
{
    Mci_Answer(returnText, returnLength, "");
    std::vector<std::string> words;
    if (command == nullptr || !Mci_Split(command, &words)) return MCI_ERROR_BAD_ARGUMENT;
    if (words.empty()) return MCI_ERROR_UNRECOGNIZED_COMMAND;
    if (Mci_Is(words, 0, "open")) return Mci_Open(words);
    static const char* const kVerbs[] = {"play", "stop", "seek", "set", "setaudio", "status", "close", "pause", "resume"};
    bool known = false;
    for (const char* verb : kVerbs) known = known || Mci_Is(words, 0, verb);
    if (!known) return MCI_ERROR_UNRECOGNIZED_COMMAND;
    if (words.size() < 2) return MCI_ERROR_BAD_ARGUMENT;
    auto it = g_MciFiles.find(Mci_Lower(words[1]));
    if (it == g_MciFiles.end()) return Mci_Is(words, 1, "cdaudio") ? MCI_ERROR_NO_DEVICE : MCI_ERROR_NOT_OPEN;
    if (Mci_Is(words, 0, "close")) {
        if (words.size() != 2) return MCI_ERROR_BAD_ARGUMENT;
        Mci_Close(it->second);
        g_MciFiles.erase(it);
        return MCI_ERROR_NONE;
    }
    return Mci_FileCommand(words, it->second, returnText, returnLength);
}

bool mciGetErrorString(int32_t error, char* text, uint32_t length)
{
    const char* message = nullptr;
    switch (error) {
    case MCI_ERROR_NONE: message = "The command completed."; break;
    case MCI_ERROR_UNRECOGNIZED_COMMAND: message = "The command is not recognised."; break;
    case MCI_ERROR_NO_DEVICE: message = "There is no such media device on this system."; break;
    case MCI_ERROR_NOT_OPEN: message = "No media file is open under that name."; break;
    case MCI_ERROR_FILE: message = "The file could not be opened as MP3 audio."; break;
    case MCI_ERROR_BAD_ARGUMENT: message = "The command has an argument that is missing or not understood."; break;
    case MCI_ERROR_ALIAS_IN_USE: message = "A media file is already open under that name."; break;
    default: break;
    }
    if (text != nullptr && length > 0) std::snprintf(text, length, "%s", message != nullptr ? message : "Unknown media error.");
    return message != nullptr;
}

void Mci_CloseAllDevices()
{
    for (auto& entry : g_MciFiles) Mci_Close(entry.second);
    g_MciFiles.clear();
}
