// What the ODBC driver's connections ask of the engine context (772-779):
// a database folder written by kvdbload opened as the analysis, the
// folders of the stand-in's database server (kind 12, provider
// "KorvanClientServeurNQ"), their version and databases, the isolation
// level. A server folder holds "version.txt" (the server's version, set by
// the tests), one sub-folder per database (a directory of data files,
// kvdbload --data-files) and, optionally, "utilisateurs.txt": lines
// "user=password"; with it only those logins are accepted.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "host/db/ContexteDB.h"

namespace kvdb {

namespace {
std::wstring sCleServeur(const wchar_t* psz) {
    std::wstring s = psz ? psz : L"";
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}
wchar_t* pszCopieTexte(const std::wstring& s) {
    auto* p = new wchar_t[s.size() + 1];
    std::wmemcpy(p, s.c_str(), s.size() + 1);
    return p;
}
std::string sUTF8Texte(const wchar_t* psz) {
    std::string s;
    bVersUTF8(psz ? psz : L"", &s);
    return s;
}
std::wstring sLarge(const std::string& s) {
    std::wstring w;
    bDepuisUTF8(s, &w);
    return w;
}
}  // namespace

bool CContexteDB::s_bDossierServeur(const wchar_t* pszServeur, std::string* psDossier) {
    std::string s = sUTF8Texte(pszServeur);
    // "folder:port": the port means nothing to a folder.
    const size_t nDeuxPoints = s.rfind(':');
    if (nDeuxPoints != std::string::npos && s.find('/', nDeuxPoints) == std::string::npos) s.resize(nDeuxPoints);
    std::error_code ec;
    if (s.empty() || s[0] != '/' || !std::filesystem::is_directory(s, ec)) return false;
    *psDossier = s;
    return true;
}

bool CContexteDB::bOuvreConnexionServeur(const wchar_t* pszNom, const wchar_t* pszUtilisateur,
                                         const wchar_t* pszMotDePasse, const std::string& sDossier,
                                         const wchar_t* pszBase) {
    std::error_code ec;
    const std::string sBase = sUTF8Texte(pszBase);
    if (sBase.empty() || sBase.find('/') != std::string::npos || sBase == "." || sBase == ".." ||
        !std::filesystem::is_directory(sDossier + "/" + sBase, ec))
        return bEchecFichier(nERREUR_INTROUVABLE, "the server has no database " + sBase);
    std::ifstream f(sDossier + "/utilisateurs.txt");
    if (f) {
        const std::string sLogin = sUTF8Texte(pszUtilisateur) + "=" + sUTF8Texte(pszMotDePasse);
        bool bAccepte = false;
        for (std::string sLigne; std::getline(f, sLigne);) {
            if (!sLigne.empty() && sLigne.back() == '\r') sLigne.pop_back();
            if (sLigne == sLogin) bAccepte = true;
        }
        if (!bAccepte) return bEchecFichier(nERREUR_MOT_DE_PASSE, "login refused by the server");
    }
    m_mapServeurs[sCleServeur(pszNom)] = {sDossier, sDossier + "/" + sBase};
    return true;
}

std::string CContexteDB::sDossierServeur(const wchar_t* pszConnexion) const {
    auto it = m_mapServeurs.find(sCleServeur(pszConnexion));
    return it == m_mapServeurs.end() ? std::string() : it->second.sDossier;
}

std::string CContexteDB::sDossierBaseServeur(const wchar_t* pszConnexion) const {
    auto it = m_mapServeurs.find(sCleServeur(pszConnexion));
    return it == m_mapServeurs.end() ? std::string() : it->second.sBase;
}

bool CContexteDB::vbHOuvreAnalyse(const wchar_t* pszAnalyse, const wchar_t*) {
    const std::string sDossier = sUTF8Texte(pszAnalyse);
    std::error_code ec;
    // Only a folder that holds a database: an empty folder is not made one.
    if (sDossier.empty() || !std::filesystem::is_regular_file(sDossier + "/data.mdb", ec))
        return bEchecFichier(nERREUR_INTROUVABLE, "no database description (analysis) at " + sDossier);
    std::string sErreur;
    std::shared_ptr<CBase> p = CBase::Ouvre(sDossier, &sErreur);
    if (!p) return bEchecFichier(nERREUR_FICHIER, sErreur);
    m_sAnalyse = sDossier;
    m_tabTablesAnalyse.clear();
    m_mapRepertoiresAnalyse.clear();
    for (const STable& t : p->Schema().tabTables)
        if (p->Schema().nTable(t.sNom) >= 0) m_tabTablesAnalyse.push_back(t.sNom);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHListeFichierConnexion(wchar_t** ppszListe, const wchar_t* pszConnexion, int nOptions) {
    if (!ppszListe) return false;
    *ppszListe = nullptr;
    std::vector<std::wstring> noms;
    if (!pszConnexion || !*pszConnexion) {
        if (m_sAnalyse.empty()) return bEchecFichier(nERREUR_INTROUVABLE, "no analysis is open");
        if (nOptions == 256) noms = m_tabTablesAnalyse;
    } else {
        const std::string sBase = sDossierBaseServeur(pszConnexion);
        if (sBase.empty())
            return bEchecFichier(nERREUR_INTROUVABLE, "no server connection " + sUTF8Texte(pszConnexion));
        std::error_code ec;
        if (nOptions == 256)
            for (std::filesystem::directory_iterator it(sBase, ec), fin; !ec && it != fin; it.increment(ec))
                if (it->path().extension() == ".fic" && it->is_regular_file(ec))
                    noms.push_back(sLarge(it->path().stem().string()));
    }
    // In name order, the order the catalogue reports them in.
    std::sort(noms.begin(), noms.end());
    std::wstring s;
    for (const std::wstring& n : noms) {
        if (!s.empty()) s += L"\r\n";
        s += n;
    }
    *ppszListe = pszCopieTexte(s);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHErreurMotDePasse(int* pbMotDePasse) {
    if (!pbMotDePasse) return false;
    *pbMotDePasse = m_nDerniereErreur == nERREUR_MOT_DE_PASSE ? 1 : 0;
    return true;
}

bool CContexteDB::vbHInfoServeur(wchar_t** ppszTexte, const wchar_t* pszConnexion, int nInfo) {
    if (!ppszTexte) return false;
    *ppszTexte = nullptr;
    const std::string sDossier = sDossierServeur(pszConnexion);
    if (sDossier.empty()) return bEchecFichier(nERREUR_INTROUVABLE, "no server connection " + sUTF8Texte(pszConnexion));
    std::wstring s;
    if (nInfo == 2) {
        std::ifstream f(sDossier + "/version.txt");
        std::string sLigne;
        if (!f || !std::getline(f, sLigne)) return bEchecFichier(nERREUR_INTROUVABLE, "the server gives no version");
        if (!sLigne.empty() && sLigne.back() == '\r') sLigne.pop_back();
        s = sLarge(sLigne);
    } else if (nInfo == 3) {
        std::vector<std::wstring> bases;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(sDossier, ec), fin; !ec && it != fin; it.increment(ec))
            if (it->is_directory(ec) && it->path().filename().string()[0] != '.')
                bases.push_back(sLarge(it->path().filename().string()));
        std::sort(bases.begin(), bases.end());
        for (const std::wstring& b : bases) {
            if (!s.empty()) s += L"\t";
            s += b;
        }
    } else {
        return bEchecFichier(nERREUR_FICHIER, "unknown server information");
    }
    *ppszTexte = pszCopieTexte(s);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHNiveauIsolation(const wchar_t*, int nNiveau) {
    m_nNiveauIsolation = nNiveau;
    m_nDerniereErreur = 0;
    return true;
}

}  // namespace kvdb
