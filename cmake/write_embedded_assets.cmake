# Compresses every file of a folder and writes the C++ that carries them.
#
# cmake -DFOLDER=<built pages> -DOUTPUT=<cpp> -P write_embedded_assets.cmake

include(${CMAKE_CURRENT_LIST_DIR}/embed.cmake)

file(GLOB_RECURSE paths RELATIVE ${FOLDER} ${FOLDER}/*)
foreach(path IN LISTS paths)
    # Named by content, so that identical files share one stream.
    file(SHA256 ${FOLDER}/${path} hash)
    if(NOT stored_${hash})
        set(stored_${hash} TRUE)
        execute_process(COMMAND brotli --best --force --output=${OUTPUT}.br ${FOLDER}/${path}
            COMMAND_ERROR_IS_FATAL ANY)
        quillora_read_bytes(${OUTPUT}.br bytes)
        string(APPEND streams "constexpr std::uint8_t k${hash}[] = {${bytes}};\n")
    endif()
    file(SIZE ${FOLDER}/${path} size)
    string(APPEND entries "    {\"/${path}\", k${hash}, ${size}},\n")
endforeach()
file(REMOVE ${OUTPUT}.br)

file(WRITE ${OUTPUT} "#include \"config/build_products.h\"

${streams}
constexpr quillora::shell::EmbeddedAsset kAssets[] = {
${entries}};

quillora::shell::EmbeddedAssetTable quillora::config::embedded_assets() {
    return shell::EmbeddedAssetTable(kAssets);
}
")
