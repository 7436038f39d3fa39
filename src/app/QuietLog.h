#pragma once

#include <ostream>

#include "platform/Log.h"

namespace app {

// While it lives, the game's own chatter stays off the terminal, which it would drown; warnings
// and errors still go to `err`. The previous sink comes back afterwards.
class QuietLog {
public:
    explicit QuietLog(std::ostream& err)
        : previous_(
              platform::Log::SetSink([&err](platform::LogLevel level, const std::string& text) {
                  if (platform::Log::ShownOnTerminal(level)) {
                      err << "[" << platform::LogLevelName(level) << "] " << text << "\n";
                  }
              })) {}
    ~QuietLog() { platform::Log::SetSink(previous_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    platform::Log::Sink previous_;
};

}  // namespace app
