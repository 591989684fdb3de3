/*
 * Builds the shared value and text helpers on each stream's own read and write, then defines
 * streams over memory, over a C FILE and over standard output. The open functions choose the kind
 * and return it as the base class. Numbers go through small byte buffers, lowest byte first. A
 * short read sets a flag that later reads do not clear, so a loader can read a run of values and
 * check once at the end.
 */
#include "platform/files/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/files/store.h"

bool Stream::eof() const { return position() >= size(); }
bool Stream::flush() { return true; }

bool Stream::read_exact(void* buf, int n) {
    if (n <= 0) return true;
    int got = read(buf, n);
    if (got < n) {
        // Clears the tail, so the caller gets zeros rather than stale bytes: 3 of 8 bytes read
        // leaves 5 zeroed. A negative count from read is taken as none.
        std::memset(static_cast<unsigned char*>(buf) + std::max(got, 0), 0, n - std::max(got, 0));
        short_read_ = true;
        return false;
    }
    return true;
}

namespace {
template <typename T>
T read_le(Stream& s) {
    unsigned char b[sizeof(T)];
    if (!s.read_exact(b, sizeof(T))) return T{};
    uint64_t v = 0;
    // Bytes 01 02 00 00 build 0x0201, which is 513; the shift grows by 8 per byte.
    for (size_t i = 0; i < sizeof(T); ++i) v |= uint64_t(b[i]) << (8 * i);
    T out;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&out, &v, 8);
    } else {
        // Narrowed by value first, so the copy takes the low 32 bits whatever the host's byte
        // order.
        uint32_t v32 = static_cast<uint32_t>(v);
        std::memcpy(&out, &v32, sizeof(T));
    }
    return out;
}

template <typename T>
bool write_le(Stream& s, T value) {
    uint64_t v = 0;
    std::memcpy(&v, &value, sizeof(T));
    unsigned char b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    return s.write(b, sizeof(T)) == static_cast<int>(sizeof(T));
}
}  // namespace

uint8_t Stream::read_byte() {
    unsigned char b = 0;
    read_exact(&b, 1);
    return b;
}
int32_t Stream::read_int() { return read_le<int32_t>(*this); }
int64_t Stream::read_long() { return read_le<int64_t>(*this); }
double Stream::read_double() { return read_le<double>(*this); }
bool Stream::write_int(int32_t v) { return write_le(*this, v); }
bool Stream::write_long(int64_t v) { return write_le(*this, v); }
bool Stream::write_double(double v) { return write_le(*this, v); }

// Calls read rather than read_exact, so running into the end does not set the short-read flag. A
// blank line and the end of the data both give an empty string; eof() before the call tells them
// apart.
std::string Stream::read_line() {
    std::string line;
    unsigned char c = 0;
    while (read(&c, 1) == 1) {
        if (c == '\n' || c == 0) break;
        if (c == '\r') continue;
        line.push_back(static_cast<char>(c));
    }
    return line;
}

bool Stream::write_text(const std::string& text) {
    if (text.empty()) return true;
    return write(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
}

bool Stream::write_line(const std::string& text) { return write_text(text) && write_text("\r\n"); }

namespace {

class MemoryStream : public Stream {
public:
    MemoryStream(const unsigned char* data, int length) : data_(data), length_(length) {}
    int read(void* buf, int n) override {
        if (n <= 0) return 0;
        int64_t left = length_ - pos_;
        int take = static_cast<int>(std::min<int64_t>(n, std::max<int64_t>(left, 0)));
        if (take > 0) std::memcpy(buf, data_ + pos_, take);
        pos_ += take;
        return take;
    }
    int write(const void*, int) override { return 0; }
    int64_t position() const override { return pos_; }
    int64_t size() const override { return length_; }
    int64_t seek(int64_t pos) override {
        pos_ = std::clamp<int64_t>(pos, 0, length_);
        return pos_;
    }

private:
    const unsigned char* data_;
    int64_t length_;
    int64_t pos_ = 0;
};

class FileStream : public Stream {
public:
    explicit FileStream(std::FILE* f) : f_(f) {}
    ~FileStream() override {
        if (f_) std::fclose(f_);
    }
    int read(void* buf, int n) override {
        if (n <= 0) return 0;
        return static_cast<int>(std::fread(buf, 1, static_cast<size_t>(n), f_));
    }
    int write(const void* buf, int n) override {
        if (n <= 0) return 0;
        return static_cast<int>(std::fwrite(buf, 1, static_cast<size_t>(n), f_));
    }
    int64_t position() const override { return std::ftell(f_); }
    // Measures by seeking to the end and back, so a call moves the real file position for a
    // moment; seek() goes through here for its upper limit.
    int64_t size() const override {
        long here = std::ftell(f_);
        std::fseek(f_, 0, SEEK_END);
        long end = std::ftell(f_);
        std::fseek(f_, here, SEEK_SET);
        return end;
    }
    int64_t seek(int64_t pos) override {
        pos = std::clamp<int64_t>(pos, 0, size());
        std::fseek(f_, static_cast<long>(pos), SEEK_SET);
        return position();
    }
    // Peeks one byte and puts it back, which avoids the seeks of size(). A read error also counts
    // as the end.
    bool eof() const override {
        int c = std::fgetc(f_);
        if (c == EOF) return true;
        std::ungetc(c, f_);
        return false;
    }
    bool flush() override { return std::fflush(f_) == 0; }

private:
    std::FILE* f_;
};

// Position and size are both 0, so the inherited eof() is always true.
class StdoutStream : public Stream {
public:
    int read(void*, int) override { return 0; }
    int write(const void* buf, int n) override {
        if (n <= 0) return 0;
        int w = static_cast<int>(std::fwrite(buf, 1, static_cast<size_t>(n), stdout));
        std::fflush(stdout);
        return w;
    }
    int64_t position() const override { return 0; }
    int64_t size() const override { return 0; }
    int64_t seek(int64_t) override { return 0; }
    bool flush() override { return std::fflush(stdout) == 0; }
};

}  // namespace

std::unique_ptr<Stream> open_memory_stream(const unsigned char* data, int length) {
    return std::make_unique<MemoryStream>(data, std::max(length, 0));
}

std::unique_ptr<Stream> open_stream(const std::string& path, StreamMode mode) {
    // A path holding "::" stays out of the file system: if the store does not know it, the open
    // fails instead of trying a file of that name.
    if (path.find("::") != std::string::npos) {
        EmbeddedFile file;
        if (mode != StreamMode::read || !embedded_file_of(path, file)) return nullptr;
        return open_memory_stream(file.data, file.length);
    }
    // Write mode creates the file or empties an existing one; read_write needs the file to exist
    // and keeps its bytes.
    const char* how = mode == StreamMode::read ? "rb" : mode == StreamMode::write ? "wb" : "r+b";
    std::FILE* f = std::fopen(path.c_str(), how);
    if (!f) return nullptr;
    return std::make_unique<FileStream>(f);
}

std::unique_ptr<Stream> open_regular_file(const std::string& path) {
    if (path.empty()) return nullptr;
    // Non-blocking, so that a pipe in the file's place cannot hold the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Checks the open descriptor rather than the path, so the file tested is the one later read.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    // Until fdopen succeeds the descriptor is still this function's to close; afterwards the FILE
    // owns it.
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileStream>(f);
}

Stream& standard_output() {
    static StdoutStream out;
    return out;
}
