// The value holders of CAny. Each holder is a struct of static operations on
// the record (the empty holder, Intern, gives the defaults, and every other
// holder derives from it and hides what it does differently); MakeTable turns
// a holder into its table of operations in slot order, each slot receiving
// the holder's address as a member function receives `this`. Operations that
// the interface describes as "calls X" call X through the record's own table,
// so that a holder's override is reached from the defaults as a virtual
// operation would be.
#include "base/values/AnyHolder.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "base/abi/IObjetBase.h"
#include "base/component/KVExtern.h"
#include "base/dates/Money.h"
#include "base/dates/XTime.h"
#include "base/format/VersionVI.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/KLBIN.h"
#include "base/text/CodePage.h"
#include "base/text/STR.h"
#include "base/text/xEmulUnicode.h"
#include "base/values/detail/AnyStockage.h"

namespace {

using any_detail::CBinaireEmprunte;
using any_detail::CChaineEmpruntee;
using any_detail::Ecrit;
using any_detail::Lit;

constexpr int kOK = 0;
constexpr int kVide = KVSTATUS_VIDE;
constexpr int kNonApplicable = KVSTATUS_NONAPPLICABLE;
constexpr int kPageAnsi = 1252;

inline const STAnyVTable* Tab(const CAny* p) { return p->pstGetTable(); }
inline void* Hol(CAny* p) { return p->pGetHolder(); }
inline const void* Hol(const CAny* p) { return p->pGetHolder(); }

inline int nPageEffective(int nCodePage) { return nCodePage == -1 ? STR_nGetCurrentCodePage() : nCodePage; }

// Copying a value into a target: the target is switched to nCode (storage
// initialised), receives the value form through its own SetValue, and takes
// the source's Null and database NULL flags.
void DupliqueStd(const CAny* pSource, CAny* pCible, uint16_t nCode, const void* pValeur) {
    const uint16_t wFlags = pSource->wGetType() & ANY_FLAGS;
    pCible->__SetType(nCode, 0);
    Tab(pCible)->SetValue(Hol(pCible), pValeur);
    pCible->EffaceFlags();
    pCible->AjouteFlags(wFlags);
}

// Handles of counted buffers (strings, binary values): the value's storage
// shares the buffer whose handle sits at pHandle, or hands its own buffer to
// the handle at pOut. Nothing changes when both already hold the same one.
void PartageHandle(CAny* p, const void* pHandle) {
    unsigned char* pNouveau;
    std::memcpy(&pNouveau, pHandle, sizeof pNouveau);
    auto* pAncien = Lit<unsigned char*>(p);
    if (pNouveau == pAncien) return;
    if (pNouveau) CBaseStrMem::s_AddRef(pNouveau);
    Ecrit(p, pNouveau);
    CBaseStrMem::s_ReleaseStrMem(pAncien);
}

void DonneHandle(const CAny* p, void* pOut) {
    auto* pNouveau = Lit<unsigned char*>(p);
    unsigned char* pAncien;
    std::memcpy(&pAncien, pOut, sizeof pAncien);
    if (pNouveau == pAncien) return;
    if (pNouveau) CBaseStrMem::s_AddRef(pNouveau);
    std::memcpy(pOut, &pNouveau, sizeof pNouveau);
    CBaseStrMem::s_ReleaseStrMem(pAncien);
}

void LibereHandle(CAny* p) {
    auto* pData = Lit<unsigned char*>(p);
    Ecrit<unsigned char*>(p, nullptr);
    CBaseStrMem::s_ReleaseStrMem(pData);
}

// UTF-16 units as the converters read them: the caller's when they are
// aligned, else an aligned copy (units read out of a buffer may sit at any
// address).
class CUnitesUTF16 {
public:
    CUnitesUTF16(const uint16_t* p, int n) {
        if (reinterpret_cast<uintptr_t>(p) % alignof(unsigned short) == 0) {
            m_p = reinterpret_cast<const unsigned short*>(p);
            return;
        }
        m_copie.reset(new unsigned short[static_cast<size_t>(n)]);
        std::memcpy(m_copie.get(), p, static_cast<size_t>(n) * sizeof(unsigned short));
        m_p = m_copie.get();
    }
    const unsigned short* p() const { return m_p; }

private:
    std::unique_ptr<unsigned short[]> m_copie;
    const unsigned short* m_p;
};

// ===========================================================================
// The empty holder: no value; the defaults of every other holder.

struct Intern {
    static constexpr bool bPSTR = false;

    static void Detruit(CAny*) {}
    static void Initialise(CAny*) {}
    static void Duplique(const CAny* p, CAny* pCible) { pCible->AjouteFlags(p->wGetType()); }
    static int nGetSize(const CAny*, TAILLEANY* pn) {
        *pn = 0;
        return kVide;
    }
    static int nGetAdr(CAny*, void** pp) {
        *pp = nullptr;
        return kVide;
    }
    static int nFillBuffer(const CAny*, void*) { return kVide; }
    static int nGetDataSize(const CAny*, TAILLEANY* pn) {
        *pn = 0;
        return kVide;
    }
    static int nGetDataAdr(CAny*, void** pp) {
        *pp = nullptr;
        return kVide;
    }
    static int nFillDataBuffer(const CAny*, void*) { return kVide; }
    static void SetValue(CAny*, const void*) {}
    static void SetValueN(CAny* p, const void* pv, TAILLEANY) { Tab(p)->SetValue(Hol(p), pv); }
    static int nGetPCASTR(const CAny*, const char** pp) {
        *pp = nullptr;
        return kNonApplicable;
    }
    static int nGetPCWSTR(const CAny*, const wchar_t** pp) {
        *pp = nullptr;
        return kNonApplicable;
    }
    static int nGetSTRLEN(const CAny*, TAILLEANY* pn) {
        *pn = 0;
        return kNonApplicable;
    }
    static bool bIsPositive(const CAny*) { return true; }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) { return Tab(p)->nGetDataSize(Hol(p), pn); }
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) { return Tab(p)->nFillDataBuffer(Hol(p), pOut); }
    static int nIncremente(CAny*) { return kNonApplicable; }
    static int nDecremente(CAny*) { return kNonApplicable; }
    static void SetValueFromANSI(CAny* p, const char* s) { Tab(p)->SetValue(Hol(p), s); }
    static void SetValueFromANSIN(CAny* p, const char* s, TAILLEANY n) { Tab(p)->SetValueN(Hol(p), s, n); }
    static void SetValueFromUNICODE(CAny* p, const wchar_t* s) { Tab(p)->SetValue(Hol(p), s); }
    static void SetValueFromUNICODEN(CAny* p, const wchar_t* s, TAILLEANY n) { Tab(p)->SetValueN(Hol(p), s, n); }
    static void SetValueFromANSI_CP(CAny* p, int, const char* s) { Tab(p)->SetValueFromANSI(Hol(p), s); }
    static void SetValueFromANSI_CPN(CAny* p, int, const char* s, TAILLEANY n) {
        Tab(p)->SetValueFromANSIN(Hol(p), s, n);
    }
    static void SetValueFromUNICODE_CP(CAny* p, int, const wchar_t* s) { Tab(p)->SetValueFromUNICODE(Hol(p), s); }
    static void SetValueFromUNICODE_CPN(CAny* p, int, const wchar_t* s, TAILLEANY n) {
        Tab(p)->SetValueFromUNICODEN(Hol(p), s, n);
    }
    static void SetValueOption(CAny* p, const void* pv, TAILLEANY n, unsigned) { Tab(p)->SetValueN(Hol(p), pv, n); }
};

// Holders whose value lives in the record's storage: its address is the
// storage's.
struct Stocke : Intern {
    static int nGetAdr(CAny* p, void** pp) {
        *pp = p->pbyGetValeur();
        return kOK;
    }
};

// Holders whose storage holds one pointer (a handle, a block or an object).
struct Poignee : Stocke {
    static int nGetSize(const CAny*, TAILLEANY* pn) {
        *pn = sizeof(void*);
        return kOK;
    }
};

// ===========================================================================
// Fixed-size values: the value, its data and its useful data are the same N
// bytes of the storage.

template <size_t N>
struct Fixe : Stocke {
    static void Duplique(const CAny* p, CAny* pCible) {
        DupliqueStd(p, pCible, p->nGetTypeCode(), p->pbyGetValeur());
    }
    static int nGetSize(const CAny*, TAILLEANY* pn) {
        *pn = N;
        return kOK;
    }
    static int nGetDataSize(const CAny* p, TAILLEANY* pn) { return nGetSize(p, pn); }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) { return nGetSize(p, pn); }
    static int nGetDataAdr(CAny* p, void** pp) { return nGetAdr(p, pp); }
    static int nFillBuffer(const CAny* p, void* pOut) {
        std::memcpy(pOut, p->pbyGetValeur(), N);
        return kOK;
    }
    static int nFillDataBuffer(const CAny* p, void* pOut) { return nFillBuffer(p, pOut); }
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) { return nFillBuffer(p, pOut); }
    static void SetValue(CAny* p, const void* pv) {
        if (pv) std::memmove(p->pbyGetValeur(), pv, N);
    }
    // Fewer bytes than the value's width are copied over a zeroed value, so
    // that a short source is never read past its end.
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) {
        if (!pv) return;
        if (n < 0 || static_cast<size_t>(n) >= N) {
            Tab(p)->SetValue(Hol(p), pv);
            return;
        }
        unsigned char aby[N] = {};
        std::memcpy(aby, pv, static_cast<size_t>(n));
        std::memcpy(p->pbyGetValeur(), aby, N);
    }
    // A text's bytes, terminator included, taken as the value's bytes.
    static void SetValueFromANSI(CAny* p, const char* s) {
        if (s) Tab(p)->SetValueN(Hol(p), s, static_cast<TAILLEANY>(std::strlen(s) + 1));
    }
    static void SetValueFromUNICODE(CAny* p, const wchar_t* s) {
        if (s) Tab(p)->SetValueN(Hol(p), s, static_cast<TAILLEANY>(sizeof(wchar_t) * (std::wcslen(s) + 1)));
    }
};

// Boolean (1): 32-bit integer.
struct Bool : Fixe<4> {
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) {
        unsigned char aby[4] = {};
        if (pv && n > 0) std::memcpy(aby, pv, n < 4 ? static_cast<size_t>(n) : 4);
        std::memcpy(p->pbyGetValeur(), aby, 4);
    }
};

// Overflow report of the integer holders' stepping.
enum EDebordement {
    DEBORD_BORNES,    // the old value was the type's maximum (up) or minimum (down)
    DEBORD_JAMAIS,    // never reported
    DEBORD_BIT_HAUT,  // the new value has its top bit set
};

// Integers: stepping wraps around, computed in unsigned arithmetic.
template <typename TEntier, EDebordement eDebord>
struct Entier : Fixe<sizeof(TEntier)> {
    using TNaturel = std::make_unsigned_t<TEntier>;

    static bool bIsPositive(const CAny* p) {
        if constexpr (std::is_signed_v<TEntier>) {
            return Lit<TEntier>(p) >= 0;
        } else {
            return true;
        }
    }
    static int nPas(CAny* p, bool bMonte) {
        const TEntier v = Lit<TEntier>(p);
        const auto u = static_cast<TNaturel>(v);
        const auto nouveau = static_cast<TNaturel>(bMonte ? u + 1u : u - 1u);
        Ecrit(p, static_cast<TEntier>(nouveau));
        if constexpr (eDebord == DEBORD_BORNES) {
            return v == (bMonte ? std::numeric_limits<TEntier>::max() : std::numeric_limits<TEntier>::min()) ? 1 : 0;
        } else if constexpr (eDebord == DEBORD_BIT_HAUT) {
            return (nouveau >> (8 * sizeof(TNaturel) - 1)) ? 1 : 0;
        } else {
            return 0;
        }
    }
    static int nIncremente(CAny* p) { return nPas(p, true); }
    static int nDecremente(CAny* p) { return nPas(p, false); }
};

using UI1 = Entier<uint8_t, DEBORD_BORNES>;
using UI2 = Entier<uint16_t, DEBORD_BORNES>;
using UI4 = Entier<uint32_t, DEBORD_BORNES>;
using UI8 = Entier<uint64_t, DEBORD_BIT_HAUT>;
using I1 = Entier<int8_t, DEBORD_BORNES>;
using I2 = Entier<int16_t, DEBORD_BORNES>;
using I4 = Entier<int32_t, DEBORD_BORNES>;
using I8 = Entier<int64_t, DEBORD_JAMAIS>;
using UIX = Entier<uint64_t, DEBORD_JAMAIS>;

// 4-byte real (11): stepping in double precision, stored as a single; an
// overflow is reported when the double result reaches the single's largest
// magnitude (a value already at the top of the range cannot move) or is NaN.
struct R4 : Fixe<4> {
    static bool bIsPositive(const CAny* p) { return Lit<float>(p) >= 0; }
    static int nPas(CAny* p, double dPas) {
        const double d = static_cast<double>(Lit<float>(p)) + dPas;
        Ecrit(p, static_cast<float>(d));
        return (std::isnan(d) || d >= static_cast<double>(FLT_MAX) || d <= -static_cast<double>(FLT_MAX)) ? 1 : 0;
    }
    static int nIncremente(CAny* p) { return nPas(p, 1.0); }
    static int nDecremente(CAny* p) { return nPas(p, -1.0); }
};

// 8-byte real (12).
struct R8 : Fixe<8> {
    static bool bIsPositive(const CAny* p) { return Lit<double>(p) >= 0; }
    static int nIncremente(CAny* p) {
        Ecrit(p, Lit<double>(p) + 1.0);
        return 0;
    }
    static int nDecremente(CAny* p) {
        Ecrit(p, Lit<double>(p) - 1.0);
        return 0;
    }
};

// Currency (10): CMoney. Stepping adds or subtracts one unit (10^6 in the
// 80-bit integer) exactly; a result outside the currency range is refused,
// the value kept and 1 reported. (Going through a double would lose the
// last digits of large amounts and could never detect the overflow.)
struct CY : Fixe<10> {
    __extension__ typedef __int128 Entier128;
    static constexpr Entier128 kUnite = 1000000;
    static constexpr Entier128 kLimite = Entier128(1) << 79;

    static bool bIsPositive(const CAny* p) { return (Lit<CMoney>(p).m_awMot[4] & 0x8000u) == 0; }
    static int nPas(CAny* p, bool bMonte) {
        const CMoney m = Lit<CMoney>(p);
        unsigned __int128 u = 0;
        for (int i = 4; i >= 0; --i) u = (u << 16) | m.m_awMot[i];
        if (m.m_awMot[4] & 0x8000u) u |= ~static_cast<unsigned __int128>(0) << 80;
        const Entier128 r = static_cast<Entier128>(u) + (bMonte ? kUnite : -kUnite);
        if (r >= kLimite || r < -kLimite) return 1;
        CMoney res;
        u = static_cast<unsigned __int128>(r);
        for (int i = 0; i < 5; ++i, u >>= 16) res.m_awMot[i] = static_cast<uint16_t>(u & 0xFFFFu);
        Ecrit(p, res);
        return 0;
    }
    static int nIncremente(CAny* p) { return nPas(p, true); }
    static int nDecremente(CAny* p) { return nPas(p, false); }
};

// Date-time (26): the empty date-time to start with.
struct DateTime : Fixe<8> {
    static void Initialise(CAny* p) {
        CDateTimeBase dt;
        dt.InitDate();
        Ecrit(p, dt);
    }
};

// 128-bit identifier (154): only a source of exactly 16 bytes is taken.
struct UUID128 : Fixe<16> {
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) {
        if (pv && n == 16) std::memmove(p->pbyGetValeur(), pv, 16);
    }
};

// Character holders: the character, then a zero character, so that the
// storage is also a one-character text.
struct CarA : Fixe<1> {
    static int nGetPCASTR(const CAny* p, const char** pp) {
        *pp = reinterpret_cast<const char*>(p->pbyGetValeur());
        return kOK;
    }
    static int nGetSTRLEN(const CAny*, TAILLEANY* pn) {
        *pn = 1;
        return kOK;
    }
    static void DepuisLarge(CAny* p, int nCodePage, const wchar_t* s) {
        if (s) Ecrit(p, STR_WCharToAChar(*s, 0, nCodePage));
    }
    static void SetValueFromUNICODE(CAny* p, const wchar_t* s) { DepuisLarge(p, kPageAnsi, s); }
    static void SetValueFromUNICODE_CP(CAny* p, int nCodePage, const wchar_t* s) { DepuisLarge(p, nCodePage, s); }
    static void SetValueFromUNICODE_CPN(CAny* p, int nCodePage, const wchar_t* s, TAILLEANY) {
        DepuisLarge(p, nCodePage, s);
    }
};

struct CarW : Fixe<4> {
    static int nGetPCWSTR(const CAny* p, const wchar_t** pp) {
        // The storage is 4-byte aligned (CAny is), so the text can be handed out.
        *pp = reinterpret_cast<const wchar_t*>(p->pbyGetValeur());
        return kOK;
    }
    static int nGetSTRLEN(const CAny*, TAILLEANY* pn) {
        *pn = 1;
        return kOK;
    }
    static void DepuisAnsi(CAny* p, int nCodePage, const char* s) {
        if (s) Ecrit(p, STR_CharToWChar(*s, 0, nCodePage));
    }
    static void SetValueFromANSI(CAny* p, const char* s) { DepuisAnsi(p, kPageAnsi, s); }
    static void SetValueFromANSIN(CAny* p, const char* s, TAILLEANY n) {
        if (n != 0) DepuisAnsi(p, kPageAnsi, s);
    }
    static void SetValueFromANSI_CP(CAny* p, int nCodePage, const char* s) { DepuisAnsi(p, nCodePage, s); }
    static void SetValueFromANSI_CPN(CAny* p, int nCodePage, const char* s, TAILLEANY) {
        DepuisAnsi(p, nCodePage, s);
    }
};

// ===========================================================================
// Date and time texts: N characters of type TCar and a terminator. Dates
// (N = 8) count 8 characters of useful data whatever their length; times
// (N = 9) count the characters of their text.

template <typename TCar, size_t N>
struct TexteFixe : Stocke {
    static constexpr bool bDate = N == 8;
    static constexpr size_t kOctets = (N + 1) * sizeof(TCar);
    static_assert(kOctets <= CAny::TAILLE_VALEUR);

    static size_t nLongueur(const CAny* p) {
        TCar a[N + 1];
        std::memcpy(a, p->pbyGetValeur(), sizeof a);
        size_t n = 0;
        while (n < N && a[n]) ++n;
        return n;
    }
    // The text: at most N characters of s, stopping at its terminator or after
    // nMax characters (nMax < 0: no limit); the rest of the storage zero.
    static void Pose(CAny* p, const TCar* s, TAILLEANY nMax) {
        TCar a[N + 1] = {};
        if (s) {
            size_t nLimite = (nMax >= 0 && static_cast<size_t>(nMax) < N) ? static_cast<size_t>(nMax) : N;
            for (size_t i = 0; i < nLimite; ++i) {
                TCar c;
                std::memcpy(&c, reinterpret_cast<const unsigned char*>(s) + i * sizeof(TCar), sizeof c);
                if (!c) break;
                a[i] = c;
            }
        }
        std::memcpy(p->pbyGetValeur(), a, sizeof a);
    }

    static void Initialise(CAny* p) {
        TCar a[N + 1] = {};
        const wchar_t* pszInit = bDate ? CDateTimeBase::ms_pszDateInitiale : CDateTimeBase::ms_pszHeureInitiale;
        if (pszInit && *pszInit) {
            size_t i = 0;
            for (; i < N && pszInit[i]; ++i) a[i] = static_cast<TCar>(pszInit[i]);
            // A time is always 9 digits: a short initial text is padded.
            if (!bDate)
                for (; i < N; ++i) a[i] = static_cast<TCar>('0');
        } else if (!bDate) {
            for (size_t i = 0; i < N; ++i) a[i] = static_cast<TCar>('0');
        }
        std::memcpy(p->pbyGetValeur(), a, sizeof a);
    }
    static void Duplique(const CAny* p, CAny* pCible) {
        DupliqueStd(p, pCible, p->nGetTypeCode(), p->pbyGetValeur());
    }
    static int nGetSize(const CAny*, TAILLEANY* pn) {
        *pn = N * sizeof(TCar);
        return kOK;
    }
    static int nGetDataSize(const CAny*, TAILLEANY* pn) {
        *pn = kOctets;
        return kOK;
    }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) {
        *pn = static_cast<TAILLEANY>((bDate ? N : nLongueur(p)) * sizeof(TCar));
        return kOK;
    }
    static int nGetDataAdr(CAny* p, void** pp) { return nGetAdr(p, pp); }
    static int nFillBuffer(const CAny* p, void* pOut) {
        std::memcpy(pOut, p->pbyGetValeur(), N * sizeof(TCar));
        return kOK;
    }
    // The characters and the terminator (the storage is zero past the text).
    static int nFillDataBuffer(const CAny* p, void* pOut) {
        std::memcpy(pOut, p->pbyGetValeur(), kOctets);
        return kOK;
    }
    // Exactly the useful data size: the characters without a terminator (a
    // date shorter than 8 characters is padded with zeros to 8).
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) {
        TAILLEANY n = 0;
        nGetUtilDataSize(p, &n);
        std::memcpy(pOut, p->pbyGetValeur(), static_cast<size_t>(n));
        return kOK;
    }
    static void SetValue(CAny* p, const void* pv) { Pose(p, static_cast<const TCar*>(pv), -1); }
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) {
        Pose(p, static_cast<const TCar*>(pv), n < 0 ? -1 : static_cast<TAILLEANY>(n / sizeof(TCar)));
    }
    static int nGetPCASTR(const CAny* p, const char** pp) {
        if constexpr (sizeof(TCar) == 1) {
            *pp = reinterpret_cast<const char*>(p->pbyGetValeur());
            return kOK;
        } else {
            return Intern::nGetPCASTR(p, pp);
        }
    }
    static int nGetPCWSTR(const CAny* p, const wchar_t** pp) {
        if constexpr (sizeof(TCar) == 4) {
            *pp = reinterpret_cast<const wchar_t*>(p->pbyGetValeur());
            return kOK;
        } else {
            return Intern::nGetPCWSTR(p, pp);
        }
    }
};

// 8-bit date and time texts (128, 129): wide text converts in code page 1252.
template <size_t N>
struct TexteFixeA : TexteFixe<char, N> {
    static void SetValueFromUNICODE(CAny* p, const wchar_t* s) {
        char a[N + 1] = {};
        if (s) WideCharToMultiByte(kPageAnsi, 0, s, -1, a, static_cast<int>(N + 1), nullptr, nullptr);
        a[N] = 0;
        TexteFixe<char, N>::Pose(p, a, -1);
    }
};

// Wide date and time texts (24, 25): 8-bit text converts in code page 1252.
template <size_t N>
struct TexteFixeW : TexteFixe<wchar_t, N> {
    static void DepuisAnsi(CAny* p, const char* s, int n) {
        wchar_t a[N + 1] = {};
        if (s && n != 0) {
            int k = MultiByteToWideChar(kPageAnsi, 0, s, n, a, static_cast<int>(N + 1));
            if (k >= 0 && static_cast<size_t>(k) <= N) a[k] = 0;
        }
        a[N] = 0;
        TexteFixe<wchar_t, N>::Pose(p, a, -1);
    }
    static void SetValueFromANSI(CAny* p, const char* s) { DepuisAnsi(p, s, -1); }
    static void SetValueFromANSIN(CAny* p, const char* s, TAILLEANY n) {
        if (n > std::numeric_limits<int>::max()) n = std::numeric_limits<int>::max();
        DepuisAnsi(p, s, n < 0 ? -1 : static_cast<int>(n));
    }
};

using DateA = TexteFixeA<8>;
using TimeA = TexteFixeA<9>;
using DateW = TexteFixeW<8>;
using TimeW = TexteFixeW<9>;

// ===========================================================================
// Zero-terminated strings owned by the value (18, 110), allocated by the
// string library; null for the empty text.

template <typename TCar>
struct PStr : Poignee {
    static constexpr bool bPSTR = true;
    static constexpr bool bLarge = sizeof(TCar) == 4;

    static TCar* Texte(const CAny* p) { return Lit<TCar*>(p); }
    static const TCar* Vide() {
        if constexpr (bLarge) {
            return L"";
        } else {
            return "";
        }
    }
    static size_t nLongueur(const CAny* p) {
        const TCar* s = Texte(p);
        if (!s) return 0;
        if constexpr (bLarge) {
            return std::wcslen(s);
        } else {
            return std::strlen(s);
        }
    }
    // A new copy of s (n < 0: the whole text, else n characters); null for
    // a null or empty s, or n = 0.
    static TCar* Copie(const void* s, TAILLEANY n) {
        if (!s || n == 0) return nullptr;
        TCar* r;
        if constexpr (bLarge) {
            wchar_t c0;
            std::memcpy(&c0, s, sizeof c0);
            if (!c0) return nullptr;
            r = n < 0 ? STR_pszCreateW_UNALIGNED(s)
                      : STR_pszCreateW_UNALIGNED(static_cast<int>(std::min<TAILLEANY>(n, INT32_MAX - 1)), s);
        } else {
            const char* t = static_cast<const char*>(s);
            if (!*t) return nullptr;
            r = n < 0 ? STR_pszCreateA(t) : STR_pszCreateA(static_cast<int>(std::min<TAILLEANY>(n, INT32_MAX - 1)), t);
        }
        if (!r) throw std::bad_alloc();
        return r;
    }
    static void Libere(TCar* s) {
        if constexpr (bLarge) {
            STR_DeleteW(s);
        } else {
            STR_DeleteA(s);
        }
    }
    // Stores s, freeing the text held so far (s is made before the old text
    // goes, so a value may be set from its own text).
    static void Remplace(CAny* p, TCar* s) {
        TCar* pAncien = Texte(p);
        Ecrit<TCar*>(p, s);
        if (pAncien) Libere(pAncien);
    }

    static void Detruit(CAny* p) { DeleteStr(p); }
    static void Duplique(const CAny* p, CAny* pCible) { DupliqueStd(p, pCible, p->nGetTypeCode(), Texte(p)); }
    static int nGetDataSize(const CAny* p, TAILLEANY* pn) {
        *pn = static_cast<TAILLEANY>((nLongueur(p) + 1) * sizeof(TCar));
        return kOK;
    }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) {
        *pn = static_cast<TAILLEANY>(nLongueur(p) * sizeof(TCar));
        return kOK;
    }
    static int nFillBuffer(const CAny* p, void* pOut) {
        const TCar* s = Texte(p) ? Texte(p) : Vide();
        std::memcpy(pOut, &s, sizeof s);
        return kOK;
    }
    static int nGetDataAdr(CAny* p, void** pp) {
        *pp = const_cast<TCar*>(Texte(p) ? Texte(p) : Vide());
        return kOK;
    }
    static int nFillDataBuffer(const CAny* p, void* pOut) {
        std::memcpy(pOut, Texte(p) ? Texte(p) : Vide(), (nLongueur(p) + 1) * sizeof(TCar));
        return kOK;
    }
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) {
        if (Texte(p)) std::memcpy(pOut, Texte(p), nLongueur(p) * sizeof(TCar));
        return kOK;
    }
    static void SetValue(CAny* p, const void* pv) { CreateStr(p, pv); }
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) {
        CreateStrN(p, pv, bLarge && n > 0 ? n / static_cast<TAILLEANY>(sizeof(TCar)) : n);
    }
    static int nGetPCASTR(const CAny* p, const char** pp) {
        if constexpr (bLarge) {
            return Intern::nGetPCASTR(p, pp);
        } else {
            *pp = Texte(p) ? Texte(p) : Vide();
            return kOK;
        }
    }
    static int nGetPCWSTR(const CAny* p, const wchar_t** pp) {
        if constexpr (bLarge) {
            *pp = Texte(p) ? Texte(p) : Vide();
            return kOK;
        } else {
            return Intern::nGetPCWSTR(p, pp);
        }
    }
    static int nGetSTRLEN(const CAny* p, TAILLEANY* pn) {
        *pn = static_cast<TAILLEANY>(nLongueur(p));
        return kOK;
    }
    // Bit 0 of the options: a writable zeroed buffer with room for n
    // characters and the terminator, holding at most n characters of pv.
    static void SetValueOption(CAny* p, const void* pv, TAILLEANY n, unsigned nOptions) {
        if (!(nOptions & 1u)) {
            CreateStrN(p, pv, n);
            return;
        }
        if (n < 0) n = 0;
        if (n > INT32_MAX - 1) throw std::bad_alloc();
        TCar* r;
        if constexpr (bLarge) {
            r = STR_pszCreateW(static_cast<int>(n));
        } else {
            r = STR_pszCreateA(static_cast<int>(n));
        }
        if (!r) throw std::bad_alloc();
        std::memset(r, 0, (static_cast<size_t>(n) + 1) * sizeof(TCar));
        if (pv) {
            for (TAILLEANY i = 0; i < n; ++i) {
                TCar c;
                std::memcpy(&c, static_cast<const unsigned char*>(pv) + i * sizeof(TCar), sizeof c);
                if (!c) break;
                r[i] = c;
            }
        }
        Remplace(p, r);
    }
    // A whole text set over a text the value owns: copied into its block
    // when the block holds it (a column read row after row into one value
    // then allocates once), else a new copy.
    static void CreateStr(CAny* p, const void* pv) {
        TCar* pAncien = Texte(p);
        if (pAncien && pv) {
            size_t n = 0;
            const unsigned char* q = static_cast<const unsigned char*>(pv);
            for (;; ++n) {
                TCar c;
                std::memcpy(&c, q + n * sizeof(TCar), sizeof c);
                if (!c) break;
            }
            if (n > 0 && (n + 1) * sizeof(TCar) <= ::malloc_usable_size(pAncien)) {
                std::memmove(pAncien, pv, n * sizeof(TCar));
                pAncien[n] = 0;
                return;
            }
        }
        Remplace(p, Copie(pv, -1));
    }
    static void CreateStrN(CAny* p, const void* pv, TAILLEANY n) { Remplace(p, Copie(pv, n)); }
    static void DeleteStr(CAny* p) { Remplace(p, nullptr); }
};

using PStrA = PStr<char>;

struct PStrW : PStr<wchar_t> {
    // 8-bit text converted from a code page (1252 without one).
    static void DepuisAnsi(CAny* p, int nCodePage, const char* s, TAILLEANY n) {
        wchar_t* w = nullptr;
        if (s && n != 0 && *s) {
            w = pszCSTR2XSTR(s, n < 0 || n > INT32_MAX ? -1 : static_cast<int>(n), nPageEffective(nCodePage));
            if (!w) throw std::bad_alloc();
            if (!*w) {
                STR_Delete(w);
                w = nullptr;
            }
        }
        Remplace(p, w);
    }
    static void SetValueFromANSI(CAny* p, const char* s) { DepuisAnsi(p, kPageAnsi, s, -1); }
    static void SetValueFromANSIN(CAny* p, const char* s, TAILLEANY n) { DepuisAnsi(p, kPageAnsi, s, n); }
    static void SetValueFromANSI_CP(CAny* p, int nCodePage, const char* s) { DepuisAnsi(p, nCodePage, s, -1); }
    static void SetValueFromANSI_CPN(CAny* p, int nCodePage, const char* s, TAILLEANY n) {
        DepuisAnsi(p, nCodePage, s, n);
    }
};

// ===========================================================================
// Counted strings (16, 148, 149: wide; 19: 8-bit): one handle on a buffer of
// the host's allocator, shared by copies.

template <typename TCar>
struct DStr : Poignee {
    static constexpr bool bLarge = sizeof(TCar) == 4;
    static constexpr uint16_t kCode = bLarge ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA;

    static TCar* Poignee(const CAny* p) { return Lit<TCar*>(p); }
    static int nOctets(const CAny* p) {
        const TCar* s = Poignee(p);
        return s ? CBaseStrMem::s_pEntete(s)->nLength : 0;
    }
    static const TCar* Texte(const CAny* p) {
        const TCar* s = Poignee(p);
        return s ? s : CXYString<TCar>::ChaineVide;
    }
    // n characters of pv (-1: up to the terminator); the text may lie at any
    // address.
    static void Copie(CAny* p, const void* pv, TAILLEANY n) {
        if (!pv || n == 0 || n < -1) {
            CChaineEmpruntee<TCar>(p)->nAffecteConversion(nullptr, 0);
            return;
        }
        const auto* pby = static_cast<const unsigned char*>(pv);
        if (n == -1) {
            TAILLEANY k = 0;
            for (;; ++k) {
                TCar c;
                std::memcpy(&c, pby + k * sizeof(TCar), sizeof c);
                if (!c) break;
            }
            n = k;
        }
        if (n > CXYString<TCar>::nLONGUEUR_MAX) return;  // too long: unchanged
        if (reinterpret_cast<uintptr_t>(pv) % alignof(TCar) == 0) {
            CChaineEmpruntee<TCar>(p)->nAffecteConversion(static_cast<const TCar*>(pv), static_cast<int>(n));
            return;
        }
        CXYString<TCar> s;
        s.nSetLength(static_cast<int>(n));
        std::memcpy(s.pGetBuffer(), pv, static_cast<size_t>(n) * sizeof(TCar));
        s.SetUtilLength(static_cast<int>(n));
        CChaineEmpruntee<TCar> cible(p);
        *cible = std::move(s);
    }

    static void Detruit(CAny* p) { LibereHandle(p); }
    static void Duplique(const CAny* p, CAny* pCible) { DupliqueStd(p, pCible, kCode, p->pbyGetValeur()); }
    // out is a CXYString<TCar>: it drops its buffer and shares this one.
    static int nFillBuffer(const CAny* p, void* pOut) {
        DonneHandle(p, pOut);
        return kOK;
    }
    static int nGetDataSize(const CAny* p, TAILLEANY* pn) {
        *pn = nOctets(p) + static_cast<TAILLEANY>(sizeof(TCar));
        return kOK;
    }
    static int nGetDataAdr(CAny* p, void** pp) {
        *pp = const_cast<TCar*>(Texte(p));
        return kOK;
    }
    static int nFillDataBuffer(const CAny* p, void* pOut) {
        std::memcpy(pOut, Texte(p), static_cast<size_t>(nOctets(p)) + sizeof(TCar));
        return kOK;
    }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) {
        *pn = nOctets(p);
        return kOK;
    }
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) {
        if (nOctets(p)) std::memcpy(pOut, Texte(p), static_cast<size_t>(nOctets(p)));
        return kOK;
    }
    static int nGetSTRLEN(const CAny* p, TAILLEANY* pn) {
        *pn = nOctets(p) / static_cast<int>(sizeof(TCar));
        return kOK;
    }
    static int nGetPCASTR(const CAny* p, const char** pp) {
        if constexpr (bLarge) {
            return Intern::nGetPCASTR(p, pp);
        } else {
            *pp = Texte(p);
            return kOK;
        }
    }
    static int nGetPCWSTR(const CAny* p, const wchar_t** pp) {
        if constexpr (bLarge) {
            *pp = Texte(p);
            return kOK;
        } else {
            return Intern::nGetPCWSTR(p, pp);
        }
    }
    // pv is another CXYString<TCar>, whose buffer the value shares.
    static void SetValue(CAny* p, const void* pv) {
        if (pv) PartageHandle(p, pv);
    }
    // n bytes of characters (n / width characters; -1 character: up to the
    // terminator).
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) {
        Copie(p, pv, n / static_cast<TAILLEANY>(sizeof(TCar)));
    }
};

// 8-bit counted string (19). A text without a length is taken up to its
// terminator (its bytes, for a wide text) rather than read as a handle.
struct DStrA : DStr<char> {
    static void SetValueFromANSI(CAny* p, const char* s) { Copie(p, s, -1); }
    static void SetValueFromUNICODE(CAny* p, const wchar_t* s) {
        Copie(p, s, s ? static_cast<TAILLEANY>(std::wcslen(s) * sizeof(wchar_t)) : 0);
    }
};

// Wide counted string (16, 148, 149): 8-bit text converts in the locale
// service's current code page, or the given one.
struct DStrW : DStr<wchar_t> {
    static void DepuisAnsi(CAny* p, int nCodePage, const char* s, TAILLEANY n) {
        CChaineEmpruntee<wchar_t> cible(p);
        // The conversion stops at a zero byte: a text's terminator never
        // becomes a character of the string.
        int nOctets = 0;
        if (s && n != 0) {
            size_t nMax = n < 0 ? SIZE_MAX : static_cast<size_t>(n);
            size_t k = strnlen(s, nMax);
            if (k > static_cast<size_t>(CXYString<wchar_t>::nLONGUEUR_MAX)) return;  // too long: unchanged
            nOctets = static_cast<int>(k);
        }
        cible->__nConversion(s, nOctets, 0, nCodePage, 0, nullptr);
    }
    static void SetValueFromANSI(CAny* p, const char* s) { DepuisAnsi(p, -1, s, -1); }
    static void SetValueFromANSIN(CAny* p, const char* s, TAILLEANY n) { DepuisAnsi(p, -1, s, n); }
    static void SetValueFromANSI_CP(CAny* p, int nCodePage, const char* s) { DepuisAnsi(p, nCodePage, s, -1); }
    static void SetValueFromANSI_CPN(CAny* p, int nCodePage, const char* s, TAILLEANY n) {
        DepuisAnsi(p, nCodePage, s, n);
    }
    static void SetValueFromUNICODE(CAny* p, const wchar_t* s) { Copie(p, s, -1); }
};

// ===========================================================================
// Borrowed bytes (29): pointer, then 64-bit length; nothing is owned.

struct Buffer : Poignee {
    static const unsigned char* Pointeur(const CAny* p) { return Lit<const unsigned char*>(p); }
    static int64_t nLongueur(const CAny* p) { return Lit<int64_t>(p, 8); }
    static void Pose(CAny* p, const void* pv, int64_t n) {
        Ecrit(p, pv);
        Ecrit<int64_t>(p, n < 0 ? 0 : n, 8);
    }
    static void Duplique(const CAny* p, CAny* pCible) {
        const uint16_t wFlags = p->wGetType() & ANY_FLAGS;
        pCible->__SetType(ANYTYPE_KLBUFFER, 0);
        Tab(pCible)->SetValueN(Hol(pCible), Pointeur(p), nLongueur(p));
        pCible->EffaceFlags();
        pCible->AjouteFlags(wFlags);
    }
    static int nGetDataSize(const CAny* p, TAILLEANY* pn) {
        *pn = nLongueur(p);
        return kOK;
    }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) { return nGetDataSize(p, pn); }
    static int nGetDataAdr(CAny* p, void** pp) {
        *pp = const_cast<unsigned char*>(Pointeur(p));
        return kOK;
    }
    static int nFillBuffer(const CAny* p, void* pOut) {
        const unsigned char* pby = Pointeur(p);
        std::memcpy(pOut, &pby, sizeof pby);
        return kOK;
    }
    static int nFillDataBuffer(const CAny* p, void* pOut) {
        if (Pointeur(p) && nLongueur(p) > 0) std::memcpy(pOut, Pointeur(p), static_cast<size_t>(nLongueur(p)));
        return kOK;
    }
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) { return nFillDataBuffer(p, pOut); }
    static void SetValue(CAny* p, const void* pv) { Pose(p, pv, 0); }
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) { Pose(p, pv, n); }
};

// ===========================================================================
// Binary values (28): a CKLBIN handle, shared by copies.

struct Bin : Poignee {
    static const unsigned char* Octets(const CAny* p) { return Lit<const unsigned char*>(p); }
    static int nTaille(const CAny* p) { return Octets(p) ? CBaseStrMem::s_pEntete(Octets(p))->nLength : 0; }

    static void Detruit(CAny* p) { LibereHandle(p); }
    static void Duplique(const CAny* p, CAny* pCible) {
        DupliqueStd(p, pCible, p->nGetTypeCode(), p->pbyGetValeur());
    }
    static int nGetDataSize(const CAny* p, TAILLEANY* pn) {
        *pn = nTaille(p);
        return kOK;
    }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) { return nGetDataSize(p, pn); }
    // The bytes; an empty value gives a static empty block, never null.
    static int nGetDataAdr(CAny* p, void** pp) {
        *pp = const_cast<unsigned char*>(Octets(p) ? Octets(p) : kZeros);
        return kOK;
    }
    // out is a CKLBIN: it drops its buffer and shares this one.
    static int nFillBuffer(const CAny* p, void* pOut) {
        DonneHandle(p, pOut);
        return kOK;
    }
    static int nFillDataBuffer(const CAny* p, void* pOut) {
        if (nTaille(p) > 0) std::memcpy(pOut, Octets(p), static_cast<size_t>(nTaille(p)));
        return kOK;
    }
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) { return nFillDataBuffer(p, pOut); }
    // pv is another CKLBIN, whose buffer the value shares.
    static void SetValue(CAny* p, const void* pv) {
        if (pv) PartageHandle(p, pv);
    }
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) {
        if (n < 0 || n > CKLBIN::nTAILLE_MAX) return;  // out of range: unchanged
        CBinaireEmprunte(p)->nAssign(static_cast<const unsigned char*>(pv), static_cast<int>(n));
    }
    // A text without a length gives its bytes, without the terminator.
    static void SetValueFromANSI(CAny* p, const char* s) {
        if (s) SetValueN(p, s, static_cast<TAILLEANY>(std::strlen(s)));
    }
    static void SetValueFromUNICODE(CAny* p, const wchar_t* s) {
        if (s) SetValueN(p, s, static_cast<TAILLEANY>(std::wcslen(s) * sizeof(wchar_t)));
    }

    static constexpr unsigned char kZeros[32] = {};
};

// 256-bit identifier (155): a CKLBIN handle on 32 bytes.
struct UUID256 : Bin {
    static void Initialise(CAny* p) { CBinaireEmprunte(p)->nAssign(kZeros, 32); }
    static int nGetDataSize(const CAny*, TAILLEANY* pn) {
        *pn = 32;
        return kOK;
    }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) { return nGetDataSize(p, pn); }
    // Always 32 bytes: a shorter binary value shared in is padded with zeros.
    static int nFillDataBuffer(const CAny* p, void* pOut) {
        const int n = nTaille(p) < 32 ? nTaille(p) : 32;
        std::memset(pOut, 0, 32);
        if (n > 0) std::memcpy(pOut, Octets(p), static_cast<size_t>(n));
        return kOK;
    }
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) { return nFillDataBuffer(p, pOut); }
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) {
        if (pv && n == 32) CBinaireEmprunte(p)->nAssign(static_cast<const unsigned char*>(pv), 32);
    }
    static void SetValueFromANSI(CAny*, const char*) {}
    static void SetValueFromUNICODE(CAny*, const wchar_t*) {}
};

// ===========================================================================
// Counted objects: the pointer is the value, its data and its useful data;
// the value holds one reference. A text is never taken for an object, so the
// text setters leave the value alone.

struct ObjetCommun : Poignee {
    static void* Pointeur(const CAny* p) { return Lit<void*>(p); }
    static int nGetDataSize(const CAny* p, TAILLEANY* pn) { return nGetSize(p, pn); }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) { return nGetSize(p, pn); }
    static int nGetDataAdr(CAny* p, void** pp) { return nGetAdr(p, pp); }
    static int nFillBuffer(const CAny* p, void* pOut) {
        void* pv = Pointeur(p);
        std::memcpy(pOut, &pv, sizeof pv);
        return kOK;
    }
    static int nFillDataBuffer(const CAny* p, void* pOut) { return nFillBuffer(p, pOut); }
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) { return nFillBuffer(p, pOut); }
    static void SetValueFromANSI(CAny*, const char*) {}
    static void SetValueFromANSIN(CAny*, const char*, TAILLEANY) {}
    static void SetValueFromUNICODE(CAny*, const wchar_t*) {}
    static void SetValueFromUNICODEN(CAny*, const wchar_t*, TAILLEANY) {}
};

// Objects of the dynamic object model and arrays of values (83, 108, 111,
// 135, 136, 141, 142, 143). A copy keeps no flag.
template <typename TObjet>
struct Objet : ObjetCommun {
    static void Detruit(CAny* p) {
        auto* pi = static_cast<TObjet*>(Pointeur(p));
        Ecrit<void*>(p, nullptr);
        if (pi) pi->vRelease();
    }
    static void Duplique(const CAny* p, CAny* pCible) {
        pCible->__SetType(p->nGetTypeCode(), 0);
        Tab(pCible)->SetValue(Hol(pCible), Pointeur(p));
        pCible->EffaceFlags();
    }
    // Takes a reference on the new object before the old one is released, so
    // that setting the object already held changes nothing.
    static void SetValue(CAny* p, const void* pv) {
        auto* piNouveau = static_cast<TObjet*>(const_cast<void*>(pv));
        auto* piAncien = static_cast<TObjet*>(Pointeur(p));
        if (piNouveau) piNouveau->vAddRef();
        if (piAncien) piAncien->vRelease();
        Ecrit<void*>(p, piNouveau);
    }
};

using TabValAny = Objet<ITabValAny>;
using ObjetBase = Objet<IObjetBase>;
using ObjetAny = Objet<IObjetAny>;

// Memos and images (30), carriers (50) and fonts (65): objects counted by
// CKVUnknown (the pointer is to that part of the object). A copy keeps the
// flags. The reference on a new object is taken before the one held so far is
// released, so no object is ever left with a reference too many.
struct Compte : ObjetCommun {
    static void Detruit(CAny* p) {
        auto* pi = static_cast<CKVUnknown*>(Pointeur(p));
        Ecrit<void*>(p, nullptr);
        if (pi) pi->dwRelease();
    }
    static void Duplique(const CAny* p, CAny* pCible) {
        DupliqueStd(p, pCible, p->nGetTypeCode(), Pointeur(p));
    }
    static void SetValue(CAny* p, const void* pv) {
        auto* piNouveau = static_cast<CKVUnknown*>(const_cast<void*>(pv));
        auto* piAncien = static_cast<CKVUnknown*>(Pointeur(p));
        if (piNouveau) piNouveau->AddRef();
        Ecrit<void*>(p, piNouveau);
        if (piAncien) piAncien->dwRelease();
    }
};

// ===========================================================================
// Decimal numbers (13): an object of the virtual machine made and released by
// its factory. Without a factory the value holds no object and reads as 0.

struct Decimal : Poignee {
    static IDecimalVM* Objet(const CAny* p) { return Lit<IDecimalVM*>(p); }

    static void Initialise(CAny* p) { Ecrit(p, gpiVMFactory ? gpiVMFactory->piCreeDecimal(0) : nullptr); }
    static void Detruit(CAny* p) {
        IDecimalVM* pi = Objet(p);
        Ecrit<IDecimalVM*>(p, nullptr);
        if (pi && gpiVMFactory) gpiVMFactory->LibereDecimal(pi);
    }
    static void Duplique(const CAny* p, CAny* pCible) { DupliqueStd(p, pCible, ANYTYPE_KLDECIMAL, Objet(p)); }
    static int nGetDataSize(const CAny*, TAILLEANY* pn) {
        *pn = 18;
        return kOK;
    }
    static int nGetUtilDataSize(const CAny* p, TAILLEANY* pn) { return nGetDataSize(p, pn); }
    static int nGetDataAdr(CAny*, void** pp) {
        *pp = nullptr;
        return kNonApplicable;
    }
    static int nFillBuffer(const CAny* p, void* pOut) {
        IDecimalVM* pi = Objet(p);
        std::memcpy(pOut, &pi, sizeof pi);
        return kOK;
    }
    static int nFillDataBuffer(const CAny* p, void* pOut) {
        if (IDecimalVM* pi = Objet(p)) {
            pi->EcritOctets(static_cast<uint8_t*>(pOut));
        } else {
            std::memset(pOut, 0, 18);
        }
        return kOK;
    }
    static int nFillUtilDataBuffer(const CAny* p, void* pOut) { return nFillDataBuffer(p, pOut); }
    static void SetValue(CAny* p, const void* pv) {
        IDecimalVM* pi = Objet(p);
        if (pi && pv) pi->AffecteDepuis(static_cast<const IDecimalVM*>(pv));
    }
    static void SetValueN(CAny* p, const void* pv, TAILLEANY n) {
        IDecimalVM* pi = Objet(p);
        if (pi && pv && n > 0 && n <= INT32_MAX) pi->SetOctets(static_cast<const uint8_t*>(pv), static_cast<int>(n));
    }
    static bool bIsPositive(const CAny* p) {
        IDecimalVM* pi = Objet(p);
        return pi ? pi->nSigne() >= 0 : true;
    }
    // A text without a length is not a decimal object.
    static void SetValueFromANSI(CAny*, const char*) {}
    static void SetValueFromUNICODE(CAny*, const wchar_t*) {}
};

// ===========================================================================
// Tables.

template <class X>
struct Pont {
    static CAny* A(void* h) { return CAny::s_pDepuisHolder(h); }
    static const CAny* A(const void* h) { return CAny::s_pDepuisHolder(h); }

    static void Detruit(void* h) { X::Detruit(A(h)); }
    static void Duplique(const void* h, CAny* c) { X::Duplique(A(h), c); }
    static int nGetSize(const void* h, TAILLEANY* pn) { return X::nGetSize(A(h), pn); }
    static int nGetAdr(void* h, void** pp) { return X::nGetAdr(A(h), pp); }
    static int nFillBuffer(const void* h, void* o) { return X::nFillBuffer(A(h), o); }
    static int nGetDataSize(const void* h, TAILLEANY* pn) { return X::nGetDataSize(A(h), pn); }
    static int nGetDataAdr(void* h, void** pp) { return X::nGetDataAdr(A(h), pp); }
    static int nFillDataBuffer(const void* h, void* o) { return X::nFillDataBuffer(A(h), o); }
    static void SetValue(void* h, const void* p) { X::SetValue(A(h), p); }
    static void SetValueN(void* h, const void* p, TAILLEANY n) { X::SetValueN(A(h), p, n); }
    static int nGetPCASTR(const void* h, const char** pp) { return X::nGetPCASTR(A(h), pp); }
    static int nGetPCWSTR(const void* h, const wchar_t** pp) { return X::nGetPCWSTR(A(h), pp); }
    static int nGetSTRLEN(const void* h, TAILLEANY* pn) { return X::nGetSTRLEN(A(h), pn); }
    static bool bIsPositive(const void* h) { return X::bIsPositive(A(h)); }
    static int nGetUtilDataSize(const void* h, TAILLEANY* pn) { return X::nGetUtilDataSize(A(h), pn); }
    static int nFillUtilDataBuffer(const void* h, void* o) { return X::nFillUtilDataBuffer(A(h), o); }
    static int nIncremente(void* h) { return X::nIncremente(A(h)); }
    static int nDecremente(void* h) { return X::nDecremente(A(h)); }
    static void SetValueFromANSI(void* h, const char* s) { X::SetValueFromANSI(A(h), s); }
    static void SetValueFromANSIN(void* h, const char* s, TAILLEANY n) { X::SetValueFromANSIN(A(h), s, n); }
    static void SetValueFromUNICODE(void* h, const wchar_t* s) { X::SetValueFromUNICODE(A(h), s); }
    static void SetValueFromUNICODEN(void* h, const wchar_t* s, TAILLEANY n) { X::SetValueFromUNICODEN(A(h), s, n); }
    static void SetValueFromANSI_CP(void* h, int cp, const char* s) { X::SetValueFromANSI_CP(A(h), cp, s); }
    static void SetValueFromANSI_CPN(void* h, int cp, const char* s, TAILLEANY n) {
        X::SetValueFromANSI_CPN(A(h), cp, s, n);
    }
    static void SetValueFromUNICODE_CP(void* h, int cp, const wchar_t* s) { X::SetValueFromUNICODE_CP(A(h), cp, s); }
    static void SetValueFromUNICODE_CPN(void* h, int cp, const wchar_t* s, TAILLEANY n) {
        X::SetValueFromUNICODE_CPN(A(h), cp, s, n);
    }
    static void SetValueOption(void* h, const void* p, TAILLEANY n, unsigned o) { X::SetValueOption(A(h), p, n, o); }
    static void CreateStr(void* h, const void* p) { X::CreateStr(A(h), p); }
    static void CreateStrN(void* h, const void* p, TAILLEANY n) { X::CreateStrN(A(h), p, n); }
    static void DeleteStr(void* h) { X::DeleteStr(A(h)); }
};

template <class X>
constexpr STAnyVTable MakeTable() {
    using P = Pont<X>;
    STAnyVTable t{
        &P::Detruit,
        &P::Detruit,
        &P::Duplique,
        &P::nGetSize,
        &P::nGetAdr,
        &P::nFillBuffer,
        &P::nGetDataSize,
        &P::nGetDataAdr,
        &P::nFillDataBuffer,
        &P::SetValue,
        &P::SetValueN,
        &P::nGetPCASTR,
        &P::nGetPCWSTR,
        &P::nGetSTRLEN,
        &P::bIsPositive,
        &P::nGetUtilDataSize,
        &P::nFillUtilDataBuffer,
        &P::nIncremente,
        &P::nDecremente,
        &P::SetValueFromANSI,
        &P::SetValueFromANSIN,
        &P::SetValueFromUNICODE,
        &P::SetValueFromUNICODEN,
        &P::SetValueFromANSI_CP,
        &P::SetValueFromANSI_CPN,
        &P::SetValueFromUNICODE_CP,
        &P::SetValueFromUNICODE_CPN,
        &P::SetValueOption,
        nullptr,
        nullptr,
        nullptr,
    };
    if constexpr (X::bPSTR) {
        t.__CreateStr = &P::CreateStr;
        t.__CreateStrN = &P::CreateStrN;
        t.__DeleteStr = &P::DeleteStr;
    }
    return t;
}

template <class X>
struct Table {
    static constexpr STAnyVTable s_st = MakeTable<X>();
};

template <class X>
constexpr STAnyHolderInfo Info(uint8_t nCode) {
    return {&Table<X>::s_st, nCode, &X::Initialise};
}

}  // namespace

constinit const STAnyVTable CAny_Intern::ms_stTable = MakeTable<Intern>();

namespace {

constexpr std::array<STAnyHolderInfo, 256> kInfos = [] {
    std::array<STAnyHolderInfo, 256> a{};
    for (auto& e : a) e = {&CAny_Intern::ms_stTable, 0, &Intern::Initialise};
    a[ANYTYPE_KLBOOL] = Info<Bool>(ANYTYPE_KLBOOL);
    a[ANYTYPE_KLUI1] = Info<UI1>(ANYTYPE_KLUI1);
    a[ANYTYPE_KLUI2] = Info<UI2>(ANYTYPE_KLUI2);
    a[ANYTYPE_KLUI4] = Info<UI4>(ANYTYPE_KLUI4);
    a[ANYTYPE_KLUI8] = Info<UI8>(ANYTYPE_KLUI8);
    a[ANYTYPE_KLI1] = Info<I1>(ANYTYPE_KLI1);
    a[ANYTYPE_KLI2] = Info<I2>(ANYTYPE_KLI2);
    a[ANYTYPE_KLI4] = Info<I4>(ANYTYPE_KLI4);
    a[ANYTYPE_KLI8] = Info<I8>(ANYTYPE_KLI8);
    a[ANYTYPE_KLI8_ALIAS] = Info<I8>(ANYTYPE_KLI8);
    a[ANYTYPE_KLCY] = Info<CY>(ANYTYPE_KLCY);
    a[ANYTYPE_KLR4] = Info<R4>(ANYTYPE_KLR4);
    a[ANYTYPE_KLR8] = Info<R8>(ANYTYPE_KLR8);
    a[ANYTYPE_KLDECIMAL] = Info<Decimal>(ANYTYPE_KLDECIMAL);
    a[ANYTYPE_KLUIX] = Info<UIX>(ANYTYPE_KLUIX);
    a[ANYTYPE_KLDSTRW] = Info<DStrW>(ANYTYPE_KLDSTRW);
    a[ANYTYPE_KLDSTRW_148] = Info<DStrW>(ANYTYPE_KLDSTRW_148);
    a[ANYTYPE_KLDSTRW_149] = Info<DStrW>(ANYTYPE_KLDSTRW_149);
    a[ANYTYPE_KLCARA] = Info<CarA>(ANYTYPE_KLCARA);
    a[ANYTYPE_KLPSTRA] = Info<PStrA>(ANYTYPE_KLPSTRA);
    a[ANYTYPE_KLDSTRA] = Info<DStrA>(ANYTYPE_KLDSTRA);
    a[ANYTYPE_KLDATEW] = Info<DateW>(ANYTYPE_KLDATEW);
    a[ANYTYPE_KLTIMEW] = Info<TimeW>(ANYTYPE_KLTIMEW);
    a[ANYTYPE_KLDATETIME] = Info<DateTime>(ANYTYPE_KLDATETIME);
    a[ANYTYPE_KLDUREE] = Info<Fixe<8>>(ANYTYPE_KLDUREE);
    a[ANYTYPE_KLBUFFER] = Info<Buffer>(ANYTYPE_KLBUFFER);
    a[ANYTYPE_KLCARW] = Info<CarW>(ANYTYPE_KLCARW);
    a[ANYTYPE_KLTABVALANY] = Info<TabValAny>(ANYTYPE_KLTABVALANY);
    for (uint8_t n : {ANYTYPE_KLOBJET, ANYTYPE_KLOBJET_135, ANYTYPE_KLOBJET_136, ANYTYPE_KLPROCEDURE,
                      ANYTYPE_KLOBJET_142, ANYTYPE_KLMOSA})
        a[n] = Info<ObjetBase>(n);
    a[ANYTYPE_KLPSTRW] = Info<PStrW>(ANYTYPE_KLPSTRW);
    a[ANYTYPE_KLDATEA] = Info<DateA>(ANYTYPE_KLDATEA);
    a[ANYTYPE_KLTIMEA] = Info<TimeA>(ANYTYPE_KLTIMEA);
    a[ANYTYPE_KLOBJET_ANY] = Info<ObjetAny>(ANYTYPE_KLOBJET_ANY);
    a[ANYTYPE_KLPOINT] = Info<Fixe<8>>(ANYTYPE_KLPOINT);
    a[ANYTYPE_KLRECTANGLE] = Info<Fixe<16>>(ANYTYPE_KLRECTANGLE);
    a[ANYTYPE_KLUUID_128] = Info<UUID128>(ANYTYPE_KLUUID_128);
    a[ANYTYPE_KLBIN] = Info<Bin>(ANYTYPE_KLBIN);
    a[ANYTYPE_KLUUID_256] = Info<UUID256>(ANYTYPE_KLUUID_256);
    a[ANYTYPE_KLMEMOIMG] = Info<Compte>(ANYTYPE_KLMEMOIMG);
    a[ANYTYPE_KLCONVOYEUR] = Info<Compte>(ANYTYPE_KLCONVOYEUR);
    a[ANYTYPE_KLPOLICE] = Info<Compte>(ANYTYPE_KLPOLICE);
    return a;
}();

}  // namespace

const STAnyHolderInfo& AnyHolder_stInfo(uint8_t nCode) { return kInfos[nCode]; }

void CAny_KLDSTRW::s_SetFromUTF16(CAny* pValeur, const uint16_t* pUnites, int n) {
    const uint8_t nCode = pValeur->nGetTypeCode();
    if (nCode != ANYTYPE_KLDSTRW && nCode != ANYTYPE_KLDSTRW_148 && nCode != ANYTYPE_KLDSTRW_149)
        pValeur->__SetType(ANYTYPE_KLDSTRW, 0);
    CChaineEmpruntee<wchar_t> s(pValeur);
    if (n < 1 || !pUnites) {
        s->nAffecteConversion(nullptr, 0);
        return;
    }
    s->nAffecteUTF16(CUnitesUTF16(pUnites, n).p(), n);
}

void CAny_KLPSTRW::s_SetFromUTF16(CAny* pValeur, const uint16_t* pUnites, int n) {
    if (pValeur->nGetTypeCode() != ANYTYPE_KLPSTRW) pValeur->__SetType(ANYTYPE_KLPSTRW, 0);
    PStrW::DeleteStr(pValeur);
    if (n < 1 || !pUnites) return;
    // At most one character per unit.
    wchar_t* w = STR_pszCreateW(n);
    if (!w) throw std::bad_alloc();
    const int d = UTF16ToWideChar(CUnitesUTF16(pUnites, n).p(), n, w, n);
    w[d > 0 ? d : 0] = 0;
    PStrW::Remplace(pValeur, w);
}

void CAny_KLCARW::s_SetFromUTF16(CAny* pValeur, const uint16_t* pUnites, int n) {
    if (n < 1 || !pUnites) return;
    const int nUnites = n >= 2 ? 2 : 1;
    wchar_t w = 0;
    if (UTF16ToWideChar(CUnitesUTF16(pUnites, nUnites).p(), nUnites, &w, 1) == 1) Ecrit(pValeur, w);
}
