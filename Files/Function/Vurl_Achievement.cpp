// The achievement cache: achievement and score posts that wait for a
// platform achievement service, kept in a list, saved in the save folder
// and retried by a per-step sender with a back-off; and the achievement_*
// built-ins, the scripts' side of the service. No such service is attached
// on this platform, so the sender stays idle and the posts only check their
// arguments.
//
// The cache file ("<player>achievementcache.dat") is the entries in list
// order, each: kind (u32 LE), the name's bytes and a zero byte, and the value
// (u32 LE: a signed score for kind 1, an IEEE single for kinds 2 and 3).
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Vurl_Achievement.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

struct SAchievementEntry {
    int32_t kind;
    std::string name;
    uint32_t value;
};

enum EAchievementSender : int {
    SENDER_IDLE = 0,
    SENDER_WAITING = 1,
    SENDER_DELIVERED = 2,
    SENDER_FAILED = 3,
    SENDER_BACK_OFF = 4,
};

constexpr size_t kMaxEntries = 2049;
constexpr int kBackOffSteps = 600;

std::list<SAchievementEntry> g_AchievementEntries;
bool g_AchievementAvailable = false;
int g_AchievementSender = SENDER_IDLE;
std::list<SAchievementEntry>::iterator g_AchievementInFlight = g_AchievementEntries.end();
bool g_AchievementHasInFlight = false;
int g_AchievementCountdown = 0;

std::string AchievementCache_FileName()
{
    const char* player = Platform_GetPlayerName();
    if (player == nullptr) return std::string();
    return std::string(player) + "achievementcache.dat";
}

void AchievementCache_PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t AchievementCache_GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Appends without saving; false when the list is full.
bool AchievementCache_Append(int32_t kind, const char* name, uint32_t value)
{
    if (g_AchievementEntries.size() >= kMaxEntries) return false;
    g_AchievementEntries.push_back(SAchievementEntry{kind, name != nullptr ? name : "", value});
    return true;
}

void AchievementCache_Unlink(std::list<SAchievementEntry>::iterator entry)
{
    if (g_AchievementHasInFlight && entry == g_AchievementInFlight) g_AchievementHasInFlight = false;
    g_AchievementEntries.erase(entry);
}

// The post built-ins: a string and a real, else the argument errors.
bool AchievementCache_NameAndNumber(int argc, const ScriptValue* args)
{
    if (!Vurl_CheckCount(argc, 2)) return false;
    if (!args[0].IsString() || !args[1].IsReal()) {
        Vurl_ReportType();
        return false;
    }
    return true;
}

// The platform's post hooks: there is no service here, so nothing is handed
// over.
bool AchievementCache_PostScoreHook(int32_t, const char*, int32_t)
{
    return false;
}

bool AchievementCache_PostAchievementHook(int32_t, const char*, float)
{
    return false;
}

} // namespace

void AchievementCache_SetAvailable(bool available)
{
    g_AchievementAvailable = available;
}

bool AchievementCache_IsAvailable()
{
    return g_AchievementAvailable;
}

int AchievementCache_Count()
{
    return static_cast<int>(g_AchievementEntries.size());
}

void AchievementCache_Save()
{
    const std::string file = AchievementCache_FileName();
    if (file.empty()) return;
    if (g_AchievementEntries.empty()) {
        // An empty list leaves no file behind, or its old entries would come
        // back at the next start.
        char path[4096];
        if (LoadSave_SaveFileExists(file.c_str()) && LoadSave_SavePath(path, sizeof path, file.c_str()))
            std::remove(path);
        return;
    }
    std::vector<uint8_t> bytes;
    for (const SAchievementEntry& e : g_AchievementEntries) {
        AchievementCache_PutU32(bytes, static_cast<uint32_t>(e.kind));
        bytes.insert(bytes.end(), e.name.begin(), e.name.end());
        bytes.push_back(0);
        AchievementCache_PutU32(bytes, e.value);
    }
    LoadSave_WriteFile(file.c_str(), bytes.data(), static_cast<int64_t>(bytes.size()));
}

void AchievementCache_Add(int32_t kind, const char* name, uint32_t value)
{
    if (AchievementCache_Append(kind, name, value)) AchievementCache_Save();
}

void AchievementCache_Load()
{
    const std::string file = AchievementCache_FileName();
    if (!g_AchievementEntries.empty() || file.empty()) return;
    uint32_t length = 0;
    uint8_t* bytes = LoadSave_ReadSaveFile(file.c_str(), &length);
    if (bytes == nullptr) return;
    size_t at = 0;
    // An entry cut short by the end of the file ends the reading.
    while (at + 4 <= length) {
        const uint32_t kind = AchievementCache_GetU32(bytes + at);
        const uint8_t* name = bytes + at + 4;
        const void* end = std::memchr(name, 0, length - (at + 4));
        if (end == nullptr) break;
        const size_t nameLength = static_cast<const uint8_t*>(end) - name;
        if (at + nameLength + 9 > length) break;
        const std::string text(reinterpret_cast<const char*>(name), nameLength);
        AchievementCache_Append(static_cast<int32_t>(kind), text.c_str(),
                                AchievementCache_GetU32(name + nameLength + 1));
        at += nameLength + 9;
    }
    MemoryManager_Free(bytes);
    AchievementCache_Save();
}

void AchievementCache_Update()
{
    if (!g_AchievementAvailable || g_AchievementEntries.empty()) return;
    switch (g_AchievementSender) {
    case SENDER_IDLE: {
        g_AchievementInFlight = g_AchievementEntries.begin();
        g_AchievementHasInFlight = true;
        g_AchievementSender = SENDER_WAITING;
        const SAchievementEntry& e = *g_AchievementInFlight;
        if (e.kind == 1) {
            AchievementCache_PostScoreHook(e.kind, e.name.c_str(), static_cast<int32_t>(e.value));
        } else if (e.kind == 2 || e.kind == 3) {
            float f = 0.0f;
            std::memcpy(&f, &e.value, sizeof f);
            AchievementCache_PostAchievementHook(e.kind, e.name.c_str(), f);
        } else {
            AchievementCache_Unlink(g_AchievementInFlight);
            AchievementCache_Save();
            g_AchievementCountdown = kBackOffSteps;
            g_AchievementSender = SENDER_BACK_OFF;
        }
        break;
    }
    case SENDER_WAITING: break;
    case SENDER_DELIVERED:
        if (g_AchievementHasInFlight) {
            AchievementCache_Unlink(g_AchievementInFlight);
            AchievementCache_Save();
        }
        g_AchievementSender = SENDER_IDLE;
        break;
    case SENDER_FAILED:
        g_AchievementCountdown = kBackOffSteps;
        g_AchievementSender = SENDER_BACK_OFF;
        if (g_AchievementHasInFlight) {
            g_AchievementEntries.splice(g_AchievementEntries.end(), g_AchievementEntries, g_AchievementInFlight);
            g_AchievementHasInFlight = false;
            AchievementCache_Save();
        }
        break;
    case SENDER_BACK_OFF:
        if (g_AchievementCountdown <= 0)
            g_AchievementSender = SENDER_IDLE;
        else
            --g_AchievementCountdown;
        break;
    default: break;
    }
}

void AchievementCache_ReportOutcome(bool delivered)
{
    if (g_AchievementSender == SENDER_WAITING) g_AchievementSender = delivered ? SENDER_DELIVERED : SENDER_FAILED;
}

int AchievementCache_SenderState()
{
    return g_AchievementSender;
}

void AchievementCache_Flush()
{
    AchievementCache_Save();
}

void AchievementCache_Clear()
{
    g_AchievementEntries.clear();
    g_AchievementHasInFlight = false;
    g_AchievementAvailable = false;
    g_AchievementSender = SENDER_IDLE;
    g_AchievementCountdown = 0;
}

namespace VurlBuiltin {

VURL_BUILTIN(achievement_available)
{
    ScriptValue_SetReal(result, 0.0);
    if (Vurl_CheckCount(argc, 0)) ScriptValue_SetReal(result, g_AchievementAvailable ? 1.0 : 0.0);
}

// achievement_post and achievement_increment: the name and the percent (or
// amount) as a single float go to the service when there is one.
VURL_BUILTIN(achievement_post)
{
    ScriptValue_SetReal(result, 0.0);
    if (AchievementCache_NameAndNumber(argc, args) && g_AchievementAvailable)
        AchievementCache_PostAchievementHook(2, args[0].str, static_cast<float>(args[1].real));
}

VURL_BUILTIN(achievement_post_score)
{
    ScriptValue_SetReal(result, 0.0);
    if (AchievementCache_NameAndNumber(argc, args) && g_AchievementAvailable)
        AchievementCache_PostScoreHook(1, args[0].str, Real_ToInt32(args[1].real));
}

VURL_BUILTIN(achievement_event)
{
    ScriptValue_SetReal(result, 0.0);
    ErrorConsole.Output("Calling F_Vurl_AchievementEvent\n");
}

VURL_BUILTIN(achievement_login)
{
    ScriptValue_SetReal(result, 0.0);
    Vurl_CheckCount(argc, 0);
}

} // namespace VurlBuiltin
