#pragma once

#include "platform/http_client.h"
#include "platform/update_installer.h"
#include "support/result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillora::updater {

struct UpdaterSettings {
    /// Asked in order until one answers. "{{target}}" stands for the installer's target name.
    std::vector<std::string> endpoints;
    /// The Base64 text of a minisign public-key file. Without one nothing is ever installed.
    std::string public_key;
    std::string current_version;
};

struct Update {
    std::string current_version;
    std::string version;
    std::optional<std::string> date;
    std::optional<std::string> notes;
    std::string url;
    std::string signature; ///< The Base64 text of the package's minisign signature file.
};

/// All three are required, and are called on the downloading thread.
struct DownloadProgress {
    std::function<void(std::optional<std::uint64_t> content_length)> started;
    std::function<void(std::size_t chunk_length)> chunk;
    std::function<void()> finished;
};

/// Both operations wait for the network, and any thread may call them.
class Updater {
public:
    Updater(UpdaterSettings settings, platform::HttpClient& http,
            platform::UpdateInstaller& installer)
        : settings_(std::move(settings)), http_(http), installer_(installer) {}

    /// None when the feed has no greater version.
    Result<std::optional<Update>> check() const;

    /// Nothing reaches the disk before its signature has been verified.
    Result<> download_and_install(const Update& update, const DownloadProgress& progress) const;

private:
    Result<std::optional<Update>> check_endpoint(const std::string& endpoint) const;
    Result<std::string> download(const std::string& url, const DownloadProgress& progress) const;

    UpdaterSettings settings_;
    platform::HttpClient& http_;
    platform::UpdateInstaller& installer_;
};

} // namespace quillora::updater
