// The interface aggregates of options and menus called as a caller built
// elsewhere calls them: the slot layout, each slot reached through its raw
// index and cast to its own signature, the entries of a menu through its
// interface, the record round trip, the reserved slots inert, and the
// count shared with the object down to the last release.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/menu/CIMenu.h"
#include "gui/menu/CIOptionMenu.h"
#include "gui/menu/Menu.h"
#include "gui/style/StyleMenu.h"

namespace essai_ci_menu {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::STSlot;
using kvabitest::sEcarts;

#define KV_SO(nom, n) STSlot{#nom, n, nSlotDe(&IOptionMenu::nom)}
#define KV_SM(nom, n) STSlot{#nom, n, nSlotDe(&IMenu::nom)}

// Slots used below by number.
enum : int {
    S_RELEASE = 2,
    S_SETID = 102, S_WGETID = 103, S_SETTEXTE = 104, S_PSZGETTEXTE = 105, S_SETSEPARATEUR = 106,
    S_BGETSEPARATEUR = 107, S_SETCOCHE = 108, S_BGETCOCHE = 109, S_SETLETTRE = 110, S_DWGETLETTRE = 111,
    S_BMENU = 114, S_BGETVADANSACTIONBAR = 124, S_EGETRESIOS = 126,
    S_AJOUTE = 140, S_SUPPRIME = 141, S_SOUSMENU = 142, S_OPTION = 143, S_SERIALISE = 144, S_DESERIALISE = 145,
    S_NBOPTION = 146, S_AJOUTE_PI = 147, S_FIND = 148, S_HMENU = 138, S_ESTVIDE = 139,
    S_GETBANDEAU = 150, S_SETBANDEAU = 151, S_PIBANDEAU = 152, S_GETACTIONBAR = 153, S_SETACTIONBAR = 154,
};

// A menu that counts its destructions.
class CMenuCompte : public CMenu {
public:
    ~CMenuCompte() override { ++s_nDetruits; }
    static inline int s_nDetruits = 0;
};

std::wstring W(const wchar_t* psz) { return psz ? psz : L"(null)"; }

// Through the raw slots of a menu interface.
void* Ajoute(void* pi, const wchar_t* psz, uint16_t wID, int nPos, int bSousMenu = 0) {
    return AppelSlot<void*>(pi, S_AJOUTE, psz, wID, nPos, bSousMenu);
}
int Nb(void* pi) { return AppelSlot<int>(pi, S_NBOPTION); }

// A popup menu holding three entries, the second a submenu with one entry;
// the test holds the menu's first reference, m_pi its interface (one more).
class CIMenuEssai : public ::testing::Test {
protected:
    CIMenuEssai() {
        m_pcl->SetName(L"MENU");
        m_pcl->SetID(1);
        m_pcl->AjouteOption(L"&Ouvrir", 10, -1, 0)->SetName(L"OUVRIR");
        COptionMenu* pclSous = m_pcl->AjouteOption(L"&Exporter", 20, 0, 1);
        pclSous->SetName(L"EXPORTER");
        pclSous->vpclGetMenu()->AjouteOption(L"PDF", 21, -1, 0)->SetName(L"PDF");
        m_pcl->AjouteOption(L"&Quitter", 30, 1, 0)->SetName(L"QUITTER");
        m_pi = m_pcl->PIGetIMenu();
    }
    ~CIMenuEssai() override {
        if (m_pi) AppelSlot<int>(m_pi, S_RELEASE);
        if (m_pcl) m_pcl->nRelease();
    }

    // The whole record, to tell that a slot changed nothing.
    std::vector<uint8_t> Record() {
        CKVBuffer b;
        m_pcl->_vSerialize(b, COptionsSerializeObj{});
        return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
    }

    CMenuCompte* m_pcl = new CMenuCompte();
    IMenu* m_pi = nullptr;
};

}  // namespace essai_ci_menu

using namespace essai_ci_menu;

// The option's slots from 102, the menu's from 136, after the full
// object-with-code table (checked with the other aggregates).
TEST(IMenu, Slots) {
    const std::vector<STSlot> tab = {
        KV_SO(DestroyAgregat, 0), KV_SO(Release, 2), KV_SO(_OAP18_RESERVED20, 69), KV_SO(PICastToMenu, 93),
        KV_SO(_OAPO9_RESERVED13, 101), KV_SO(SetID, 102), KV_SO(wGetID, 103), KV_SO(SetTexte, 104),
        KV_SO(pszGetTexte, 105), KV_SO(SetSeparateur, 106), KV_SO(bGetSeparateur, 107), KV_SO(SetCoche, 108),
        KV_SO(bGetCoche, 109), KV_SO(SetLettreAppel, 110), KV_SO(dwGetLettreAppel, 111),
        KV_SO(SerialiseOption, 112), KV_SO(DeserialiseOption, 113), KV_SO(bMenu, 114), KV_SO(GetNeededSize, 115),
        KV_SO(DrawItem, 116), KV_SO(PIGetStyleMenu, 117), KV_SO(SetStyleMenu, 118),
        KV_SO(ForceAlphabetEdition, 119), KV_SO(clGetCouleurFondSelonEtat, 120),
        KV_SO(clGetCouleurTexteSelonEtat, 121), KV_SO(ForceCodePageEdition, 122),
        KV_SO(SetVaDansActionBarAndroid, 123), KV_SO(bGetVaDansActionBarAndroid, 124),
        KV_SO(SetResSystemeIos, 125), KV_SO(eGetResSystemeIos, 126), KV_SO(vVisiteLibelleAffiche, 127),
        KV_SO(zz_RESERVED_OPM_1, 128), KV_SO(zz_RESERVED_OPM_8, 135),
        KV_SM(bCreate, 136), KV_SM(Destroy, 137), KV_SM(hGethMenu, 138), KV_SM(bEstVide, 139),
        STSlot{"AjouteOption(label)", 140,
               nSlotDe(static_cast<IOptionMenu* (IMenu::*)(const wchar_t*, uint16_t, int, int)>(&IMenu::AjouteOption))},
        KV_SM(SupprimeOption, 141), KV_SM(pIGetSousMenu, 142), KV_SM(pIGetOption, 143), KV_SM(Serialise, 144),
        KV_SM(Deserialise, 145), KV_SM(nGetNbOption, 146),
        STSlot{"AjouteOption(interface)", 147,
               nSlotDe(static_cast<void (IMenu::*)(IOptionMenu*, int)>(&IMenu::AjouteOption))},
        KV_SM(pIFindOptionFromID, 148), KV_SM(_INVALID__000, 149), KV_SM(pszGetNomImageBandeau, 150),
        KV_SM(SetNomImageBandeau, 151), KV_SM(piGetBandeau, 152), KV_SM(bGetDansActionBarSiContextuel, 153),
        KV_SM(SetDansActionBarSiContextuel, 154), KV_SM(hGethMenuPourDpi, 155),
    };
    EXPECT_EQ(sEcarts(tab), "");
}

// A menu's aggregate is a CIMenu, an option's a CIOptionMenu; the five-slot
// face the window hands out (PIGetObjetAPCodeOBJ) is the same aggregate.
TEST_F(CIMenuEssai, AgregatsDuMenuEtDesOptions) {
    ASSERT_NE(m_pi, nullptr);
    EXPECT_NE(dynamic_cast<CIMenu*>(m_pi), nullptr);
    EXPECT_EQ(AppelSlot<int>(m_pi, S_BMENU), 1);
    IObjetAPCodeOBJ* piFace = m_pcl->PIGetObjetAPCodeOBJ();
    EXPECT_EQ(CIOptionMenuT<IMenu>::s_pclDepuis(piFace), m_pi);
    piFace->vRelease();

    void* piOption = AppelSlot<void*>(m_pi, S_OPTION, 0);
    ASSERT_NE(piOption, nullptr);
    EXPECT_NE(dynamic_cast<CIOptionMenu*>(static_cast<IOptionMenu*>(piOption)), nullptr);
    EXPECT_EQ(AppelSlot<int>(piOption, S_BMENU), 0);
    EXPECT_EQ(AppelSlot<uint16_t>(piOption, S_WGETID), 10);
    EXPECT_EQ(W(AppelSlot<const wchar_t*>(piOption, S_PSZGETTEXTE)), L"&Ouvrir");
    EXPECT_EQ(AppelSlot<int>(piOption, S_RELEASE), 1);  // the menu's reference is left
}

// Entries through the interface: the count follows AjouteOption (after
// the last entry, first for -1, refused below -1), the index equal to the count and
// beyond give null, submenus and the search by ID (the menu itself
// included), removal.
TEST_F(CIMenuEssai, Entrees) {
    EXPECT_EQ(Nb(m_pi), 3);
    EXPECT_EQ(AppelSlot<int>(m_pi, S_ESTVIDE), 0);
    void* piNouveau = Ajoute(m_pi, L"Fin", 40, 2);
    ASSERT_NE(piNouveau, nullptr);
    EXPECT_EQ(Nb(m_pi), 4);
    EXPECT_EQ(AppelSlot<uint16_t>(piNouveau, S_WGETID), 40);
    EXPECT_NE(Ajoute(m_pi, L"Debut", 41, -1), nullptr);
    EXPECT_EQ(Ajoute(m_pi, L"Refusee", 42, -2), nullptr);
    ASSERT_EQ(Nb(m_pi), 5);
    EXPECT_EQ(m_pcl->pclGetOption(0)->wGetID(), 41);
    EXPECT_EQ(m_pcl->pclGetOption(4)->wGetID(), 40);

    for (int n : {Nb(m_pi), Nb(m_pi) + 1, -1}) EXPECT_EQ(AppelSlot<void*>(m_pi, S_OPTION, n), nullptr) << n;
    void* piDernier = AppelSlot<void*>(m_pi, S_OPTION, Nb(m_pi) - 1);
    EXPECT_EQ(piDernier, piNouveau);
    AppelSlot<int>(piDernier, S_RELEASE);

    // Entry 2 is the submenu; entry 0 is a plain option.
    EXPECT_EQ(AppelSlot<void*>(m_pi, S_SOUSMENU, 0), nullptr);
    void* piSous = AppelSlot<void*>(m_pi, S_SOUSMENU, 2);
    ASSERT_NE(piSous, nullptr);
    EXPECT_EQ(Nb(piSous), 1);
    AppelSlot<int>(piSous, S_RELEASE);

    for (auto [wID, nAttendu] : std::vector<std::pair<uint16_t, int>>{{21, 21}, {1, 1}, {30, 30}, {99, -1}}) {
        void* pi = AppelSlot<void*>(m_pi, S_FIND, wID);
        EXPECT_EQ(pi ? AppelSlot<uint16_t>(pi, S_WGETID) : -1, nAttendu) << wID;
        if (pi) AppelSlot<int>(pi, S_RELEASE);
    }
    void* piSoi = AppelSlot<void*>(m_pi, S_FIND, uint16_t{1});
    EXPECT_EQ(piSoi, m_pi);
    AppelSlot<int>(piSoi, S_RELEASE);

    AppelSlot(m_pi, S_SUPPRIME, 0);
    AppelSlot(m_pi, S_SUPPRIME, 99);
    EXPECT_EQ(Nb(m_pi), 4);
    EXPECT_EQ(m_pcl->pclGetOption(0)->wGetID(), 10);
}

// An existing option inserted through its interface takes the menu as
// parent and one reference; the menu into its own submenu, or into itself,
// is refused (the tree would hold itself).
TEST_F(CIMenuEssai, AjouteOptionExistante) {
    auto* pclOption = new COptionMenu(nullptr, L"Libre");
    pclOption->SetID(50);
    IOptionMenu* piOption = pclOption->PIGetIOptionMenu();
    pclOption->nRelease();  // the interface's reference is left
    AppelSlot(m_pi, S_AJOUTE_PI, piOption, 0);
    ASSERT_EQ(Nb(m_pi), 4);
    EXPECT_EQ(m_pcl->pclGetOption(1), pclOption);
    EXPECT_EQ(pclOption->pclGetParent(), m_pcl);
    EXPECT_EQ(AppelSlot<int>(piOption, S_RELEASE), 1);

    void* piSous = AppelSlot<void*>(m_pi, S_SOUSMENU, 2);
    ASSERT_NE(piSous, nullptr);
    AppelSlot(piSous, S_AJOUTE_PI, static_cast<IOptionMenu*>(m_pi), -1);
    AppelSlot(m_pi, S_AJOUTE_PI, static_cast<IOptionMenu*>(m_pi), -1);
    AppelSlot(m_pi, S_AJOUTE_PI, static_cast<IOptionMenu*>(nullptr), -1);
    EXPECT_EQ(Nb(piSous), 1);
    EXPECT_EQ(Nb(m_pi), 4);
    AppelSlot<int>(piSous, S_RELEASE);
}

// Written by Serialise and read back by Deserialise into an empty menu:
// the same entries, IDs, labels, names and identifiers, submenu included.
TEST_F(CIMenuEssai, SerialiseDeserialise) {
    CSimpleBuffer clSimple;
    AppelSlot(m_pi, S_SERIALISE, &clSimple);
    ASSERT_GT(clSimple.nGetSize(), 0u);

    auto* pclCopie = new CMenu();
    IMenu* piCopie = pclCopie->PIGetIMenu();
    pclCopie->nRelease();
    EXPECT_EQ(AppelSlot<int>(piCopie, S_ESTVIDE), 1);
    AppelSlot(piCopie, S_DESERIALISE, &clSimple);
    ASSERT_EQ(Nb(piCopie), 3);
    std::vector<COptionMenu*> tabSource, tabCopie;
    struct CCollecte : COptionMenu::IVisiteurOption {
        std::vector<COptionMenu*>& tab;
        explicit CCollecte(std::vector<COptionMenu*>& t) : tab(t) {}
        void vVisite(COptionMenu* p) override { tab.push_back(p); }
    } clSource(tabSource), clCopie(tabCopie);
    m_pcl->VisiteTout(&clSource, true);
    pclCopie->VisiteTout(&clCopie, true);
    ASSERT_EQ(tabCopie.size(), tabSource.size());
    for (size_t i = 0; i < tabSource.size(); ++i) {
        EXPECT_EQ(tabCopie[i]->wGetID(), tabSource[i]->wGetID()) << i;
        EXPECT_EQ(W(tabCopie[i]->sGetLibelle().pszGet()), W(tabSource[i]->sGetLibelle().pszGet())) << i;
        EXPECT_EQ(W(tabCopie[i]->pszGetName()), W(tabSource[i]->pszGetName())) << i;
        EXPECT_EQ(tabCopie[i]->qwGetID(), tabSource[i]->qwGetID()) << i;
        EXPECT_EQ(tabCopie[i]->bMenu(), tabSource[i]->bMenu()) << i;
    }
    EXPECT_EQ(AppelSlot<int>(piCopie, S_RELEASE), 0);

    // The option record alone, through the option's slots.
    void* piOption = AppelSlot<void*>(m_pi, S_OPTION, 0);
    CSimpleBuffer clOption;
    AppelSlot(piOption, 112, &clOption);
    auto* pclAutre = new COptionMenu();
    IOptionMenu* piAutre = pclAutre->PIGetIOptionMenu();
    pclAutre->nRelease();
    AppelSlot(piAutre, 113, &clOption);
    EXPECT_EQ(pclAutre->wGetID(), 10);
    EXPECT_EQ(W(pclAutre->sGetLibelle().pszGet()), L"&Ouvrir");
    AppelSlot<int>(piAutre, S_RELEASE);
    AppelSlot<int>(piOption, S_RELEASE);
}

// The fields the option's and the menu's slots set and read, and the
// constant answers of this platform.
TEST_F(CIMenuEssai, ChampsParSlot) {
    void* piOption = AppelSlot<void*>(m_pi, S_OPTION, 0);
    COptionMenu* pclOption = m_pcl->pclGetOption(0);
    AppelSlot(piOption, S_SETID, uint16_t{77});
    AppelSlot(piOption, S_SETTEXTE, L"Nouveau");
    AppelSlot(piOption, S_SETSEPARATEUR, 1);
    AppelSlot(piOption, S_SETCOCHE, 1);
    AppelSlot(piOption, S_SETLETTRE, uint32_t{'N'});
    EXPECT_EQ(pclOption->wGetID(), 77);
    EXPECT_EQ(W(pclOption->sGetLibelle().pszGet()), L"Nouveau");
    EXPECT_TRUE(pclOption->bEstSeparateur());
    EXPECT_TRUE(pclOption->bEstCochee());
    EXPECT_EQ(AppelSlot<uint16_t>(piOption, S_WGETID), 77);
    EXPECT_EQ(AppelSlot<int>(piOption, S_BGETSEPARATEUR), 1);
    EXPECT_EQ(AppelSlot<int>(piOption, S_BGETCOCHE), 1);
    EXPECT_EQ(AppelSlot<uint32_t>(piOption, S_DWGETLETTRE), uint32_t{'N'});
    EXPECT_EQ(AppelSlot<int>(piOption, S_BGETVADANSACTIONBAR), 0);
    EXPECT_EQ(AppelSlot<int>(piOption, S_EGETRESIOS), -1);
    AppelSlot<int>(piOption, S_RELEASE);

    AppelSlot(m_pi, S_SETBANDEAU, L"bandeau.png");
    EXPECT_EQ(W(AppelSlot<const wchar_t*>(m_pi, S_GETBANDEAU)), L"bandeau.png");
    AppelSlot(m_pi, S_SETACTIONBAR, 1);
    EXPECT_EQ(AppelSlot<int>(m_pi, S_GETACTIONBAR), 1);
    EXPECT_EQ(m_pcl->nGetDansActionBarSiContextuel(), 1);
    EXPECT_EQ(AppelSlot<void*>(m_pi, S_PIBANDEAU), nullptr);
    EXPECT_EQ(AppelSlot<void*>(m_pi, S_HMENU), nullptr);
    EXPECT_EQ(AppelSlot<void*>(m_pi, 155, 96), nullptr);  // no back end: nothing to create
}

// The style's interface, and a menu style copied into the option's.
TEST_F(CIMenuEssai, StyleDeLOption) {
    CMenu clAutre;
    clAutre.clGetStyle().SetStyleXPDirect(1);
    IStyle* piStyleAutre = AppelSlot<IStyle*>(clAutre.PIGetIMenu(), 117);
    clAutre.nRelease();  // the reference PIGetIMenu added
    ASSERT_NE(piStyleAutre, nullptr);
    EXPECT_EQ(piStyleAutre->pclGetObjet(), &clAutre.clGetStyle());
    EXPECT_EQ(m_pcl->clGetStyle().bGetStyleXP(), 0);
    AppelSlot(m_pi, 118, piStyleAutre);
    EXPECT_EQ(m_pcl->clGetStyle().bGetStyleXP(), 1);
    AppelSlot(m_pi, 118, static_cast<IStyle*>(nullptr));
    piStyleAutre->Release();
}

// Every reserved and empty slot does nothing: the record and the count
// are unchanged.
TEST_F(CIMenuEssai, SlotsReservesInertes) {
    const auto avant = Record();
    const int nRef = m_pcl->nGetRefCount();
    for (int n = 55; n <= 69; ++n) AppelSlot(m_pi, n);
    for (int n = 96; n <= 101; ++n) AppelSlot(m_pi, n);
    for (int n = 128; n <= 135; ++n) AppelSlot(m_pi, n);
    AppelSlot(m_pi, 149);
    AppelSlot(m_pi, 116, nullptr);  // DrawItem
    AppelSlot(m_pi, 119, 3);        // ForceAlphabetEdition
    AppelSlot(m_pi, 122, 1252);     // ForceCodePageEdition
    AppelSlot(m_pi, 123, 1);        // SetVaDansActionBarAndroid
    AppelSlot(m_pi, 125, 4);        // SetResSystemeIos
    EXPECT_EQ(Record(), avant);
    EXPECT_EQ(m_pcl->nGetRefCount(), nRef);
    EXPECT_EQ(AppelSlot<int>(m_pi, S_BGETVADANSACTIONBAR), 0);
    EXPECT_EQ(AppelSlot<int>(m_pi, S_EGETRESIOS), -1);
}

// AddRef and Release are the menu's count; the last release through the
// interface frees the menu, its entries and the aggregate (ASan tells).
TEST_F(CIMenuEssai, DerniereLiberation) {
    const int nRef = m_pcl->nGetRefCount();
    AppelSlot(m_pi, 1);
    EXPECT_EQ(m_pcl->nGetRefCount(), nRef + 1);
    EXPECT_EQ(AppelSlot<int>(m_pi, S_RELEASE), nRef);
    const int nDetruits = CMenuCompte::s_nDetruits;
    m_pcl->nRelease();  // the test's reference: the interface's is left
    m_pcl = nullptr;
    EXPECT_EQ(CMenuCompte::s_nDetruits, nDetruits);
    EXPECT_EQ(AppelSlot<int>(m_pi, S_RELEASE), 0);
    m_pi = nullptr;
    EXPECT_EQ(CMenuCompte::s_nDetruits, nDetruits + 1);
}

// DestroyAgregat frees the aggregate alone: the menu lives on, makes a new
// one on the next request, and its end frees only that one.
TEST_F(CIMenuEssai, DestroyAgregat) {
    AppelSlot<int>(m_pi, S_RELEASE);
    AppelSlot(m_pi, 0);
    m_pi = m_pcl->PIGetIMenu();
    ASSERT_NE(m_pi, nullptr);
    EXPECT_EQ(Nb(m_pi), 3);
}
