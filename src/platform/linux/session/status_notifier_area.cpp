/*
 * Puts tray icons on the session bus and reports whether a panel is there to show them. A new tray
 * takes a slot, which decides its object path, exports its item and menu, and registers with the
 * watcher each time the watcher's name appears. The area watches the same name separately, asks
 * whether a host is registered and tells its listener when the answer changes. Bus callbacks hold
 * raw pointers, so the destructors cancel or remove what could still call back.
 */
#include "platform/linux/session/status_notifier_area.h"

#include "platform/linux/glib/signal_connections.h"
#include "platform/linux/session/bus_object.h"

#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>
#include <unistd.h>

#include <algorithm>

namespace quillora::platform {
namespace {

// The same string is the watcher's bus name, its interface, and the interface argument of the
// property query.
constexpr auto kWatcher = "org.kde.StatusNotifierWatcher";
constexpr auto kWatcherPath = "/StatusNotifierWatcher";
constexpr auto kDefaultPath = "/StatusNotifierItem";
/// A watcher that takes longer than this to answer is not showing anything either.
constexpr int kWatcherPatienceMs = 2'000;
// Counts the retries after the first call: 21 calls in all, with 20 pauses of 250 ms, so 5 s of
// pauses before giving up.
constexpr int kRegistrationTries = 20;
constexpr guint kRegistrationPauseMs = 250;

// Each property here needs a value of its declared type from `read_property`, and `on_call` takes
// every method but Activate for the middle button.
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

// The icon holds R, G, B, A and the protocol wants A, R, G, B, so each pixel's last byte moves to
// the front: 10 20 30 FF becomes FF 10 20 30. The loop steps by four, so the byte count must be a
// multiple of four. The result is a floating array with one picture.
GVariant* pixmaps_of(const Image& icon) {
    Bytes argb = icon.rgba;
    for (auto pixel = argb.begin(); pixel != argb.end(); pixel += 4) {
        std::rotate(pixel, pixel + 3, pixel + 4);
    }
    auto* pixels = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
    auto* pixmap = g_variant_new("(ii@ay)", icon.width, icon.height, pixels);
    return g_variant_new_array(nullptr, &pixmap, 1);
}

// One tray on the bus. It is ready for use only after `publish` has succeeded, since `set_tooltip`
// and registration go through `object_`.
class StatusNotifierItem final : public Tray {
public:
    // Slot 0 gives /StatusNotifierItem and slot 2 gives /StatusNotifierItem/2, each with its menu
    // at /Menu below. The initialisers depend on the field order: `slot_`, then `path_`, then
    // `menu_path_`.
    StatusNotifierItem(TraySettings settings, StatusNotifierArea& area)
        : settings_(std::move(settings)),
          area_(area),
          slot_(area.take_slot()),
          path_(slot_ == 0 ? std::string(kDefaultPath) : fmt::format("{}/{}", kDefaultPath, slot_)),
          menu_path_(path_ + "/Menu") {}

    ~StatusNotifierItem() override {
        // The watch ends first, as its callback would start a new registration after the old one
        // was cancelled.
        if (watch_ != 0) g_bus_unwatch_name(watch_);
        forget_registration();
        // Before the slot is free, so that the next tray finds the path unused.
        menu_.reset();
        object_.reset();
        area_.release_slot(slot_);
    }

    // After a failure the item is only fit to be destroyed, which `create_tray` does; no watch has
    // been started by then.
    Result<> publish(std::string bus_name) {
        auto object = BusObject::create({
            .name = std::move(bus_name),
            .path = path_,
            .xml = kDescription,
            .on_call = [this](std::string_view method,
                              GVariant* parameters) { on_call(method, parameters); },
            .read_property = [this](std::string_view name) { return read_property(name); },
        });
        if (!object) return fail(object.error());
        object_ = std::move(*object);
        if (const auto claimed = object_->claim_name(); !claimed) return fail(claimed.error());

        // The menu is served before the watch starts, so a panel that learns of the item finds its
        // menu in place.
        publish_menu();
        watch_ = g_bus_watch_name_on_connection(object_->connection(), kWatcher,
                                                G_BUS_NAME_WATCHER_FLAGS_NONE, on_watcher_appeared,
                                                nullptr, this, nullptr);
        return {};
    }

    Result<> set_tooltip(const std::string& tooltip) override {
        // Stored before the signals go out, because they carry no text: a panel that hears one
        // reads the property again.
        settings_.tooltip = tooltip;
        object_->emit("NewToolTip");
        object_->emit("NewTitle");
        return {};
    }

private:
    static void on_watcher_appeared(GDBusConnection*, const char*, const char*, gpointer data) {
        auto& item = *static_cast<StatusNotifierItem*>(data);
        // This runs again when the watcher restarts, so each new owner gets a full set of retries.
        item.registrations_left_ = kRegistrationTries;
        item.register_with_watcher();
    }

    /// A watcher finds an item at the default path by its name, and any other by its path.
    void register_with_watcher() {
        // Drops an earlier call or waiting retry, so that one registration at most is under way.
        forget_registration();
        registering_.reset(g_cancellable_new());
        const auto& known_as = slot_ == 0 ? object_->name() : path_;
        g_dbus_connection_call(object_->connection(), kWatcher, kWatcherPath, kWatcher,
                               "RegisterStatusNotifierItem", g_variant_new("(s)", known_as.c_str()),
                               nullptr, G_DBUS_CALL_FLAGS_NONE, kWatcherPatienceMs,
                               registering_.get(), on_registered, this);
    }

    /// A watcher may own its name a moment before it takes calls, so a refusal is tried again.
    static void on_registered(GObject* bus, GAsyncResult* result, gpointer data) {
        ErrorSlot error;
        const VariantPtr reply(
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, error.out()));
        // A cancelled call may finish after its item has been destroyed, so `data` must not be
        // touched before this check.
        if (reply || g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
        auto& item = *static_cast<StatusNotifierItem*>(data);
        if (item.registrations_left_-- <= 0) return;
        item.retry_ = g_timeout_add(kRegistrationPauseMs, try_again, &item);
    }

    static gboolean try_again(gpointer data) {
        auto& item = *static_cast<StatusNotifierItem*>(data);
        // Cleared first, because `register_with_watcher` calls `forget_registration`, which would
        // otherwise remove the very source that is running.
        item.retry_ = 0;
        item.register_with_watcher();
        return G_SOURCE_REMOVE;
    }

    void forget_registration() {
        if (registering_) g_cancellable_cancel(registering_.get());
        registering_.reset();
        if (retry_ != 0) g_source_remove(retry_);
        retry_ = 0;
    }

    void publish_menu() {
        const ObjectPtr<DbusmenuMenuitem> root(dbusmenu_menuitem_new());
        for (const auto& entry : settings_.menu) {
            const ObjectPtr<DbusmenuMenuitem> item(dbusmenu_menuitem_new());
            dbusmenu_menuitem_property_set(item.get(), DBUSMENU_MENUITEM_PROP_LABEL,
                                           entry.text.c_str());
            dbusmenu_menuitem_child_append(root.get(), item.get());
            // The handler keeps its own copy of the id, so a click reports the entry's id and not
            // its position in the menu.
            signals_.connect(item.get(), DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                             [this, id = entry.id](guint) { settings_.on_menu_event(id); });
        }
        // Panels ask before they show the menu, some one way and some the other.
        signals_.connect(root.get(), DBUSMENU_MENUITEM_SIGNAL_ABOUT_TO_SHOW, [this]() -> bool {
            tell_menu_opened();
            return false;
        });
        signals_.connect(root.get(), DBUSMENU_MENUITEM_SIGNAL_EVENT,
                         [this](const char* name, GVariant*, guint) -> bool {
                             const std::string_view event(name);
                             if (event == DBUSMENU_MENUITEM_EVENT_OPENED) tell_menu_opened();
                             if (event == DBUSMENU_MENUITEM_EVENT_CLOSED &&
                                 settings_.on_menu_closed) {
                                 settings_.on_menu_closed();
                             }
                             return false;
                         });
        menu_.reset(dbusmenu_server_new(menu_path_.c_str()));
        dbusmenu_server_set_root(menu_.get(), root.get());
    }

    void tell_menu_opened() const {
        if (settings_.on_menu_opened) settings_.on_menu_opened();
    }

    /// A panel reports a click only when it is over, and most say where it was: 0, 0 says nothing.
    void on_call(std::string_view method, GVariant* parameters) const {
        using Button = TrayIconEvent::Button;
        // The description declares two methods, so whatever is not Activate is SecondaryActivate.
        TrayIconEvent event{method == "Activate" ? Button::left : Button::middle,
                            TrayIconEvent::Action::released};
        gint32 x = 0;
        gint32 y = 0;
        // `g_variant_get` needs a matching type; with other parameters x and y stay 0 and the
        // event has no place.
        if (parameters && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ii)"))) {
            g_variant_get(parameters, "(ii)", &x, &y);
        }
        if (x != 0 || y != 0) event.place = {x, y};
        settings_.on_icon_event(event);
    }

    GVariant* read_property(std::string_view name) const {
        const char* tooltip = settings_.tooltip.c_str();
        if (name == "Category") return g_variant_new_string("ApplicationStatus");
        if (name == "Status") return g_variant_new_string("Active");
        if (name == "IconPixmap") return pixmaps_of(settings_.icon);
        if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
        if (name == "Menu") return g_variant_new_object_path(menu_path_.c_str());
        // Panels remember their choices by the id, so it must not be another program's too.
        if (name == "Id")
            return g_variant_new_printf("%s-%s", g_get_prgname(), settings_.id.c_str());
        // Some panels show the title where others show the tooltip.
        if (name == "Title") return g_variant_new_string(tooltip);
        // The null stands for an empty array of pictures, and the text goes into the title field,
        // the third of the four.
        if (name == "ToolTip") return g_variant_new("(sa(iiay)ss)", "", nullptr, tooltip, "");
        // IconName is the one declared property without a branch above, so it is answered here.
        return g_variant_new_string("");
    }

    TraySettings settings_;
    // Must outlive the item, whose destructor gives the slot back.
    StatusNotifierArea& area_;
    int slot_;
    std::string path_;
    std::string menu_path_;
    std::unique_ptr<BusObject> object_;
    ObjectPtr<DbusmenuServer> menu_;
    SignalConnections signals_;
    guint watch_ = 0;
    ObjectPtr<GCancellable> registering_;
    guint retry_ = 0;
    int registrations_left_ = 0;
};

} // namespace

StatusNotifierArea::~StatusNotifierArea() {
    // Cancels an open question, whose late callback then returns without using this area, and ends
    // the signal subscription.
    forget_watcher();
    if (watch_ != 0) g_bus_unwatch_name(watch_);
}

Result<std::unique_ptr<Tray>> StatusNotifierArea::create_tray(TraySettings settings) {
    auto item = std::make_unique<StatusNotifierItem>(std::move(settings), *this);
    // The process id sets programs apart and the count sets trays apart: process 4242 names its
    // first tray org.kde.StatusNotifierItem-4242-1. The count only grows, so a name is not used
    // twice even though slots are.
    const auto name = fmt::format("org.kde.StatusNotifierItem-{}-{}", getpid(), ++trays_created_);
    if (const auto published = item->publish(name); !published) return fail(published.error());
    return item;
}

// Hands out the lowest free number: with 0 and 2 taken it returns 1. Once slot 0 is released, the
// next tray gets the default path again.
int StatusNotifierArea::take_slot() {
    int slot = 0;
    while (slots_.contains(slot))
        ++slot;
    slots_.insert(slot);
    return slot;
}

void StatusNotifierArea::watch_host(std::function<void(bool)> tell) {
    tell_ = std::move(tell);
    // A later call only replaces the listener, which then hears of the next change and not of the
    // present state.
    if (watch_ != 0) return;
    // Without a session bus there is no panel to wait for.
    bus_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus_) {
        // `watch_` stays 0 here, so a later call tries the bus again.
        set_host(false);
        return;
    }
    watch_ =
        g_bus_watch_name_on_connection(bus_.get(), kWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                       on_watcher_appeared, on_watcher_vanished, this, nullptr);
}

void StatusNotifierArea::on_watcher_appeared(GDBusConnection* bus, const char*, const char* owner,
                                             gpointer data) {
    auto& area = *static_cast<StatusNotifierArea*>(data);
    area.forget_watcher();
    area.watcher_owner_ = owner;
    // Subscribed before the question is sent, so a host that registers in between is not missed.
    // Listening to the unique owner leaves out signals from other senders.
    area.subscription_ = g_dbus_connection_signal_subscribe(
        bus, owner, kWatcher, nullptr, kWatcherPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        on_watcher_signal, &area, nullptr);
    area.ask_for_host();
}

void StatusNotifierArea::on_watcher_vanished(GDBusConnection*, const char*, gpointer data) {
    auto& area = *static_cast<StatusNotifierArea*>(data);
    area.forget_watcher();
    area.set_host(false);
}

void StatusNotifierArea::on_watcher_signal(GDBusConnection*, const char*, const char*, const char*,
                                           const char* signal, GVariant*, gpointer data) {
    auto& area = *static_cast<StatusNotifierArea*>(data);
    if (std::string_view(signal) == "StatusNotifierHostRegistered") {
        area.set_host(true);
    } else if (std::string_view(signal) == "StatusNotifierHostUnregistered") {
        // Another panel may still be there.
        area.ask_for_host();
    }
}

/// Asked without waiting: a watcher that takes calls and never answers must not stop the program.
void StatusNotifierArea::ask_for_host() {
    // The answer to an older question must not overwrite that of a newer one.
    if (asking_) g_cancellable_cancel(asking_.get());
    asking_.reset(g_cancellable_new());
    g_dbus_connection_call(
        bus_.get(), watcher_owner_.c_str(), kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kWatcher, "IsStatusNotifierHostRegistered"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, kWatcherPatienceMs, asking_.get(), on_host_answer, this);
}

void StatusNotifierArea::on_host_answer(GObject* bus, GAsyncResult* result, gpointer data) {
    ErrorSlot error;
    const VariantPtr reply(
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, error.out()));
    // A cancelled question belongs to an area that may be gone, or that has asked anew.
    if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
    auto& area = *static_cast<StatusNotifierArea*>(data);
    // An error, a time-out or a value of another type leaves this at no host.
    gboolean registered = FALSE;
    if (reply) {
        // The reply has the form (<true>): child 0 is the variant, and the boolean is inside it.
        const VariantPtr value(g_variant_get_child_value(reply.get(), 0));
        const VariantPtr inner(g_variant_get_variant(value.get()));
        if (g_variant_is_of_type(inner.get(), G_VARIANT_TYPE_BOOLEAN)) {
            registered = g_variant_get_boolean(inner.get());
        }
    }
    area.set_host(registered != FALSE);
}

void StatusNotifierArea::set_host(bool shown) {
    // An empty optional equals neither true nor false, so the first answer is told in any case.
    // After that only changes are: the answers no, no, yes tell the listener no and then yes.
    if (has_host_ == shown) return;
    has_host_ = shown;
    if (tell_) tell_(shown);
}

void StatusNotifierArea::forget_watcher() {
    if (asking_) g_cancellable_cancel(asking_.get());
    asking_.reset();
    if (subscription_ != 0) g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
    subscription_ = 0;
    watcher_owner_.clear();
}

} // namespace quillora::platform
