// Stored form of values. The writer goes through the holder interface for
// everything it can (texts, data forms) and takes the fixed-size values as
// the bytes of their storage, which are laid out little-endian exactly as
// they are stored. The readers never trust a stored length: a record is read
// only within the bytes the buffer holds, each value only within its own
// record, and a fixed-size value that its record cannot hold keeps the
// initial value of its type. A value is read into a fresh record that
// replaces the target only once it is complete, so a failure leaves the
// target as it was.
#include "base/values/AnySerialise.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/text/xEmulUnicode.h"
#include "base/values/Any.h"
#include "base/values/AnyHolder.h"

static_assert(std::endian::native == std::endian::little, "the stored form is the storage's own bytes");

namespace {

using B = CKVBuffer;

// Characters of the date and time texts.
constexpr size_t kCarDate = 8;
constexpr size_t kCarHeure = 9;

// Characters converted to UTF-16 at a time (on the stack).
constexpr size_t kTrancheUTF16 = 1024;

[[noreturn]] void xEndommage(const wchar_t* pszDetail) {
    throw CXErrorModule(pszDetail, KVERR_ENREGISTREMENT_ENDOMMAGE);
}

// Width of the value bytes of the fixed-size types; 0 for the others.
size_t nLargeurFixe(uint8_t nCode) {
    switch (nCode) {
        case ANYTYPE_KLUI1:
        case ANYTYPE_KLI1:
        case ANYTYPE_KLCARA: return 1;
        case ANYTYPE_KLUI2:
        case ANYTYPE_KLI2: return 2;
        case ANYTYPE_KLBOOL:
        case ANYTYPE_KLUI4:
        case ANYTYPE_KLI4:
        case ANYTYPE_KLR4: return 4;
        case ANYTYPE_KLUI8:
        case ANYTYPE_KLI8:
        case ANYTYPE_KLR8:
        case ANYTYPE_KLUIX:
        case ANYTYPE_KLDATETIME:
        case ANYTYPE_KLDUREE: return 8;
        case ANYTYPE_KLCY: return 10;
        case ANYTYPE_KLUUID_128: return 16;
        default: return 0;
    }
}

// Makes the bytes up to nFin plain before they are read in place: a buffer
// loaded from a file is coded until something past its first coded byte is
// read.
void Deballe(B& b, size_t nFin) {
    if (b.bEstCode() && nFin > b.nGetFirstCodedByte() && !b.__UncodeBuffer())
        xEndommage(L"stored value: the packed part does not unpack");
}

// ---------------------------------------------------------------------------
// Writing

// n wide characters as UTF-16 units, then a zero unit.
void EcritUTF16(B& b, const wchar_t* psz, size_t n) {
    unsigned short aw[2 * kTrancheUTF16];
    for (size_t i = 0; i < n;) {
        const size_t k = std::min(n - i, kTrancheUTF16);
        const int nUnites = WideCharToUTF16(psz + i, static_cast<int>(k), aw, static_cast<int>(std::size(aw)));
        b.Set(aw, static_cast<size_t>(nUnites) * sizeof aw[0]);
        i += k;
    }
    b << uint16_t{0};
}

// n bytes, then a zero byte.
void EcritOctetsZero(B& b, const char* psz, size_t n) {
    if (n) b.Set(psz, n);
    b << uint8_t{0};
}

// The N bytes of the value's data form.
template <size_t N>
void EcritForme(const CAny& v, B& b) {
    uint8_t aby[N];
    v.nFillDataBuffer(aby);
    b.Set(aby, sizeof aby);
}

// The text of a string value (null when it has none) and its length in
// characters (0 for a null text).
template <typename TCar>
size_t nTexte(const CAny& v, const TCar*& psz) {
    psz = nullptr;
    TAILLEANY n = 0;
    if constexpr (sizeof(TCar) == 1) v.nGetPCASTR(&psz);
    else v.nGetPCWSTR(&psz);
    v.nGetSTRLEN(&n);
    return psz ? static_cast<size_t>(n) : 0;
}

void EcritValeur(const CAny& v, B& b) {
    const uint8_t nCode = v.nGetTypeCode();
    if (const size_t n = nLargeurFixe(nCode)) {
        b.Set(v.pbyGetValeur(), n);
        return;
    }
    switch (nCode) {
        case ANYTYPE_KLDECIMAL: EcritForme<18>(v, b); break;
        case ANYTYPE_KLUUID_256: EcritForme<32>(v, b); break;
        case ANYTYPE_KLDSTRW:
        case ANYTYPE_KLPSTRW: {
            const wchar_t* psz;
            const size_t n = nTexte(v, psz);
            EcritUTF16(b, psz, n);
            break;
        }
        case ANYTYPE_KLPSTRA:
        case ANYTYPE_KLDSTRA: {
            const char* psz;
            const size_t n = nTexte(v, psz);
            EcritOctetsZero(b, psz, n);
            break;
        }
        case ANYTYPE_KLCARW: {
            wchar_t c;
            std::memcpy(&c, v.pbyGetValeur(), sizeof c);
            unsigned short aw[2];
            const int n = WideCharToUTF16(&c, 1, aw, 2);
            b.Set(aw, static_cast<size_t>(n) * sizeof aw[0]);
            break;
        }
        case ANYTYPE_KLDATEW:
        case ANYTYPE_KLTIMEW: {
            const size_t n = nCode == ANYTYPE_KLDATEW ? kCarDate : kCarHeure;
            uint8_t aby[kCarHeure];
            for (size_t i = 0; i < n; ++i) {
                wchar_t c;
                std::memcpy(&c, v.pbyGetValeur() + i * sizeof c, sizeof c);
                aby[i] = static_cast<uint8_t>(c & 0xFF);
            }
            b.Set(aby, n);
            break;
        }
        case ANYTYPE_KLDATEA: b.Set(v.pbyGetValeur(), kCarDate); break;
        case ANYTYPE_KLTIMEA: b.Set(v.pbyGetValeur(), kCarHeure); break;
        case ANYTYPE_KLBIN: {
            const void* p = nullptr;
            TAILLEANY n = 0;
            v.nGetDataAdr(&p);
            v.nGetDataSize(&n);
            if (p && n > 0) b.Set(p, static_cast<size_t>(n));
            break;
        }
        default: break;  // the type word alone
    }
}

// ---------------------------------------------------------------------------
// Reading the current form: n value bytes at p, all inside the record.

// A text of N characters from N stored bytes (each a character code).
template <typename TCar, size_t N>
void LitTexteFixe(CAny& v, const uint8_t* p) {
    TCar a[N + 1] = {};
    for (size_t i = 0; i < N; ++i) a[i] = static_cast<TCar>(p[i]);
    v.SetValue(a);
}

// UTF-16 units at p (any address).
const uint16_t* Unites(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }

void LitValeur(CAny& v, const uint8_t* p, size_t n) {
    const uint8_t nCode = v.nGetTypeCode();
    if (const size_t nLargeur = nLargeurFixe(nCode)) {
        // The value's own bytes; a record too short for them keeps the
        // initial value rather than borrow bytes of whatever follows.
        if (n >= nLargeur) v.SetValue(p);
        return;
    }
    switch (nCode) {
        case ANYTYPE_KLDECIMAL:
            if (n) v.SetValue(p, static_cast<TAILLEANY>(n));
            break;
        case ANYTYPE_KLUUID_256:
            if (n >= 32) v.SetValue(p, 32);
            break;
        // Texts: the units or bytes less the terminator. A record too short to
        // hold even the terminator reads as an empty text.
        case ANYTYPE_KLDSTRW:
            CAny_KLDSTRW::s_SetFromUTF16(&v, Unites(p), n >= 2 ? static_cast<int>(n / 2 - 1) : 0);
            break;
        case ANYTYPE_KLPSTRW:
            CAny_KLPSTRW::s_SetFromUTF16(&v, Unites(p), n >= 2 ? static_cast<int>(n / 2 - 1) : 0);
            break;
        case ANYTYPE_KLCARW: CAny_KLCARW::s_SetFromUTF16(&v, Unites(p), static_cast<int>(n / 2)); break;
        case ANYTYPE_KLPSTRA:
        case ANYTYPE_KLDSTRA:
            if (n > 1) v.SetValue(p, static_cast<TAILLEANY>(n - 1));
            break;
        case ANYTYPE_KLDATEW:
            if (n >= kCarDate) LitTexteFixe<wchar_t, kCarDate>(v, p);
            break;
        case ANYTYPE_KLTIMEW:
            if (n >= kCarHeure) LitTexteFixe<wchar_t, kCarHeure>(v, p);
            break;
        case ANYTYPE_KLDATEA:
            if (n >= kCarDate) LitTexteFixe<char, kCarDate>(v, p);
            break;
        case ANYTYPE_KLTIMEA:
            if (n >= kCarHeure) LitTexteFixe<char, kCarHeure>(v, p);
            break;
        case ANYTYPE_KLBIN: v.SetValue(p, static_cast<TAILLEANY>(n)); break;
        default: break;  // nothing stored: the initial value of the type
    }
}

// Reads a current-form record whose marker has been read.
void LitFormeCourante(B& b, CAny& v) {
    uint32_t dwTaille = 0;
    uint16_t wEntete = 0, wType = 0;
    b >> dwTaille;
    // The record size counts from here.
    const size_t p = b.nGetOffset();
    b >> wEntete >> wType;
    // Everything read from here on lies between p and p + the larger of the
    // record size and the header length.
    Deballe(b, p + std::max<size_t>(dwTaille, wEntete));

    // The record and its header within the bytes present; the value bytes
    // never overlap the size, header length and type word.
    const size_t nPresent = b.nGetSize() - p;
    const size_t d = std::min<size_t>(dwTaille, nPresent);
    const size_t c = std::min<size_t>(std::max(wEntete, ANY_TAILLE_ENTETE_STOCKAGE), nPresent);
    const size_t n = d > c ? d - c : 0;

    CAny t;
    t.__SetType(static_cast<uint8_t>(wType & 0xFF), 0);
    b.SeekNoResize(static_cast<long>(p + c), B::eBUFFER_SEEK_DEBUT);
    LitValeur(t, b.pbyGetPosition(), n);
    t.AjouteFlags(wType);
    // Past the record, and never back into its header.
    b.SeekNoResize(static_cast<long>(p + std::max<size_t>(d, ANY_TAILLE_ENTETE_STOCKAGE)), B::eBUFFER_SEEK_DEBUT);
    v.swap(t);
}

// Runs a reader; when it throws, the position goes back to the record's start.
template <typename F>
void LitEnregistrement(B& b, F&& f) {
    const size_t nDebut = b.nGetOffset();
    try {
        f();
    } catch (...) {
        b.SeekNoResize(static_cast<long>(nDebut), B::eBUFFER_SEEK_DEBUT);
        throw;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

void CAny::Serialise(CKVBuffer& b) const {
    const size_t nDebut = b.nGetOffset();
    STAnyEnteteStockage st{ANY_MARQUE_STOCKAGE, 0, ANY_TAILLE_ENTETE_STOCKAGE, wGetType()};
    b.Set(&st, sizeof st);
    EcritValeur(*this, b);
    const size_t nTaille = b.nGetOffset() - nDebut - offsetof(STAnyEnteteStockage, wTailleEntete);
    if (nTaille > UINT32_MAX) throw std::length_error("value too large for its stored form");
    b.SetNombreElement(nDebut + offsetof(STAnyEnteteStockage, dwTaille), static_cast<uint32_t>(nTaille));
}

void CAny::Deserialise(CKVBuffer& b) {
    LitEnregistrement(b, [&] {
        const size_t nDebut = b.nGetOffset();
        uint16_t wMarque = 0;
        b >> wMarque;
        if ((wMarque & ANY_MARQUE_STOCKAGE) == ANY_MARQUE_STOCKAGE) {
            LitFormeCourante(b, *this);
        } else {
            b.SeekNoResize(static_cast<long>(nDebut), B::eBUFFER_SEEK_DEBUT);
            LoadAnyFromBuffer(b, *this);
        }
    });
}

void LoadAnyFromBuffer(CKVBuffer& b, CAny& v) {
    LitEnregistrement(b, [&] {
        uint16_t wType = 0;
        b >> wType;
        const uint8_t nCode = static_cast<uint8_t>(wType & 0xFF);
        CAny t;
        if (nCode == ANYTYPE_VIDE) {
            v.swap(t);
            return;
        }
        uint32_t dwLongueur = 0;
        b >> dwLongueur;
        Deballe(b, b.nGetOffset() + dwLongueur);
        const size_t m = std::min<size_t>(dwLongueur, b.nGetRemaining());

        // A copy of the data followed by zeros, so that a holder that looks
        // for a terminator always finds one.
        std::vector<uint8_t> donnees(m + 2 * sizeof(wchar_t), 0);
        b.Get(donnees.data(), m);
        const void* p = donnees.data();
        const char* psz = reinterpret_cast<const char*>(donnees.data());

        switch (nCode) {
            case ANYTYPE_KLDSTRW:
                // 4-byte characters, the terminator dropped.
                t.__SetType(ANYTYPE_KLDSTRW, 0);
                if (m >= sizeof(wchar_t)) t.SetValue(p, static_cast<TAILLEANY>((m - 1) / 4 * 4));
                break;
            case ANYTYPE_KLPSTRW:
                t.__SetType(ANYTYPE_KLPSTRW, 0);
                if (m >= sizeof(wchar_t)) t.SetValue(p, static_cast<TAILLEANY>((m - 4) / 4 * 4));
                break;
            case ANYTYPE_KLDECIMAL:
                t.__SetType(ANYTYPE_KLDECIMAL, 0);
                if (m) t.SetValue(p, static_cast<TAILLEANY>(m));
                break;
            case ANYTYPE_KLBUFFER:
                // Borrowed bytes cannot come from a file: the copy above
                // would be gone when the value is used.
                t.__SetType(ANYTYPE_KLBUFFER, 0);
                break;
            default:
                t.__SetType(nCode, 0);
                if (nCode == ANYTYPE_KLDSTRA) {
                    if (m) t.SetValueFromANSI(psz, static_cast<TAILLEANY>(m - 1));
                } else if (m) {
                    t.SetValueFromANSI(psz, static_cast<TAILLEANY>(m));
                }
                break;
        }
        t.EffaceFlags();
        t.AjouteFlags(wType);
        v.swap(t);
    });
}
