#include "shell/updater/updater.h"

#include "shell/updater/manifest.h"
#include "shell/updater/minisign.h"
#include "support/text.h"

#include <utility>

namespace quillora::updater {
namespace {

using namespace std::chrono_literals;

constexpr auto kCheckTimeout = 30s;
/// The update dialog cannot be closed during a download, so a dead connection must end it.
constexpr auto kDownloadStallTimeout = 60s;
constexpr std::uint16_t kNoContent = 204;

} // namespace

Result<std::optional<Update>> Updater::check() const {
    Result<std::optional<Update>> answer = fail("no update feed is configured");
    for (const auto& endpoint : settings_.endpoints) {
        answer = check_endpoint(endpoint);
        if (answer) break;
    }
    return answer;
}

Result<std::optional<Update>> Updater::check_endpoint(const std::string& endpoint) const {
    const auto response = http_.send({
        .url = replace_all(endpoint, "{{target}}", installer_.target()),
        .timeout = kCheckTimeout,
        .answer_as_text = true,
    });
    if (!response) return fail(response.error());
    if (response->status == kNoContent) return std::nullopt;
    if (!platform::is_success(response->status)) {
        return fail("the update feed answered with status {}", response->status);
    }
    return read_manifest(response->body, settings_.current_version);
}

Result<> Updater::download_and_install(const Update& update,
                                       const DownloadProgress& progress) const {
    if (settings_.public_key.empty()) return fail("this build has no key to verify updates with");
    const auto key = MinisignKey::parse(settings_.public_key);
    if (!key) return fail(key.error());

    const auto package = download(update.url, progress);
    if (!package) return fail(package.error());
    progress.finished();

    if (auto genuine = key->verify(bytes_of(*package), update.signature); !genuine) return genuine;
    return installer_.install(bytes_of(*package));
}

Result<std::string> Updater::download(const std::string& url,
                                      const DownloadProgress& progress) const {
    bool started = false;
    const auto report = [&](const platform::HttpChunk& chunk) {
        if (!platform::is_success(chunk.status)) return;
        if (!std::exchange(started, true)) progress.started(chunk.announced_length);
        progress.chunk(chunk.length);
    };

    auto response =
        http_.send({.url = url, .stall_timeout = kDownloadStallTimeout, .on_chunk = report});
    if (!response) return fail(response.error());
    if (!platform::is_success(response->status)) {
        return fail("the download failed with status {}", response->status);
    }
    if (response->body.empty()) return fail("the download is empty");
    return std::move(response->body);
}

} // namespace quillora::updater
