/*
 * Writes a new file beside its target and puts it in place with a rename, so the path shows either
 * the old contents or the complete new ones. safe_file_open creates the temporary file, write()
 * fills it and commit() must come last, as a SafeFile destroyed without it deletes what was
 * written. A failed write is remembered and makes commit() discard the file.
 */
#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {
constexpr int TEMP_NAME_TRIES = 100;  // fresh names tried before giving up
int g_temp_counter = 0;               // makes each temporary name of this process new

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
std::string folder_of(const std::string& path) {
    size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

// The rename is a change to the folder, so the folder needs its own fsync to keep it through a
// power cut.
void sync_folder(const std::string& path) {
    int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}
}  // namespace

SafeFile::SafeFile(int fd, std::string path, std::string temp_path)
    : fd_(fd), path_(std::move(path)), temp_path_(std::move(temp_path)) {}

SafeFile::~SafeFile() { discard(); }

void SafeFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!done_) {
        ::unlink(temp_path_.c_str());
        done_ = true;
    }
}

int SafeFile::read(void*, int) { return 0; }

int SafeFile::write(const void* buf, int n) {
    if (n <= 0) return 0;
    if (fd_ < 0 || done_ || failed_) return 0;
    const char* p = static_cast<const char*>(buf);
    int done = 0;
    while (done < n) {
        ssize_t w = ::write(fd_, p + done, static_cast<size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            failed_ = true;
            break;
        }
        done += static_cast<int>(w);
    }
    written_ += done;
    return done;
}

int64_t SafeFile::position() const { return written_; }
int64_t SafeFile::size() const { return written_; }
int64_t SafeFile::seek(int64_t) { return written_; }
bool SafeFile::flush() { return !failed_; }

bool SafeFile::commit() {
    if (done_ || fd_ < 0) return false;
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    if (failed_ || ::fsync(fd_) != 0) {
        failed_ = true;
        discard();
        return false;
    }
    int rc = ::close(fd_);
    // Cleared even when close fails, so that discard() does not close the number again.
    fd_ = -1;
    if (rc != 0 || std::rename(temp_path_.c_str(), path_.c_str()) != 0) {
        failed_ = true;
        discard();
        return false;
    }
    done_ = true;
    sync_folder(path_);
    return true;
}

std::unique_ptr<SafeFile> safe_file_open(const std::string& path) {
    if (path.empty() || path.back() == '/') return nullptr;
    for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
        std::string temp = path + ".tmp" + std::to_string(::getpid()) + "." +
                           std::to_string(g_temp_counter++);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return std::unique_ptr<SafeFile>(new SafeFile(fd, path, temp));
        // Only a name already taken is worth another try with the next counter value.
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}
