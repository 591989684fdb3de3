// Fuzzes the news key file reader with arbitrary file text: no crash, no undefined
// behaviour; every value is the text after the key and its separator, up to a "]" or the
// end, and what reaches the console holds no control character.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "web/http_client.h"
#include "web/news_keys.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void check_value(const std::u16string& text, const std::u16string& key) {
    std::u16string value = get_string_value(text, key);
    size_t at = text.find(key);
    if (at == std::u16string::npos || at + key.size() + 1 > text.size()) {
        check(value.empty());
    } else {
        size_t start = at + key.size() + 1;
        check(text.compare(start, value.size(), value) == 0);
        // The value ends at a "]" or at the end of the text.
        size_t end = start + value.size();
        check(end == text.size() || text[end] == u']');
        if (text[start - 1] != u']') check(value.find(u']') == std::u16string::npos);
    }
    std::string shown = console_safe_text(value);
    check(shown.size() == value.size());
    for (unsigned char c : shown) check(c >= 0x20 && (c < 0x7f || c >= 0xa0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    std::u16string text = http_text_from_bytes(std::string(reinterpret_cast<const char*>(data), size));
    for (const char16_t* key : {u"game_released_flag", u"news_headline", u"news_line1",
                                u"news_line2", u"news_line3"})
        check_value(text, key);
    // A key of the input's own choosing: its length in the first byte, then the key.
    if (size > 0) {
        size_t length = std::min<size_t>(data[0] % 32, size - 1);
        check_value(text.substr(1 + length), text.substr(1, length));
    }
    return 0;
}
