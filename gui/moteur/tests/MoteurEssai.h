// The engine stand-in set up for the GUI module's tests: values cross as
// typed language values (CAny) through this program's base library, error
// objects are the base library's, and a fixture loads a schema and CSV texts
// with the fixture loader (the code of kvdbload), one data file per table,
// each declared on a context under its table's name.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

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
};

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
    bool bCharge(const std::string& sSchema, const std::map<std::wstring, std::string>& mapCSV, bool bSQLite = false) {
        kvdb::SChargement ch;
        ch.sDossier = m_clDossier.s() + "/.kvdb";
        ch.sSchema = sSchema;
        ch.mapCSV = mapCSV;
        if (bSQLite) ch.sFichierSQLite = sFichierSQLite();
        m_pBase = kvdb::pCharge(ch, &m_sErreur);
        if (!m_pBase) return false;
        m_pContexte = std::make_unique<kvdb::CContexteDB>(m_pBase);
        for (size_t i = 0; i < m_pBase->Schema().tabTables.size(); ++i) {
            const std::wstring sTable = m_pBase->Schema().tabTables[i].sNom;
            std::string sFichier;
            for (wchar_t c : sTable) sFichier += static_cast<char>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
            const std::string sChemin = m_clDossier.s() + "/" + sFichier + ".fic";
            const std::string sEntete = kvdb::sEnteteDonnees(sTable);
            FILE* pf = std::fopen(sChemin.c_str(), "wb");
            if (!pf) return m_sErreur = "cannot write " + sChemin, false;
            std::fwrite(sEntete.data(), 1, sEntete.size(), pf);
            std::fclose(pf);
            const std::wstring sCheminW(sChemin.begin(), sChemin.end());
            if (!m_pContexte->vbHDeclareFichier(sTable.c_str(), sCheminW.c_str(), L""))
                return m_sErreur = "cannot declare " + sChemin + ": " + m_pContexte->sDerniereErreur(), false;
        }
        return true;
    }
    std::string sFichierSQLite() const { return m_clDossier.s() + "/copie.sqlite"; }
    INQContextExtended* piContexte() const { return m_pContexte.get(); }

    CDossierEssai m_clDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CContexteDB> m_pContexte;
    std::string m_sErreur;
};

}  // namespace kvmoteuressai
