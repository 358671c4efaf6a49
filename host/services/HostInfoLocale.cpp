#include "host/services/HostInfoLocale.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {
// Slots of the service's table, as recorded in the journal.
enum : int {
    SLOT_COMPARE_A = 5,
    SLOT_COMPARE_W = 6,
    SLOT_COMPARE_CURRENT_A = 7,
    SLOT_COMPARE_CURRENT_W = 8,
    SLOT_MAP_SORT_A = 9,
    SLOT_MAP_A = 11,
    SLOT_MAP_W = 12,
    SLOT_MAP_FLAGS_A = 13,
    SLOT_MAP_FLAGS_W = 14,
};

constexpr unsigned kUpper = 0x001, kNoAccent = 0x002, kNoPunct = 0x004, kLower = 0x100;

// Code page 1252, bytes 0x80-0x9F (the undefined ones keep their value).
constexpr wchar_t kCP1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

wchar_t DepuisOctet(char b) {
    unsigned char u = static_cast<unsigned char>(b);
    return (u >= 0x80 && u < 0xA0) ? kCP1252[u - 0x80] : static_cast<wchar_t>(u);
}

bool bVersOctet(wchar_t c, char& b) {
    if ((c >= 0 && c < 0x80) || (c >= 0xA0 && c <= 0xFF)) {
        b = static_cast<char>(c);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kCP1252[i] == c && c >= 0x100) {
            b = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Base letters of U+00C0-U+00FF; 0 keeps the character (Æ, Ð, ×, Þ, ß ...).
constexpr char kSansAccentLatin1[64] = {
    'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',  // C0-CF
    0,   'N', 'O', 'O', 'O', 'O', 'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', 0,   0,    // D0-DF
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // E0-EF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y',  // F0-FF
};

wchar_t SansAccent(wchar_t c) {
    if (c >= 0xC0 && c <= 0xFF) {
        char b = kSansAccentLatin1[c - 0xC0];
        return b ? static_cast<wchar_t>(b) : c;
    }
    switch (c) {
    case 0x160: return L'S';
    case 0x161: return L's';
    case 0x17D: return L'Z';
    case 0x17E: return L'z';
    case 0x178: return L'Y';
    default: return c;  // Œ and œ are letters of their own
    }
}

// Latin Extended-A pairs: upper case at the even code point, except in
// U+0139-U+0148 and U+0179-U+017E where it is at the odd one.
bool bPaireImpaire(wchar_t c) {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}
bool bPaireExtA(wchar_t c) {
    return (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || bPaireImpaire(c) ||
           (c >= 0x14A && c <= 0x177);
}

// Case by the service's own table, so that folding does not depend on the
// process's character-type locale; the platform's functions beyond it.
wchar_t Majuscule(wchar_t c) {
    if (c >= L'a' && c <= L'z') return c - 32;
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (bPaireExtA(c)) {
        bool bImpairEstMaj = bPaireImpaire(c);
        bool bEstMin = ((c & 1) != 0) != bImpairEstMaj;
        return bEstMin ? c - 1 : c;  // the upper case letter comes first in its pair
    }
    if (c == 0xB5) return 0x39C;  // micro sign: Greek capital mu
    if (c == 0x131) return L'I';
    if (c == 0x17F) return L'S';
    if (c == 0x192) return 0x191;
    if (c < 0x180) return c;
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

wchar_t Minuscule(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (bPaireExtA(c)) {
        bool bImpairEstMaj = bPaireImpaire(c);
        bool bEstMaj = ((c & 1) != 0) == bImpairEstMaj;
        return bEstMaj ? c + 1 : c;
    }
    if (c == 0x130) return L'i';
    if (c == 0x191) return 0x192;
    if (c < 0x180) return c;
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

bool bBlancOuPonctuation(wchar_t c) {
    if (c < 0x80) {
        return c == L' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
               (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
    }
    if (c >= 0xA0 && c <= 0xBF) {
        // Ordinal indicators, superscript digits, micro sign and fractions
        // are not punctuation.
        switch (c) {
        case 0xAA: case 0xB2: case 0xB3: case 0xB5: case 0xB9: case 0xBA: case 0xBC: case 0xBD: case 0xBE:
            return false;
        default:
            return true;
        }
    }
    return c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x20A0 && c <= 0x20CF) ||
           c == 0x3000;
}

template <typename T>
int nLongueur(const T* s, int n) {
    if (!s) return 0;
    if (n >= 0) return n;
    if constexpr (sizeof(T) == 1) return static_cast<int>(std::strlen(s));
    else return static_cast<int>(std::wcslen(s));
}

// Walks a text and gives its mapped characters, dropped ones skipped.
template <typename T>
struct SCurseur {
    const T* s;
    int n;
    int i = 0;
    unsigned flags;

    bool bSuivant(wchar_t& c) {
        while (i < n) {
            wchar_t w;
            if constexpr (sizeof(T) == 1) w = DepuisOctet(s[i++]);
            else w = s[i++];
            if (CHostInfoLocale::s_bMappe(w, flags, c)) return true;
        }
        return false;
    }
};

template <typename T>
int nCompareNiveau(const T* a, int na, const T* b, int nb, unsigned flags) {
    SCurseur<T> ca{a, na, 0, flags}, cb{b, nb, 0, flags};
    for (;;) {
        wchar_t x, y;
        bool bx = ca.bSuivant(x), by = cb.bSuivant(y);
        if (!bx || !by) return bx ? 1 : by ? -1 : 0;
        if (x != y) return static_cast<unsigned>(x) < static_cast<unsigned>(y) ? -1 : 1;
    }
}

// Letters first, then accents, then case, each level only when not ignored:
// so "cote" < "côte" < "coter", and "Ecole" equals "école" when both case
// and accents are ignored.
template <typename T>
int nCompare(unsigned flags, const T* s1, int n1, const T* s2, int n2) {
    n1 = nLongueur(s1, n1);
    n2 = nLongueur(s2, n2);
    unsigned punct = flags & kNoPunct;
    int r = nCompareNiveau(s1, n1, s2, n2, punct | kNoAccent | kUpper);
    if (r == 0 && !(flags & 0x2)) r = nCompareNiveau(s1, n1, s2, n2, punct | kUpper);
    if (r == 0 && !(flags & 0x1)) r = nCompareNiveau(s1, n1, s2, n2, punct | (flags & 0x2 ? kNoAccent : 0));
    return r;
}

int nMappeW(unsigned flags, wchar_t* out, int cap, const wchar_t* in, int n) {
    n = nLongueur(in, n);
    bool bCompte = !out || cap <= 0;
    int k = 0;
    for (int i = 0; i < n && (bCompte || k < cap); ++i) {
        wchar_t c;
        if (!CHostInfoLocale::s_bMappe(in[i], flags, c)) continue;
        if (!bCompte) out[k] = c;  // k <= i: safe in place
        ++k;
    }
    return k;
}

int nMappeA(unsigned flags, char* out, int cap, const char* in, int n) {
    n = nLongueur(in, n);
    bool bCompte = !out || cap <= 0;
    int k = 0;
    for (int i = 0; i < n && (bCompte || k < cap); ++i) {
        wchar_t c;
        if (!CHostInfoLocale::s_bMappe(DepuisOctet(in[i]), flags, c)) continue;
        if (!bCompte) {
            char b;
            out[k] = bVersOctet(c, b) ? b : in[i];  // no byte for the result: keep it
        }
        ++k;
    }
    return k;
}
}  // namespace

wchar_t CHostInfoLocale::s_cDepuis1252(char b) { return DepuisOctet(b); }
bool CHostInfoLocale::s_bVers1252(wchar_t c, char& b) { return bVersOctet(c, b); }

bool CHostInfoLocale::s_bMappe(wchar_t c, unsigned flags, wchar_t& out) {
    if ((flags & kNoPunct) && bBlancOuPonctuation(c)) return false;
    if (flags & kNoAccent) c = SansAccent(c);
    if (flags & kUpper) c = Majuscule(c);
    else if (flags & kLower) c = Minuscule(c);
    out = c;
    return true;
}

void CHostInfoLocale::Note(int slot, unsigned lcid, unsigned flags) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tests read the latest calls: a long run (a fuzzer's) keeps the last
    // half of the bound rather than growing without end.
    constexpr size_t nBorne = 1 << 16;
    if (m_journal.size() >= nBorne) m_journal.erase(m_journal.begin(), m_journal.begin() + nBorne / 2);
    m_journal.push_back({slot, lcid, flags});
}

std::vector<CHostInfoLocale::STAppel> CHostInfoLocale::Journal() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_journal;
}

void CHostInfoLocale::EffaceJournal() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journal.clear();
}

int CHostInfoLocale::nCompareStringA(unsigned lcid, unsigned flags, const char* s1, int n1, const char* s2, int n2) {
    Note(SLOT_COMPARE_A, lcid, flags);
    return nCompare(flags, s1, n1, s2, n2);
}

int CHostInfoLocale::nCompareStringW(unsigned lcid, unsigned flags, const wchar_t* s1, int n1, const wchar_t* s2,
                                     int n2) {
    Note(SLOT_COMPARE_W, lcid, flags);
    return nCompare(flags, s1, n1, s2, n2);
}

int CHostInfoLocale::nCompareStringCurrentA(unsigned flags, const char* s1, int n1, const char* s2, int n2) {
    Note(SLOT_COMPARE_CURRENT_A, m_nLCID, flags);
    return nCompare(flags, s1, n1, s2, n2);
}

int CHostInfoLocale::nCompareStringCurrentW(unsigned flags, const wchar_t* s1, int n1, const wchar_t* s2, int n2) {
    Note(SLOT_COMPARE_CURRENT_W, m_nLCID, flags);
    return nCompare(flags, s1, n1, s2, n2);
}

int CHostInfoLocale::nMapStringSortA(unsigned lcid, char* out, int cap, const char* in, int n) {
    Note(SLOT_MAP_SORT_A, lcid, 0);
    return nMappeA(kUpper | kNoAccent, out, cap, in, n);
}

int CHostInfoLocale::nMapStringA(unsigned lcid, unsigned flags, char* out, int cap, const char* in, int n) {
    Note(SLOT_MAP_A, lcid, flags);
    return nMappeA(flags, out, cap, in, n);
}

int CHostInfoLocale::nMapStringW(unsigned lcid, unsigned flags, wchar_t* out, int cap, const wchar_t* in, int n) {
    Note(SLOT_MAP_W, lcid, flags);
    return nMappeW(flags, out, cap, in, n);
}

int CHostInfoLocale::nMapStringFlagsA(unsigned flags, char* out, int cap, const char* in, int n) {
    Note(SLOT_MAP_FLAGS_A, m_nLCID, flags);
    return nMappeA(flags, out, cap, in, n);
}

int CHostInfoLocale::nMapStringFlagsW(unsigned flags, wchar_t* out, int cap, const wchar_t* in, int n) {
    Note(SLOT_MAP_FLAGS_W, m_nLCID, flags);
    return nMappeW(flags, out, cap, in, n);
}
