/*
 * Plays the desktop's part in one object: it implements the process, tray, image, instance lock
 * and URL scheme interfaces itself and lends out a fake loop, window system and opener. Tests set
 * its public fields to choose how calls turn out and read others to see what was asked. The
 * callbacks that the program registers are kept, so that a test can report a tray host or a later
 * launch by calling them.
 */
#pragma once

#include "fake_windows.h"
#include "fakes/fake_main_loop.h"
#include "fakes/fake_url_opener.h"
#include "platform/desktop.h"

#include <map>

namespace quillora::fakes {

struct FakeDesktop : platform::Process,
                     platform::NotificationArea,
                     platform::ImageDecoder,
                     platform::InstanceLock,
                     platform::UrlSchemes {
    // Its entry in the owner's map lives as long as this object, so an empty map means that the
    // program has let go of its trays. The owner must outlive it.
    struct Tray : platform::Tray {
        Tray(FakeDesktop& owner, std::string tray_id) : desktop(owner), id(std::move(tray_id)) {}
        ~Tray() override { desktop.trays.erase(id); }

        Result<> set_tooltip(const std::string& tooltip) override {
            desktop.trays.at(id).tooltip = tooltip;
            return {};
        }

        FakeDesktop& desktop;
        std::string id;
    };

    platform::Desktop facilities() {
        return {*this, loop, windows, *this, *this, *this, *this, opener};
    }

    platform::Launch launch() const override { return {arguments}; }
    // Tells whether the lock was held by whether acquire()'s handler is still stored, since
    // release() clears it.
    Result<> launch_again() override {
        relaunches.emplace_back(on_later_launch ? "while holding the lock" : "after letting go");
        return {};
    }
    // Runs the task to its end on the calling thread before returning, so a task that waits for
    // its caller would hang.
    Result<> run_on_thread(const std::string&, std::size_t, std::function<void()> task) override {
        task();
        return {};
    }

    Result<std::unique_ptr<platform::Tray>> create_tray(platform::TraySettings settings) override {
        // Lets a test make the creation of one tray fail, chosen by its id.
        if (settings.id == refused_tray) return fail("no room");
        const auto& id = trays.emplace(settings.id, settings).first->first;
        return std::make_unique<Tray>(*this, id);
    }

    std::optional<bool> has_host() const override { return host; }
    void watch_host(std::function<void(bool)> tell) override { tell_host = std::move(tell); }
    void set_host(bool shown) {
        // Stored before the callback runs, so that has_host() already agrees with what is told.
        // Called before anyone watches, it just sets the starting state.
        host = shown;
        if (tell_host) tell_host(shown);
    }

    Result<platform::Image> decode_png(ByteView png) override {
        // Checks the first four bytes alone; whatever follows them gives the same 1 by 1 image of
        // four zero bytes.
        if (!text_of(png).starts_with("\x89PNG")) return fail("not a PNG file");
        return platform::Image{1, 1, Bytes(4)};
    }

    bool acquire(const std::string&, const platform::Launch&,
                 std::function<void(platform::Launch)> handler) override {
        // Kept even when the lock is refused.
        on_later_launch = std::move(handler);
        return !another_instance_runs;
    }
    void release() override { on_later_launch = nullptr; }

    Result<> register_scheme(const std::string&, const std::string&, const std::string&) override {
        return {};
    }

    FakeMainLoop loop;
    FakeWindowSystem windows;
    FakeUrlOpener opener;

    std::vector<std::string> arguments{"/bin/quillora-desktop"};
    std::vector<std::string> relaunches;
    std::map<std::string, platform::TraySettings> trays;
    std::string refused_tray;
    // Empty means that it is not yet known whether a panel shows the tray, which is a different
    // case from false.
    std::optional<bool> host = true;
    std::function<void(bool)> tell_host;
    bool another_instance_runs = false;
    std::function<void(platform::Launch)> on_later_launch;
};

} // namespace quillora::fakes
