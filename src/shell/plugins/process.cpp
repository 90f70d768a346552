#include "shell/plugins/process.h"

namespace quillora::shell {

Plugin process_plugin() {
    return [](App& app) -> Result<> {
        app.shell_commands().add_sync("process/restart", {}, [&app] { app.restart(); });
        app.shell_commands().add_sync("process/exit", {}, [&app] { app.exit(0); });
        return {};
    };
}

} // namespace quillora::shell
