// The HTTP GET behind a script's web request, in a module of its own (http/HttpTransferModule.cpp)
// that is loaded the first time a script makes one: no start of the program loads the network
// libraries. The module and the program share this header and nothing else; the module links Qt
// alone, so the program's own state is never duplicated in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace HttpTransfer {

// The error codes besides the status codes of 400 and above; 0 is success.
inline constexpr int32_t kErrorStopped = 1;
inline constexpr int32_t kErrorUrlRefused = -1;
inline constexpr int32_t kErrorConnection = -2;
inline constexpr int32_t kErrorTimedOut = -3;
inline constexpr int32_t kErrorTls = -4;
inline constexpr int32_t kErrorTooLarge = -5;

struct Request {
    std::string Url;
    std::string Name;
    std::string Password;
    int32_t TimeoutSecs = 0;
    int64_t MaxBodyBytes = 0;
};

struct Outcome {
    int32_t ErrorCode = 0;
    int32_t Status = 0;
    std::string Page;
    // The response headers as received, one "Name: value" line each, every line ended by CR LF.
    std::string Headers;
};

class iTransfer {
public:
    virtual ~iTransfer() = default;
    // Starts the request; Done is called once with its outcome, at once for a URL that is not
    // valid http or https, otherwise from the event loop. A request under way is replaced.
    virtual void Get(const Request& request, std::function<void(Outcome)> done) = 0;
    // Ends a request under way: Done is called at once with kErrorStopped.
    virtual void Close() = 0;
};

// The module's one entry point: a new transfer, owned by the caller.
using MakeFunction = iTransfer* (*)();
inline constexpr const char* kMakeName = "VorlaneHttpTransferMake";

} // namespace HttpTransfer
