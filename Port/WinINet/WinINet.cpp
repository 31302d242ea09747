#include "Port/WinINet/WinINet.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace {

std::once_flag g_HttpCurlInit;

struct HttpTransfer {
    PortHttpSink* sink = nullptr;
    std::string headers;        // the current response's header lines
    bool responseReported = false;
    bool aborted = false;
    CURL* curl = nullptr;
};

void HttpReportResponse(HttpTransfer* t)
{
    if (t->responseReported) return;
    t->responseReported = true;
    long status = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    t->sink->OnResponse(int32_t(status), t->headers, int64_t(length));
}

size_t HttpHeaderLine(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    // A status line starts the headers of a new response (after a redirect
    // or an interim answer); only the last response's lines are kept.
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) t->headers.clear();
    t->headers.append(data, n);
    return n;
}

size_t HttpBodyPiece(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    HttpReportResponse(t);
    if (!t->sink->OnBody(reinterpret_cast<const uint8_t*>(data), n)) {
        t->aborted = true;
        return 0;
    }
    return n;
}

} // namespace

bool Port_HttpPerform(const PortHttpRequest& request, PortHttpSink* sink, std::string* errorText)
{
    std::call_once(g_HttpCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        *errorText = "InternetOpen: the HTTP library could not start";
        return false;
    }
    HttpTransfer transfer;
    transfer.sink = sink;
    transfer.curl = curl;
    char curlError[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, request.url);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Loomcraft HTTP");
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Abandon a transfer that moves less than one byte a second for two minutes.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 120L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, HttpHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, HttpBodyPiece);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

    const char* method = request.method != nullptr ? request.method : "GET";
    if (request.body != nullptr) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.bodyLength));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body);
    }
    if (std::strcmp(method, "GET") == 0 && request.body == nullptr)
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    else if (std::strcmp(method, "POST") != 0)
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);

    curl_slist* headers = nullptr;
    // No "Expect: 100-continue" round trip before a body.
    headers = curl_slist_append(headers, "Expect:");
    if (request.formBody) headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    if (request.headerText != nullptr) {
        const char* p = request.headerText;
        while (*p != '\0') {
            const size_t n = std::strcspn(p, "\r\n");
            if (n > 0) headers = curl_slist_append(headers, std::string(p, n).c_str());
            p += n;
            while (*p == '\r' || *p == '\n') ++p;
        }
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    bool ok = code == CURLE_OK;
    if (ok) {
        HttpReportResponse(&transfer);   // a response without a body
    } else {
        const char* reason = curlError[0] != '\0' ? curlError : curl_easy_strerror(code);
        *errorText = std::string(transfer.responseReported ? "InternetReadFile: " : "HttpSendRequest: ") + reason;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return ok;
}
