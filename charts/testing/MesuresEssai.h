// The fixture charts/tests/fixtures/mesures (schema text and CSV of the data
// file RELEVE) loaded by the fixture loader into a fresh temporary folder,
// and its data file declared as "RELEVE" in an engine context of the
// stand-in: what the data-file and query series tests share. The value
// conversions of the virtual machine are installed for the engine (it gives
// item values through them) for the life of the object.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace kvgrftest {

class CMesuresEssai {
public:
    CMesuresEssai() { kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai); }
    ~CMesuresEssai() {
        m_pBase.reset();
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        std::error_code ec;
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier, ec);
    }
    CMesuresEssai(const CMesuresEssai&) = delete;
    CMesuresEssai& operator=(const CMesuresEssai&) = delete;

    // Loads the fixture; false with the reason.
    bool bCharge(std::string* psErreur) {
        char sz[] = "/tmp/kvgrf_mesures_XXXXXX";
        if (!mkdtemp(sz)) return *psErreur = "no temporary folder", false;
        m_sDossier = sz;
        kvdb::SChargement ch;
        ch.sDossier = sDossierBase();
        ch.sSchema = s_sLit("schema.txt");
        ch.mapCSV = {{L"RELEVE", s_sLit("RELEVE.csv")}};
        m_pBase = kvdb::pCharge(ch, psErreur);
        return m_pBase != nullptr;
    }
    // Declares the data file RELEVE in the context.
    bool bDeclare(kvdb::CContexteDB& clContexte) const {
        const std::string sChemin = m_sDossier + "/releve.fic";
        std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(L"RELEVE");
        return clContexte.vbHDeclareFichier(L"RELEVE", std::wstring(sChemin.begin(), sChemin.end()).c_str(), L"");
    }
    // The fixture's folder, and its database folder (what an SQL session opens).
    const std::string& sDossier() const { return m_sDossier; }
    std::string sDossierBase() const { return m_sDossier + "/.kvdb"; }
    const std::shared_ptr<kvdb::CBase>& pBase() const { return m_pBase; }

private:
    static std::string s_sLit(const char* pszNom) {
        std::ifstream f(std::string(KV_GRF_FIXTURES) + "/mesures/" + pszNom, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::string m_sDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
};

}  // namespace kvgrftest
