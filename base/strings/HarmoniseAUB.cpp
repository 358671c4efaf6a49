/*
 * Works in two passes: the kinds of the arguments are first folded into one common kind, and
 * values are converted only when some value needs it. A plain value gets its converted copy in a
 * slot of the object, so the caller's record stays as it was, while list records are converted
 * where they stand. The result pointers therefore point either at the caller's records or at the
 * slots, and hold only while both exist. Slots are not given back between calls; the destructor
 * releases them.
 */
#include "base/strings/HarmoniseAUB.h"

#include <cstring>
#include <new>

#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"

namespace {
constexpr unsigned short kANSI = STManipAUB::TYPE_CHAINE_ANSI;
constexpr unsigned short kUNICODE = STManipAUB::TYPE_CHAINE_UNICODE;
constexpr unsigned short kBINAIRE = STManipAUB::TYPE_BINAIRE;
constexpr int kERR_SANS_CONVERSION = 104;
constexpr int kERR_TROP_LONG = 108;
constexpr int kERR_MEMOIRE = 100;
constexpr int kERR_PARTIEL = 5;
constexpr unsigned int kLONGUEUR_MAX = 2147483391u;

// The cast makes a stored length of -1 read as 0xFFFFFFFF, which the conversions below test for.
unsigned int nLongueurStockee(const void* pData) { return static_cast<unsigned int>(CBaseStrMem::s_pEntete(pData)->nLength); }

// Drops the record's one reference and leaves its kind as it is.
void Vide(STManipAUB& st) {
    if (st.pData) CBaseStrMem::s_ReleaseStrMem(static_cast<unsigned char*>(const_cast<void*>(st.pData)));
    st.pData = nullptr;
}

template <typename S>
void Pose(STManipAUB& st, S& s, unsigned short nType) {
    st.pData = s.pDetache();
    st.nType = nType;
}
}  // namespace

CHarmoniseAUB::~CHarmoniseAUB() {
    for (STManipAUB& st : m_astSlot) Vide(st);
}

// The running kind is only ever set to 19 or 16, so a buffer needs converting even when it is
// alone. The answer may concern an earlier value: for 19 then 16, the second call moves the kind
// to 16 and returns true because the first value no longer matches. For 16 then 19, the kind stays
// 16 and the second value is the one to convert.
bool CHarmoniseAUB::__s_bHarmoniseType(unsigned short* pnCommun, unsigned short nType) {
    unsigned short& c = *pnCommun;
    switch (nType) {
    case kANSI:
        if (c == 0) c = kANSI;
        return c == kUNICODE;
    case kBINAIRE:
        if (c == 0) {
            c = kANSI;
            return true;
        }
        return c != kBINAIRE;
    case kUNICODE:
        if (c == 0) {
            c = kUNICODE;
            return false;
        }
        if (c == kANSI) {
            c = kUNICODE;
            return true;
        }
        return false;
    default:
        return false;
    }
}

int CHarmoniseAUB::__s_nConvertitAUB(STManipAUB* pCible, STManipAUB* pValeur, unsigned short nType, int nCodePage,
                                     int nOptions) {
    if (!pValeur) return 0;
    STManipAUB& stCible = pCible ? *pCible : *pValeur;
    // Keep the source alive while the target (maybe the value itself) is emptied.
    const void* pSource = pValeur->pData;
    // Read now because the target may be this same record, whose kind is overwritten below.
    const unsigned short nSource = pValeur->nType;
    if (pSource) CBaseStrMem::s_AddRef(pSource);
    struct CRelache {
        const void* p;
        ~CRelache() {
            if (p) CBaseStrMem::s_ReleaseStrMem(static_cast<unsigned char*>(const_cast<void*>(p)));
        }
    } clRelache{pSource};
    Vide(stCible);
    // Set before any conversion, so a failure leaves an empty value of the wanted kind.
    stCible.nType = nType;
    if (!pSource) return 0;

    if (nSource == nType) {
        CBaseStrMem::s_AddRef(pSource);
        stCible.pData = pSource;
        return 0;
    }
    const auto* pby = static_cast<const unsigned char*>(pSource);
    const unsigned int nStocke = nLongueurStockee(pSource);
    try {
        if (nType == kANSI) {
            if (nSource != kBINAIRE) return kERR_SANS_CONVERSION;
            const size_t n = nStocke == 0xFFFFFFFFu ? std::strlen(reinterpret_cast<const char*>(pby)) : nStocke;
            if (n > kLONGUEUR_MAX) return kERR_TROP_LONG;
            CXYString<char> s;
            const int r = s.nAffecteConversion(reinterpret_cast<const char*>(pby), static_cast<int>(n));
            if (r != 0) return r;
            Pose(stCible, s, kANSI);
            return 0;
        }
        if (nType == kBINAIRE) {
            if (nStocke > kLONGUEUR_MAX) return kERR_TROP_LONG;
            CKLBIN b(pby, static_cast<int>(nStocke));
            // The constructor returns no code, so an empty result for a non-zero length is the
            // sign of failure.
            if (nStocke != 0 && b.bEstVide()) return kERR_MEMOIRE;
            Pose(stCible, b, kBINAIRE);
            return 0;
        }
        if (nType == kUNICODE) {
            CXYString<wchar_t> s;
            int r = 0;
            if (nSource == kANSI) {
                CXYString<char> sSource;
                // This extra reference is for sSource to take over; clRelache still holds its own.
                CBaseStrMem::s_AddRef(pSource);
                sSource.Attache(static_cast<char*>(const_cast<void*>(pSource)));
                r = s.nAffecteConversionExplicite(sSource, nCodePage, nOptions);
            } else if (nSource == kBINAIRE) {
                size_t nCar;
                // Stored lengths from -4 to -1, seen unsigned, mean that the text runs up to its
                // zero character.
                if (nStocke > 0xFFFFFFFBu) {
                    nCar = 0;
                    while (reinterpret_cast<const wchar_t*>(pby)[nCar] != 0) ++nCar;
                } else {
                    nCar = nStocke / sizeof(wchar_t);
                    // With 4-byte characters, 10 bytes give 2 characters and code 5.
                    if (nStocke % sizeof(wchar_t) != 0) r = kERR_PARTIEL;
                }
                const int rCopie = s.nAffecteConversion(reinterpret_cast<const wchar_t*>(pby), static_cast<int>(nCar));
                // A failed copy outranks the partial-character code.
                if (rCopie != 0) r = rCopie;
            } else {
                return kERR_SANS_CONVERSION;
            }
            Pose(stCible, s, kUNICODE);
            return r;
        }
    } catch (const std::bad_alloc&) {
        return kERR_MEMOIRE;
    }
    return kERR_SANS_CONVERSION;
}

int CHarmoniseAUB::__nHarmonise(const STManipAUB* const* ppValeurs, int n, STManipAUB* const* ppListes, int m) {
    unsigned short nCommun = 0;
    bool bConvertir = false;
    for (int i = 0; i < n; ++i)
        if (ppValeurs[i] && __s_bHarmoniseType(&nCommun, ppValeurs[i]->nType)) bConvertir = true;
    for (int j = 0; j < m; ++j)
        for (STManipAUB* p = ppListes[j]; p && p->nType != 0; ++p)
            if (__s_bHarmoniseType(&nCommun, p->nType)) bConvertir = true;
    // Each result starts as the caller's own record; the second pass replaces those it converts.
    for (int i = 0; i < n && i < 3; ++i) m_apstResultat[i] = ppValeurs[i];
    if (!bConvertir) return nCommun;

    const int nCodePage = STR_nGetCurrentCodePage();
    for (int i = 0; i < n && i < 3; ++i) {
        const STManipAUB* p = ppValeurs[i];
        if (!p || p->nType == nCommun || m_nNbSlot >= 3) continue;
        STManipAUB& stSlot = m_astSlot[m_nNbSlot++];
        STManipAUB stValeur = *p;  // the caller's record is not changed
        __s_nConvertitAUB(&stSlot, &stValeur, nCommun, nCodePage, 0);
        m_apstResultat[i] = &stSlot;
    }
    // The common kind cannot be 0 here, so a converted record is never mistaken for the end of its
    // list.
    for (int j = 0; j < m; ++j)
        for (STManipAUB* p = ppListes[j]; p && p->nType != 0; ++p)
            if (p->nType != nCommun) __s_nConvertitAUB(nullptr, p, nCommun, nCodePage, 0);
    return nCommun;
}

int CHarmoniseAUB::nHarmoniseParametre(const STManipAUB* a, const STManipAUB* b) {
    // With an argument missing, a passes through in its own kind, even a buffer; the form with
    // three arguments harmonises those it has.
    if (!a || !b) {
        m_apstResultat[0] = a;
        m_apstResultat[1] = nullptr;
        return a ? a->nType : 0;
    }
    // Two buffers have equal kinds but still go through the conversion, since the common kind is
    // never 28.
    if (a->nType == kBINAIRE || a->nType != b->nType) {
        const STManipAUB* ap[2] = {a, b};
        return __nHarmonise(ap, 2, nullptr, 0);
    }
    m_apstResultat[0] = a;
    m_apstResultat[1] = b;
    return a->nType;
}

int CHarmoniseAUB::nHarmoniseParametre(const STManipAUB* a, const STManipAUB* b, const STManipAUB* c) {
    if (!a || !b || !c) {
        const STManipAUB* ap[3] = {a, b, c};
        return __nHarmonise(ap, 3, nullptr, 0);
    }
    if (a->nType != kBINAIRE && a->nType == b->nType && b->nType == c->nType) {
        m_apstResultat[0] = a;
        m_apstResultat[1] = b;
        m_apstResultat[2] = c;
        return a->nType;
    }
    const STManipAUB* ap[3] = {a, b, c};
    return __nHarmonise(ap, 3, nullptr, 0);
}

int CHarmoniseAUB::nHarmoniseParametreTableau(const STManipAUB* a, STManipAUB* pTableau, STManipAUB* b, bool bFlag) {
    m_pstTableau = pTableau;
    if (bFlag) {
        // b as a one-element list: the record and its kind-0 end.
        STManipAUB astListeB[2] = {};
        STManipAUB* apListes[2] = {pTableau, nullptr};
        int m = 1;
        if (b) {
            astListeB[0] = *b;
            apListes[m++] = astListeB;
        }
        const STManipAUB* ap[1] = {a};
        const int nCommun = __nHarmonise(ap, 1, apListes, m);
        if (b) *b = astListeB[0];  // converted in place: b now owns the result
        return nCommun;
    }
    // Here b is a plain value: its converted copy stays in a slot and *b is unchanged.
    const STManipAUB* ap[2] = {a, b};
    STManipAUB* apListes[1] = {pTableau};
    return __nHarmonise(ap, b ? 2 : 1, apListes, 1);
}
