// The replica functions end to end over two databases of the engine
// stand-in (the replication bench's schema and loader): a master replica
// and a subscriber created by the functions, journals made and played by
// them, every refusal answered false or 0 with the error handed to the
// engine, and the module lock free after each call.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/INQValeurRubrique.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/baselib/tests/BaseRepliqueEssai.h"
#include "replication/baselib/tests/DossierRPL.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ReplicaRPL.h"
#include "replication/files/TableRelations.h"

namespace {

using SBase = SBaseRepliqueEssai;

class ReplicaFonctions : public CDossierRPLTest {
protected:
    void SetUp() override {
        CDossierRPLTest::SetUp();
        ChargeMaitreAbonneRPL(m_M, Chemin("maitre"), m_S, Chemin("abonne"), &kvhosttest::gstConvertisseurEssai);
    }
    void TearDown() override {
        m_c.SetNQContext(nullptr);
        LibereMaitreAbonneRPL(m_M, m_S);
        CDossierRPLTest::TearDown();
    }
    // The engine's last error: the code handed to it by the module.
    static unsigned nErreurMoteur(SBase& b) {
        CXError* p = b.pc->vpclGetLastError();
        return p ? p->nGetUserErrorCode() : 0u;
    }
    // The module lock can be taken by another thread.
    static bool bVerrouLibre() {
        auto f = std::async(std::launch::async, [] { CVerrouRPL v; });
        return f.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    }
    static void SecondeSuivante() {
        const time_t t = std::time(nullptr);
        while (std::time(nullptr) == t) usleep(20000);
    }
    void Modifie(SBase& b, int32_t n, const std::wstring& sNom) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLI4);
        cl.SetValue(&n);
        ASSERT_TRUE(b.pc->vbHLitRecherchePremierValeur(L"CLIENT", L"IDClient", &cl, 0x201000));
        CAny v;
        v.SetPSTRX(sNom.c_str());
        INQValeurRubrique* pv = b.pc->vpiGetValeurRubriqueEnreg(L"CLIENT", L"Nom");
        ASSERT_NE(pv, nullptr);
        EXPECT_TRUE(pv->vbSetValeur(&v));
        pv->vRelease();
        ASSERT_TRUE(b.pc->vbHModifie(L"CLIENT", 0, 0)) << b.pc->sDerniereErreur();
    }
    std::vector<std::wstring> Vidage(SBase& b) {
        std::vector<std::wstring> tab;
        for (bool ok = b.pc->vbHLitPremier(L"CLIENT", L"IDClient", 128); ok;
             ok = b.pc->vbHLitSuivant(L"CLIENT", L"IDClient", 128)) {
            int bDehors = 1;
            b.pc->vbHEnDehors(&bDehors, L"CLIENT");
            if (bDehors) break;
            CAny cl;
            EXPECT_TRUE(b.pc->vbHEnregCourant(&cl, L"CLIENT"));
            CXYString<wchar_t> s;
            cl.__nFillString(s, nullptr);
            tab.emplace_back(s.pszGet() ? s.pszGet() : L"");
        }
        std::sort(tab.begin(), tab.end());
        return tab;
    }
    std::wstring sMaitre() const { return Large(m_M.sDossier + "/Maitre.rpm"); }
    // The only subscriber file of the subscriber's folder.
    std::wstring sAbonne() const {
        for (const auto& e : std::filesystem::directory_iterator(m_S.sDossier))
            if (e.path().extension() == ".rpl") return e.path().wstring();
        return L"";
    }
    // The master, its subscriber "ABO" and the subscriber's first state made
    // from the master's first journal.
    int Paire() {
        m_c.hGereReplication(2);
        m_c.SetNQContext(m_M.pc.get());
        EXPECT_TRUE(m_c.hCreeReplicaMaitre(sMaitre().c_str())) << nErreurMoteur(m_M);
        const int nID =
            m_c.hCreeReplicaAbonne(sMaitre().c_str(), Large(m_S.sDossier).c_str(), L"ABO", -1, L"CLIENT", 0);
        EXPECT_GT(nID, 0) << nErreurMoteur(m_M);
        const std::wstring sJ = Transportable(m_M, sMaitre());
        m_c.SetNQContext(m_S.pc.get());
        EXPECT_TRUE(m_c.hSynchroniseReplica(sJ.c_str(), sAbonne().c_str(), RPL_SENS_VERS_ABONNE, 1))
            << nErreurMoteur(m_S);
        return nID;
    }
    // A journal of the replica for "ABO": its full path (variable 1 holds
    // its name).
    std::wstring Transportable(SBase& b, const std::wstring& sReplica) {
        m_c.SetNQContext(b.pc.get());
        EXPECT_TRUE(m_c.HCreeReplicaTransportable(sReplica.c_str(), L"ABO", L"", L"")) << nErreurMoteur(b);
        const wchar_t* psz = *static_cast<const wchar_t**>(m_c.pGetVariableAdresse(1));
        EXPECT_TRUE(psz && *psz);
        return Large(b.sDossier) + L"/" + (psz ? psz : L"");
    }

    CComposanteRPL m_c;
    SBase m_M, m_S;
};

// Both sides kept in step by the functions alone: the master's first
// journal makes the subscriber's state, then a change at the subscriber and
// one at the master travel each their way.
TEST_F(ReplicaFonctions, TwoReplicasKeptInStepByTheFunctions) {
    const int nID = Paire();
    EXPECT_EQ(Vidage(m_S), Vidage(m_M));
    EXPECT_EQ(Vidage(m_S).size(), 6u);
    // The subscriber's range is the one asked for (-1: a billion).
    CXError cl(nullptr);
    CReplicaMaitre clMaitre;
    ASSERT_TRUE(clMaitre.bInitFromPhysicalName(sMaitre().c_str(), cl));
    EXPECT_EQ(clMaitre.llGetIDAutoMaxRA(L"ABO") - clMaitre.llGetIDAutoMinRA(L"ABO"), 1000000000);
    ASSERT_TRUE(clMaitre.bSetAbonneCourant(L"ABO"));
    EXPECT_EQ(clMaitre.nGetIDCourant(), nID);

    SecondeSuivante();
    Modifie(m_S, 2, L"S_2");
    const std::wstring sJS = Transportable(m_S, sAbonne());
    m_c.SetNQContext(m_M.pc.get());
    // The journal's extension is compared without regard to case.
    std::wstring sJSMaj = sJS.substr(0, sJS.size() - 4) + L".RPA";
    std::filesystem::rename(sJS, sJSMaj);
    ASSERT_TRUE(m_c.hSynchroniseReplica(sMaitre().c_str(), sJSMaj.c_str(), RPL_SENS_VERS_MAITRE, 1))
        << nErreurMoteur(m_M);
    EXPECT_EQ(Vidage(m_M), Vidage(m_S));

    SecondeSuivante();
    Modifie(m_M, 5, L"M_5");
    const std::wstring sJM = Transportable(m_M, sMaitre());
    m_c.SetNQContext(m_S.pc.get());
    ASSERT_TRUE(m_c.hSynchroniseReplica(sJM.c_str(), sAbonne().c_str(), RPL_SENS_VERS_ABONNE, 1)) << nErreurMoteur(m_S);
    const std::vector<std::wstring> tab = Vidage(m_S);
    EXPECT_EQ(tab, Vidage(m_M));
    EXPECT_NE(std::find(tab.begin(), tab.end(), L"2\tS_2"), tab.end());
    EXPECT_NE(std::find(tab.begin(), tab.end(), L"5\tM_5"), tab.end());
    EXPECT_TRUE(bVerrouLibre());
}

// A procedure given by name to HSynchroniseReplica is consulted for every
// record of the play, with no HRplProcedureFiltre registered: refusing,
// it keeps the local record; once the call is over the procedure is no
// longer the module's.
TEST_F(ReplicaFonctions, ProcedureGivenByNameFiltersThePlay) {
    Paire();
    SecondeSuivante();
    Modifie(m_M, 5, L"M_5");
    const std::wstring sJM = Transportable(m_M, sMaitre());
    int nAppels = 0;
    kvhost::VM().EnregistreProcedure(L"Refuse", [&](const std::vector<kvhost::CHostParametre>&, CAny* pResultat) {
        ++nAppels;
        if (pResultat) {
            pResultat->__SetType(ANYTYPE_KLBOOL);
            const int32_t nFaux = 0;
            pResultat->SetValue(&nFaux);
        }
        return 1;
    });
    STKLAppel appel{&kvhost::VM(), 18, 0, 0, 0, nullptr};
    STKLAppel* pstAvant = m_c.ChangeContexteAppel(&appel);
    m_c.SetNQContext(m_S.pc.get());
    const bool b = m_c.hSynchroniseReplica(sJM.c_str(), sAbonne().c_str(), RPL_SENS_VERS_ABONNE, L"Refuse");
    m_c.ChangeContexteAppel(pstAvant);
    kvhost::VM().Efface();
    ASSERT_TRUE(b) << nErreurMoteur(m_S);
    EXPECT_GT(nAppels, 0);
    const std::vector<std::wstring> tab = Vidage(m_S);
    EXPECT_EQ(std::find(tab.begin(), tab.end(), L"5\tM_5"), tab.end()) << "refused by the procedure";
    EXPECT_EQ(m_c.piGetProcedureDefaut(), nullptr);
}

// A journal written under another password is refused at play: false, the
// engine holds the reason, nothing is applied, the lock is free, and the
// same journal plays under the right password.
TEST_F(ReplicaFonctions, WrongPasswordJournalAnswersFalseAndPlaysLater) {
    Paire();
    SecondeSuivante();
    Modifie(m_S, 3, L"S_3");
    m_c.HRplPasse(L"secret");
    const std::wstring sJS = Transportable(m_S, sAbonne());
    const std::vector<std::wstring> tabAvant = Vidage(m_M);
    m_c.HRplPasse(L"autre");
    m_c.SetNQContext(m_M.pc.get());
    EXPECT_FALSE(m_c.hSynchroniseReplica(sMaitre().c_str(), sJS.c_str(), RPL_SENS_VERS_MAITRE, 1));
    EXPECT_EQ(nErreurMoteur(m_M), 180033u);
    EXPECT_EQ(Vidage(m_M), tabAvant);
    EXPECT_TRUE(bVerrouLibre());
    m_c.HRplPasse(L"secret");
    EXPECT_TRUE(m_c.hSynchroniseReplica(sMaitre().c_str(), sJS.c_str(), RPL_SENS_VERS_MAITRE, 1)) << nErreurMoteur(m_M);
    EXPECT_EQ(Vidage(m_M), Vidage(m_S));
    m_c.HRplPasse();
}

// Every refusal answers false or 0 with its code handed to the engine, and
// leaves the module lock free.
TEST_F(ReplicaFonctions, RefusalsReachTheEngineAndFreeTheLock) {
    m_c.SetNQContext(m_M.pc.get());
    const std::wstring sM = sMaitre();
    const std::wstring sS = Large(m_S.sDossier);
    // Not in universal mode yet.
    EXPECT_EQ(m_c.hCreeReplicaAbonne(sM.c_str(), sS.c_str(), L"ABO", 0, L"CLIENT", 0), 0);
    EXPECT_EQ(nErreurMoteur(m_M), 180038u);
    EXPECT_EQ(m_c.HRecreeReplicaAbonne(sM.c_str(), sS.c_str(), L"ABO", 0), 0);
    EXPECT_EQ(nErreurMoteur(m_M), 180046u);
    Paire();
    m_c.SetNQContext(m_M.pc.get());
    const std::wstring sJ = Transportable(m_M, sM);
    const std::wstring sTxt = sJ.substr(0, sJ.size() - 4) + L".txt";
    std::filesystem::copy_file(sJ, sTxt);
    struct SCas {
        const char* pszNom;
        std::function<bool()> f;
        unsigned nCode;
    } const tabCas[] = {
        {"master twice", [&] { return m_c.hCreeReplicaMaitre(sM.c_str()); }, 180002},
        {"subscriber twice",
         [&] { return m_c.hCreeReplicaAbonne(sM.c_str(), sS.c_str(), L"ABO", 0, L"CLIENT", 0) != 0; }, 180020},
        {"subscriber name leaving the folder",
         [&] { return m_c.hCreeReplicaAbonne(sM.c_str(), sS.c_str(), L"../x", 0, L"CLIENT", 0) != 0; }, 180022},
        {"empty file list", [&] { return m_c.hCreeReplicaAbonne(sM.c_str(), sS.c_str(), L"B2", 0, L"\r\n", 0) != 0; },
         180043},
        {"file list entry of three fields",
         [&] { return m_c.hCreeReplicaAbonne(sM.c_str(), sS.c_str(), L"B3", 0, L"CLIENT\ta\tb", 0) != 0; }, 180043},
        {"file list entry without name",
         [&] { return m_c.hCreeReplicaAbonne(sM.c_str(), sS.c_str(), L"B4", 0, L"CLIENT\r\n\tx", 0) != 0; }, 180043},
        {"recreate an unknown subscriber",
         [&] { return m_c.HRecreeReplicaAbonne(sM.c_str(), sS.c_str(), L"NOBODY", 0) != 0; }, 180015},
        {"journal for an unknown subscriber",
         [&] { return m_c.HCreeReplicaTransportable(sM.c_str(), L"NOBODY", L"", L""); }, 180015},
        {"journal for no subscriber", [&] { return m_c.HCreeReplicaTransportable(sM.c_str(), L"", L"", L""); }, 180022},
        {"both ways", [&] { return m_c.hSynchroniseReplica(sM.c_str(), sJ.c_str(), 3, 1); }, 180008},
        {"no direction", [&] { return m_c.hSynchroniseReplica(sM.c_str(), sJ.c_str(), 0, L""); }, 180008},
        {"not a journal", [&] { return m_c.hSynchroniseReplica(sM.c_str(), sTxt.c_str(), 1, 1); }, 180021},
        {"the master's own journal", [&] { return m_c.hSynchroniseReplica(sM.c_str(), sJ.c_str(), 1, 1); }, 0},
        {"a procedure the application does not have",
         [&] { return m_c.hSynchroniseReplica(sM.c_str(), sJ.c_str(), 1, L"AucuneProcedure"); }, 0},
        {"a journal with a procedure the application does not have",
         [&] { return m_c.HCreeReplicaTransportable(sM.c_str(), L"ABO", L"", L"AucuneProcedure"); }, 0},
    };
    for (const SCas& c : tabCas) {
        m_c.pclGetError()->RAZ();
        EXPECT_FALSE(c.f()) << c.pszNom;
        const unsigned nCode = nErreurMoteur(m_M);
        if (c.nCode)
            EXPECT_EQ(nCode, c.nCode) << c.pszNom;
        else
            EXPECT_NE(nCode, 0u) << c.pszNom;
        EXPECT_TRUE(bVerrouLibre()) << c.pszNom;
    }
    // The right call still works afterwards: the journal plays where it
    // belongs.
    m_c.SetNQContext(m_S.pc.get());
    EXPECT_TRUE(m_c.hSynchroniseReplica(sJ.c_str(), sAbonne().c_str(), RPL_SENS_VERS_ABONNE, 1)) << nErreurMoteur(m_S);
}

// A replica that reads neither as a master nor as a subscriber is raised as
// the call's own error and handed to the engine; a file linked to itself is
// still journaled whole through the declared links.
TEST_F(ReplicaFonctions, UnreadableReplicaRaisedAndSelfLinkJournaledWhole) {
    Paire();
    m_c.SetNQContext(m_M.pc.get());
    Ecrit("abime.rpl", "not a replica\n");
    for (const std::wstring& s : {WChemin("abime.rpl"), WChemin("absent.rpm")}) {
        m_c.pclGetError()->RAZ();
        EXPECT_FALSE(m_c.HCreeReplicaTransportable(s.c_str(), L"ABO", L"", L""));
        const unsigned nCode = m_c.pclGetError()->nGetUserErrorCode();
        EXPECT_NE(nCode, 0u);
        EXPECT_EQ(nErreurMoteur(m_M), nCode);
        EXPECT_TRUE(bVerrouLibre());
    }
    ASSERT_TRUE(m_c.HRplDeclareLiaison(L"CLIENT", L"IDClient", L"CLIENT", L"Nom"));
    SecondeSuivante();
    Modifie(m_M, 4, L"M_4");
    const std::wstring sJ = Transportable(m_M, sMaitre());
    m_c.SetNQContext(m_S.pc.get());
    ASSERT_TRUE(m_c.hSynchroniseReplica(sJ.c_str(), sAbonne().c_str(), RPL_SENS_VERS_ABONNE, 1)) << nErreurMoteur(m_S);
    const std::vector<std::wstring> tab = Vidage(m_S);
    EXPECT_EQ(tab, Vidage(m_M));
    EXPECT_NE(std::find(tab.begin(), tab.end(), L"4\tM_4"), tab.end());
}

// "*" replicates every data file of the context; a recreated subscriber
// keeps its identifier and gets a fresh state at the master.
TEST_F(ReplicaFonctions, EveryFileListAndRecreatedSubscriber) {
    m_c.hGereReplication(2);
    m_c.SetNQContext(m_M.pc.get());
    ASSERT_TRUE(m_c.hCreeReplicaMaitre(sMaitre().c_str()));
    const int nID = m_c.hCreeReplicaAbonne(sMaitre().c_str(), Large(m_S.sDossier).c_str(), L"TOUS", 0, L"*", 0);
    ASSERT_GT(nID, 0) << nErreurMoteur(m_M);
    CXError cl(nullptr);
    CReplicaMaitre clMaitre;
    ASSERT_TRUE(clMaitre.bInitFromPhysicalName(sMaitre().c_str(), cl));
    ASSERT_TRUE(clMaitre.bSetAbonneCourant(L"TOUS"));
    EXPECT_NE(std::wstring(clMaitre.rcszGetFichiers().pszGet()).find(L"CLIENT"), std::wstring::npos);
    EXPECT_EQ(clMaitre.llGetIDAutoMaxRA(L"TOUS"), clMaitre.llGetIDAutoMinRA(L"TOUS")) << "range size 0: none";
    const std::string sAutre = Chemin("autre");
    std::filesystem::create_directories(sAutre);
    EXPECT_EQ(m_c.HRecreeReplicaAbonne(sMaitre().c_str(), Large(sAutre).c_str(), L"TOUS", 0), nID)
        << nErreurMoteur(m_M);
}

// HGereReplication: 2 answers the previous mode and empties the links and
// settings; 0 and 1 answer 0.
TEST_F(ReplicaFonctions, ModeAnswersAndClears) {
    CComposanteRPL c;
    EXPECT_EQ(c.hGereReplication(5), -1);
    EXPECT_EQ(c.nGetMode(), 2);
    EXPECT_EQ(c.hGereReplication(1), 0);
    EXPECT_EQ(c.nGetMode(), 1);
    c.SetNQContext(m_M.pc.get());
    c.HRplGestionFichier(L"CLIENT", 2, 1);
    ASSERT_TRUE(c.HRplDeclareLiaison(L"CLIENT", L"IDClient", L"CLIENT", L"CLIENT.Nom"));
    EXPECT_EQ(c.clGetRelations().nGetNombre(), 1u);
    EXPECT_EQ(c.hGereReplication(2), 1);
    EXPECT_EQ(c.clGetRelations().nGetNombre(), 0u);
    int32_t nConflit = 0, nSens = 0;
    c.GetInfoReplication(L"CLIENT", nConflit, nSens);
    EXPECT_EQ(nSens, 3);
    EXPECT_EQ(c.hGereReplication(-7), 2);
}

// Links: an item may carry its file in front; an empty name reports
// nothing; an unknown file or item is refused with its code.
TEST_F(ReplicaFonctions, LinksAreCheckedAgainstTheEngine) {
    m_c.SetNQContext(m_M.pc.get());
    m_c.pclGetError()->RAZ();
    EXPECT_FALSE(m_c.HRplDeclareLiaison(L"CLIENT", L"", L"CLIENT", L"Nom"));
    EXPECT_EQ(m_c.pclGetError()->nGetUserErrorCode(), 0u);
    struct SCas {
        const wchar_t *pszFS, *pszRS, *pszFC, *pszRC;
        unsigned nCode;
    } const tabCas[] = {
        {L"AUCUN", L"IDClient", L"CLIENT", L"Nom", 180016},
        {L"CLIENT", L"IDClient", L"AUCUN", L"Nom", 180016},
        {L"CLIENT", L"Absent", L"CLIENT", L"Nom", 180040},
        {L"CLIENT", L"IDClient", L"CLIENT", L"CLIENT.Absent", 180040},
    };
    for (const SCas& c : tabCas) {
        EXPECT_FALSE(m_c.HRplDeclareLiaison(c.pszFS, c.pszRS, c.pszFC, c.pszRC));
        EXPECT_EQ(nErreurMoteur(m_M), c.nCode);
    }
    EXPECT_TRUE(m_c.HRplDeclareLiaison(L"CLIENT", L"CLIENT.IDClient", L"CLIENT", L"Nom"));
    ASSERT_EQ(m_c.clGetRelations().nGetNombre(), 1u);
    EXPECT_EQ(std::wstring(m_c.clGetRelations().pclGet(0)->m_sRubriqueParent.pszGet()), L"IDClient");
}

}  // namespace
