#include "gui/champ/HashTableNomStandard.h"

#include <cstring>

namespace kvchamp {

uint8_t byMajusculeSansAccentLatin1(uint8_t by) {
    if (by >= 'a' && by <= 'z') return static_cast<uint8_t>(by - ('a' - 'A'));
    if (by < 0xC0) return by;
    // 0xC0 to 0xFF: accented letters to their base letter, both cases.
    static const char s_acBase[] =
        "AAAAAAACEEEEIIII"  // C0-CF
        "DNOOOOO\xD7OUUUUY\xDE\xDF"  // D0-DF
        "AAAAAAACEEEEIIII"  // E0-EF
        "DNOOOOO\xF7OUUUUY\xDEY";  // F0-FF
    return static_cast<uint8_t>(s_acBase[by - 0xC0]);
}

uint32_t dwHashNomStandard(const wchar_t* psz) {
    uint32_t h = 0;
    if (psz)
        for (; *psz; ++psz) h += byMajusculeSansAccentLatin1(static_cast<uint8_t>(static_cast<uint32_t>(*psz) & 0xFFu));
    return h;
}

}  // namespace kvchamp

void CHashTableNomStandardBase::Ajoute(const wchar_t* pszCle, void* pValeur) {
    if (!pszCle || !*pszCle) return;
    const size_t n = std::wcslen(pszCle);
    wchar_t* pszCopie = new wchar_t[n + 1];
    std::wmemcpy(pszCopie, pszCle, n + 1);
    try {
        CHashBase::Ajoute(pszCopie, pValeur);
    } catch (...) {
        delete[] pszCopie;
        throw;
    }
}

bool CHashTableNomStandardBase::bRechercheConst(const wchar_t* pszCle, const wchar_t** ppszCle, void** ppValeur) const {
    if (!pszCle || !*pszCle) return false;
    const void* pCle = nullptr;
    if (!CHashBase::bRechercheConst(pszCle, ppValeur, &pCle)) return false;
    if (ppszCle) *ppszCle = static_cast<const wchar_t*>(pCle);
    return true;
}

bool CHashTableNomStandardBase::bSupprime(const wchar_t* pszCle) {
    if (!pszCle || !*pszCle) return false;
    const void* pCle = nullptr;
    if (!CHashBase::bRechercheConst(pszCle, nullptr, &pCle)) return false;
    CHashBase::bSupprime(pszCle);
    delete[] static_cast<const wchar_t*>(pCle);
    return true;
}

void CHashTableNomStandardBase::SupprimeTout() {
    int nBucket = 0;
    for (;;) {
        void* pValeur = nullptr;
        const void* pCle = nullptr;
        if (m_nNbElement == 0) break;
        CHashBase::SupprimeCourant(&nBucket, &pValeur, &pCle);
        if (!pCle) break;
        delete[] static_cast<const wchar_t*>(pCle);
    }
    CHashBase::SupprimeTout();
}
