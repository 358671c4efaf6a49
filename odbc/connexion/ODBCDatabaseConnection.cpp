#include "odbc/connexion/ODBCDatabaseConnection.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/abi/IDataAccess.h"
#include "base/abi/INQContext.h"
#include "base/errors/XError.h"
#include "base/files/KVFile.h"
#include "base/platform/UTF8.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "odbc/chargement/ErreurModule401.h"
#include "odbc/chargement/ModuleNQO.h"
#include "odbc/chargement/NQLoad.h"
#include "odbc/connexion/ODBCEnvironment.h"
#include "odbc/descripteur/ODBCDescriptorRecord.h"

namespace {
// The engine's mode for every file (HMode "*"), handed as the engine wants it.
constexpr int nMODE_FICHIERS = 1031;
constexpr int nMETHODE_BLOCAGE = 1020;
constexpr int nOPTION_FICHIERS = 256;
constexpr int nOPTION_VUES = 1024;
constexpr int nOPTION_SERVEUR_2 = 2097152;
constexpr int nPROPRIETE_CONNEXION = 93;
constexpr int nINDICE_PROPRIETE_CONNEXION = 27;
constexpr int nACCES_SERVEUR = 3;
constexpr int nINFO_VERSION = 2;
constexpr int nINFO_BASES = 3;
constexpr uint32_t nID_FICHIER_DONNEES = 0x70001;
constexpr int nVERSION_SERVEUR_MIN = 17;

const wchar_t* pszOuNul(const CStringParameter& p) { return p.bDefini() ? p.sGetValeur().c_str() : nullptr; }

std::string sUTF8(const std::wstring& s) {
    std::string r(s.size() * 4 + 1, '\0');
    const int n = UTF8_nEncode(s.c_str(), static_cast<int>(s.size()), r.data(), static_cast<int>(r.size()));
    r.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return r;
}
std::wstring sLarge(const std::string& s) {
    std::wstring r(s.size() + 1, L'\0');
    const int n = UTF8_nDecode(s.data(), static_cast<int>(s.size()), r.data(), static_cast<int>(r.size()));
    r.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return r;
}

// The lines of a text cut at CR LF (or LF), empty lines left out.
template <class F>
bool bPourLignes(const wchar_t* psz, wchar_t cSeparateur, F fn) {
    if (!psz) return true;
    std::wstring s;
    for (const wchar_t* p = psz;; ++p) {
        if (*p == 0 || *p == cSeparateur || (cSeparateur == L'\n' && *p == L'\r')) {
            if (!s.empty() && !fn(s)) return false;
            s.clear();
            if (*p == 0) return true;
        } else {
            s += *p;
        }
    }
}
}  // namespace

CODBCDatabaseConnection::CODBCDatabaseConnection() = default;

CODBCDatabaseConnection::~CODBCDatabaseConnection() {
    ReleaseContextNQ();
    if (m_pclEnvironnement) m_pclEnvironnement->RetireConnexion(this);
}

bool CODBCDatabaseConnection::bPrendContexte(CODBCError* pclDiagnostic) {
    _CXErrorModule401 clErreur;
    INQContextExtended* pi = gpclNQLoad ? gpclNQLoad->piGetNQContext(&clErreur) : nullptr;
    if (pi) {
        // The proxy takes its own reference; the loader's is given back.
        m_clContexte.Init(pi);
        pi->vdwRelease();
        return true;
    }
    if (!clErreur.bEstErreur() && gpclNQLoad) gpclNQLoad->RemplitErreurChargement(&clErreur);
    if (pclDiagnostic) {
        pclDiagnostic->SetLastError(L"S1001", &clErreur, NQOMSG_CONNEXION_ECHOUEE);
        if (!clErreur.bEstErreur()) pclDiagnostic->AddErrorInfo(L"The database engine gives no context.");
    }
    return false;
}

bool CODBCDatabaseConnection::bInitContextNQ(CODBCEnvironment* pclEnvironnement) {
    m_pclEnvironnement = pclEnvironnement;
    return bPrendContexte(pclEnvironnement ? &pclEnvironnement->m_clErreur : nullptr);
}

bool CODBCDatabaseConnection::bContexteOuDiagnostic() {
    return m_clContexte.piGetNQContext() || bPrendContexte(&m_clErreur);
}

void CODBCDatabaseConnection::__bCleanup() {
    m_clCacheSchema.Vide();
}

void CODBCDatabaseConnection::ReleaseContextNQ() {
    if (!m_clContexte.piGetNQContext()) return;
    __bCleanup();
    m_clContexte.Init(nullptr);
}

void CODBCDatabaseConnection::EchecConnexion() {
    INQContext* pi = m_clContexte.piGetNQContext();
    m_clErreur.SetConnectionFailed(pi ? pi->vpclGetLastError() : nullptr);
}

const wchar_t* CODBCDatabaseConnection::pszGetCatalog() const {
    if (m_clInfo.m_clANA.bDefiniNonVide()) return m_clInfo.m_clANA.sGetValeur().c_str();
    return m_sRepertoireDonnees.c_str();
}

STDescriptionTable::ETypeTableNQ CODBCDatabaseConnection::eGetTypeForTable(const wchar_t* pszNom) const {
    if (!pszNom) return STDescriptionTable::TABLE_FICHIER;
    for (const STDescriptionTable& t : m_tabTables)
        if (t.sNom.size() == std::wcslen(pszNom) && wcscasecmp(t.sNom.c_str(), pszNom) == 0) return t.eType;
    return STDescriptionTable::TABLE_FICHIER;
}

void CODBCDatabaseConnection::s_ConstruitNomLogiqueCS(const wchar_t* pszFichier, std::wstring* psLogique) {
    std::wstring s = pszFichier ? pszFichier : L"";
    for (wchar_t& c : s)
        if (c == L'\\') c = L'/';
    const size_t nBarre = s.rfind(L'/');
    std::wstring sRepertoire = nBarre == std::wstring::npos ? L"" : s.substr(0, nBarre + 1);
    std::wstring sNom = nBarre == std::wstring::npos ? s : s.substr(nBarre + 1);
    const size_t nPoint = sNom.rfind(L'.');
    if (nPoint != std::wstring::npos && nPoint > 0) sNom.resize(nPoint);
    *psLogique = sRepertoire + sNom;
}

bool CODBCDatabaseConnection::bConnect() {
    if (!m_clContexte.piGetNQContext()) return false;
    // A handle connected before (the manager reconnects a handle after
    // SQLDisconnect, which keeps everything) starts on a new context: the
    // files the last connection declared and opened are not in the way.
    if (m_bConnecte) {
        ReleaseContextNQ();
        if (!bPrendContexte(&m_clErreur)) return false;
    }
    m_bConnecte = true;
    m_bFichierIgnore = false;
    m_clContexte.HMode(L"*", nMODE_FICHIERS, nMETHODE_BLOCAGE);
    // The mode follows the description alone: the data directory an earlier
    // connection of the handle kept (which the catalogue name falls back
    // to) is no analysis, and the manager reconnects a handle after
    // SQLDisconnect.
    const std::wstring sCatalogue = m_clInfo.m_clANA.bDefiniNonVide() ? m_clInfo.m_clANA.sGetValeur() : L"";
    const bool bServeur = m_clInfo.m_clServerName.bDefiniNonVide();
    bool b;
    if (!sCatalogue.empty() && !bServeur) {
        m_bServeur = 0;
        b = __bConnectNQClassicKVD(sCatalogue.c_str(), pszOuNul(m_clInfo.m_clREP));
    } else if (bServeur) {
        m_bServeur = 1;
        const wchar_t* pszMotDePasse = m_clInfo.m_clPWD.bDefini()     ? m_clInfo.m_clPWD.sGetValeur().c_str()
                                       : m_clInfo.m_clPWDXX.bDefini() ? m_clInfo.m_clPWDXX.sGetValeur().c_str()
                                                                      : nullptr;
        b = __bConnectNQCS(m_clInfo.m_clServerName.sGetValeur().c_str(), pszOuNul(m_clInfo.m_clServerPort),
                           pszOuNul(m_clInfo.m_clDatabase), pszOuNul(m_clInfo.m_clUID), pszMotDePasse);
    } else {
        m_bServeur = 0;
        b = __bConnectNQClassicSansKVD(pszOuNul(m_clInfo.m_clREP));
    }
    return b && __bDecritSchema();
}

bool CODBCDatabaseConnection::__bConnectNQClassicSansKVD(const wchar_t* pszRepertoire) {
    m_tabTables.clear();
    m_tabBases.clear();
    std::wstring sRepertoire = pszRepertoire ? pszRepertoire : L"";
    // The description keeps a directory with a final backslash: the
    // engine's paths take slashes.
    for (wchar_t& c : sRepertoire)
        if (c == L'\\') c = L'/';
    while (sRepertoire.size() > 1 && sRepertoire.back() == L'/') sRepertoire.pop_back();
    std::error_code ec;
    const std::filesystem::path chemin(sUTF8(sRepertoire));
    if (sRepertoire.empty() || !std::filesystem::is_directory(chemin, ec)) {
        // A missing directory is the user's error to see.
        m_clErreur.SetLastErrorMsg(L"08001", NQOMSG_CONNEXION_ECHOUEE);
        m_clErreur.AddErrorInfo((L"The data directory does not exist: " + sRepertoire).c_str());
        return false;
    }
    std::vector<std::wstring> entrees;
    for (std::filesystem::directory_iterator it(chemin, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->is_regular_file(ec)) entrees.push_back(sLarge(it->path().filename().string()));
    if (entrees.empty()) {
        m_clErreur.SetLastErrorMsg(L"08001", NQOMSG_CONNEXION_ECHOUEE);
        m_clErreur.AddErrorInfo((L"The data directory holds no file: " + sRepertoire).c_str());
        return false;
    }
    if (!m_clContexte.HChangeRep(L"*", sRepertoire.c_str())) {
        EchecConnexion();
        return false;
    }
    std::sort(entrees.begin(), entrees.end());
    for (const std::wstring& sEntree : entrees) {
        const std::wstring sChemin = sRepertoire + L"/" + sEntree;
        if (CKVFile::dwIdFichierInconnu(sChemin.c_str()) != nID_FICHIER_DONNEES) continue;
        std::wstring sLogique = sEntree;
        const size_t nPoint = sLogique.rfind(L'.');
        if (nPoint != std::wstring::npos && nPoint > 0) sLogique.resize(nPoint);
        if (m_clContexte.HDeclareExterne(sChemin.c_str(), sLogique.c_str(), nullptr)) {
            m_tabTables.push_back({STDescriptionTable::TABLE_FICHIER, sLogique});
            continue;
        }
        EchecConnexion();
        if (m_clContexte.HErreurMotDePasse()) {
            m_bFichierIgnore = true;
            continue;
        }
        return false;
    }
    m_tabBases.push_back(sRepertoire);
    m_sRepertoireDonnees = sRepertoire;
    return true;
}

bool CODBCDatabaseConnection::__bConnectNQClassicKVD(const wchar_t* pszAnalyse, const wchar_t* pszRepertoire) {
    m_tabTables.clear();
    m_tabBases.clear();
    if (!m_clContexte.HOuvreAnalyse(pszAnalyse, nullptr)) {
        EchecConnexion();
        return false;
    }
    if (!pszRepertoire || !*pszRepertoire) return true;
    std::wstring sRepertoire = pszRepertoire;
    for (wchar_t& c : sRepertoire)
        if (c == L'\\') c = L'/';
    while (sRepertoire.size() > 1 && sRepertoire.back() == L'/') sRepertoire.pop_back();
    m_tabBases.push_back(sRepertoire);
    wchar_t* pszListe = nullptr;
    if (!m_clContexte.HListeFichier(&pszListe, nullptr, nOPTION_FICHIERS)) {
        m_sRepertoireDonnees = sRepertoire;
        return true;
    }
    const bool b = bPourLignes(pszListe, L'\n', [&](const std::wstring& sFichier) {
        m_tabTables.push_back({STDescriptionTable::TABLE_FICHIER, sFichier});
        CAny clConnexion;
        std::wstring sConnexion;
        if (m_clContexte.HGetPropriete(&clConnexion, sFichier.c_str(), nINDICE_PROPRIETE_CONNEXION,
                                       nPROPRIETE_CONNEXION)) {
            CXYString<wchar_t> s;
            if (clConnexion.__nFillString(s, nullptr) == 0 && s.pszGet()) sConnexion = s.pszGet();
        }
        if (sConnexion.empty() && !m_clContexte.HChangeRep(sFichier.c_str(), sRepertoire.c_str())) {
            EchecConnexion();
            return false;
        }
        return true;
    });
    m_clContexte.DeleteString(&pszListe);
    if (!b) return false;
    m_sRepertoireDonnees = sRepertoire;
    return true;
}

bool CODBCDatabaseConnection::__bConnectNQCS(const wchar_t* pszServeur, const wchar_t* pszPort,
                                             const wchar_t* pszBase, const wchar_t* pszUtilisateur,
                                             const wchar_t* pszMotDePasse) {
    m_sNomConnexion = pszBase ? pszBase : L"";
    m_tabTables.clear();
    m_tabBases.clear();
    std::wstring sSource = pszServeur ? pszServeur : L"";
    if (pszPort && *pszPort) sSource += std::wstring(L":") + pszPort;
    if (!m_clContexte.HOuvreConnexion(m_sNomConnexion.c_str(), pszUtilisateur, pszMotDePasse, sSource.c_str(),
                                      pszBase, L"KorvanClientServeurNQ", nACCES_SERVEUR, L"DB_EXIST", 0)) {
        EchecConnexion();
        return false;
    }
    wchar_t* pszVersion = nullptr;
    m_nVersionServeur = 0;
    if (m_clContexte.HInfoServeur(&pszVersion, m_sNomConnexion.c_str(), nINFO_VERSION) && pszVersion) {
        std::wstring s = pszVersion;
        s = s.substr(0, s.find(L'.'));
        wchar_t* pszFin = nullptr;
        const long n = std::wcstol(s.c_str(), &pszFin, 10);
        m_nVersionServeur = pszFin && *pszFin == 0 && !s.empty() && n > 0 && n < 100000 ? static_cast<int>(n) : 0;
    }
    m_clContexte.DeleteString(&pszVersion);
    if (m_nVersionServeur < nVERSION_SERVEUR_MIN) {
        _CXErrorModule401 clErreur(NQOERR_SERVEUR_ANCIEN);
        m_clErreur.SetConnectionFailed(&clErreur);
        return false;
    }
    __RemplitListeBasesDonnees();
    m_sRepertoireDonnees = m_sNomConnexion;
    return __bRemplitListeTable(STDescriptionTable::TABLE_FICHIER) &&
           __bRemplitListeTable(STDescriptionTable::TABLE_SERVEUR);
}

void CODBCDatabaseConnection::__RemplitListeBasesDonnees() {
    wchar_t* pszListe = nullptr;
    if (!m_clContexte.HInfoServeur(&pszListe, m_sNomConnexion.c_str(), nINFO_BASES)) return;
    bPourLignes(pszListe, L'\t', [&](const std::wstring& s) {
        m_tabBases.push_back(s);
        return true;
    });
    m_clContexte.DeleteString(&pszListe);
}

bool CODBCDatabaseConnection::__bRemplitListeTable(int eType) {
    const int nOption = eType == STDescriptionTable::TABLE_VUE      ? nOPTION_VUES
                        : eType == STDescriptionTable::TABLE_SERVEUR ? nOPTION_SERVEUR_2
                                                                     : nOPTION_FICHIERS;
    wchar_t* pszListe = nullptr;
    if (!m_clContexte.HListeFichier(&pszListe, m_sNomConnexion.c_str(), nOption)) {
        EchecConnexion();
        return false;
    }
    const bool b = bPourLignes(pszListe, L'\n', [&](const std::wstring& sNom) {
        const std::wstring sPhysique = eType == STDescriptionTable::TABLE_SERVEUR ? sNom + L".fic" : sNom;
        std::wstring sLogique;
        s_ConstruitNomLogiqueCS(sPhysique.c_str(), &sLogique);
        if (eType != STDescriptionTable::TABLE_VUE &&
            !m_clContexte.piGetNQContext()->vbHDeclareFichierConnexion(sPhysique.c_str(), sLogique.c_str(),
                                                                       m_sNomConnexion.c_str())) {
            EchecConnexion();
            if (m_clContexte.HErreurMotDePasse()) {
                m_bFichierIgnore = true;
                return true;
            }
            return false;
        }
        m_tabTables.push_back({static_cast<STDescriptionTable::ETypeTableNQ>(eType), sLogique});
        return true;
    });
    m_clContexte.DeleteString(&pszListe);
    return b;
}

bool CODBCDatabaseConnection::__bDecritSchema() {
    INQContext* piContexte = m_clContexte.piGetNQContext();
    if (!piContexte) return false;
    // The files of an earlier connection of the handle are described again
    // in the new context: their accesses go.
    m_clCacheSchema.Vide();
    CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
    if (NQO_bDecritSchema(piContexte, CInformationDLL::ms_piLibShop, &clErreur)) return true;
    m_clErreur.SetLastError(L"HY000", &clErreur, NQOMSG_CONNEXION_ECHOUEE);
    return false;
}

IDataAccess* CODBCDatabaseConnection::piGetDataAccessTableSchema(const STCleSchema& clCle, CXError* pclErreur,
                                                                 const STParamRemplissageSchema* pstRequete) {
    INQContext* piContexte = m_clContexte.piGetNQContext();
    if (!piContexte) return nullptr;
    STConnexionSchema stConnexion;
    for (const STDescriptionTable& t : m_tabTables) stConnexion.tabTables.push_back({static_cast<int>(t.eType), t.sNom});
    stConnexion.sCatalogue = pszGetCatalog();
    stConnexion.bODBC3 = !m_pclEnvironnement || m_pclEnvironnement->bODBC3();
    stConnexion.stTypes.pfnTypeSQL = [](int nType, bool b3) -> int { return nTradNqSql(nType, b3); };
    stConnexion.stTypes.pfnNomType = [](int nType) { return pszGetTypeName(static_cast<SQLSMALLINT>(nType)); };
    const STParamRemplissageSchema stVide;
    const STParamRemplissageSchema& stRequete = pstRequete ? *pstRequete : stVide;
    return NQO_piGetDataAccessTableSchema(
        piContexte, m_clCacheSchema, clCle, pstRequete != nullptr, pclErreur,
        [&](IDataAccess* pi, const STRemplissageTableSchema& stTable) {
            std::vector<CLigneSchema> tabLignes;
            return NQO_bLignesSchema(stTable.eRemplissage, piContexte, stConnexion, stRequete, tabLignes, pclErreur) &&
                   NQO_bEcritLignes(pi, stTable, tabLignes, pclErreur);
        });
}

bool CODBCDatabaseConnection::bStartTransaction() {
    if (m_bAutoCommit) return true;
    if (!m_clContexte.piGetNQContext()) return false;
    std::wstring sJournal;
    if (!m_bServeur) {
        sJournal = m_sRepertoireDonnees;
        if (!sJournal.empty() && sJournal.back() != L'/') sJournal += L'/';
        sJournal += L"transaction.trs";
    }
    return m_clContexte.HTransactionDebut(m_bServeur ? nullptr : sJournal.c_str(), nullptr, 0);
}

bool CODBCDatabaseConnection::bCommitTransaction() {
    if (m_bAutoCommit) return true;
    if (!m_clContexte.piGetNQContext()) return false;
    const bool b = m_clContexte.HTransactionFin(0);
    bStartTransaction();
    return b;
}

bool CODBCDatabaseConnection::bRollbackTransaction() {
    if (m_bAutoCommit) return true;
    if (!m_clContexte.piGetNQContext()) return false;
    const bool b = m_clContexte.HTransactionAnnule(0);
    bStartTransaction();
    return b;
}

void CODBCDatabaseConnection::SetAutoCommit(int bActif) {
    if (bActif) {
        // Back to autocommit: the open transaction is committed (left open,
        // its writes would be undone at the disconnection).
        if (!m_bAutoCommit && m_clContexte.piGetNQContext()) m_clContexte.HTransactionFin(0);
        m_bAutoCommit = 1;
        return;
    }
    const bool bEtait = m_bAutoCommit != 0;
    m_bAutoCommit = 0;
    if (bEtait) bStartTransaction();
}

void CODBCDatabaseConnection::SetNiveauIsolation(int nNiveau) {
    m_nIsolation = nNiveau;
    if (m_clContexte.piGetNQContext()) m_clContexte.HNiveauIsolation(m_sNomConnexion.c_str(), nNiveau);
}
