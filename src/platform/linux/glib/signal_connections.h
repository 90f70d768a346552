#pragma once

#include <glib-object.h>

#include <functional>
#include <utility>
#include <vector>

namespace quillora::platform {

/// Connects GObject signals to C++ callables, for as long as it lives.
class SignalConnections {
public:
    SignalConnections() = default;
    SignalConnections(const SignalConnections&) = delete;
    SignalConnections& operator=(const SignalConnections&) = delete;

    ~SignalConnections() {
        for (auto [instance, handler] : connections_) {
            g_clear_signal_handler(&handler, instance);
            g_object_unref(instance);
        }
    }

    /// The callable takes the signal's own parameters: not the instance, and no user data.
    template <typename Callable>
    void connect(gpointer instance, const char* signal, Callable callable) {
        connect_function(instance, signal, std::function(std::move(callable)));
    }

private:
    template <typename Answer, typename... Parameters>
    void connect_function(gpointer instance, const char* signal,
                          std::function<Answer(Parameters...)> function) {
        using Function = decltype(function);
        using GlibAnswer = std::conditional_t<std::is_same_v<Answer, bool>, gboolean, Answer>;
        const auto call = +[](gpointer, Parameters... parameters, gpointer data) -> GlibAnswer {
            return (*static_cast<Function*>(data))(parameters...);
        };
        const auto release = +[](gpointer data, GClosure*) { delete static_cast<Function*>(data); };
        const auto handler = g_signal_connect_data(instance, signal, G_CALLBACK(call),
                                                   new Function(std::move(function)), release, {});
        connections_.emplace_back(g_object_ref(instance), handler);
    }

    std::vector<std::pair<gpointer, gulong>> connections_;
};

} // namespace quillora::platform
