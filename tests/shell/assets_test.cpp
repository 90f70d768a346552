#include "shell/assets.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <list>

namespace quillora::shell {
namespace {

class Assets : public testing::Test {
protected:
    void add(std::string_view path, std::string_view content) {
        auto& stored = streams_.emplace_back(BrotliEncoderMaxCompressedSize(content.size()));
        auto size = stored.size();
        BrotliEncoderCompress(1, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, content.size(),
                              bytes_of(content).data(), &size, stored.data());
        assets_.push_back({path, {stored.data(), size}, content.size()});
    }

    std::string serve(std::string_view path) const {
        const auto found = EmbeddedAssetTable(assets_).serve(path);
        return found ? fmt::format("{}: {}", found->content_type, text_of(found->content)) : "none";
    }

private:
    std::list<Bytes> streams_;
    std::vector<EmbeddedAsset> assets_;
};

TEST_F(Assets, APathIsTriedAsItIsThenAsAPageThenAsAFolderThenGetsTheMainPage) {
    EXPECT_EQ(serve("/anything"), "none");

    add("/index.html", "main");
    add("/bar.html", "bar");
    add("/bar/index.html", "folder bar");
    add("/help/index.html", "help");
    add("/assets/a b.js", "script");
    add("/assets/empty.css", "");

    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "text/html: main"},
        {"/", "text/html: main"},
        {"/bar", "text/html: bar"},
        {"/bar/", "text/html: bar"},
        {"/help", "text/html: help"},
        {"/assets/a%20b.js", "text/javascript: script"},
        {"/assets//./a b.js/", "text/javascript: script"},
        {"/assets/empty.css", "text/css: "},
        {"/../../etc/passwd", "text/html: main"},
        {"/%FF%00%", "text/html: main"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(serve(path), expected) << path;
    }
}

} // namespace
} // namespace quillora::shell
