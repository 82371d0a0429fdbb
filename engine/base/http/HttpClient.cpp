#include "engine/base/http/HttpClient.h"

#include <algorithm>
#include <stdexcept>

#include <curl/curl.h>

#include "engine/base/http/TlsVerification.h"

namespace Engine {

namespace {

void InitialiseCurlOnce() {
    static const bool initialised = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl could not start");
        return true;
    }();
    (void)initialised;
}

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

std::string HostOf(const char* url) {
    std::string host;
    CURLU* parsed = curl_url();
    if (parsed == nullptr)
        return host;
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) {
        host = part;
        // An IPv6 literal comes in brackets.
        if (host.size() > 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
    }
    curl_free(part);
    curl_url_cleanup(parsed);
    return host;
}

}  // namespace

struct HttpClient::Request {
    CURL* Easy = nullptr;
    std::string Url;
    Completion Done;
    HttpRequestOptions Options;
    std::string Body;
    std::string TlsHost;  // host of the connection being set up (changes on a redirect)
    char ErrorText[CURL_ERROR_SIZE] = {};

    ~Request() {
        if (Easy != nullptr)
            curl_easy_cleanup(Easy);
    }

    static CURLcode SetUpTls(CURL* easy, void* sslContext, void* self) {
        auto* request = static_cast<Request*>(self);
        char* effective = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        request->TlsHost = HostOf(effective != nullptr ? effective : request->Url.c_str());
        InstallTlsVerification(sslContext, &request->TlsHost);
        return CURLE_OK;
    }

    // Creates and configures the easy handle; false when libcurl refuses.
    bool Prepare(const std::optional<std::filesystem::path>& caFile) {
        Easy = curl_easy_init();
        if (Easy == nullptr)
            return false;
        curl_easy_setopt(Easy, CURLOPT_URL, Url.c_str());
        curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(Easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(Easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(Easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &Body);
        curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, ErrorText);
        curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Resumed sessions skip verification; every connection meets the installed rule instead.
        curl_easy_setopt(Easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(Easy, CURLOPT_SSL_CTX_FUNCTION, SetUpTls);
        curl_easy_setopt(Easy, CURLOPT_SSL_CTX_DATA, this);
        if (caFile)
            curl_easy_setopt(Easy, CURLOPT_CAINFO, caFile->string().c_str());
        if (Options.Timeout.count() > 0) {
            curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, static_cast<long>(Options.Timeout.count()));
        }
        curl_easy_setopt(Easy, CURLOPT_PRIVATE, this);
        return true;
    }

    HttpResponse Finish(CURLcode result) {
        HttpResponse response;
        curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &response.Status);
        if (result != CURLE_OK) {
            response.Error = ErrorText[0] != '\0' ? ErrorText : curl_easy_strerror(result);
        } else if (response.Status >= 400) {
            response.Error = "HTTP status " + std::to_string(response.Status);
        } else {
            response.Succeeded = true;
        }
        response.Body = std::move(Body);
        return response;
    }
};

HttpClient::HttpClient() {
    InitialiseCurlOnce();
    _multi = curl_multi_init();
    if (_multi == nullptr)
        throw std::runtime_error("libcurl could not create a transfer set");
}

HttpClient::~HttpClient() {
    for (auto& request : _running)
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), request->Easy);
    _running.clear();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

void HttpClient::SetCertificateAuthorityFile(std::optional<std::filesystem::path> file) {
    _caFile = std::move(file);
}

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

void HttpClient::StartWaiting() {
    CURLM* multi = static_cast<CURLM*>(_multi);
    while (!_waiting.empty() && _running.size() < MaxConcurrent) {
        std::unique_ptr<Request> request = std::move(_waiting.front());
        _waiting.pop_front();
        if (!request->Prepare(_caFile) || curl_multi_add_handle(multi, request->Easy) != CURLM_OK) {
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
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            const auto found = std::find_if(_running.begin(), _running.end(),
                                            [easy](const auto& request) { return request->Easy == easy; });
            if (found == _running.end())
                continue;
            curl_multi_remove_handle(multi, easy);
            HttpResponse response = (*found)->Finish(result);
            _done.emplace_back(std::move((*found)->Done), std::move(response));
            _running.erase(found);
        }
        StartWaiting();
    }
    // Deliver what is ready, one at a time. A callback that throws leaves the rest queued for the next
    // pump; callbacks may queue new requests, which start on the next pump.
    std::size_t count = _done.size();
    while (count-- > 0 && !_done.empty()) {
        auto [done, response] = std::move(_done.front());
        _done.pop_front();
        if (done)
            done(response);
    }
}

HttpResponse HttpClient::GetBlocking(const std::string& url, HttpRequestOptions options,
                                     const std::optional<std::filesystem::path>& caFile) {
    InitialiseCurlOnce();
    Request request;
    request.Url = url;
    request.Options = options;
    if (!request.Prepare(caFile)) {
        HttpResponse failed;
        failed.Error = "the request could not be started";
        return failed;
    }
    return request.Finish(curl_easy_perform(request.Easy));
}

}  // namespace Engine
