// HTTP transfers for the runner's request workers, over libcurl. One call
// runs one request to its end on the calling (worker) thread. Certificates
// are always checked, only http and https are spoken (redirects included),
// connections time out and a stalled transfer is abandoned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Receives the response as it arrives.
class PortHttpSink {
public:
    virtual ~PortHttpSink() = default;
    // Once, when the final response's headers are in (after redirects):
    // the status code, the raw header lines (CR LF separated, status line
    // first) and the announced length (-1 when none).
    virtual void OnResponse(int32_t status, const std::string& rawHeaders, int64_t contentLength) = 0;
    // A piece of the body; false abandons the transfer (the failure text
    // then is errorText of the call).
    virtual bool OnBody(const uint8_t* bytes, size_t count) = 0;
};

struct PortHttpRequest {
    const char* url = nullptr;
    const char* method = "GET";        // sent as given
    const char* headerText = nullptr;  // "Key: value\r\n" lines, or null
    const uint8_t* body = nullptr;     // null: no body
    size_t bodyLength = 0;
    bool formBody = false;             // add "Content-Type: application/x-www-form-urlencoded"
};

// Runs the request. True when the response was read to its end; false with a
// text "<step>: <reason>" in errorText otherwise (the step is
// "HttpSendRequest" before a response arrived, "InternetReadFile" after).
bool Port_HttpPerform(const PortHttpRequest& request, PortHttpSink* sink, std::string* errorText);
