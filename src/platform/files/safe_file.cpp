#include "platform/files/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int TEMP_NAME_TRIES = 100;  // fresh names tried before giving up
constexpr int LINK_HOPS_LIMIT = 40;   // links followed before a path counts as a loop
constexpr const char* TEMP_MARK = ".tmp";  // target name + this + pid + "." + counter
int g_temp_counter = 0;               // makes each temporary name of this process new
std::mutex g_open_temps_lock;         // guards g_open_temps
std::set<std::string> g_open_temps;   // temporaries of this process's saves in progress

std::string folder_of(const std::string& path) {
    size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

std::string name_of(const std::string& path) {
    size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void sync_folder(const std::string& path) {
    int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// Follows path through symbolic links to the name a plain write would end up writing
// (which need not exist yet). False on a loop of links or a link that cannot be read.
bool follow_links(const std::string& path, std::string& out) {
    std::string at = path;
    for (int hop = 0; hop <= LINK_HOPS_LIMIT; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = at;
            return true;
        }
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return false;
        target.resize(static_cast<size_t>(n));
        at = target[0] == '/' ? target : folder_of(at) + "/" + target;
    }
    return false;
}

bool all_digits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The process id in a temporary name of target ("<target>.tmp<pid>.<counter>"), or 0 when
// entry is no such name.
long temp_owner(const std::string& entry, const std::string& target) {
    std::string prefix = target + TEMP_MARK;
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return 0;
    size_t dot = entry.find('.', prefix.size());
    if (dot == std::string::npos || !all_digits(entry, prefix.size(), dot) ||
        !all_digits(entry, dot + 1, entry.size()) || dot - prefix.size() > 9)
        return 0;
    return std::stol(entry.substr(prefix.size(), dot - prefix.size()));
}

// True when no save is writing temp any more: its process is gone (or it is this process
// and not one of its saves in progress), and nobody holds the lock a save keeps on it.
bool abandoned(const std::string& temp, long owner) {
    if (owner == ::getpid()) {
        std::lock_guard<std::mutex> hold(g_open_temps_lock);
        if (g_open_temps.count(temp)) return false;
    } else if (owner <= 0 || ::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) {
        return false;
    }
    int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool free = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Removes the temporaries that earlier saves of target left behind when they were killed.
void remove_leftovers(const std::string& target) {
    std::string folder = folder_of(target), name = name_of(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> gone;
    while (dirent* e = ::readdir(dir)) {
        std::string entry = e->d_name;
        long owner = temp_owner(entry, name);
        if (owner > 0 && abandoned(folder + "/" + entry, owner)) gone.push_back(entry);
    }
    ::closedir(dir);
    for (const std::string& entry : gone) ::unlink((folder + "/" + entry).c_str());
}
}  // namespace

SafeFile::SafeFile(int fd, std::string path, std::string temp_path)
    : fd_(fd), path_(std::move(path)), temp_path_(std::move(temp_path)) {
    std::lock_guard<std::mutex> hold(g_open_temps_lock);
    g_open_temps.insert(temp_path_);
}

SafeFile::~SafeFile() {
    discard();
    std::lock_guard<std::mutex> hold(g_open_temps_lock);
    g_open_temps.erase(temp_path_);
}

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
    if (failed_ || ::fsync(fd_) != 0) {
        failed_ = true;
        discard();
        return false;
    }
    int rc = ::close(fd_);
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
    std::string target;
    if (!follow_links(path, target)) return nullptr;
    // A file that is there keeps its permission bits; one that a plain write could not
    // open for writing is not replaced either.
    mode_t mode = 0666;
    bool keep_mode = false;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0) return nullptr;
        mode = st.st_mode & 0777;
        keep_mode = true;
    }
    remove_leftovers(target);
    for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
        std::string temp = target + TEMP_MARK + std::to_string(::getpid()) + "." +
                           std::to_string(g_temp_counter++);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Held until the save ends, so no other save takes it for a leftover.
            ::flock(fd, LOCK_EX | LOCK_NB);
            if (keep_mode) ::fchmod(fd, mode);
            return std::unique_ptr<SafeFile>(new SafeFile(fd, target, temp));
        }
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}
