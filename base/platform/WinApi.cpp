// The system layer's environment, identity, identifiers, rectangles and text
// helpers (processes in WinApiProcess.cpp, times in WinApiTime.cpp, memory in
// WinApiMemory.cpp, atoms in AtomList.cpp).
#include "base/platform/WinApi.h"

#include <sys/random.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/platform/detail/GenerateurUUID.h"
#include "base/platform/detail/Utf8Systeme.h"

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) return -1;
    // |a x b| < 2^62 and |c| <= 2^31: nothing here overflows 64 bits.
    const int64_t nProduit = static_cast<int64_t>(nNumber) * nNumerator;
    const bool bNegatif = (nProduit < 0) != (nDenominator < 0);
    const uint64_t nP = nProduit < 0 ? 0 - static_cast<uint64_t>(nProduit) : static_cast<uint64_t>(nProduit);
    const uint64_t nD = nDenominator < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(nDenominator))
                                         : static_cast<uint64_t>(nDenominator);
    const uint64_t nQ = (nP + nD / 2) / nD;
    if (bNegatif) {
        if (nQ > static_cast<uint64_t>(INT_MAX) + 1) return -1;
        return static_cast<int>(0 - static_cast<int64_t>(nQ));
    }
    if (nQ > static_cast<uint64_t>(INT_MAX)) return -1;
    return static_cast<int>(nQ);
}

// ---------------------------------------------------------------------------
// Environment and identity

unsigned int GetEnvironmentVariableW(const wchar_t* pszName, wchar_t* pszOut, unsigned int nSize) {
    if (pszName == nullptr) return 0;
    const char* pszValeur = getenv(kvsys::sVersUTF8(pszName).c_str());
    if (pszValeur == nullptr) return 0;
    const std::wstring sValeur = kvsys::sDepuisUTF8(pszValeur, strlen(pszValeur));
    const auto nLongueur = static_cast<unsigned int>(sValeur.size());
    if (nLongueur < nSize) {
        wmemcpy(pszOut, sValeur.c_str(), nLongueur + 1);
        return nLongueur;
    }
    if (nSize != 0 && pszOut != nullptr) {
        wmemcpy(pszOut, sValeur.c_str(), nSize - 1);
        pszOut[nSize - 1] = 0;
    }
    return nLongueur + 1;
}

bool SetEnvironmentVariableW(const wchar_t* pszName, const wchar_t* pszValue) {
    if (pszName == nullptr) return false;
    const std::string sNom = kvsys::sVersUTF8(pszName);
    if (pszValue == nullptr) return unsetenv(sNom.c_str()) == 0;
    return setenv(sNom.c_str(), kvsys::sVersUTF8(pszValue).c_str(), 1) == 0;
}

bool SetEnvironmentVariable(const wchar_t* pszName, const wchar_t* pszValue) {
    return SetEnvironmentVariableW(pszName, pszValue);
}

unsigned int GetModuleFileNameW(void*, wchar_t* pszOut, unsigned int nSize) {
    if (pszOut == nullptr || nSize == 0) return 0;
    pszOut[0] = 0;
    std::string sChemin(nSize, '\0');
    const ssize_t n = readlink("/proc/self/exe", sChemin.data(), nSize - 1);
    if (n <= 0) return 0;
    const std::wstring s = kvsys::sDepuisUTF8(sChemin.data(), static_cast<size_t>(n));
    // n bytes give at most n characters: it fits before the terminator.
    wmemcpy(pszOut, s.c_str(), s.size() + 1);
    return 1;
}

bool GetVersionEx(OSVERSIONINFO* pst) {
    if (pst == nullptr) return false;
    const uint32_t nTaille = pst->dwOSVersionInfoSize;
    memset(pst, 0, sizeof *pst);
    pst->dwOSVersionInfoSize = nTaille;
    pst->dwPlatformId = VER_PLATFORM_KV_LINUX;
    struct utsname st {};
    return uname(&st) == 0;
}

uint16_t GetSystemDefaultLangID() { return 0x0800; }
uint16_t GetUserDefaultLangID() { return 0x0800; }

int GetStdHandle(int n) {
    switch (n) {
        case -10: return 0;
        case -11: return 1;
        case -12: return 2;
        default: return -1;
    }
}

bool SetCurrentDirectoryW(const wchar_t* pszPath) {
    if (pszPath == nullptr) return false;
    return chdir(kvsys::sVersUTF8(pszPath).c_str()) == 0;
}

// ---------------------------------------------------------------------------
// Identifiers

namespace kvsys {

void RemplitAleatoire(void* p, unsigned n) {
    auto* pby = static_cast<uint8_t*>(p);
    while (n > 0) {
        const ssize_t nLu = getrandom(pby, n, 0);
        if (nLu < 0) {
            if (errno == EINTR) continue;
            // No kernel source at all (pre-3.17 kernel): mix clock and pid,
            // still different from one process to the next.
            struct timeval tv {};
            gettimeofday(&tv, nullptr);
            uint64_t x = (static_cast<uint64_t>(tv.tv_sec) << 20) ^ static_cast<uint64_t>(tv.tv_usec) ^
                         (static_cast<uint64_t>(getpid()) << 40);
            for (; n > 0; --n) {
                x ^= x << 13, x ^= x >> 7, x ^= x << 17;
                *pby++ = static_cast<uint8_t>(x);
            }
            return;
        }
        pby += nLu;
        n -= static_cast<unsigned>(nLu);
    }
}

CGenerateurUUID::CGenerateurUUID(PFNHorloge pfnHorloge) : m_pfnHorloge(pfnHorloge) {}

bool CGenerateurUUID::bCree(GUID* pGuid) {
    const bool bPremier = !m_bInitialise;
    int64_t nSecondes = 0;
    int64_t nMicro = 0;
    m_pfnHorloge(nSecondes, nMicro);
    if (bPremier) {
        RemplitAleatoire(m_abyNoeud, sizeof m_abyNoeud);
        m_abyNoeud[0] |= 0x80;  // not a hardware address (multicast bit)
        RemplitAleatoire(&m_nSequence, sizeof m_nSequence);
        m_nSequence &= 0x1FFF;
        m_bInitialise = true;
    } else if (nSecondes < m_nDernieresSecondes ||
               (nSecondes == m_nDernieresSecondes && nMicro < m_nDernieresMicro)) {
        m_nSequence = (m_nSequence + 1) & 0x1FFF;
        m_nAjustement = 0;
    } else if (nSecondes == m_nDernieresSecondes && nMicro == m_nDernieresMicro) {
        if (m_nAjustement >= 9) {
            // Ten identifiers within one microsecond: wait for the clock.
            while (nSecondes == m_nDernieresSecondes && nMicro == m_nDernieresMicro)
                m_pfnHorloge(nSecondes, nMicro);
            m_nAjustement = 0;
        } else {
            ++m_nAjustement;
        }
    } else {
        m_nAjustement = 0;
    }
    m_nDernieresSecondes = nSecondes;
    m_nDernieresMicro = nMicro;

    const uint64_t nHorodatage = static_cast<uint64_t>(nSecondes) * 10000000 + static_cast<uint64_t>(nMicro) * 10 +
                                 m_nAjustement + 122192928000000000ULL;
    // The RFC 4122 fields go into the GUID's fields (time_low, time_mid,
    // time_hi_and_version, then the clock sequence and node bytes), as the
    // Windows call fills them: the GUID's text ("%08X-%04X-%04X-...") is
    // then the RFC text, version digit included, and its memory the
    // Windows layout (the first three fields in the machine's order).
    pGuid->Data1 = static_cast<uint32_t>(nHorodatage);
    pGuid->Data2 = static_cast<uint16_t>(nHorodatage >> 32);
    pGuid->Data3 = static_cast<uint16_t>(((nHorodatage >> 48) & 0x0FFF) | 0x1000);
    pGuid->Data4[0] = static_cast<uint8_t>((m_nSequence >> 8) | 0x80);
    pGuid->Data4[1] = static_cast<uint8_t>(m_nSequence);
    memcpy(pGuid->Data4 + 2, m_abyNoeud, 6);
    return bPremier;
}

}  // namespace kvsys

namespace {
void HorlogeSysteme(int64_t& nSecondes, int64_t& nMicro) {
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    nSecondes = tv.tv_sec;
    nMicro = tv.tv_usec;
}
}  // namespace

int UuidCreate(GUID* pGuid) {
    static kvsys::CGenerateurUUID s_Generateur(HorlogeSysteme);
    if (pGuid == nullptr) return 0;
    return s_Generateur.bCree(pGuid) ? RPC_S_UUID_LOCAL_ONLY : 0;
}

bool IsEqualGUID(const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) == 0; }

// ---------------------------------------------------------------------------
// Rectangles

namespace {
bool bVide(const RECT* pr) { return pr->right <= pr->left || pr->bottom <= pr->top; }
}  // namespace

bool IsRectEmpty(const RECT* pr) { return pr == nullptr || bVide(pr); }
bool bEmule_IsRectEmpty(const RECT* pr) { return IsRectEmpty(pr); }

bool PtInRect(const RECT* pr, POINT pt) {
    return pr != nullptr && pt.x >= pr->left && pt.x < pr->right && pt.y >= pr->top && pt.y < pr->bottom;
}

bool SetRect(RECT* pr, int nLeft, int nTop, int nRight, int nBottom) {
    if (pr == nullptr) return false;
    *pr = RECT{nLeft, nTop, nRight, nBottom};
    return true;
}

bool SetRectEmpty(RECT* pr) { return SetRect(pr, 0, 0, 0, 0); }

bool CopyRect(RECT* pDst, const RECT* pSrc) {
    if (pDst == nullptr || pSrc == nullptr) return false;
    *pDst = *pSrc;
    return true;
}

bool EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

bool InflateRect(RECT* pr, int dx, int dy) {
    if (pr == nullptr) return false;
    pr->left -= dx, pr->right += dx;
    pr->top -= dy, pr->bottom += dy;
    return true;
}

bool OffsetRect(RECT* pr, int dx, int dy) {
    if (pr == nullptr) return false;
    pr->left += dx, pr->right += dx;
    pr->top += dy, pr->bottom += dy;
    return true;
}
bool bEmule_OffsetRect(RECT* pr, int dx, int dy) { return OffsetRect(pr, dx, dy); }

bool IntersectRect(RECT* pDst, const RECT* a, const RECT* b) {
    if (pDst == nullptr || a == nullptr || b == nullptr) return false;
    if (bVide(a) || bVide(b) || a->left >= b->right || b->left >= a->right || a->top >= b->bottom ||
        b->top >= a->bottom) {
        *pDst = RECT{0, 0, 0, 0};
        return false;
    }
    *pDst = RECT{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
                 a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
    return true;
}
bool bEmule_IntersectRect(RECT* pDst, const RECT* a, const RECT* b) { return IntersectRect(pDst, a, b); }

bool UnionRect(RECT* pDst, const RECT* a, const RECT* b) {
    if (pDst == nullptr || a == nullptr || b == nullptr) return false;
    const bool bVideA = bVide(a);
    const bool bVideB = bVide(b);
    if (bVideA && bVideB) {
        *pDst = RECT{0, 0, 0, 0};
        return false;
    }
    if (bVideA) {
        *pDst = *b;
    } else if (bVideB) {
        *pDst = *a;
    } else {
        *pDst = RECT{a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
                     a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom};
    }
    return true;
}

bool SubtractRect(RECT* pDst, const RECT* a, const RECT* b) {
    if (pDst == nullptr || a == nullptr || b == nullptr) return false;
    if (bVide(a)) return false;
    RECT stReste = *a;
    RECT stInter{};
    if (IntersectRect(&stInter, a, b)) {
        if (stInter.left == a->left && stInter.right == a->right) {
            // The second covers the whole width: cut from the top or bottom.
            if (stInter.top == a->top) stReste.top = stInter.bottom;
            else if (stInter.bottom == a->bottom) stReste.bottom = stInter.top;
        } else if (stInter.top == a->top && stInter.bottom == a->bottom) {
            if (stInter.left == a->left) stReste.left = stInter.right;
            else if (stInter.right == a->right) stReste.right = stInter.left;
        }
    }
    if (bVide(&stReste)) {
        *pDst = RECT{0, 0, 0, 0};
        return false;
    }
    *pDst = stReste;
    return true;
}

// ---------------------------------------------------------------------------
// Characters and 8-bit texts

namespace {

// Letters and digits of Windows-1252, one bit per code.
struct CTableAlphaNum {
    uint32_t anBits[8] = {};
    void Ajoute(unsigned a, unsigned b) {
        for (unsigned c = a; c <= b; ++c) anBits[c >> 5] |= 1u << (c & 31);
    }
    constexpr bool bContient(unsigned char c) const { return (anBits[c >> 5] >> (c & 31)) & 1; }
    CTableAlphaNum() {
        Ajoute('0', '9'), Ajoute('A', 'Z'), Ajoute('a', 'z');
        for (unsigned c : {131u, 138u, 140u, 142u, 154u, 156u, 158u, 159u, 178u, 179u, 185u}) Ajoute(c, c);
        Ajoute(192, 214), Ajoute(216, 246), Ajoute(248, 255);
    }
};
const CTableAlphaNum s_TableAlphaNum;

}  // namespace

bool LinuxIsCharAlphaNumericA(char c) { return s_TableAlphaNum.bContient(static_cast<unsigned char>(c)); }
bool bEmule_IsCharAlphaNumericA(char c) { return LinuxIsCharAlphaNumericA(c); }

char* _strset(char* psz, int c) {
    for (char* p = psz; *p != 0; ++p) *p = static_cast<char>(c);
    return psz;
}

char* _strnset(char* psz, int c, size_t n) {
    for (char* p = psz; n > 0 && *p != 0; ++p, --n) *p = static_cast<char>(c);
    return psz;
}

void makepath(char* pszOut, const char* /*pszDrive*/, const char* pszDir, const char* pszName, const char* pszExt) {
    pszOut[0] = 0;
    if (pszDir != nullptr && pszDir[0] != 0) {
        strcpy(pszOut, pszDir);
        if (pszDir[strlen(pszDir) - 1] != '/') strcat(pszOut, "/");
    }
    if (pszName == nullptr) return;
    strcat(pszOut, pszName);
    if (pszExt != nullptr && pszExt[0] != 0) {
        if (pszExt[0] != '.') strcat(pszOut, ".");
        strcat(pszOut, pszExt);
    }
}
