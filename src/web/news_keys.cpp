/*
 * Fetches a text file over HTTP and prints chosen entries from it. Get_Net_Released_Flag reads the
 * whole response once and looks up each key in it with get_string_value; the news values pass
 * through console_safe_text before they are printed.
 */
#include "web/news_keys.h"

#include "platform/system/system.h"
#include "web/http_client.h"

std::u16string news_host = u"news.glint-game.example";            // the news host
std::u16string news_file_path = u"/teaser_demo_data/glint_data.000";  // the file on it

std::u16string get_string_value(const std::u16string& text, const std::u16string& key) {
    size_t at = text.find(key);
    if (at == std::u16string::npos) return u"";
    size_t separator = at + key.size();
    size_t start = separator + 1;
    // A start equal to the size is allowed and gives an empty value, as for "key=" with nothing
    // after it.
    if (start > text.size()) return u"";
    size_t close = separator < text.size() ? text.find(u']', separator) : std::u16string::npos;
    if (close == std::u16string::npos || close == separator) return text.substr(start);
    // For "a=true]" and key "a", start is 2 and close is 6, so four characters are taken.
    return text.substr(start, close - start);
}

std::string console_safe_text(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
        out.push_back(control ? '?' : static_cast<char>(c & 0xff));
    }
    return out;
}

int32_t Get_Net_Released_Flag() {
    Thttp client;
    // With autoClose 0 the connection outlives Get, and the Close below ends it.
    if (client.Open(news_host, 0) == 1) {
        std::u16string response = client.Get(news_file_path);
        if (get_string_value(response, u"game_released_flag") == u"true")
            console_line("khyl julk");
        for (const char16_t* key : {u"news_headline", u"news_line1", u"news_line2", u"news_line3"})
            console_line(console_safe_text(get_string_value(response, key)));
    }
    client.Close();
    return 0;
}
