// GLINT_ADDRESS_SANITIZER: 1 where this build runs under AddressSanitizer, else 0. GCC says so
// with __SANITIZE_ADDRESS__; clang only through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define GLINT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLINT_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef GLINT_ADDRESS_SANITIZER
#define GLINT_ADDRESS_SANITIZER 0
#endif

// The sanitizer builds define GLINT_BUILT_WITH_ADDRESS_SANITIZER: the compiler must agree.
#if defined(GLINT_BUILT_WITH_ADDRESS_SANITIZER) && !GLINT_ADDRESS_SANITIZER
#error "built with AddressSanitizer, but this compiler does not say so"
#endif
