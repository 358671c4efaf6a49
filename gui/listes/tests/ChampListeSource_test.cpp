// Where a list's rows come from: the memory lines filled from CLIENT of the
// engine stand-in (checked against SQLite on the same rows), the
// application's loop over the rows with its nested loops and the trace
// events, the browse properties, rows handed over by the direct access with
// their pending display code, the ranges of rows and the reset of the value.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "base/abi/ITraceVM.h"
#include "base/errors/XError.h"
#include "base/platform/XMalloc.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/listes/ElemListe.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/lien/LienGeneralise.h"
#include "host/services/HostObjets.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/vm/HostSourcesMosa.h"

namespace source_essai {

using kvaccesdirectessai::Dimensionne;
using kvaccesdirectessai::tabLignes;

// A list that finds its data context and its virtual machine itself.
class CListeSource : public kvaccesdirectessai::CListeEssai {
public:
    INQContextExtended* vpclGetNQContext() override { return m_piContexte; }
    IVM* piGetVM() override { return m_piVM; }
    // After m_nAjoutsPermis records (-1: no limit) no line can be added.
    bool _vxAjouteEnregCourantFichier(INQContextExtended* piContexte, int bEnregComplet) override {
        if (m_nAjoutsPermis == 0) return false;
        if (m_nAjoutsPermis > 0) --m_nAjoutsPermis;
        return kvaccesdirectessai::CListeEssai::_vxAjouteEnregCourantFichier(piContexte, bEnregComplet);
    }
    INQContextExtended* m_piContexte = nullptr;
    IVM* m_piVM = nullptr;
    int m_nAjoutsPermis = -1;
};

struct LacheListe {
    void operator()(CListeSource* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListe = std::unique_ptr<CListeSource, LacheListe>;

wchar_t* pszCopieModule(const wchar_t* psz) {
    const size_t n = std::wcslen(psz);
    auto* p = static_cast<wchar_t*>(XXMALLOC_pNew_((n + 1) * sizeof(wchar_t)));
    std::wmemcpy(p, psz, n + 1);
    return p;
}

std::wstring sTexte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    return pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
}

class ChampListeSource : public kvmoteuressai::CMoteurEssai {
protected:
    void TearDown() override {
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        m_pSQLite = nullptr;
        kvmoteuressai::CMoteurEssai::TearDown();
    }
    // 25 CLIENT records, and SQLite on the same rows.
    void Charge25() {
        ASSERT_TRUE(bChargeClients(25)) << m_sErreur;
        ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    PListe pListe(const wchar_t* pszRubrique = L"Nom") {
        CComposanteOBJ::s_pclGetApplicationQT();
        PListe p(new CListeSource());
        p->hResInit();
        p->SetLiaison(L"CLIENT", pszRubrique, L"", L"");
        p->m_piContexte = piContexte();
        Dimensionne(*p, 200, 100, 20);
        p->_InitLayout();
        p->_InitScrollView();
        return p;
    }
    std::vector<std::wstring> tabToutes(CChampListe& cl) { return tabLignes(cl, 0, static_cast<int>(cl.nListeOccurrence())); }
    sqlite3* m_pSQLite = nullptr;
};

// A file read into the memory lines along the browsed item: every record
// with no maximum, the first ten of 25 with 10 (true: the maximum was
// reached), each line showing the file's first item.
TEST_F(ChampListeSource, FillsMemoryLinesFromTheFileUpToTheMaximum) {
    Charge25();
    struct Cas {
        int nMax;
        size_t nAttendu;
        bool bResultat;
    };
    for (const Cas& c : {Cas{0, 25, false}, Cas{10, 10, true}, Cas{30, 25, false}}) {
        PListe p = pListe();
        p->_xInitPourRemplissageMemParFic(piContexte(), L"CLIENT", false);
        EXPECT_EQ(std::wstring(p->sGetRubriqueAffichee().pszGet()), L"IDClient");
        EXPECT_EQ(std::wstring(p->sGetRubriqueParcourue().pszGet()), L"Nom");
        EXPECT_EQ(p->_bAjouteEnregFichier(piContexte(), c.nMax, true, false), c.bResultat) << c.nMax;
        const auto tab = tabToutes(*p);
        EXPECT_EQ(tab, kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, static_cast<int64_t>(c.nAttendu))) << c.nMax;
        // A second fill without option 2 starts again from an empty list.
        p->_RemplirTableMemAvecFichier(piContexte(), c.nMax, 0);
        EXPECT_EQ(tabToutes(*p).size(), c.nAttendu) << c.nMax;
        // Option 2 adds to the lines there.
        p->_RemplirTableMemAvecFichier(piContexte(), 5, 2);
        EXPECT_EQ(tabToutes(*p).size(), c.nAttendu + 5) << c.nMax;
    }
}

// A browsed item the source does not have is dropped; an unknown file is
// the engine's error; the language's adding needs a context (10039).
TEST_F(ChampListeSource, FillErrorsAndTheLanguagesAdding) {
    Charge25();
    PListe p = pListe(L"PasUneRubrique");
    // The engine refuses to read a file along an item it does not have; a
    // query read in its own order is prepared, and the item dropped.
    EXPECT_THROW(p->_xInitPourRemplissageMemParFic(piContexte(), L"CLIENT", false), CXError);
    EXPECT_EQ(std::wstring(p->sGetRubriqueParcourue().pszGet()), L"PasUneRubrique");
    p->_xInitPourRemplissageMemParFic(piContexte(), L"CLIENT", true);
    EXPECT_EQ(p->sGetRubriqueParcourue().nTaille(), 0);
    EXPECT_THROW(p->_xInitPourRemplissageMemParFic(piContexte(), L"INCONNU", false), CXError);

    PListe q = pListe();
    q->m_piContexte = nullptr;
    try {
        q->xAjouteEnregFichier(L"CLIENT", nullptr, nullptr, nullptr);
        ADD_FAILURE() << "no error without context";
    } catch (const CXError& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), 10039u);
    }
    q->m_piContexte = piContexte();
    q->SetLiaison(L"", L"", L"", L"");
    // Displayed item empty: the file's first item; browsed along Nom.
    EXPECT_TRUE(q->xAjouteEnregFichier(L"CLIENT", L"", L"Nom", nullptr));
    EXPECT_EQ(tabToutes(*q), kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 25));

    // A record that cannot be added ends either fill with false; the lines
    // added before it stay.
    PListe r = pListe();
    r->m_nAjoutsPermis = 4;
    EXPECT_FALSE(r->xAjouteEnregFichier(L"CLIENT", L"IDClient", L"Nom", nullptr));
    EXPECT_EQ(tabToutes(*r), kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 4));
    r->m_nAjoutsPermis = 3;
    EXPECT_FALSE(r->_bAjouteEnregFichier(piContexte(), 10, true, false));
    EXPECT_EQ(tabToutes(*r).size(), 7u);
}

// The application's loop: a second "first" while a loop runs starts a
// nested one whose end gives the outer loop its row back; the trace gets
// 0x10007 for each first and 0x10009 for each next, with the list's and
// the browsed file's names.
TEST_F(ChampListeSource, NestedLoopsAndTheirTraceEvents) {
    kvhost::CHostVM vm;
    vm.SetTraceActive(true);
    PListe p = pListe();
    p->m_piVM = &vm;
    for (const wchar_t* psz : {L"a", L"b", L"c"}) p->xnListeAjoute(psz);
    EXPECT_TRUE(p->bParcourtExterne(TP_PREMIER));
    EXPECT_TRUE(p->bParcourtExterne(TP_SUIVANT));
    EXPECT_EQ(p->nGetPosParcours(), 1);
    EXPECT_TRUE(p->bParcourtExterne(TP_PREMIER));
    EXPECT_EQ(p->nGetPosParcours(), 0);
    EXPECT_EQ(p->nGetProfondeurParcours(), 1u);
    EXPECT_TRUE(p->bParcourtExterne(TP_SUIVANT));
    EXPECT_TRUE(p->bParcourtExterne(TP_SUIVANT));
    EXPECT_FALSE(p->bParcourtExterne(TP_SUIVANT));
    EXPECT_TRUE(p->bParcourtExterne(TP_PRECEDENT));
    EXPECT_EQ(p->nGetPosParcours(), 1);
    EXPECT_TRUE(p->bParcourtExterne(TP_FIN));
    EXPECT_EQ(p->nGetPosParcours(), 1);
    EXPECT_EQ(p->nGetProfondeurParcours(), 0u);
    EXPECT_TRUE(p->bParcourtExterne(TP_FIN));
    EXPECT_EQ(p->nGetPosParcours(), -1);
    EXPECT_FALSE(p->bParcourtExterne(99));
    const auto tab = vm.EvenementsTrace();
    std::vector<int> tabCodes;
    for (const auto& e : tab) {
        tabCodes.push_back(e.nEvenement);
        EXPECT_EQ(e.sObjet, e.sNom);
        EXPECT_EQ(e.sDetail, L"CLIENT");
    }
    EXPECT_EQ(tabCodes, (std::vector<int>{0x10007, 0x10009, 0x10007, 0x10009, 0x10009, 0x10009}));
    // Without a trace nothing is sent, and an empty list has no first row.
    vm.SetTraceActive(false);
    vm.EffaceTrace();
    PListe q = pListe();
    q->m_piVM = &vm;
    EXPECT_FALSE(q->bParcourtExterne(TP_PREMIER));
    EXPECT_TRUE(vm.EvenementsTrace().empty());
}

// "-Nom" browses Nom descending and reads back as it was written; the
// other browse properties keep their texts; ParcourtAuto is a boolean.
TEST_F(ChampListeSource, BrowseProperties) {
    PListe p = pListe();
    CAny cl, clLu;
    SetCAnyTexte(&cl, L"-Nom");
    p->xSet_PropRubriqueParcourue(cl, nullptr);
    EXPECT_FALSE(p->vbParcourCroissant());
    p->xGet_PropRubriqueParcourue(&clLu, nullptr);
    EXPECT_EQ(sTexte(clLu), L"-Nom");
    EXPECT_EQ(std::wstring(p->pszNomRubFiltre()), L"Nom");
    SetCAnyTexte(&cl, L"Ville");
    p->xSet_PropRubriqueParcourue(cl, nullptr);
    EXPECT_TRUE(p->vbParcourCroissant());
    p->xGet_PropRubriqueParcourue(&clLu, nullptr);
    EXPECT_EQ(sTexte(clLu), L"Ville");
    SetCAnyTexte(&cl, L"ARTICLE");
    p->xSet_PropFichierParcouru(cl, nullptr);
    p->xGet_PropFichierParcouru(&clLu, nullptr);
    EXPECT_EQ(sTexte(clLu), L"ARTICLE");
    EXPECT_EQ(std::wstring(p->pszGetNomSource()), L"ARTICLE");
    SetCAnyTexte(&cl, L"Ville");
    p->xSet_PropRubriqueMemorisee(cl, nullptr);
    p->xGet_PropRubriqueMemorisee(&clLu, nullptr);
    EXPECT_EQ(sTexte(clLu), L"Ville");
    SetCAnyBooleen(&cl, false);
    p->xSet_PropParcourtAuto(cl, nullptr);
    EXPECT_TRUE(p->bSansParcoursAuto());
    p->xGet_PropParcourtAuto(&clLu, nullptr);
    EXPECT_EQ(clLu.nGetTypeCode(), ANYTYPE_KLBOOL);
    EXPECT_FALSE(bGetBOOLFromCAny(clLu));
}

// Rows handed over by the direct access: appended or inserted with their
// positions and their display code pending; an insertion moves the
// selection down; a replaced row frees its old data.
TEST_F(ChampListeSource, RowsFromTheDirectAccessAndPendingDisplayCode) {
    PListe p = pListe();
    EXPECT_EQ(p->nListeAjouteOuInsereDataFromAccesDirect(pszCopieModule(L"b"), 7, -1, -1), 0);
    // The object position is the element itself, held by the row.
    kvhost::CHostElementMosa* pElement = kvhost::CHostElementMosa::pCree({{L"Nom", L"c"}});
    const int64_t llElement = static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<IObjetBase*>(pElement)));
    EXPECT_EQ(p->vnListeAjouteDataFromAccesDirect(pszCopieModule(L"c"), 8, llElement), 1);
    p->ListeSelectNL(1);
    EXPECT_EQ(p->nListeAjouteOuInsereDataFromAccesDirect(pszCopieModule(L"a"), 6, -1, 0), 0);
    EXPECT_EQ(tabToutes(*p), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_TRUE(p->bIsSelected(2));
    int32_t h = 0;
    int64_t ll = 0;
    EXPECT_TRUE(p->bGetPosNQElement(2, &h));
    EXPECT_EQ(h, 8);
    EXPECT_TRUE(p->bGetPosMosaElement(2, &ll));
    EXPECT_EQ(ll, llElement);
    EXPECT_FALSE(p->bGetPosNQElement(3, &h));
    EXPECT_EQ(h, -1);
    EXPECT_TRUE(p->bPCodeAffAExecuter());
    for (long n = 0; n < 3; ++n) EXPECT_TRUE(p->bPCodeAffStillToExec(n)) << n;
    EXPECT_FALSE(p->bPCodeAffStillToExec(3));
    EXPECT_FALSE(p->bPCodeAffStillToExec(-1));
    p->SetPCodeAffStillToExec(1, false);
    EXPECT_FALSE(p->bPCodeAffStillToExec(1));
    p->SetPCodeAffStillToExec(-5, true);  // nothing
    // No display code: nothing to run, true.
    EXPECT_TRUE(p->_bExecuteToutLesPCodesDAffichageDeLigne(0));
    p->vListeModifieDataFromAccesDirect(1, pszCopieModule(L"B"));
    p->vListeModifieDataFromAccesDirect(9, pszCopieModule(L"perdu"));  // freed, no row
    EXPECT_EQ(tabToutes(*p), (std::vector<std::wstring>{L"a", L"B", L"c"}));
    // The row held the element; it goes with the row.
    EXPECT_EQ(pElement->nGetRef(), 1);
    pElement->vAddRef();
    p.reset();
    EXPECT_EQ(pElement->nGetRef(), 1);
    pElement->vRelease();
}

// A direct-access list browsed along "-Nom": the rows shown and the records
// the application's loop reads come in SQLite's descending order; a loop
// started inside the loop reads from the first record again, and at its end
// the outer loop goes on from where it was.
TEST_F(ChampListeSource, DescendingBrowseAndNestedLoopsReadTheFileInSQLitesOrder) {
    Charge25();
    PListe p = pListe();
    p->SetLiaison(L"CLIENT", L"Nom", L"IDClient", L"");
    p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    CAny cl;
    SetCAnyTexte(&cl, L"-Nom");
    p->xSet_PropRubriqueParcourue(cl, nullptr);
    ASSERT_FALSE(p->vbParcourCroissant());
    ASSERT_TRUE(p->RazParcourtFichier(1));
    p->bSynchroniseLayout(false);
    const auto tabDesc = kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 25, false);
    ASSERT_EQ(tabDesc.size(), 25u);
    EXPECT_EQ(tabLignes(*p, 0, 4), std::vector<std::wstring>(tabDesc.begin(), tabDesc.begin() + 4));
    // The record each step of the loop reads, from the loop's cache slot.
    auto sLu = [&]() {
        CElemListe* pcl = p->rclGetAccesDirect().pclGetElemCache(0);
        const wchar_t* psz = pcl ? pcl->stGet().pszTexte() : nullptr;
        return std::wstring(psz ? psz : L"<none>");
    };
    std::vector<std::wstring> tabLus, tabInternes;
    ASSERT_TRUE(p->bParcourtExterne(TP_PREMIER));
    tabLus.push_back(sLu());
    for (int n = 1; n < 3; ++n) {
        ASSERT_TRUE(p->bParcourtExterne(TP_SUIVANT)) << n;
        tabLus.push_back(sLu());
    }
    // The nested loop: three records from the first.
    ASSERT_TRUE(p->bParcourtExterne(TP_PREMIER));
    EXPECT_EQ(p->nGetProfondeurParcours(), 1u);
    tabInternes.push_back(sLu());
    for (int n = 1; n < 3; ++n) {
        ASSERT_TRUE(p->bParcourtExterne(TP_SUIVANT)) << n;
        tabInternes.push_back(sLu());
    }
    EXPECT_TRUE(p->bParcourtExterne(TP_FIN));
    EXPECT_EQ(p->nGetProfondeurParcours(), 0u);
    EXPECT_EQ(p->nGetPosParcours(), 2);
    EXPECT_EQ(tabInternes, std::vector<std::wstring>(tabDesc.begin(), tabDesc.begin() + 3));
    while (p->bParcourtExterne(TP_SUIVANT)) tabLus.push_back(sLu());
    EXPECT_TRUE(p->bParcourtExterne(TP_FIN));
    EXPECT_EQ(p->nGetPosParcours(), -1);
    EXPECT_EQ(tabLus, tabDesc);
    // The rows shown are those of before the loops.
    EXPECT_EQ(tabLignes(*p, 0, 4), std::vector<std::wstring>(tabDesc.begin(), tabDesc.begin() + 4));
}

// The ranges of rows of a memory list (first and last included), and the
// reset putting the first row as the value.
TEST_F(ChampListeSource, RangesAndReset) {
    PListe p = pListe();
    for (int i = 0; i < 12; ++i) p->xnListeAjoute(std::to_wstring(i).c_str());
    struct Cas {
        unsigned nOption;
        long nPremier, nDernier;
    };
    for (const Cas& c : {Cas{1, 0, 11}, Cas{2, 0, 11}, Cas{3, 0, -1}, Cas{77, 0, -1}}) {
        const STPlageLigne st = p->stGetPlagePoutTouteLigne(c.nOption);
        EXPECT_EQ(st.nPremier, c.nPremier) << c.nOption;
        EXPECT_EQ(st.nDernier, c.nDernier) << c.nOption;
    }
    const STPlageLigne st0 = p->stGetPlagePoutTouteLigne(0u);
    EXPECT_EQ(st0.nPremier, 0);
    EXPECT_GE(st0.nDernier, 0);
    EXPECT_LE(st0.nDernier, 11);
    PListe q = pListe();
    EXPECT_EQ(q->stGetPlagePoutTouteLigne(0u).nDernier, -1);

    EXPECT_EQ(p->nGetValeurPosition(), -1);
    EXPECT_TRUE(p->vbResetValue(0));
    EXPECT_EQ(p->nGetValeurPosition(), 0);
    // An empty list falls back on the control's reset (no initial value).
    EXPECT_FALSE(q->vbResetValue(0));
}

// ---------------------------------------------------------------------------
// Dynamic-object sources of the stand-in machine (host/vm/HostSourcesMosa.h)

// A list on a machine of the test, whose rows write back when asked
// (actions 1 modify, 2 add, 4 delete); its rows then keep their elements.
class CListeMosa : public kvaccesdirectessai::CListeEssai {
public:
    IVM* piGetVM() override { return m_piVM; }
    int vnGetActionAutoriseeSource() override { return m_nActions; }
    // Running, not in the editor (a control without window is in it).
    bool bModeEdition() override { return false; }
    IVM* m_piVM = nullptr;
    int m_nActions = 0;
};
struct LacheListeMosa {
    void operator()(CListeMosa* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListeMosa = std::unique_ptr<CListeMosa, LacheListeMosa>;

class ChampListeSourceMosa : public ::testing::Test {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        m_piFactoryAvant = CInformationDLL::ms_piGlobalFactory;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        kvhost::SetConvertisseursMosa([](CAny* pcl, const std::wstring& s) { SetCAnyTexte(pcl, s.c_str()); },
                                      [](const CAny* pcl) { return pcl ? sTexte(*pcl) : std::wstring(); });
        kvhost::Objets().Efface();
        m_nElementsAvant = kvhost::CHostElementMosa::s_nVivants();
        // Three elements, each with a name and a code.
        m_pSource = kvhost::CHostSourceMosa::pCree(kvhost::CHostSourceMosa::COLLECTION);
        for (const auto& [pszNom, pszCode] : {std::pair{L"Ana", L"A1"}, {L"Bruno", L"B2"}, {L"Chloé", L"C3"}})
            m_pSource->Ajoute({{L"Nom", pszNom}, {L"Code", pszCode}});
        m_pSource->bModifiable = true;
        kvhost::DeclareSourceMosa(L"Col", m_pSource);
        m_pSource->vRelease();
    }
    void TearDown() override {
        m_tabListes.clear();
        kvhost::RetireSourcesMosa();
        kvhost::SetConvertisseursMosa(nullptr, nullptr);
        kvhost::Objets().Efface();
        CInformationDLL::ms_piGlobalFactory = m_piFactoryAvant;
        // Every element handed to a row or a binding came back.
        EXPECT_EQ(kvhost::CHostElementMosa::s_nVivants(), m_nElementsAvant);
    }
    // Bound and filled: displayed Nom, memorised Code.
    CListeMosa& Liste(int nActions, const wchar_t* pszAffichee = L"Nom", const wchar_t* pszMemorisee = L"Code") {
        PListeMosa p(new CListeMosa());
        p->hResInit();
        p->m_piVM = &m_vm;
        p->m_nActions = nActions;
        p->SetModeAccesDonnees(TAD_SOURCE_OBJET);
        p->SetLiaison(L":Col", L"", pszAffichee, pszMemorisee);
        m_tabListes.push_back(std::move(p));
        return *m_tabListes.back();
    }
    static size_t nNotes(const wchar_t* pszDebut) {
        size_t n = 0;
        for (const std::wstring& s : kvhost::Objets().Journal())
            if (s.rfind(pszDebut, 0) == 0) ++n;
        return n;
    }
    kvhost::CHostVM m_vm;
    kvhost::CHostSourceMosa* m_pSource = nullptr;
    std::vector<PListeMosa> m_tabListes;
    IGlobalFactory* m_piFactoryAvant = nullptr;
    int m_nElementsAvant = 0;
};

// With a memorised item the link is not simple: each element is copied into
// its row's object through the display link, and its memorised member kept
// in the row's line style; both links are bound for the fill only.
TEST_F(ChampListeSourceMosa, MemorisedMemberKeptInTheRowsLineStyle) {
    CListeMosa& cl = Liste(0);
    EXPECT_FALSE(cl.vbLienMosaSimple());
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(cl.rclGetAccesDirect().bInit(&cl, 0, 0, nullptr, &clErreur)) << clErreur.pszGetUserMessage();
    ASSERT_EQ(cl.nListeOccurrence(), 3);
    EXPECT_FALSE(cl.rclGetAccesDirect().bObjetMosaSauveParLigne());
    EXPECT_EQ(nNotes(L"cible.SourceVersCibleObjetOBJ"), 3u);
    EXPECT_FALSE(cl.bLienMosaAfficheLie());
    EXPECT_FALSE(cl.bLienMosaMemoriseLie());
    EXPECT_TRUE(cl.bSourceMosaAvecRubMemorisee());
    const wchar_t* tabCodes[] = {L"A1", L"B2", L"C3"};
    for (long n = 0; n < 3; ++n) {
        CAny clValeur;
        ASSERT_TRUE(cl.bGetPropValeurMemoriseMosa(n, &clValeur, 0)) << n;
        EXPECT_EQ(sTexte(clValeur), tabCodes[n]);
    }
    CAny clRien;
    EXPECT_FALSE(cl.bGetPropValeurMemoriseMosa(3, &clRien, 0));
    EXPECT_FALSE(cl.bGetPropValeurMemoriseMosa(-1, &clRien, 0));
    // No filter code runs: no current element.
    EXPECT_EQ(cl.piGetObjetCourantMosa(), nullptr);

    // Without memorised item the display link is simple: the member is read
    // straight into the row, nothing copied, no line style.
    kvhost::Objets().Efface();
    CListeMosa& clSimple = Liste(0, L"Nom", L"");
    ASSERT_TRUE(clSimple.rclGetAccesDirect().bInit(&clSimple, 0, 0, nullptr, nullptr));
    EXPECT_EQ(tabLignes(clSimple, 0, 3), (std::vector<std::wstring>{L"Ana", L"Bruno", L"Chloé"}));
    EXPECT_TRUE(clSimple.vbLienMosaSimple());
    EXPECT_EQ(nNotes(L"cible.SourceVersCibleObjetOBJ"), 0u);
    EXPECT_FALSE(clSimple.bGetPropValeurMemoriseMosa(0, &clRien, 0));
    EXPECT_FALSE(clSimple.bSourceMosaAvecRubMemorisee());
}

// Rows that keep their elements: the memorised value is read from the row's
// element, a row writes itself back into its element, and a renamed source
// moves both links.
TEST_F(ChampListeSourceMosa, RowsKeepingElementsReadAndWriteThem) {
    CListeMosa& cl = Liste(1, L":Col.Nom", L":Col.Code");
    ASSERT_TRUE(cl.rclGetAccesDirect().bInit(&cl, 0, 0, nullptr, nullptr));
    ASSERT_EQ(cl.nListeOccurrence(), 3);
    ASSERT_TRUE(cl.rclGetAccesDirect().bObjetMosaSauveParLigne());
    EXPECT_TRUE(cl.vbSauveObjetMosaParLignePreferable());
    CAny clValeur;
    ASSERT_TRUE(cl.bGetPropValeurMemoriseMosa(1, &clValeur, 0));
    EXPECT_EQ(sTexte(clValeur), L"B2");
    // No line style was made for it.
    EXPECT_EQ(cl.pstGetValLigne(1)->pclStyleLigne, nullptr);
    // The row written back into its element.
    cl.ListeModifie(1, L"Bertrand");
    EXPECT_TRUE(cl._bAffecteObjetSauveLigneMosa(1, nullptr));
    EXPECT_EQ(m_pSource->pElement(1)->sMembre(L"Nom"), L"Bertrand");
    EXPECT_EQ(m_pSource->pElement(1)->sMembre(L"Code"), L"B2");
    // A row outside the list has nothing to write.
    EXPECT_TRUE(cl._bAffecteObjetSauveLigneMosa(7, nullptr));
    // A new source name moves both links.
    ASSERT_NE(cl.pclGetLienMosaAffiche(), nullptr);
    ASSERT_NE(cl.pclGetLienMosaMemorise(), nullptr);
    cl._vSetFichierParcourt(L":Tab");
    EXPECT_EQ(std::wstring(cl.pclGetLienMosaAffiche()->sGetTexte().pszGet()), L":Tab.Nom");
    EXPECT_EQ(std::wstring(cl.pclGetLienMosaMemorise()->sGetTexte().pszGet()), L":Tab.Code");
    // A memorised item named as the source follows it too.
    CListeMosa& clNom = Liste(0, L"Nom", L":Col");
    clNom._vSetFichierParcourt(L":Tab");
    EXPECT_EQ(std::wstring(clNom.sGetRubriqueMemorisee().pszGet()), L":Tab");
}

}  // namespace source_essai
