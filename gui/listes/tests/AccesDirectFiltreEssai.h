// What the filter tests share: a CLIENT data file of n records loaded into
// the engine stand-in, with the same rows in SQLite, and an open window of
// the test environment holding a list in direct access bound to it, so that
// the list's event codes (the filter code 45, the browse procedures) run
// through the host's virtual machine.
//
// Record r (from 1): IDClient = a permutation of 1..n, Nom = "N" + three
// digits (many records per name), Cat = 1 + r % 25 (a numeric key with
// duplicates).
#pragma once
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace kvaccesdirectfiltreessai {

class CFichierCategories {
public:
    explicit CFichierCategories(int64_t n) {
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
        kvdb::CContexteDB::SetFabriqueErreur(&kvaccesdirectessai::gstFabriqueErreur);
        char sz[] = "/tmp/kvadfiltreXXXXXX";
        if (::mkdtemp(sz)) m_sDossier = sz;
        std::string sCSV = "IDClient,Nom,Cat\n";
        char szLigne[80];
        for (int64_t r = 1; r <= n; ++r) {
            std::snprintf(szLigne, sizeof szLigne, "%lld,N%03lld,%lld\n",
                          static_cast<long long>(kvaccesdirectessai::nIDClient(r, n)),
                          static_cast<long long>((r * 37) % 1000), static_cast<long long>(1 + r % 25));
            sCSV += szLigne;
        }
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/.kvdb";
        ch.sSchema =
            "table CLIENT\nitem IDClient 5\nitem Nom 2 30\nitem Cat 5\nkey IDClient unique\nkey Nom\nkey Cat\n";
        ch.mapCSV[L"CLIENT"] = sCSV;
        ch.sFichierSQLite = m_sDossier + "/copie.sqlite";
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
        sqlite3_open_v2(ch.sFichierSQLite.c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr);
    }
    ~CFichierCategories() {
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        m_pContexte.reset();
        m_pBase.reset();
        std::error_code ec;
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier, ec);
    }
    bool bOk() const { return m_pContexte && m_sErreur.empty() && m_pSQLite; }
    const std::string& sErreur() const { return m_sErreur; }
    kvdb::CContexteDB* pContexte() const { return m_pContexte.get(); }

    // The IDClient texts SQLite gives for a statement's first column.
    std::vector<std::wstring> tabSQLite(const std::string& s) const {
        std::vector<std::wstring> tab;
        sqlite3_stmt* p = nullptr;
        if (sqlite3_prepare_v2(m_pSQLite, s.c_str(), -1, &p, nullptr) != SQLITE_OK) return tab;
        while (sqlite3_step(p) == SQLITE_ROW) tab.push_back(std::to_wstring(sqlite3_column_int64(p, 0)));
        sqlite3_finalize(p);
        return tab;
    }
    int64_t nSQLite(const std::string& s) const {
        const std::vector<std::wstring> tab = tabSQLite(s);
        return tab.empty() ? -1 : std::stoll(tab[0]);
    }

private:
    std::string m_sDossier, m_sErreur;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CContexteDB> m_pContexte;
    sqlite3* m_pSQLite = nullptr;
};

// An open window and, in it, a list (identity 0x301) in direct access on
// CLIENT along an item, showing IDClient.
class CListeFiltreEssai : public kvchampessai::CFenetreOuverteEssai {
protected:
    static constexpr uint64_t ID_LISTE = 0x301;
    // The list, not bound yet (its event codes are registered first): the
    // first one opens the window; each takes the next identity.
    // pclNouvelle: a list of a derived class, made by the test (new).
    kvaccesdirectessai::CListeEssai* pclListe(const wchar_t* pszRubrique, bool bCroissant = true,
                                              kvaccesdirectessai::CListeEssai* pclNouvelle = nullptr) {
        if (!m_pclFen) OuvreFenetre(300, 200);
        // A new list starts on a file without filter.
        m_pF->pContexte()->vbHDesactiveFiltre(L"CLIENT", 0);
        auto* pcl = pclNouvelle ? pclNouvelle : new kvaccesdirectessai::CListeEssai;
        EXPECT_EQ(pcl->hResInit(), 0);
        pcl->SetModeAccesDonnees(TAD_ACCES_DIRECT);
        pcl->SetLiaison(L"CLIENT", pszRubrique, L"IDClient", L"");
        pcl->SetParcoursCroissant(bCroissant);
        kvchampessai::PlaceChamp(pcl, 10, 10, 200, 150);
        pcl->SetQWID(m_nId++);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        return pcl;
    }
    // Registers the filter code of the next list: pfn answers for the
    // current record (its IDClient as a number); no value when it answers -1.
    void CodeFiltre(std::function<int64_t(int64_t)> pfn) {
        m_vm.EnregistreCodeIdentite(m_nId, 45, [this, pfn](kvhost::CHostExecutionCode& ctx) {
            ++m_nFiltres;
            const int64_t n = pfn(nIDCourant());
            if (n != -1 && ctx.pResultat) {
                ctx.pResultat->__SetType(ANYTYPE_KLI8);
                ctx.pResultat->SetValue(&n);
            }
            return 1;
        });
    }
    // The IDClient of the file's current record.
    int64_t nIDCourant() {
        if (!m_pclLie) return -1;
        CAny cl;
        m_pclLie->rclGetAccesDirect().GetCurrentValRub(&cl, L"IDClient", nullptr);
        int64_t n = -1;
        cl.nGetINT_64(&n);
        return n;
    }
    bool bLie(kvaccesdirectessai::CListeEssai* pcl, CXError* pclErreur = nullptr) {
        m_pclLie = pcl;
        return pcl->bInitAccesDirect(m_pF->pContexte(), 0, pclErreur);
    }
    // Every record the access walks from its first, in display order.
    std::vector<std::wstring> tabParcours(CXError* pclErreur = nullptr) {
        std::vector<std::wstring> tab;
        CAccesDirect& cl = m_pclLie->rclGetAccesDirect();
        for (bool b = cl.bVaPremierInternal(nullptr, 0, pclErreur); b && tab.size() < 100000;
             b = cl._bVaSuivantInternal(0)) {
            tab.push_back(std::to_wstring(nIDCourant()));
        }
        return tab;
    }

    CFichierCategories* m_pF = nullptr;
    kvaccesdirectessai::CListeEssai* m_pclLie = nullptr;
    int m_nFiltres = 0;
    uint64_t m_nId = ID_LISTE;  // the identity of the next list
};

inline CAny aTexte(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}
inline CAny aEntier(int64_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI8);
    cl.SetValue(&n);
    return cl;
}

}  // namespace kvaccesdirectfiltreessai
