// State of the time-based UUID generator behind UuidCreate. The clock is a
// parameter so that tests can replay readings (the same microsecond twice,
// a clock going back).
#pragma once
#include <cstdint>

struct _GUID;

namespace kvsys {

class CGenerateurUUID {
public:
    using PFNHorloge = void (*)(int64_t& nSecondes, int64_t& nMicro);
    explicit CGenerateurUUID(PFNHorloge pfnHorloge);

    // Writes a version 1 UUID; returns true on the generator's first call.
    bool bCree(_GUID* pGuid);

private:
    PFNHorloge m_pfnHorloge;
    bool m_bInitialise = false;
    uint8_t m_abyNoeud[6] = {};
    int64_t m_nDernieresSecondes = 0;
    int64_t m_nDernieresMicro = 0;
    uint16_t m_nSequence = 0;  // 13 bits
    unsigned m_nAjustement = 0;
};

// Random bytes from getrandom (the urandom pool); never the same in two
// processes.
void RemplitAleatoire(void* p, unsigned n);

}  // namespace kvsys
