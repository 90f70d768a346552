#include "html_viewer/html_viewer.h"

#include "support/json.h"
#include "support/uuid.h"

namespace quillora::html_viewer {

Result<> open_html_viewer(shell::App& app, std::string html, std::optional<std::string> title) {
    const shell::WindowDeclaration viewer{
        .label = "screenshot-viewer-" + random_uuid(),
        .settings{
            .title = std::move(title).value_or("Screenshot"),
            .size{1100, 800},
            .centered = true,
        },
    };
    auto script = fmt::format("document.open();document.write({});document.close();",
                              to_json_text(std::move(html)));

    return app.main_thread().call([&]() -> Result<> {
        if (const auto built = app.windows().create(viewer); !built) return fail(built.error());
        auto* window = app.windows().find(viewer.label);
        if (!window) return fail("Failed to resolve screenshot viewer window");
        return window->evaluate(std::move(script));
    });
}

} // namespace quillora::html_viewer
