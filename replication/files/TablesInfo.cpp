/*
 * Turns a text list of pairs into a table hashed by name and listed in order of entry. bParseListe
 * cuts the text and hands each pair to _Ajoute, which keeps the entries in one vector and links
 * those of a bucket by index, so the links stay good when the vector moves. bParseTable reads that
 * vector from front to back, whatever the buckets.
 */
#include "replication/files/TablesInfo.h"

#include <cwchar>
#include <string>

namespace {

const size_t kSERIE[] = {17, 53, 97, 193, 389, 769, 1543, 3079, 6151, 12289, 24593, 49157, 98317, 196613,
                         393241, 786433, 1572869, 3145739, 6291469, 12582917, 25165843, 50331653};

// The text between two separators, splitting at every occurrence of sep.
std::vector<std::wstring> Decoupe(const std::wstring& s, const wchar_t* pszSep) {
    // Never returns an empty vector, so the callers may read piece 0: an empty text gives one
    // empty piece, and "a;" cut at ";" gives "a" and an empty one.
    std::vector<std::wstring> v;
    const size_t nSep = pszSep ? wcslen(pszSep) : 0;
    if (nSep == 0) {
        v.push_back(s);
        return v;
    }
    size_t nDebut = 0;
    for (;;) {
        const size_t p = s.find(pszSep, nDebut, nSep);
        if (p == std::wstring::npos) {
            v.push_back(s.substr(nDebut));
            return v;
        }
        v.push_back(s.substr(nDebut, p - nDebut));
        nDebut = p + nSep;
    }
}

}  // namespace

size_t CTablesInfo::s_nTailleSuivante(size_t n) {
    // Strictly greater, so the size always moves on: 0 gives 17 and 17 gives 53. Past the end of
    // the series it doubles plus one.
    for (size_t t : kSERIE)
        if (t > n) return t;
    return n * 2 + 1;
}

uint32_t CTablesInfo::s_dwHash(const wchar_t* psz) {
    uint32_t h = 5381;
    for (; psz && *psz; ++psz) h = h * 33 + static_cast<uint32_t>(*psz);
    return h;
}

void CTablesInfo::_Agrandit() {
    const size_t nSeaux = s_nTailleSuivante(m_tabSeaux.size());
    // A new bucket count changes every remainder, so the old links are dropped and each entry is
    // linked again. The entries keep their index.
    m_tabSeaux.assign(nSeaux, -1);
    for (size_t i = 0; i < m_tabElements.size(); ++i) {
        STElement& e = m_tabElements[i];
        if (!e.bUtilise) continue;
        const size_t k = s_dwHash(e.sStandard.pszGet()) % nSeaux;
        e.nSuivant = m_tabSeaux[k];
        m_tabSeaux[k] = static_cast<int>(i);
    }
    // The pool grows to half the next bucket count when it is full.
    m_tabElements.reserve(s_nTailleSuivante(nSeaux) / 2);
}

void CTablesInfo::_Ajoute(const wchar_t* pszCle, const wchar_t* pszValeur) {
    CTString sStandard;
    sStandard.SetStandard(pszCle);
    if (m_tabSeaux.empty()) _Agrandit();
    size_t k = s_dwHash(sStandard.pszGet()) % m_tabSeaux.size();
    for (int i = m_tabSeaux[k]; i >= 0; i = m_tabElements[static_cast<size_t>(i)].nSuivant) {
        STElement& e = m_tabElements[static_cast<size_t>(i)];
        if (wcscmp(e.sStandard.pszGet(), sStandard.pszGet()) == 0) {
            // A name given twice: the later entry's second name replaces the first's.
            e.sValeur = pszValeur;
            return;
        }
    }
    // Reached only for a new name, so replacing a value never grows the table. With 17 buckets the
    // limit is 8: the ninth name takes it to 53, and the bucket must be worked out again.
    if (static_cast<size_t>(m_nNb) >= m_tabSeaux.size() / 2) {
        _Agrandit();
        k = s_dwHash(sStandard.pszGet()) % m_tabSeaux.size();
    }
    STElement e;
    e.sCle = pszCle;
    e.sStandard.Transfert(sStandard);
    e.sValeur = pszValeur;
    e.bUtilise = true;
    e.nSuivant = m_tabSeaux[k];
    m_tabElements.push_back(std::move(e));
    m_tabSeaux[k] = static_cast<int>(m_tabElements.size() - 1);
    ++m_nNb;
}

bool CTablesInfo::bParseListe(const wchar_t* pszListe, const wchar_t* pszSepChamp, const wchar_t* pszSepEntree) {
    const std::wstring sListe = pszListe ? pszListe : L"";
    if (sListe.empty()) return true;
    std::vector<std::wstring> entrees = Decoupe(sListe, pszSepEntree);
    // One closing separator is allowed. In "a;;" the second one leaves an empty entry, which makes
    // the result false.
    if (entrees.size() > 1 && entrees.back().empty()) entrees.pop_back();
    bool bOk = true;
    for (const std::wstring& sEntree : entrees) {
        const std::vector<std::wstring> champs = Decoupe(sEntree, pszSepChamp);
        // A bad entry does not stop the parse: it is stored too, without its fields after the
        // second, and only the result tells of it.
        if (champs[0].empty() || champs.size() > 2) bOk = false;
        _Ajoute(champs[0].c_str(), champs.size() > 1 ? champs[1].c_str() : L"");
    }
    return bOk;
}

bool CTablesInfo::bParseTable(size_t* pnPosition, const wchar_t** ppszPremier, const wchar_t** ppszSecond) {
    if (!pnPosition) return false;
    // Position 0 opens a walk and reaching the end closes it; on an empty table one call does
    // both. The pointers handed out lead into the entries, so adding to the table during a walk
    // can make them stale.
    if (*pnPosition == 0) ++m_nProfondeur;
    size_t i = *pnPosition;
    while (i < m_tabElements.size() && !m_tabElements[i].bUtilise) ++i;
    if (i >= m_tabElements.size()) {
        --m_nProfondeur;
        *pnPosition = m_tabElements.size();
        return false;
    }
    if (ppszPremier) *ppszPremier = m_tabElements[i].sCle.pszGet();
    if (ppszSecond) *ppszSecond = m_tabElements[i].sValeur.pszGet();
    *pnPosition = i + 1;
    return true;
}
