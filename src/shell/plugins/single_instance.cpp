#include "shell/plugins/single_instance.h"

#include "shell/plugins/deep_link.h"

namespace quillora::shell {

Plugin single_instance_plugin(std::function<void(const platform::Launch&)> on_second_instance) {
    return [on_second_instance = std::move(on_second_instance)](App& app) -> Result<> {
        const auto on_later_launch = [&app, on_second_instance](const platform::Launch& launch) {
            if (auto* links = app.state().find<DeepLinks>()) links->take_from(launch);
            on_second_instance(launch);
        };
        const auto& desktop = app.desktop();
        if (!desktop.instance_lock.acquire(app.config().identifier, desktop.process.launch(),
                                           on_later_launch)) {
            app.exit(0);
        }
        return {};
    };
}

} // namespace quillora::shell
