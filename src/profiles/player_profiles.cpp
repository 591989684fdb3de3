/*
 * Keeps the player profiles in parallel arrays that share the slot as index, and saves and loads
 * them as one file. Init_Player_Profile fills the slots with defaults, and a load then overwrites
 * them one after another as far as the file reaches. In play, continue levels and scores go to the
 * slot cur_player_profile names. The file holds names, continue levels and continue scores; the
 * per-level scores stay in memory only. Writer and reader must keep the same order of fields, as
 * nothing in the file marks them.
 */
#include "profiles/player_profiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "arena/score.h"
#include "common/game_globals.h"
#include "platform/files/safe_file.h"
#include "platform/files/stream.h"
#include "profiles/profile_list.h"
#include "startup/startup_globals.h"

std::u16string player_name_string[PROFILE_TABLE_SIZE];    // profile names
int32_t player_name_cur_level[PROFILE_TABLE_SIZE] = {};   // continue levels
double player_name_cur_score[PROFILE_TABLE_SIZE] = {};    // continue scores
double player_name_score[PROFILE_TABLE_SIZE][PROFILE_LEVEL_SLOTS] = {};  // per-level scores
int32_t cur_player_profile = 0;                           // the signed-in slot

namespace {
constexpr double SCORE_LIMIT = 9223372036854775808.0;  // 2^63: first value a score can't hold

// For the readers: a slot out of range falls back to the nearest one, -1 to 0. The functions that
// store use valid_profile instead and do nothing, so a bad slot cannot overwrite another player's
// values.
int clamp_profile(int p) { return p < 0 ? 0 : p >= MAX_PLAYER_PROFILES ? MAX_PLAYER_PROFILES - 1 : p; }
bool valid_profile(int p) { return p >= 0 && p < MAX_PLAYER_PROFILES; }
}  // namespace

std::string profiles_file_path() { return g_save_dir + PROFILES_FILE_NAME; }

// One byte for each UTF-16 unit, so the text is as long as the name; units above 0xff turn into
// NO_GLYPH_CHAR.
std::string profile_name_text(const std::u16string& name) {
    std::string out;
    out.reserve(name.size());
    for (char16_t c : name) out.push_back(c <= 0xff ? static_cast<char>(c) : NO_GLYPH_CHAR);
    return out;
}

int32_t sanitize_continue_level(double level) {
    // Written as a negated range so that NaN, which fails every comparison, gives 0 too. The
    // fraction is cut: 3.7 gives 3, and anything below PROFILE_LAST_LEVEL + 1 still ends as the
    // last level.
    if (!(level >= 1.0 && level < PROFILE_LAST_LEVEL + 1.0)) return 0;
    return static_cast<int32_t>(level);
}

double sanitize_continue_score(double score) {
    // NaN fails the first comparison and becomes 0.0. The limit itself is shut out, as the largest
    // int64_t is 2^63 - 1.
    return score >= 0.0 && score < SCORE_LIMIT ? score : 0.0;
}

int32_t create_profile_record_tables() {
    // The strings own memory and must be cleared one by one; only the plain number tables below
    // can be zeroed as bytes.
    for (std::u16string& name : player_name_string) name.clear();
    std::memset(player_name_score, 0, sizeof player_name_score);
    std::memset(player_name_cur_level, 0, sizeof player_name_cur_level);
    std::memset(player_name_cur_score, 0, sizeof player_name_cur_score);
    return 0;
}

int32_t Init_Player_Profile() {
    static const char16_t* const k_default_names[MAX_PLAYER_PROFILES] = {
        u"GUEST", u"EMPTY 1", u"EMPTY 2", u"EMPTY 3", u"EMPTY 4"};
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        player_name_string[p] = k_default_names[p];
        player_name_scale[p] = 1.0f;
        player_name_scale_targ[p] = 1.0f;
        player_name_cur_level[p] = 0;
        for (int l = 1; l <= PROFILE_LAST_LEVEL; ++l) player_name_score[p][l] = 0.0;
    }
    return 0;
}

std::string Get_Cur_Player_Profile_Name() {
    return profile_name_text(player_name_string[clamp_profile(cur_player_profile)]);
}

int32_t Get_Cur_Player_Continue_Level() {
    return player_name_cur_level[clamp_profile(cur_player_profile)];
}

int32_t Store_Cur_Level_And_Score(int32_t level, double score) {
    if (!valid_profile(cur_player_profile)) return 0;
    player_name_cur_level[cur_player_profile] = level;
    player_name_cur_score[cur_player_profile] = score;
    return 0;
}

int32_t Set_Continue_Level_And_Score_Cur_PlayerId() {
    int p = clamp_profile(cur_player_profile);
    Game_Level = player_name_cur_level[p];
    // Sanitized before the cast, since converting NaN or a value past the int64_t range is
    // undefined. The fraction is dropped: 1250.9 becomes 1250.
    int64_t score = static_cast<int64_t>(sanitize_continue_score(player_name_cur_score[p]));
    score_Current_Level = score;
    score_Current_Level_Show = score;
    return 0;
}

int32_t Player_Profile_Store_Score_To_Current_Profile(int32_t level, double score) {
    // Level 0 is accepted here, as the table has a place for it.
    if (!valid_profile(cur_player_profile) || level < 0 || level >= PROFILE_LEVEL_SLOTS) return 0;
    player_name_score[cur_player_profile][level] = score;
    return 0;
}

bool write_player_profiles_to(Stream& out) {
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        const std::u16string& name = player_name_string[p];
        // The count goes first so that the reader knows where the name ends: "GUEST" is written as
        // 5 and then five ints. After a failed write, the && chain skips the rest of the record.
        bool ok = out.write_int(static_cast<int32_t>(name.size()));
        for (char16_t c : name) ok = ok && out.write_int(static_cast<int32_t>(c));
        ok = ok && out.write_int(player_name_cur_level[p]) &&
             out.write_double(player_name_cur_score[p]);
        if (!ok) return false;
    }
    return true;
}

// A file that ends early stops the load where it is: the slots before are loaded, those after keep
// what they had, and the current one may be left with an empty or partial name.
void load_player_profiles_from(Stream& in) {
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        std::u16string& name = player_name_string[p];
        name.clear();
        int32_t n = in.read_int();
        if (in.short_read()) return;
        // The first PROFILE_NAME_LOAD_LIMIT characters are kept; the others are passed over
        // so the next values stay in step, and a file that ends among them ends the load.
        const int32_t kept = std::min(n, PROFILE_NAME_LOAD_LIMIT);
        // A negative count makes kept negative as well, so neither this loop nor the skip below
        // runs and the name stays empty.
        for (int32_t i = 0; i < kept; ++i) {
            int32_t c = in.read_int();
            if (in.short_read()) return;
            // Only the low 16 bits are kept: 0x10041 is read as 0x0041.
            name.push_back(static_cast<char16_t>(c & 0xffff));
        }
        if (n > kept) {
            // Four bytes for each character, counted in 64 bits: 2^30 characters to pass over make
            // 2^32 bytes, too many for an int32_t.
            const int64_t passed = 4 * static_cast<int64_t>(n - kept);
            if (in.size() - in.position() < passed) return;
            in.seek(in.position() + passed);
        }
        int32_t level = in.read_int();
        if (in.short_read()) return;
        // Checked on the way in, so a damaged file cannot hand the game a level outside 1 to
        // PROFILE_LAST_LEVEL, other than 0.
        player_name_cur_level[p] = sanitize_continue_level(level);
        double score = in.read_double();
        if (in.short_read()) return;
        player_name_cur_score[p] = sanitize_continue_score(score);
    }
}

int32_t Save_All_Player_Profiles() {
    std::unique_ptr<SafeFile> f = safe_file_open(profiles_file_path());
    if (!f) return 0;
    // Committed only when every slot was written, so a save that fails midway does not replace the
    // old file.
    if (write_player_profiles_to(*f)) f->commit();
    return 0;
}

int32_t Load_All_Player_Profiles() {
    std::unique_ptr<Stream> in = open_regular_file(profiles_file_path());
    if (in) load_player_profiles_from(*in);
    return 0;
}
