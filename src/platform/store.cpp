/*
 * Keeps a list of named blocks of data that are registered once and then looked up by exact name.
 */
#include "platform/store.h"

namespace {
struct StoreEntry {
    std::string name;
    EmbeddedFile file;
};
// A plain list: the store is searched only when a file is opened.
std::vector<StoreEntry>& store_entries() {
    // Built on first use, so a registration made during static initialisation finds the list
    // ready.
    static std::vector<StoreEntry> entries;
    return entries;
}
}  // namespace

int Register_Embedded_File(const std::string& name, const void* data, int length) {
    // The first registration of a name stays; a repeat changes nothing and returns 0.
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

std::vector<std::string> embedded_file_names() {
    std::vector<std::string> names;
    for (const StoreEntry& e : store_entries()) names.push_back(e.name);
    return names;
}
