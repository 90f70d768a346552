#pragma once

#include <string>

namespace quillora {

/// A random version 4 UUID, hyphenated and in lower case.
std::string random_uuid();

} // namespace quillora
