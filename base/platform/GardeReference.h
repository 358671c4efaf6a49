// Holders of counted references for the length of a block: each reference
// held is given back (dwRelease) on every way out, an exception included,
// unless it was handed on first. Any type with dwRelease fits (CKVUnknown's
// heirs and the engine's interfaces).
#pragma once
#include <vector>

// One reference, or none (null).
template <typename T>
struct SGardeReference {
    T* pi = nullptr;
    SGardeReference() = default;
    explicit SGardeReference(T* p) noexcept : pi(p) {}
    SGardeReference(const SGardeReference&) = delete;
    SGardeReference& operator=(const SGardeReference&) = delete;
    ~SGardeReference() {
        if (pi) pi->dwRelease();
    }
    // Hands the reference on: the holder gives nothing back afterwards.
    T* piRend() noexcept {
        T* p = pi;
        pi = nullptr;
        return p;
    }
};

// Several references, given back in the order held; null entries are skipped.
template <typename T>
struct SGardeReferences {
    std::vector<T*> v;
    SGardeReferences() = default;
    SGardeReferences(const SGardeReferences&) = delete;
    SGardeReferences& operator=(const SGardeReferences&) = delete;
    ~SGardeReferences() {
        for (T* p : v)
            if (p) p->dwRelease();
    }
};
