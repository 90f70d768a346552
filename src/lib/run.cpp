#include "lib/run.h"

#include "config/app_context.h"
#include "lib/application.h"

#include <cstdio>
#include <cstdlib>

namespace quillora {
namespace {

constexpr std::size_t kContextStackSize = 8 * 1024 * 1024;
constexpr int kStartFailureStatus = 101;

[[noreturn]] void give_up(std::string_view what, std::string_view reason) {
    std::fputs(fmt::format("{}: {}\n", what, reason).c_str(), stderr);
    std::_Exit(kStartFailureStatus);
}

shell::ApplicationConfig run_context_builder(platform::Process& process,
                                             const config::BuildSettings& settings) {
    Result<shell::ApplicationConfig> context;
    const auto ran = process.run_on_thread("app-context", kContextStackSize, [&] {
        context = config::build_app_context(config::embedded_assets(), settings);
    });
    if (!ran) give_up("The thread with an 8 MiB stack failed to start", ran.error());
    if (!context) give_up("Building the application context failed", context.error());
    return std::move(*context);
}

} // namespace

void run(const platform::Platform& platform) {
    const auto settings = config::build_settings();
    AppLogStore log(stderr);
    Application application(run_context_builder(platform.desktop.process, settings),
                            {settings.service_origin, settings.identity_origin}, platform, log);

    const auto status = application.run();
    if (!status) give_up("Quillora Desktop failed to run", status.error());
    // No destructors: they would wait for a request or a click that is still in flight.
    std::_Exit(*status);
}

} // namespace quillora
