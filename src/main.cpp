#include "lib/run.h"
#include "platform/linux/linux_platform.h"
#include "support/identity.h"

int main(int argc, char** argv) {
    const quillora::platform::LinuxPlatform platform(quillora::kApplicationId, {argv, argv + argc});
    quillora::run(platform.facilities());
}
