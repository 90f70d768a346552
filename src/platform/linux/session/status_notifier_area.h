#pragma once

#include "platform/linux/glib/handles.h"
#include "platform/tray.h"

#include <functional>
#include <optional>
#include <set>

namespace quillora::platform {

/// Trays as StatusNotifierItems. One can be made while no panel runs, and appears when one starts.
/// The watcher tells whether a panel shows them; one that does not answer counts as none.
class StatusNotifierArea final : public NotificationArea {
public:
    StatusNotifierArea() = default;
    StatusNotifierArea(const StatusNotifierArea&) = delete;
    StatusNotifierArea& operator=(const StatusNotifierArea&) = delete;
    ~StatusNotifierArea() override;

    Result<std::unique_ptr<Tray>> create_tray(TraySettings settings) override;

    std::optional<bool> has_host() const override { return has_host_; }
    void watch_host(std::function<void(bool)> tell) override;

    /// Each tray has a path of its own on the program's one bus connection. The first at a time
    /// takes the one that panels look at by default; a later one is registered by its path.
    int take_slot();
    void release_slot(int slot) { slots_.erase(slot); }

private:
    static void on_watcher_appeared(GDBusConnection* bus, const char* name, const char* owner,
                                    gpointer data);
    static void on_watcher_vanished(GDBusConnection* bus, const char* name, gpointer data);
    static void on_watcher_signal(GDBusConnection* bus, const char* sender, const char* path,
                                  const char* interface, const char* signal, GVariant* parameters,
                                  gpointer data);
    static void on_host_answer(GObject* bus, GAsyncResult* result, gpointer data);

    void ask_for_host();
    void set_host(bool shown);
    void forget_watcher();

    int trays_created_ = 0;
    std::set<int> slots_;

    std::function<void(bool)> tell_;
    /// None until the bus has told: the first answer is news even when it is no.
    std::optional<bool> has_host_;
    ObjectPtr<GDBusConnection> bus_;
    ObjectPtr<GCancellable> asking_;
    std::string watcher_owner_;
    guint watch_ = 0;
    guint subscription_ = 0;
};

} // namespace quillora::platform
