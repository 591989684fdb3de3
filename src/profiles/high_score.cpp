/*
 * Holds the one record score in memory and carries it to and from its file; raising the record
 * does not save it.
 */
#include "profiles/high_score.h"

#include "platform/files/safe_file.h"
#include "platform/files/stream.h"
#include "startup/startup_globals.h"

int64_t score_high_score = 0;  // the record for all profiles

std::string high_score_file_path() { return g_save_dir + HIGH_SCORE_FILE_NAME; }

int32_t Is_New_High_Score(int64_t score) {
    if (score >= score_high_score) {
        score_high_score = score;
        return 1;
    }
    return 0;
}

bool write_high_score_to(Stream& out, int64_t score) { return out.write_long(score); }

void load_high_score_from(Stream& in) {
    int64_t v = in.read_long();
    // Tested after the read, so a value cut off by the file's end does not replace the record.
    if (!in.short_read()) score_high_score = v;
}

// Writes the score it is handed, which need not be score_high_score.
int32_t Save_High_Score(int64_t score) {
    std::unique_ptr<SafeFile> f = safe_file_open(high_score_file_path());
    if (!f) return 0;
    if (write_high_score_to(*f, score)) f->commit();
    return 0;
}

int32_t Load_High_Score() {
    std::unique_ptr<Stream> in = open_regular_file(high_score_file_path());
    if (in) load_high_score_from(*in);
    return 0;
}
