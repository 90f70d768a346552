# quillora_library(<name> [SOURCES <file>...] [PUBLIC <target>...] [PRIVATE <target>...])
#
# Makes the current folder the library quillora_<name>; without sources it is headers only.
# Each library has an include root of its own that holds nothing but a link to its folder, so
# including a header of a folder that is not linked fails to compile.
function(quillora_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
    set(target quillora_${name})

    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^(src|tests)/" "" folder ${folder})
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)

    if(arg_SOURCES)
        add_library(${target} STATIC ${arg_SOURCES})
        target_include_directories(${target} PUBLIC ${root})
        target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${root})
        target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
    endif()
endfunction()

# quillora_test(<name> SOURCES <file>... LINKS <target>... [THREADED] [DESKTOP])
#
# Makes the test program <name>_test. THREADED tests also run under ThreadSanitizer; DESKTOP tests
# need a display, a session bus or a keyring, and get a private desktop of their own.
function(quillora_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "THREADED;DESKTOP" "" "SOURCES;LINKS")
    set(target ${name}_test)
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LINKS} quillora_fakes GTest::gmock_main)
    add_dependencies(native_tests ${target})

    if(arg_DESKTOP)
        set(launcher ${PROJECT_SOURCE_DIR}/tools/private-desktop)
    endif()
    add_test(NAME ${name} COMMAND ${launcher} $<TARGET_FILE:${target}> --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    if(arg_THREADED)
        add_dependencies(threaded_tests ${target})
        set_tests_properties(${name} PROPERTIES LABELS threaded)
    endif()
endfunction()
