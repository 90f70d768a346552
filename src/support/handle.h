#pragma once

#include <memory>

namespace quillora {

template <auto Release>
struct Releaser {
    template <typename T>
    void operator()(T* handle) const {
        Release(handle);
    }
};

/// Owns a C handle, as in `Handle<FILE, fclose>`.
template <typename T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

} // namespace quillora
