/*
 * Runs StatusNotifierArea against a real watcher and a real panel on the session bus.
 * DesktopProgram starts and ends those programs, and soon turns the GLib main loop until a
 * condition holds, which is what lets bus messages reach the area at all. On top of that, call
 * sends one bus request; registered_items and choose_first_entry use it to act as a panel would.
 * The fixture collects host changes and chosen menu items, which the tests then compare in order.
 */
#include "platform/linux/session/status_notifier_area.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Passing it on gives the started programs the same
// display and session bus.
extern char** environ;

namespace quillora::platform {
namespace {

using namespace std::chrono_literals;

constexpr auto kWatcher = "org.kde.StatusNotifierWatcher";

/// A program of the desktop's, for as long as this lives.
class DesktopProgram {
public:
    // The command is taken by value because argv needs writable char pointers. They point into
    // this copy, which outlives the spawn call, and the list has to end in a null pointer.
    explicit DesktopProgram(std::vector<std::string> command) {
        std::vector<char*> argv;
        for (auto& part : command)
            argv.push_back(part.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawnp(&process_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    }
    // Two copies would both end and wait for the same process.
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;
    ~DesktopProgram() { end(); }

    void end() {
        // This makes a second call harmless. It also matters because kill with process 0 would
        // signal the test's whole process group.
        if (process_ <= 0) return;
        kill(process_, SIGTERM);
        // Returns once the program is gone and leaves no zombie behind.
        waitpid(process_, nullptr, 0);
        process_ = 0;
    }

private:
    pid_t process_ = 0;
};

/// Runs the main loop, as the program does, until the condition holds.
template <typename Condition>
[[nodiscard]] bool soon(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // The condition is tested before the deadline, so one that already holds returns at once. It
    // may itself call soon, as registered_items does through call, and then the loop runs nested.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Handles what is pending without blocking; the short sleep below keeps the wait from
        // using a whole processor.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        g_usleep(1000);
    }
    return true;
}

/// Asked as another program would, while this one's main loop runs to answer.
VariantPtr call(const char* destination, const char* path, const char* interface,
                const char* method, GVariant* parameters, const char* answer) {
    ObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    struct Outcome {
        bool done = false;
        VariantPtr reply;
    } outcome;
    const auto on_reply = +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto& got = *static_cast<Outcome*>(data);
        // The error is dropped, so a failed call shows as a null reply, which the callers test
        // for.
        got.reply.reset(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr));
        got.done = true;
    };
    // A synchronous call to an object of this same process would block the loop that has to answer
    // it. The callback writes into outcome on this stack frame; the call gives up after 5 seconds,
    // well within the 30 of soon, so the callback comes while outcome still exists. A reply of
    // another type than answer counts as an error.
    g_dbus_connection_call(bus.get(), destination, path, interface, method, parameters,
                           G_VARIANT_TYPE(answer), G_DBUS_CALL_FLAGS_NONE, 5'000, nullptr, on_reply,
                           &outcome);
    EXPECT_TRUE(soon([&] { return outcome.done; }));
    // A member of a local is not moved implicitly, so the move is spelled out.
    return std::move(outcome.reply);
}

/// As the watcher knows them: a bus name, or a name and a path.
std::vector<std::string> registered_items() {
    const auto reply =
        call(kWatcher, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
             g_variant_new("(ss)", kWatcher, "RegisteredStatusNotifierItems"), "(v)");
    std::vector<std::string> items;
    // No reply, for instance while the watcher is still starting, reads as an empty list, so a
    // caller inside soon simply asks again.
    if (!reply) return items;
    GVariant* inner = nullptr;
    // Unpacking "v" yields a new reference, which value then owns.
    g_variant_get(reply.get(), "(v)", &inner);
    const VariantPtr value(inner);
    GVariantIter iterator;
    g_variant_iter_init(&iterator, value.get());
    // "&s" lends a pointer into value instead of copying, so the text is copied into the list at
    // once.
    for (const char* item = nullptr; g_variant_iter_next(&iterator, "&s", &item);) {
        items.emplace_back(item);
    }
    return items;
}

std::string own_bus_name() {
    ObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    // The name belongs to the connection; the returned string is a copy made before the reference
    // is dropped.
    return g_dbus_connection_get_unique_name(bus.get());
}

/// Chooses the first entry of the menu at that path, as a panel does.
bool choose_first_entry(const char* menu_path) {
    const auto owner = own_bus_name();
    const char* const all_properties[] = {nullptr};
    // Asks for the root, id 0, and one level below it. The reply holds a revision and then the
    // root as id, properties and children, hence child 1 and, within it, child 2. Each child is
    // boxed in a variant of its own.
    const auto layout = call(owner.c_str(), menu_path, "com.canonical.dbusmenu", "GetLayout",
                             g_variant_new("(ii^as)", 0, 1, all_properties), "(u(ia{sv}av))");
    if (!layout) return false;
    const VariantPtr root(g_variant_get_child_value(layout.get(), 1));
    const VariantPtr children(g_variant_get_child_value(root.get(), 2));
    if (g_variant_n_children(children.get()) == 0) return false;
    const VariantPtr boxed(g_variant_get_child_value(children.get(), 0));
    const VariantPtr entry(g_variant_get_variant(boxed.get()));
    gint32 id = 0;
    g_variant_get_child(entry.get(), 0, "i", &id);
    // The entry is named by the id from the layout, so the click goes to whatever stands first.
    // Any reply of the empty type counts as success.
    return static_cast<bool>(call(owner.c_str(), menu_path, "com.canonical.dbusmenu", "Event",
                                  g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0),
                                  "()"));
}

/// The darkest and the brightest of a row of the screen, from 0 to 255, as a person sees them.
std::pair<int, int> shades_of_row(int width, int y) {
    const auto command =
        fmt::format("import -silent -window root -crop {}x1+0+{} +repage -colorspace gray "
                    "-format '%[fx:round(255*minima)] %[fx:round(255*maxima)]' info:",
                    width, y);
    const Handle<std::FILE, pclose> output(popen(command.c_str(), "r"));
    // -1 lies outside 0 to 255, so a failed or half-read measurement cannot pass for a real shade.
    std::pair<int, int> shades{-1, -1};
    if (output && std::fscanf(output.get(), "%d %d", &shades.first, &shades.second) != 2) {
        shades = {-1, -1};
    }
    return shades;
}

struct StatusNotifiers : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(std::getenv("PRIVATE_DESKTOP")) << "run this through tools/private-desktop";
        // Runs before the test body, so host_changes holds the changes from the start.
        area.watch_host([this](bool shown) { host_changes.push_back(shown); });
    }

    TraySettings tray(const std::string& id, const std::string& item, std::uint8_t shade = 0xFF) {
        // Four pixels of four bytes make 16. Bytes 3, 7, 11 and 15 are the alpha values and stay
        // 0xFF, so shade 0x00 gives an opaque black icon, not an invisible one.
        Bytes opaque(16, shade);
        for (std::size_t alpha = 3; alpha < opaque.size(); alpha += 4) {
            opaque[alpha] = 0xFF;
        }
        return {
            .id = id,
            .icon = {2, 2, opaque},
            .tooltip = id,
            .menu = {{item, item}},
            .on_icon_event = [](TrayIconEvent) {},
            .on_menu_event = [this](const std::string& chosen) { chosen_items.push_back(chosen); }};
    }

    StatusNotifierArea area;
    std::vector<bool> host_changes;
    std::vector<std::string> chosen_items;
};

TEST_F(StatusNotifiers, TwoTraysStandAtOnceInARealPanelAndEachHasItsOwnMenu) {
    DesktopProgram watcher({"status-notifier-watcher"});
    DesktopProgram panel({"gtk-sni-tray-standalone", "--bottom"});
    ASSERT_TRUE(soon([&] { return area.has_host() == true; }));

    auto first = area.create_tray(tray("app", "first-item"));
    auto second = area.create_tray(tray("capture-session", "second-item", 0x00));
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(second) << second.error();
    ASSERT_TRUE(soon([] { return registered_items().size() == 2; }));

    const auto items = registered_items();
    EXPECT_NE(items[0], items[1]);
    // The panel stands at the bottom of the screen and shows the icons side by side from its
    // left: the white one and the black one on its grey.
    EXPECT_TRUE(soon([] { return shades_of_row(200, 1080 - 15) == std::pair(0, 255); }));
    for (const auto* path : {"/StatusNotifierItem/Menu", "/StatusNotifierItem/1/Menu"}) {
        EXPECT_TRUE(choose_first_entry(path)) << path;
    }
    ASSERT_TRUE(soon([&] { return chosen_items.size() == 2; }));
    // The order matches the order of the two paths, which shows that each menu leads to its own
    // tray.
    EXPECT_EQ(chosen_items, (std::vector<std::string>{"first-item", "second-item"}));

    // The first path is free again, and a new tray takes it without a clash.
    first->reset();
    auto third = area.create_tray(tray("app", "third-item"));
    EXPECT_TRUE(third) << third.error();
}

TEST_F(StatusNotifiers, APanelThatComesAndGoesIsFollowed) {
    auto item = area.create_tray(tray("app", "item"));
    ASSERT_TRUE(item) << item.error();
    // The main loop has not run since the tray was made, so the answer is still unknown, which is
    // not the same as false.
    EXPECT_EQ(area.has_host(), std::nullopt);
    // With no panel, that is news too.
    ASSERT_TRUE(soon([&] { return !host_changes.empty(); }));
    EXPECT_EQ(area.has_host(), false);

    // An optional lets the test end the watcher midway while the panel keeps running.
    std::optional<DesktopProgram> watcher(std::in_place,
                                          std::vector<std::string>{"status-notifier-watcher"});
    // A watcher alone shows nothing.
    ASSERT_TRUE(soon([] { return registered_items().size() == 1; })) << registered_items().size();
    EXPECT_EQ(area.has_host(), false);

    std::optional<DesktopProgram> panel(
        std::in_place, std::vector<std::string>{"gtk-sni-tray-standalone", "--bottom"});
    ASSERT_TRUE(soon([&] { return area.has_host() == true; }));

    watcher.reset();
    ASSERT_TRUE(soon([&] { return area.has_host() == false; }));
    // The watcher's arrival without a panel adds no second false: only real changes are reported.
    EXPECT_EQ(host_changes, (std::vector<bool>{false, true, false}));
}

} // namespace
} // namespace quillora::platform
