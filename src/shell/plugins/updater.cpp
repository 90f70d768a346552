#include "shell/plugins/updater.h"

#include "shell/updater/updater.h"

#include <map>
#include <mutex>

namespace quillora::shell {
namespace {

using UpdateId = std::uint64_t;

/// The updates that checks have found and that the pages have not released yet.
class UpdateOffers {
public:
    UpdateOffers(updater::Updater updater, Events& events)
        : updater_(std::move(updater)), events_(events) {}

    Result<Json> check() {
        return updater_.check().map([this](const std::optional<updater::Update>& update) {
            if (!update) return Json();
            return Json{{"id", hold(*update)},
                        {"current_version", update->current_version},
                        {"version", update->version},
                        {"date", or_null(update->date)},
                        {"notes", or_null(update->notes)}};
        });
    }

    Result<> download_and_install(const std::string& window, UpdateId id) {
        const auto update = find(id);
        if (!update) return fail("There is no update with id {}", id);

        const auto report = [&](Json progress) {
            progress["id"] = id;
            events_.emit_to(window, "updater/progress", std::move(progress));
        };
        const updater::DownloadProgress progress{
            .started =
                [&](std::optional<std::uint64_t> length) {
                    report({{"stage", "started"}, {"content_length", or_null(length)}});
                },
            .chunk =
                [&](std::size_t length) {
                    report({{"stage", "progress"}, {"chunk_length", length}});
                },
            .finished =
                [&] {
                    report({{"stage", "finished"}});
                },
        };
        return updater_.download_and_install(*update, progress);
    }

    void release(UpdateId id) {
        const std::scoped_lock lock(mutex_);
        updates_.erase(id);
    }

private:
    UpdateId hold(const updater::Update& update) {
        const std::scoped_lock lock(mutex_);
        return updates_.emplace(++last_id_, update).first->first;
    }

    std::optional<updater::Update> find(UpdateId id) {
        const std::scoped_lock lock(mutex_);
        const auto update = updates_.find(id);
        return update == updates_.end() ? std::nullopt : std::optional(update->second);
    }

    const updater::Updater updater_;
    Events& events_;
    std::mutex mutex_;
    std::map<UpdateId, updater::Update> updates_;
    UpdateId last_id_ = 0;
};

} // namespace

Plugin updater_plugin(platform::HttpClient& http, platform::UpdateInstaller& installer) {
    return [&http, &installer](App& app) -> Result<> {
        const auto& config = app.config();
        updater::Updater updater({config.updater.endpoints, config.updater.pubkey, config.version},
                                 http, installer);
        auto& offers =
            app.state().manage(std::make_shared<UpdateOffers>(std::move(updater), app.events()));

        auto& commands = app.shell_commands();
        commands.add_async("updater/check", {}, [&] { return offers.check(); });
        commands.add_async("updater/download_and_install", {"window", "id"},
                           [&](const CallingWindow& caller, UpdateId id) {
                               return offers.download_and_install(caller.label, id);
                           });
        commands.add_sync("updater/release", {"id"}, [&](UpdateId id) { offers.release(id); });
        return {};
    };
}

} // namespace quillora::shell
