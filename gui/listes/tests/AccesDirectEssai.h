// What the direct-access tests and benchmark share: the rows of the SQLite
// copy of a CLIENT table in the order of an item (ties in record order, as
// the engine's keys), lists bound to CLIENT, and for the benchmark a CLIENT
// data file of n records loaded by the fixture loader into the engine
// stand-in (the tests load theirs through kvmoteuressai::CMoteurEssai).
// Record r (from 1) of the benchmark's file has IDClient = a permutation of
// 1..n (key order differs from record order) and Nom = "N" + three digits
// (many records per name).
#pragma once
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/StyleListe.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ElemListe.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace kvaccesdirectessai {

inline const kvdb::CContexteDB::SFabriqueErreur gstFabriqueErreur = {
    [] { return new CXError(static_cast<const _stMyModuleInfo*>(nullptr)); },
    [](CXError* pcl, int nCode, const wchar_t* pszMessage) {
        pcl->RAZ();
        pcl->SetErrorLevel(ERRORLEVEL_FATALE);
        pcl->SetUserErrorCode(static_cast<unsigned>(nCode));
        pcl->AddUserMessageNoFormat(pszMessage);
        pcl->SetSystemErrorMessage(nCode, pszMessage);
    },
    [](CXError* pcl) { delete pcl; },
    // The context's severity of each code
    [](CXError* pcl, int nGravite) {
        pcl->SetErrorLevel(nGravite == 3 ? ERRORLEVEL_FATALE : ERRORLEVEL_NONFATALE);
    },
};

// The IDClient of record r (1..n): a permutation when n is no multiple of 7919.
inline int64_t nIDClient(int64_t r, int64_t n) { return ((r - 1) * 7919) % n + 1; }

// The IDClient texts of n records from offset k in the order of the item
// (ties in record order), as SQLite gives them from its copy.
inline std::vector<std::wstring> tabSQLite(sqlite3* pdb, const char* pszOrdre, int64_t k, int64_t n,
                                           bool bCroissant = true) {
    std::vector<std::wstring> tab;
    const std::string s = std::string("SELECT IDClient FROM CLIENT ORDER BY ") + pszOrdre + (bCroissant ? "" : " DESC") +
                          ", rowid" + (bCroissant ? "" : " DESC") + " LIMIT " + std::to_string(n) + " OFFSET " +
                          std::to_string(k);
    sqlite3_stmt* p = nullptr;
    if (sqlite3_prepare_v2(pdb, s.c_str(), -1, &p, nullptr) != SQLITE_OK) return tab;
    while (sqlite3_step(p) == SQLITE_ROW) tab.push_back(std::to_wstring(sqlite3_column_int64(p, 0)));
    sqlite3_finalize(p);
    return tab;
}

// The 0-based rank along Nom (ties in record order) of the record of that
// IDClient, by SQLite.
inline int64_t nRangNom(sqlite3* pdb, const std::wstring& sID) {
    const std::string s =
        "SELECT COUNT(*) FROM CLIENT c2, CLIENT c1 WHERE c1.IDClient = " + std::string(sID.begin(), sID.end()) +
        " AND (c2.Nom < c1.Nom OR (c2.Nom = c1.Nom AND c2.rowid < c1.rowid))";
    sqlite3_stmt* p = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(pdb, s.c_str(), -1, &p, nullptr) != SQLITE_OK) return n;
    if (sqlite3_step(p) == SQLITE_ROW) n = sqlite3_column_int64(p, 0);
    sqlite3_finalize(p);
    return n;
}

// The benchmark's loaded data: folder, database, context, SQLite copy.
class CFichierClients {
public:
    explicit CFichierClients(int64_t n) : m_n(n) {
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
        kvdb::CContexteDB::SetFabriqueErreur(&gstFabriqueErreur);
        char sz[] = "/tmp/kvaccesdirectXXXXXX";
        if (::mkdtemp(sz)) m_sDossier = sz;
        std::string sCSV = "IDClient,Nom\n";
        sCSV.reserve(static_cast<size_t>(n) * 16);
        char szLigne[64];
        for (int64_t r = 1; r <= n; ++r) {
            std::snprintf(szLigne, sizeof szLigne, "%lld,N%03lld\n", static_cast<long long>(nIDClient(r, n)),
                          static_cast<long long>((r * 37) % 1000));
            sCSV += szLigne;
        }
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/.kvdb";
        ch.sSchema = "table CLIENT\nitem IDClient 5\nitem Nom 2 30\nkey IDClient unique\nkey Nom\n";
        ch.mapCSV[L"CLIENT"] = sCSV;
        ch.sFichierSQLite = sSQLite();
        m_pBase = kvdb::pCharge(ch, &m_sErreur);
        if (!m_pBase) return;
        m_pContexte = std::make_unique<kvdb::CContexteDB>(m_pBase);
        const std::string sChemin = m_sDossier + "/client.fic";
        const std::string sEntete = kvdb::sEnteteDonnees(L"CLIENT");
        if (FILE* pf = std::fopen(sChemin.c_str(), "wb")) {
            std::fwrite(sEntete.data(), 1, sEntete.size(), pf);
            std::fclose(pf);
        }
        const std::wstring sCheminW(sChemin.begin(), sChemin.end());
        if (!m_pContexte->vbHDeclareFichier(L"CLIENT", sCheminW.c_str(), L"")) m_sErreur = "declare";
        sqlite3_open_v2(sSQLite().c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr);
    }
    ~CFichierClients() {
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        m_pContexte.reset();
        m_pBase.reset();
        std::error_code ec;
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier, ec);
    }
    bool bOk() const { return m_pContexte && m_sErreur.empty() && m_pSQLite; }
    const std::string& sErreur() const { return m_sErreur; }
    std::string sSQLite() const { return m_sDossier + "/copie.sqlite"; }
    kvdb::CContexteDB* pContexte() const { return m_pContexte.get(); }
    int64_t n() const { return m_n; }

    // The IDClient texts of n records from offset k in the order of the
    // item (Nom: ties in record order), as SQLite gives them.
    std::vector<std::wstring> tabSQLite(const char* pszOrdre, int64_t k, int64_t n, bool bCroissant = true) const {
        return kvaccesdirectessai::tabSQLite(m_pSQLite, pszOrdre, k, n, bCroissant);
    }
    sqlite3* pSQLite() const { return m_pSQLite; }
    const std::string& sDossier() const { return m_sDossier; }
    // A second client of the file's folder: its own context with CLIENT
    // declared (client/server unless told otherwise); null on failure.
    std::unique_ptr<kvdb::CContexteDB> pAutreClient(bool bClientServeur = true) const {
        auto p = std::make_unique<kvdb::CContexteDB>(nullptr);
        const std::string sChemin = m_sDossier + "/client.fic";
        const std::wstring sCheminW(sChemin.begin(), sChemin.end());
        if (!p->vbHDeclareFichier(L"CLIENT", sCheminW.c_str(), L"")) return nullptr;
        if (bClientServeur) p->bSetClientServeur(L"CLIENT");
        return p;
    }

private:
    int64_t m_n;
    std::string m_sDossier, m_sErreur;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CContexteDB> m_pContexte;
    sqlite3* m_pSQLite = nullptr;
};

// A list box that counts its row notifications, keeps the codes of the errors raised on it and,
// when asked, compares row data as a table does.
class CListeEssai : public CChampListe {
public:
    bool vbDataFichierEgale(const void* pA, const void* pB) override {
        return m_bCompare && pA && pB &&
               std::wcscmp(static_cast<const wchar_t*>(pA), static_cast<const wchar_t*>(pB)) == 0;
    }
    void _vonPreModifContenuLigne(long nLigne, int nColonne, unsigned nOptions) override {
        if (m_bTrace) m_tabAvant.push_back(nLigne);
        CChampListe::_vonPreModifContenuLigne(nLigne, nColonne, nOptions);
    }
    void _vonModifContenuLigne(long nLigne, int nColonne, unsigned nOptions) override {
        ++m_nNotifications;
        if (m_bTrace) m_tabApres.push_back(nLigne);
        CChampListe::_vonModifContenuLigne(nLigne, nColonne, nOptions);
    }
    void vShowRuntimeErrorUser(CXError* pclErreur) override {
        if (pclErreur) m_tabErreurs.push_back(pclErreur->nGetUserErrorCode());
        CChampListe::vShowRuntimeErrorUser(pclErreur);
    }
    bool m_bCompare = false;
    int m_nNotifications = 0;
    // The rows told before and after a change, kept with m_bTrace.
    bool m_bTrace = false;
    std::vector<long> m_tabAvant, m_tabApres;
    std::vector<unsigned> m_tabErreurs;
};

struct LacheListe {
    void operator()(CChampListe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListe = std::unique_ptr<CListeEssai, LacheListe>;

// A list in direct access browsing CLIENT along pszRubrique, showing
// IDClient (not bound yet).
inline PListe pListeClients(const wchar_t* pszRubrique, bool bCroissant = true, const wchar_t* pszFichier = L"CLIENT") {
    CComposanteOBJ::s_pclGetApplicationQT();
    PListe p(new CListeEssai());
    p->hResInit();
    p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    p->SetLiaison(pszFichier, pszRubrique, L"IDClient", L"");
    p->SetParcoursCroissant(bCroissant);
    return p;
}

// The list sized nLargeur × nHauteur pixels without frames, rows of
// nHauteurLigne pixels (not bound yet).
inline void Dimensionne(CChampListe& cl, int nLargeur, int nHauteur, int nHauteurLigne) {
    cl.SetDimention_NoWindowCall(nLargeur, nHauteur);
    cl.SetDimentionInt_NoWindowCall(nLargeur, nHauteur);
    cl.pclGetStyleListe()->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
    cl.pclGetStyleListe()->clGetCadreInterne().SetStyle(CADRE_AUCUN);
    cl.vSetHauteurDefautLigne(cl.nConvertAPIVersKVKM(nHauteurLigne));
    cl.TraiteOnSize(cl.nGetLargeur(), cl.nGetHauteur());
}

// Binds a sized list and lays it out as a shown list is: scrolling it then
// moves the cache to its first visible row.
inline bool bLieEtDispose(CChampListe& cl, INQContextExtended* piContexte, CXError* pclErreur = nullptr) {
    if (!cl.bInitAccesDirect(piContexte, 0, pclErreur)) return false;
    cl._InitLayout();
    cl._InitScrollView();
    cl._UpdateSCrollView(STModifChamp{});
    cl.bSynchroniseLayout(false);
    return true;
}

// The texts of the cached rows from first, n rows.
inline std::vector<std::wstring> tabLignes(CChampListe& cl, int64_t llPremier, int n) {
    std::vector<std::wstring> tab;
    for (int i = 0; i < n; ++i) {
        const wchar_t* psz = cl.pGetLigne(static_cast<long>(llPremier + i));
        tab.push_back(psz ? psz : L"<none>");
    }
    return tab;
}

}  // namespace kvaccesdirectessai
