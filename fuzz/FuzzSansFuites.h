// What a harness makes once, before its first input, out of the leak
// check's sight (a library's lasting state made at its first use): the leak
// checker is told only where the program has one (a Release build links the
// fuzz programs without the sanitizers).
#pragma once
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KV_FUZZ_CONTROLE_FUITES 1
#endif
#endif

struct CFuzzSansControleFuites {
    CFuzzSansControleFuites() {
#ifdef KV_FUZZ_CONTROLE_FUITES
        __lsan_disable();
#endif
    }
    ~CFuzzSansControleFuites() {
#ifdef KV_FUZZ_CONTROLE_FUITES
        __lsan_enable();
#endif
    }
    CFuzzSansControleFuites(const CFuzzSansControleFuites&) = delete;
    CFuzzSansControleFuites& operator=(const CFuzzSansControleFuites&) = delete;
};
