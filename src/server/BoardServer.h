#pragma once

#include <memory>
#include <string>

#include "server/BoardApi.h"
#include "server/TrustedProxies.h"

namespace httplib {
class Server;
}

namespace server {

// The API over HTTP (cpp-httplib: a thread pool, one request at a time per connection), with a
// folder of static files at / beside it. The client's address is the peer's, or the one that
// trusted proxies in front name.
class BoardServer {
public:
    BoardServer(BoardApi& api, const std::string& site, int threads, TrustedProxies proxies = {});
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    // Binds HOST:PORT (PORT 0: a free one); returns the port, or -1 when it cannot.
    int Bind(const std::string& host, int port);
    // Serves until Stop() (from any thread).
    void Run();
    void Stop();

    // A slow client may take this long to send a request or read an answer.
    static constexpr int kTimeoutSeconds = 5;
    // Requests a kept connection serves before it is closed, so that other connections waiting
    // for a thread get their turn.
    static constexpr int kRequestsPerConnection = 100;
    // Connections the system keeps waiting to be accepted in a burst.
    static constexpr int kBacklog = 1024;

private:
    std::unique_ptr<httplib::Server> http_;
    TrustedProxies proxies_;
    int socket_ = -1;
};

}  // namespace server
