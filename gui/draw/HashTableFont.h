// The module's font cache table: font records (a logical font and what
// realised it) by content, in 31 buckets, under a recursive lock. Built when
// the module starts and destroyed when it stops; nothing fills it on this
// platform, where the painter realises fonts itself.
#pragma once
#include <cstdint>
#include <mutex>

#include "base/containers/HashBase.h"
#include "gui/valeurs/LogFont96.h"

// A key of the table: the logical font, a 32-bit word, the character set
// the font was realised with, a second 32-bit word.
struct STLOGFONTRES {
    CLogFont96 stLogFont;
    int32_t nMot = 0;
    uint8_t byCharSet = 0;
    int32_t nMot2 = 0;
};

class CTHashTableFont final : public CHashBase {
public:
    CTHashTableFont() : CHashBase(31) {}
    // h = 0; for byte i of the fixed fields and the face name's characters
    // (28 + 4 x length bytes): h = (h + byte) XOR i; then plus the two words
    // and the character set.
    uint32_t dwVHashVal(const void* pCle) const override;
    // The three trailing values and the same bytes equal.
    bool bCleEgales(const void* pCleStockee, const void* pCle) const override;

    void MTEntreSection() { m_verrou.lock(); }
    void MTSortSection() { m_verrou.unlock(); }

    // The module's table (null outside the module's life).
    static CTHashTableFont* s_pclGet() { return ms_pclTable; }
    static void s_Cree();
    static void s_Detruit();

private:
    std::recursive_mutex m_verrou;
    static CTHashTableFont* ms_pclTable;
};

// Byte equality of the fixed fields and of as many face-name characters as
// a's face name holds (its terminator excluded).
bool bSTLOGFONTEgaux(const STLOGFONTRES& a, const STLOGFONTRES& b);
