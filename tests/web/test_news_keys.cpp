#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "profiles/temp_folder.h"
#include "web/http_client.h"
#include "web/news_keys.h"
#include "web/test_server.h"

TEST(NewsKeys, ValueLookupTable) {
    struct Case {
        std::u16string text, key, value;
    };
    const Case cases[] = {{u"a=1]b=2]", u"b", u"2"},
                          {u"a=1]b=2]", u"a", u"1"},
                          {u"a=1]b=2]", u"c", u""},
                          {u"k:v]", u"k", u"v"},
                          {u"kXv]", u"k", u"v"},
                          {u"x=12", u"x", u"12"},
                          {u"x=1\n2\nend", u"x", u"1\n2\nend"},
                          {u"k]v]", u"k", u"v]"},
                          {u"news_line10=abc]", u"news_line1", u"=abc"},
                          {u"k=]", u"k", u""},
                          {u"text k", u"k", u""},
                          {u"text k=", u"k", u""},
                          {u"K=1]k=2]", u"k", u"2"},
                          {u"hdr\n\nflag=true] more", u"flag", u"true"},
                          {u"", u"k", u""}};
    for (const Case& c : cases)
        EXPECT_EQ(get_string_value(c.text, c.key), c.value)
            << http_text_bytes(c.text) << " / " << http_text_bytes(c.key);
}

TEST(NewsKeys, ConsoleTextHasNoControlCharacters) {
    EXPECT_EQ(console_safe_text(u"plain text 1.0!"), "plain text 1.0!");
    EXPECT_EQ(console_safe_text(u"\x1b[2Jgone\a\t\x7f\u009b\u00e9"), "?[2Jgone????\xe9");
}

namespace {
// The news file served by Python's http.server from a fresh folder, fetched once.
std::string fetch_news(const std::string& content) {
    TempFolder folder;
    if (!folder.ok()) return "no folder";
    ::mkdir("teaser_demo_data", 0755);
    std::ofstream("teaser_demo_data/glint_data.000", std::ios::binary) << content;
    PythonFileServer server(folder.path());
    if (server.port() == 0) return "no server";
    http_server_port = server.port();
    news_host = u"127.0.0.1";
    testing::internal::CaptureStdout();
    Get_Net_Released_Flag();
    return testing::internal::GetCapturedStdout();
}
}  // namespace

TEST(NewsKeys, FetchPrintsTheServedNews) {
    std::string out = fetch_news(
        "game_released_flag=true]\nnews_headline=Glint 1.1 is out]\n"
        "news_line1:New levels]news_line2=\x1b[31mred]\nnothing for line 3\n");
    EXPECT_EQ(out, "khyl julk\r\nGlint 1.1 is out\r\nNew levels\r\n?[31mred\r\n\r\n");
}

TEST(NewsKeys, ReleasedFlagMustBeExactlyTrue) {
    for (const char* flag : {"True", "true ", "TRUE", "false"}) {
        std::string out = fetch_news(std::string("game_released_flag=") + flag + "]news_headline=h]");
        EXPECT_EQ(out, "h\r\n\r\n\r\n\r\n") << flag;
    }
}

TEST(NewsKeys, UnreachableHostPrintsNothing) {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len), 0);
    ::close(probe);
    http_server_port = ntohs(a.sin_port);
    news_host = u"127.0.0.1";
    testing::internal::CaptureStdout();
    EXPECT_EQ(Get_Net_Released_Flag(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(NewsKeys, RequestLineCarriesTwoSlashes) {
    ScriptedServer server({"HTTP/1.0 404 Not Found\r\n\r\nnope"});
    http_server_port = server.port();
    news_host = u"127.0.0.1";
    testing::internal::CaptureStdout();
    Get_Net_Released_Flag();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\r\n\r\n\r\n\r\n");  // four empty lines
    EXPECT_EQ(server.finish().substr(0, 49), "GET //teaser_demo_data/glint_data.000 HTTP/1.0\nHo");
}
