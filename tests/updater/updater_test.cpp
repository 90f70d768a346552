/*
 * Takes the updater through its two steps, looking for a newer version in a feed and then
 * downloading, verifying and installing a package. HTTP and the installer are fakes, but keys and
 * signatures come from the real minisign program, which must be on the path. Tests change the
 * settings or the fake answers, call check or install, and look at the error, the recorded
 * progress and the installed packages. Helpers rewrite parts of genuine signature files so that
 * each check can fail on its own.
 */
#include "shell/updater/updater.h"

#include "fakes/error_of.h"
#include "fakes/fake_http_client.h"
#include "fakes/fake_update_installer.h"
#include "fakes/temporary_folder.h"
#include "shell/updater/version.h"
#include "support/base64.h"
#include "support/text.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace quillora::updater {
namespace {

using fakes::error_of;
using fakes::http_answer;
using testing::ElementsAre;
using testing::IsEmpty;
using Answer = fakes::FakeHttpClient::Answer;

TEST(VersionTest, OrdersByPrecedence) {
    // Numeric parts compare as numbers (2 before 10) and come before those with letters (10 before
    // 1a), which compare by ASCII (Z before alpha). alpha.b precedes alpha-b because its first
    // part, alpha, is a prefix of alpha-b. The last major number is 2 to the 64th, one more than
    // 64 bits can hold.
    const std::vector<std::string> ascending{
        "0.1.9",         "0.1.17",        "0.2.0",         "1.0.0-2",
        "1.0.0-10",      "1.0.0-1a",      "1.0.0-Z",       "1.0.0-alpha",
        "1.0.0-alpha.1", "1.0.0-alpha.b", "1.0.0-alpha-b", "1.0.0-beta.2",
        "1.0.0-beta.11", "1.0.0",         "1.0.1-0",       "18446744073709551616.0.0",
    };
    for (std::size_t a = 0; a < ascending.size(); ++a) {
        for (std::size_t b = 0; b < ascending.size(); ++b) {
            // Every pair is compared in both orders, and each version with itself. Only the left
            // side carries build metadata, so the equal pairs show that it has no influence.
            const auto order = Version::parse(ascending[a] + "+build-1.007").value() <=>
                               Version::parse(ascending[b]).value();
            EXPECT_TRUE(order == (a <=> b)) << ascending[a] << " against " << ascending[b];
        }
    }
}

TEST(VersionTest, RefusesAnythingElse) {
    // Among these are leading zeros in a number and in a numeric pre-release part, an empty part
    // after a hyphen, a dot or a plus, and a second plus.
    for (const auto* text : {"", "1.2", "1.2.3.4", "1..3", "01.2.3", "1.2.x", " 1.2.3", "1.2.3-",
                             "1.2.3-01", "1.2.3-a..b", "1.2.3+", "1.2.3+a+b"}) {
        EXPECT_FALSE(Version::parse(text)) << text;
    }
}

std::string encoded(std::string_view file) {
    return encode_base64(bytes_of(file));
}

/// The second line of a signature file: algorithm (2 bytes), key id (8 bytes), signature.
std::string record_of(std::string_view signature_file) {
    return std::string(text_of(decode_base64(split(signature_file, "\n").at(1)).value()));
}

// Overwrites bytes of the decoded record from the offset on and puts the record back encoded. The
// length stays the same and the other lines, with the trusted comment and its own signature, are
// untouched, so a test can forge one field at a time.
std::string with_record(std::size_t offset, std::string_view bytes, std::string_view file) {
    return replace_all(file, encoded(record_of(file)),
                       encoded(record_of(file).replace(offset, bytes.size(), bytes)));
}

/// A fresh key pair of the real signing tool.
class Signer {
public:
    // The -W option makes a key without a password; otherwise the tool would stop to ask for one.
    Signer() { run("-G -W -p public -s secret"); }

    std::string public_key() const { return encoded(fakes::read_file(folder_.path / "public")); }

    std::string signature_file(std::string_view package, const std::string& options = "") const {
        fakes::write_file(folder_.path / "package", package);
        // The trusted comment is fixed so that a test can find and alter it. The file names are
        // the same on every call, which is why the contents are returned and not a path.
        run("-S -s secret -m package -t 'release 0.2.0' " + options);
        return fakes::read_file(folder_.path / "package.minisig");
    }

private:
    void run(const std::string& arguments) const {
        const auto command =
            fmt::format("cd '{}' && minisign {} >/dev/null", folder_.path.string(), arguments);
        // ASSERT_EQ returns from the function it stands in and so needs one that returns void. A
        // constructor could not hold it, and a failure here does not stop the calling test.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    fakes::TemporaryFolder folder_;
};

class UpdaterTest : public testing::Test {
protected:
    // Each call builds a new Updater, so a test may change the settings between calls.
    Result<std::optional<Update>> check() { return Updater(settings, http, installer).check(); }

    /// The answer's body arrives in two pieces.
    Result<> install(const Answer& download, std::string_view signature_file) {
        http.serve = [&](const platform::HttpRequest& request) {
            // Each chunk carries the status, the full size and its own size; 11 bytes arrive as 3
            // and 8. A body must be empty or have at least 3 bytes, since the subtraction is
            // unsigned. Chunks are reported for any status, so an error page also passes through
            // here.
            if (download && !download->body.empty()) {
                const auto size = download->body.size();
                request.on_chunk({download->status, size, 3});
                request.on_chunk({download->status, size, size - 3});
            }
            return download;
        };
        const DownloadProgress report{
            .started = [&](auto size) { progress.push_back(fmt::format("of {}", size.value())); },
            .chunk = [&](std::size_t size) { progress.push_back(std::to_string(size)); },
            .finished = [&] { progress.emplace_back("finished"); },
        };
        // The signature travels as the Base64 of the whole signature file, the form in which the
        // settings hold the key file too.
        return Updater(settings, http, installer)
            .download_and_install(
                {.url = "https://feed.test/package", .signature = encoded(signature_file)}, report);
    }

    static Answer manifest(std::string_view members) {
        // Doubled braces are literal ones for the formatter; the members go in before the closing
        // one.
        return http_answer(200, fmt::format(R"({{"url":"u","signature":"s",{}}})", members));
    }

    // The explicit length of 11 keeps the NUL and what follows it, so code that treats the package
    // as a C string would lose most of it.
    const std::string package{"new\0program", 11};
    // Must stay above the settings, whose initializer asks it for the public key.
    const Signer signer;
    UpdaterSettings settings{
        {"https://feed.test/{{target}}/latest.json"}, signer.public_key(), "0.1.17"};
    fakes::FakeHttpClient http;
    fakes::FakeUpdateInstaller installer;
    std::vector<std::string> progress;
};

TEST_F(UpdaterTest, OffersOnlyAGreaterVersion) {
    // Looking for a version works without a key; only installing needs one.
    settings.public_key.clear();
    http.always_answer(manifest(R"("version":"0.2.0","notes":"Fixes","pub_date":"today","x":1)"));
    const Update update = check().value().value();
    EXPECT_THAT(update,
                testing::FieldsAre("0.1.17", "0.2.0", testing::Optional(std::string("today")),
                                   testing::Optional(std::string("Fixes")), "u", "s"));
    EXPECT_EQ(http.requests().at(0).url, "https://feed.test/linux-x86_64/latest.json");

    // The current version is 0.1.17, so the first differs only in build metadata and the second is
    // older. Status 204 also means that there is nothing new, and none of the three is an error.
    for (const auto& answer : {manifest(R"("version":"0.1.17+1")"),
                               manifest(R"("version":"0.1.9","notes":null)"), http_answer(204)}) {
        http.always_answer(answer);
        EXPECT_FALSE(check().value());
    }
}

TEST_F(UpdaterTest, AFeedThatCannotBeReadIsAFailure) {
    const std::string invalid = "invalid update manifest: ";
    // A failed request passes its error on unchanged, whereas a manifest that arrives but cannot
    // be used gets the common prefix.
    const std::pair<Answer, std::string> cases[] = {
        {fail("connection refused"), "connection refused"},
        {http_answer(404), "the update feed answered with status 404"},
        {http_answer(200, "<html>"), invalid + "malformed JSON at byte 1"},
        {http_answer(200, R"({"version":"9.0.0","url":"u"})"),
         invalid + "missing field `signature`"},
        {manifest(R"("version":9)"), invalid + "invalid type: number, expected a string"},
        {manifest(R"("version":"next")"), invalid + "`version` is not a semantic version"},
    };
    for (const auto& [answer, error] : cases) {
        http.always_answer(answer);
        EXPECT_EQ(error_of(check()), error);
    }
}

TEST_F(UpdaterTest, AsksTheEndpointsInOrderUntilOneAnswers) {
    settings.endpoints = {"down", "up", "spare"};
    http.serve = [](const platform::HttpRequest& request) {
        return http_answer(request.url == "up" ? 204 : 503);
    };
    EXPECT_TRUE(check());
    // The 503 of the first endpoint moves the search on and the 204 of the second ends it, so the
    // spare is never asked.
    EXPECT_EQ(http.requests().size(), 2U);
}

TEST_F(UpdaterTest, InstallsAPackageSignedInEitherForm) {
    EXPECT_TRUE(install(http_answer(200, package), signer.signature_file(package)));
    EXPECT_THAT(progress, ElementsAre("of 11", "3", "8", "finished"));
    EXPECT_TRUE(http.requests().at(0).stall_timeout);

    // The -l option signs the package itself, where the default signs its hash. Line breaks of the
    // Windows kind must be accepted as well.
    const auto legacy = replace_all(signer.signature_file(package, "-l"), "\n", "\r\n");
    EXPECT_TRUE(install(http_answer(200, package), legacy));
    EXPECT_THAT(installer.installed, ElementsAre(package, package));

    // The signature is good here, so the error can only be the installer's own, handed through.
    installer.outcome = fail("read-only folder");
    EXPECT_EQ(error_of(install(http_answer(200, package), legacy)), "read-only folder");
}

TEST_F(UpdaterTest, RefusesWhatTheSignerDidNotSign) {
    const auto genuine = signer.signature_file(package);
    const auto foreign = Signer().signature_file(package);
    // Bytes 2 to 9 of the record, after the two of the algorithm. Put into a foreign record, they
    // get it past the comparison of key ids, so that the signature itself has to fail.
    const auto own_key_id = record_of(genuine).substr(2, 8);

    const std::string mismatch = "the update does not match its signature";
    // The first download has the right length with a space in place of the NUL. Marking the
    // genuine record as Ed claims that the package was signed directly, though its hash was, so it
    // cannot match. Altering the release in the trusted comment leaves the package's signature
    // valid and breaks only the second one, which covers the comment.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"new program", genuine, mismatch},
        {package.substr(0, 10), genuine, mismatch},
        {"new program", signer.signature_file(package, "-l"), mismatch},
        {package, foreign, "the update was signed with another key"},
        {package, with_record(2, own_key_id, foreign), mismatch},
        {package, with_record(0, "Ed", genuine), mismatch},
        {package, with_record(0, "XX", genuine),
         "the update's signature uses an unknown algorithm"},
        {package, replace_all(genuine, "release 0.2.0", "release 9.0.0"),
         "the update's trusted comment does not match its signature"},
        {package, genuine.substr(0, genuine.find("\ntrusted")),
         "the update's signature is malformed"},
        {package, "", "the update's signature is malformed"},
    };
    for (const auto& [download, signature_file, error] : cases) {
        EXPECT_EQ(error_of(install(http_answer(200, download), signature_file)), error);
    }
    EXPECT_THAT(installer.installed, IsEmpty());
}

TEST_F(UpdaterTest, InstallsNothingWithoutADownloadOrAKey) {
    const auto signature = signer.signature_file(package);
    EXPECT_EQ(error_of(install(fail("connection lost"), signature)), "connection lost");
    EXPECT_EQ(error_of(install(http_answer(404, "Not found"), signature)),
              "the download failed with status 404");
    // The signature of the empty package is genuine, so the refusal rests on the emptiness alone.
    EXPECT_EQ(error_of(install(http_answer(200), signer.signature_file(""))),
              "the download is empty");

    // A signature file is valid Base64 and comes from the same tool, but it is not a key.
    settings.public_key = encoded(signature);
    EXPECT_EQ(error_of(install(http_answer(200, package), signature)),
              "the update key is not a minisign public key");
    settings.public_key.clear();
    EXPECT_EQ(error_of(install(http_answer(200, package), signature)),
              "this build has no key to verify updates with");

    // The fake delivered chunks for the 404 and for both unusable keys, yet none was reported: the
    // status and the key have to be checked before any progress is.
    EXPECT_THAT(progress, IsEmpty());
    EXPECT_THAT(installer.installed, IsEmpty());
}

} // namespace
} // namespace quillora::updater
