/*
 * Runs HttpClient against a local server whose slow route counts how many requests overlap.
 * Requests made with Get are queued, and their callbacks arrive while the test pumps the client;
 * GetBlocking needs no pump. The tests cover the concurrency limit, failures, throwing callbacks,
 * destruction with a request open, and timeouts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "engine/base/http/HttpClient.h"
#include "support/TestServers.h"

namespace Engine {
namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        _server.Get().Get(R"(/slow/(\d+))",
                          [this](const httplib::Request& request, httplib::Response& response) {
                              // The handler runs on the server's threads, so the counter is
                              // atomic. The increment returns this request's own count, itself
                              // included.
                              const int now = ++_inFlight;
                              {
                                  // Handlers can reach the lock in another order than they
                                  // counted: if the one that saw 4 comes before the one that saw
                                  // 3, the maximum keeps 4.
                                  std::lock_guard lock(_mutex);
                                  _mostInFlight = std::max(_mostInFlight, now);
                              }
                              std::this_thread::sleep_for(std::chrono::milliseconds(150));
                              --_inFlight;
                              response.set_content("answer " + std::string(request.matches[1]), "text/plain");
                          });
        _server.Get().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such sheet", "text/plain");
        });
        _server.Start();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_server.Port()) + path;
    }

    TavlinTest::RunningServer<httplib::Server> _server;
    std::atomic<int> _inFlight{0};
    std::mutex _mutex;
    int _mostInFlight = 0;
};

TEST_F(HttpClientTest, AtMostTenRunAtOnceAndEveryCompletionArrivesOnceInsidePump) {
    HttpClient client;
    std::vector<std::string> bodies;
    // Fourteen requests exceed the ten named in the test, so some have to wait for a free place.
    for (int i = 0; i < 14; ++i) {
        client.Get(Url("/slow/" + std::to_string(i)), [&](const HttpResponse& response) {
            EXPECT_TRUE(response.Succeeded) << response.Error;
            bodies.push_back(response.Body);
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(bodies.empty());  // nothing runs or arrives without a pump
    ASSERT_TRUE(TavlinTest::PumpUntilIdle(client));
    EXPECT_EQ(bodies.size(), 14U);
    std::sort(bodies.begin(), bodies.end());
    // After sorting, equal bodies would be neighbours, so unique returning the end proves that no
    // answer came twice.
    EXPECT_EQ(std::unique(bodies.begin(), bodies.end()), bodies.end());
    EXPECT_LE(_mostInFlight, static_cast<int>(HttpClient::MaxConcurrent));
    // More than one at once shows that the requests really overlap; a client running them singly
    // would also pass the upper limit.
    EXPECT_GT(_mostInFlight, 1);
}

TEST_F(HttpClientTest, ErrorStatusesAndRefusedConnectionsFail) {
    HttpClient client;
    std::vector<HttpResponse> responses;
    // The four failures differ in kind: an error status, a refused connection, an unsupported
    // scheme, and one queued without any request. All reach the same callback through the pump.
    const auto keep = [&](const HttpResponse& response) { responses.push_back(response); };
    client.Get(Url("/missing"), keep);
    client.Get("http://127.0.0.1:1/nothing", keep);
    client.Get("gopher://127.0.0.1/", keep);
    client.QueueFailure(keep, "no address");
    ASSERT_TRUE(TavlinTest::PumpUntilIdle(client));
    ASSERT_EQ(responses.size(), 4U);
    for (const HttpResponse& response : responses) {
        EXPECT_FALSE(response.Succeeded);
        EXPECT_FALSE(response.Error.empty());
    }
    // Completion order is not fixed, so the 404 is searched for instead of being expected first.
    const auto notFound =
        std::find_if(responses.begin(), responses.end(), [](const auto& r) { return r.Status == 404; });
    ASSERT_NE(notFound, responses.end());
    EXPECT_EQ(notFound->Error, "HTTP status 404");
}

TEST_F(HttpClientTest, ThrowingCallbackLeavesTheOthersQueued) {
    HttpClient client;
    int delivered = 0;
    client.QueueFailure([](const HttpResponse&) { throw std::runtime_error("handler fault"); }, "a");
    client.QueueFailure([&](const HttpResponse&) { ++delivered; }, "b");
    // The exception leaves Pump before "b" is delivered; the second Pump continues with it.
    EXPECT_THROW(client.Pump(), std::runtime_error);
    EXPECT_EQ(delivered, 0);
    client.Pump();
    EXPECT_EQ(delivered, 1);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsOpenRequestsSilently) {
    bool called = false;
    {
        HttpClient client;
        client.Get(Url("/slow/1"), [&](const HttpResponse&) { called = true; });
        // One pump gets the request going; the server holds its answer for 150 ms, so the client
        // is destroyed while it is open.
        client.Pump();
    }
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, BlockingGet) {
    const HttpResponse response = HttpClient::GetBlocking(
        Url("/slow/7"), HttpRequestOptions{TavlinTest::Patience(std::chrono::seconds(30))});
    EXPECT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.Body, "answer 7");
    // The server needs 150 ms for its answer, so a limit of 20 ms runs out first.
    const HttpResponse late =
        HttpClient::GetBlocking(Url("/slow/8"), HttpRequestOptions{std::chrono::milliseconds(20)});
    EXPECT_FALSE(late.Succeeded);
}

}  // namespace
}  // namespace Engine
