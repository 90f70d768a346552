#include "platform/linux/session/status_notifier_area.h"

#include "platform/linux/glib/signal_connections.h"
#include "platform/linux/session/bus_object.h"

#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>
#include <unistd.h>

#include <algorithm>

namespace quillora::platform {
namespace {

constexpr auto kWatcher = "org.kde.StatusNotifierWatcher";
constexpr auto kMenuPath = "/StatusNotifierItem/Menu";

constexpr auto kDescription = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="Activate"><arg name="x" type="i"/><arg name="y" type="i"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i"/><arg name="y" type="i"/></method>
    <signal name="NewTitle"/>
    <signal name="NewToolTip"/>
  </interface>
</node>)xml";

GVariant* pixmaps_of(const Image& icon) {
    Bytes argb = icon.rgba;
    for (auto pixel = argb.begin(); pixel != argb.end(); pixel += 4) {
        std::rotate(pixel, pixel + 3, pixel + 4);
    }
    auto* pixels = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
    auto* pixmap = g_variant_new("(ii@ay)", icon.width, icon.height, pixels);
    return g_variant_new_array(nullptr, &pixmap, 1);
}

class StatusNotifierItem final : public Tray {
public:
    explicit StatusNotifierItem(TraySettings settings) : settings_(std::move(settings)) {}

    ~StatusNotifierItem() override {
        if (watch_ != 0) g_bus_unwatch_name(watch_);
    }

    Result<> publish(std::string bus_name) {
        auto object = BusObject::create({
            .name = std::move(bus_name),
            .path = "/StatusNotifierItem",
            .xml = kDescription,
            .on_call = [this](std::string_view method, GVariant*) { on_call(method); },
            .read_property = [this](std::string_view name) { return read_property(name); },
        });
        if (!object) return fail(object.error());
        object_ = std::move(*object);
        if (const auto claimed = object_->claim_name(); !claimed) return fail(claimed.error());

        publish_menu();
        watch_ = g_bus_watch_name_on_connection(object_->connection(), kWatcher,
                                                G_BUS_NAME_WATCHER_FLAGS_NONE, on_watcher_appeared,
                                                nullptr, object_.get(), nullptr);
        return {};
    }

    Result<> set_tooltip(const std::string& tooltip) override {
        settings_.tooltip = tooltip;
        object_->emit("NewToolTip");
        object_->emit("NewTitle");
        return {};
    }

private:
    static void on_watcher_appeared(GDBusConnection* bus, const char*, const char*, gpointer item) {
        g_dbus_connection_call(bus, kWatcher, "/StatusNotifierWatcher", kWatcher,
                               "RegisterStatusNotifierItem",
                               g_variant_new("(s)", static_cast<BusObject*>(item)->name().c_str()),
                               nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    }

    void publish_menu() {
        const ObjectPtr<DbusmenuMenuitem> root(dbusmenu_menuitem_new());
        for (const auto& entry : settings_.menu) {
            const ObjectPtr<DbusmenuMenuitem> item(dbusmenu_menuitem_new());
            dbusmenu_menuitem_property_set(item.get(), DBUSMENU_MENUITEM_PROP_LABEL,
                                           entry.text.c_str());
            dbusmenu_menuitem_child_append(root.get(), item.get());
            signals_.connect(item.get(), DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                             [this, id = entry.id](guint) { settings_.on_menu_event(id); });
        }
        menu_.reset(dbusmenu_server_new(kMenuPath));
        dbusmenu_server_set_root(menu_.get(), root.get());
    }

    /// A panel reports a click only when it is over.
    void on_call(std::string_view method) const {
        using Button = TrayIconEvent::Button;
        settings_.on_icon_event({method == "Activate" ? Button::left : Button::middle,
                                 TrayIconEvent::Action::released});
    }

    GVariant* read_property(std::string_view name) const {
        const char* tooltip = settings_.tooltip.c_str();
        if (name == "Category") return g_variant_new_string("ApplicationStatus");
        if (name == "Status") return g_variant_new_string("Active");
        if (name == "IconPixmap") return pixmaps_of(settings_.icon);
        if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
        if (name == "Menu") return g_variant_new_object_path(kMenuPath);
        // Panels remember their choices by the id, so it must not be another program's too.
        if (name == "Id")
            return g_variant_new_printf("%s-%s", g_get_prgname(), settings_.id.c_str());
        // Some panels show the title where others show the tooltip.
        if (name == "Title") return g_variant_new_string(tooltip);
        if (name == "ToolTip") return g_variant_new("(sa(iiay)ss)", "", nullptr, tooltip, "");
        return g_variant_new_string("");
    }

    TraySettings settings_;
    std::unique_ptr<BusObject> object_;
    ObjectPtr<DbusmenuServer> menu_;
    SignalConnections signals_;
    guint watch_ = 0;
};

} // namespace

Result<std::unique_ptr<Tray>> StatusNotifierArea::create_tray(TraySettings settings) {
    auto item = std::make_unique<StatusNotifierItem>(std::move(settings));
    const auto name = fmt::format("org.kde.StatusNotifierItem-{}-{}", getpid(), ++trays_created_);
    if (const auto published = item->publish(name); !published) return fail(published.error());
    return item;
}

} // namespace quillora::platform
