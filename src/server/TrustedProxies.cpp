/*
 * Works out which address a request came from when proxies may stand in front of the server.
 * Addresses go through Canonical both when Add stores them and when ClientOf looks them up, so
 * finding one in the set is a plain string comparison.
 */
#include "server/TrustedProxies.h"

#include <arpa/inet.h>

#include <cstring>
#include <vector>

namespace server {

namespace {

// The comma-separated parts, an empty one at each end that has a comma; none of "".
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    if (list.empty()) {
        return parts;
    }
    for (std::size_t from = 0;;) {
        const std::size_t comma = list.find(',', from);
        // With no comma left, npos - from is still more than the rest holds, and substr stops at
        // the end.
        parts.push_back(list.substr(from, comma - from));
        if (comma == std::string::npos) {
            return parts;
        }
        from = comma + 1;
    }
}

}  // namespace

std::string TrustedProxies::Canonical(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    const std::string address = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    char shown[INET6_ADDRSTRLEN] = {};
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        return inet_ntop(AF_INET, &v4, shown, sizeof shown);
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) {
        return "";
    }
    // An IPv4 peer of a socket that takes both families shows as ::ffff:a.b.c.d.
    static constexpr unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(v6.s6_addr, kMapped, sizeof kMapped) == 0) {
        std::memcpy(&v4, v6.s6_addr + 12, sizeof v4);
        return inet_ntop(AF_INET, &v4, shown, sizeof shown);
    }
    return inet_ntop(AF_INET6, &v6, shown, sizeof shown);
}

bool TrustedProxies::Add(const std::string& list) {
    // Gathered apart from addresses_, so that a list with one bad entry adds none of its good
    // ones.
    std::set<std::string> read;
    for (const std::string& part : Split(list)) {
        const std::string address = Canonical(part);
        if (address.empty()) {
            return false;
        }
        read.insert(address);
    }
    if (read.empty()) {
        return false;
    }
    addresses_.merge(read);
    return true;
}

std::string TrustedProxies::ClientOf(const std::string& peer, const std::string& forwarded) const {
    if (addresses_.empty()) {
        return peer;
    }
    // A peer that does not read becomes "", which Add never stores, so it is returned as it came.
    const std::string from = Canonical(peer);
    if (!Trusted(from)) {
        return peer;
    }
    const std::vector<std::string> hops = Split(forwarded);
    std::string client = from;
    // With A and B in the set, peer A and "X, Y, B" give Y: B is passed over, Y ends the walk and
    // X is not read. With no entries the peer itself is the answer.
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        const std::string address = Canonical(*hop);
        if (address.empty()) {
            // Written by a trusted proxy, yet no address: the last one read is the one known.
            return client;
        }
        client = address;
        if (!Trusted(address)) {
            break;
        }
    }
    return client;
}

}  // namespace server
