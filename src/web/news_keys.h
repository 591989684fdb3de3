// The news key file on the product's web host: entries key, one separator character,
// value, "]" anywhere in the text (game_released_flag=true]). Fetched with the HTTP/1.0
// client and printed to the console; no screen of the game calls the fetch.
#pragma once
#include <cstdint>
#include <string>

// Settings: the news host (the product's web host) and the news file's path on it.
extern std::u16string news_host;
extern std::u16string news_file_path;

// The value of the first occurrence of key in text (case-sensitive, anywhere): from two
// characters after the key up to the next "]" after the separator, or to the end of the
// text when there is none or the separator is "]" itself; "" when the key does not occur
// or the value would start beyond the end.
std::u16string get_string_value(const std::u16string& text, const std::u16string& key);

// Fetches the news file and prints "khyl julk" when game_released_flag is "true", then
// the values of news_headline, news_line1, news_line2 and news_line3, one line each,
// control characters replaced. An unreachable host prints nothing. Returns 0.
int32_t Get_Net_Released_Flag();

// Server text made safe for the console: each control character becomes "?".
std::string console_safe_text(const std::u16string& text);
