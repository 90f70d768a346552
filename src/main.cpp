#include "config/app_context.h"
#include "lib/run.h"
#include "platform/linux/linux_platform.h"

int main(int argc, char** argv) {
    const quillora::platform::LinuxPlatform platform(quillora::config::kIdentifier,
                                                     {argv, argv + argc});
    quillora::run(platform.facilities());
}
