/*
 * Runs the life cycle of a value record and its direct readers, leaving type-specific work to the
 * holder table installed in the record. Construction installs the empty holder; later changes of
 * type release through the old table, then install the new table and type word, and fill the
 * storage last. That order matters, because the table in place decides how the storage bytes are
 * interpreted. The numeric readers bypass the holder, except nGetI4, and switch on the whole type
 * word, whereas the hash works from the type code and the holder's data.
 */
#include "base/values/Any.h"

#include "base/abi/IObjetBase.h"
#include "base/abi/VMValueServices.h"
#include "base/platform/PolitiqueModule.h"
#include "base/strings/KLBIN.h"
#include "base/values/AnyHolder.h"
#include "base/values/detail/AnyStockage.h"

namespace {

using any_detail::Lit;

// Only the first bytes of a value count in its hash.
constexpr TAILLEANY kTailleHashMax = 261;

}  // namespace

CAny::CAny() noexcept {
    std::memset(m_abyEntete, 0, sizeof m_abyEntete);
    // The table has to be valid from the start, since the destructor and _Vide call through it
    // without a null test.
    _SetTable(&CAny_Intern::ms_stTable);
    std::memset(m_abyType, 0, sizeof m_abyType);
    std::memset(m_abyBourrage, 0, sizeof m_abyBourrage);
    std::memset(m_abyValeur, 0, sizeof m_abyValeur);
}

// Delegating to the default constructor gives operator= an empty holder to release; on raw memory
// _Vide would call through a garbage table pointer.
CAny::CAny(const CAny& source) : CAny() { *this = source; }

CAny& CAny::operator=(const CAny& source) {
    // Without this test _Vide would release the very content that is about to be copied.
    if (this == &source) return *this;
    _Vide();
    // Only the type code is passed, so the source's flags play no part in choosing the holder.
    __SetType(source.nGetTypeCode(), 0);
    source.Duplique(this);
    return *this;
}

CAny::~CAny() { _pT()->Destructeur(_pH()); }

void CAny::_Vide() {
    // The release must come before the table changes, as only the old holder knows what the
    // storage owns. The storage bytes themselves are not cleared.
    _pT()->DestructeurSuppression(_pH());
    _SetTable(&CAny_Intern::ms_stTable);
    _SetTypeWord(0);
}

void CAny::__SetType(uint16_t nType, int bGarde) {
    // A module without decimal values makes the value empty.
    if ((nType & 0xFF) == 13 && KV_stGetPolitiqueModule().bSansDecimal) nType = 0;
    if (wGetType() == nType) return;
    // The lookup uses the low byte, but the stored code can differ from the one requested: asking
    // for 15 on a value of type 9 fails the equality test above, so the value is released and
    // initialised again as 9.
    const STAnyHolderInfo& info = AnyHolder_stInfo(static_cast<uint8_t>(nType & 0xFF));
    _pT()->DestructeurSuppression(_pH());
    _SetTable(info.pstTable);
    _SetTypeWord(info.nCodeStocke);
    // With bGarde the storage still has its former bytes, so the caller must overwrite them before
    // any holder operation runs.
    if (bGarde) return;
    // Nothing of the previous value survives in the storage; the holder then
    // writes its initial value over the zeros.
    std::memset(m_abyValeur, 0, sizeof m_abyValeur);
    info.pfnInitialise(this);
}

void CAny::swap(CAny& autre) noexcept {
    unsigned char aby[sizeof *this - OFFSET_HOLDER];
    unsigned char* a = reinterpret_cast<unsigned char*>(this) + OFFSET_HOLDER;
    unsigned char* b = reinterpret_cast<unsigned char*>(&autre) + OFFSET_HOLDER;
    std::memcpy(aby, a, sizeof aby);
    // memmove allows a value to be swapped with itself, where a and b are the same address.
    std::memmove(a, b, sizeof aby);
    std::memcpy(b, aby, sizeof aby);
}

void CAny::__TransfertValeurInterne(uint16_t nType, const unsigned char* pbyBrut) {
    // Whatever the value held goes first, whatever its type: the holder's
    // destructor drops string references, frees owned texts, hands a decimal
    // back to the factory and releases objects. (Switching to the same type
    // would otherwise keep the old resource and overwrite its pointer.)
    _Vide();
    // Initialising here could create a resource whose pointer the copy below would overwrite,
    // hence bGarde = 1.
    __SetType(nType, 1);
    std::memcpy(m_abyValeur, pbyBrut, TAILLE_VALEUR);
}

int CAny::nUnshare() {
    switch (wGetType()) {
        case ANYTYPE_KLDSTRW:
        case ANYTYPE_KLDSTRW_148:
        case ANYTYPE_KLDSTRW_149: return any_detail::CChaineEmpruntee<wchar_t>(this)->nUnshare();
        case ANYTYPE_KLDSTRA: return any_detail::CChaineEmpruntee<char>(this)->nUnshare();
        default: return 0;
    }
}

void CAny::SetPSTRX(const wchar_t* psz) {
    // psz must not point into text this value owns under another type, because the switch releases
    // that text before SetValue reads it.
    __SetType(ANYTYPE_KLPSTRW, 0);
    SetValue(psz);
}

int CAny::nGetINT(int* pn) const {
    // Unsigned 4-byte values are refused because 3000000000, for instance, does not fit in an int.
    switch (wGetType()) {
        case ANYTYPE_KLBOOL:
        case ANYTYPE_KLI4: *pn = Lit<int32_t>(this); return 0;
        case ANYTYPE_KLUI1: *pn = Lit<uint8_t>(this); return 0;
        case ANYTYPE_KLUI2: *pn = Lit<uint16_t>(this); return 0;
        case ANYTYPE_KLI1: *pn = Lit<int8_t>(this); return 0;
        case ANYTYPE_KLI2: *pn = Lit<int16_t>(this); return 0;
        default: *pn = 0; return KVSTATUS_NONAPPLICABLE;
    }
}

int CAny::nGetINT_64(int64_t* pll) const {
    // Unsigned 8-byte types are left out, since their upper half has no int64_t equivalent.
    switch (wGetType()) {
        case ANYTYPE_KLBOOL:
        case ANYTYPE_KLI4: *pll = Lit<int32_t>(this); return 0;
        case ANYTYPE_KLUI1: *pll = Lit<uint8_t>(this); return 0;
        case ANYTYPE_KLUI2: *pll = Lit<uint16_t>(this); return 0;
        case ANYTYPE_KLUI4: *pll = Lit<uint32_t>(this); return 0;
        case ANYTYPE_KLI1: *pll = Lit<int8_t>(this); return 0;
        case ANYTYPE_KLI2: *pll = Lit<int16_t>(this); return 0;
        case ANYTYPE_KLI8: *pll = Lit<int64_t>(this); return 0;
        default: *pll = 0; return KVSTATUS_NONAPPLICABLE;
    }
}

int CAny::nGetBitField_64(uint64_t& n) const {
    switch (wGetType()) {
        case ANYTYPE_KLUI1: n = Lit<uint8_t>(this); return 0;
        case ANYTYPE_KLUI2: n = Lit<uint16_t>(this); return 0;
        case ANYTYPE_KLUI4: n = Lit<uint32_t>(this); return 0;
        case ANYTYPE_KLUI8:
        case ANYTYPE_KLI8:
        case ANYTYPE_KLUIX: n = Lit<uint64_t>(this); return 0;
        // Sign extension keeps the two's complement pattern: -2 in one byte gives
        // 0xFFFFFFFFFFFFFFFE.
        case ANYTYPE_KLI1: n = static_cast<uint64_t>(static_cast<int64_t>(Lit<int8_t>(this))); return 0;
        case ANYTYPE_KLI2: n = static_cast<uint64_t>(static_cast<int64_t>(Lit<int16_t>(this))); return 0;
        case ANYTYPE_KLI4: n = static_cast<uint64_t>(static_cast<int64_t>(Lit<int32_t>(this))); return 0;
        default: n = 0; return KVSTATUS_NONAPPLICABLE;
    }
}

int CAny::nGetREAL(double* pd) const {
    switch (wGetType()) {
        case ANYTYPE_KLR4: *pd = Lit<float>(this); return 0;
        case ANYTYPE_KLR8: *pd = Lit<double>(this); return 0;
        default: return KVSTATUS_NONAPPLICABLE;
    }
}

int CAny::nGetI4(int* pn) const {
    switch (wGetType()) {
        case ANYTYPE_KLBOOL:
        case ANYTYPE_KLUI4:
        case ANYTYPE_KLI4: return nFillBuffer(pn);
        // Unlike nGetINT, a refused type leaves *pn unwritten, so the status must be tested first.
        default: return KVSTATUS_NONAPPLICABLE;
    }
}

int CAny::nGetManipAUB(STManipAUB* pst) const {
    switch (wGetType()) {
        case ANYTYPE_KLDSTRW:
        case ANYTYPE_KLDSTRA:
        case ANYTYPE_KLBIN:
        case ANYTYPE_KLDSTRW_148:
        case ANYTYPE_KLDSTRW_149:
            std::memset(pst, 0, sizeof *pst);
            // The pointer is borrowed: no reference is taken here, so it must not outlive the
            // value's hold on the buffer.
            pst->pData = Lit<const void*>(this);
            pst->nType = wGetType();
            return 0;
        default: return KVSTATUS_NONAPPLICABLE;
    }
}

IAppelMethode* CAny::piGetTraitement() const {
    if (wGetType() != ANYTYPE_KLPROCEDURE) return nullptr;
    IObjetBase* pi = Lit<IObjetBase*>(this);
    return pi ? pi->vpiGetIAppelMethode() : nullptr;
}

uint32_t CAny::dwGetHash() const {
    const uint8_t nCode = nGetTypeCode();
    const unsigned char* pby = nullptr;
    TAILLEANY n = 0;
    if (nCode == ANYTYPE_KLDECIMAL) {
        IDecimalVM* pi = Lit<IDecimalVM*>(this);
        if (pi && !bIsNull()) {
            int nTaille = 0;
            pby = pi->pbyGetDonnees(&nTaille);
            n = nTaille;
        }
    } else {
        const void* p = nullptr;
        // Both calls must succeed before pby is set; statuses 1 to 99 count as success.
        if (nGetDataAdr(&p) < 100 && nGetUtilDataSize(&n) < 100) {
            pby = static_cast<const unsigned char*>(p);
        } else {
            n = 0;
        }
    }
    if (!pby || n <= 0) return nCode;
    // Values that differ only beyond this limit hash alike, so equal hashes still need a full
    // comparison.
    if (n > kTailleHashMax) n = kTailleHashMax;
    uint32_t h = 5381;
    // Unsigned arithmetic wraps modulo 2^32. A single data byte 7 under type code 2 gives 5381 *
    // 33 + 7 = 177580, then 177646 once 33 * 2 is added.
    for (TAILLEANY i = 0; i < n; ++i) h = h * 33 + pby[i];
    return h + 33u * nCode;
}
