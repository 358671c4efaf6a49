// Pins "now" for the life of a test through the system layer's clock hook
// (never the machine's clock) and puts back the previous hook.
#pragma once
#include <atomic>
#include <cstdint>

#include "base/platform/WinApi.h"

class CHorlogeTest {
public:
    // nMicro: microseconds since 1970-01-01 UTC.
    explicit CHorlogeTest(int64_t nMicro) {
        Regle(nMicro);
        m_pfnAvant = SetHorloge(&s_Lit);
    }
    ~CHorlogeTest() { SetHorloge(m_pfnAvant); }
    CHorlogeTest(const CHorlogeTest&) = delete;
    CHorlogeTest& operator=(const CHorlogeTest&) = delete;

    static void Regle(int64_t nMicro) { s_nMicro.store(nMicro); }

private:
    static void s_Lit(int64_t& nSecondes, int64_t& nMicro) {
        const int64_t n = s_nMicro.load();
        nSecondes = n >= 0 ? n / 1000000 : -((-n + 999999) / 1000000);
        nMicro = n - nSecondes * 1000000;
    }
    static inline std::atomic<int64_t> s_nMicro{0};
    PFNHORLOGE m_pfnAvant = nullptr;
};
