#pragma once

#include <set>
#include <string>

namespace server {

// The proxies in front of the board (a load balancer, a TLS terminator) whose word on the client's
// address it takes. Each appends the address of its own peer to the request's X-Forwarded-For,
// so the right-most entries are theirs and anything to the left of them is what the client wrote.
class TrustedProxies {
public:
    // Adds the addresses of "ADDR[,ADDR...]" (IPv4 or IPv6); false when one does not read.
    bool Add(const std::string& list);
    bool empty() const { return addresses_.empty(); }

    // The client's address: the peer's, unless the peer is a trusted proxy; then the right-most
    // address of `forwarded` (the X-Forwarded-For headers, joined by commas) that is not a trusted
    // proxy, or the left-most when all are. A header from any other peer is not read; an entry
    // that is no address ends the walk at the trusted address read before it.
    std::string ClientOf(const std::string& peer, const std::string& forwarded) const;

    // One form of an address for each address ("::ffff:10.0.0.1" is "10.0.0.1"); empty for a text
    // that is not an address.
    static std::string Canonical(const std::string& text);

private:
    bool Trusted(const std::string& canonical) const { return addresses_.count(canonical) > 0; }

    std::set<std::string> addresses_;
};

}  // namespace server
