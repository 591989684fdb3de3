// Linked into every program of the sanitizer build (GLINT_SANITIZE) and nowhere else.
//
// The default options, read by the sanitizer runtimes at start-up (the ASAN_OPTIONS,
// UBSAN_OPTIONS and LSAN_OPTIONS variables still override them), and a dlclose that keeps
// libraries loaded: the GL driver is unloaded when the display closes, and a block it
// leaked would then show in the leak report without a library name, which no suppression
// can match. With every library still mapped at exit, the report names it.
extern "C" {

// alloc_dealloc_mismatch is off: the software GL driver's code generator (libLLVM, reached
// when a vertex-array draw compiles its vertex code) frees with a call that does not match
// its allocation, inside the library, and that check has no per-library suppression.
//
// intercept_tls_get_addr is off: with it, the runtime notes each dynamic TLS block a thread
// takes (the GL driver's libraries have them) for the leak check to scan, and takes a block
// whose address is 16 past a page boundary for glibc 2.19's, with a header before it. On
// today's glibc those 16 bytes are the sanitizer heap's own record of the block, and the
// check then scans from an address such as 0xc58 and dies ("Tracer caught signal 11").
// The blocks are ordinary heap blocks here, found through the thread's own TLS, so the
// check misses nothing without them.
const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:check_initialization_order=1:"
           "alloc_dealloc_mismatch=0:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __lsan_default_options() {
    return "suppressions=" GLINT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

int dlclose(void*) { return 0; }

}  // extern "C"
