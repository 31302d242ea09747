// Opening a web page, a mail link or one of the game's own files in the
// user's default browser. A bare file name becomes a file URL into the save
// folder or the included files; other file URLs are refused; everything
// else goes to the desktop's opener as one argument, never through a shell.
#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Support/LoadSave.h"
#include "Port/Win32/Process.h"

namespace {

constexpr size_t kUrlBufferSize = 1024;

// The length of the scheme before the first ':' ("https" in
// "https://host"), 0 when the text does not begin with one. A single letter
// before the colon is a drive, not a scheme.
size_t VurlUrl_SchemeLength(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return colon;
}

} // namespace

// Backslashes become '/', and every run of '/' one '/', except the slashes
// right after the scheme's colon, which name the kind of address ("//" for
// a host, "///" for a local file) and stay as written.
std::string OpenURL_Normalise(const char* text)
{
    std::string url(text != nullptr ? text : "");
    for (char& c : url)
        if (c == '\\') c = '/';
    const size_t scheme = VurlUrl_SchemeLength(url);
    size_t keepFrom = 0;
    if (scheme > 0) {
        keepFrom = scheme + 1;
        while (keepFrom < url.size() && url[keepFrom] == '/') ++keepFrom;
    }
    std::string out = url.substr(0, keepFrom);
    for (size_t i = keepFrom; i < url.size(); ++i) {
        if (url[i] == '/' && !out.empty() && out.back() == '/') continue;
        out += url[i];
    }
    return out;
}

// Hands the address to the desktop's opener: 0 when it was started, 1 (after
// the reports) when not.
int OpenURL(const char* text)
{
    const std::string url = OpenURL_Normalise(text);
    if (Port_OpenWithDesktop(url.c_str(), nullptr)) return 0;
    DebugConsole.Output("OpenURL: ShellExecute failed.");
    CodeError_ReportRuntime("Could not launch openUrl", false);
    return 1;
}

namespace VurlBuiltin {

VURL_BUILTIN(url_open)
{
    ScriptValue_SetReal(result, 0.0);
    if (!Vurl_CheckCount(argc, 1)) return;
    if (!args[0].IsString()) return Vurl_ReportType();
    const char* text = args[0].str != nullptr ? args[0].str : "";
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr || colon - text == 1) {
        // A file name: the saved file, else the included one, as a file URL.
        if (!LoadSave_SaveFileExists(text) && !LoadSave_BundleFileExists(text)) {
            CodeError_ReportRuntime("Protocol missing from URL. Should start with http, https, mailto etc or "
                                    "reference a saved or included file.",
                                    false);
            return;
        }
        char path[kUrlBufferSize] = {};
        if (Vurl_SavedOrIncludedPath(text, path, sizeof path)) {
            std::string url = "file://";
            url += path;
            if (url.size() >= kUrlBufferSize) url.resize(kUrlBufferSize - 1);
            ScriptValue_SetReal(result, OpenURL(url.c_str()));
            return;
        }
        // A name the mapping refused is taken as the address itself.
    }
    if (strncasecmp(text, "file:/", 6) == 0) {
        CodeError_ReportRuntime("file URI protocol not support.", false);
        return;
    }
    ScriptValue_SetReal(result, OpenURL(text));
}

// The target and the options are not used.
VURL_BUILTIN(url_open_ext)
{
    url_open(result, nullptr, nullptr, argc > 0 ? 1 : argc, args);
}

VURL_BUILTIN(url_get_domain)
{
    ScriptValue_SetString(result, "localhost");
}

} // namespace VurlBuiltin
