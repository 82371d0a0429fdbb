#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

// The outcome of one GET request.
struct HttpResponse {
    bool Succeeded = false;  // the transfer completed and the final status is below 400
    long Status = 0;         // the final HTTP status, 0 when no answer came
    std::string Body;
    std::string Error;  // why it failed; empty on success
};

// Per-request settings.
struct HttpRequestOptions {
    std::chrono::milliseconds Timeout{0};  // whole-transfer limit; 0 for none
};

// An asynchronous HTTP(S) GET client. Up to MaxConcurrent requests run at once, more wait in line.
// Work advances and completions are delivered only inside Pump, which the frame loop calls once per
// frame on the main thread, so callbacks run one at a time on that thread. Redirects are followed over
// https only. Server certificates are verified by OpenSSL and then judged by CertificateValidation.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    static constexpr std::size_t MaxConcurrent = 10;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game's systems share; the frame loop pumps it.
    static HttpClient& Shared();

    // Queues a GET of url; done runs from a later Pump. Requests still open when the client is
    // destroyed are dropped without a callback.
    void Get(std::string url, Completion done, HttpRequestOptions options = {});

    // Queues a failed completion without a transfer; done runs from the next Pump like any other.
    void QueueFailure(Completion done, std::string error);

    // Advances every transfer and delivers the finished ones, one after another. Waits up to wait for
    // network activity first (0: do not wait; the frame loop never waits).
    void Pump(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

    // Requests queued or running and not yet delivered.
    std::size_t Pending() const;

    // Trusts the certificates of this PEM file instead of the system's store (private deployments,
    // tests); nothing to go back to the system store.
    void SetCertificateAuthorityFile(std::optional<std::filesystem::path> file);

    // One GET that blocks the calling thread until it completes (development tools).
    static HttpResponse GetBlocking(const std::string& url, HttpRequestOptions options = {},
                                    const std::optional<std::filesystem::path>& caFile = std::nullopt);

private:
    struct Request;

    void StartWaiting();

    void* _multi = nullptr;
    std::deque<std::unique_ptr<Request>> _waiting;
    std::list<std::unique_ptr<Request>> _running;
    std::deque<std::pair<Completion, HttpResponse>> _done;
    std::optional<std::filesystem::path> _caFile;
};

}  // namespace Engine
