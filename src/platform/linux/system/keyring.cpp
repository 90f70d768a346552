/*
 * Turns libsecret's asynchronous calls into blocking ones under one deadline. Each call starts
 * with the shared cancellable and `on_finished`; `await_result` then runs the private context
 * until that callback has stored the result, which goes to the matching finish function. The timer
 * from the constructor triggers the cancellable, which ends a pending call with an error. There is
 * a single result slot, so calls must follow one another and never overlap.
 */
#include "platform/linux/system/keyring.h"

#include <chrono>

namespace quillora::platform {
namespace {

using namespace std::chrono_literals;

// Counts from construction and covers the whole visit, not each call.
constexpr std::chrono::milliseconds kServiceDeadline = 3s;
/// Leaves the user time to type the keyring's password.
constexpr std::chrono::milliseconds kPromptDeadline = 2min;

constexpr auto kUnavailable = "there is no Secret Service";
constexpr auto kSilent = "the keyring did not answer";
constexpr auto kLocked = "the keyring is locked";

/// Borrows the entry's texts.
Handle<GHashTable, g_hash_table_unref> attributes_of(const CredentialEntry& entry) {
    // Made without destroy functions, so the table frees neither names nor values. The entry must
    // outlive it.
    Handle<GHashTable, g_hash_table_unref> table(g_hash_table_new(g_str_hash, g_str_equal));
    const auto add = [&](const char* name, const std::string& value) {
        g_hash_table_insert(table.get(), const_cast<char*>(name), const_cast<char*>(value.c_str()));
    };
    add("service", entry.service);
    add("account", entry.account);
    return table;
}

// Fires once. Nothing resets the cancellable, so calls begun after the deadline fail too.
gboolean cancel(gpointer cancellable) {
    g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
    return G_SOURCE_REMOVE;
}

} // namespace

Keyring::Keyring(Prompts prompts) : prompts_(prompts) {
    // Has to precede the first call: GIO delivers a callback to the context that was the thread's
    // default when the call began, and `await_result` runs only this one.
    g_main_context_push_thread_default(context_.get());
    const auto limit = prompts == Prompts::allowed ? kPromptDeadline : kServiceDeadline;
    deadline_.reset(g_timeout_source_new(static_cast<guint>(limit.count())));
    g_source_set_callback(deadline_.get(), cancel, cancellable_.get(), nullptr);
    g_source_attach(deadline_.get(), context_.get());

    // Not the library's shared instance, whose session two threads would race to open.
    secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_NONE, cancellable_.get(),
                        on_finished, this);
    service_.reset(secret_service_open_finish(await_result().get(), nullptr));
    // A proxy can be made although nobody owns the service's bus name. Dropping it here makes
    // `is_available` false and later calls fail early.
    if (service_ && !TextPtr(g_dbus_proxy_get_name_owner(G_DBUS_PROXY(service_.get())))) {
        service_.reset();
    }
}

Keyring::~Keyring() {
    // Released while its context is still the thread's default, so that the loop below can run the
    // clean-up this sets off.
    service_.reset();
    g_source_destroy(deadline_.get());
    // The proxies finish their clean-up in this context.
    while (g_main_context_iteration(context_.get(), FALSE)) {
    }
    g_main_context_pop_thread_default(context_.get());
}

Result<std::optional<std::string>> Keyring::read(const CredentialEntry& entry) {
    const auto item = find(entry, SECRET_SEARCH_LOAD_SECRETS);
    if (!item) return fail(item.error());
    if (!*item) return std::nullopt;

    const Handle<SecretValue, secret_value_unref> secret(secret_item_get_secret(item->get()));
    // A locked item is still found by its attributes, but comes without its secret.
    if (!secret) return fail(kLocked);
    gsize length = 0;
    const char* bytes = secret_value_get(secret.get(), &length);
    return std::string(bytes, length);
}

Result<> Keyring::write(const CredentialEntry& entry, const std::string& label,
                        const std::string& secret) {
    if (!service_) return unavailable();
    // With -1 the library measures the text itself, so the secret must not contain a zero byte.
    const Handle<SecretValue, secret_value_unref> value(
        secret_value_new(secret.c_str(), -1, "text/plain"));
    const auto attributes = attributes_of(entry);
    secret_service_store(service_.get(), nullptr, attributes.get(), SECRET_COLLECTION_DEFAULT,
                         label.c_str(), value.get(), cancellable_.get(), on_finished, this);
    ErrorSlot error;
    if (!secret_service_store_finish(service_.get(), await_result().get(), error.out())) {
        return failure(error);
    }
    return {};
}

Result<bool> Keyring::erase(const CredentialEntry& entry) {
    // Every copy: one left in another collection would still be read.
    const auto items = search(entry, SECRET_SEARCH_ALL);
    if (!items) return fail(items.error());
    // Looks at all locks before deleting anything: with two items and the second one locked, both
    // stay. A deletion that fails in the second loop does not bring back the items before it.
    for (GList* item = items->get(); item; item = item->next) {
        if (secret_item_get_locked(SECRET_ITEM(item->data))) return fail(kLocked);
    }
    for (GList* item = items->get(); item; item = item->next) {
        secret_item_delete(SECRET_ITEM(item->data), cancellable_.get(), on_finished, this);
        ErrorSlot error;
        if (!secret_item_delete_finish(SECRET_ITEM(item->data), await_result().get(),
                                       error.out())) {
            return failure(error);
        }
    }
    return items->get() != nullptr;
}

Result<ObjectPtr<SecretItem>> Keyring::find(const CredentialEntry& entry,
                                            SecretSearchFlags wanted) {
    auto items = search(entry, wanted);
    if (!items) return fail(items.error());
    if (!*items) return nullptr;
    // The list drops its references when `items` goes out of scope, so the caller gets one of its
    // own.
    return ObjectPtr<SecretItem>(SECRET_ITEM(g_object_ref(items->get()->data)));
}

Result<Keyring::Items> Keyring::search(const CredentialEntry& entry, SecretSearchFlags wanted) {
    if (!service_) return unavailable();
    // Without the unlock flag, locked items are returned as they are and the user is not asked.
    const int flags =
        wanted | (prompts_ == Prompts::allowed ? SECRET_SEARCH_UNLOCK : SECRET_SEARCH_NONE);
    const auto attributes = attributes_of(entry);
    secret_service_search(service_.get(), nullptr, attributes.get(),
                          static_cast<SecretSearchFlags>(flags), cancellable_.get(), on_finished,
                          this);
    ErrorSlot error;
    Items items(secret_service_search_finish(service_.get(), await_result().get(), error.out()));
    // An empty list is null too, so only the error tells a failed search from one without matches.
    if (error.get()) return failure(error);
    return items;
}

void Keyring::on_finished(GObject*, GAsyncResult* result, gpointer keyring) {
    // The callback only borrows the result; the added reference keeps it until the finish function
    // has read it.
    static_cast<Keyring*>(keyring)->result_.reset(G_ASYNC_RESULT(g_object_ref(result)));
}

ObjectPtr<GAsyncResult> Keyring::await_result() {
    while (!result_) {
        // Blocks until a source is ready, so the loop does not spin. The deadline's timer wakes it
        // as well.
        g_main_context_iteration(context_.get(), TRUE);
    }
    // The slot must be empty again for the next call, whose wait would otherwise end at once with
    // this old result.
    return std::move(result_);
}

Failure Keyring::failure(const ErrorSlot& error) const {
    // Only the deadline cancels, so a cancelled call means that time ran out, whatever the
    // library's error says.
    if (g_cancellable_is_cancelled(cancellable_.get())) return fail(kSilent);
    return fail(error.message());
}

Failure Keyring::unavailable() const {
    // A service that owns its name but never answers is there, and is the reason.
    return fail(g_cancellable_is_cancelled(cancellable_.get()) ? kSilent : kUnavailable);
}

} // namespace quillora::platform
