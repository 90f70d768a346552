#pragma once

#include "support/handle.h"

#include <gio/gio.h>

#include <string>

namespace quillora::platform {

template <typename T>
using ObjectPtr = Handle<T, g_object_unref>;
using TextPtr = Handle<char, g_free>;
using VariantPtr = Handle<GVariant, g_variant_unref>;
using BytesPtr = Handle<GBytes, g_bytes_unref>;

/// Receives and owns the error of one GLib call.
class ErrorSlot {
public:
    ErrorSlot() = default;
    ErrorSlot(const ErrorSlot&) = delete;
    ErrorSlot& operator=(const ErrorSlot&) = delete;
    ~ErrorSlot() { g_clear_error(&error_); }

    GError** out() { return &error_; }
    const GError* get() const { return error_; }
    std::string message() const { return error_ ? error_->message : "unknown error"; }

private:
    GError* error_ = nullptr;
};

} // namespace quillora::platform
