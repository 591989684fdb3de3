/*
 * Keeps one level and one score on disk as two raw doubles, writing through a replace-on-commit
 * file and loading straight into the game's globals.
 */
#include "profiles/player_progress.h"

#include "arena/score.h"
#include "common/game_globals.h"
#include "platform/files/safe_file.h"
#include "platform/files/stream.h"
#include "profiles/player_profiles.h"

bool write_player_progress_to(Stream& out, double level, double score) {
    return out.write_double(level) && out.write_double(score);
}

void load_player_progress_from(Stream& in) {
    double level = in.read_double();
    // Each value is stored only after its own read succeeds, so a file ending inside the score has
    // still changed Game_Level.
    if (in.short_read()) return;
    Game_Level = sanitize_continue_level(level);
    double score = in.read_double();
    if (in.short_read()) return;
    // Checked before the cast, because converting NaN or infinity to an integer is undefined;
    // 1234.9 becomes 1234.
    int64_t s = static_cast<int64_t>(sanitize_continue_score(score));
    score_Current_Level = s;
    score_Current_Level_Show = s;
}

int32_t Save_Player_Progress(double level, double score) {
    std::unique_ptr<SafeFile> f = safe_file_open(PROGRESS_FILE_NAME);
    if (!f) return 0;
    if (write_player_progress_to(*f, level, score)) f->commit();
    return 0;
}

int32_t Load_Player_Progress() {
    std::unique_ptr<Stream> in = open_regular_file(PROGRESS_FILE_NAME);
    if (in) load_player_progress_from(*in);
    return 0;
}

int32_t Does_Player_Progress_Data_Exist() {
    return open_regular_file(PROGRESS_FILE_NAME) ? 1 : 0;
}
