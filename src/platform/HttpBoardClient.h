#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/BoardClient.h"

namespace httplib {
class Client;
}

namespace platform {

// The board over cpp-httplib, one request at a time on a thread of its own, so that a slow or
// absent board never holds a frame. A run that must take the same steps every time (headless)
// asks Deliver to wait for the answers in flight, so that each comes at the frame after its
// request.
class HttpBoardClient : public BoardClient {
public:
    // `address` is "http://HOST:PORT" (or https where the library has TLS).
    HttpBoardClient(std::string address, bool waitInDeliver);
    ~HttpBoardClient() override;

    void Get(const std::string& path, Done done) override;
    void Post(const std::string& path, const std::string& json, Done done) override;
    void Deliver() override;
    bool busy() const override;

private:
    struct Job {
        bool post = false;
        std::string path;
        std::string body;
        Done done;
        Answer answer;
    };
    void Queue(Job job);
    void Work();

    const bool waitInDeliver_;
    // Used by the worker alone, but stopped from outside when the game ends, so that a request
    // in flight does not hold the quit up to its timeout.
    std::unique_ptr<httplib::Client> http_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    std::deque<Job> answered_;
    int inFlight_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
