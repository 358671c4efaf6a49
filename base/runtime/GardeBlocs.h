// A few freed memory blocks of one size, kept for reuse instead of going
// back to malloc: a request of several kilobytes makes malloc sort its small
// free chunks first, which a parse or a plan would pay each time. The slots
// are shared by the threads (no thread-local object: one with a destructor
// would keep a module loaded after it is closed); what they hold is freed
// with the object, at unload for a global one. Under a sanitizer nothing is
// kept, so that it sees every use of freed memory.
#pragma once
#include <atomic>
#include <cstdlib>

#include "base/runtime/Sanitiseurs.h"

template <int N>
class CGardeBlocs {
public:
    CGardeBlocs() = default;
    ~CGardeBlocs() {
        for (auto& a : m_apBloc) std::free(a.exchange(nullptr));
    }
    CGardeBlocs(const CGardeBlocs&) = delete;
    CGardeBlocs& operator=(const CGardeBlocs&) = delete;

    // A kept block, or null when none is kept.
    void* pPrend() {
        if constexpr (!kbSousSanitiseur)
            for (auto& a : m_apBloc)
                if (void* p = a.exchange(nullptr, std::memory_order_acquire)) return p;
        return nullptr;
    }
    // Keeps the block when a slot is free, else gives it back to the system.
    void Rend(void* p) {
        if constexpr (!kbSousSanitiseur)
            for (auto& a : m_apBloc) {
                void* pVide = nullptr;
                if (a.compare_exchange_strong(pVide, p, std::memory_order_release)) return;
            }
        std::free(p);
    }

private:
    std::atomic<void*> m_apBloc[N]{};
};
