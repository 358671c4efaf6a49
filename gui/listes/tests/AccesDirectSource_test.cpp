// Lists filled from dynamic-object sources of the stand-in virtual machine
// (host/vm/HostSourcesMosa.h): collections, keyed collections and
// enumerators found by name, a null element and unknown sources, the filter
// code rejecting every element, rows keeping their elements and writing
// changes back; the generalised access with a destination of its own; the
// filling context's stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ChampListeDestRemplissage.h"
#include "gui/listes/ContexteRempliTH.h"
#include "gui/listes/ManipObjetEnumerateur.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include <QCoreApplication>

#include "host/db/ContexteDB.h"
#include "host/services/HostObjets.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"
#include "host/vm/HostSourcesMosa.h"

namespace {

using kvhost::CHostSourceMosa;

const auto* gpServicesSource = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

std::wstring sTexteSource(const CAny* pcl) {
    if (!pcl) return L"";
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(*pcl, &clTravail, &nOk);
    return psz ? psz : L"";
}

// A list box whose code runs on a machine of the test, and whose rows may
// write back (actions 1 modify, 2 add, 4 delete) when asked.
class CListeSource : public CChampListe {
public:
    IVM* piGetVM() override { return m_piVM; }
    int vnGetActionAutoriseeSource() override { return m_nActions; }
    size_t nCapaciteLignes() const { return m_tabElem.capacity(); }
    IVM* m_piVM = nullptr;
    int m_nActions = 0;
};
struct LacheListeSource {
    void operator()(CListeSource* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListeSource = std::unique_ptr<CListeSource, LacheListeSource>;

class AccesDirectSource : public ::testing::Test {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        m_piFactoryAvant = CInformationDLL::ms_piGlobalFactory;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        kvhost::SetConvertisseursMosa([](CAny* pcl, const std::wstring& s) { SetCAnyTexte(pcl, s.c_str()); },
                                      [](const CAny* pcl) { return sTexteSource(pcl); });
        m_nElementsAvant = kvhost::CHostElementMosa::s_nVivants();
    }
    void TearDown() override {
        m_tabListes.clear();
        kvhost::RetireSourcesMosa();
        kvhost::SetConvertisseursMosa(nullptr, nullptr);
        CInformationDLL::ms_piGlobalFactory = m_piFactoryAvant;
        // Every element handed to a row or a fill came back.
        EXPECT_EQ(kvhost::CHostElementMosa::s_nVivants(), m_nElementsAvant);
    }
    // A source of the names given (a null entry for nullptr), declared as
    // the application's variable; the declaration holds it.
    CHostSourceMosa* pSource(const wchar_t* pszNom, CHostSourceMosa::EGenre e,
                             std::initializer_list<const wchar_t*> noms) {
        CHostSourceMosa* p = CHostSourceMosa::pCree(e);
        for (const wchar_t* psz : noms) {
            if (psz) p->Ajoute({{L"Nom", psz}});
            else p->AjouteNul();
        }
        kvhost::DeclareSourceMosa(pszNom, p);
        p->vRelease();
        return p;
    }
    CListeSource& Liste(const wchar_t* pszSource, int nActions = 0) {
        PListeSource p(new CListeSource());
        p->hResInit();
        p->m_piVM = &m_vm;
        p->m_nActions = nActions;
        p->SetModeAccesDonnees(TAD_SOURCE_OBJET);
        p->SetLiaison(pszSource, L"", L"Nom", L"");
        m_tabListes.push_back(std::move(p));
        return *m_tabListes.back();
    }
    static bool bLie(CListeSource& cl, CXError* pclErreur) {
        return cl.rclGetAccesDirect().bInit(&cl, 0, 0, nullptr, pclErreur);
    }
    static std::vector<std::wstring> Lignes(CChampListe& cl) {
        std::vector<std::wstring> tab;
        for (long i = 0; i < cl.nListeOccurrence(); ++i) {
            const wchar_t* psz = cl.pGetLigne(i);
            tab.push_back(psz ? psz : L"<null>");
        }
        return tab;
    }

    kvhost::CHostVM m_vm;
    std::vector<PListeSource> m_tabListes;
    IGlobalFactory* m_piFactoryAvant = nullptr;
    int m_nElementsAvant = 0;
};

// Every kind of source fills the list with one row per element, in order.
TEST_F(AccesDirectSource, CollectionKeyedCollectionAndEnumeratorFillOneRowPerElement) {
    struct Cas {
        CHostSourceMosa::EGenre eGenre;
        const wchar_t* pszNom;
    };
    for (const Cas& c : {Cas{CHostSourceMosa::COLLECTION, L"Col"}, Cas{CHostSourceMosa::COLLECTION_CLE, L"Cle"},
                         Cas{CHostSourceMosa::ENUMERATEUR, L"Enum"},
                         Cas{CHostSourceMosa::ENUMERATEUR_DOUBLEID, L"EnumID"}}) {
        pSource(c.pszNom, c.eGenre, {L"Ana", L"Bruno", L"Chloé"});
        CListeSource& cl = Liste((std::wstring(L":") + c.pszNom).c_str());
        // The displayed member written with its source, as the editor writes it.
        if (c.eGenre == CHostSourceMosa::COLLECTION_CLE)
            cl.SetLiaison((std::wstring(L":") + c.pszNom).c_str(), L"", (std::wstring(L":") + c.pszNom + L".Nom").c_str(), L"");
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_TRUE(bLie(cl, &clErreur)) << c.pszNom << " " << clErreur.pszGetUserMessage();
        EXPECT_EQ(Lignes(cl), (std::vector<std::wstring>{L"Ana", L"Bruno", L"Chloé"})) << c.pszNom;
        EXPECT_TRUE(cl.rclGetAccesDirect().bEstInit());
        // Rows that do not write back keep no element.
        EXPECT_EQ(cl.pstGetValLigne(0)->llPosObjet, -1) << c.pszNom;
    }
}

// The collection adapter: elements 0, 1, 2, then the end, and the end
// again; a null element is an error.
TEST_F(AccesDirectSource, CollectionAdapterWalksThenKeepsAnsweringTheEnd) {
    CHostSourceMosa* p = pSource(L"Col", CHostSourceMosa::COLLECTION, {L"a", L"b", L"c", nullptr});
    CManipObjetEnumerateurSimple::CManipObjetEnumerateurSimplePourCollection cl(p->vpiGetIObjetCollection());
    IObjetBase* pi = nullptr;
    std::vector<int> tab;
    tab.push_back(cl.veGetPremier(&pi, nullptr, nullptr));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pi, p->pElement(static_cast<size_t>(i)));
        pi->vRelease();
        tab.push_back(cl.veGetSuivant(&pi, nullptr, nullptr));
    }
    pi->vRelease();
    tab.push_back(cl.veGetSuivant(&pi, nullptr, nullptr));
    EXPECT_EQ(pi, nullptr);
    EXPECT_EQ(tab, (std::vector<int>{0, 0, 0, 2}));
    // Past the null entry: the end, and the end again.
    CHostSourceMosa* p3 = pSource(L"Trois", CHostSourceMosa::COLLECTION, {L"a", L"b", L"c"});
    CManipObjetEnumerateurSimple::CManipObjetEnumerateurSimplePourCollection cl3(p3->vpiGetIObjetCollection());
    ASSERT_EQ(cl3.veGetPremier(&pi, nullptr, nullptr), 0);
    pi->vRelease();
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(cl3.veGetSuivant(&pi, nullptr, nullptr), 0);
        pi->vRelease();
    }
    EXPECT_EQ(cl3.veGetSuivant(&pi, nullptr, nullptr), 1);
    EXPECT_EQ(cl3.veGetSuivant(&pi, nullptr, nullptr), 1);
    EXPECT_EQ(cl3.veGetCourant(&pi, nullptr, nullptr), 1);
}

// The double-ID adapter over a collection: from the last backwards, past the
// first (previous from index 0 is the end, and stays it), saved positions
// and returns to positions outside the collection; an empty collection has
// no last.
TEST_F(AccesDirectSource, DoubleIDAdapterWalksBackAndReturnsToPositions) {
    CHostSourceMosa* p = pSource(L"Col", CHostSourceMosa::COLLECTION, {L"a", L"b", L"c"});
    CManipObjetEnumerateurDoubleID::CManipObjetEnumerateurDoubleIDPourCollection cl(p->vpiGetIObjetCollection());
    IObjetBase* pi = nullptr;
    // Reads one step and answers the element's index (-1 none) with the code.
    auto lit = [&](int e) {
        const int n = pi ? [&] {
            for (size_t i = 0; i < p->nNb(); ++i)
                if (pi == p->pElement(i)) return static_cast<int>(i);
            return -2;
        }() : -1;
        if (pi) pi->vRelease();
        pi = nullptr;
        return std::pair<int, int>{e, n};
    };
    using R = std::pair<int, int>;
    EXPECT_EQ(lit(cl.veGetDernier(&pi, nullptr, nullptr)), (R{0, 2}));
    EXPECT_EQ(lit(cl.veGetPrecedent(&pi, nullptr, nullptr)), (R{0, 1}));
    EXPECT_EQ(cl.vnSauvePosition(nullptr, nullptr), 1);
    EXPECT_EQ(lit(cl.veGetPremier(&pi, nullptr, nullptr)), (R{0, 0}));
    EXPECT_EQ(lit(cl.veGetPrecedent(&pi, nullptr, nullptr)), (R{1, -1}));
    EXPECT_EQ(lit(cl.veGetPrecedent(&pi, nullptr, nullptr)), (R{1, -1}));
    EXPECT_EQ(lit(cl.veRetourPosition(1, &pi, nullptr, nullptr)), (R{0, 1}));
    for (intptr_t n : {intptr_t{3}, intptr_t{-5}, intptr_t{-1}})
        EXPECT_EQ(lit(cl.veRetourPosition(n, &pi, nullptr, nullptr)), (R{1, -1})) << n;
    // Out of range the walk is at its end: next answers the end too.
    EXPECT_EQ(lit(cl.veGetSuivant(&pi, nullptr, nullptr)), (R{1, -1}));
    CHostSourceMosa* pVide = pSource(L"Vide", CHostSourceMosa::COLLECTION, {});
    CManipObjetEnumerateurDoubleID::CManipObjetEnumerateurDoubleIDPourCollection clVide(
        pVide->vpiGetIObjetCollection());
    EXPECT_EQ(lit(clVide.veGetDernier(&pi, nullptr, nullptr)), (R{1, -1}));
}

// Bad sources: each fails with its error, the rows already added stay.
TEST_F(AccesDirectSource, NullElementUnknownNameAndUnbrowsableSourceFailWithTheirErrors) {
    // A null element, from a collection or an enumerator (answering an
    // error, or answering an element but giving none), whether the rows keep
    // their elements or not: the missing element (10038, numbered from 1).
    for (CHostSourceMosa::EGenre e : {CHostSourceMosa::COLLECTION, CHostSourceMosa::ENUMERATEUR}) {
        for (bool bNulSansErreur : {false, true}) {
            for (int nActions : {0, 1}) {
                CHostSourceMosa* p = pSource(L"Trou", e, {L"Ana", nullptr, L"Chloé"});
                p->bNulSansErreur = bNulSansErreur;
                CListeSource& clTrou = Liste(L":Trou", nActions);
                CXError clErreur(KLL_pstGetMyModuleInfo());
                EXPECT_FALSE(bLie(clTrou, &clErreur));
                EXPECT_EQ(Lignes(clTrou), (std::vector<std::wstring>{L"Ana"})) << e << " " << nActions;
                EXPECT_EQ(clErreur.nGetUserErrorCode(), 10038u) << e << " " << bNulSansErreur << " " << nActions;
                EXPECT_NE(clErreur.eGetErrorLevel(), ERRORLEVEL_AUCUNE);
                EXPECT_NE(std::wstring(clErreur.pszGetUserMessage()).find(L"2"), std::wstring::npos)
                    << clErreur.pszGetUserMessage();
            }
        }
    }

    CListeSource& clInconnu = Liste(L":Personne");
    CXError clInconnue(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(bLie(clInconnu, &clInconnue));
    EXPECT_EQ(clInconnue.nGetUserErrorCode(), 5842u);
    EXPECT_NE(std::wstring(clInconnue.pszGetUserMessage()).find(L"Personne"), std::wstring::npos)
        << clInconnue.pszGetUserMessage();
    EXPECT_EQ(clInconnu.nListeOccurrence(), 0);

    pSource(L"Rien", CHostSourceMosa::AUCUN, {L"Ana"});
    CListeSource& clRien = Liste(L"@:Rien");
    CXError clRienErreur(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(bLie(clRien, &clRienErreur));
    EXPECT_EQ(clRienErreur.nGetUserErrorCode(), 10415u);
    EXPECT_EQ(clRien.nListeOccurrence(), 0);

    // A collection announcing far more elements than it has: the rows are
    // not reserved for its count (no more than the list's maximum), and the
    // first missing element ends the fill.
    CHostSourceMosa* pGonfle = pSource(L"Gonfle", CHostSourceMosa::COLLECTION, {L"Ana", L"Bruno"});
    pGonfle->nNbAnnonce = 10000000;
    CListeSource& clGonfle = Liste(L":Gonfle");
    CXError clGonfleErreur(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(bLie(clGonfle, &clGonfleErreur));
    EXPECT_EQ(clGonfleErreur.nGetUserErrorCode(), 10038u);
    EXPECT_EQ(Lignes(clGonfle), (std::vector<std::wstring>{L"Ana", L"Bruno"}));
    const int nMaxListe = clGonfle.rclGetAccesDirect().piGetDest()->vnGetMaxNbEnregALire();
    EXPECT_LE(clGonfle.nCapaciteLignes(), static_cast<size_t>(nMaxListe));
    EXPECT_LE(clGonfle.nCapaciteLignes(), 100000u);

    // Without a machine the list is bound and empty.
    CListeSource& clSansVM = Liste(L":Trou");
    clSansVM.m_piVM = nullptr;
    EXPECT_TRUE(bLie(clSansVM, nullptr));
    EXPECT_EQ(clSansVM.nListeOccurrence(), 0);
}

// The filter code (event 45) sees each element as the object under test:
// rejecting all leaves an empty list and the fill succeeds; keeping some
// keeps those; a stop ends the fill with false; an answer out of 0..2
// raises 10165; an error of the code ends the fill with that error.
TEST_F(AccesDirectSource, FilterCodeRunsForEachElement) {
    pSource(L"Col", CHostSourceMosa::COLLECTION, {L"Ana", L"Bruno", L"Chloé"});
    struct Cas {
        std::vector<int> tabReponses;  // per element
        bool bAttendu;
        std::vector<std::wstring> tabLignes;
    };
    for (const Cas& c : {Cas{{0, 0, 0}, true, {}}, Cas{{1, 0, 1}, true, {L"Ana", L"Chloé"}},
                         Cas{{1, 2, 1}, false, {L"Ana"}}, Cas{{1, 7, 1}, false, {L"Ana"}},
                         Cas{{1, -1, 1}, false, {L"Ana"}}}) {
        CListeSource& cl = Liste(L":Col");
        size_t i = 0;
        m_vm.EnregistreCodeIdentite(cl.qwGetID(), 45, [&](kvhost::CHostExecutionCode& code) {
            const int n4 = i < c.tabReponses.size() ? c.tabReponses[i] : 1;
            ++i;
            // -1: the code raises an error of its own.
            if (n4 == -1) {
                code.LeveErreur(4242, L"erreur du code");
                return 1;
            }
            if (code.pResultat) {
                code.pResultat->__SetType(ANYTYPE_KLI4);
                code.pResultat->SetValue(&n4);
            }
            return 1;
        });
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(bLie(cl, &clErreur), c.bAttendu);
        EXPECT_EQ(Lignes(cl), c.tabLignes);
        EXPECT_EQ(i, c.tabReponses.size() - (c.bAttendu ? 0 : 1));
        if (c.tabReponses[1] == -1) EXPECT_EQ(clErreur.nGetUserErrorCode(), 4242u);
        if (c.tabReponses[1] == 7) EXPECT_EQ(clErreur.nGetUserErrorCode(), 10165u);
        m_vm.EffaceCode(cl.qwGetID(), 45);
    }
}

// The filter code closes the list (drops the last reference but the fill's):
// the fill stops at once and answers false, the list lives until the event
// loop frees it, and every element its rows held comes back.
TEST_F(AccesDirectSource, FilterCodeClosingTheListStopsTheFill) {
    pSource(L"Col", CHostSourceMosa::COLLECTION, {L"Ana", L"Bruno", L"Chloé"});
    for (int nActions : {0, 1}) {
        CListeSource& cl = Liste(L":Col", nActions);
        int nAppels = 0;
        m_vm.EnregistreCodeIdentite(cl.qwGetID(), 45, [&](kvhost::CHostExecutionCode&) {
            if (++nAppels == 2) m_tabListes.back().reset();  // the window closes the list
            return 1;
        });
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(bLie(cl, &clErreur)) << nActions;
        EXPECT_EQ(nAppels, 2);
        // Still alive: the rows read before the close are there.
        EXPECT_EQ(cl.nListeOccurrence(), 1);
        m_vm.EffaceCode(cl.qwGetID(), 45);
        m_tabListes.pop_back();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(kvhost::CHostElementMosa::s_nVivants(), m_nElementsAvant + 3);
}

// A row failing in the middle of the fill (the display binding refusing
// from the third element on): the fill answers false, the rows read before
// stay with their elements, the failed row's element is given back.
TEST_F(AccesDirectSource, RowFailingMidFillKeepsEarlierRowsAndReleasesItsPosition) {
    CHostSourceMosa* p = pSource(L"Col", CHostSourceMosa::COLLECTION, {L"Ana", L"Bruno", L"Chloé", L"Dora"});
    CListeSource& cl = Liste(L":Col", 1);
    int nAppels = 0;
    m_vm.EnregistreCodeIdentite(cl.qwGetID(), 45, [&](kvhost::CHostExecutionCode&) {
        if (++nAppels == 3) kvhost::Objets().bReponseLiaison = false;
        return 1;
    });
    EXPECT_FALSE(bLie(cl, nullptr));
    kvhost::Objets().Efface();
    m_vm.EffaceCode(cl.qwGetID(), 45);
    EXPECT_EQ(Lignes(cl), (std::vector<std::wstring>{L"Ana", L"Bruno"}));
    EXPECT_EQ(nAppels, 3);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(p->pElement(i)->nGetRef(), i < 2 ? 2 : 1) << i;
}

// A ":name" source in mode 1: every restart keeps the stored mode 1 (the
// answers of the mode), fills the list's own rows afresh from the source,
// selects line 0 and runs the end of initialisation; the same mode again
// changes nothing.
TEST_F(AccesDirectSource, Mode1GardeSonModeAuRestart) {
    CHostSourceMosa* p = pSource(L"Col", CHostSourceMosa::COLLECTION, {L"Ana", L"Bruno"});
    CListeSource& cl = Liste(L":Col");
    cl.SetModeAccesDonnees(TAD_ACCES_DIRECT);
    for (int nPasse = 0; nPasse < 2; ++nPasse) {
        SCOPED_TRACE(nPasse);
        if (nPasse == 1) p->Ajoute({{L"Nom", L"Chloé"}});
        ASSERT_TRUE(cl.RazParcourtFichier(1));
        EXPECT_EQ(cl.eGetModeAccesDonnees(), TAD_ACCES_DIRECT);
        EXPECT_TRUE(cl.bGetAccesDirect());
        EXPECT_TRUE(cl.bAccesMosa());
        EXPECT_FALSE(cl.bAccesDirect()) << "no row comes from the direct-access cache";
        EXPECT_EQ(Lignes(cl), nPasse == 0 ? (std::vector<std::wstring>{L"Ana", L"Bruno"})
                                          : (std::vector<std::wstring>{L"Ana", L"Bruno", L"Chloé"}));
        EXPECT_TRUE(cl.bIsSelected(0));
        EXPECT_TRUE(cl.bFinInitAtteinte());
    }
    cl.SetModeAccesDonnees(TAD_ACCES_DIRECT);
    EXPECT_TRUE(cl.bIsSelected(0));
    EXPECT_EQ(cl.nListeOccurrence(), 3);
}

// Rows that write back keep their element; a changed row, a new row and
// a deleted row reach the source.
TEST_F(AccesDirectSource, RowsKeepTheirElementsAndWriteBack) {
    CHostSourceMosa* p = pSource(L"Col", CHostSourceMosa::COLLECTION, {L"Ana", L"Bruno", L"Chloé"});
    p->bModifiable = true;
    CListeSource& cl = Liste(L":Col", 1 | 2 | 4);
    // Bound through the list's own entry in mode 1: the stored mode stays
    // 1, the rows are the list's own (no direct-access cache).
    cl.SetModeAccesDonnees(TAD_ACCES_DIRECT);
    ASSERT_TRUE(cl.bInitAccesDirect(nullptr, 0, nullptr));
    EXPECT_EQ(cl.eGetModeAccesDonnees(), TAD_ACCES_DIRECT);
    EXPECT_TRUE(cl.bAccesMosa());
    EXPECT_FALSE(cl.bAccesDirect());
    EXPECT_EQ(cl.nListeOccurrence(), 3);
    CAccesDirect& ad = cl.rclGetAccesDirect();
    EXPECT_TRUE(ad.bObjetMosaSauveParLigne());
    // Each row holds its own element, counted.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cl.pstGetValLigne(static_cast<long>(i))->llPosObjet,
                  static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<IObjetBase*>(p->pElement(i)))));
        EXPECT_EQ(p->pElement(i)->nGetRef(), 2);
    }
    // Modified.
    cl.ListeModifie(1, L"Bertrand");
    ad.onModifElementARemporterDansSource(1);
    EXPECT_EQ(p->pElement(1)->sMembre(L"Nom"), L"Bertrand");
    // Added: the new row keeps its new element, so its later changes reach it.
    cl.ListeAjoute(L"Dora");
    EXPECT_TRUE(ad.bonAjouteElementARemporterDansSource(3, nullptr));
    ASSERT_EQ(p->nNb(), 4u);
    EXPECT_EQ(p->pElement(3)->sMembre(L"Nom"), L"Dora");
    EXPECT_EQ(cl.pstGetValLigne(3)->llPosObjet,
              static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<IObjetBase*>(p->pElement(3)))));
    EXPECT_EQ(p->pElement(3)->nGetRef(), 2);
    cl.ListeModifie(3, L"Dorothée");
    ad.onModifElementARemporterDansSource(3);
    EXPECT_EQ(p->pElement(3)->sMembre(L"Nom"), L"Dorothée");
    cl.ListeModifie(3, L"Dora");
    ad.onModifElementARemporterDansSource(3);
    // Without its source the row's element is not written (no binding to
    // make): the modification answers false and changes nothing.
    p->vAddRef();
    kvhost::DeclareSourceMosa(L"Col", nullptr);
    cl.ListeModifie(1, L"Basile");
    EXPECT_FALSE(ad._bModifieElementDansMosa(1, nullptr));
    EXPECT_EQ(p->pElement(1)->sMembre(L"Nom"), L"Bertrand");
    kvhost::DeclareSourceMosa(L"Col", p);
    p->vRelease();
    cl.ListeModifie(1, L"Bertrand");
    // Deleted by the list: the element held as the row's position leaves
    // the source.
    ASSERT_TRUE(cl.ListeSupprime(0));
    EXPECT_EQ(p->nNb(), 3u);
    EXPECT_EQ(p->Journal(), (std::vector<std::wstring>{L"cree", L"ajoute", L"supprime 0"}));
    // A new element made by the source's own collection, not added yet.
    IObjetBase* piNouveau = ad.piCreeNouvelObjetMosa(0, nullptr);
    ASSERT_NE(piNouveau, nullptr);
    EXPECT_EQ(p->nNb(), 3u);
    int64_t hPos = -1;
    EXPECT_TRUE(ad.bAjouteObjetDansSourceMosa(piNouveau, &hPos, nullptr));
    EXPECT_EQ(p->nNb(), 4u);
    EXPECT_EQ(CAccesDirectGeneralise::piRetourPositionMosa(hPos), piNouveau);
    piNouveau->vRelease();  // the reference piRetourPositionMosa added
    CAccesDirectGeneralise::LiberePositionMosa(hPos);
    piNouveau->vRelease();
    ad.onSupprimeElementARemporterDansSource(0, hPos);  // held by the source only now: still valid
    EXPECT_EQ(p->nNb(), 3u);
    // A deletion without a position does nothing; a row below 0 neither.
    ad.onSupprimeElementARemporterDansSource(0, -1);
    ad.onModifElementARemporterDansSource(-1);
    EXPECT_EQ(p->nNb(), 3u);
    // Refilling releases the elements the old rows held.
    ASSERT_TRUE(bLie(cl, nullptr));
    EXPECT_EQ(Lignes(cl), (std::vector<std::wstring>{L"Bertrand", L"Chloé", L"Dora"}));
    EXPECT_EQ(p->pElement(0)->nGetRef(), 2);

    // A list with no displayed member keeps its elements but cannot write
    // them: nothing is written through an unbound link.
    CListeSource& clSans = Liste(L":Col", 1 | 2 | 4);
    clSans.SetLiaison(L":Col", L"", L"", L"");
    ASSERT_TRUE(bLie(clSans, nullptr));
    ASSERT_EQ(clSans.nListeOccurrence(), 3);
    clSans.ListeModifie(0, L"Xavier");
    EXPECT_FALSE(clSans.rclGetAccesDirect()._bModifieElementDansMosa(0, nullptr));
    EXPECT_EQ(p->pElement(0)->sMembre(L"Nom"), L"Bertrand");
    EXPECT_EQ(p->pElement(0)->sMembre(L""), L"");
}

// A destination of its own: the generalised access binds, fills all and
// answers 10425 when the rows must keep elements the source cannot give.
class CDestEssaiSource final : public IDestRemplissage {
public:
    bool vbSourceMosa() override { return true; }
    bool vbCanUseNQ(INQContextExtended*) override { return true; }
    int vnGetActionAutoriseeSource(int64_t) override { return 0; }
    void* vpiGetLocalisation() override { return nullptr; }
    const wchar_t* vpszGetFichierParcouru(int) override { return m_sSource.c_str(); }
    const wchar_t* vpszGetRubriqueParcouru() override { return L""; }
    bool vbParcourCroissant() override { return true; }
    int vnGetNbCAnyAAllouerParEnreg() override { return 1; }
    void vLitDataNQ(INQContextExtended*, CAny*, int, unsigned) override {}
    int vnGetMaxNbEnregALire() override { return 100000; }
    IVM* vpiGetVMParcourt() override { return m_piVM; }
    const wchar_t* vpszGetNamePourErrParcourt() override { return L"DEST"; }
    bool vbSauveObjetMosaParLignePreferable() override { return m_bParLigne; }
    bool vbSauveObjetMosaParLigneImperatif() override { return m_bParLigne; }
    bool vbLitDataMosa_Simple(CAny* pcl, int, IObjetBase* pi, CXError*) override {
        auto* p = dynamic_cast<kvhost::CHostElementMosa*>(pi);
        SetCAnyTexte(pcl, p ? p->sMembre(L"Nom").c_str() : L"?");
        return true;
    }
    // A row added takes the position (this destination keeps none: it frees
    // it); a refused row (-1) leaves it to the caller.
    int64_t vnAjouteDataFromAccesDirect(CAny* pcl, int, int64_t h, int64_t) override {
        if (m_bRefuse) return -1;
        m_tabLignes.push_back(sTexteSource(pcl));
        CAccesDirectGeneralise::LiberePositionMosa(h);
        return static_cast<int64_t>(m_tabLignes.size()) - 1;
    }
    std::wstring m_sSource;
    IVM* m_piVM = nullptr;
    bool m_bParLigne = false;
    bool m_bRefuse = false;
    std::vector<std::wstring> m_tabLignes;
};

TEST_F(AccesDirectSource, GeneralisedAccessFillsAnyDestination) {
    CHostSourceMosa* p = pSource(L"Col", CHostSourceMosa::COLLECTION_CLE, {L"Ana", L"Bruno"});
    CDestEssaiSource clDest;
    clDest.m_sSource = L":Col";
    clDest.m_piVM = &m_vm;
    {
        CAccesDirectGeneralise ad;
        EXPECT_TRUE(ad.bInitEtRemplis(&clDest, 0, nullptr, nullptr));
        EXPECT_EQ(clDest.m_tabLignes, (std::vector<std::wstring>{L"Ana", L"Bruno"}));
        EXPECT_TRUE(ad.bSourceMosaDest());
        EXPECT_FALSE(ad.bSourceNQ());
        // The destination is kept once set.
        CDestEssaiSource clAutre;
        ad.SetChampDest(&clAutre);
        EXPECT_EQ(ad.piGetDest(), &clDest);
    }
    // A refused row ends the fill; its element comes back (checked by the
    // fixture's live count).
    {
        clDest.m_bParLigne = true;
        clDest.m_bRefuse = true;
        CAccesDirectGeneralise ad;
        EXPECT_FALSE(ad.bInitEtRemplis(&clDest, 0, nullptr, nullptr));
        EXPECT_TRUE(ad.bObjetMosaSauveParLigne());
        clDest.m_bRefuse = false;
        EXPECT_EQ(p->pElement(0)->nGetRef(), 1);
    }
    // Rows must keep elements the keyed collection does not lend.
    p->bReferenceElement = false;
    clDest.m_bParLigne = true;
    clDest.m_tabLignes.clear();
    CAccesDirectGeneralise ad;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(ad.bInitEtRemplis(&clDest, 0, nullptr, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10425u);
    EXPECT_TRUE(clDest.m_tabLignes.empty());
    // Without destination nothing is done.
    CAccesDirectGeneralise adVide;
    EXPECT_FALSE(adVide.bRemplirTout(nullptr));
    EXPECT_TRUE(adVide.bonAjouteElementARemporterDansSource(0, nullptr));
    EXPECT_TRUE(adVide.bTestSiEnDehorsApres(0));
}

// A destination bound to the CLIENT file of the engine stand-in along
// IDClient: it keeps each row's text and saved position.
class CDestFichierSource final : public IDestRemplissage {
public:
    bool vbSourceMosa() override { return false; }
    bool vbCanUseNQ(INQContextExtended* pi) override { return pi != nullptr; }
    int vnGetActionAutoriseeSource(int64_t) override { return m_nActions; }
    void* vpiGetLocalisation() override { return nullptr; }
    const wchar_t* vpszGetFichierParcouru(int) override { return L"CLIENT"; }
    // The writes: each records the record the file stands on.
    bool vbEcritDataNQ(INQContextExtended* pi, int64_t llLigne, CXError*) override {
        m_tabEcrits.push_back(L"ecrit " + std::to_wstring(llLigne) + L" " + sCourant(pi));
        return true;
    }
    bool vbHModifieEnModeAssite(INQContextExtended* pi, const wchar_t*) override {
        m_tabEcrits.push_back(L"modifie " + sCourant(pi));
        return true;
    }
    bool vbHSupprimeEnModeAssite(INQContextExtended* pi, const wchar_t*) override {
        m_tabEcrits.push_back(L"supprime " + sCourant(pi));
        return true;
    }
    std::wstring sCourant(INQContextExtended* pi) {
        CAny cl;
        vLitDataNQ(pi, &cl, 1, 0);
        return sTexteSource(&cl);
    }
    int m_nActions = 0;
    std::vector<std::wstring> m_tabEcrits;
    const wchar_t* vpszGetRubriqueParcouru() override { return L"IDClient"; }
    bool vbParcourCroissant() override { return m_bCroissant; }
    int vnGetNbCAnyAAllouerParEnreg() override { return 1; }
    void vLitDataNQ(INQContextExtended* piContexte, CAny* pcl, int, unsigned) override {
        CMoteurNQ clMoteur(piContexte);
        CRubriqueNQ clRub = clMoteur.RubriqueTemporaire(L"CLIENT", L"IDClient");
        if (!clRub || !clRub.bLit(pcl, -1)) SetCAnyTexte(pcl, L"?");
    }
    int vnGetMaxNbEnregALire() override { return m_nMax; }
    IVM* vpiGetVMParcourt() override { return nullptr; }
    const wchar_t* vpszGetNamePourErrParcourt() override { return L"DEST"; }
    int64_t vnAjouteDataFromAccesDirect(CAny* pcl, int, int64_t h, int64_t) override {
        m_tabLignes.push_back(sTexteSource(pcl));
        m_tabPositions.push_back(static_cast<int32_t>(h));
        return static_cast<int64_t>(m_tabLignes.size()) - 1;
    }
    int vnGetPosNQPourRetourSurElement(int64_t llLigne, int32_t* ph) override {
        *ph = llLigne >= 0 && llLigne < static_cast<int64_t>(m_tabPositions.size())
                  ? m_tabPositions[static_cast<size_t>(llLigne)]
                  : -1;
        return *ph == -1 ? 0 : 1;
    }
    bool m_bCroissant = true;
    int m_nMax = 100000;
    std::vector<std::wstring> m_tabLignes;
    std::vector<int32_t> m_tabPositions;
};

// The generalised access fills a destination with every record in the
// item's order (either way, up to its maximum), as SQLite orders them; the
// saved positions bring the file back to each row's record.
TEST(AccesDirectGeneraliseFichier, FillsEveryRecordInItemOrderUpToTheMaximumWithItsPositions) {
    constexpr int64_t N = 300;
    kvaccesdirectessai::CFichierClients F(N);
    ASSERT_TRUE(F.bOk()) << F.sErreur();
    struct Cas {
        bool bCroissant;
        int nMax;
    };
    for (const Cas& c : {Cas{true, 100000}, Cas{false, 100000}, Cas{true, 37}}) {
        CDestFichierSource clDest;
        clDest.m_bCroissant = c.bCroissant;
        clDest.m_nMax = c.nMax;
        // The first record, then up to the maximum more.
        const int64_t nAttendu = std::min<int64_t>(N, int64_t{c.nMax} + 1);
        CAccesDirectGeneralise ad;
        CXError clErreur(KLL_pstGetMyModuleInfo());
        ASSERT_TRUE(ad.bInitEtRemplis(&clDest, 0x80, F.pContexte(), &clErreur)) << clErreur.pszGetUserMessage();
        EXPECT_TRUE(ad.bSourceNQ());
        EXPECT_EQ(clDest.m_tabLignes, F.tabSQLite("IDClient", 0, nAttendu, c.bCroissant)) << c.bCroissant;
        EXPECT_EQ(ad.nGetNbEnregTotal(), N);
        // Item types from the file's description (0 when not described).
        EXPECT_EQ(CAccesDirectGeneralise::_s_eGetTypeRubrique(F.pContexte(), L"CLIENT", L"IDClient"), 5);
        EXPECT_EQ(CAccesDirectGeneralise::_s_eGetTypeRubrique(F.pContexte(), L"CLIENT", L"Nom"), 2);
        EXPECT_EQ(CAccesDirectGeneralise::_s_eGetTypeRubrique(F.pContexte(), L"CLIENT", L"Absente"), 0);
        EXPECT_EQ(CAccesDirectGeneralise::_s_eGetTypeRubrique(F.pContexte(), L"AUCUN", L"Nom"), 0);
        // Back on a row's record: the item read there is the row's.
        for (int64_t llLigne : {int64_t{0}, int64_t{17}, nAttendu - 1}) {
            ASSERT_TRUE(ad.bRetourPosSurElementDansFichierNQ(llLigne));
            CAny cl;
            clDest.vLitDataNQ(F.pContexte(), &cl, 1, 0);
            EXPECT_EQ(sTexteSource(&cl), clDest.m_tabLignes[static_cast<size_t>(llLigne)]) << llLigne;
        }
        // A record follows every row but the file's last.
        EXPECT_FALSE(ad.bTestSiEnDehorsApres(0));
        EXPECT_EQ(ad.bTestSiEnDehorsApres(nAttendu - 1), nAttendu == N);
        EXPECT_TRUE(ad.bTestSiEnDehorsApres(-1));
        EXPECT_FALSE(ad.bRetourPosSurElementDansFichierNQ(nAttendu));
        // Written back on the row's record, when the destination allows it.
        ad.onModifElementARemporterDansSource(17);
        EXPECT_TRUE(clDest.m_tabEcrits.empty());
        clDest.m_nActions = 1 | 4;
        ad.onModifElementARemporterDansSource(17);
        ad.onSupprimeElementARemporterDansSource(5, -1);
        const std::wstring s17 = clDest.m_tabLignes[17], s5 = clDest.m_tabLignes[5];
        EXPECT_EQ(clDest.m_tabEcrits,
                  (std::vector<std::wstring>{L"ecrit 17 " + s17, L"modifie " + s17, L"supprime " + s5}));
        for (int32_t h : clDest.m_tabPositions) ad.LiberePositionNQ(h);
    }
    // Without a context a file cannot be bound.
    CDestFichierSource clDest;
    CAccesDirectGeneralise ad;
    EXPECT_FALSE(ad.bInitEtRemplis(&clDest, 0, nullptr, nullptr));
    EXPECT_TRUE(clDest.m_tabLignes.empty());
    // The browse's open failing: a fatal error fails the binding with the
    // engine's error; any other is dropped and the file fills.
    struct CasOuverture {
        int nCode;
        bool bLie;
    };
    for (const CasOuverture& c : {CasOuverture{70021, false}, CasOuverture{70019, true}}) {
        CDestFichierSource clD;
        CAccesDirectGeneralise adO;
        F.pContexte()->SimuleErreur(101, c.nCode, 1);
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(adO.bInitEtRemplis(&clD, 0, F.pContexte(), &clErreur), c.bLie) << c.nCode;
        if (!c.bLie) EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(c.nCode));
        EXPECT_EQ(static_cast<int64_t>(clD.m_tabLignes.size()), c.bLie ? N : 0) << c.nCode;
        for (int32_t h : clD.m_tabPositions) adO.LiberePositionNQ(h);
    }
    // A new row is written over the items' defaults, not over the record
    // the file stood on last.
    {
        CDestFichierSource clD;
        clD.m_nActions = 2;
        CAccesDirectGeneralise adA;
        ASSERT_TRUE(adA.bInitEtRemplis(&clD, 0x80, F.pContexte(), nullptr));
        ASSERT_TRUE(adA.bRetourPosSurElementDansFichierNQ(17));
        adA.bonAjouteElementARemporterDansSource(17, nullptr);
        ASSERT_FALSE(clD.m_tabEcrits.empty());
        ASSERT_NE(clD.m_tabLignes[17], L"0");
        EXPECT_EQ(clD.m_tabEcrits.front(), L"ecrit 17 0");
        for (int32_t h : clD.m_tabPositions) adA.LiberePositionNQ(h);
    }
}

TEST(ContexteRempliTH, StackPushesPopsAndCopies) {
    CContexteRempliTH cl;
    EXPECT_TRUE(cl.bPileVide());
    EXPECT_EQ(cl.m_ll4, -1);
    EXPECT_EQ(cl.m_n4, 2);
    int a = 0, b = 0;
    EXPECT_TRUE(cl.Empile({&a, 1, 2, 3, 4}));
    EXPECT_TRUE(cl.Empile({&b, 5, 6, 7, 8}));
    cl.m_s.Set(L"niveau");
    CContexteRempliTH clCopie;
    clCopie.CopieFrom(cl);
    STNiveauPileRempliTH st;
    ASSERT_TRUE(cl.Depile(&st));
    EXPECT_EQ(st.p, &b);
    EXPECT_EQ(st.n4, 8);
    ASSERT_TRUE(cl.Depile(&st));
    EXPECT_EQ(st.p, &a);
    EXPECT_FALSE(cl.Depile(&st));
    EXPECT_TRUE(cl.bPileVide());
    // The copy kept the whole stack.
    EXPECT_EQ(clCopie.nGetNbNiveau(), 2);
    EXPECT_STREQ(clCopie.m_s.pszGet(), L"niveau");
    ASSERT_TRUE(clCopie.Depile(&st));
    EXPECT_EQ(st.n1, 5);
}

}  // namespace
