// A fresh empty folder made the working directory for one test, removed after it, with
// small helpers to read and write whole files.
#pragma once
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_folder.h"

using Bytes = std::vector<uint8_t>;

class TempFolder {
public:
    // Made in the test process's folder, or in its folder under a memory file system where
    // many saves must be quick.
    explicit TempFolder(const std::string& base = test_folder()) {
        std::string pattern = base + "/glint_saves_XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        path_ = made ? made : "";
        if (!path_.empty() && ::chdir(path_.c_str()) != 0) path_.clear();
    }
    ~TempFolder() {
        if (path_.empty()) return;
        if (::chdir("/") != 0) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);  // sub-folders made by a test too
    }
    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // Names in the folder, "." and ".." left out.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        if (DIR* d = ::opendir(path_.c_str())) {
            while (dirent* e = ::readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") out.push_back(n);
            }
            ::closedir(d);
        }
        return out;
    }

private:
    std::string path_;
};

inline Bytes read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool file_exists(const std::string& name) { return ::access(name.c_str(), F_OK) == 0; }

inline void write_file(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian builders for hand-made files.
inline void put_int(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
inline void put_long(Bytes& b, int64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}
inline void put_double(Bytes& b, double v) {
    uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    __builtin_memcpy(&bits, &v, 8);
    put_long(b, static_cast<int64_t>(bits));
}
// One profile record: length, characters, continue level, continue score.
inline void put_record(Bytes& b, const std::u16string& name, int32_t level, double score) {
    put_int(b, static_cast<int32_t>(name.size()));
    for (char16_t c : name) put_int(b, c);
    put_int(b, level);
    put_double(b, score);
}
