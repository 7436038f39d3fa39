/*
 * Answers a request for a screenshot with a logged error and false, writing no file.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/Log.h"

namespace platform {

bool HeadlessBackend::Screenshot(const std::string& path) {
    Log::Error("Cannot write the screenshot '" + path + "': the headless backend draws nothing");
    return false;
}

}  // namespace platform
