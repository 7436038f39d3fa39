#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/BoardClient.h"

// A board that answers from a list: each request takes the next answer (none left: the board
// cannot be reached), handed over at the next frame as a real board's would be. What was asked
// is kept to look at.
class RecordedBoard : public platform::BoardClient {
public:
    struct Request {
        bool post = false;
        std::string path;
        std::string body;
    };
    std::vector<Request> requests;
    std::deque<Answer> answers;

    void Get(const std::string& path, Done done) override { Ask({false, path, ""}, done); }
    void Post(const std::string& path, const std::string& json, Done done) override {
        Ask({true, path, json}, done);
    }
    void Deliver() override {
        std::vector<std::pair<Done, Answer>> due;
        due.swap(due_);
        for (auto& [done, answer] : due) {
            done(answer);
        }
    }
    bool busy() const override { return !due_.empty(); }

private:
    void Ask(Request request, const Done& done) {
        requests.push_back(std::move(request));
        Answer answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        due_.emplace_back(done, answer);
    }

    std::vector<std::pair<Done, Answer>> due_;
};
