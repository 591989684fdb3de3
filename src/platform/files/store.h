// Embedded-file store: the files compiled into the program, registered once at the very
// start under their exact relative names and opened read-only as "incbin::" + name.
#pragma once
#include <string>
#include <vector>

// Adds (name, data, length) to the store and returns 1; a name already registered keeps
// its first file and returns 0. The bytes are used in place and must outlive the program.
int Register_Embedded_File(const std::string& name, const void* data, int length);

struct EmbeddedFile {
    const unsigned char* data = nullptr;
    int length = 0;
};

// Exact, case-sensitive lookup. Returns false (and an empty file) for an unknown name.
bool find_embedded_file(const std::string& name, EmbeddedFile& out);

// The embedded file a path names: the path is cut at its first "::", the part before it,
// lower-cased, must be "incbin" and the rest a registered name (looked up as above).
// Returns false (and an empty file) for any other path.
bool embedded_file_of(const std::string& path, EmbeddedFile& out);

// The embedded files compiled into the program lie in [begin, end) of the program file's
// read-only mapping (set by register_embedded_assets). Only there may pages be released.
void set_program_file_bytes(const void* begin, const void* end);

// A loader that has decoded a file calls this: the whole memory pages of its bytes that lie
// in the program file's mapping leave the process's resident memory. The bytes stay valid
// and unchanged: touched again, they are read back from the program file. Bytes registered
// from anywhere else (tests) are left alone.
void release_embedded_pages(const EmbeddedFile& file);

// Registered names in registration order (for checks and tools).
std::vector<std::string> embedded_file_names();

// Generated at build time from the assets/ folder (cmake/EmbedAssets.cmake).
void register_embedded_assets();
int embedded_asset_count();
