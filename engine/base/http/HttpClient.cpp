/*
 * Runs HTTP GET transfers through a libcurl that is opened at run time. A request enters the
 * waiting queue, moves to the running list when its easy handle joins the multi handle, and ends
 * in the done queue as a callback paired with its response, which Pump then calls. None of these
 * containers has a lock, so calls on one client must not overlap. GetBlocking bypasses them and
 * runs a Request on its own stack. Both paths share Request::Prepare and Request::Finish, so they
 * set the same options and read results alike.
 */
#include "engine/base/http/HttpClient.h"

#include <algorithm>
#include <stdexcept>

#include <curl/curl.h>

#include "engine/base/SharedLibrary.h"
#include "engine/base/http/TlsVerification.h"

namespace Engine {

namespace {

// libcurl, opened on the first transfer: it and the libraries it brings would otherwise be mapped and
// relocated before the game's first frame, which needs none of them. The name carries the ABI the
// header describes.
constexpr std::string_view CurlLibraryName = "libcurl.so.4";

// Each pointer takes its type from libcurl's header, so calls are checked by the compiler although
// the functions are looked up by name.
struct CurlFunctions {
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_free) Free = nullptr;
    decltype(&curl_url) Url = nullptr;
    decltype(&curl_url_set) UrlSet = nullptr;
    decltype(&curl_url_get) UrlGet = nullptr;
    decltype(&curl_url_cleanup) UrlCleanup = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_setopt) EasySetOpt = nullptr;
    decltype(&curl_easy_getinfo) EasyGetInfo = nullptr;
    decltype(&curl_easy_perform) EasyPerform = nullptr;
    decltype(&curl_easy_strerror) EasyStrError = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_multi_init) MultiInit = nullptr;
    decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&curl_multi_poll) MultiPoll = nullptr;
    decltype(&curl_multi_perform) MultiPerform = nullptr;
    decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
    decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
};

CurlFunctions LoadCurl() {
    // Static because the pointers bound below lead into the library and are used long after this
    // function returns.
    static SharedLibrary library(CurlLibraryName);
    CurlFunctions curl;
    library.Bind(curl.GlobalInit, "curl_global_init");
    library.Bind(curl.Free, "curl_free");
    library.Bind(curl.Url, "curl_url");
    library.Bind(curl.UrlSet, "curl_url_set");
    library.Bind(curl.UrlGet, "curl_url_get");
    library.Bind(curl.UrlCleanup, "curl_url_cleanup");
    library.Bind(curl.EasyInit, "curl_easy_init");
    library.Bind(curl.EasySetOpt, "curl_easy_setopt");
    library.Bind(curl.EasyGetInfo, "curl_easy_getinfo");
    library.Bind(curl.EasyPerform, "curl_easy_perform");
    library.Bind(curl.EasyStrError, "curl_easy_strerror");
    library.Bind(curl.EasyCleanup, "curl_easy_cleanup");
    library.Bind(curl.MultiInit, "curl_multi_init");
    library.Bind(curl.MultiAddHandle, "curl_multi_add_handle");
    library.Bind(curl.MultiRemoveHandle, "curl_multi_remove_handle");
    library.Bind(curl.MultiPoll, "curl_multi_poll");
    library.Bind(curl.MultiPerform, "curl_multi_perform");
    library.Bind(curl.MultiInfoRead, "curl_multi_info_read");
    library.Bind(curl.MultiCleanup, "curl_multi_cleanup");
    // One check after the last Bind covers the library and all the names, so no caller has to test
    // a single pointer.
    if (!library.Ready())
        throw std::runtime_error("libcurl could not be loaded: " + library.Error());
    if (curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error("libcurl could not start");
    return curl;
}

// Opens and starts libcurl once; throws when it cannot (the next call tries again).
const CurlFunctions& Curl() {
    // C++ lets one thread at a time initialise a local static, so curl_global_init cannot run
    // twice at once when threads arrive together.
    static const CurlFunctions curl = LoadCurl();
    return curl;
}

// libcurl hands over the body in pieces, without a terminating zero, so the length must come from
// size * count. Returning any other number than the bytes received would make libcurl abort the
// transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Takes the host out of a URL with libcurl's own parser; the result is empty when the URL cannot
// be parsed or has no host.
std::string HostOf(const char* url) {
    std::string host;
    CURLU* parsed = Curl().Url();
    if (parsed == nullptr)
        return host;
    char* part = nullptr;
    if (Curl().UrlSet(parsed, CURLUPART_URL, url, 0) == CURLUE_OK &&
        Curl().UrlGet(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) {
        // Copied, because part is memory of libcurl that is released below. When brackets are cut,
        // a host of 5 characters keeps the 3 in the middle.
        host = part;
        // An IPv6 literal comes in brackets.
        if (host.size() > 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
    }
    // part is still null if either step failed, which curl_free accepts.
    Curl().Free(part);
    Curl().UrlCleanup(parsed);
    return host;
}

}  // namespace

// One transfer together with the memory its easy handle points into: Body, ErrorText and the
// request itself. It must not change its address once prepared, so the queues hold it by
// unique_ptr and move only the pointer.
struct HttpClient::Request {
    CURL* Easy = nullptr;
    std::string Url;
    Completion Done;
    HttpRequestOptions Options;
    std::string Body;
    std::string TlsHost;  // host of the connection being set up (changes on a redirect)
    char ErrorText[CURL_ERROR_SIZE] = {};

    // Runs before the members are destroyed, so the handle is gone while Body and ErrorText still
    // exist. A request that never got a handle makes no libcurl call here.
    ~Request() {
        if (Easy != nullptr)
            Curl().EasyCleanup(Easy);
    }

    // libcurl calls this when it has created the SSL_CTX of a connection, before the handshake; a
    // result other than CURLE_OK ends the transfer. The host is stored in the request rather than
    // in a local because the handshake reads it after this function has returned.
    static CURLcode SetUpTls(CURL* easy, void* sslContext, void* self) {
        auto* request = static_cast<Request*>(self);
        char* effective = nullptr;
        // After a redirect the connection goes to another host than Url names, so the URL in use
        // now is asked for and Url is only the fallback.
        Curl().EasyGetInfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        request->TlsHost = HostOf(effective != nullptr ? effective : request->Url.c_str());
        // A connection whose certificate cannot be judged is refused.
        return InstallTlsVerification(sslContext, &request->TlsHost) ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
    }

    // Creates and configures the easy handle; false when libcurl refuses.
    bool Prepare(const std::optional<std::filesystem::path>& caFile) {
        Easy = Curl().EasyInit();
        if (Easy == nullptr)
            return false;
        Curl().EasySetOpt(Easy, CURLOPT_URL, Url.c_str());
        // Options pass through C variable arguments, where libcurl reads numbers as long: hence
        // the L suffixes here and the cast for the timeout.
        Curl().EasySetOpt(Easy, CURLOPT_HTTPGET, 1L);
        // Keeps libcurl from using signals for its timeouts, which would disturb a program with
        // several threads.
        Curl().EasySetOpt(Easy, CURLOPT_NOSIGNAL, 1L);
        Curl().EasySetOpt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().EasySetOpt(Easy, CURLOPT_FOLLOWLOCATION, 1L);
        Curl().EasySetOpt(Easy, CURLOPT_MAXREDIRS, 10L);
        // The first URL may be http or https, but a redirect to plain http fails the transfer.
        Curl().EasySetOpt(Easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        Curl().EasySetOpt(Easy, CURLOPT_ACCEPT_ENCODING, "");
        Curl().EasySetOpt(Easy, CURLOPT_WRITEFUNCTION, AppendBody);
        Curl().EasySetOpt(Easy, CURLOPT_WRITEDATA, &Body);
        Curl().EasySetOpt(Easy, CURLOPT_ERRORBUFFER, ErrorText);
        Curl().EasySetOpt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // With 2, libcurl itself also compares the certificate's name with the host, in addition
        // to the verification that SetUpTls installs.
        Curl().EasySetOpt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Resumed sessions skip verification; every connection meets the installed rule instead.
        Curl().EasySetOpt(Easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        Curl().EasySetOpt(Easy, CURLOPT_SSL_CTX_FUNCTION, SetUpTls);
        Curl().EasySetOpt(Easy, CURLOPT_SSL_CTX_DATA, this);
        // libcurl copies string options, so the temporary string needs to live only for this call.
        if (caFile)
            Curl().EasySetOpt(Easy, CURLOPT_CAINFO, caFile->string().c_str());
        // Zero or a negative value leaves the option unset, which means no limit for libcurl.
        if (Options.Timeout.count() > 0) {
            Curl().EasySetOpt(Easy, CURLOPT_TIMEOUT_MS, static_cast<long>(Options.Timeout.count()));
        }
        Curl().EasySetOpt(Easy, CURLOPT_PRIVATE, this);
        return true;
    }

    // Turns the transfer's result into a response; it moves Body out, so it is good for one call.
    // A transfer error is looked at before the status: a body cut off after status 200 is a
    // failure with libcurl's text, while a complete 404 gives "HTTP status 404" and keeps its
    // body.
    HttpResponse Finish(CURLcode result) {
        HttpResponse response;
        Curl().EasyGetInfo(Easy, CURLINFO_RESPONSE_CODE, &response.Status);
        if (result != CURLE_OK) {
            // The buffer holds the detailed message when libcurl wrote one; otherwise the general
            // text for the code is used.
            response.Error = ErrorText[0] != '\0' ? ErrorText : Curl().EasyStrError(result);
        } else if (response.Status >= 400) {
            response.Error = "HTTP status " + std::to_string(response.Status);
        } else {
            response.Succeeded = true;
        }
        response.Body = std::move(Body);
        return response;
    }
};

// libcurl is not touched until the first request starts: the frame loop pumps the shared client from
// the first frame on, and most runs never make a request.
HttpClient::HttpClient() = default;

// Without a multi handle nothing has ever run, and the waiting requests own no easy handles yet.
HttpClient::~HttpClient() {
    if (_multi == nullptr)
        return;
    for (auto& request : _running)
        Curl().MultiRemoveHandle(static_cast<CURLM*>(_multi), request->Easy);
    // Frees the easy handles before the multi handle, the order libcurl asks for; left to the
    // member destructors, they would go after it.
    _running.clear();
    Curl().MultiCleanup(static_cast<CURLM*>(_multi));
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

// Read by Prepare when a request leaves the waiting queue, so requests already running keep the
// setting they started with.
void HttpClient::SetCertificateAuthorityFile(std::optional<std::filesystem::path> file) {
    _caFile = std::move(file);
}

// An entry is taken out of _done before its callback runs, so a callback does not find itself
// counted here.
std::size_t HttpClient::Pending() const {
    return _waiting.size() + _running.size() + _done.size();
}

void HttpClient::Get(std::string url, Completion done, HttpRequestOptions options) {
    auto request = std::make_unique<Request>();
    request->Url = std::move(url);
    request->Done = std::move(done);
    request->Options = options;
    _waiting.push_back(std::move(request));
}

void HttpClient::QueueFailure(Completion done, std::string error) {
    HttpResponse failed;
    failed.Error = std::move(error);
    _done.emplace_back(std::move(done), std::move(failed));
}

// Moves requests from waiting to running in the order they were queued, up to the limit: with 12
// waiting and none running, 10 start and 2 stay.
void HttpClient::StartWaiting() {
    if (_waiting.empty())
        return;
    if (_multi == nullptr) {
        std::string error;
        // Curl() throws when libcurl cannot be loaded; the text is kept for the callbacks. _multi
        // then stays null, so a later call with new requests tries again.
        try {
            _multi = Curl().MultiInit();
            if (_multi == nullptr)
                error = "libcurl could not create a transfer set";
        } catch (const std::runtime_error& failure) {
            error = failure.what();
        }
        if (_multi == nullptr) {
            // Without libcurl no request can run: each one is answered with the reason.
            while (!_waiting.empty()) {
                QueueFailure(std::move(_waiting.front()->Done), error);
                _waiting.pop_front();
            }
            return;
        }
    }
    CURLM* multi = static_cast<CURLM*>(_multi);
    while (!_waiting.empty() && _running.size() < MaxConcurrent) {
        std::unique_ptr<Request> request = std::move(_waiting.front());
        _waiting.pop_front();
        // If either step fails, the request is destroyed at the end of this pass together with its
        // easy handle, and it takes up no running slot.
        if (!request->Prepare(_caFile) || Curl().MultiAddHandle(multi, request->Easy) != CURLM_OK) {
            HttpResponse failed;
            failed.Error = "the request could not be started";
            _done.emplace_back(std::move(request->Done), std::move(failed));
            continue;
        }
        _running.push_back(std::move(request));
    }
}

void HttpClient::Pump(std::chrono::milliseconds wait) {
    CURLM* multi = static_cast<CURLM*>(_multi);
    StartWaiting();
    if (!_running.empty()) {
        if (wait.count() > 0)
            Curl().MultiPoll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        int stillRunning = 0;
        Curl().MultiPerform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = Curl().MultiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // Both values are copied out first, because removing the handle makes the message
            // invalid.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            const auto found = std::find_if(_running.begin(), _running.end(),
                                            [easy](const auto& request) { return request->Easy == easy; });
            if (found == _running.end())
                continue;
            // The handle must leave the multi handle before erase destroys the request and frees
            // it. Finish comes in between, as it still reads from the handle.
            Curl().MultiRemoveHandle(multi, easy);
            HttpResponse response = (*found)->Finish(result);
            _done.emplace_back(std::move((*found)->Done), std::move(response));
            _running.erase(found);
        }
        // Finished transfers have freed slots, which waiting requests take now instead of one pump
        // later.
        StartWaiting();
    }
    // Deliver what is ready, one at a time. A callback that throws leaves the rest queued for the next
    // pump; callbacks may queue new requests, which start on the next pump.
    std::size_t count = _done.size();
    // The count is fixed before the first callback: with 3 ready, a failure queued by the first
    // callback waits for the next pump. The check for empty covers a callback that pumps the
    // client itself and drains the queue.
    while (count-- > 0 && !_done.empty()) {
        // Taken out before the call, so a callback that throws is not called again and one that
        // adds to _done does no harm to this entry.
        auto [done, response] = std::move(_done.front());
        _done.pop_front();
        if (done)
            done(response);
    }
}

HttpResponse HttpClient::GetBlocking(const std::string& url, HttpRequestOptions options,
                                     const std::optional<std::filesystem::path>& caFile) {
    // Loading here turns a missing libcurl into a failed response; without it the exception would
    // leave from inside Prepare.
    try {
        Curl();
    } catch (const std::runtime_error& failure) {
        HttpResponse failed;
        failed.Error = failure.what();
        return failed;
    }
    Request request;
    request.Url = url;
    request.Options = options;
    if (!request.Prepare(caFile)) {
        HttpResponse failed;
        failed.Error = "the request could not be started";
        return failed;
    }
    return request.Finish(Curl().EasyPerform(request.Easy));
}

}  // namespace Engine
