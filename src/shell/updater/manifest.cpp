#include "shell/updater/manifest.h"

#include "shell/updater/version.h"
#include "support/json_fields.h"

namespace quillora::updater {
namespace {

Result<Update> read_fields(const Json& manifest) {
    const auto version = required_text(manifest, "version");
    if (!version) return fail(version.error());
    const auto url = required_text(manifest, "url");
    if (!url) return fail(url.error());
    const auto signature = required_text(manifest, "signature");
    if (!signature) return fail(signature.error());
    const auto notes = optional_text(manifest, "notes");
    if (!notes) return fail(notes.error());
    const auto date = optional_text(manifest, "pub_date");
    if (!date) return fail(date.error());
    return Update{
        .version = *version, .date = *date, .notes = *notes, .url = *url, .signature = *signature};
}

} // namespace

Result<std::optional<Update>> read_manifest(std::string_view json,
                                            const std::string& current_version) {
    const auto running = Version::parse(current_version);
    if (!running) return fail("the running version is not a semantic version");

    auto update = parse_json(json).and_then(read_fields);
    if (!update) return fail("invalid update manifest: {}", update.error());
    const auto offered = Version::parse(update->version);
    if (!offered) return fail("invalid update manifest: `version` is not a semantic version");

    if (*offered <= *running) return std::nullopt;
    update->current_version = current_version;
    return std::move(*update);
}

} // namespace quillora::updater
