#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/net/socket.h"
#include "web/http_client.h"
#include "web/test_server.h"

namespace {

const std::string OK_REPLY = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nabc";


// Opens a client on the server's port; autoClose as given.
bool open_on(Thttp& client, int port, int auto_close = 1) {
    http_server_port = port;
    return client.Open(u"127.0.0.1", auto_close) == 1;
}

}  // namespace

TEST(Thttp, GetSendsTheExactRequestBytes) {
    ScriptedServer server({OK_REPLY});
    Thttp client;
    ASSERT_TRUE(open_on(client, server.port()));
    EXPECT_EQ(client.host, u"127.0.0.1");
    std::u16string reply = client.Get(u"index.txt");
    EXPECT_EQ(server.finish(),
              "GET /index.txt HTTP/1.0\nHost: 127.0.0.1\nUser-Agent: \n\n\r\n");
    EXPECT_EQ(reply, u"HTTP/1.0 200 OK\nContent-Type: text/plain\n\nabc");
    EXPECT_FALSE(client.stream);  // autoClose closed it
    EXPECT_EQ(client.Close(), 0);
    EXPECT_EQ(client.Close(), 0);
}

TEST(Thttp, PostSendsTheFormBodyAfterItsHeaders) {
    struct Case {
        std::vector<std::u16string> keys, values;
        std::string body;
    };
    const Case cases[] = {
        {{u"name", u"score"}, {u"A B", u"10"}, "name=A%20B&score=10"},
        {{}, {}, ""},
        {{u"k"}, {u"1+1=2", u"ignored"}, "k=1+1%3D2"},
        {{u"\u00e9\u20ac"}, {u"~"}, "%E9%AC=%7E"}};
    for (const Case& c : cases) {
        ScriptedServer server({"HTTP/1.0 200 OK\r\n\r\nthanks"});
        Thttp client;
        ASSERT_TRUE(open_on(client, server.port()));
        std::u16string reply = client.Post(u"/scores/add", c.keys, c.values);
        EXPECT_EQ(server.finish(), "POST //scores/add HTTP/1.0\nHost: 127.0.0.1\nUser-Agent: \n"
                                   "Content-Length: " + std::to_string(c.body.size()) +
                                       "\nContent-Type: application/x-www-form-urlencoded\n\n" +
                                       c.body + "\r\n");
        EXPECT_EQ(reply, u"HTTP/1.0 200 OK\n\nthanks");
    }
}

TEST(Thttp, ResponsesAreReadLineByLine) {
    struct Case {
        std::string sent;
        std::u16string text;
    };
    const Case cases[] = {
        {"", u""},
        {"one line", u"one line"},
        {"a\nb\n", u"a\nb"},
        {"a\r\nb\r\n\r\n", u"a\nb\n"},
        {"bare\rCR\r", u"bareCR"},
        {std::string("before\0after", 12), u"before\nafter"},
        {"\n\n", u"\n"},
        {"\xff\x80 high", u"\u00ff\u0080 high"}};
    for (const Case& c : cases) {
        ScriptedServer server({c.sent});
        Thttp client;
        ASSERT_TRUE(open_on(client, server.port()));
        EXPECT_EQ(client.Get(u"x"), c.text) << c.sent;
    }
}

TEST(Thttp, ServerThatClosesAtOnceGivesEmptyText) {
    ScriptedServer::Script s;
    s.close_at_once = true;
    ScriptedServer server(s);
    Thttp client;
    ASSERT_TRUE(open_on(client, server.port(), 0));
    EXPECT_EQ(client.Get(u"x"), u"");
    EXPECT_TRUE(client.stream);  // autoClose 0 leaves the closing to the caller
    client.Close();
    EXPECT_FALSE(client.sock);
}

TEST(Thttp, StalledServerTimesOutWithWhatItSent) {
    ScriptedServer::Script s;
    s.reply = "HTTP/1.0 200 OK\r\n\r\npart";
    s.stall_ms = 25000;
    ScriptedServer server(s);
    Thttp client;
    ASSERT_TRUE(open_on(client, server.port()));
    auto start = std::chrono::steady_clock::now();
    std::u16string reply = client.Get(u"slow");
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(reply, u"HTTP/1.0 200 OK\n\npart");
    EXPECT_GE(waited, HTTP_TIMEOUT_MS / 1000.0 - 0.5);
    EXPECT_LT(waited, HTTP_TIMEOUT_MS / 1000.0 + 5.0);
    server.finish();  // the client's close ended the stall
}

// A server that sends a byte every 40 ms never trips the 10 s read timeout; only the
// request's deadline, counted from the connect, ends the wait. The test shortens it. The
// deadline is the one time measured: it cannot end the wait early, and however late a busy
// machine lets the client see it, the trickle would have gone on for 30 s without it.
TEST(Thttp, TrickledResponseEndsAtTheRequestDeadline) {
    EXPECT_EQ(http_request_deadline_ms, 30000);
    http_request_deadline_ms = 1200;
    constexpr double LATE_TOLERANCE_S = 10.0;  // how late a busy machine may wake the client
    ScriptedServer::Script s;
    const std::string head = "HTTP/1.0 200 OK\r\n\r\n";
    s.reply = head;
    s.trickle_ms = 40;
    ScriptedServer server(s);
    Thttp client;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(open_on(client, server.port()));
    std::u16string reply = client.Get(u"trickle");
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    server.finish();
    EXPECT_GE(waited, http_request_deadline_ms / 1000.0 - 0.005);
    EXPECT_LT(waited, http_request_deadline_ms / 1000.0 + LATE_TOLERANCE_S);
    // The client hung up while the server was still sending: what came before the deadline
    // is the response, the head and no more of the trickle than the server sent.
    EXPECT_TRUE(server.hung_up()) << "the trickle ran out before the client gave up";
    ASSERT_GT(reply.size(), 17u);
    EXPECT_LE(reply.size(), 17u + static_cast<size_t>(server.trickled()));
    EXPECT_EQ(reply.substr(0, 17), u"HTTP/1.0 200 OK\n\n");
    EXPECT_EQ(reply.find_first_not_of(u'y', 17), std::u16string::npos);
    EXPECT_FALSE(client.stream);  // autoClose closed it, which stops the server
}

TEST(Thttp, OversizeResponseIsCutAtTheLimit) {
    ScriptedServer::Script s;
    s.reply = "HTTP/1.0 200 OK\r\n\r\n";
    s.flood_bytes = 3 * HTTP_RESPONSE_LIMIT;
    ScriptedServer server(s);
    Thttp client;
    ASSERT_TRUE(open_on(client, server.port()));
    std::u16string reply = client.Get(u"big");
    // 19 header bytes become 17 characters; the limit counts bytes received.
    EXPECT_EQ(reply.size(), static_cast<size_t>(HTTP_RESPONSE_LIMIT) - 2);
    EXPECT_EQ(reply.substr(0, 17), u"HTTP/1.0 200 OK\n\n");
    EXPECT_EQ(reply.back(), u'x');
}

TEST(Thttp, NothingIsSentWithoutAConnectionOrWithTooFewValues) {
    Thttp never;
    EXPECT_EQ(never.Get(u"x"), u"");
    EXPECT_EQ(never.Post(u"x", {u"a"}, {u"b"}), u"");
    {
        // A port nobody listens on: refused.
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len), 0);
        ::close(probe);
        Thttp client;
        http_server_port = ntohs(a.sin_port);
        EXPECT_EQ(client.Open(u"127.0.0.1", 1), 0);
        EXPECT_EQ(client.Get(u"x"), u"");
        EXPECT_EQ(client.Close(), 0);
    }
    ScriptedServer server({"HTTP/1.0 200 OK\r\n\r\n"});
    Thttp client;
    ASSERT_TRUE(open_on(client, server.port()));
    EXPECT_EQ(client.Post(u"x", {u"a", u"b"}, {u"1"}), u"");
    client.Close();
    EXPECT_EQ(server.finish(), "");
    EXPECT_TRUE(server.accepted());
    // An unknown host does not connect.
    Thttp lost;
    EXPECT_EQ(lost.Open(u"no-such-host.invalid", 1), 0);
    EXPECT_EQ(lost.Get(u"x"), u"");
}

TEST(Thttp, UrlEncodeTable) {
    struct Case {
        std::u16string text, encoded;
    };
    const Case cases[] = {{u"", u""},
                          {u"AZaz09", u"AZaz09"},
                          {u"+-._", u"+-._"},
                          {u" ", u"%20"},
                          {u"~", u"%7E"},
                          {u"%", u"%25"},
                          {u"a&b=c", u"a%26b%3Dc"},
                          {u"\u00e9", u"%E9"},
                          {u"\u20ac", u"%AC"},
                          {std::u16string(1, u'\0'), u"%00"},
                          {u"\n\r", u"%0A%0D"},
                          {u"/?#", u"%2F%3F%23"}};
    for (const Case& c : cases) EXPECT_EQ(Thttp::UrlEncode(c.text), c.encoded);
}

TEST(Thttp, UrlDecodeTable) {
    struct Case {
        std::u16string text, decoded;
    };
    const Case cases[] = {{u"", u""},
                          {u"A%20B", u"A B"},
                          {u"1+1", u"1+1"},
                          {u"%E9%7E", u"\u00e9~"},
                          {u"%e9", u"\u00e9"},
                          {u"%", u"%"},
                          {u"%4", u"%4"},
                          {u"%G1", u"%G1"},
                          {u"%%41", u"%A"},
                          {u"abc%2", u"abc%2"},
                          {u"%2541", u"%41"},
                          {u"%00", std::u16string(1, u'\0')}};
    for (const Case& c : cases) EXPECT_EQ(Thttp::UrlDecode(c.text), c.decoded) << http_text_bytes(c.text);
    // Every text of codes below 256 travels through the pair unchanged.
    std::u16string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char16_t>(c));
    EXPECT_EQ(Thttp::UrlDecode(Thttp::UrlEncode(all)), all);
    EXPECT_EQ(Thttp::UrlDecode(Thttp::UrlEncode(u"100% sure")), u"100% sure");
}

TEST(Thttp, SecondOpenClosesTheFirstConnection) {
    ScriptedServer first({"one"});
    ScriptedServer second({"two"});
    Thttp client;
    ASSERT_TRUE(open_on(client, first.port(), 0));
    ASSERT_TRUE(open_on(client, second.port(), 0));
    EXPECT_EQ(first.finish(), "");  // hung up on without a request
    EXPECT_EQ(client.Get(u"x"), u"two");
    EXPECT_TRUE(first.accepted());
}

TEST(Thttp, AnAdoptedSocketPairCarriesTheRequestAndTheResponse) {
    EXPECT_EQ(tcp_socket_adopt(-1), nullptr);
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const std::string reply = "HTTP/1.0 200 OK\r\n\r\nline one\nline two";
    ASSERT_EQ(::send(pair[1], reply.data(), reply.size(), 0), static_cast<ssize_t>(reply.size()));
    ::shutdown(pair[1], SHUT_WR);
    Thttp client;
    client.sock = tcp_socket_adopt(pair[0]);
    ASSERT_TRUE(client.sock && client.sock->is_connected());
    client.stream = std::make_unique<SocketStream>(client.sock, HTTP_TIMEOUT_MS);
    client.host = std::u16string(u"h");
    client.autoClose = 1;
    EXPECT_EQ(client.Get(u"p"), u"HTTP/1.0 200 OK\n\nline one\nline two");
    EXPECT_FALSE(client.sock);  // closed after the read
    std::string request(64, '\0');
    ssize_t n = ::recv(pair[1], request.data(), request.size(), 0);
    request.resize(n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_EQ(request, "GET /p HTTP/1.0\nHost: h\nUser-Agent: \n\n\r\n");
    ::close(pair[1]);
}
