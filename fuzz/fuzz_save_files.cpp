// Fuzzes the profile, high-score and progress loaders with arbitrary file contents: no
// crash, no undefined behaviour, every loaded value within its range, and a loaded set of
// profiles saved and read again comes back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "arena/score.h"
#include "common/game_globals.h"
#include "platform/files/stream.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/player_progress.h"

namespace {

// Collects written bytes in memory.
class ByteSink : public Stream {
public:
    // Reading yields no bytes: the sink is only written to, and the saved bytes are read back
    // through a separate memory stream.
    int read(void*, int) override { return 0; }
    // Appends the bytes and reports all n as written, so a save into the sink never sees a partial
    // write. A count of zero or less adds nothing and returns 0.
    int write(const void* buf, int n) override {
        if (n <= 0) return 0;
        const auto* p = static_cast<const unsigned char*>(buf);
        bytes.insert(bytes.end(), p, p + n);
        return n;
    }
    int64_t position() const override { return static_cast<int64_t>(bytes.size()); }
    int64_t size() const override { return static_cast<int64_t>(bytes.size()); }
    // Seeking moves nothing; the position stays at the end, so writes can only append.
    int64_t seek(int64_t) override { return size(); }
    std::vector<unsigned char> bytes;
};

// Aborts instead of using assert, so a broken rule stops the run even in a build with NDEBUG.
void check(bool ok) {
    if (!ok) std::abort();
}

void check_profiles() {
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        check(player_name_string[p].size() <= static_cast<size_t>(PROFILE_NAME_LOAD_LIMIT));
        check(player_name_cur_level[p] >= 0 && player_name_cur_level[p] <= PROFILE_LAST_LEVEL);
        // The upper bound is 2 to the power 63, exclusive, so an accepted score fits a signed
        // 64-bit integer. The finite test also rejects NaN.
        double s = player_name_cur_score[p];
        check(std::isfinite(s) && s >= 0.0 && s < 9223372036854775808.0);
    }
    check(player_name_string[5].empty() && player_name_cur_level[5] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The size limit also keeps the narrowing to int below from overflowing.
    if (size > (1u << 20)) return 0;
    int length = static_cast<int>(size);

    // The profile globals outlive one call, so they are reset here to keep an earlier input from
    // deciding this result.
    Init_Player_Profile();
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) player_name_cur_score[p] = 0.0;
    {
        auto in = open_memory_stream(data, length);
        load_player_profiles_from(*in);
    }
    check_profiles();
    // What was loaded survives a save and a load unchanged.
    std::u16string names[MAX_PLAYER_PROFILES];
    int32_t levels[MAX_PLAYER_PROFILES];
    double scores[MAX_PLAYER_PROFILES];
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        names[p] = player_name_string[p];
        levels[p] = player_name_cur_level[p];
        scores[p] = player_name_cur_score[p];
    }
    ByteSink sink;
    check(write_player_profiles_to(sink));
    {
        auto again = open_memory_stream(sink.bytes.data(), static_cast<int>(sink.bytes.size()));
        load_player_profiles_from(*again);
        // The loader must use up exactly what the writer produced: a short read means it wanted
        // more, and a missing end of file means it left bytes over.
        check(!again->short_read() && again->eof());
    }
    for (int p = 0; p < MAX_PLAYER_PROFILES; ++p) {
        check(player_name_string[p] == names[p]);
        check(player_name_cur_level[p] == levels[p]);
        // Exact comparison works because check_profiles has already ruled out NaN, which would not
        // equal itself.
        check(player_name_cur_score[p] == scores[p]);
    }
    Set_Continue_Level_And_Score_Cur_PlayerId();
    check(score_Current_Level >= 0);

    // Zeroed first so that the check below can tell that a file under 8 bytes leaves the score
    // alone.
    score_high_score = 0;
    {
        auto in = open_memory_stream(data, length);
        load_high_score_from(*in);
    }
    if (size < 8) check(score_high_score == 0);

    // Valid starting values, so the range checks also hold when the file is too short to replace
    // them.
    Game_Level = 1;
    score_Current_Level = score_Current_Level_Show = 0;
    {
        auto in = open_memory_stream(data, length);
        load_player_progress_from(*in);
    }
    check(Game_Level >= 0 && Game_Level <= PROFILE_LAST_LEVEL);
    check(score_Current_Level >= 0 && score_Current_Level == score_Current_Level_Show);
    return 0;
}
