#pragma once

#include "platform/credential_store.h"
#include "platform/linux/glib/handles.h"

#include <libsecret/secret.h>

#include <optional>
#include <string>

namespace quillora::platform {

/// One short visit to the Secret Service, made and ended on one thread. All its calls share a
/// deadline, so a service that hangs cannot hang the caller.
class Keyring {
public:
    enum class Prompts { forbidden, allowed };

    explicit Keyring(Prompts prompts);
    Keyring(const Keyring&) = delete;
    Keyring& operator=(const Keyring&) = delete;
    ~Keyring();

    bool is_available() const { return service_ != nullptr; }

    /// None when there is no such entry. One that stays locked is an error.
    Result<std::optional<std::string>> read(const CredentialEntry& entry);
    /// Puts the entry into the default collection, in place of one that is there.
    Result<> write(const CredentialEntry& entry, const std::string& label,
                   const std::string& secret);
    /// Every item of the entry, in whichever collection. False when there was none.
    Result<bool> erase(const CredentialEntry& entry);

private:
    static void free_objects(GList* list) { g_list_free_full(list, g_object_unref); }
    using Items = Handle<GList, free_objects>;

    /// Null when there is no such entry.
    Result<ObjectPtr<SecretItem>> find(const CredentialEntry& entry, SecretSearchFlags wanted);
    Result<Items> search(const CredentialEntry& entry, SecretSearchFlags wanted);

    static void on_finished(GObject* source, GAsyncResult* result, gpointer keyring);
    ObjectPtr<GAsyncResult> await_result();
    Failure failure(const ErrorSlot& error) const;
    Failure unavailable() const;

    Prompts prompts_;
    /// A context of its own, so that waiting runs none of the thread's other work.
    Handle<GMainContext, g_main_context_unref> context_{g_main_context_new()};
    ObjectPtr<GCancellable> cancellable_{g_cancellable_new()};
    Handle<GSource, g_source_unref> deadline_;
    ObjectPtr<GAsyncResult> result_;
    ObjectPtr<SecretService> service_;
};

} // namespace quillora::platform
