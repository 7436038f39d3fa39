#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/BoardClient.h"

namespace platform {

// The board in the browser: the page's own origin, through the browser's fetch, so the page
// talks only to the server it came from. The answers come between frames and wait for Deliver.
class FetchBoardClient : public BoardClient {
public:
    void Get(const std::string& path, Done done) override;
    void Post(const std::string& path, const std::string& json, Done done) override;
    void Deliver() override;
    bool busy() const override { return inFlight_ > 0; }

    // A request on its way: what the browser holds on to until it answers.
    struct Job {
        FetchBoardClient* client = nullptr;
        std::string body;
        Done done;
        Answer answer;
    };
    void Answered(std::unique_ptr<Job> job);

private:
    void Send(const char* method, const std::string& path, std::string body, Done done);

    std::deque<std::unique_ptr<Job>> answered_;
    int inFlight_ = 0;
};

}  // namespace platform
