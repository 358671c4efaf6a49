// The watch of a list's data file: the callback through its raw slots and
// its atomic count; a list in an open window browsing a client/server file
// of the engine stand-in while a second client modifies, deletes, deletes
// all and adds records (the notices come on the stand-in's own thread and
// are handled on the GUI thread); the control's own changes swallowed once;
// a notice that arrives once the window is closed; a file of another kind
// gets no watch. The rows are checked against a list bound afresh through a
// third client.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/listes/HSurveille.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "host/db/SurveillanceDB.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace {

using kvabitest::AppelSlot;
using kvaccesdirectessai::CFichierClients;
using kvaccesdirectessai::tabLignes;
using Lignes = std::vector<std::wstring>;

// Values cross the engine through the host's value conversions.
const auto* gpServicesSurveille = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// ---- The callback alone ----

TEST(HSurveilleCompte, RawSlotsAndAnAtomicCount) {
    auto* pcl = new CHSurveille(nullptr);
    void* pi = static_cast<INQWatchCallback*>(pcl);
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    AppelSlot<void>(pi, 0);
    EXPECT_EQ(pcl->nGetRefCount(), 2);
    AppelSlot<void>(pi, 1);
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    CHSurveille clAutre(nullptr);
    EXPECT_TRUE((AppelSlot<bool, INQWatchCallback*>(pi, 2, pcl)));
    EXPECT_FALSE((AppelSlot<bool, INQWatchCallback*>(pi, 2, &clAutre)));
    EXPECT_EQ(AppelSlot<void*>(pi, 4), nullptr);
    // A notice with no list: handed over, then nothing (and no leak).
    AppelSlot<void, const wchar_t*, int64_t, int>(pi, 3, L"CLIENT", 3, 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    EXPECT_FALSE(pcl->bInitSurveille());
    // References taken and given back on several threads at once.
    std::vector<std::thread> tabThreads;
    for (int t = 0; t < 4; ++t)
        tabThreads.emplace_back([pi] {
            for (int i = 0; i < 10000; ++i) {
                AppelSlot<void>(pi, 0);
                AppelSlot<void>(pi, 1);
            }
        });
    for (std::thread& th : tabThreads) th.join();
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    AppelSlot<void>(pi, 1);  // the last release destroys it (AddressSanitizer checks)
}

// ---- A list watching its file ----

// A list box that wants the watch of its file (every notice unless told
// otherwise); it counts its reactions and those made while browse code ran.
class CListeSurveilleEssai : public CChampListe {
public:
    bool vbAvecHSurveille() override { return m_bAvecSurveille; }
    int vnGetModeSurveille() override { return m_nMode; }
    void vonEventHSurveille_Modif(int64_t llLigne) override {
        Note();
        CChampListe::vonEventHSurveille_Modif(llLigne);
    }
    void vonEventHSurveille_Suppr(int64_t llLigne) override {
        Note();
        CChampListe::vonEventHSurveille_Suppr(llLigne);
    }
    void vonEventHSurveille_SupprLigneInconnue() override {
        Note();
        CChampListe::vonEventHSurveille_SupprLigneInconnue();
    }
    void Note() {
        ++m_nReactions;
        if (rclGetAccesDirect().bCodeEnCours()) ++m_nReactionsPendantCode;
    }
    bool m_bAvecSurveille = true;
    int m_nMode = 7;
    int m_nReactions = 0;
    int m_nReactionsPendantCode = 0;
};

class HSurveilleFils : public kvchampessai::CFenetreOuverteEssai {
protected:
    static constexpr int NB_CACHE = 10;
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        m_pFichier = std::make_unique<CFichierClients>(30);
        ASSERT_TRUE(m_pFichier->bOk()) << m_pFichier->sErreur();
        const std::string sSQLite = m_pFichier->sSQLite();
        m_sDossier = sSQLite.substr(0, sSQLite.rfind('/'));
        ASSERT_TRUE(m_pFichier->pContexte()->bSetClientServeur(L"CLIENT"));
        m_pAutre = m_pFichier->pAutreClient();
        ASSERT_TRUE(m_pAutre);
        OuvreFenetre(400, 400);
    }
    void TearDown() override {
        FermeFenetre();
        m_pAutre.reset();
        m_pFichier.reset();
        CFenetreOuverteEssai::TearDown();
    }
    void FermeFenetre() {
        if (!m_pclFen) return;
        m_pclFen->_TermVMFenetre();
        delete m_pclFen->pGetFenetre();
        m_pclFen->nRelease();
        m_pclFen = nullptr;
        m_pclListe = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The list of the window, browsing CLIENT along the item, its window of
    // NB_CACHE rows read from the start.
    CListeSurveilleEssai& Liste(const wchar_t* pszRubrique = L"Nom", bool bAvecSurveille = true,
                                kvdb::CContexteDB* pContexte = nullptr, const wchar_t* pszFiltre = nullptr) {
        m_pclListe = kvlistesessai::pclListeOuverte<CListeSurveilleEssai>(
            *m_pclFen, 0x200, 0, 100, 100, [&](CListeSurveilleEssai& cl) {
                cl.m_bAvecSurveille = bAvecSurveille;
                cl.m_nMode = m_nMode;
                cl.SetModeAccesDonnees(TAD_ACCES_DIRECT);
                cl.SetLiaison(L"CLIENT", pszRubrique, L"IDClient", L"");
                cl.SetParcoursCroissant(m_bCroissant);
            });
        if (pszFiltre) {
            CAny clFiltre;
            clFiltre.__SetType(ANYTYPE_KLDSTRW);
            clFiltre.SetValueFromUNICODE(pszFiltre);
            m_pclListe->rclGetAccesDirect().SetFiltre(clFiltre);
        }
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_TRUE(m_pclListe->bInitAccesDirect(pContexte ? pContexte : m_pFichier->pContexte(), 0, &clErreur))
            << clErreur.nGetUserErrorCode();
        // (A filter keeping fewer records than the window fills it partly.)
        const bool bTaille = m_pclListe->rclGetAccesDirect().bChangeTailleCache(NB_CACHE, false);
        EXPECT_TRUE(bTaille || pszFiltre);
        return *m_pclListe;
    }
    // The notices of the writes so far delivered by the engine's thread,
    // then run on this (the GUI) thread.
    static void Livre() {
        kvdb::CSurveillanceDB::Instance().AttendLivraisons();
        QCoreApplication::sendPostedEvents();
    }
    // What a list bound now, through a third client, shows from the start.
    Lignes Attendu(const wchar_t* pszRubrique = L"Nom", int64_t* pllTaille = nullptr) {
        auto pTiers = m_pFichier->pAutreClient();
        EXPECT_TRUE(pTiers);
        if (!pTiers) return {};
        kvaccesdirectessai::PListe p = kvaccesdirectessai::pListeClients(pszRubrique, m_bCroissant);
        EXPECT_TRUE(p->bInitAccesDirect(pTiers.get(), 0, nullptr));
        EXPECT_TRUE(p->rclGetAccesDirect().bChangeTailleCache(NB_CACHE, false));
        const int n = p->rclGetAccesDirect().nGetNbCache();
        Lignes tab = tabLignes(*p, 0, n);
        if (pllTaille) *pllTaille = p->rclGetAccesDirect().nEvalueTaille();
        p.reset();
        return tab;
    }
    // The rows the list shows from the start (at most its cached rows).
    Lignes Montre() {
        const int64_t n = std::min<int64_t>(m_pclListe->rclGetAccesDirect().nGetNbCache(),
                                            m_pclListe->nListeOccurrence());
        return tabLignes(*m_pclListe, 0, static_cast<int>(n));
    }
    int64_t nEnreg(int64_t llLigne) { return m_pclListe->rclGetAccesDirect().oGetNumEnr(llLigne); }
    // The second client's writes.
    bool bModifie(int64_t llNumEnr, int64_t nIDClient) {
        if (!m_pAutre->vbHLit(L"CLIENT", llNumEnr, 0)) return false;
        (*m_pAutre->ptabBuffer(L"CLIENT"))[0] = kvdb::SValeur::Entier(nIDClient);
        return m_pAutre->vbHModifie(L"CLIENT", llNumEnr, 0);
    }
    bool bAjoute(int64_t nIDClient, const wchar_t* pszNom, kvdb::CContexteDB* pContexte = nullptr) {
        kvdb::CContexteDB* p = pContexte ? pContexte : m_pAutre.get();
        auto& tab = *p->ptabBuffer(L"CLIENT");
        tab[0] = kvdb::SValeur::Entier(nIDClient);
        tab[1] = kvdb::SValeur::Texte(kvdb::EGenre::Texte8, pszNom);
        return p->vbHAjoute(L"CLIENT", 0);
    }

    std::unique_ptr<CFichierClients> m_pFichier;
    std::unique_ptr<kvdb::CContexteDB> m_pAutre;
    std::string m_sDossier;
    // Until the background count (or copy) of the list has ended.
    void AttendComptage() {
        for (int i = 0; i < 400 && m_pclListe->rclGetAccesDirect().bParcourtArrierePlanEnCours(); ++i)
            QTest::qWait(5);
    }
    CListeSurveilleEssai* m_pclListe = nullptr;
    // How the next list is made.
    bool m_bCroissant = true;
    int m_nMode = 7;
};

TEST_F(HSurveilleFils, ASecondClientsChangesReachTheRowsShown) {
    CListeSurveilleEssai& cl = Liste();
    CAccesDirect& ad = cl.rclGetAccesDirect();
    ASSERT_NE(ad.pclGetSurveille(), nullptr);
    ASSERT_TRUE(ad.pclGetSurveille()->bSurveille());
    ASSERT_EQ(Montre(), Attendu());

    // Modified: its row is read again.
    ASSERT_TRUE(bModifie(nEnreg(3), 777));
    Livre();
    EXPECT_EQ(Montre()[3], L"777");
    EXPECT_EQ(Montre(), Attendu());

    // Deleted while shown: the row goes, the next record comes in.
    ASSERT_TRUE(m_pAutre->vbHSupprime(L"CLIENT", nEnreg(5)));
    Livre();
    int64_t llTaille = 0;
    EXPECT_EQ(Montre(), Attendu(L"Nom", &llTaille));
    EXPECT_EQ(ad.nEvalueTaille(), 29);
    EXPECT_EQ(llTaille, 29);

    // Added: inserted at its row in the order of Nom (N050 lands between
    // N037 and N073, the second and third rows).
    ASSERT_TRUE(bAjoute(900, L"N050"));
    Livre();
    const Lignes tabApres = Montre();
    ASSERT_GE(tabApres.size(), static_cast<size_t>(NB_CACHE));
    EXPECT_EQ(tabApres[2], L"900");
    const Lignes tabAttendu = Attendu(L"Nom", &llTaille);
    EXPECT_EQ(Lignes(tabApres.begin(), tabApres.begin() + NB_CACHE), tabAttendu);
    EXPECT_EQ(ad.nEvalueTaille(), 30);
    EXPECT_EQ(llTaille, 30);

    // Added past the rows held: not shown, counted.
    ASSERT_TRUE(bAjoute(901, L"N999"));
    Livre();
    EXPECT_EQ(ad.nEvalueTaille(), 31);
    const Lignes tabHorsVue = Montre();
    ASSERT_GE(tabHorsVue.size(), static_cast<size_t>(NB_CACHE));
    EXPECT_EQ(Lignes(tabHorsVue.begin(), tabHorsVue.begin() + NB_CACHE), Attendu());

    // Deleted, not shown: the count is asked again.
    {
        auto pTiers = m_pFichier->pAutreClient();
        ASSERT_TRUE(pTiers->vbHLitDernier(L"CLIENT", L"Nom", 8320));
        int64_t llDernier = 0;
        ASSERT_TRUE(pTiers->vbHNumEnr(&llDernier, L"CLIENT"));
        ASSERT_TRUE(m_pAutre->vbHSupprime(L"CLIENT", llDernier));
    }
    Livre();
    EXPECT_EQ(ad.nEvalueTaille(), 30);

    // Every record deleted: the list is empty.
    ASSERT_TRUE(m_pAutre->vbHCreation(L"CLIENT", L"", 0));
    Livre();
    EXPECT_EQ(ad.nEvalueTaille(), 0);
    EXPECT_EQ(cl.nListeOccurrence(), 0);
    EXPECT_EQ(Montre(), Lignes{});
}

// Every record deleted one by one, then one added: the emptied list shows it.
TEST_F(HSurveilleFils, AListEmptiedRecordByRecordShowsTheNextAddedRecord) {
    CListeSurveilleEssai& cl = Liste();
    CAccesDirect& ad = cl.rclGetAccesDirect();
    for (int64_t r = 1; r <= 30; ++r) ASSERT_TRUE(m_pAutre->vbHSupprime(L"CLIENT", r));
    Livre();
    EXPECT_EQ(ad.nEvalueTaille(), 0);
    EXPECT_EQ(Montre(), Lignes{});
    ASSERT_TRUE(bAjoute(42, L"N500"));
    Livre();
    EXPECT_EQ(ad.nEvalueTaille(), 1);
    EXPECT_EQ(cl.nListeOccurrence(), 1);
    EXPECT_EQ(Montre(), Lignes{L"42"});
}

// A list filtered on the names beginning with "N0": an added record that
// passes goes to its row, one that does not is not shown.
TEST_F(HSurveilleFils, AnAddedRecordOutsideTheFilterIsNotShown) {
    Liste(L"Nom", true, nullptr, L"N0");
    // N036, N037, N073, N074: records 28, 1, 29, 2.
    const Lignes tabAvant = Montre();
    ASSERT_EQ(tabAvant.size(), 4u);
    ASSERT_TRUE(bAjoute(901, L"N500"));
    Livre();
    EXPECT_EQ(Montre(), tabAvant);
    ASSERT_TRUE(bAjoute(900, L"N050"));
    Livre();
    EXPECT_EQ(Montre(), (Lignes{tabAvant[0], tabAvant[1], L"900", tabAvant[2], tabAvant[3]}));
}

// A window scrolled down: a record added before its rows moves them one
// row down, with the selection; one added after them leaves them; both
// count.
TEST_F(HSurveilleFils, AnAddedRecordBeforeAScrolledWindowMovesItsRows) {
    CListeSurveilleEssai& cl = Liste();
    CAccesDirect& ad = cl.rclGetAccesDirect();
    ad.VaPosAbsolue(10, false);
    ASSERT_EQ(ad.llGetPremierCache(), 10);
    const Lignes tabAvant = tabLignes(cl, 10, NB_CACHE);
    ASSERT_TRUE(ad.bOnListeSelectPlus(12, 0, nullptr));
    const int64_t llSelection = nEnreg(12);
    ASSERT_TRUE(bAjoute(910, L"N001"));
    Livre();
    EXPECT_EQ(ad.llGetPremierCache(), 11);
    EXPECT_EQ(tabLignes(cl, 11, NB_CACHE), tabAvant);
    EXPECT_EQ(ad.nEvalueTaille(), 31);
    // The selected record is still the one selected, one row further.
    EXPECT_TRUE(ad.bIsPosSelectSaved(13));
    EXPECT_FALSE(ad.bIsPosSelectSaved(12));
    EXPECT_EQ(nEnreg(13), llSelection);
    ASSERT_TRUE(bAjoute(911, L"N998"));
    Livre();
    EXPECT_EQ(ad.llGetPremierCache(), 11);
    EXPECT_EQ(tabLignes(cl, 11, NB_CACHE), tabAvant);
    EXPECT_EQ(ad.nEvalueTaille(), 32);
}

// The list keeps browsing on the GUI thread while another client writes
// from a thread of its own and the notices come on the engine's thread:
// each notice runs on the GUI thread between the moves (the race detector
// watches the list and the browse), and the rows end as the file is.
TEST_F(HSurveilleFils, NoticesArriveWhileTheListBrowses) {
    CListeSurveilleEssai& cl = Liste();
    CAccesDirect& ad = cl.rclGetAccesDirect();
    std::atomic<bool> bFini{false};
    std::thread thEcrit([&] {
        for (int n = 0; n < 3; ++n)
            for (int64_t r = 1; r <= 30; ++r) bModifie(r, 1000 * (n + 1) + r);
        bFini = true;
    });
    for (int i = 0; !bFini; ++i) {
        ad.VaPosAbsolue((i * 7) % 21, false);
        QCoreApplication::sendPostedEvents();
    }
    thEcrit.join();
    ad.VaPosAbsolue(0, false);
    Livre();
    EXPECT_EQ(Montre(), Attendu());
}

// Memory mode: the rows are the list's own; the same notices change them.
TEST_F(HSurveilleFils, MemoryModeRowsFollowTheSecondClient) {
    m_pclListe = kvlistesessai::pclListeOuverte<CListeSurveilleEssai>(
        *m_pclFen, 0x200, 0, 100, 100, [&](CListeSurveilleEssai& cl) {
            cl.SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
            cl.SetLiaison(L"CLIENT", L"Nom", L"IDClient", L"");
        });
    CListeSurveilleEssai& cl = *m_pclListe;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(cl.rclGetAccesDirect().bInit(&cl, 0, 0, m_pFichier->pContexte(), &clErreur));
    // The rest of the copy comes on the list's timer.
    for (int i = 0; i < 500 && cl.rclGetAccesDirect().bParcourtArrierePlanEnCours(); ++i) QTest::qWait(5);
    ASSERT_EQ(cl.nListeOccurrence(), 30);
    ASSERT_NE(cl.rclGetAccesDirect().pclGetSurveille(), nullptr);
    auto Premieres = [&] { return tabLignes(cl, 0, NB_CACHE); };
    ASSERT_EQ(Premieres(), Attendu());
    ASSERT_TRUE(bModifie(nEnreg(3), 777));
    Livre();
    EXPECT_EQ(Premieres(), Attendu());
    ASSERT_TRUE(m_pAutre->vbHSupprime(L"CLIENT", nEnreg(5)));
    Livre();
    EXPECT_EQ(cl.nListeOccurrence(), 29);
    EXPECT_EQ(Premieres(), Attendu());
    ASSERT_TRUE(bAjoute(900, L"N050"));
    Livre();
    EXPECT_EQ(cl.nListeOccurrence(), 30);
    EXPECT_EQ(Premieres(), Attendu());
    EXPECT_EQ(cl.pGetLigne(2), std::wstring(L"900"));
    ASSERT_TRUE(m_pAutre->vbHCreation(L"CLIENT", L"", 0));
    Livre();
    EXPECT_EQ(cl.nListeOccurrence(), 0);
}

TEST_F(HSurveilleFils, TheControlsOwnChangeIsSwallowedOnce) {
    CListeSurveilleEssai& cl = Liste();
    CAccesDirect& ad = cl.rclGetAccesDirect();
    CHSurveille* pclSurveille = ad.pclGetSurveille();
    ASSERT_NE(pclSurveille, nullptr);
    const int64_t llNumEnr = nEnreg(2);

    // The control writes the row through its row-edit path (announced
    // before, the announcement kept once the write succeeded), then the
    // engine tells it: the row is not read again for that notice.
    kvdb::CContexteDB* pPropre = m_pFichier->pContexte();
    ad.onAvantTableEnregisteModif(2);
    ASSERT_TRUE(pPropre->vbHLit(L"CLIENT", llNumEnr, 0));
    (*pPropre->ptabBuffer(L"CLIENT"))[0] = kvdb::SValeur::Entier(555);
    ASSERT_TRUE(pPropre->vbHModifie(L"CLIENT", llNumEnr, 0));
    ad.onTableEnregiste(2, false);
    EXPECT_EQ(pclSurveille->nGetNbNotifIgnorees(), 1);
    const int nReactions = cl.m_nReactions;
    Livre();
    EXPECT_EQ(cl.m_nReactions, nReactions);
    EXPECT_EQ(pclSurveille->nGetNbNotifIgnorees(), 0);
    // The same notice again is handled.
    ASSERT_TRUE(bModifie(llNumEnr, 556));
    Livre();
    EXPECT_EQ(cl.m_nReactions, nReactions + 1);
    EXPECT_EQ(Montre()[2], L"556");

    // An announcement swallows only its own operation on its own record.
    ad.IgnoreProchaineNotif_Modif(4);
    ASSERT_TRUE(bModifie(nEnreg(5), 444));
    Livre();
    EXPECT_EQ(Montre()[5], L"444");
    EXPECT_EQ(pclSurveille->nGetNbNotifIgnorees(), 1);
    ASSERT_TRUE(bModifie(nEnreg(4), 333));
    Livre();
    EXPECT_NE(Montre()[4], L"333");
    EXPECT_EQ(pclSurveille->nGetNbNotifIgnorees(), 0);

    // The control's own deletion: the row goes once, its notice swallowed.
    bool bScrolle = false;
    ASSERT_TRUE(ad.bSupprimeEnreg(0, false, &bScrolle, nullptr));
    EXPECT_EQ(pclSurveille->nGetNbNotifIgnorees(), 1);
    const Lignes tabApresSuppr = Montre();
    Livre();
    EXPECT_EQ(Montre(), tabApresSuppr);
    EXPECT_EQ(ad.nEvalueTaille(), 29);
    EXPECT_EQ(pclSurveille->nGetNbNotifIgnorees(), 0);
}

TEST_F(HSurveilleFils, ANoticeArrivingAfterTheWindowClosedDoesNothing) {
    CListeSurveilleEssai& cl = Liste();
    ASSERT_NE(cl.rclGetAccesDirect().pclGetSurveille(), nullptr);
    EXPECT_EQ(kvdb::CSurveillanceDB::Instance().nSurveillances(), 1u);
    // Delivered by the engine's thread, not yet run on the GUI thread.
    ASSERT_TRUE(bModifie(nEnreg(1), 111));
    ASSERT_TRUE(bAjoute(902, L"N040"));
    ASSERT_TRUE(m_pAutre->vbHCreation(L"CLIENT", L"", 0));
    kvdb::CSurveillanceDB::Instance().AttendLivraisons();
    FermeFenetre();
    EXPECT_EQ(kvdb::CSurveillanceDB::Instance().nSurveillances(), 0u);
    // The watch held by the notices runs them against no list, then goes
    // (AddressSanitizer checks no freed list is touched and nothing leaks).
    QCoreApplication::sendPostedEvents();
    // Writes after the close reach no one.
    ASSERT_TRUE(bAjoute(903, L"N041"));
    Livre();
}

// A file of any other kind than client/server: no watch, warning 10771.
class CEnvAvertissement : public kvchampessai::CEnvFenetre {
public:
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        tabWarnings.push_back(nWarning);
    }
    std::vector<int> tabWarnings;
};

// Records not shown that are deleted elsewhere: one outside the filter was
// never counted, so the count stands; the list keeps its rows.
TEST_F(HSurveilleFils, ADeletedRecordOutsideTheFilterLeavesTheCount) {
    CListeSurveilleEssai& cl = Liste(L"Nom", true, nullptr, L"N0");
    CAccesDirect& ad = cl.rclGetAccesDirect();
    AttendComptage();
    ASSERT_EQ(ad.nEvalueTaille(), 4);
    const Lignes tabAvant = Montre();
    // Records 10 and 20 (N370, N740) are outside the filter.
    ASSERT_TRUE(m_pAutre->vbHSupprime(L"CLIENT", 10));
    ASSERT_TRUE(m_pAutre->vbHSupprime(L"CLIENT", 20));
    Livre();
    AttendComptage();
    EXPECT_EQ(ad.nEvalueTaille(), 4);
    EXPECT_EQ(Montre(), tabAvant);
    // One inside it, shown: the row goes, the count follows.
    ASSERT_TRUE(m_pAutre->vbHSupprime(L"CLIENT", 1));
    Livre();
    AttendComptage();
    EXPECT_EQ(ad.nEvalueTaille(), 3);
    EXPECT_EQ(Montre(), (Lignes{tabAvant[0], tabAvant[2], tabAvant[3]}));
}

// Every record deleted from a filtered list (a background count): the
// count, the selection and the order of inserted rows start afresh, and a
// record added then is shown and counted. (Re-created through the list's
// own context, whose notices its watch gets too: the stand-in's other
// contexts do not see a file re-created elsewhere until they open it again.)
TEST_F(HSurveilleFils, DeletingEveryRecordStartsTheBrowseAfresh) {
    CListeSurveilleEssai& cl = Liste(L"Nom", true, nullptr, L"N0");
    CAccesDirect& ad = cl.rclGetAccesDirect();
    kvdb::CContexteDB* pPropre = m_pFichier->pContexte();
    AttendComptage();
    ASSERT_TRUE(ad.bOnListeSelectPlus(1, 0, nullptr));
    ASSERT_TRUE(pPropre->vbHCreation(L"CLIENT", L"", 0));
    Livre();
    AttendComptage();
    EXPECT_EQ(ad.nEvalueTaille(), 0);
    EXPECT_FALSE(ad.bIsPosSelectSaved(1));
    EXPECT_EQ(ad.nGetNbOrdreSaisi(), 0);
    EXPECT_EQ(Montre(), Lignes{});
    // A client opening the file now sees it re-created.
    auto pNouveau = m_pFichier->pAutreClient();
    ASSERT_TRUE(bAjoute(950, L"N011", pNouveau.get()));
    ASSERT_TRUE(bAjoute(951, L"N500", pNouveau.get()));  // outside the filter
    Livre();
    AttendComptage();
    EXPECT_EQ(ad.nEvalueTaille(), 1);
    EXPECT_EQ(cl.nListeOccurrence(), 1);
    EXPECT_EQ(Attendu(), (Lignes{L"950", L"951"}));
    // (The row's value is not compared: read through the list's binding
    // made before its context re-created the file, the added record's
    // items come back empty; a binding made afresh reads them.)
    EXPECT_EQ(Montre().size(), 1u);
}

// A list without sort (record order) has no row to put an added record at:
// it still counts it, unless it lies outside the filter.
TEST_F(HSurveilleFils, AnUnsortedListCountsAddedRecords) {
    CListeSurveilleEssai& cl = Liste(L"");
    CAccesDirect& ad = cl.rclGetAccesDirect();
    ASSERT_EQ(ad.nEvalueTaille(), 30);
    const Lignes tabAvant = Montre();
    ASSERT_TRUE(bAjoute(960, L"N123"));
    Livre();
    EXPECT_EQ(ad.nEvalueTaille(), 31);
    EXPECT_EQ(cl.nListeOccurrence(), 31);
    EXPECT_EQ(Montre(), tabAvant);
}

// Descending along Nom (N999, N962, N925, N888...): N900 goes to the fourth
// row.
TEST_F(HSurveilleFils, AnAddedRecordGoesToItsRowInADescendingList) {
    m_bCroissant = false;
    CListeSurveilleEssai& cl = Liste();
    ASSERT_EQ(Montre(), Attendu());
    ASSERT_TRUE(bAjoute(970, L"N900"));
    Livre();
    const Lignes tab = Montre();
    ASSERT_GE(tab.size(), static_cast<size_t>(NB_CACHE));
    EXPECT_EQ(tab[3], L"970");
    EXPECT_EQ(Lignes(tab.begin(), tab.begin() + NB_CACHE), Attendu());
    EXPECT_EQ(cl.rclGetAccesDirect().nEvalueTaille(), 31);
}

// A notice that comes while the list's filter code runs an event loop (a
// dialog opened in the middle of a move) waits for the move to end.
TEST_F(HSurveilleFils, ANoticeDuringBrowseCodeWaitsForTheMoveToEnd) {
    bool bEcrit = false;
    int64_t llNumEnr = 0;
    int nPendantCode = -1;
    m_vm.EnregistreCodeIdentite(0x200, 45, [&](kvhost::CHostExecutionCode&) {
        if (bEcrit) {
            bEcrit = false;
            bModifie(llNumEnr, 777);
            kvdb::CSurveillanceDB::Instance().AttendLivraisons();
            QCoreApplication::sendPostedEvents();
            nPendantCode = m_pclListe->m_nReactions;
        }
        return 1;
    });
    CListeSurveilleEssai& cl = Liste();
    CAccesDirect& ad = cl.rclGetAccesDirect();
    llNumEnr = nEnreg(3);
    bEcrit = true;
    ad.VaPosAbsolue(1, false);  // reads one more record: the code runs
    ASSERT_FALSE(bEcrit);
    EXPECT_EQ(nPendantCode, 0);
    EXPECT_EQ(ad.pclGetSurveille()->nGetNbNotifEnAttente(), 1u);
    for (int i = 0; i < 200 && cl.m_nReactions == 0; ++i) QTest::qWait(5);
    EXPECT_EQ(cl.m_nReactions, 1);
    EXPECT_EQ(cl.m_nReactionsPendantCode, 0);
    EXPECT_EQ(ad.pclGetSurveille()->nGetNbNotifEnAttente(), 0u);
    EXPECT_EQ(tabLignes(cl, 3, 1), Lignes{L"777"});
}

// Bound again, to a file of another kind: the former watch ends (no
// notice reaches the list any more).
TEST_F(HSurveilleFils, BindingAgainEndsTheFormerWatch) {
    CListeSurveilleEssai& cl = Liste();
    ASSERT_NE(cl.rclGetAccesDirect().pclGetSurveille(), nullptr);
    ASSERT_EQ(kvdb::CSurveillanceDB::Instance().nSurveillances(), 1u);
    auto pIndexe = m_pFichier->pAutreClient(false);
    CEnvAvertissement clEnv;
    CObjetAPCodeOBJ::s_SetEnvironnement(&clEnv);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    const bool b = cl.bInitAccesDirect(pIndexe.get(), 0, &clErreur);
    CObjetAPCodeOBJ::s_SetEnvironnement(&m_clEnv);
    ASSERT_TRUE(b);
    EXPECT_EQ(cl.rclGetAccesDirect().pclGetSurveille(), nullptr);
    EXPECT_EQ(kvdb::CSurveillanceDB::Instance().nSurveillances(), 0u);
    ASSERT_TRUE(bModifie(1, 123));
    Livre();
    EXPECT_EQ(cl.m_nReactions, 0);
    FermeFenetre();  // before the context it browses goes
}

// Memory mode: the control's own deletion is announced too.
TEST_F(HSurveilleFils, MemoryModeOwnDeletionIsSwallowed) {
    m_pclListe = kvlistesessai::pclListeOuverte<CListeSurveilleEssai>(
        *m_pclFen, 0x200, 0, 100, 100, [&](CListeSurveilleEssai& cl) {
            cl.SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
            cl.SetLiaison(L"CLIENT", L"Nom", L"IDClient", L"");
        });
    CListeSurveilleEssai& cl = *m_pclListe;
    CAccesDirect& ad = cl.rclGetAccesDirect();
    ASSERT_TRUE(ad.bInit(&cl, 0, 0, m_pFichier->pContexte(), nullptr));
    AttendComptage();
    ASSERT_EQ(cl.nListeOccurrence(), 30);
    const STElemListe* pst = cl.pstGetValLigne(5);
    ASSERT_NE(pst, nullptr);
    ASSERT_TRUE(ad.__bHRetourTablePosition(pst->nPosFichier, CMoteurNQ::RETOUR_2, 0));
    ASSERT_TRUE(ad.bSupprimeEnreg(5, false, nullptr, nullptr));
    EXPECT_EQ(ad.pclGetSurveille()->nGetNbNotifIgnorees(), 1);
    Livre();
    // The notice was swallowed: the row (the control's to remove) stays.
    EXPECT_EQ(cl.m_nReactions, 0);
    EXPECT_EQ(cl.nListeOccurrence(), 30);
    EXPECT_EQ(ad.pclGetSurveille()->nGetNbNotifIgnorees(), 0);
}

// An announcement of an operation the watch mode leaves out would never
// be swallowed: none is kept.
TEST_F(HSurveilleFils, AnnouncementsFollowTheWatchMode) {
    struct Cas {
        int nMode;
        int nModif, nSuppr;  // entries kept after each announcement
    };
    for (const Cas& c : {Cas{7, 1, 2}, Cas{1 | 4, 0, 1}, Cas{2, 1, 1}, Cas{0, 1, 2}}) {
        m_nMode = c.nMode;
        CListeSurveilleEssai& cl = Liste();
        CAccesDirect& ad = cl.rclGetAccesDirect();
        ASSERT_NE(ad.pclGetSurveille(), nullptr);
        ad.IgnoreProchaineNotif_Modif(2);
        EXPECT_EQ(ad.pclGetSurveille()->nGetNbNotifIgnorees(), c.nModif) << c.nMode;
        ad.IgnoreProchaineNotif_Suppr(2);
        EXPECT_EQ(ad.pclGetSurveille()->nGetNbNotifIgnorees(), c.nSuppr) << c.nMode;
        FermeFenetre();
        OuvreFenetre(400, 400);
    }
}

TEST_F(HSurveilleFils, AFileOfAnotherKindGetsNoWatchAndOneWarning) {
    auto pIndexe = m_pFichier->pAutreClient(false);  // kind 61, a classic indexed file
    ASSERT_TRUE(pIndexe);
    CEnvAvertissement clEnv;
    CObjetAPCodeOBJ::s_SetEnvironnement(&clEnv);
    CListeSurveilleEssai& cl = Liste(L"Nom", true, pIndexe.get());
    CObjetAPCodeOBJ::s_SetEnvironnement(&m_clEnv);
    EXPECT_EQ(cl.rclGetAccesDirect().pclGetSurveille(), nullptr);
    EXPECT_EQ(clEnv.tabWarnings, std::vector<int>{10771});
    EXPECT_EQ(kvdb::CSurveillanceDB::Instance().nSurveillances(), 0u);
    FermeFenetre();
    // A list that does not want the watch asks nothing, and warns of nothing.
    OuvreFenetre(400, 400);
    CObjetAPCodeOBJ::s_SetEnvironnement(&clEnv);
    CListeSurveilleEssai& cl2 = Liste(L"Nom", false, pIndexe.get());
    CObjetAPCodeOBJ::s_SetEnvironnement(&m_clEnv);
    EXPECT_EQ(cl2.rclGetAccesDirect().pclGetSurveille(), nullptr);
    EXPECT_EQ(clEnv.tabWarnings.size(), 1u);
    FermeFenetre();
}

}  // namespace
