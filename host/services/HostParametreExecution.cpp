/*
 * Answers settings reads from a two-level map filled by SetValeur. Both the stored names and the
 * names asked for pass through sMajuscules, so the two sides meet on one spelling. The readers end
 * in psValeur, which must run with the mutex held, and they copy or convert the value before
 * letting the lock go. The ML readers try a first section and key, then fall back to a second
 * pair, then to the default.
 */
#include "host/services/HostParametreExecution.h"

#include <cwchar>
#include <cwctype>

namespace kvhost {

namespace {
// A null name gives an empty string, so a null section reads the same section as L"".
std::wstring sMajuscules(const wchar_t* psz) {
    std::wstring s;
    for (; psz && *psz; ++psz) s += static_cast<wchar_t>(std::towupper(*psz));
    return s;
}

// At most nCapacite - 1 characters and a terminator; the count copied.
int nCopie(const wchar_t* psz, wchar_t* pszDestination, int nCapacite) {
    // With no room even for the terminator nothing is written. With a capacity of 5, "abcdef"
    // leaves "abcd" and a terminator, and 4 is returned. The source must not be null.
    if (!pszDestination || nCapacite <= 0) return 0;
    int n = 0;
    while (psz[n] && n < nCapacite - 1) {
        pszDestination[n] = psz[n];
        ++n;
    }
    pszDestination[n] = L'\0';
    return n;
}

// Passed as the default by nLitEntierSectionML, so that getting it back tells that the first key
// is missing.
constexpr int kABSENT = static_cast<int>(0x8F8F8F8FU);
}  // namespace

CHostParametreExecution& ParametreExecution() {
    static CHostParametreExecution cl;
    return cl;
}

void CHostParametreExecution::SetValeur(const std::wstring& sSection, const std::wstring& sCle,
                                        const std::wstring& sValeur) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sections[sMajuscules(sSection.c_str())][sMajuscules(sCle.c_str())] = sValeur;
}

void CHostParametreExecution::Vide() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sections.clear();
    // A fresh object supplies the defaults, so they are written once, as the member initializers
    // of the class.
    CHostParametreExecution neuf;
    m_sNomApplication = neuf.m_sNomApplication;
    m_sNomStandard = neuf.m_sNomStandard;
    m_sNomPhysique = neuf.m_sNomPhysique;
    m_sCleCryptage = neuf.m_sCleCryptage;
    m_bDisponible = true;
}

// Takes no lock itself: the mutex is not recursive and the callers already hold it. The pointer
// leads into the map and is good only until the lock is released.
const std::wstring* CHostParametreExecution::psValeur(const wchar_t* pszSection, const wchar_t* pszCle) const {
    auto s = m_sections.find(sMajuscules(pszSection));
    if (s == m_sections.end()) return nullptr;
    auto k = s->second.find(sMajuscules(pszCle));
    return k == s->second.end() ? nullptr : &k->second;
}

int CHostParametreExecution::nLitChaineSection(const wchar_t* pszSection, const wchar_t* pszCle,
                                               const wchar_t* pszDefaut, wchar_t* pszDestination, int nCapacite) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::wstring* ps = psValeur(pszSection, pszCle);
    const wchar_t* psz = ps ? ps->c_str() : pszDefaut;
    // A missing value with a null default returns 0 and leaves the destination as it was.
    return psz ? nCopie(psz, pszDestination, nCapacite) : 0;
}

int CHostParametreExecution::nLitChaine(const wchar_t* pszCle, const wchar_t* pszDefaut, wchar_t* pszDestination,
                                        int nCapacite) {
    return nLitChaineSection(L"", pszCle, pszDefaut, pszDestination, nCapacite);
}

int CHostParametreExecution::nLitEntierSection(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::wstring* ps = psValeur(pszSection, pszCle);
    // Conversion stops at the first character that is not a digit: "12ab" gives 12. A stored text
    // without a leading number gives 0, not the default, which serves only for a missing key.
    return ps ? static_cast<int>(std::wcstol(ps->c_str(), nullptr, 10)) : nDefaut;
}

int CHostParametreExecution::nLitEntier(const wchar_t* pszCle, int nDefaut) {
    return nLitEntierSection(L"", pszCle, nDefaut);
}

int CHostParametreExecution::nLitChaineSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1,
                                                 const wchar_t* pszSection2, const wchar_t* pszCle2,
                                                 const wchar_t* pszDefaut, wchar_t* pszDestination, int nCapacite) {
    {
        // The inner block ends this lock before nLitChaineSection takes the mutex again; holding
        // it across that call would deadlock. A first value that is present but empty counts as
        // found and stops the search.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (const std::wstring* ps = psValeur(pszSection1, pszCle1))
            return nCopie(ps->c_str(), pszDestination, nCapacite);
    }
    return nLitChaineSection(pszSection2, pszCle2, pszDefaut, pszDestination, nCapacite);
}

int CHostParametreExecution::nLitChaineML(const wchar_t* pszCle1, const wchar_t* pszCle2, const wchar_t* pszDefaut,
                                          wchar_t* pszDestination, int nCapacite) {
    return nLitChaineSectionML(L"", pszCle1, L"", pszCle2, pszDefaut, pszDestination, nCapacite);
}

int CHostParametreExecution::nLitEntierSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1,
                                                 const wchar_t* pszSection2, const wchar_t* pszCle2, int nDefaut) {
    const int n = nLitEntierSection(pszSection1, pszCle1, kABSENT);
    return n != kABSENT ? n : nLitEntierSection(pszSection2, pszCle2, nDefaut);
}

int CHostParametreExecution::nLitEntierML(const wchar_t* pszCle1, const wchar_t* pszCle2, int nDefaut) {
    return nLitEntierSectionML(L"", pszCle1, L"", pszCle2, nDefaut);
}

}  // namespace kvhost
