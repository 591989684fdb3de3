// Saves that never lose the previous file: the bytes go to a new temporary file beside
// the target, which is flushed to the disk and then renamed over the target in one step.
// A save holds a lock on its temporary while it runs.
// A crash, a full disk or a failed write before the rename leaves the old file whole; after
// the rename the target holds exactly the bytes written.
#pragma once
#include <memory>
#include <string>

#include "platform/files/stream.h"

class SafeFile : public Stream {
public:
    ~SafeFile() override;  // without a successful commit, removes the temporary file

    int read(void* buf, int n) override;  // writing only: always 0
    // Writes all n bytes (retrying short writes); on any failure returns fewer and
    // marks the file failed, so commit() refuses it.
    int write(const void* buf, int n) override;
    int64_t position() const override;
    int64_t size() const override;
    int64_t seek(int64_t pos) override;  // writing is sequential: returns the position
    bool flush() override;               // no buffer of its own: true unless failed

    // Syncs the temporary file to the disk, renames it over the target and syncs the
    // folder. False, with the target untouched and the temporary removed, when any write
    // failed or any of these steps fails. Called once; later writes are refused.
    bool commit();
    bool failed() const { return failed_; }

private:
    friend std::unique_ptr<SafeFile> safe_file_open(const std::string& path);
    SafeFile(int fd, std::string path, std::string temp_path);
    void discard();

    int fd_;                 // the temporary file, -1 once closed
    std::string path_;       // the file to replace
    std::string temp_path_;  // the temporary beside it
    int64_t written_ = 0;    // bytes written so far
    bool failed_ = false;    // a write or a sync failed
    bool done_ = false;      // committed or discarded
};

// Creates a new temporary file for writing beside the file that path names, following
// symbolic links as a plain write would (the link stays, its target gets the bytes). The
// temporary is named "<target>.tmp<pid>.<n>", is never an existing file and is never
// followed through a link; it gets the target's permission bits (a new file gets 0666
// less the umask). Before it is made, the temporaries of earlier saves of the same
// target whose process is gone (killed half way) are removed; nothing else is touched.
// Null when it cannot be created, e.g. the folder is missing or not writable, the target
// is not a regular file, is not writable, or is a loop of links; the target is then
// untouched.
std::unique_ptr<SafeFile> safe_file_open(const std::string& path);
