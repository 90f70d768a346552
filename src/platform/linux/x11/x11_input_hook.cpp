#include "platform/linux/x11/x11_input_hook.h"

#include "platform/linux/x11/connection.h"
#include "support/bytes.h"

#include <xcb/record.h>

#include <cstring>

namespace quillora::platform {
namespace {

constexpr xcb_button_t kFirstWheelButton = 4;
constexpr xcb_button_t kLastWheelButton = 7;

/// The kinds of reply in a recording, which XCB does not name.
constexpr std::uint8_t kFromServer = 0;
constexpr std::uint8_t kEndOfData = 5;

/// How far one listener is taken to lag behind another at most. The server's clock wraps around,
/// so "earlier" means something only within a bound.
constexpr xcb_timestamp_t kLongestLagMs = 60'000;

constexpr auto kNoRecordExtension =
    "the X server has no RECORD extension, so clicks cannot be observed";

using RecordReply = xcb_record_enable_context_reply_t;
using PressHandler = std::function<void(const xcb_button_press_event_t&)>;

/// The server sends a recording as endless replies to one request and hears nothing more on that
/// connection, so it takes a second one to end it.
struct Recording {
    X11Connection control;
    X11Connection data;
    xcb_record_context_t context = 0;
    xcb_record_enable_context_cookie_t replies{};

    Result<XcbPtr<RecordReply>> next_reply() const {
        return data.reply(xcb_record_enable_context_reply, replies);
    }

    /// Any thread. What has been recorded still arrives, and then the end of the data.
    void end() const {
        xcb_record_disable_context(control.get(), context);
        xcb_flush(control.get());
    }
};

Result<xcb_record_context_t> create_press_context(const X11Connection& connection) {
    if (!connection.has_extension(xcb_record_id)) {
        return fail(kNoRecordExtension);
    }
    const xcb_record_context_t context = xcb_generate_id(connection.get());
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    const xcb_record_range_t presses{.device_events = {XCB_BUTTON_PRESS, XCB_BUTTON_PRESS}};
    const auto request =
        xcb_record_create_context_checked(connection.get(), context, 0, 1, 1, &clients, &presses);
    return connection.check(request).map([context] { return context; });
}

Result<Recording> start_recording_presses() {
    auto control = X11Connection::open();
    if (!control) return fail(control.error());
    const auto context = create_press_context(*control);
    if (!context) return fail(context.error());
    auto data = X11Connection::open();
    if (!data) return fail(data.error());

    const auto replies = xcb_record_enable_context(data->get(), *context);
    Recording recording{std::move(*control), std::move(*data), *context, replies};
    // The first reply is empty and says that the recording has begun.
    if (const auto begun = recording.next_reply(); !begun) return fail(begun.error());
    return recording;
}

void report_press(const xcb_button_press_event_t& press, const InputHook::Callbacks& callbacks) {
    if (press.detail >= kFirstWheelButton && press.detail <= kLastWheelButton) {
        callbacks.on_event(WheelTurn{});
        return;
    }
    callbacks.on_event(
        PointerMove{static_cast<double>(press.root_x), static_cast<double>(press.root_y)});
    callbacks.on_event(ButtonPress{static_cast<MouseButton>(press.detail)});
}

void read_presses(const RecordReply& reply, const PressHandler& on_press) {
    ByteView events(xcb_record_enable_context_data(&reply),
                    xcb_record_enable_context_data_length(&reply));
    xcb_button_press_event_t press{};
    for (; events.size() >= sizeof press; events = events.subspan(sizeof press)) {
        std::memcpy(&press, events.data(), sizeof press);
        on_press(press);
    }
}

Result<> read_until_end(const Recording& recording, const PressHandler& on_press) {
    while (true) {
        const auto reply = recording.next_reply();
        if (!reply) return fail(reply.error());
        if ((*reply)->category == kEndOfData) return {};
        if ((*reply)->category == kFromServer) read_presses(**reply, on_press);
    }
}

/// Such a session has an X server too, but it sees only the clicks on X11 programs.
bool is_wayland_session(const Environment& environment) {
    return environment.variable("XDG_SESSION_TYPE") == "wayland" ||
           !environment.variable("WAYLAND_DISPLAY").value_or("").empty();
}

} // namespace

tl::expected<void, HookFailure> X11InputHook::listen(const Callbacks& callbacks,
                                                     const std::stop_token& stop) {
    using Trouble = HookTrouble;
    const auto failure = [](Trouble trouble, std::string text) {
        return tl::unexpected(HookFailure{trouble, std::move(text)});
    };
    if (is_wayland_session(environment_)) {
        return failure(Trouble::wayland_session,
                       "clicks cannot be observed in a Wayland session; capturing needs X11");
    }

    std::unique_lock installing(installing_);
    if (stop.stop_requested()) return {};
    const auto recording = start_recording_presses();
    if (!recording) {
        const bool no_record = recording.error() == kNoRecordExtension;
        return failure(no_record ? Trouble::no_record_extension : Trouble::unavailable,
                       recording.error());
    }
    const std::stop_callback end_on_stop(stop, [&recording] { recording->end(); });
    // Older listeners are told to let go in here, which must happen before the next one connects.
    callbacks.on_installed();
    installing.unlock();

    const auto read =
        read_until_end(*recording, [&](const auto& press) { report_once(press, callbacks); });
    if (!read) return failure(Trouble::lost, read.error());
    return {};
}

/// While two listeners overlap both record each press, and on a busy machine one reads it too late
/// for it to pass as a repeat. Only the first to read it is told.
void X11InputHook::report_once(const xcb_button_press_event_t& press, const Callbacks& listener) {
    const std::scoped_lock lock(reporting_);
    const bool another_was_told = last_told_ && last_told_ != &listener;
    if (another_was_told && last_press_time_ - press.time <= kLongestLagMs) return;
    last_told_ = &listener;
    last_press_time_ = press.time;
    report_press(press, listener);
}

} // namespace quillora::platform
