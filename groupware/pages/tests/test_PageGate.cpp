// The groupware's page gate layer: the counted acquisition (a failed one
// leaves the count as it was and is asked again), the functions on page
// objects, and the gate and page objects of the stand-in called through
// their raw slots, as the pages module's callers compiled elsewhere do.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/abi/IObjetAPCodePage.h"
#include "base/abi/IPageGate.h"
#include "base/abi/IVMData.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "groupware/entry/ModuleGPU.h"
#include "base/values/Any.h"
#include "groupware/pages/PageGate.h"
#include "groupware/pages/tests/FixturePages.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPageGate.h"
#include "host/services/HostVMData.h"

namespace {

using kvabitest::AppelSlot;

class PageGate : public CFixturePages {};

// Counts log entries that match proxy, component and name together, so requests for other services
// do not disturb the figure. Refused requests are logged too, which the failure test relies on.
int nRequetesGate() {
    int n = 0;
    for (const kvhost::CRequeteBoutique& r : kvhost::RequetesBoutique()) {
        if (r.nProxy == PAGEGATE_PROXY && r.nComposante == PAGEGATE_COMPOSANTE && r.sNom == PAGEGATE_NOM) n++;
    }
    return n;
}

// The first call asks the shop and the second only raises the count to 2. The first end brings it
// to 1 and keeps the gate; the second brings it to 0, releases the gate once and clears
// gpIPageGate.
TEST_F(PageGate, CountedAcquisitionEndsWithTheLastUser) {
    CXError clErreur(&gstMyModuleInfo2);
    EXPECT_TRUE(PAGE_bInit(kvhost::Boutique(), &clErreur));
    EXPECT_TRUE(PAGE_bInit(kvhost::Boutique(), &clErreur));
    EXPECT_EQ(nRequetesGate(), 1) << "the second user is not asked again";
    EXPECT_EQ(gpIPageGate, static_cast<IPageGate*>(&kvhost::PageGateHote()));
    PAGE_Term();
    EXPECT_NE(gpIPageGate, nullptr);
    EXPECT_EQ(kvhost::PageGateHote().nNbRelease, 0);
    PAGE_Term();
    EXPECT_EQ(gpIPageGate, nullptr);
    EXPECT_EQ(kvhost::PageGateHote().nNbRelease, 1);
    // Without a gate an end only lowers the count.
    PAGE_Term();
    EXPECT_EQ(kvhost::PageGateHote().nNbRelease, 1);
}

// With the proxy withdrawn, a refusal must leave no trace but the request itself, so that a later
// call can still succeed.
TEST_F(PageGate, FailedAcquisitionLeavesTheCountAndIsAskedAgain) {
    CXError clErreur(&gstMyModuleInfo2);
    kvhost::RetireService(kvhost::EFormeService::Proxy, PAGEGATE_PROXY, PAGEGATE_COMPOSANTE);
    EXPECT_FALSE(PAGE_bInit(kvhost::Boutique(), &clErreur));
    EXPECT_FALSE(PAGE_bInit(kvhost::Boutique(), &clErreur));
    // Had the two refusals been counted, the single PAGE_Term at the end would leave a user behind
    // and the gate would not be released.
    EXPECT_EQ(gnNbInitPageGate, 0);
    EXPECT_EQ(nRequetesGate(), 2);
    kvhost::RetireService(kvhost::EFormeService::Proxy, PAGEGATE_PROXY, PAGEGATE_COMPOSANTE, false);
    EXPECT_TRUE(PAGE_bInit(kvhost::Boutique(), &clErreur));
    EXPECT_EQ(nRequetesGate(), 3);
    // One end matches the one acquisition that held.
    PAGE_Term();
    EXPECT_EQ(gpIPageGate, nullptr);
    EXPECT_EQ(kvhost::PageGateHote().nNbRelease, 1);
}

// The first call passes the gate itself instead of the shop, so nothing is requested. The second
// finds gpIPageGate already set and only counts, hence two ends. Both pass a null error object.
TEST_F(PageGate, GateInHandIsKeptWithoutAskingTheShop) {
    EXPECT_TRUE(PAGE_bInit(&kvhost::PageGateHote(), nullptr));
    EXPECT_EQ(nRequetesGate(), 0);
    EXPECT_TRUE(PAGE_bInit(kvhost::Boutique(), nullptr));
    EXPECT_EQ(nRequetesGate(), 0);
    PAGE_Term();
    PAGE_Term();
    EXPECT_EQ(gpIPageGate, nullptr);
}

TEST_F(PageGate, EventCodeOfAnObjectAndItsHandingBack) {
    ASSERT_TRUE(PAGE_bInit(kvhost::Boutique(), nullptr));
    ChargePage("onglets.txt");
    // Objects are found by full dotted path, pane included, and the result is dereferenced at
    // once, so these paths must exist in onglets.txt.
    const ID_OBJET nEdt = kvhost::pclObjetPageHote(L"PAGE_ONGLETS.TAB.TAB[1].EDT")->nID;
    const ID_OBJET nBtn = kvhost::pclObjetPageHote(L"PAGE_ONGLETS.BTN_OK")->nID;
    struct {
        ID_OBJET nID;
        int nEvenement;
        bool bAttendu;
        // A running total, not a count per case: the four objects found are each handed back, even
        // when the answer is false, and the unknown identifier leaves the total at 4.
        int nRendus;  // objects handed back so far
    } cas[] = {
        {nEdt, 12, true, 1},   // kind 3: code of the application
        {nEdt, 13, false, 2},  // kind 1: none
        {nEdt, 14, false, 3},  // no entry
        {nBtn, 12, false, 4},  // no table
        {999, 12, false, 4},   // unknown: nothing to hand back
    };
    for (const auto& c : cas) {
        EXPECT_EQ(PAGE_bPCodeAvailable(c.nID, c.nEvenement), c.bAttendu) << c.nID << " " << c.nEvenement;
        EXPECT_EQ(kvhost::PageGateHote().nNbObjetRendu, c.nRendus);
    }
    EXPECT_EQ(kvhost::nReferencesPageTenues(), 0);
    PAGE_Term();
}

// Compares three objects: BTN_OK with a web interface, EDT without one, and SANS, which does not
// give a page interface at all.
TEST_F(PageGate, FunctionsOnPageObjects) {
    ASSERT_TRUE(PAGE_bInit(kvhost::Boutique(), nullptr));
    ChargePage("onglets.txt");
    // SANS carries both keys on purpose: web gives it a web interface, but nopage closes the way
    // to it, so the null expected below comes from the missing page interface.
    ChargeTexte(L"PAGE_B 65538\n  SANS 8 nopage web\n");
    kvhost::CObjetPageHote* pBtn = kvhost::pclObjetPageHote(L"PAGE_ONGLETS.BTN_OK");
    kvhost::CObjetPageHote* pEdt = kvhost::pclObjetPageHote(L"PAGE_ONGLETS.TAB.TAB[1].EDT");
    kvhost::CObjetPageHote* pSans = kvhost::pclObjetPageHote(L"PAGE_B.SANS");
    EXPECT_TRUE(bEstObjetPAGE(pBtn));
    EXPECT_FALSE(bEstObjetPAGE(pSans));
    EXPECT_EQ(_pIGetWebCommun_NOREF(pBtn), &pBtn->clWeb);
    EXPECT_EQ(_pIGetWebCommun_NOREF(pEdt), nullptr);
    EXPECT_EQ(_pIGetWebCommun_NOREF(pSans), nullptr);
    EXPECT_EQ(_pIGetColonneDeTableWeb_NOREF(pEdt), pEdt);
    EXPECT_EQ(_pIGetColonneDeTableWeb_NOREF(pSans), nullptr);
    CAny clValeur;
    // The caption is read through the page object and comes back in a CAny, which is turned into
    // text before the comparison.
    ASSERT_TRUE(bGetProp_MultiObjPage(pEdt, 777, IPageGate::PROP_LIBELLE, &clValeur, nullptr));
    CXYString<wchar_t> s;
    clValeur.__nFillString(s, nullptr);
    EXPECT_STREQ(s.pszGet(), L"Nom");
    EXPECT_FALSE(bGetProp_MultiObjPage(pSans, 0, IPageGate::PROP_NOM, &clValeur, nullptr));
    // The _NOREF functions return bare pointers that the caller must not release; a zero here
    // shows that they gave back whatever they took on the way.
    EXPECT_EQ(kvhost::nReferencesPageTenues(), 0);
    // Only the address of nExe matters: it serves as a recognisable non-null pointer.
    int nExe = 0;
    kvhost::PageGateHote().pExePage = &nExe;
    EXPECT_EQ(IPageGate::s_piGetExePage(), &nExe);
    PAGE_Term();
    EXPECT_EQ(IPageGate::s_piGetExePage(), nullptr);
}

// The stand-in's gate through its raw slots, each with its own signature.
TEST_F(PageGate, GateSlots) {
    ChargePage("onglets.txt");
    // The cast has to come before the conversion to void*: slots are read from the table of the
    // IPageGate part, and a void pointer no longer knows where that part lies.
    void* pi = static_cast<IPageGate*>(&kvhost::PageGateHote());
    kvhost::CObjetPageHote* pTab = kvhost::pclObjetPageHote(L"PAGE_ONGLETS.TAB");

    IObjetAPCodePage* piObjet = nullptr;
    // The object comes back through the out parameter and is handed back through the gate's own
    // slot, not by a Release on the object.
    AppelSlot<void, uint64_t, IObjetAPCodePage**>(pi, IPageGate::SLOT_GET_OBJET_PAGE, pTab->nID, &piObjet);
    EXPECT_EQ(piObjet, pTab);
    AppelSlot<void, IObjetAPCodePage*>(pi, IPageGate::SLOT_REND_OBJET_PAGE, piObjet);
    // piObjet still holds TAB from the call above, so null proves that the slot clears the out
    // parameter for an unknown identifier.
    AppelSlot<void, uint64_t, IObjetAPCodePage**>(pi, IPageGate::SLOT_GET_OBJET_PAGE, uint64_t{4242}, &piObjet);
    EXPECT_EQ(piObjet, nullptr);

    CAny clValeur;
    // This slot answers an int, 1 for success, and not a bool; the signature has to say so.
    EXPECT_EQ((AppelSlot<int, void*, int, CAny*, CXError*>(pi, IPageGate::SLOT_GET_PROPRIETE, pTab,
                                                           IPageGate::PROP_TYPE, &clValeur, nullptr)),
              1);
    int n = 0;
    clValeur.nGetINT(&n);
    EXPECT_EQ(n, 44);

    kvhost::PageGateHote().clResultatModal.SetPSTRX(L"7");
    CAny clResultat;
    int nRessource = 0;
    EXPECT_TRUE((AppelSlot<bool, const wchar_t*, int, IVM*, const void*, CAny*, CXError*>(
        pi, IPageGate::SLOT_OUVRE_PAGE_MODALE, L"PAGE_LOGIN", 30, nullptr, &nRessource, &clResultat, nullptr)));
    // An ASSERT, because the lines below index element 0.
    ASSERT_EQ(kvhost::PageGateHote().vOuverturesModales.size(), 1u);
    EXPECT_EQ(kvhost::PageGateHote().vOuverturesModales[0].sPage, L"PAGE_LOGIN");
    EXPECT_EQ(kvhost::PageGateHote().vOuverturesModales[0].nDelai, 30);
    EXPECT_EQ(kvhost::PageGateHote().vOuverturesModales[0].pRessource, &nRessource);
    kvhost::PageGateHote().bOuvertureModaleOK = false;
    CXError clErreur(&gstMyModuleInfo2);
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, int, IVM*, const void*, CAny*, CXError*>(
        pi, IPageGate::SLOT_OUVRE_PAGE_MODALE, L"PAGE_LOGIN", 0, nullptr, nullptr, &clResultat, &clErreur)));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), kvhost::ERR_PAGEGATE_REFUS);

    EXPECT_TRUE((AppelSlot<bool, IVM*, const void*, CXError*>(pi, IPageGate::SLOT_REND_BIBLIOTHEQUE_DISPONIBLE,
                                                              nullptr, &nRessource, nullptr)));
    kvhost::PageGateHote().bBibliothequeOK = false;
    EXPECT_FALSE((AppelSlot<bool, IVM*, const void*, CXError*>(pi, IPageGate::SLOT_REND_BIBLIOTHEQUE_DISPONIBLE,
                                                               nullptr, &nRessource, nullptr)));
    // The refused request is recorded as well as the granted one, which makes two.
    EXPECT_EQ(kvhost::PageGateHote().vBibliotheques.size(), 2u);

    int nExe = 0;
    kvhost::PageGateHote().pExePage = &nExe;
    EXPECT_EQ((AppelSlot<void*>(pi, IPageGate::SLOT_GET_EXE_PAGE)), &nExe);

    // The name is given in small letters and still finds PAGE_ONGLETS. The page arrives with a
    // reference for the caller, and without the Release below the held-reference check would fail.
    IPagePrincipale* piPage = AppelSlot<IPagePrincipale*, const wchar_t*, int, IVM*, CXError*>(
        pi, IPageGate::SLOT_GET_PAGE_PRINCIPALE, L"page_onglets", 65538, nullptr, nullptr);
    EXPECT_EQ(piPage, kvhost::pclObjetPageHote(L"PAGE_ONGLETS"));
    if (piPage) piPage->Release();
    // The error object still holds the refusal of the modal page; once cleared, the code read
    // below can only come from this look-up.
    clErreur.RAZ();
    // The name exists but is asked for with 65541 instead of 65538: the element type takes part in
    // the look-up, and a mismatch counts as an unknown page.
    EXPECT_EQ((AppelSlot<IPagePrincipale*, const wchar_t*, int, IVM*, CXError*>(
                  pi, IPageGate::SLOT_GET_PAGE_PRINCIPALE, L"PAGE_ONGLETS", 65541, nullptr, &clErreur)),
              nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), kvhost::ERR_PAGEGATE_PAGE_INCONNUE);

    AppelSlot<void>(pi, IPageGate::SLOT_RELEASE);
    EXPECT_EQ(kvhost::PageGateHote().nNbRelease, 1);
    EXPECT_EQ(kvhost::nReferencesPageTenues(), 0);
    // The page's element type reaches the data service.
    EXPECT_EQ((AppelSlot<int, const wchar_t*>(kvhost::piVMData(), 6, L"Page_Onglets")), 65538);
    // A name with no loaded page gives type 0.
    EXPECT_EQ((AppelSlot<int, const wchar_t*>(kvhost::piVMData(), 6, L"PAGE_AUTRE")), 0);
}

// A page object's own slots: names, types, children, panes, columns, menus,
// groups and the walk with the visitor's answers.
class CVisiteurJournal final : public IVisiteurObjetAPcode {
public:
    // This and veVisiteEtat write nothing to the journal, so the journal shows only objects
    // offered through veVisitePage.
    int veVisiteObj(IObjetAPCodeOBJ*) override { return 2; }
    // Notes the short name in walk order, then gives the answer set for exactly that name: 0, the
    // default, walks on inside, 1 skips the children and 2 stops the rest of the level.
    int veVisitePage(IObjetAPCodePage* pi) override {
        const std::wstring s = pi->pszGetName();
        sJournal += s + L";";
        const auto it = reponses.find(s);
        return it == reponses.end() ? 0 : it->second;
    }
    int veVisiteEtat(IObjetAPCodeETA*) override { return 2; }
    std::wstring sJournal;
    std::map<std::wstring, int> reponses;
};

// Uses one page from a file and one written inline, where indentation sets the parent and the keys
// after the type set roles, groups and special answers.
TEST_F(PageGate, PageObjectSlots) {
    ChargePage("onglets.txt");
    ChargeTexte(L"PAGE_M 65538 groups=G1,G2\n"
                L"  MENU 18\n"
                L"    FICHIER 18\n"
                L"      OUVRIR 18\n"
                L"    QUITTER 18\n"
                L"  ZR 11\n"
                L"    ZR_COL 10 role=column\n"
                L"    ZR_EDT 8\n"
                L"    ZR_A 10 role=attr\n"
                L"    ZR_B 10 role=attrtarget\n"
                L"  ORPHELIN 8 parent=none state=0 fail=3\n");
    void* pPage = kvhost::pclObjetPageHote(L"PAGE_ONGLETS");
    void* pTab = kvhost::pclObjetPageHote(L"PAGE_ONGLETS.TAB");
    void* pEdt = kvhost::pclObjetPageHote(L"PAGE_ONGLETS.TAB.TAB[1].EDT");
    void* pTable = kvhost::pclObjetPageHote(L"PAGE_ONGLETS.TABLE");
    // Goes back from void* straight to IObjetAPCodePage*, so that interface must lie at the
    // address the pointer holds. Null becomes a text, which lets a missing object be compared like
    // a name.
    auto nom = [](void* p) { return std::wstring(p ? static_cast<IObjetAPCodePage*>(p)->pszGetName() : L"(null)"); };
    // For slots that return a reference to the caller. The name is copied before Release, since
    // the object need not outlive it.
    auto rend = [&](IObjetAPCodePage* p) {
        const std::wstring s = nom(p);
        if (p) AppelSlot<int>(p, IObjetAPCodePage::SLOT_Release);
        return s;
    };

    EXPECT_STREQ((AppelSlot<const wchar_t*>(pTab, IObjetAPCodePage::SLOT_pszGetName)), L"TAB");
    EXPECT_EQ((AppelSlot<int>(pTab, IObjetAPCodePage::SLOT_nGetTypeChamp)), 44);
    EXPECT_EQ((AppelSlot<int>(pTab, IObjetAPCodePage::SLOT_nGetIDObjet)), 44);
    // This slot lends the pointer without a reference, so it is not passed through rend; the PI
    // form just below takes one and is.
    EXPECT_EQ((AppelSlot<void*>(pTab, IObjetAPCodePage::SLOT_vpclGetObjetAPCodePage)), pTab);
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*>(pTab, IObjetAPCodePage::SLOT_PIGetObjetAPCodePage)), L"TAB");
    // The rights parent of a control in a tab is its pane, not the tab control. The climb goes
    // EDT, TAB[1] and so on up to the page, which has no parent.
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*>(pEdt, IObjetAPCodePage::SLOT_vpiGetParentGpu)), L"TAB[1]");
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*>(pTab, IObjetAPCodePage::SLOT_vpiGetParentGpu)), L"PAGE_ONGLETS");
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*>(pPage, IObjetAPCodePage::SLOT_vpiGetParentGpu)), L"(null)");
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, const wchar_t*, int>(
                  pPage, IObjetAPCodePage::SLOT_PIGetObjetAPCodeFromName, L"btn_ok", 0)),
              L"BTN_OK");
    CTString s;
    AppelSlot<void, CTString*>(pTab, IObjetAPCodePage::SLOT_vGetNomTypeEnClair, &s);
    EXPECT_STREQ(s.pszGet(), L"Onglet");
    AppelSlot<void, CTString*, int>(pEdt, IObjetAPCodePage::SLOT_vGetNomTypeEnClairPourLangue, &s, 9);
    EXPECT_STREQ(s.pszGet(), L"type 8 (9)");
    // nom fits here only because null is expected: a real IPageWebCommun pointer must not be read
    // as an IObjetAPCodePage.
    EXPECT_EQ(nom(AppelSlot<IPageWebCommun*>(pTab, IObjetAPCodePage::SLOT_piGetWebCommun)), L"(null)");
    // Starts at -1 so that the 2 checked below must have been written by the slot.
    int nNb = -1;
    const STTraitementPage* pTraitements =
        AppelSlot<const STTraitementPage*, int*>(pEdt, IObjetAPCodePage::SLOT_pGetTabTraitement, &nNb);
    ASSERT_EQ(nNb, 2);
    EXPECT_EQ(pTraitements[1].nEvenement, 13);
    EXPECT_EQ(pTraitements[1].nTypeCode, 1);
    EXPECT_EQ((AppelSlot<int>(pEdt, IObjetAPCodePage::SLOT_nEtatModifiable)), 1);
    EXPECT_STREQ((AppelSlot<const wchar_t*>(pEdt, IObjetAPCodePage::SLOT_pszGetListeGroupe)), L"GA,GB");

    // Containers, panes and columns.
    EXPECT_EQ((AppelSlot<int>(pPage, IObjetAPCodePage::SLOT_nGetNbFils)), 3);
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pPage, IObjetAPCodePage::SLOT_piGetFils, 2)), L"TABLE");
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pPage, IObjetAPCodePage::SLOT_piGetFils, 3)), L"(null)");
    EXPECT_EQ((AppelSlot<int>(pTab, IObjetAPCodePage::SLOT_nGetNbVolet)), 2);
    // Pane indexes start at 0 but pane names at 1: index 1 is TAB[2].
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pTab, IObjetAPCodePage::SLOT_piGetVolet, 1)), L"TAB[2]");
    EXPECT_EQ((AppelSlot<int>(pTable, IObjetAPCodePage::SLOT_nGetNbColonne)), 2);
    // Columns are not counted as children: TABLE has two columns and no child, so code that lists
    // its content has to ask for the columns.
    EXPECT_EQ((AppelSlot<int>(pTable, IObjetAPCodePage::SLOT_nGetNbFils)), 0);
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pTable, IObjetAPCodePage::SLOT_piGetColonne, 1)),
              L"COL_VILLE");

    // The page's groups.
    void* pPageM = kvhost::pclObjetPageHote(L"PAGE_M");
    EXPECT_STREQ((AppelSlot<const wchar_t*, int>(pPageM, IObjetAPCodePage::SLOT_pszGetGroupe, 1)), L"G2");
    EXPECT_EQ((AppelSlot<const wchar_t*, int>(pPageM, IObjetAPCodePage::SLOT_pszGetGroupe, 2)), nullptr);
    EXPECT_TRUE((AppelSlot<bool, const wchar_t*>(pPageM, IObjetAPCodePage::SLOT_bGroupeExiste, L"g1")));
    // G is only the start of G1 and G2; a group must match a whole item of the list, though case
    // is ignored, as g1 shows.
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*>(pPageM, IObjetAPCodePage::SLOT_bGroupeExiste, L"G")));

    // Menus: an entry with entries is a sub-menu, one without an option.
    void* pMenu = kvhost::pclObjetPageHote(L"PAGE_M.MENU");
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*>(pMenu, IObjetAPCodePage::SLOT_piGetMenu)), L"MENU");
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*>(pTab, IObjetAPCodePage::SLOT_piGetMenu)), L"(null)");
    EXPECT_EQ((AppelSlot<int>(pMenu, IObjetAPCodePage::SLOT_nGetNbEntree)), 2);
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pMenu, IObjetAPCodePage::SLOT_piGetSousMenu, 0)), L"FICHIER");
    // Sub-menus and options share one numbering. Entry 0 is FICHIER, a sub-menu, so asking for
    // option 0 gives null and QUITTER keeps index 1.
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pMenu, IObjetAPCodePage::SLOT_piGetOption, 0)), L"(null)");
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pMenu, IObjetAPCodePage::SLOT_piGetOption, 1)), L"QUITTER");

    // A looper: columns, controls and attributes.
    void* pZr = kvhost::pclObjetPageHote(L"PAGE_M.ZR");
    // The role key sorts the looper's four objects into separate lists, each numbered from 0:
    // ZR_EDT is child 0 although ZR_COL is declared before it.
    EXPECT_EQ((AppelSlot<int>(pZr, IObjetAPCodePage::SLOT_nGetNbColonne)), 1);
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pZr, IObjetAPCodePage::SLOT_piGetFils, 0)), L"ZR_EDT");
    EXPECT_EQ((AppelSlot<int>(pZr, IObjetAPCodePage::SLOT_nGetNbAttribut)), 1);
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pZr, IObjetAPCodePage::SLOT_piGetObjetAttribut, 0)), L"ZR_A");
    // The attribute ZR_A and its target ZR_B answer to the same index 0 and count as one
    // attribute.
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*, int>(pZr, IObjetAPCodePage::SLOT_piGetObjetAttributCible, 0)),
              L"ZR_B");

    // Knobs of an object: no rights parent, a fixed state, a failing read.
    void* pOrphelin = kvhost::pclObjetPageHote(L"PAGE_M.ORPHELIN");
    // ORPHELIN is written under the page, but parent=none overrides that place for the rights
    // parent.
    EXPECT_EQ(rend(AppelSlot<IObjetAPCodePage*>(pOrphelin, IObjetAPCodePage::SLOT_vpiGetParentGpu)), L"(null)");
    EXPECT_EQ((AppelSlot<int>(pOrphelin, IObjetAPCodePage::SLOT_nEtatModifiable)), 0);
    CAny clValeur;
    // fail=3 affects the caption only: the same object still gives its full name on the next line.
    EXPECT_EQ(kvhost::PageGateHote().bGetPropriete(pOrphelin, IPageGate::PROP_LIBELLE, &clValeur, nullptr), 0);
    EXPECT_EQ(kvhost::PageGateHote().bGetPropriete(pOrphelin, IPageGate::PROP_NOM_COMPLET, &clValeur, nullptr), 1);

    // The walk honours the answers: TAB[1] skips its children, TAB[2]
    // stops the rest of the tab's level; the walk goes on above.
    CVisiteurJournal v;
    v.reponses = {{L"TAB[1]", 1}, {L"TAB[2]", 2}};
    EXPECT_TRUE((AppelSlot<bool, IVisiteurObjetAPcode*, int>(pPage, IObjetAPCodePage::SLOT_bParcoursObjet, &v, 1)));
    // EDT is missing because TAB[1] answered 1, and CHK because TAB[2] answered 2. The stop ends
    // only the panes' level, so BTN_OK and TABLE follow, and the table's columns are walked
    // although they are not children.
    EXPECT_EQ(v.sJournal, L"PAGE_ONGLETS;TAB;TAB[1];TAB[2];BTN_OK;TABLE;COL_NOM;COL_VILLE;");
    // Without this the second walk would be appended to the first one's names.
    v.sJournal.clear();
    v.reponses = {{L"TAB", 2}};
    EXPECT_TRUE((AppelSlot<bool, IVisiteurObjetAPcode*, int>(pPage, IObjetAPCodePage::SLOT_bParcoursObjet, &v, 1)));
    // TAB is on the page's own level, so its 2 drops BTN_OK and TABLE as well as its panes. The
    // walk still returns true: a stop asked for by the visitor is not a failure.
    EXPECT_EQ(v.sJournal, L"PAGE_ONGLETS;TAB;");
    // The option passed to each walk is recorded, one entry per call.
    EXPECT_EQ(kvhost::PageGateHote().vOptionsParcours, (std::vector<int>{1, 1}));
    EXPECT_EQ(kvhost::nReferencesPageTenues(), 0);
    EXPECT_EQ(kvhost::nReferencesPageEnMoins(), 0);
}

// Each text breaks one rule of the fixture format; a loader that let one through would give other
// tests a page they did not describe.
TEST_F(PageGate, MalformedFixturesAreRefused) {
    const wchar_t* cas[] = {
        L"",                              // no page
        L"PAGE\n",                        // no type
        L"PAGE 65538\nEDT 8\n",           // an object outside the page
        L"PAGE 65538\n  EDT huit\n",      // a type that is no number
        L"PAGE 65538\n  EDT 8 \"Nom\n",   // an unclosed caption
        L"PAGE 65538\n  EDT 8 color=1\n", // an unknown key
        L"PAGE 65538\n  EDT 8 events=12\n",
    };
    for (const wchar_t* psz : cas) {
        // Declared inside the loop so that a message left by one case cannot satisfy the check of
        // the next.
        std::wstring sErreur;
        // A wide text does not print in the narrow message, so its length stands in to tell which
        // case failed.
        EXPECT_EQ(kvhost::pclChargePageHote(psz, &sErreur), nullptr) << std::wstring(psz).size();
        EXPECT_FALSE(sErreur.empty());
    }
    // A refused text must not leave a half-built page registered in the gate, even when the error
    // comes after a valid page line.
    EXPECT_TRUE(kvhost::PageGateHote().pages.empty());
}

}  // namespace
