// The engine stand-in set up for the GUI module's tests: values cross as
// typed language values (CAny) through this program's base library, error
// objects are the base library's, and a fixture loads a schema and CSV texts
// with the fixture loader (the code of kvdbload), one data file per table,
// each declared on a context under its table's name.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace kvmoteuressai {

using kvhosttest::bLitValeur;
using kvhosttest::EcritValeur;
using kvhosttest::gstConvertisseurEssai;

inline const kvdb::CContexteDB::SFabriqueErreur gstFabriqueErreurEssai = {
    [] { return new CXError(static_cast<const _stMyModuleInfo*>(nullptr)); },
    [](CXError* pcl, int nCode, const wchar_t* pszMessage) {
        pcl->RAZ();
        pcl->SetErrorLevel(ERRORLEVEL_FATALE);
        pcl->SetUserErrorCode(static_cast<unsigned>(nCode));
        pcl->AddUserMessageNoFormat(pszMessage);
        pcl->SetSystemErrorMessage(nCode, pszMessage);
    },
    [](CXError* pcl) { delete pcl; },
    // The stand-in's severity of the code (3 fatal, 2 not).
    [](CXError* pcl, int nGravite) {
        pcl->SetErrorLevel(nGravite == 3 ? ERRORLEVEL_FATALE : ERRORLEVEL_NONFATALE);
    },
};

// The 0-based rank of record nNumEnr in the order of a column of table
// CLIENT of the loader's SQLite copy (record number among equals, as the
// stand-in's keys order them); -1 when it has none.
inline int64_t nRangSQLite(const std::string& sFichierSQLite, const char* pszColonne, int64_t nNumEnr) {
    sqlite3* pdb = nullptr;
    if (sqlite3_open_v2(sFichierSQLite.c_str(), &pdb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(pdb);
        return -1;
    }
    const std::string c = pszColonne;
    const std::string sRequete = "SELECT (SELECT COUNT(*) FROM CLIENT c WHERE c." + c + " < x." + c + " OR (c." + c +
                                 " = x." + c + " AND c.rowid < x.rowid)) FROM CLIENT x WHERE x.rowid = ?1";
    sqlite3_stmt* pst = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(pdb, sRequete.c_str(), -1, &pst, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(pst, 1, nNumEnr);
        if (sqlite3_step(pst) == SQLITE_ROW) n = sqlite3_column_int64(pst, 0);
    }
    sqlite3_finalize(pst);
    sqlite3_close(pdb);
    return n;
}

// A fresh folder under /tmp, removed with its object.
class CDossierEssai {
public:
    CDossierEssai() {
        char sz[] = "/tmp/kvmoteurXXXXXX";
        if (::mkdtemp(sz)) m_s = sz;
    }
    ~CDossierEssai() {
        std::error_code ec;
        if (!m_s.empty()) std::filesystem::remove_all(m_s, ec);
    }
    CDossierEssai(const CDossierEssai&) = delete;
    CDossierEssai& operator=(const CDossierEssai&) = delete;
    const std::string& s() const { return m_s; }

private:
    std::string m_s;
};

// Loads a fixture (schema text, CSV text by table) into a folder: the
// database in its ".kvdb" environment, one data file "<table>.fic" per
// table (names in lower case), and a context on which each file is declared
// under its table's name. With bSQLite the same data goes to
// "<folder>/copie.sqlite" too (the loader's copy). False with the reason.
class CMoteurEssai : public ::testing::Test {
protected:
    // Rows given to the loader as values, by table.
    using Generateurs = std::map<std::wstring, std::function<bool(std::vector<kvdb::SValeur>*)>>;
    void SetUp() override {
        kvdb::CContexteDB::SetConvertisseur(&gstConvertisseurEssai);
        kvdb::CContexteDB::SetFabriqueErreur(&gstFabriqueErreurEssai);
        ASSERT_FALSE(m_clDossier.s().empty());
    }
    void TearDown() override {
        m_pContexte.reset();
        m_pBase.reset();
        kvdb::CContexteDB::SetFabriqueErreur(nullptr);
        kvdb::CContexteDB::SetConvertisseur(nullptr);
    }
    bool bCharge(const std::string& sSchema, const std::map<std::wstring, std::string>& mapCSV, bool bSQLite = false,
                 const Generateurs& mapGenerateurs = {}) {
        m_sDossier = m_clDossier.s();
        m_pBase = pChargeDans(m_sDossier, sSchema, mapCSV, bSQLite, &m_sErreur, mapGenerateurs);
        return m_pBase && bDeclare();
    }
    // The browse fixture: nLignes records of "CLIENT" (kvdb::sCSVClients:
    // IDClient a permutation of 1..n with a unique key, Nom accented names
    // with a key with duplicates, Ville without key), the same in SQLite at
    // sFichierSQLite() (rowid = record number).
    // (The rows go to the loader as values, without a CSV text: a million
    // records load in some 5 s in a release build.)
    bool bChargeClients(uint64_t nLignes, uint64_t nGraine = 7) {
        return bCharge(kvdb::sSchemaClients(), {}, true, {{L"CLIENT", kvdb::GenerateurClients(nLignes, nGraine)}});
    }
    // The item fixture: data file "ARTICLE" (kvdb::sSchemaArticles: six
    // records, the array item PRICE of three reals stored as PRICE_1 to
    // PRICE_3, NULLs in some elements and in Remise and Note, Ville and CP
    // for a displayed and a stored item, the composite key CleLibelleID),
    // the same rows in SQLite at sFichierSQLite(); with nClients the CLIENT
    // browse fixture of that many records beside it.
    bool bChargeArticles(uint64_t nClients = 0) {
        std::string sSchema = kvdb::sSchemaArticles();
        std::map<std::wstring, std::string> mapCSV = {{L"ARTICLE", kvdb::sCSVArticles()}};
        if (nClients) {
            sSchema += kvdb::sSchemaClients();
            mapCSV[L"CLIENT"] = kvdb::sCSVClients(nClients, 7);
        }
        return bCharge(sSchema, mapCSV, true);
    }
    // The same, loaded once per process for each count (the seed 7) and
    // shared by the tests that only read it: each gets a fresh context on
    // the shared files. A test that writes (deletes, modifies) loads its own
    // with bChargeClients. (A million records take some 35 s to load in the
    // sanitizer build, some 5 s in a release one.)
    bool bChargeClientsPartages(uint64_t nLignes) {
        struct SPartage {
            CDossierEssai clDossier;
            std::shared_ptr<kvdb::CBase> pBase;
        };
        static std::map<uint64_t, std::unique_ptr<SPartage>> s_mapPartages;
        std::unique_ptr<SPartage>& p = s_mapPartages[nLignes];
        if (!p) {
            auto pNouveau = std::make_unique<SPartage>();
            pNouveau->pBase = pChargeDans(pNouveau->clDossier.s(), kvdb::sSchemaClients(), {}, true, &m_sErreur,
                                          {{L"CLIENT", kvdb::GenerateurClients(nLignes, 7)}});
            if (!pNouveau->pBase) return false;
            p = std::move(pNouveau);
        }
        m_sDossier = p->clDossier.s();
        m_pBase = p->pBase;
        return bDeclare();
    }
    std::string sFichierSQLite() const { return (m_sDossier.empty() ? m_clDossier.s() : m_sDossier) + "/copie.sqlite"; }
    INQContextExtended* piContexte() const { return m_pContexte.get(); }

    // Loads a fixture into the folder sDossier (its data files written
    // beside the database); null with the reason.
    static std::shared_ptr<kvdb::CBase> pChargeDans(const std::string& sDossier, const std::string& sSchema,
                                                    const std::map<std::wstring, std::string>& mapCSV, bool bSQLite,
                                                    std::string* psErreur, const Generateurs& mapGenerateurs = {}) {
        kvdb::SChargement ch;
        ch.sDossier = sDossier + "/.kvdb";
        ch.sSchema = sSchema;
        ch.mapCSV = mapCSV;
        ch.mapGenerateurs = mapGenerateurs;
        if (bSQLite) ch.sFichierSQLite = sDossier + "/copie.sqlite";
        std::shared_ptr<kvdb::CBase> pBase = kvdb::pCharge(ch, psErreur);
        if (!pBase) return nullptr;
        for (size_t i = 0; i < pBase->Schema().tabTables.size(); ++i) {
            const std::string sChemin = sCheminFichier(sDossier, pBase->Schema().tabTables[i].sNom);
            const std::string sEntete = kvdb::sEnteteDonnees(pBase->Schema().tabTables[i].sNom);
            FILE* pf = std::fopen(sChemin.c_str(), "wb");
            if (!pf) return *psErreur = "cannot write " + sChemin, nullptr;
            std::fwrite(sEntete.data(), 1, sEntete.size(), pf);
            std::fclose(pf);
        }
        return pBase;
    }
    static std::string sCheminFichier(const std::string& sDossier, const std::wstring& sTable) {
        std::string sFichier;
        for (wchar_t c : sTable) sFichier += static_cast<char>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
        return sDossier + "/" + sFichier + ".fic";
    }
    // A fresh context on which every table's data file is declared under
    // the table's name.
    bool bDeclare() {
        m_pContexte = std::make_unique<kvdb::CContexteDB>(m_pBase);
        for (size_t i = 0; i < m_pBase->Schema().tabTables.size(); ++i) {
            const std::wstring sTable = m_pBase->Schema().tabTables[i].sNom;
            const std::string sChemin = sCheminFichier(m_sDossier, sTable);
            const std::wstring sCheminW(sChemin.begin(), sChemin.end());
            if (!m_pContexte->vbHDeclareFichier(sTable.c_str(), sCheminW.c_str(), L""))
                return m_sErreur = "cannot declare " + sChemin + ": " + m_pContexte->sDerniereErreur(), false;
        }
        return true;
    }

    CDossierEssai m_clDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CContexteDB> m_pContexte;
    std::string m_sErreur;
    std::string m_sDossier;  // where the files loaded are (a shared fixture's folder)
};

}  // namespace kvmoteuressai
