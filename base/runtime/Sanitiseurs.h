// Whether this build runs under AddressSanitizer or ThreadSanitizer. Caches
// that keep freed memory for reuse stay off there, so that the sanitizer
// sees every use of freed memory and every hand-over between threads.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kbSousSanitiseur = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kbSousSanitiseur = true;
#else
inline constexpr bool kbSousSanitiseur = false;
#endif
#else
inline constexpr bool kbSousSanitiseur = false;
#endif
