/*
 * Sends HTTP requests through Emscripten's fetch and keeps their answers until Deliver hands them
 * to the callbacks. Each request's Job travels as the fetch's user data: Send gives up ownership,
 * Finished takes it back and Answered queues it. Callbacks therefore run inside Deliver, not
 * inside the fetch's own notification.
 */
#include "platform/web/FetchBoardClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

namespace platform {

namespace {

// Success and failure alike: the status (0 when the network failed) and the body say which.
void Finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<FetchBoardClient::Job> job(
        static_cast<FetchBoardClient::Job*>(fetch->userData));
    job->answer.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0) {
        job->answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    // Closing frees the fetch and its data, so the status and body are copied out first.
    emscripten_fetch_close(fetch);
    FetchBoardClient* client = job->client;
    client->Answered(std::move(job));
}

}  // namespace

void FetchBoardClient::Get(const std::string& path, Done done) {
    Send("GET", path, "", std::move(done));
}

void FetchBoardClient::Post(const std::string& path, const std::string& json, Done done) {
    Send("POST", path, json, std::move(done));
}

void FetchBoardClient::Send(const char* method, const std::string& path, std::string body,
                            Done done) {
    auto job = std::make_unique<Job>();
    job->client = this;
    job->body = std::move(body);
    job->done = std::move(done);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    static const char* const kJson[] = {"Content-Type", "application/json", nullptr};
    if (!job->body.empty()) {
        attr.requestHeaders = kJson;
        // The fetch reads the body in place, so the job holds it until the request finishes.
        attr.requestData = job->body.data();
        attr.requestDataSize = job->body.size();
    }
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    attr.userData = job.release();
    ++inFlight_;
    // A path from the root: the page's own origin.
    emscripten_fetch(&attr, path.c_str());
}

void FetchBoardClient::Answered(std::unique_ptr<Job> job) {
    answered_.push_back(std::move(job));
}

void FetchBoardClient::Deliver() {
    std::deque<std::unique_ptr<Job>> answered;
    // Swapping first lets a callback send new requests without disturbing this loop; answers
    // queued meanwhile wait for the next Deliver.
    answered.swap(answered_);
    // Answered requests count as in flight until here: with 3 sent and 2 answered, the count drops
    // from 3 to 1.
    inFlight_ -= static_cast<int>(answered.size());
    for (const auto& job : answered) {
        job->done(job->answer);
    }
}

}  // namespace platform
