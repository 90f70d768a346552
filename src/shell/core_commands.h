#pragma once

namespace quillora::shell {

class App;

/// What every page can be granted without a plugin: events, its own window, the version.
void add_core_commands(App& app);

} // namespace quillora::shell
