#include "server/BoardServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

namespace server {

namespace {

ApiRequest FromHttp(const httplib::Request& request, const TrustedProxies& proxies) {
    std::string address = request.remote_addr;
    if (!proxies.empty()) {
        // Every X-Forwarded-For header in order, as one list.
        std::string forwarded;
        const auto [first, last] = request.headers.equal_range("X-Forwarded-For");
        for (auto header = first; header != last; ++header) {
            forwarded += (forwarded.empty() ? "" : ",") + header->second;
        }
        address = proxies.ClientOf(address, forwarded);
    }
    ApiRequest api{request.method, request.path, {}, request.body, address};
    for (const auto& [key, value] : request.params) {
        api.query.emplace(key, value);  // the first of a repeated key
    }
    return api;
}

}  // namespace

BoardServer::BoardServer(BoardApi& api, const std::string& site, int threads,
                         TrustedProxies proxies)
    : http_(std::make_unique<httplib::Server>()), proxies_(std::move(proxies)) {
    httplib::Server& http = *http_;
    http.new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    http.set_payload_max_length(BoardApi::kMaxBody);
    // An answer goes out at once, not after the client's acknowledgement of the one before.
    http.set_tcp_nodelay(true);
    // The library closes a kept connection after 5 requests by default: every fifth request of
    // a client, or of a balancer in front, then waits for a new connection and a free thread.
    http.set_keep_alive_max_count(kRequestsPerConnection);
    http.set_read_timeout(kTimeoutSeconds);
    http.set_write_timeout(kTimeoutSeconds);
    // The listening socket, remembered to widen its backlog once bound. Only SO_REUSEADDR: a
    // second board started on a port in use fails instead of sharing it.
    http.set_socket_options([this](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        socket_ = socket;
    });
    if (!site.empty()) {
        http.set_mount_point("/", site);
    }
    const auto handle = [&api, this](const httplib::Request& request, httplib::Response& response) {
        const ApiResponse answer = api.Handle(FromHttp(request, proxies_));
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    };
    http.Get(".*", handle);
    http.Post(".*", handle);
    http.Put(".*", handle);
    http.Delete(".*", handle);
    http.Patch(".*", handle);
    // What the library refuses itself (a body over the limit, a request that does not read)
    // still answers in the API's form.
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) {
            return;
        }
        const std::string why = response.status == 413   ? "the body is larger than 1 MiB"
                                : response.status == 404 ? "no such address"
                                                         : "the request does not read";
        response.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
    });
}

BoardServer::~BoardServer() = default;

int BoardServer::Bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        return -1;
    }
    // The library listens with a backlog of 5: a burst of clients would wait for the system's
    // retries (a second or more). Listening again on the bound socket widens it.
    if (socket_ >= 0) {
        ::listen(socket_, kBacklog);
    }
    return bound;
}

void BoardServer::Run() {
    http_->listen_after_bind();
}

void BoardServer::Stop() {
    http_->stop();
}

}  // namespace server
