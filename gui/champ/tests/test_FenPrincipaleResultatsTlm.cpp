// The window's side of the telemetry results: the connection parameters in
// use (own, else the application's, only with a configuration identifier),
// whether the results show at opening, the initial criteria from the
// user's persisted values, showing and toggling the results, the telemetry
// name, and the results finding the controls of a real window (a qualified
// name in edit mode, the alias and the name through the machine at run
// time).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/abi/IParamResultatTlm.h"
#include "base/dates/DateTimeBase.h"
#include "gui/application/Exe.h"
#include "gui/application/ResultatTelemetrie.h"
#include "gui/champ/IChamp.h"
#include "gui/champ/IFenPrincipale.h"
#include "gui/application/tests/ResultatTelemetrieEssai.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace test_fen_principale_resultats_tlm {

using namespace kvchampessai;

using CParamEssai = kvessai::CParamTlmEssai;

class FenPrincipaleResultatsTlm : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        kvhost::EffacePersistance();
        kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
        ASSERT_TRUE(OBJ_bCreeExe());
        gpclExe->GivLibShop(kvhost::Boutique());
        m_vm.SetAfficheResultatTlm(1);
        gpclExe->LoadVM(&m_vm);
        m_fen.SetName(L"FEN_T");
    }
    void TearDown() override {
        OBJ_LibereExe();
        kvhost::SetLibrairieBoutique(1, nullptr);
        kvhost::EffacePersistance();
        CQtEssai::TearDown();
    }
    CChampEssai* pclAjoute(const wchar_t* pszNom) {
        auto* pcl = new CChampEssai();
        pcl->bSansWidget = true;
        pcl->SetName(pszNom);
        m_fen.vAddChampEx(pcl, 4);
        pcl->nRelease();
        return pcl;
    }
    // The window's own parameters, through its interface.
    void SetParamFenetre(IParamResultatTlm* pi) {
        m_fen.PIGetIFenPrincipale()->SetParamResultTlm(pi);
        m_fen.nRelease();  // the reference the interface's request added
    }
    static void Persiste(const wchar_t* pszCle, const wchar_t* pszValeur) {
        kvhost::CValeurPersistante v;
        v.sTexte = pszValeur;
        kvhost::EcritPersistance(L"", pszCle, v);
    }

    kvhost::CHostVM m_vm;
    CFenPrincipaleEssai m_fen;
};

TEST_F(FenPrincipaleResultatsTlm, TheParametersInUseAreTheWindowsOwnElseTheApplicationsWithAConfiguration) {
    CParamEssai valide, sansID(L"");
    struct Cas {
        const char* pszCas;
        IParamResultatTlm* piFen;
        IParamResultatTlm* piAppli;
        IParamResultatTlm* piSansVerif;
        IParamResultatTlm* piEnUsage;
    } cas[] = {
        {"none", nullptr, nullptr, nullptr, nullptr},
        {"the application's", nullptr, &valide, &valide, &valide},
        {"the application's without configuration", nullptr, &sansID, &sansID, nullptr},
        {"the window's own", &valide, &sansID, &valide, &valide},
        // Own parameters without configuration: none, the application's valid ones not consulted.
        {"the window's own without configuration", &sansID, &valide, &sansID, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        SetParamFenetre(c.piFen);
        gpclExe->SetParamResultTlm(c.piAppli);
        EXPECT_EQ(m_fen._piGetParamResultTlmSansVerif(), c.piSansVerif);
        EXPECT_EQ(m_fen.piGetParamResultTlm(), c.piEnUsage);
        EXPECT_EQ(_bParamTlmOK(c.piSansVerif), c.piEnUsage != nullptr);
    }
    SetParamFenetre(nullptr);
    gpclExe->SetParamResultTlm(nullptr);
}

TEST_F(FenPrincipaleResultatsTlm, ResultsShowAtOpeningOnlyWhenEveryConditionHolds) {
    struct Cas {
        const char* pszCas;
        int nQuestion;          // the machine's answer at loading
        const wchar_t* pszNom;
        const wchar_t* pszID;
        int bAffiche;           // the parameters' answer
        bool bModeEdition;
        bool bAttendu;
        bool bParamDemande;
    } cas[] = {
        {"all hold", 1, L"FEN_T", L"ID", 1, false, true, true},
        {"the machine says no", 0, L"FEN_T", L"ID", 1, false, false, false},
        {"excluded from telemetry", 1, L"FENASSERT", L"ID", 1, false, false, false},
        {"a message box", 1, L"KORVANMESSAGEBOX", L"ID", 1, false, false, false},
        {"in the editor", 1, L"FEN_T", L"ID", 1, true, false, false},
        {"own parameters without configuration", 1, L"FEN_T", L"", 1, false, false, false},
        {"the parameters say no", 1, L"FEN_T", L"ID", 0, false, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        m_vm.SetAfficheResultatTlm(c.nQuestion);
        gpclExe->LoadVM(&m_vm);
        CParamEssai param(c.pszID);
        param.bAffiche = c.bAffiche;
        CParamEssai appli;
        gpclExe->SetParamResultTlm(&appli);  // valid, never used over the window's own
        m_fen.SetName(c.pszNom);
        m_fen.SetModeEdition(c.bModeEdition);
        SetParamFenetre(&param);
        EXPECT_EQ(m_fen._bAfficheResultatTlmOuverture(), c.bAttendu);
        EXPECT_EQ(param.fenetresOuverture.size(), c.bParamDemande ? 1u : 0u);
        if (c.bParamDemande) EXPECT_EQ(param.fenetresOuverture[0], c.pszNom);
        EXPECT_TRUE(appli.fenetresOuverture.empty());
    }
    m_fen.SetModeEdition(false);
    SetParamFenetre(nullptr);
    gpclExe->SetParamResultTlm(nullptr);
}

TEST_F(FenPrincipaleResultatsTlm, InitialCriteriaComeFromThePersistedValuesThenThePeriod) {
    CParamEssai param;
    param.sUnite = L"J";
    gpclExe->SetParamResultTlm(&param);
    CCritereResTlm cl;
    m_fen._InitCriteteInitiaux(&cl);
    EXPECT_EQ(cl.dwCriteres, 11u);  // usage rate, execution time, never used
    EXPECT_EQ(cl.nTauxUtilisationMin, 50);
    EXPECT_EQ(param.sUniteRecue, L"M");  // filled before the call
    EXPECT_STREQ(cl.szDateMin, L"20240115");
    EXPECT_STREQ(cl.szDateMax, L"20240630");
    EXPECT_STREQ(cl.szUnite, L"J");
    Persiste(L"TLM_UtilMinPourcentage", L"70");
    Persiste(L"TLM_Critere", L"5");
    param.sUnite.clear();  // an empty unit gives "M"
    m_fen._InitCriteteInitiaux(&cl);
    EXPECT_EQ(cl.dwCriteres, 5u);
    EXPECT_EQ(cl.nTauxUtilisationMin, 70);
    EXPECT_STREQ(cl.szUnite, L"M");
    // Without parameters the period is not asked; the unit stays "M".
    CCritereResTlm clSans;
    clSans.szUnite[0] = L'X';
    CFenPrincipale::sInitCriteteInitiaux(nullptr, &clSans);
    EXPECT_STREQ(clSans.szUnite, L"M");
    gpclExe->SetParamResultTlm(nullptr);
}

TEST_F(FenPrincipaleResultatsTlm, ShowingAndTogglingBuildTheCriteriaAndMakeNoResultsObject) {
    CParamEssai param;
    gpclExe->SetParamResultTlm(&param);
    m_fen.CMD_ToogleResultatTelemetrie();
    m_fen.CMD_ToogleResultatTelemetrie();
    EXPECT_EQ(param.nPeriodes, 2);
    EXPECT_EQ(m_fen.piGetResultatTelemetrie(), nullptr);
    // An excluded window, or no parameters in use: nothing built.
    m_fen.SetName(L"FEN_POPUPCHOIXDATETLM");
    m_fen.SetResultatTelemetrieVisibleVrai();
    m_fen.SetName(L"FEN_T");
    param.sID.clear();
    m_fen.SetResultatTelemetrieVisibleVrai();
    EXPECT_EQ(param.nPeriodes, 2);
    gpclExe->SetParamResultTlm(nullptr);
}

TEST_F(FenPrincipaleResultatsTlm, TheTelemetryNameIsTheWindowsName) {
    CTString s(L"reste");
    m_fen.vGetNomPourTelemetrie(s);
    EXPECT_STREQ(s.pszGet(), L"FEN_T");
    CChampEssai* pcl = pclAjoute(L"BTN");
    pcl->vGetNomPourTelemetrie(s);
    EXPECT_STREQ(s.pszGet(), L"FEN_T.BTN");
    CFenPrincipaleEssai sansNom;
    s.Set(L"reste");
    sansNom.vGetNomPourTelemetrie(s);
    EXPECT_STREQ(s.pszGet(), L"");
}

TEST_F(FenPrincipaleResultatsTlm, TheResultsFindTheControlsOfARealWindow) {
    CChampEssai* pclBtn = pclAjoute(L"BTN");
    CChampEssai* pclSaisie = pclAjoute(L"SAISIE");
    // The total uses of a control after a usage answer, and the results' count.
    auto nUtilisations = [&](const wchar_t* pszReponse, CChamp* pclChamp, int& nResultats) {
        CResultatReqKlTlm cl(&m_fen);
        cl.SetEnAttente(CCritereResTlm());
        cl.ParseResReqUtilisation(pszReponse);
        nResultats = cl.nGetNbResultat();
        IResultatTelemetrieChamp* pi = cl.piGetResultatDeChamp(pclChamp);
        if (!pi) return -1;
        EXPECT_EQ(pi->vpclGetChamp(), pclChamp);
        const int n = pi->vnGetNbUtilisationTotal();
        pi->vRelease();
        return n;
    };
    int nResultats = 0;
    // In edit mode: by the short name and the telemetry name, the window's
    // name in front or not.
    m_fen.SetModeEdition(true);
    EXPECT_EQ(nUtilisations(L"FEN_T.BTN\tx\t3\r\nSAISIE\tx\t4\r\nFEN_T.ABSENT\tx\t1", pclBtn, nResultats), 3);
    EXPECT_EQ(nResultats, 2);
    const std::vector<std::string> journal = m_vm.Journal();
    EXPECT_TRUE(std::none_of(journal.begin(), journal.end(),
                             [](const std::string& s) { return s.find(":390 ") != std::string::npos; }));
    // At run time: the machine resolves the alias and the name.
    m_fen.SetModeEdition(false);
    m_fen.SetAlias(L"FEN_Copie");
    IChamp* piSaisie = pclSaisie->PIGetIChamp();
    m_vm.EnregistreObjetNomComplet(L"FEN_Copie.SAISIE", piSaisie);
    m_vm.EffaceJournal();
    EXPECT_EQ(nUtilisations(L"FEN_T.SAISIE\tx\t6\r\nBTN\tx\t1", pclSaisie, nResultats), 6);
    EXPECT_EQ(nResultats, 1);
    std::vector<std::string> noms;
    for (const std::string& s : m_vm.Journal())
        if (s.find(":390 ") != std::string::npos) noms.push_back(s.substr(s.find('(')));
    EXPECT_EQ(noms, (std::vector<std::string>{"(FEN_Copie.SAISIE)", "(FEN_Copie.BTN)"}));
    m_vm.EnregistreObjetNomComplet(L"FEN_Copie.SAISIE", nullptr);
    pclSaisie->nRelease();  // the reference PIGetIChamp added
}

}  // namespace test_fen_principale_resultats_tlm
