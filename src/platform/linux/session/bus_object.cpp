#include "platform/linux/session/bus_object.h"

namespace quillora::platform {
namespace {

constexpr guint32 kDoNotQueue = 4;
constexpr guint32 kPrimaryOwner = 1;

void on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer description) {
    // Answering gives up the invocation, which owns the method's name and its parameters.
    const ObjectPtr<GDBusMethodInvocation> kept(g_object_ref(invocation));
    g_dbus_method_invocation_return_value(invocation, nullptr);
    static_cast<BusObject::Description*>(description)->on_call(method, parameters);
}

GVariant* on_get_property(GDBusConnection*, const char*, const char*, const char*,
                          const char* property, GError**, gpointer description) {
    return static_cast<BusObject::Description*>(description)->read_property(property);
}

} // namespace

Result<std::unique_ptr<BusObject>> BusObject::create(Description description) {
    std::unique_ptr<BusObject> object(new BusObject(std::move(description)));
    ErrorSlot error;
    object->connection_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.out()));
    if (!object->connection_) return fail(error.message());

    object->node_.reset(
        g_dbus_node_info_new_for_xml(object->description_.xml.c_str(), error.out()));
    if (!object->node_) return fail(error.message());

    const GDBusInterfaceVTable handlers{on_method_call, on_get_property};
    object->registration_ = g_dbus_connection_register_object(
        object->connection(), object->description_.path.c_str(), object->node_->interfaces[0],
        &handlers, &object->description_, nullptr, error.out());
    if (object->registration_ == 0) return fail(error.message());
    return object;
}

BusObject::~BusObject() {
    if (owns_name_) call_bus("ReleaseName", g_variant_new("(s)", name().c_str()));
    if (registration_ != 0) g_dbus_connection_unregister_object(connection(), registration_);
}

Result<bool> BusObject::claim_name() {
    return call_bus("RequestName", g_variant_new("(su)", name().c_str(), kDoNotQueue))
        .map([this](const VariantPtr& reply) {
            guint32 outcome = 0;
            g_variant_get(reply.get(), "(u)", &outcome);
            owns_name_ = outcome == kPrimaryOwner;
            return owns_name_;
        });
}

void BusObject::emit(const char* signal) {
    g_dbus_connection_emit_signal(connection(), nullptr, description_.path.c_str(),
                                  node_->interfaces[0]->name, signal, nullptr, nullptr);
}

Result<VariantPtr> BusObject::call_bus(const char* method, GVariant* parameters) {
    ErrorSlot error;
    VariantPtr reply(g_dbus_connection_call_sync(connection(), "org.freedesktop.DBus",
                                                 "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                                 method, parameters, G_VARIANT_TYPE("(u)"),
                                                 G_DBUS_CALL_FLAGS_NONE, -1, nullptr, error.out()));
    if (!reply) return fail(error.message());
    return reply;
}

} // namespace quillora::platform
