/*
 * Sends real HTTP requests to a tree service on a loopback port and checks what they give: which
 * nodes a write changes, which token opens which tree, how a bad write is turned down, and how a
 * stream runs and ends. The fixture's host puts each token to a lookup that one flag can make
 * refuse, so a test can withdraw a token while its stream is open. Tests also call the service
 * directly from inside a stream's callback, to stop it or to remove a user.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "tests/server/TreeHost.h"

namespace {

/// A tree service on a free port, to which "token-1" is user 1 and "token-2" is user 2.
class TreeServiceTest : public testing::Test {
protected:
    httplib::Response send(const std::string& method, const std::string& node, const std::string& body = {},
                           const std::string& token = "token-1") {
        httplib::Request request;
        request.method = method;
        request.path = "/tree/users/" + node + ".json";
        request.body = body;
        request.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
        return host.client().send(request).value();
    }

    /// Opens a stream on user 1's "a", and gives its status and all that it sent.
    std::pair<int, std::string> listen(const std::function<void(const std::string& soFar)>& onData) {
        std::string received;
        const auto result = host.client().Get("/tree/users/1/a.json",
                                              {{"Authorization", "Bearer token-1"}, {"Accept", "text/event-stream"}},
                                              [&](const char* data, size_t size) {
                                                  // An event ends in a blank line, so a chunk that
                                                  // stops short of one waits for the next. The
                                                  // callback runs while the stream is still open. An
                                                  // empty function must never get this far, as calling
                                                  // it throws.
                                                  if (received.append(data, size).ends_with("\n\n")) onData(received);
                                                  return true;
                                              });
        return {result ? result->status : 0, received};
    }

    // Written by a test and read by the lookup on the server's side, hence atomic. It stands
    // before the host because members are destroyed in reverse order, and the lookup reads it for
    // as long as the host lives.
    std::atomic<bool> revoked = false;
    TreeHost host{[this](const server::TreeService::Credentials& credentials) -> std::optional<std::int64_t> {
        const std::string& token = credentials.token;
        // The last character is the id: "token-2" gives '2' - '0' = 2.
        if (revoked || !token.starts_with("token-")) return std::nullopt;
        return token.back() - '0';
    }};
    server::TreeService& tree = host.trees();
};

TEST_F(TreeServiceTest, WritesChangeOnlyTheNodesThatTheyName) {
    // Each step starts from the tree that the one before left, so their order matters. In a PATCH
    // the keys are paths: "1//n" reaches the same node as "1/n", and "p/q" turns the plain 7 at
    // "p" into an object. The last tree has "p-q" before "p" because '-' sorts before '/' in the
    // full paths.
    const struct {
        const char *method, *node, *body, *tree;
    } steps[] = {
        {"PATCH", "1", "{}", "{}"},
        {"PUT", "1/p", R"({"0":{"n":1},"1":{"n":"é\n"}})", R"({"p":{"0":{"n":1},"1":{"n":"é\n"}}})"},
        {"PATCH", "1/p", R"({"1//n":true,"10/n":2})", R"({"p":{"0":{"n":1},"1":{"n":true},"10":{"n":2}}})"},
        {"PUT", "1/p/1", "null", R"({"p":{"0":{"n":1},"10":{"n":2}}})"},
        {"PUT", "1/p", "7", R"({"p":7})"},
        {"PATCH", "1", R"({"p/q":1,"p-q":2})", R"({"p-q":2,"p":{"q":1}})"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(send(step.method, step.node, step.body).status, 204) << step.body;
        EXPECT_EQ(send("GET", "1").body, step.tree);
    }
    EXPECT_EQ(send("GET", "1/p/q").body, "1");
    EXPECT_EQ(send("GET", "1/absent").body, "null");

    tree.removeUser(1);
    EXPECT_EQ(send("GET", "1").body, "{}");
}

TEST_F(TreeServiceTest, ATokenOpensOnlyItsOwnUsersTree) {
    send("PUT", "1/secret", "1");
    for (const char* method : {"GET", "PUT", "PATCH"}) {
        EXPECT_EQ(send(method, "1", "", "token-2").status, 403) << method;
        EXPECT_EQ(send(method, "1", "", "guess").status, 401) << method;
    }
    // The dots do not climb out of user 2's tree: they name a node in it that does not exist,
    // hence null.
    EXPECT_EQ(send("GET", "2/../1", "", "token-2").body, "null");
    EXPECT_EQ(send("GET", "2", "", "token-2").body, "{}");
}

TEST_F(TreeServiceTest, ABadWriteIsRefusedWhole) {
    send("PUT", "1/a", "1");
    // The brackets balance, so only the depth is wrong with this one. The longer bodies also set
    // "a" to 2, so an "a" that is still 1 shows that no part of them was written.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::string bodies[] = {"{", "3", R"({"a":2,"":1})", R"({"a":2,"b":{"x/y":1}})", R"({"a":)" + deep + "}"};
    for (const std::string& body : bodies) {
        EXPECT_EQ(send("PATCH", "1", body).status, 400) << body.substr(0, 30);
        EXPECT_EQ(send("GET", "1").body, R"({"a":1})");
    }
}

TEST_F(TreeServiceTest, AStreamSendsItsNodeAndEachChangeUntilTheServiceStops) {
    // The first event is the absent node's null. During it a second stream is refused, a write
    // elsewhere sends nothing, and the write to "a/b" brings the second event, which does not end
    // in null and so stops the service.
    const auto [status, received] = listen([&](const std::string& soFar) {
        if (!soFar.ends_with("null\n\n")) return tree.stop();
        EXPECT_EQ(listen({}).first, 503) << "only one stream may be open";
        send("PUT", "1/elsewhere", "1");
        send("PUT", "1/a/b", "2");
    });
    EXPECT_EQ(status, 200);
    EXPECT_EQ(received, "event: put\ndata: null\n\nevent: put\ndata: {\"b\":2}\n\n");
}

TEST_F(TreeServiceTest, AStreamEndsWithItsToken) {
    send("PUT", "1/a", "1");
    const auto [status, received] = listen([&](const std::string&) {
        // Set before the removal, so that the token is already nobody's when the stream learns of
        // the change and no event for the removal follows.
        revoked = true;
        tree.removeUser(1);
    });
    EXPECT_EQ(received, "event: put\ndata: 1\n\n");
}

}  // namespace
