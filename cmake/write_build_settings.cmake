# Checks a settings file and writes the C++ that carries its values.
#
# cmake -DSETTINGS=<json> -DVERSION=<version> -DOUTPUT=<cpp> [-DRELEASE=ON]
#       [-DPUBLIC_KEY_FILE=<minisign key, in place of the file's>] -P write_build_settings.cmake

file(READ ${SETTINGS} json)
foreach(name serviceOrigin identityOrigin updateOrigin updatePublicKey faviconService)
    string(JSON ${name} GET "${json}" ${name})
endforeach()
if(PUBLIC_KEY_FILE)
    execute_process(COMMAND base64 --wrap=0 ${PUBLIC_KEY_FILE}
        OUTPUT_VARIABLE updatePublicKey COMMAND_ERROR_IS_FATAL ANY)
endif()

function(require name pattern description)
    if(NOT "${${name}}" MATCHES "${pattern}")
        message(FATAL_ERROR "${SETTINGS}: ${name} must be ${description}, not \"${${name}}\".")
    endif()
endfunction()

foreach(name serviceOrigin identityOrigin updateOrigin)
    require(${name} "^https?://[][A-Za-z0-9.:-]+$" "an origin without a path")
endforeach()
require(updatePublicKey "^[A-Za-z0-9+/=]*$" "the Base64 text of a minisign public-key file")

if(RELEASE)
    foreach(name serviceOrigin identityOrigin updateOrigin faviconService)
        require(${name} "^https://" "HTTPS in a release")
    endforeach()
    require(updatePublicKey "." "given in a release")
endif()

file(WRITE ${OUTPUT} "#include \"config/build_products.h\"

quillora::config::BuildSettings quillora::config::build_settings() {
    return {\"${VERSION}\", \"${serviceOrigin}\", \"${identityOrigin}\", \"${updateOrigin}\",
            \"${updatePublicKey}\"};
}
")
