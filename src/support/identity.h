#pragma once

// The names by which the system, and the program's own parts, know the program and its windows.

namespace quillora {

inline constexpr auto kApplicationId = "com.quillora.desktop";
inline constexpr auto kUrlScheme = "quillora";

inline constexpr auto kMainLabel = "main";
inline constexpr auto kFloatingBarLabel = "capture-float";

} // namespace quillora
