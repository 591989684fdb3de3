// platform/files owns byte streams, the embedded-file store and saves that never lose the last file.
//
// Byte streams over files, embedded files and standard output, with little-endian
// 32/64-bit integers and 64-bit floats, and 8-bit text lines.
//
// Path syntax: the path is cut at its first "::"; the part before it, lower-cased, names
// the source ("incbin" is the embedded-file store) and the rest is the name in that
// source, unchanged. A path without "::" is an ordinary file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

enum class StreamMode { read, write, read_write };

class Stream {
public:
    virtual ~Stream() = default;

    // Reads up to n bytes into buf; returns the number read (fewer at the end, 0 after).
    virtual int read(void* buf, int n) = 0;
    // Writes n bytes; returns the number written (0 when the stream refuses writing).
    virtual int write(const void* buf, int n) = 0;
    virtual int64_t position() const = 0;
    virtual int64_t size() const = 0;
    // Moves to pos clamped to 0..size; returns the new position.
    virtual int64_t seek(int64_t pos) = 0;
    // True once no more bytes can be read.
    virtual bool eof() const;
    // Pushes buffered output to the operating system; false on failure.
    virtual bool flush();

    // Little-endian values. A short read yields 0 for the value and sets short_read().
    uint8_t read_byte();
    int32_t read_int();
    int64_t read_long();
    double read_double();
    bool write_int(int32_t v);
    bool write_long(int64_t v);
    bool write_double(double v);
    // True once any read of a value or of exact bytes came up short.
    bool short_read() const { return short_read_; }
    // Reads exactly n bytes or sets short_read(); returns whether all arrived.
    bool read_exact(void* buf, int n);

    // Text lines of 8-bit characters: a line read ends at LF, at a zero byte or at the end
    // of the data, and CR bytes are dropped; a line written is the low byte of each
    // character followed by CR LF.
    std::string read_line();
    bool write_line(const std::string& text);
    bool write_text(const std::string& text);

protected:
    bool short_read_ = false;
};

// Opens a stream, or returns null: an unknown embedded name, an embedded file opened for
// writing, or a file that cannot be opened. Every open gives a stream of its own.
std::unique_ptr<Stream> open_stream(const std::string& path, StreamMode mode);

// Opens an ordinary file for reading only when what opens is a regular file: a folder, a
// pipe, a device or a socket in its place (or a link to one) opens nothing, and a pipe
// never blocks the open. Null also when the file cannot be opened. For the save files,
// whose loads must not start on something that is not a file.
std::unique_ptr<Stream> open_regular_file(const std::string& path);

// A read-only stream over bytes that outlive it (the embedded files).
std::unique_ptr<Stream> open_memory_stream(const unsigned char* data, int length);

// The process's standard output, unbuffered by this layer.
Stream& standard_output();
