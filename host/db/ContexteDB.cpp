#include "host/db/ContexteDB.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kvdb {

namespace {

std::wstring sCleNom(const std::wstring& s) {
    std::wstring r = s;
    for (wchar_t& c : r)
        if (c >= L'a' && c <= L'z') c -= 32;
    return r;
}

}  // namespace

void CContexteDB::Attache(CAccesTable* p) { m_mapAcces[sCleNom(p->Table().sNom)] = p; }

void CContexteDB::Detache(CAccesTable* p) {
    auto it = m_mapAcces.find(sCleNom(p->Table().sNom));
    if (it != m_mapAcces.end() && it->second == p) m_mapAcces.erase(it);
}

bool CContexteDB::bRefus(const std::string& s) {
    m_sErreur = s;
    m_nDerniereErreur = nERREUR_MEMO;
    return false;
}

CAccesTable* CContexteDB::pAcces(const wchar_t* pszFichier, const wchar_t* pszRubrique, int* pnRubrique) {
    if (!pszFichier || !pszRubrique) return bRefus("no data file or item named"), nullptr;
    auto it = m_mapAcces.find(sCleNom(pszFichier));
    if (it == m_mapAcces.end()) return bRefus("no access to that data file in the context"), nullptr;
    int n = it->second->Table().nRubrique(pszRubrique);
    if (n < 0 || !bMemoType(it->second->Table().tabRubriques[n].nType)) return bRefus("no memo item of that name"), nullptr;
    if (it->second->bEnDehors()) return bRefus("no current record"), nullptr;
    *pnRubrique = n;
    return it->second;
}

bool CContexteDB::vbLitMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const uint8_t** ppbyContenu,
                            uint32_t* pnTaille) {
    int nRubrique;
    CAccesTable* p = pAcces(pszFichier, pszRubrique, &nRubrique);
    if (!p || !ppbyContenu || !pnTaille) return false;
    SValeur v = p->Valeur(nRubrique);
    std::string s = v.eGenre == EGenre::Octets ? v.sOctets : sTexteValeur(v);
    if (s.size() > UINT32_MAX) return bRefus("memo too large");
    std::string& sGarde = m_mapLus[{sCleNom(pszFichier), sCleNom(pszRubrique)}];
    sGarde = std::move(s);
    *ppbyContenu = reinterpret_cast<const uint8_t*>(sGarde.data());
    *pnTaille = static_cast<uint32_t>(sGarde.size());
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbEcritMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData,
                              uint32_t nTaille) {
    int nRubrique;
    CAccesTable* p = pAcces(pszFichier, pszRubrique, &nRubrique);
    if (!p || (!pData && nTaille)) return false;
    return bEcritMemoSur(p, pszFichier, pszRubrique, nRubrique,
                         std::string(static_cast<const char*>(pData), nTaille));
}

bool CContexteDB::bEcritMemoSur(CAccesTable* p, const wchar_t* pszFichier, const wchar_t* pszRubrique, int nRubrique,
                                std::string&& s) {
    const int nType = p->Table().tabRubriques[nRubrique].nType;
    SValeur v;
    if (eGenreType(nType) == EGenre::Octets) {
        v = SValeur::Octets(std::move(s));
    } else {
        std::wstring w;
        if (!bDepuisUTF8(s, &w)) return bRefus("a text memo must be UTF-8");
        v = SValeur::Texte(eGenreType(nType), w);
        std::string sForme;
        if (eGenreType(nType) == EGenre::Texte8 && !bAjouteForme(sForme, {2, 0, false}, v))
            return bRefus("text has a character outside code page 1252");
    }
    CEcriture e(m_pBase, m_pProprietaire);
    if (!e.bEcritMemo(m_pBase->Schema().nTable(p->Table().sNom), p->nNumeroCourant(), nRubrique, v) || !e.bValide())
        return bRefus(e.sErreur());
    m_mapLus.erase({sCleNom(pszFichier), sCleNom(pszRubrique)});
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbEcritMemoFichier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const wchar_t* pszChemin) {
    // The target first (a memo item, a current record), then the file's
    // size, before anything is allocated.
    int nRubrique;
    CAccesTable* p = pAcces(pszFichier, pszRubrique, &nRubrique);
    if (!p) return false;
    std::string sChemin;
    if (!pszChemin || !*pszChemin || !bVersUTF8(pszChemin, &sChemin)) return bRefus("no file named to read the memo from");
    // The whole file is read before anything is written: a file that cannot
    // be read (or only in part) leaves the memo as it was.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sChemin, ec)) return bRefus("cannot read the memo's file " + sChemin);
    const uintmax_t nTaille = std::filesystem::file_size(sChemin, ec);
    if (ec) return bRefus("cannot read the memo's file " + sChemin);
    if (nTaille > nTAILLE_MEMO_FICHIER_MAX) return bRefus("the memo's file is too large: " + sChemin);
    std::ifstream f(sChemin, std::ios::binary);
    if (!f) return bRefus("cannot read the memo's file " + sChemin);
    std::string s(static_cast<size_t>(nTaille), '\0');
    f.read(s.data(), static_cast<std::streamsize>(nTaille));
    // Exactly the size the file had, with no read error (a file that grew
    // meanwhile is read as it was sized).
    if (f.bad() || static_cast<uintmax_t>(f.gcount()) != nTaille) return bRefus("cannot read the memo's file " + sChemin);
    return bEcritMemoSur(p, pszFichier, pszRubrique, nRubrique, std::move(s));
}

bool CContexteDB::vbDeclareDescription(INQTableDescription* pi) {
    const STable* pt = m_pfnLecteur && pi ? m_pfnLecteur(pi) : nullptr;
    auto refus = [&](const std::string& s) {
        m_sErreur = s;
        m_nDerniereErreur = nERREUR_FICHIER;
        return false;
    };
    if (!pt) return refus("not a table description of the engine");
    std::string sErr;
    if (!bNomValide(pt->sNom, &sErr)) return refus(sErr);
    if (pt->tabRubriques.empty()) return refus("a table needs at least one item");
    m_mapDeclarations[sCleNom(pt->sNom.c_str())] = *pt;
    m_nDerniereErreur = 0;
    return true;
}

int CContexteDB::vnFichierExiste(const wchar_t* pszNom) {
    if (!pszNom) return -1;
    return m_pBase->Schema().nTable(pszNom) >= 0 ? 1 : 0;
}

void CContexteDB::vLibereDeclaration(const wchar_t* pszNom) {
    if (pszNom) m_mapDeclarations.erase(sCleNom(pszNom));
}

bool CContexteDB::vbCreeFichier(const wchar_t* pszNom, int) {
    auto it = pszNom ? m_mapDeclarations.find(sCleNom(pszNom)) : m_mapDeclarations.end();
    std::string sErr = "no declaration of that name";
    if (it != m_mapDeclarations.end() && m_pBase->bCreeTable(it->second, &sErr)) {
        m_mapDeclarations.erase(it);
        m_nDerniereErreur = 0;
        return true;
    }
    m_sErreur = sErr;
    m_nDerniereErreur = nERREUR_FICHIER;
    return false;
}

bool CContexteDB::vbSupprimeFichier(int, const wchar_t* pszNom) {
    std::string sErr = "no data file named";
    int n = pszNom ? m_pBase->Schema().nTable(pszNom) : -1;
    // A table that views read stays while they do.
    if (n >= 0) {
        std::vector<std::wstring> tabVues = m_pBase->tabVuesDependantes(pszNom);
        if (!tabVues.empty()) {
            std::string sVue;
            for (wchar_t c : tabVues[0]) sVue += c < 128 ? static_cast<char>(c) : '?';
            m_sErreur = "the view " + sVue + " depends on the data file";
            m_nDerniereErreur = nERREUR_FICHIER;
            return false;
        }
    }
    if (n >= 0 && m_pBase->bSupprimeTable(n, &sErr)) {
        m_nDerniereErreur = 0;
        return true;
    }
    if (n < 0 && pszNom) sErr = "no data file of that name";
    m_sErreur = sErr;
    m_nDerniereErreur = nERREUR_FICHIER;
    return false;
}

}  // namespace kvdb
