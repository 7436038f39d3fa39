// Whose address a request is counted under: the peer's, or the client's as trusted proxies
// name it in X-Forwarded-For.
#include <gtest/gtest.h>

#include "server/TrustedProxies.h"

namespace {

using server::TrustedProxies;

TEST(TrustedProxies, TakeTheClientFromTheRightMostHopThatIsNoTrustedProxy) {
    TrustedProxies proxies;
    ASSERT_TRUE(proxies.Add("10.0.0.5,10.0.0.6"));
    ASSERT_TRUE(proxies.Add(" fd00::1 "));
    const struct {
        const char* peer;
        const char* forwarded;
        const char* client;
    } cases[] = {
        // Through one balancer, and through two.
        {"10.0.0.5", "203.0.113.7", "203.0.113.7"},
        {"10.0.0.5", "203.0.113.7, 10.0.0.6", "203.0.113.7"},
        // What the client wrote itself stands left of what its balancer appended.
        {"10.0.0.5", "1.1.1.1, 203.0.113.7", "203.0.113.7"},
        {"10.0.0.5", "10.0.0.6, 203.0.113.7", "203.0.113.7"},
        // A peer that is no trusted proxy: its header is not read.
        {"203.0.113.9", "1.1.1.1", "203.0.113.9"},
        {"127.0.0.1", "1.1.1.1", "127.0.0.1"},
        // The same address in another form, and IPv6 clients.
        {"::ffff:10.0.0.5", "2001:db8::7", "2001:db8::7"},
        {"fd00:0::1", "2001:DB8:0::7", "2001:db8::7"},
        // No header, only proxies, or an entry that is no address: the nearest known.
        {"10.0.0.5", "", "10.0.0.5"},
        {"10.0.0.5", "10.0.0.6", "10.0.0.6"},
        {"10.0.0.5", "203.0.113.7, 10.0.0.6, <script>", "10.0.0.5"},
        {"10.0.0.5", "junk, 10.0.0.6", "10.0.0.6"},
        {"10.0.0.5", "junk, 203.0.113.7", "203.0.113.7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(proxies.ClientOf(c.peer, c.forwarded), c.client)
            << c.peer << " / " << c.forwarded;
    }
}

TEST(TrustedProxies, WithoutAnyTheHeaderIsNeverRead) {
    const TrustedProxies none;
    EXPECT_EQ(none.ClientOf("10.0.0.5", "203.0.113.7"), "10.0.0.5");
}

TEST(TrustedProxies, RefuseWhatIsNoAddress) {
    for (const char* list :
         {"", ",", "10.0.0.5,", "10.0.0.0/8", "proxy.internal", "10.0.0.256", "10.0.0.5:80"}) {
        TrustedProxies proxies;
        EXPECT_FALSE(proxies.Add(list)) << list;
        EXPECT_TRUE(proxies.empty()) << list;
    }
}

}  // namespace
