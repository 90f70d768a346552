/*
 * Answers HTTP requests on the sender's own thread with whatever `serve` returns, and keeps a copy
 * of each for the test, without touching the network.
 */
#pragma once

#include "platform/http_client.h"

#include <mutex>
#include <vector>

namespace quillora::fakes {

class FakeHttpClient : public platform::HttpClient {
public:
    using Answer = Result<platform::HttpResponse>;

    Answer send(const platform::HttpRequest& request) override {
        {
            // Released before `serve` runs, so that one which blocks holds up neither other
            // senders nor `requests`.
            const std::scoped_lock lock(mutex_);
            requests_.push_back(request);
        }
        return serve(request);
    }

    void always_answer(Answer answer) {
        // No lock guards `serve`, so set it while no request can be running.
        serve = [answer = std::move(answer)](const platform::HttpRequest&) { return answer; };
    }

    std::vector<platform::HttpRequest> requests() const {
        const std::scoped_lock lock(mutex_);
        return requests_;
    }

    /// Runs on the sender's thread, while its request is in flight.
    std::function<Answer(const platform::HttpRequest&)> serve = [](const platform::HttpRequest&) {
        return fail("connection refused");
    };

private:
    mutable std::mutex mutex_;
    std::vector<platform::HttpRequest> requests_;
};

// Any status makes a successful result, even 500.
inline FakeHttpClient::Answer http_answer(std::uint16_t status, std::string body = "") {
    return platform::HttpResponse{.status = status, .body = std::move(body)};
}

} // namespace quillora::fakes
