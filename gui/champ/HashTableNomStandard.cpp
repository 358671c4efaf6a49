#include "gui/champ/HashTableNomStandard.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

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

// The keys are the table's own copies, which live as long as their entries.
struct CHashTableNomStandardBase::CIndex {
    std::unordered_map<std::wstring_view, void*> m_clParCle;
};

CHashTableNomStandardBase::~CHashTableNomStandardBase() {
    SupprimeTout();
    delete m_pIndex;
}

void CHashTableNomStandardBase::_AbandonneIndex() {
    delete m_pIndex;
    m_pIndex = nullptr;
    m_bSansIndex = true;
}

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
    if (m_bSansIndex) return;
    try {
        if (!m_pIndex) m_pIndex = new CIndex;
        if (!m_pIndex->m_clParCle.emplace(std::wstring_view(pszCopie, n), pValeur).second) _AbandonneIndex();
    } catch (...) {
        // The entry is in its bucket: without the index the table still answers.
        _AbandonneIndex();
    }
}

bool CHashTableNomStandardBase::bRechercheConst(const wchar_t* pszCle, const wchar_t** ppszCle, void** ppValeur) const {
    if (!pszCle || !*pszCle) return false;
    if (!m_bSansIndex) {
        if (!m_pIndex) return false;
        const auto it = m_pIndex->m_clParCle.find(std::wstring_view(pszCle));
        if (it == m_pIndex->m_clParCle.end()) return false;
        if (ppValeur) *ppValeur = it->second;
        if (ppszCle) *ppszCle = it->first.data();
        return true;
    }
    const void* pCle = nullptr;
    if (!CHashBase::bRechercheConst(pszCle, ppValeur, &pCle)) return false;
    if (ppszCle) *ppszCle = static_cast<const wchar_t*>(pCle);
    return true;
}

bool CHashTableNomStandardBase::bSupprime(const wchar_t* pszCle) {
    if (!pszCle || !*pszCle) return false;
    const void* pCle = nullptr;
    if (!CHashBase::bRechercheConst(pszCle, nullptr, &pCle)) return false;
    if (m_pIndex) m_pIndex->m_clParCle.erase(std::wstring_view(pszCle));
    CHashBase::bSupprime(pszCle);
    delete[] static_cast<const wchar_t*>(pCle);
    // Emptied entry by entry: a key can no longer be doubled.
    if (m_nNbElement == 0) m_bSansIndex = false;
    return true;
}

void CHashTableNomStandardBase::SupprimeTout() {
    if (m_pIndex) m_pIndex->m_clParCle.clear();
    m_bSansIndex = false;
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
