// The engine manager stand-in ("NQManager") through its raw slots: the data
// service kept (7), a context prepared from the master's section of the
// execution parameters (25: each named file declared, through its
// connection or as a plain file; a blanked entry skipped; a refusal
// answered with the context's error), and the services by number (26, 27).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/IPasserellesExe.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/abi/tests/ContexteNeutre.h"
#include "host/services/HostParametreExecution.h"
#include "host/services/HostPasserellesExe.h"

using kvabitest::AppelSlot;

namespace host_nqmanager {

class CContexteDeclarations final : public kvabitest::CContexteNeutre {
public:
    std::vector<std::wstring> vDeclarations;
    bool bRefuse = false;
    bool vbHDeclareFichier(const wchar_t* pszAlias, const wchar_t* pszChemin, const wchar_t*) override {
        vDeclarations.push_back(std::wstring(L"36 ") + pszAlias + L" " + pszChemin);
        return !bRefuse;
    }
    bool vbHDeclareFichierConnexion(const wchar_t* pszChemin, const wchar_t* pszFichier,
                                    const wchar_t* pszConnexion) override {
        vDeclarations.push_back(std::wstring(L"768 ") + pszFichier + L" " + pszChemin + L" " + pszConnexion);
        return !bRefuse;
    }
    bool vbHDecritConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                            const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszProvider, int,
                            const wchar_t*, uint32_t) override {
        vDeclarations.push_back(std::wstring(L"216 ") + pszNom + L" " + pszUtilisateur + L" [" + pszMotDePasse + L"] " +
                                pszServeur + L" " + pszBase + L" " + pszProvider);
        return !bRefuse;
    }
    int vnGetLastErrorCode() override { return bRefuse ? 70008 : 0; }
};

TEST(HostNQManager, PreparesTheMasterFilesFromTheExecutionParameters) {
    kvhost::CNQManagerHote m;
    void* pm = static_cast<INQManager*>(&m);
    kvhost::CHostParametreExecution p;
    const wchar_t* S = L"CONNECT_MASTER_RPL";
    p.SetValeur(S, L"NBCX", L"2");
    p.SetValeur(S, L"NOM_1", L"Serveur");
    p.SetValeur(S, L"BASE_1", L"KorvanClientServeurNQ");
    p.SetValeur(S, L"ADRESSE_1", L"localhost");
    p.SetValeur(S, L"DATABASE_1", L"clients");
    p.SetValeur(S, L"LOGIN_1", L"admin");
    p.SetValeur(S, L"PWD_1", L"Y2lwaGVy");
    p.SetValeur(S, L"NOM_2", L"");  // none: skipped
    p.SetValeur(S, L"NBFILE", L"3");
    p.SetValeur(S, L"FILE_1_NAME", L"CLIENT");
    p.SetValeur(S, L"FILE_1_PATH", L"/m/");
    p.SetValeur(S, L"FILE_1_FIC", L"client.fic");
    p.SetValeur(S, L"FILE_1_CNX", L"Serveur");
    p.SetValeur(S, L"FILE_2_NAME", L"");  // blanked: foreign to the description
    p.SetValeur(S, L"FILE_3_NAME", L"LIGNE");
    p.SetValeur(S, L"FILE_3_PATH", L"/m/");
    p.SetValeur(S, L"FILE_3_FIC", L"ligne.fic");
    CContexteDeclarations c;
    // No error object: the stand-in fills one when given (the replication
    // tests read it).
    CXError* e = nullptr;
    INQContextExtended* pic = &c;
    IParametreExecution* pip = &p;
    ASSERT_TRUE(AppelSlot<bool>(pm, 25, pic, pip, NQMANAGER_PREPARE_MAITRE, e));
    // The connection described first (its ciphered password not handed on).
    EXPECT_EQ(c.vDeclarations, (std::vector<std::wstring>{L"216 Serveur admin [] localhost clients KorvanClientServeurNQ",
                                                          L"768 CLIENT /m/client.fic Serveur", L"36 LIGNE /m/ligne.fic"}));
    // The subscriber's database, the application's folder: opened (9) with
    // its data files, created (10) when missing; 9 refuses a missing folder
    // and an application without a name.
    char sz[] = "/tmp/kvnqmXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    const std::string sDossier = sz;
    for (const char* psz : {"/ligne.fic", "/client.fic", "/notes.txt"}) std::ofstream(sDossier + psz) << "x";
    p.m_sNomPhysique = std::wstring(sDossier.begin(), sDossier.end()) + L"/appli.wdk";
    c.vDeclarations.clear();
    ASSERT_TRUE(AppelSlot<bool>(pm, 25, pic, pip, NQMANAGER_PREPARE_OUVRE, e));
    const std::wstring w(sDossier.begin(), sDossier.end());
    EXPECT_EQ(c.vDeclarations, (std::vector<std::wstring>{L"216 AppliEssai  [] localhost " + w + L" KorvanClientServeurNQ",
                                                          L"768 CLIENT " + w + L"/client.fic AppliEssai",
                                                          L"768 LIGNE " + w + L"/ligne.fic AppliEssai"}));
    p.m_sNomPhysique = std::wstring(sDossier.begin(), sDossier.end()) + L"/neuf/appli.wdk";
    EXPECT_FALSE(AppelSlot<bool>(pm, 25, pic, pip, NQMANAGER_PREPARE_OUVRE, e));
    EXPECT_TRUE(AppelSlot<bool>(pm, 25, pic, pip, NQMANAGER_PREPARE_CREE, e));
    EXPECT_TRUE(std::filesystem::is_directory(sDossier + "/neuf"));
    p.m_sNomPhysique.clear();
    EXPECT_FALSE(AppelSlot<bool>(pm, 25, pic, pip, NQMANAGER_PREPARE_CREE, e));
    std::filesystem::remove_all(sDossier);
    ASSERT_EQ(m.vPreparations.size(), 5u);
    EXPECT_EQ(m.vPreparations[1].nOptions, NQMANAGER_PREPARE_OUVRE);
    c.vDeclarations.clear();
    // Refusals: an unknown word, a missing context, a declaration refused.
    EXPECT_FALSE(AppelSlot<bool>(pm, 25, pic, pip, 4, e));
    EXPECT_FALSE(AppelSlot<bool>(pm, 25, static_cast<INQContextExtended*>(nullptr), pip, 5, e));
    c.bRefuse = true;
    EXPECT_FALSE(AppelSlot<bool>(pm, 25, pic, pip, 5, e));
    EXPECT_EQ(c.vDeclarations.size(), 1u) << "stops at the first refusal";
}

TEST(HostNQManager, DataServiceAndServicesByNumber) {
    kvhost::CNQManagerHote m;
    void* pm = static_cast<INQManager*>(&m);
    int nDonnees = 0;
    AppelSlot<void>(pm, 7, static_cast<void*>(&nDonnees));
    EXPECT_EQ(static_cast<void*>(m.piDonneesVM), &nDonnees);
    AppelSlot<void>(pm, 7, static_cast<void*>(nullptr));
    EXPECT_EQ(m.piDonneesVM, nullptr);
    int nRequetes = 0;
    m.piRequetes = &nRequetes;
    EXPECT_EQ(AppelSlot<void*>(pm, 26, NQMANAGER_SERVICE_REQUETES), &nRequetes);
    EXPECT_EQ(AppelSlot<void*>(pm, 26, 31), nullptr);
    AppelSlot<void>(pm, 27, NQMANAGER_SERVICE_REQUETES, static_cast<void*>(&nRequetes));
    EXPECT_EQ(m.nServicesRendus, 1);
}

}  // namespace host_nqmanager
