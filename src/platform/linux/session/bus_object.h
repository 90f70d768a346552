#pragma once

#include "platform/linux/glib/handles.h"
#include "support/result.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quillora::platform {

/// An object on the session bus, with the name that it is found by, for as long as it lives.
class BusObject {
public:
    struct Description {
        std::string name;
        std::string path;
        /// Introspection data for one interface, whose methods answer nothing.
        std::string xml;
        /// Runs on the main thread, after the caller has got its answer.
        std::function<void(std::string_view method, GVariant* parameters)> on_call;
        std::function<GVariant*(std::string_view property)> read_property;
    };

    static Result<std::unique_ptr<BusObject>> create(Description description);

    BusObject(const BusObject&) = delete;
    BusObject& operator=(const BusObject&) = delete;
    ~BusObject();

    /// False while another connection has the name.
    Result<bool> claim_name();

    void emit(const char* signal);

    GDBusConnection* connection() const { return connection_.get(); }
    const std::string& name() const { return description_.name; }

private:
    explicit BusObject(Description description) : description_(std::move(description)) {}

    Result<VariantPtr> call_bus(const char* method, GVariant* parameters);

    Description description_;
    ObjectPtr<GDBusConnection> connection_;
    Handle<GDBusNodeInfo, g_dbus_node_info_unref> node_;
    guint registration_ = 0;
    bool owns_name_ = false;
};

} // namespace quillora::platform
