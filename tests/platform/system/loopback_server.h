#pragma once

#include "support/text.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace quillora::platform {

/// Answers one connection after another with the given bytes, and keeps the bytes it was sent.
class LoopbackServer {
public:
    enum class Then { kClose, kStall };

    explicit LoopbackServer(std::vector<std::string> answers, Then then = Then::kClose) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(listener_, generic, size) != 0 || listen(listener_, 8) != 0 ||
            getsockname(listener_, generic, &size) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        origin_ = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
        thread_ = std::thread([this, answers = std::move(answers), then] { serve(answers, then); });
    }

    ~LoopbackServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }

    const std::string& origin() const { return origin_; }

    std::vector<std::string> requests() const {
        const std::scoped_lock lock(mutex_);
        return requests_;
    }

private:
    void serve(const std::vector<std::string>& answers, Then then) {
        for (const auto& answer : answers) {
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) return;
            remember(read_request(connection));
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            for (std::string rest; then == Then::kStall && read_more(connection, rest);) {
            }
            close(connection);
        }
    }

    void remember(std::string request) {
        const std::scoped_lock lock(mutex_);
        requests_.push_back(std::move(request));
    }

    static std::string read_request(int connection) {
        constexpr std::string_view kEndOfHead = "\r\n\r\n";
        constexpr std::string_view kLength = "Content-Length: ";
        std::string request;
        while (!contains(request, kEndOfHead)) {
            if (!read_more(connection, request)) return request;
        }
        auto size = request.find(kEndOfHead) + kEndOfHead.size();
        if (const auto length = request.find(kLength); length < size) {
            size += std::stoul(request.substr(length + kLength.size()));
        }
        while (request.size() < size && read_more(connection, request)) {
        }
        return request;
    }

    static bool read_more(int connection, std::string& text) {
        std::array<char, 65536> buffer;
        const auto count = read(connection, buffer.data(), buffer.size());
        if (count > 0) text.append(buffer.data(), count);
        return count > 0;
    }

    int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::string origin_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

} // namespace quillora::platform
