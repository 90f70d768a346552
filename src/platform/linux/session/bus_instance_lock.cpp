#include "platform/linux/session/bus_instance_lock.h"

namespace quillora::platform {
namespace {

constexpr auto kPath = "/com/quillora/Instance";
constexpr auto kInterface = "com.quillora.Instance";
constexpr int kAttempts = 3;

// Bytes and not strings, because the bus refuses a string that is not UTF-8.
constexpr auto kDescription = R"(
<node>
  <interface name="com.quillora.Instance">
    <method name="HandOver">
      <arg name="arguments" type="aay"/>
      <arg name="working_directory" type="ay"/>
    </method>
  </interface>
</node>)";

Launch read_launch(GVariant* parameters) {
    const char** arguments = nullptr;
    const char* working_directory = nullptr;
    g_variant_get(parameters, "(^a&ay^&ay)", &arguments, &working_directory);
    const Handle<const char*, g_free> list(arguments);

    Launch launch{.working_directory = working_directory};
    for (; *arguments; ++arguments) {
        launch.arguments.emplace_back(*arguments);
    }
    return launch;
}

} // namespace

bool BusInstanceLock::acquire(const std::string& identifier, const Launch& launch,
                              std::function<void(Launch)> on_later_launch) {
    const auto on_call = [on_later_launch](std::string_view, GVariant* parameters) {
        on_later_launch(read_launch(parameters));
    };
    auto object = BusObject::create({identifier, kPath, kDescription, on_call});
    if (!object) return true;
    object_ = std::move(*object);

    // The owner may be quitting just now, and then the name is free at the next attempt.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (object_->claim_name().value_or(true)) return true;
        if (hand_over(launch)) return false;
    }
    return true;
}

bool BusInstanceLock::hand_over(const Launch& launch) const {
    std::vector<const char*> arguments;
    arguments.reserve(launch.arguments.size() + 1);
    for (const auto& argument : launch.arguments) {
        arguments.push_back(argument.c_str());
    }
    arguments.push_back(nullptr);

    ErrorSlot error;
    const VariantPtr reply(g_dbus_connection_call_sync(
        object_->connection(), object_->name().c_str(), kPath, kInterface, "HandOver",
        g_variant_new("(^aay^ay)", arguments.data(), launch.working_directory.c_str()), nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, error.out()));
    // An owner that is only busy still has the call in its queue.
    return reply || g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
}

} // namespace quillora::platform
