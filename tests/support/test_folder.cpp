#include "support/test_folder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace {
constexpr const char* PREFIX = "glint_test_";

struct Folder {
    std::string path;
    pid_t owner;  // the process that made it
};

struct Made {
    std::mutex lock;
    std::map<std::string, Folder> by_base;
    bool removal_set = false;
};

Made& made() {
    static Made* m = new Made;  // never destroyed: the removal at exit still reads it
    return *m;
}

// A forked child that exits normally leaves its parent's folders alone.
void remove_at_exit() {
    Made& m = made();
    std::lock_guard<std::mutex> hold(m.lock);
    for (const auto& [base, folder] : m.by_base) {
        if (folder.owner != ::getpid() || folder.path.empty()) continue;
        std::error_code ignored;
        fs::remove_all(folder.path, ignored);
    }
}

// Folders left by test processes of this user that ended without their exit (killed at a
// time limit, crashed): "glint_test_<pid>_XXXXXX" whose process is gone.
void remove_dead_leftovers(const std::string& base) {
    std::error_code err;
    const size_t prefix = std::char_traits<char>::length(PREFIX);
    for (fs::directory_iterator it(base, err), end; !err && it != end; it.increment(err)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(PREFIX, 0) != 0) continue;
        const size_t digits_end = name.find('_', prefix);
        if (digits_end == std::string::npos || name.size() != digits_end + 7) continue;
        const std::string pid_text = name.substr(prefix, digits_end - prefix);
        if (pid_text.empty() || pid_text.size() > 9 ||
            pid_text.find_first_not_of("0123456789") != std::string::npos)
            continue;
        struct stat st;
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pid_text));
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}
}  // namespace

const std::string& test_folder_under(const std::string& base) {
    Made& m = made();
    std::lock_guard<std::mutex> hold(m.lock);
    if (!m.removal_set) m.removal_set = std::atexit(remove_at_exit) == 0;
    auto found = m.by_base.find(base);
    if (found != m.by_base.end()) return found->second.path;
    remove_dead_leftovers(base);
    std::string pattern = base + "/" + PREFIX + std::to_string(::getpid()) + "_XXXXXX";
    const char* folder = ::mkdtemp(pattern.data());
    return m.by_base.emplace(base, Folder{folder ? folder : "", ::getpid()}).first->second.path;
}

const std::string& test_folder() {
    static const std::string base = [] {
        std::error_code err;
        const fs::path system = fs::temp_directory_path(err);
        return err ? std::string("/tmp") : system.string();
    }();
    return test_folder_under(base);
}

std::string test_path(const std::string& name) { return test_folder() + "/" + name; }

std::string kept_screenshots_folder() {
    const std::string folder = std::string(GLINT_BUILD_DIR) + "/test-screenshots";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}
