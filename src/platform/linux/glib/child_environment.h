#pragma once

#include "platform/linux/glib/handles.h"

namespace quillora::platform {

inline constexpr auto kOptimisingCompilerSwitch = "JSC_useDFGJIT";

/// The pages are no faster with JavaScript's optimising compilers, which keep some 10 MB for good.
/// A web process takes this only from its environment, so call it before there is a second thread.
inline void prepare_environment_for_web_processes() {
    g_setenv(kOptimisingCompilerSwitch, "false", FALSE);
}

/// For launching the user's other programs, whose web views that switch is not meant for.
inline ObjectPtr<GAppLaunchContext> launch_context_for_other_programs() {
    ObjectPtr<GAppLaunchContext> context(g_app_launch_context_new());
    g_app_launch_context_unsetenv(context.get(), kOptimisingCompilerSwitch);
    return context;
}

} // namespace quillora::platform
