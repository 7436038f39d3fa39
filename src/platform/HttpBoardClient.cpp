/*
 * Runs board requests on one worker thread and hands their answers back on the thread that calls
 * Deliver. A job moves from the waiting queue to the worker and then to the answered queue, with
 * both queues and the counter guarded by one mutex.
 */
#include "platform/HttpBoardClient.h"

#include <httplib.h>

#include <utility>

namespace platform {

namespace {

// A board that takes longer than this is as good as absent; the submission waits for the
// next start.
constexpr int kConnectSeconds = 3;
constexpr int kReadSeconds = 10;

}  // namespace

HttpBoardClient::HttpBoardClient(std::string address, bool waitInDeliver)
    : waitInDeliver_(waitInDeliver), http_(std::make_unique<httplib::Client>(address)) {
    http_->set_connection_timeout(kConnectSeconds);
    http_->set_read_timeout(kReadSeconds);
    http_->set_write_timeout(kReadSeconds);
    // Started last, once the client and its timeouts are set up for the worker to use.
    worker_ = std::thread([this] { Work(); });
}

// Requests still waiting are dropped and their callbacks never run.
HttpBoardClient::~HttpBoardClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    http_->stop();
    worker_.join();
}

void HttpBoardClient::Get(const std::string& path, Done done) {
    Queue({false, path, "", std::move(done), {}});
}

void HttpBoardClient::Post(const std::string& path, const std::string& json, Done done) {
    Queue({true, path, json, std::move(done), {}});
}

void HttpBoardClient::Queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(job));
        // Counts a job until Deliver takes its answer, so busy() stays true while an answer lies
        // undelivered.
        ++inFlight_;
    }
    changed_.notify_all();
}

void HttpBoardClient::Deliver() {
    std::deque<Job> answered;
    {
        std::unique_lock lock(mutex_);
        if (waitInDeliver_) {
            // Bounded by the client's own timeouts.
            changed_.wait(
                lock, [this] { return answered_.size() == static_cast<std::size_t>(inFlight_); });
        }
        // The answers are swapped out so that callbacks run without the lock; a callback may then
        // call Get or Post, which lock the same mutex.
        answered.swap(answered_);
        inFlight_ -= static_cast<int>(answered.size());
    }
    for (Job& job : answered) {
        job.done(job.answer);
    }
}

bool HttpBoardClient::busy() const {
    std::lock_guard lock(mutex_);
    return inFlight_ > 0;
}

void HttpBoardClient::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        const httplib::Result result =
            job.post ? http_->Post(job.path, job.body, "application/json") : http_->Get(job.path);
        // A request that got no response leaves the answer at its default status 0, and the job is
        // still delivered.
        if (result) {
            job.answer = {result->status, result->body};
        }
        {
            std::lock_guard lock(mutex_);
            answered_.push_back(std::move(job));
        }
        changed_.notify_all();
    }
}

}  // namespace platform
