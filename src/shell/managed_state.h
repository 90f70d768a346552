#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace quillora::shell {

/// At most one object of each type, kept for as long as the application runs. Any thread.
class ManagedState {
public:
    /// When there already is one of that type, the existing one stays.
    template <typename T>
    T& manage(std::shared_ptr<T> state) {
        const std::scoped_lock lock(mutex_);
        const auto entry = states_.try_emplace(typeid(T), std::move(state)).first;
        return *static_cast<T*>(entry->second.get());
    }

    /// For an object that its owner keeps for at least as long.
    template <typename T>
    T& manage(T& state) {
        return manage(std::shared_ptr<T>(&state, [](T*) {}));
    }

    template <typename T>
    T* find() const {
        const std::scoped_lock lock(mutex_);
        const auto entry = states_.find(typeid(T));
        return entry == states_.end() ? nullptr : static_cast<T*>(entry->second.get());
    }

private:
    mutable std::mutex mutex_;
    std::map<std::type_index, std::shared_ptr<void>> states_;
};

} // namespace quillora::shell
