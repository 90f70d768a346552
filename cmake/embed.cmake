# Sets <variable> to a file's bytes, written as the elements of a C++ array.
function(quillora_read_bytes file variable)
    file(READ ${file} digits HEX)
    string(REGEX REPLACE "(..)" "0x\\1," elements "${digits}")
    set(${variable} "${elements}" PARENT_SCOPE)
endfunction()

# quillora_embed(<library> <file> <constant>)
#
# Gives a library the bytes of "name.ext" as embedded::<constant> in "embedded/name_ext.h".
function(quillora_embed library file constant)
    cmake_path(GET file FILENAME name)
    string(MAKE_C_IDENTIFIER ${name} name)
    quillora_read_bytes(${CMAKE_CURRENT_SOURCE_DIR}/${file} bytes)
    file(CONFIGURE OUTPUT generated/embedded/${name}.h CONTENT [[
#pragma once
#include <cstdint>
namespace quillora::embedded {
inline constexpr std::uint8_t @constant@[] = {@bytes@};
}
]] @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    target_include_directories(quillora_${library} SYSTEM
        PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
