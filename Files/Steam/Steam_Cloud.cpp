// Cloud files and workshop publishing. Cloud files are named as the scripts
// name them; local files copied to the cloud are found through the save-area
// and game-folder mappings. A publish shares the file (and the preview when
// one is named) first and sends the publish request only when every share
// succeeded; one publish runs at a time. Outcomes are debug-console lines.
#include <algorithm>
#include <cstring>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Steam/Steam_Api.h"
#include "Files/Steam/Steam_Services.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

class RemoteStorageCallbacks {
public:
    void OnPublishResult(RemoteStoragePublishFileResult_t* record, bool ioFailure);
    CCallResult<RemoteStorageCallbacks, RemoteStoragePublishFileResult_t> result;
};

struct SPublishState {
    bool inProgress = false;
    bool shareFailed = false;
    int32_t pendingShares = 0;
    std::string file, preview, title, description;
};

SPublishState g_Publish;
RemoteStorageCallbacks* g_PublishResult = nullptr;

// The share of steam_file_share: logs its outcome only.
class CFileShareResultHandler final : public SteamRequestHandler {
public:
    void Bind(SteamAPICall_t call) { result.Set(call, this, &CFileShareResultHandler::OnShared); }

private:
    void OnShared(RemoteStorageFileShareResult_t* record, bool ioFailure)
    {
        if (ioFailure) DebugConsole.Output("File share failed : IO Failure\n");
        else if (record->result != STEAM_RESULT_OK)
            DebugConsole.Output("File share failed with error: %d\n", record->result);
        else DebugConsole.Output("File share success\n");
        delete this;
    }
    CCallResult<CFileShareResultHandler, RemoteStorageFileShareResult_t> result;
};

// A share of a publish: the last one to answer sends the publish request.
class CPublishShareHandler final : public SteamRequestHandler {
public:
    void Bind(SteamAPICall_t call) { result.Set(call, this, &CPublishShareHandler::OnShared); }

private:
    void OnShared(RemoteStorageFileShareResult_t* record, bool ioFailure);
    CCallResult<CPublishShareHandler, RemoteStorageFileShareResult_t> result;
};

void CPublishShareHandler::OnShared(RemoteStorageFileShareResult_t* record, bool ioFailure)
{
    if (ioFailure) {
        DebugConsole.Output("File share failed: IO Failure\n");
        g_Publish.shareFailed = true;
    } else if (record->result != STEAM_RESULT_OK) {
        DebugConsole.Output("File share failed with error: %d\n", record->result);
        g_Publish.shareFailed = true;
    } else {
        DebugConsole.Output("File share success\n");
    }
    delete this;
    if (--g_Publish.pendingShares > 0) return;
    if (g_Publish.shareFailed) {
        g_Publish.inProgress = false;
        return;
    }
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    if (storage == nullptr || g_PublishResult == nullptr) {
        g_Publish.inProgress = false;
        return;
    }
    const SteamAPICall_t call = storage->PublishWorkshopFile(
        g_Publish.file.c_str(), g_Publish.preview.c_str(), Steam_AppId(), g_Publish.title.c_str(),
        g_Publish.description.c_str(), 0, nullptr, 0, 0);
    g_PublishResult->result.Set(call, g_PublishResult, &RemoteStorageCallbacks::OnPublishResult);
}

void RemoteStorageCallbacks::OnPublishResult(RemoteStoragePublishFileResult_t* record, bool ioFailure)
{
    if (record->result == STEAM_RESULT_OK && !ioFailure) DebugConsole.Output("workshop publish success\n");
    else DebugConsole.Output("Error publishing to workshop - error code %d\n", record->result);
    g_Publish.inProgress = false;
}

// The full path of a local file: the save area first, then the game folder.
bool FindLocalFile(const char* name, char (&path)[1024])
{
    return (LoadSave_SaveFileExists(name) && LoadSave_SavePath(path, sizeof path, name)) ||
           (LoadSave_BundleFileExists(name) && LoadSave_BundlePath(path, sizeof path, name));
}

double CloudWrite(const char* name, const void* bytes, int32_t size)
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    if (storage == nullptr) return 0.0;
    storage->FileForget(name);
    if (!storage->FileWrite(name, bytes, size)) return 0.0;
    storage->SetSyncPlatforms(name, 0xFFFFFFFFu);
    return 1.0;
}

}  // namespace

void SteamRemoteStorage_InitPublishResult()
{
    g_PublishResult = new RemoteStorageCallbacks();
    g_Publish = SPublishState{};
}

void SteamRemoteStorage_Shutdown()
{
    delete g_PublishResult;   // unbinds a publish still under way
    g_PublishResult = nullptr;
    g_Publish = SPublishState{};
}

double SteamCloud_EnabledForApp()
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    return storage != nullptr && storage->IsCloudEnabledForApp() ? 1.0 : 0.0;
}

double SteamCloud_EnabledForAccount()
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    return storage != nullptr && storage->IsCloudEnabledForAccount() ? 1.0 : 0.0;
}

double SteamCloud_Quota(bool total)
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    uint64_t all = 0, available = 0;
    if (storage != nullptr) storage->GetQuota(&all, &available);
    return static_cast<double>(total ? all : available);
}

double SteamCloud_FileExists(const char* name)
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    return storage != nullptr && storage->FileExists(name) ? 1.0 : 0.0;
}

double SteamCloud_FilePersisted(const char* name)
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    return storage != nullptr && storage->FilePersisted(name) ? 1.0 : 0.0;
}

double SteamCloud_FileSize(const char* name)
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    return storage != nullptr ? storage->GetFileSize(name) : 0.0;
}

double SteamCloud_FileDelete(const char* name)
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    return storage != nullptr && storage->FileDelete(name) ? 1.0 : 0.0;
}

double SteamCloud_Write(const char* name, const char* text, int32_t size)
{
    // The script's size never reaches past the text.
    const int32_t length = static_cast<int32_t>(std::min<size_t>(std::strlen(text), INT32_MAX));
    return CloudWrite(name, text, std::clamp(size, 0, length));
}

double SteamCloud_WriteFile(const char* name, const char* localName)
{
    char path[1024];
    if (!FindLocalFile(localName, path)) {
        DebugConsole.Output("Failed to find local file %s\n", localName);
        return 0.0;
    }
    uint32_t length = 0;
    uint8_t* bytes = LoadSave_ReadWholeFile(path, &length);
    if (bytes == nullptr) {
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s\n", path);
        return 0.0;
    }
    const double written = CloudWrite(name, bytes, static_cast<int32_t>(length));
    MemoryManager_Free(bytes);
    return written;
}

char* SteamCloud_Read(const char* name)
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    if (storage == nullptr) return nullptr;
    if (!storage->FileExists(name)) {
        DebugConsole.Output("File read failed: file does not exist\n");
        return nullptr;
    }
    const int32_t size = storage->GetFileSize(name);
    if (size <= 0) return nullptr;
    auto* text = static_cast<char*>(Runtime_Alloc(static_cast<size_t>(size) + 1));
    if (storage->FileRead(name, text, size) != size) {
        Runtime_Free(text);
        return nullptr;
    }
    text[size] = '\0';
    return text;
}

double SteamCloud_Share(const char* name)
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    if (!Steam_LoggedOn()) {
        DebugConsole.Output("File share failed: must be logged on\n");
        return 0.0;
    }
    if (storage == nullptr || !storage->FileExists(name)) {
        DebugConsole.Output("File share failed: \"%s\" does not exist, must write first\n", name);
        return 0.0;
    }
    DebugConsole.Output("Uploading %s to cloud...\n", name);
    (new CFileShareResultHandler())->Bind(storage->FileShare(name));
    return 1.0;
}

double SteamCloud_Publish(const char* file, const char* preview, const char* title, const char* description)
{
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    if (g_Publish.inProgress) {
        DebugConsole.Output("Workshop publish already in progress...\n");
        return 0.0;
    }
    if (storage == nullptr || !storage->FileExists(file)) {
        DebugConsole.Output("Write file \"%s\" to remote storage first\n", file);
        return 0.0;
    }
    if (preview[0] != '\0' && !storage->FileExists(preview)) {
        DebugConsole.Output("Write file \"%s\" to remote storage first\n", preview);
        return 0.0;
    }
    if (!Steam_LoggedOn()) {
        DebugConsole.Output("Workshop publish error - user must be logged on\n");
        return 0.0;
    }
    DebugConsole.Output("workshop publish - uploading to cloud...\n");
    (new CPublishShareHandler())->Bind(storage->FileShare(file));
    g_Publish.pendingShares = 1;
    if (preview[0] != '\0') {
        (new CPublishShareHandler())->Bind(storage->FileShare(preview));
        ++g_Publish.pendingShares;
    }
    g_Publish.inProgress = true;
    g_Publish.shareFailed = false;
    g_Publish.file = file;
    g_Publish.preview = preview;
    g_Publish.title = title;
    g_Publish.description = description;
    return 1.0;
}
