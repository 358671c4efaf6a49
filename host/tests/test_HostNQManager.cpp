// The engine manager stand-in ("NQManager") through its raw slots: the data
// service kept (7), a context prepared from the master's section of the
// execution parameters (25: each named file declared, through its
// connection or as a plain file; a blanked entry skipped; a refusal
// answered with the context's error), and the services by number (26, 27).
#include <gtest/gtest.h>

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
    int vnGetLastErrorCode() override { return bRefuse ? 70008 : 0; }
};

TEST(HostNQManager, PreparesTheMasterFilesFromTheExecutionParameters) {
    kvhost::CNQManagerHote m;
    void* pm = static_cast<INQManager*>(&m);
    kvhost::CHostParametreExecution p;
    const wchar_t* S = L"CONNECT_MASTER_RPL";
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
    EXPECT_EQ(c.vDeclarations, (std::vector<std::wstring>{L"768 CLIENT /m/client.fic Serveur", L"36 LIGNE /m/ligne.fic"}));
    // The subscriber's database opened or created: nothing to declare.
    for (int n : {NQMANAGER_PREPARE_OUVRE, NQMANAGER_PREPARE_CREE}) EXPECT_TRUE(AppelSlot<bool>(pm, 25, pic, pip, n, e));
    ASSERT_EQ(m.vPreparations.size(), 3u);
    EXPECT_EQ(m.vPreparations[1].nOptions, NQMANAGER_PREPARE_OUVRE);
    // Refusals: an unknown word, a missing context, a declaration refused.
    EXPECT_FALSE(AppelSlot<bool>(pm, 25, pic, pip, 4, e));
    EXPECT_FALSE(AppelSlot<bool>(pm, 25, static_cast<INQContextExtended*>(nullptr), pip, 5, e));
    c.bRefuse = true;
    EXPECT_FALSE(AppelSlot<bool>(pm, 25, pic, pip, 5, e));
    EXPECT_EQ(c.vDeclarations.size(), 3u) << "stops at the first refusal";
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
