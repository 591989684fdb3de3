/*
 * Keeps one process-wide list of named byte ranges and hands them out by exact name, either
 * directly or through a path with a source prefix. The list holds pointers rather than copies, so
 * a lookup costs a scan and no file access. Separately it remembers one address span, and page
 * release does nothing for ranges that reach outside it.
 */
#include "platform/files/store.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>

namespace {
struct StoreEntry {
    std::string name;
    EmbeddedFile file;
};
// A plain list: the store is searched only when a file is opened.
std::vector<StoreEntry>& store_entries() {
    static std::vector<StoreEntry> entries;
    return entries;
}
uintptr_t g_program_begin = 0;  // the embedded files' span in the program file's mapping
uintptr_t g_program_end = 0;
}  // namespace

void set_program_file_bytes(const void* begin, const void* end) {
    g_program_begin = reinterpret_cast<uintptr_t>(begin);
    g_program_end = reinterpret_cast<uintptr_t>(end);
}

void release_embedded_pages(const EmbeddedFile& file) {
    if (!file.data || file.length <= 0) return;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t from = reinterpret_cast<uintptr_t>(file.data);
    uintptr_t to = from + static_cast<uintptr_t>(file.length);
    // Both bounds start at zero, so nothing is released until the span is set. Outside a file
    // mapping, dropped pages could come back as zeros.
    if (from < g_program_begin || to > g_program_end) return;
    // With 4096-byte pages, 5000..13000 becomes 8192..12288, one page; 5000..8000 becomes
    // 8192..4096, so nothing is released. Neighbours that share an edge page keep it.
    from = (from + page - 1) & ~(page - 1);  // whole pages inside the file only
    to &= ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

int Register_Embedded_File(const std::string& name, const void* data, int length) {
    for (const StoreEntry& e : store_entries())
        if (e.name == name) return 0;
    if (length < 0) length = 0;
    store_entries().push_back({name, {static_cast<const unsigned char*>(data), length}});
    return 1;
}

bool find_embedded_file(const std::string& name, EmbeddedFile& out) {
    for (const StoreEntry& e : store_entries()) {
        if (e.name == name) {
            out = e.file;
            return true;
        }
    }
    out = EmbeddedFile{};
    return false;
}

bool embedded_file_of(const std::string& path, EmbeddedFile& out) {
    out = EmbeddedFile{};
    const size_t cut = path.find("::");
    if (cut == std::string::npos) return false;
    std::string source = path.substr(0, cut);
    // The cast matters: tolower is undefined for negative char values.
    for (char& c : source) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return source == "incbin" && find_embedded_file(path.substr(cut + 2), out);
}

std::vector<std::string> embedded_file_names() {
    std::vector<std::string> names;
    for (const StoreEntry& e : store_entries()) names.push_back(e.name);
    return names;
}
