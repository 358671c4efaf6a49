// The telemetry results of a window: the answers parsed (usage and error
// lines, missing fields, saturation, names qualified by the window's name),
// merged per control, normalised into rates, judged against the criteria
// and visited; the states and parts received; the requests through the
// stand-in machine's collection "InterrogationTLM" (one request for the
// same criteria, the account masked in every log, the error-count failure
// that still completes, answers of an older request dropped); the canned
// parameters and their settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/application/MokResult.h"
#include "gui/application/ResultatTelemetrieFen.h"
#include "gui/application/tests/ExeEssai.h"
#include "gui/application/tests/ResultatTelemetrieEssai.h"
#include "host/services/HostInterrogationTLM.h"

namespace {

using namespace kvessai;

CCritereResTlm clCritere(uint32_t dwCriteres, int nTauxMin = 0, double dTempsMin = 0, const wchar_t* pszMin = L"20240115",
                         const wchar_t* pszMax = L"20240630", wchar_t cUnite = L'M') {
    CCritereResTlm cl;
    cl.dwCriteres = dwCriteres;
    cl.nTauxUtilisationMin = nTauxMin;
    cl.dTempsExecMin = dTempsMin;
    std::wcsncpy(cl.szDateMin, pszMin, 8);
    std::wcsncpy(cl.szDateMax, pszMax, 8);
    cl.szUnite[0] = cUnite;
    return cl;
}

class ResultatsFenetre : public ::testing::Test {
protected:
    ResultatsFenetre() {
        m_pBtn = m_fen.pclAjoute(L"BTN");
        m_cl = std::make_unique<CResultatReqKlTlm>(m_fen.pclFen());
    }
    // The result of a fake control (its reference dropped: the results keep one).
    IResultatTelemetrieChamp* pi(CChampTlmEssai* p) {
        IResultatTelemetrieChamp* pr = m_cl->piGetResultatDeChamp(pclChamp(p));
        if (pr) pr->vRelease();
        return pr;
    }
    const STMesuresTlm& st(CChampTlmEssai* p) { return static_cast<CResultatTelemetrieChamp*>(pi(p))->stGetMesures(); }

    CCrochetsTlmEssai m_crochets;
    CFenTlmEssai m_fen;
    CChampTlmEssai* m_pBtn;
    std::unique_ptr<CResultatReqKlTlm> m_cl;
};

TEST_F(ResultatsFenetre, TwoUsageLinesOfOneControlAddTheirUsesAndAverageTheirAverages) {
    m_cl->SetEnAttente(clCritere(3));
    ASSERT_TRUE(m_cl->ParseResReqUtilisation(L"BTN\tx\t10\t100\t2.5\t1.0\t300\r\nBTN\tx\t6\t51\t1.5\t3.0\t200\r\n"));
    ASSERT_EQ(m_cl->nGetNbResultat(), 1);
    IResultatTelemetrieChamp* p = pi(m_pBtn);
    EXPECT_EQ(p->vnGetNbUtilisationTotal(), 16);
    EXPECT_EQ(p->vnGetTempsExecMoyenne(), 75);  // (100 + 51) / 2, integer mean
    EXPECT_DOUBLE_EQ(p->vdGetNbUtilisatioMoyen(), 2.0);
    EXPECT_DOUBLE_EQ(st(m_pBtn).dMesure2, 2.0);
    EXPECT_EQ(p->vnGetTempsExecMaximum(), 300);
    EXPECT_EQ(p->vnGetTrt(), 18);
    EXPECT_EQ(p->vnGetTauxUtilisation(), 100);
    EXPECT_EQ(p->vnGetTauxTempsExec(), 100);
    EXPECT_EQ(m_pBtn->nRef, 1);  // the result holds its control
    m_cl.reset();
    EXPECT_EQ(m_pBtn->nRef, 0);
}

// One usage answer per row, on a window with one control BTN.
struct CasLigne {
    const wchar_t* pszTexte;
    bool bResultat;
    int32_t nTotal, nExecMoyenne;
    double dMoyenne, dMesure2;
    int32_t nExecMax;
};

TEST_F(ResultatsFenetre, UsageLinesReadMissingFieldsAsZeroSaturateAndNeverReachPastAField) {
    const CasLigne cas[] = {
        {L"", false, 0, 0, 0, 0, 0},
        {L"\r\n\r\n\r\n", false, 0, 0, 0, 0, 0},
        {L"garbage \x263a\x0001", false, 0, 0, 0, 0, 0},
        {L"INCONNU\tx\t5\t5\t5\t5\t5", false, 0, 0, 0, 0, 0},  // a control the window does not have
        {L"\t\t5\t5\t5", false, 0, 0, 0, 0, 0},                 // no name
        {L"FEN_A.", false, 0, 0, 0, 0, 0},                      // nothing after the window's name
        {L"BTN", true, 0, 0, 0, 0, 0},
        {L"BTN\tx\t7", true, 7, 0, 0, 0, 0},
        {L"BTN\tx\t\t\t\t\t9", true, 0, 0, 0, 0, 9},
        // An empty field is 0: the reader never takes the next field's number.
        {L"BTN\tx\t\t8\t\t2.5\t", true, 0, 8, 0, 2.5, 0},
        {L"BTN\tx\t 12abc\t+3\t 1,5\t1.5d1\t-4", true, 12, 3, 1, 15, -4},
        {L"BTN\tx\t99999999999999999999\t-99999999999999999999\t1e999\t-1e999\t2147483648", true, INT32_MAX,
         INT32_MIN, DBL_MAX, -DBL_MAX, INT32_MAX},
        // Lines end at CR LF only: a lone LF stays inside its field ("5\nBTN").
        {L"BTN\tx\t5\nBTN\tx\t6", true, 5, 0, 6, 0, 0},
        {L"btn\tx\t4", true, 4, 0, 0, 0, 0},  // the machine finds names whatever their case
    };
    for (const CasLigne& c : cas) {
        SCOPED_TRACE(testing::Message() << "answer " << ::testing::PrintToString(std::wstring(c.pszTexte)));
        m_cl->SetEnAttente(clCritere(0));
        ASSERT_TRUE(m_cl->ParseResReqUtilisation(c.pszTexte));
        // Whatever the text, the answer counts as the first part.
        EXPECT_EQ(m_cl->eGetEtat(nullptr), CResultatReqKlTlm::ETAT_ATTENTE);
        EXPECT_EQ(m_cl->dwGetPartiesRecues(), CResultatReqKlTlm::RECU_PREMIERE);
        ASSERT_EQ(m_cl->nGetNbResultat(), c.bResultat ? 1 : 0);
        if (!c.bResultat) continue;
        const STMesuresTlm& m = st(m_pBtn);
        EXPECT_EQ(m.nNbUtilisationTotal, c.nTotal);
        EXPECT_EQ(m.nTempsExecMoyenne, c.nExecMoyenne);
        EXPECT_EQ(m.dNbUtilisationMoyen, c.dMoyenne);
        EXPECT_EQ(m.dMesure2, c.dMesure2);
        EXPECT_EQ(m.nTempsExecMaximum, c.nExecMax);
        EXPECT_EQ(m.dwPartiesConnues, STMesuresTlm::PARTIE_UTILISATION);
    }
}

TEST_F(ResultatsFenetre, SaturatedFiguresMergeAndNormaliseWithoutOverflow) {
    m_cl->SetEnAttente(clCritere(3));
    m_cl->ParseResReqUtilisation(L"BTN\tx\t2147483647\t2147483647\t1e308\t1e308\t1\r\n"
                                 L"BTN\tx\t2147483647\t2147483647\t1e308\t1e308\t1");
    m_cl->ParseResReqBug(L"BTN\t2147483647\r\nBTN\t2147483647");
    IResultatTelemetrieChamp* p = pi(m_pBtn);
    EXPECT_EQ(p->vnGetNbUtilisationTotal(), INT32_MAX);
    EXPECT_EQ(p->vnGetTempsExecMoyenne(), INT32_MAX);
    EXPECT_DOUBLE_EQ(p->vdGetNbUtilisatioMoyen(), 1e308);
    EXPECT_EQ(p->vnGetNbBugTotal(), INT32_MAX);
    EXPECT_EQ(p->vnGetTauxUtilisation(), 100);
    EXPECT_EQ(p->vnGetTauxTempsExec(), 100);
}

TEST_F(ResultatsFenetre, ErrorLinesAddUpAndJoinTheUsageOfTheSameControl) {
    m_cl->SetEnAttente(clCritere(3));
    m_cl->ParseResReqBug(L"BTN\t4\r\nBTN\t3\r\nINCONNU\t9");
    EXPECT_EQ(st(m_pBtn).dwPartiesConnues, STMesuresTlm::PARTIE_ERREURS);
    // The usage arriving second is taken as it is; the errors stay.
    m_cl->ParseResReqUtilisation(L"FEN_A.BTN\tx\t5\t10\t1\t0\t10");
    ASSERT_EQ(m_cl->nGetNbResultat(), 1);
    IResultatTelemetrieChamp* p = pi(m_pBtn);
    EXPECT_EQ(p->vnGetNbBugTotal(), 7);
    EXPECT_EQ(p->vnGetNbErreurTotal(), 0);
    EXPECT_EQ(p->vnGetNbUtilisationTotal(), 5);
    EXPECT_EQ(st(m_pBtn).dwPartiesConnues, STMesuresTlm::PARTIE_UTILISATION | STMesuresTlm::PARTIE_ERREURS);
    EXPECT_EQ(m_cl->eGetEtat(nullptr), CResultatReqKlTlm::ETAT_COMPLET);
    EXPECT_EQ(m_cl->dwGetPartiesRecues(), CResultatReqKlTlm::RECU_TOUT);
}

TEST_F(ResultatsFenetre, AtRunTimeTheMachineIsAskedForTheAliasDotTheNameWithoutTheWindowsName) {
    m_fen.sAlias = L"ALIAS_X";
    m_cl->SetEnAttente(clCritere(0));
    m_cl->ParseResReqUtilisation(L"BTN\tx\t1\r\nFEN_A.BTN\tx\t2\r\nfen_a.BTN\tx\t4\r\nAUTRE.BTN\tx\t8");
    EXPECT_EQ(m_fen.nomsComplets,
              (std::vector<std::wstring>{L"ALIAS_X.BTN", L"ALIAS_X.BTN", L"ALIAS_X.BTN", L"ALIAS_X.AUTRE.BTN"}));
    // Three forms of one control's name: one result.
    ASSERT_EQ(m_cl->nGetNbResultat(), 1);
    EXPECT_EQ(pi(m_pBtn)->vnGetNbUtilisationTotal(), 7);
}

TEST_F(ResultatsFenetre, InEditModeAQualifiedNameFindsTheControlByItsNameAndTelemetryName) {
    m_fen.bEdition = true;
    CChampTlmEssai* pDans = m_fen.pclAjoute(L"SAISIE");
    pDans->sTlm = L"FEN_A.CADRE.SAISIE";  // inside a container
    m_cl->SetEnAttente(clCritere(0));
    m_cl->ParseResReqUtilisation(L"FEN_A.BTN\tx\t3\r\nFEN_A.CADRE.SAISIE\tx\t5\r\nSAISIE\tx\t9\r\nAUTRE.BTN\tx\t1");
    EXPECT_TRUE(m_fen.nomsComplets.empty());  // the machine is not asked in edit mode
    EXPECT_EQ(m_cl->nGetNbResultat(), 2);
    EXPECT_EQ(pi(m_pBtn)->vnGetNbUtilisationTotal(), 3);
    // "SAISIE" alone is not the name telemetry knows it by ("CADRE.SAISIE").
    EXPECT_EQ(pi(pDans)->vnGetNbUtilisationTotal(), 5);
}

TEST_F(ResultatsFenetre, RatesAreNormalisedByTheLargestAverages) {
    CChampTlmEssai* pA = m_fen.pclAjoute(L"A");
    CChampTlmEssai* pB = m_fen.pclAjoute(L"B");
    const wchar_t* pszReponse = L"A\tx\t1\t10\t2\t0\t0\r\nB\tx\t1\t40\t4\t0\t0\r\nBTN\tx\t1\t0\t0\t0\t0";
    struct Cas {
        uint32_t dwCriteres;
        const wchar_t* pszTexte;
        int nUtilA, nUtilB, nExecA, nExecB;
        double dMax;
    } cas[] = {
        {3, pszReponse, 50, 100, 25, 100, 4},
        {1, pszReponse, 50, 100, 0, 0, 4},  // execution-time rates only with flag 2
        {2, pszReponse, 0, 0, 25, 100, 0},
        // Largest averages of 0 or less: normalised by 1.
        {3, L"A\tx\t1\t-5\t-2\t0\t0\r\nB\tx\t1\t0\t0\t0\t0", -200, 0, -500, 0, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.dwCriteres);
        m_cl->SetEnAttente(clCritere(c.dwCriteres));
        m_cl->ParseResReqUtilisation(c.pszTexte);
        EXPECT_EQ(pi(pA)->vnGetTauxUtilisation(), c.nUtilA);
        EXPECT_EQ(pi(pB)->vnGetTauxUtilisation(), c.nUtilB);
        EXPECT_EQ(pi(pA)->vnGetTauxTempsExec(), c.nExecA);
        EXPECT_EQ(pi(pB)->vnGetTauxTempsExec(), c.nExecB);
        EXPECT_EQ(pi(pA)->vnGetTauxBug(), 0);
        EXPECT_DOUBLE_EQ(m_cl->dGetMaMoyenneUtilisation(), c.dMax);
    }
}

TEST_F(ResultatsFenetre, OnlyTheNeverUsedCriterionKeepsTheFirstLineOfAName) {
    for (uint32_t dw : {8u, 9u}) {
        m_cl->SetEnAttente(clCritere(dw));
        m_cl->ParseResReqUtilisation(L"BTN\tx\t5\r\nBTN\tx\t5");
        EXPECT_EQ(pi(m_pBtn)->vnGetNbUtilisationTotal(), dw == 8 ? 5 : 10);
    }
}

class CVisiteurEssai final : public IVisiteurResultatTlm {
public:
    void vVisite(IResultatTelemetrieChamp* pi, int n) override {
        vus.push_back({pEssai(pi->vpclGetChamp())->sNom, n, pi->vnGetTrt()});
    }
    struct Vu {
        std::wstring sNom;
        int nVerdict, nTrt;
        bool operator==(const Vu&) const = default;
    };
    std::vector<Vu> vus;
};

TEST_F(ResultatsFenetre, AVisitHandsTheVisibleResultsThatPassAndWithFlag8TheUnusedControls) {
    m_fen.champs.clear();
    m_fen.pclAjoute(L"A");
    m_fen.pclAjoute(L"B");
    CChampTlmEssai* pC = m_fen.pclAjoute(L"C", false);
    m_fen.pclAjoute(L"D");
    m_fen.pclAjoute(L"E", true, false);  // cannot show results
    m_fen.pclAjoute(L"F", false);        // hidden
    m_cl->SetEnAttente(clCritere(3));
    m_cl->ParseResReqUtilisation(L"A\tx\t1\t40\t4\t0\t0\r\nB\tx\t1\t10\t2\t0\t0\r\nC\tx\t1\t50\t4\t0\t0");
    struct Cas {
        CCritereResTlm cl;
        std::vector<CVisiteurEssai::Vu> attendus;
    } cas[] = {
        {clCritere(15, 50, 30), {{L"A", 7, 18}, {L"B", 5, 18}, {L"D", 8, 0}}},
        {clCritere(1, 60), {{L"A", 1, 18}}},
        {clCritere(2, 0, 10), {{L"A", 2, 18}, {L"B", 2, 18}}},
        {clCritere(8), {{L"D", 8, 0}}},
        {clCritere(0), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cl.dwCriteres);
        CVisiteurEssai v;
        m_cl->VisiteTout(&v, c.cl);
        EXPECT_EQ(v.vus, c.attendus);
    }
    // Held by their results (A, B, C); the unused controls' stand-in
    // results are gone with the visit.
    EXPECT_EQ(pC->nRef, 1);
    for (auto& p : m_fen.champs) EXPECT_EQ(p->nRef, p->sNom <= L"C" ? 1 : 0);
}

TEST_F(ResultatsFenetre, StatesPartsErrorsAndAnswersOfAnOlderRequest) {
    EXPECT_EQ(m_cl->eGetEtat(nullptr), CResultatReqKlTlm::ETAT_RIEN);
    const uint32_t n1 = m_cl->SetEnAttente(clCritere(3));
    EXPECT_EQ(m_cl->eGetEtat(nullptr), CResultatReqKlTlm::ETAT_ATTENTE);
    EXPECT_EQ(m_cl->dwGetPartiesRecues(), 0u);
    m_cl->ParseResReqUtilisation(L"BTN\tx\t1", n1);
    m_cl->ParseResReqBug(L"", n1);
    EXPECT_EQ(m_cl->eGetEtat(nullptr), CResultatReqKlTlm::ETAT_COMPLET);
    // A usage failure: the error state with its text; parsing stops there.
    const uint32_t n2 = m_cl->SetEnAttente(clCritere(3));
    EXPECT_NE(n2, n1);
    EXPECT_EQ(m_cl->nGetNbResultat(), 0);
    EXPECT_FALSE(m_cl->SetEnErreur(L"stale", n1));
    EXPECT_TRUE(m_cl->SetEnErreur(L"service down", n2));
    CTString s(L"reste");
    EXPECT_EQ(m_cl->eGetEtat(&s), CResultatReqKlTlm::ETAT_ERREUR);
    EXPECT_STREQ(s.pszGet(), L"service down");
    EXPECT_FALSE(m_cl->ParseResReqBug(L"BTN\t1", n2));
    EXPECT_EQ(m_cl->dwGetPartiesRecues(), 0u);
    EXPECT_EQ(m_cl->nGetNbResultat(), 0);
    // A new request clears everything; an older request's answer is dropped.
    const uint32_t n3 = m_cl->SetEnAttente(clCritere(3));
    EXPECT_EQ(m_cl->eGetEtat(&s), CResultatReqKlTlm::ETAT_ATTENTE);
    EXPECT_STREQ(s.pszGet(), L"");
    EXPECT_FALSE(m_cl->ParseResReqUtilisation(L"BTN\tx\t1", n2));
    EXPECT_EQ(m_cl->nGetNbResultat(), 0);
    EXPECT_TRUE(m_cl->ParseResReqUtilisation(L"BTN\tx\t1", n3));
    EXPECT_EQ(m_cl->nGetNbResultat(), 1);
}

TEST_F(ResultatsFenetre, HeldResultsAnswerCriteriaThatDifferOnlyInTheirThresholds) {
    const CCritereResTlm k = clCritere(3, 50, 10);
    EXPECT_FALSE(m_cl->bVisiteOkCritete(k));  // nothing asked yet
    m_cl->SetEnAttente(k);
    struct Cas {
        CCritereResTlm cl;
        bool bOk;
    } cas[] = {
        {k, true},
        {clCritere(3, 80, 99.5), true},
        {clCritere(3, 50, 10, L"20240101"), false},
        {clCritere(3, 50, 10, L"20240115", L"20240701"), false},
        {clCritere(1, 50, 10), false},
        {clCritere(3, 50, 10, L"20240115", L"20240630", L'J'), false},
    };
    for (const Cas& c : cas) EXPECT_EQ(m_cl->bVisiteOkCritete(c.cl), c.bOk) << c.cl.szDateMin << c.cl.dwCriteres;
    m_cl->ParseResReqUtilisation(L"");
    m_cl->ParseResReqBug(L"");
    EXPECT_TRUE(m_cl->bVisiteOkCritete(k));  // complete
    m_cl->SetEnErreur(L"x");
    EXPECT_FALSE(m_cl->bVisiteOkCritete(k));
}

TEST(CritereResTlm, DatesAsEightDigitsAndEqualityWithoutTheUnit) {
    CCritereResTlm a;
    EXPECT_STREQ(a.szUnite, L"M");
    CDateTimeBase d1, d2;
    d1.Set(2015, 10, 1, 13, 5, 0, 0);
    d2.Set(2026, 12, 20, 0, 0, 0, 0);
    a.SetDateMinMax(d1, d2, L"Jour");
    EXPECT_STREQ(a.szDateMin, L"20151001");
    EXPECT_STREQ(a.szDateMax, L"20261220");
    EXPECT_STREQ(a.szUnite, L"J");
    CCritereResTlm b = a;
    b.szUnite[0] = L'M';
    EXPECT_TRUE(a == b);
    b.SetPartieCritereResTlmEd({11, 50, 2.5});
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.bMemesDates(b));
    EXPECT_EQ(b.dwCriteres, 11u);
    EXPECT_TRUE(b.bCriterePresent(CRITERE_TLM_JAMAIS_UTILISE));
    EXPECT_FALSE(b.bCriterePresent(CRITERE_TLM_ERREURS));
}

// ---- Requests through the stand-in machine ----

class RequetesTlm : public CExeEssai {
protected:
    void SetUp() override {
        CExeEssai::SetUp();
        m_pBtn = m_fen.pclAjoute(L"BTN");
        m_fen.piParam = &m_param;
        m_pcl = new CResultatTelemetrieFen(m_fen.pclFen());
        m_pcl->SetVM(&m_vm);
    }
    void TearDown() override {
        m_tlm.Attend();
        Pompe(20);
        if (m_pcl) m_pcl->vRelease();
        CExeEssai::TearDown();
    }
    // Answers what the procedures keep and applies the answers on this thread.
    void Repond() {
        m_tlm.nRepond();
        Pompe(30);
    }

    CCrochetsTlmEssai m_crochets;
    CFenTlmEssai m_fen;
    CChampTlmEssai* m_pBtn = nullptr;
    CParamTlmEssai m_param;
    kvhost::CHostInterrogationTLM m_tlm{m_vm};
    CResultatTelemetrieFen* m_pcl = nullptr;
};

TEST_F(RequetesTlm, TheSameCriteriaTwiceSendOneRequestAndThresholdsOnlyReuseTheResults) {
    m_pcl->ExecuteReqTlm(clCritere(3, 50));
    m_pcl->ExecuteReqTlm(clCritere(3, 50));
    m_pcl->ExecuteReqTlm(clCritere(3, 90, 12));
    const std::vector<std::wstring> une = {
        L"SetParamConnexion(http://tlm.test/svc, ***, ***, 0123456789abcdef0123456789abcdef)",
        L"GetStatsUTilisation_Async(FEN_A, 20240115, 20240630, M)",
        L"GetStatsBug_Async(FEN_A, 20240115, 20240630, M)",
    };
    EXPECT_EQ(m_tlm.Appels(), une);
    EXPECT_EQ(m_tlm.nEnAttente(), 2);
    // Other dates: a new request.
    m_pcl->ExecuteReqTlm(clCritere(3, 50, 0, L"20230101"));
    EXPECT_EQ(m_tlm.Appels().size(), 6u);
    // The account reached the service and no log shows it.
    EXPECT_TRUE(m_tlm.bCompte(L"u-essai", L"mdp-essai"));
    int nMasques = 0;
    for (const std::string& s : m_vm.Journal()) {
        EXPECT_EQ(s.find("essai"), std::string::npos) << s;
        if (s.find("bEmpileChaine(***)") != std::string::npos) ++nMasques;
    }
    EXPECT_EQ(nMasques, 4);
}

TEST_F(RequetesTlm, EachProcedureIsCalledInsideTheBracketWithItsArgumentsAndTheMachineGivenBack) {
    m_pcl->ExecuteReqTlm(clCritere(3));
    std::vector<std::string> usage;
    bool bDans = false;
    for (const std::string& s : m_vm.Journal()) {
        if (s.find("GetStatsUTilisation_Async, ptr") != std::string::npos) bDans = true;
        if (!bDans) continue;
        usage.push_back(s.substr(0, s.find('(')));
        if (s.rfind("vm:341", 0) == 0) break;
    }
    const std::vector<std::string> attendu = {
        "vm:400 piTrouveProcedureCollection",
        "proc InterrogationTLM.GetStatsUTilisation_Async:3 piGetVMPourAppel",
        "vm:340 DebutAppelFonctionObjet",
    };
    ASSERT_GE(usage.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(usage.begin(), usage.begin() + 3), attendu);
    const std::vector<std::string> fin = {"vm:1 bEmpileChaine", "vm:1 bEmpileChaine", "vm:1 bEmpileChaine",
                                          "vm:1 bEmpileChaine", "vm:401 bEmpilePointeur", "vm:8 PrepareAppel",
                                          "proc InterrogationTLM.GetStatsUTilisation_Async:4 bAppelle"};
    auto it = std::search(usage.begin(), usage.end(), fin.begin(), fin.end());
    EXPECT_NE(it, usage.end());
    EXPECT_NE(std::find(usage.begin(), usage.end(), "vm:11 LibereVMPourAppel"), usage.end());
    EXPECT_EQ(usage.back(), "vm:341 FinAppelFonctionObjet");
    EXPECT_EQ(m_vm.nGetNbParametre(), 0);
}

TEST_F(RequetesTlm, AnErrorCountFailureStillCompletesTheRequest) {
    m_tlm.SetReponseUtilisation({true, L"BTN\tx\t3\t20\t1.5\t0\t40\r\n"});
    m_tlm.SetReponseBug({false, L"no error statistics"});
    m_pcl->ExecuteReqTlm(clCritere(3));
    EXPECT_EQ(m_pcl->veGetEtatExec(nullptr), CResultatReqKlTlm::ETAT_ATTENTE);
    Repond();
    CTString s(L"x");
    EXPECT_EQ(m_pcl->veGetEtatExec(&s), CResultatReqKlTlm::ETAT_COMPLET);
    EXPECT_STREQ(s.pszGet(), L"");
    EXPECT_EQ(m_pcl->rclGetResultats().dwGetPartiesRecues(), CResultatReqKlTlm::RECU_TOUT);
    EXPECT_EQ(m_pcl->rclGetResultats().nGetNbResultat(), 1);
    EXPECT_DOUBLE_EQ(m_pcl->vdGetMaxUtilisationParJourParUser(), 1.5);
}

TEST_F(RequetesTlm, AUsageFailurePutsTheResultsInErrorWithItsText) {
    m_tlm.SetReponseUtilisation({false, L"service down"});
    m_tlm.SetReponseBug({true, L"BTN\t4"});
    m_pcl->ExecuteReqTlm(clCritere(3));
    Repond();
    CTString s;
    EXPECT_EQ(m_pcl->veGetEtatExec(&s), CResultatReqKlTlm::ETAT_ERREUR);
    EXPECT_STREQ(s.pszGet(), L"service down");
    EXPECT_EQ(m_pcl->rclGetResultats().nGetNbResultat(), 0);  // the error answer after it is not taken
    // In error, the same criteria are asked again.
    m_pcl->ExecuteReqTlm(clCritere(3));
    EXPECT_EQ(m_tlm.Appels().size(), 6u);
}

TEST_F(RequetesTlm, TheAnswersOfAnOlderRequestAreDropped) {
    m_tlm.SetReponseUtilisation({true, L"BTN\tx\t5\t10\t1\t0\t10"});
    m_pcl->ExecuteReqTlm(clCritere(3, 0, 0, L"20230101"));
    m_pcl->ExecuteReqTlm(clCritere(3));
    EXPECT_EQ(m_tlm.nEnAttente(), 4);
    Repond();
    EXPECT_EQ(m_pcl->veGetEtatExec(nullptr), CResultatReqKlTlm::ETAT_COMPLET);
    IResultatTelemetrieChamp* p = m_pcl->rclGetResultats().piGetResultatDeChamp(pclChamp(m_pBtn));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->vnGetNbUtilisationTotal(), 5);  // not 10
    p->vRelease();
    CCritereResTlm k;
    m_pcl->vGetCritere(&k);
    EXPECT_STREQ(k.szDateMin, L"20240115");
}

TEST_F(RequetesTlm, NothingIsAskedWithoutParametersAddressOrMachine) {
    struct Cas {
        const char* pszCas;
        bool bParam, bUrl, bVM;
    } cas[] = {{"no parameters", false, true, true}, {"no address", true, false, true}, {"no machine", true, true, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CParamTlmEssai param;
        if (!c.bUrl) param.sUrl.clear();
        m_pcl->SetParamConnectionTlm(c.bParam ? &param : nullptr);
        m_pcl->SetVM(c.bVM ? &m_vm : nullptr);  // the application object holds no machine here
        EXPECT_EQ(m_pcl->bChargeKvlTlm(), c.bVM);
        m_pcl->ExecuteReqTlm(clCritere(3));
        EXPECT_TRUE(m_tlm.Appels().empty());
        EXPECT_EQ(m_pcl->veGetEtatExec(nullptr), CResultatReqKlTlm::ETAT_RIEN);
    }
    EXPECT_FALSE(CResultatTelemetrieFen::sbChargeKvlTlmPourTelecommande());
    gpclExe->LoadVM(&m_vm);
    EXPECT_TRUE(CResultatTelemetrieFen::sbChargeKvlTlmPourTelecommande());
    EXPECT_TRUE(m_pcl->bChargeKvlTlm());  // the application's machine
}

TEST_F(RequetesTlm, ACallPushesEachArgumentOfItsFormatAndHandsTheReturnValue) {
    std::vector<kvhost::CHostParametre> recus;
    CAny* pRecu = nullptr;
    m_vm.EnregistreProcedure(L"InterrogationTLM.Essai", [&](const std::vector<kvhost::CHostParametre>& p, CAny* pr) {
        recus = p;
        pRecu = pr;
        return 1;
    });
    CAny clResultat;
    int nCible = 0;
    EXPECT_TRUE(m_pcl->__ExecKL_R(&clResultat, L"Essai", "dsp", -7, L"texte", static_cast<void*>(&nCible)));
    ASSERT_EQ(recus.size(), 3u);
    EXPECT_EQ(recus[0].eGenre, kvhost::CHostParametre::ENTIER);
    EXPECT_EQ(recus[0].nEntier, -7);
    EXPECT_EQ(recus[1].sTexte, L"texte");
    EXPECT_EQ(recus[2].eGenre, kvhost::CHostParametre::POINTEUR);
    EXPECT_EQ(recus[2].p, &nCible);
    EXPECT_EQ(pRecu, &clResultat);
    EXPECT_FALSE(m_pcl->__ExecKL_(L"Absente", "d", 1));
    // A refused argument: nothing called, nothing left on the machine.
    m_vm.SetRefuseEmpile(true);
    recus.clear();
    EXPECT_FALSE(m_pcl->__ExecKL_(L"Essai", "ds", 1, L"t"));
    EXPECT_TRUE(recus.empty());
    m_vm.SetRefuseEmpile(false);
    EXPECT_EQ(m_vm.nGetNbParametre(), 0);
}

// ---- The canned parameters ----

// Sets (or removes) an environment variable for the life of the object.
class CReglage {
public:
    CReglage(const char* pszNom, const char* pszValeur) : m_sNom(pszNom) {
        if (const char* p = std::getenv(pszNom)) m_sAvant = p, m_bAvant = true;
        if (pszValeur)
            setenv(pszNom, pszValeur, 1);
        else
            unsetenv(pszNom);
    }
    ~CReglage() {
        if (m_bAvant)
            setenv(m_sNom.c_str(), m_sAvant.c_str(), 1);
        else
            unsetenv(m_sNom.c_str());
    }

private:
    std::string m_sNom, m_sAvant;
    bool m_bAvant = false;
};

TEST(MokResult, TheAccountAndTheConfigurationAreSettingsReadWhenUsed) {
    CReglage h(CMokResult::kszREGLAGE_HOTE, nullptr), u(CMokResult::kszREGLAGE_UTILISATEUR, nullptr),
        m(CMokResult::kszREGLAGE_MOT_DE_PASSE, nullptr), i(CMokResult::kszREGLAGE_ID_CONFIGURATION, nullptr);
    CMokResult cl;
    EXPECT_STREQ(cl.vpszGetUrlCompleteServeur(), L"http://localhost/KVANALYTICS_WEB/awws/KVAnalytics.rawws");
    EXPECT_STREQ(cl.vpszGetUser(), L"");
    EXPECT_STREQ(cl.vpszGetPassword(), L"");
    EXPECT_FALSE(_bParamTlmOK(&cl));  // no configuration: unusable
    EXPECT_EQ(cl.vbAfficheTlmEnOuverture(L"FEN"), 1);
    EXPECT_EQ(cl.vnGetVersionI(), 2);
    {
        CReglage h2(CMokResult::kszREGLAGE_HOTE, "analytics.example:8080"),
            u2(CMokResult::kszREGLAGE_UTILISATEUR, "compte"), m2(CMokResult::kszREGLAGE_MOT_DE_PASSE, "s\xc3\xa9same"),
            i2(CMokResult::kszREGLAGE_ID_CONFIGURATION, "0123456789ABCDEF0123456789ABCDEF");
        EXPECT_STREQ(cl.vpszGetUrlCompleteServeur(),
                     L"http://analytics.example:8080/KVANALYTICS_WEB/awws/KVAnalytics.rawws");
        EXPECT_STREQ(cl.vpszGetUser(), L"compte");
        EXPECT_STREQ(cl.vpszGetPassword(), L"s\u00e9same");
        EXPECT_TRUE(_bParamTlmOK(&cl));
    }
    // Read again at each use: gone with the setting.
    EXPECT_STREQ(cl.vpszGetPassword(), L"");
    CDateTimeBase d1, d2, aujourdhui;
    CTString s;
    cl.vGetPeriode(&d1, &d2, &s);
    aujourdhui.InitDateCourante();
    EXPECT_EQ(d1.VersChaine().pszGet() + std::wstring(), L"20151001000000000");
    EXPECT_EQ(CDateTimeBase::s_nCompareDateSeule(d2, aujourdhui), 0);
    EXPECT_STREQ(s.pszGet(), L"M");
}

}  // namespace
