// The list's interface aggregate called as a caller built elsewhere calls
// it: the list's own slots from 135 each reached through its raw index and
// cast to its own signature (a bool answer read as a bool), the shared
// slots laid out and answering as the control aggregate's, the reserved
// slots inert; and the counted binding targets of a list.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/CIAscenseur.h"
#include "gui/listes/CIChampListe.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ObjetCibleAggregat.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/listes/tests/ListeEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleListe.h"
#include "host/services/HostObjets.h"
#include "host/services/HostServices.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_ci_champ_liste {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

const auto* gpServicesCIListe = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

#define KV_CL1(nom, n) \
    STSlot { #nom, n, nSlotDe(&IChampListe::nom) }

// The object-with-code entries that follow each aggregate's own slots in
// its first table.
using TTableListe = CIObjetAPCodeOBJTableT<IChampListe, CIFenCommunT<IChampListe, CChamp>>;
using TTableChamp = CIObjetAPCodeOBJTableT<IChamp, CIFenCommunT<IChamp, CChamp>>;

// A list box that counts its destructions and may answer another type id.
class CListeCompte : public CChampListe {
public:
    ~CListeCompte() override { ++s_nDetruits; }
    uint32_t dwGetId() override { return m_dwId; }
    static inline int s_nDetruits = 0;
    uint32_t m_dwId = 7;
};

// A list without widget and its interface's two pointers; the test holds
// the list's first reference.
class CIChampListeEssai : public ::testing::Test {
protected:
    CIChampListeEssai() {
        CComposanteOBJ::s_pclGetApplicationQT();
        m_pcl->hResInit();
        IChamp* pic = m_pcl->PIGetIChamp();
        m_pcl->nRelease();  // the reference PIGetIChamp added
        m_pi = static_cast<IChampListe*>(pic);
        m_p1 = m_pi;
        m_p2 = static_cast<IObjetAPCodeOBJTable*>(m_pi);
    }
    ~CIChampListeEssai() override {
        if (m_pcl) m_pcl->nRelease();
    }
    void Ajoute(std::initializer_list<const wchar_t*> tab) {
        for (const wchar_t* psz : tab) m_pcl->xnListeAjoute(psz);
    }
    std::wstring Ligne(long n) {
        const wchar_t* psz = m_pcl->pGetLigne(n);
        return psz ? psz : L"<none>";
    }

    // The settings a slot may change, to tell that a slot changed nothing.
    auto Etat() const {
        CChampListe& m = *m_pcl;
        return std::make_tuple(m.nGetRefFen(), m.nListeOccurrence(), m.eGetModeAccesDonnees(), m.bGetMultiSelection(),
                               m.bGetBulleAuto(), m.bGetActivegLien(), m.nGetNbColonneListe(),
                               m.nGetMaxNbEnrgMemSourceFichier(), m.nGetSelectionCommeAndroidIos(),
                               m.GetConditionCreationAscenceur(true), m.GetConditionCreationAscenceur(false),
                               m.nGetPosParcours(), m.nListeSelectNL(0), m.nGetLargeur(), m.eGetState());
    }

    CListeCompte* m_pcl = new CListeCompte();
    IChampListe* m_pi = nullptr;
    void* m_p1 = nullptr;
    void* m_p2 = nullptr;
};

// Installs the host's global factory (the value bindings' stand-in) and
// restores the previous one afterwards.
class CFactoryHoteListe {
public:
    CFactoryHoteListe() : m_piAncienne(CInformationDLL::ms_piGlobalFactory) {
        kvhost::Objets().Efface();
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
    }
    ~CFactoryHoteListe() {
        CInformationDLL::ms_piGlobalFactory = m_piAncienne;
        kvhost::Objets().Efface();
    }

private:
    IGlobalFactory* m_piAncienne;
};

// A target that counts its destructions.
class CCibleCompte : public CObjetCibleAggregat {
public:
    explicit CCibleCompte(int* pn) : m_pn(pn) {}
    ~CCibleCompte() override { ++*m_pn; }

private:
    int* m_pn;
};

bool bDansJournal(const std::wstring& s) {
    for (const std::wstring& e : kvhost::Objets().Journal())
        if (e == s) return true;
    return false;
}

}  // namespace test_ci_champ_liste

using namespace test_ci_champ_liste;

// Every list slot at its place after the control's 134, the reserved ones
// included; the control slots where the control's interface has them; the
// aggregate's destructors then the object-with-code entries after the
// list's slots (218 on), in the control aggregate's order.
TEST(IChampListe, SlotsDesTables) {
    const std::vector<STSlot> tab = {
        KV_CL1(DestroyAgregat, 0),
        KV_CL1(pclGetObjet, 3),
        KV_CL1(Create, 4),
        KV_CL1(_FC_RESERVED15, 65),
        KV_CL1(pICreateAndGetStyle, 66),
        KV_CL1(xzz_RESERVED_CHP_17, 134),
        KV_CL1(ListeAjoute, 135),
        KV_CL1(ListeSelectPlus, 136),
        KV_CL1(ListeSelectMoins, 137),
        KV_CL1(ListeDeselectionneTout, 138),
        KV_CL1(nListeOccurrence, 139),
        KV_CL1(nListeSelect, 140),
        KV_CL1(ListeSelect, 141),
        KV_CL1(SetAccesDirect, 142),
        KV_CL1(bGetAccesDirect, 143),
        KV_CL1(ListeSupprime, 144),
        KV_CL1(ListeSupprimeTout, 145),
        KV_CL1(ListeModifie, 146),
        KV_CL1(nGetPosPremierVisible, 147),
        KV_CL1(ListePosition, 148),
        KV_CL1(SetMultiSelection, 149),
        KV_CL1(bGetMultiSelection, 150),
        KV_CL1(SetBulleAuto, 151),
        KV_CL1(bGetBulleAuto, 152),
        KV_CL1(SetModeParcourtNQManuel, 153),
        KV_CL1(bGetModeParcourtNQManuel, 154),
        KV_CL1(xListeInsere, 155),
        KV_CL1(ListeTrie, 156),
        KV_CL1(SetAscenceurARebond, 157),
        KV_CL1(bGetAscenceurARebond, 158),
        KV_CL1(PIGetAscenceurH, 159),
        KV_CL1(PIGetAscenceurV, 160),
        KV_CL1(bSelectionUserAutorisee, 161),
        KV_CL1(SetConditionCreationAscenceur, 162),
        KV_CL1(GetConditionCreationAscenceur, 163),
        KV_CL1(SetNQContextEdition, 164),
        KV_CL1(SetActivegLien, 165),
        KV_CL1(bGetActivegLien, 166),
        KV_CL1(SetNbColonneListe, 167),
        KV_CL1(nGetNbColonneListe, 168),
        KV_CL1(_INVALIDE_CL1, 169),
        KV_CL1(_INVALIDE_CL2, 170),
        KV_CL1(SetUseValSpecialUser, 171),
        KV_CL1(bGetUseValSpecialUser, 172),
        KV_CL1(bParcourtExterne, 173),
        KV_CL1(SetDeplaceDansFichierSurAscenceur, 174),
        KV_CL1(bGetDeplaceDansFichierSurAscenceur, 175),
        KV_CL1(SetListeMemValeurEstgLien, 176),
        KV_CL1(bGetListeMemValeurEstgLien, 177),
        KV_CL1(SetForceNumLigneCourante, 178),
        KV_CL1(SetMultiSelectionSansCtrl, 179),
        KV_CL1(bGetMultiSelectionSansCtrl, 180),
        KV_CL1(piGetParentDropDown, 181),
        KV_CL1(SetModeAccesDonnees, 182),
        KV_CL1(eGetModeAccesDonnees, 183),
        KV_CL1(SetMaxNbEnrgMemSourceFichier, 184),
        KV_CL1(nGetMaxNbEnrgMemSourceFichier, 185),
        KV_CL1(SetDeplacementAuPixel, 186),
        KV_CL1(bGetDeplacementAuPixel, 187),
        KV_CL1(nGetPosParcourtExterne, 188),
        KV_CL1(SetScrollAuDoigt, 189),
        KV_CL1(bGetScrollAuDoigt, 190),
        KV_CL1(SetAvecScrollRapide, 191),
        KV_CL1(bGetAvecScrollRapide, 192),
        KV_CL1(SetAvecIndexAlphabetique, 193),
        KV_CL1(bGetAvecIndexAlphabetique, 194),
        KV_CL1(SetSelectionCommeAndroidIos, 195),
        KV_CL1(bGetSelectionCommeAndroidIos, 196),
        KV_CL1(_CL2_RESERVED0_, 197),
        KV_CL1(_CL2_RESERVED9_, 206),
        KV_CL1(_CL2_RESERVED10, 207),
        KV_CL1(_CL2_RESERVED20, 217),
    };
    EXPECT_EQ(sEcarts(tab), "");

    // The control slots: where the control's own interface has them.
    const std::vector<STSlot> tabChamp = {
        {"AddRef", nSlotDe(&IChamp::AddRef), nSlotDe(&IChampListe::AddRef)},
        {"SetSize", nSlotDe(&IChamp::SetSize), nSlotDe(&IChampListe::SetSize)},
        {"vGetNomCompletPourTest", nSlotDe(&IChamp::vGetNomCompletPourTest),
         nSlotDe(&IChampListe::vGetNomCompletPourTest)},
        {"SetLibelle", nSlotDe(&IChamp::SetLibelle), nSlotDe(&IChampListe::SetLibelle)},
        {"SetAccepteChangeGabaritExec", nSlotDe(&IChamp::SetAccepteChangeGabaritExec),
         nSlotDe(&IChampListe::SetAccepteChangeGabaritExec)},
    };
    EXPECT_EQ(sEcarts(tabChamp), "");

    // After the list's slots: the destructors at 218 and 219, then the
    // object-with-code entries from 220 to 316, each 83 places after the
    // control aggregate's (whose own entries start at 135).
    EXPECT_EQ(nSlotDe(&TTableListe::pszGetName), 220);
    EXPECT_EQ(nSlotDe(&TTableListe::_OAPO9_RESERVED13), 316);
    const std::vector<STSlot> tabObjet = {
        {"pszGetName", nSlotDe(&TTableChamp::pszGetName) + 83, nSlotDe(&TTableListe::pszGetName)},
        {"qwGetID", nSlotDe(&TTableChamp::qwGetID) + 83, nSlotDe(&TTableListe::qwGetID)},
        {"SetQWID", nSlotDe(&TTableChamp::SetQWID) + 83, nSlotDe(&TTableListe::SetQWID)},
        {"_OAP18_RESERVED20", nSlotDe(&TTableChamp::_OAP18_RESERVED20) + 83,
         nSlotDe(&TTableListe::_OAP18_RESERVED20)},
        {"pclGetObjetAPCode", nSlotDe(&TTableChamp::pclGetObjetAPCode) + 83,
         nSlotDe(&TTableListe::pclGetObjetAPCode)},
        {"clGetNomType", nSlotDe(&TTableChamp::clGetNomType) + 83, nSlotDe(&TTableListe::clGetNomType)},
        {"_OAPO9_RESERVED13", nSlotDe(&TTableChamp::_OAPO9_RESERVED13) + 83,
         nSlotDe(&TTableListe::_OAPO9_RESERVED13)},
    };
    EXPECT_EQ(sEcarts(tabObjet), "");
    EXPECT_EQ(nSlotDe(&TTableChamp::pszGetName), 137);
}

// The list makes a list aggregate; both pointers are one object's, and the
// shared slots answer as the control aggregate's over the same list, on
// the first table (0 to 134, and the object-with-code entries from 220)
// and on the second.
TEST_F(CIChampListeEssai, AgregatPartageAvecLAgregatDuChamp) {
    EXPECT_NE(dynamic_cast<CIChampListe*>(m_pcl->pclGetAgregatChamp()), nullptr);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(m_pcl));
    for (void* p : {m_p1, m_p2}) EXPECT_EQ(AppelSlot<CObjet*>(p, 3), pcl);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), 7u);
    EXPECT_EQ((AppelSlot<int, const wchar_t*, unsigned, RECT, HWND_CHAMP, HMENU_CHAMP, HINSTANCE_CHAMP>(
                  m_p1, 4, L"x", 0u, RECT{}, nullptr, nullptr, nullptr)),
              0);

    CIChamp clChamp(m_pcl);
    IChamp* piChamp = &clChamp;
    void* q1 = piChamp;
    void* q2 = static_cast<IObjetAPCodeOBJTable*>(piChamp);
    AppelSlot<void, int, int>(m_p1, 11, 120, 80);     // SetSize
    AppelSlot<void, const wchar_t*>(m_p1, 67, L"Villes");  // SetLibelle
    AppelSlot<void, int>(m_p1, 73, 1);                // SetTabStop
    AppelSlot<void, unsigned>(m_p1, 75, 0x4Bu);       // SetLettreAppel
    AppelSlot<void, const wchar_t*>(m_p2, 5, L"LISTE_VILLES");  // SetName
    AppelSlot<void, uint64_t>(m_p2, 25, 0x77AABBull);  // SetQWID
    for (int n : {17, 18, 74, 89, 95}) EXPECT_EQ(AppelSlot<int>(m_p1, n), AppelSlot<int>(q1, n)) << n;
    EXPECT_EQ(AppelSlot<int>(m_p1, 17), 120);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 76), AppelSlot<uint32_t>(q1, 76));
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 68), L"Villes");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(q1, 68), L"Villes");
    // The object-with-code entries of the first table, and the second table.
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 220), L"LISTE_VILLES");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(q1, 137), L"LISTE_VILLES");
    EXPECT_EQ(AppelSlot<uint64_t>(m_p1, 222), 0x77AABBull);
    EXPECT_EQ(AppelSlot<uint64_t>(q1, 139), 0x77AABBull);
    EXPECT_EQ(AppelSlot<uint64_t>(m_p2, 6), AppelSlot<uint64_t>(q2, 6));
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p2, 4), AppelSlot<const wchar_t*>(q2, 4));
}

// Right after the list's slots, the aggregate's two destructors: 218 ends
// the object in place, 219 also frees it; neither touches the list.
TEST_F(CIChampListeEssai, DestructeursAuxSlots218Et219) {
    const int nRef = m_pcl->nGetRefFen();
    alignas(CIChampListe) unsigned char abyPlace[sizeof(CIChampListe)];
    void* pEnPlace = new (abyPlace) CIChampListe(m_pcl);
    AppelSlot<void>(pEnPlace, 218);
    void* pTas = static_cast<IChampListe*>(new CIChampListe(m_pcl));
    AppelSlot<void>(pTas, 219);  // freed: the leak check sees no aggregate left
    EXPECT_EQ(m_pcl->nGetRefFen(), nRef);
    EXPECT_EQ(AppelSlot<int>(m_p1, 139), 0) << "the list's own aggregate still answers";
}

// Lines and selection through the raw slots.
TEST_F(CIChampListeEssai, LignesEtSelection) {
    EXPECT_EQ(AppelSlot<int>(m_p1, 135, L"Paris"), 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, 135, L"Lyon"), 1);
    EXPECT_EQ(AppelSlot<int>(m_p1, 135, L"Brest"), 2);
    EXPECT_EQ((AppelSlot<int, const wchar_t*, int>(m_p1, 155, L"Nantes", 1)), 1);
    EXPECT_EQ(AppelSlot<int>(m_p1, 139), 4);
    AppelSlot<void, int, const wchar_t*>(m_p1, 146, 0, L"PARIS");
    EXPECT_EQ(Ligne(0), L"PARIS");
    AppelSlot<void, int>(m_p1, 144, 1);
    EXPECT_EQ(AppelSlot<int>(m_p1, 139), 3);
    EXPECT_EQ(Ligne(1), L"Lyon");

    // One selected line, then a multiple selection.
    AppelSlot<void, int>(m_p1, 141, 2);
    EXPECT_EQ(AppelSlot<int>(m_p1, 140, 0), 2);
    AppelSlot<void, int>(m_p1, 149, 1);
    AppelSlot<void, int>(m_p1, 136, 0);
    EXPECT_TRUE(m_pcl->bIsSelected(0));
    EXPECT_TRUE(m_pcl->bIsSelected(2));
    AppelSlot<void, int>(m_p1, 137, 2);
    EXPECT_FALSE(m_pcl->bIsSelected(2));
    AppelSlot<void>(m_p1, 138);
    EXPECT_EQ(AppelSlot<int>(m_p1, 140, 0), -1);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 161)) << "an active list lets the user select";
    AppelSlot<void, IFenCommun::FEN_ETAT>(m_p1, 28, IFenCommun::FEN_GRISE);  // SetState
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 161));
    AppelSlot<void, IFenCommun::FEN_ETAT>(m_p1, 28, IFenCommun::FEN_ACTIF);

    // Sorted ascending without case.
    AppelSlot<void>(m_p1, 156);
    EXPECT_EQ((std::vector<std::wstring>{Ligne(0), Ligne(1), Ligne(2)}),
              (std::vector<std::wstring>{L"Brest", L"Lyon", L"PARIS"}));

    // The line forced as the current one is the value's line.
    AppelSlot<void, int>(m_p1, 178, 1);
    EXPECT_EQ(m_pcl->nGetValeurPosition(), 1);
    AppelSlot<void, int>(m_p1, 178, -1);

    AppelSlot<void>(m_p1, 145);
    EXPECT_EQ(AppelSlot<int>(m_p1, 139), 0);
}

// The first visible line is the visible-line calculator's, once the list
// is laid out; ListePosition moves it.
TEST_F(CIChampListeEssai, PremierVisibleDuCalculateur) {
    for (int i = 0; i < 40; ++i) m_pcl->xnListeAjoute((L"ligne " + std::to_wstring(i)).c_str());
    kvaccesdirectessai::Dimensionne(*m_pcl, 100, 50, 10);
    m_pcl->_InitLayout();
    m_pcl->_InitScrollView();
    m_pcl->_UpdateSCrollView(STModifChamp{});
    m_pcl->bSynchroniseLayout(false);
    EXPECT_EQ(AppelSlot<int>(m_p1, 147), 0);
    AppelSlot<void, int>(m_p1, 148, 12);
    m_pcl->bSynchroniseLayout(false);
    EXPECT_EQ(AppelSlot<int>(m_p1, 147), m_pcl->clGetCalcLigneVisible().nGetPosPremierVisible());
    EXPECT_EQ(AppelSlot<int>(m_p1, 147), 12);
}

// The settings stored by raw slot: the default, what the getter reads back
// and what the list then holds.
TEST_F(CIChampListeEssai, ReglagesParSlot) {
    struct Cas {
        const char* psz;
        int nSet, nGet;
        bool bDefaut;
        bool (*pfnListe)(CChampListe&);
    };
    const Cas tab[] = {
        {"multiple selection", 149, 150, false, [](CChampListe& c) { return c.bGetMultiSelection(); }},
        {"automatic tooltip", 151, 152, true, [](CChampListe& c) { return c.bGetBulleAuto(); }},
        {"manual browse", 153, 154, false, [](CChampListe& c) { return c.bGetModeParcourtNQManuel(); }},
        {"gLien active", 165, 166, true, [](CChampListe& c) { return c.bGetActivegLien(); }},
        {"thumb moves in the file", 174, 175, false,
         [](CChampListe& c) { return c.bGetDeplaceDansFichierSurAscenceur(); }},
        {"stored value is the gLien", 176, 177, false,
         [](CChampListe& c) { return c.bGetListeMemValeurEstgLien(); }},
        {"multiple selection without Ctrl", 179, 180, false,
         [](CChampListe& c) { return c.bMultiSelectionSansCtrl(); }},
        {"moves by pixels", 186, 187, true, [](CChampListe& c) { return c.bGetDeplacementAuPixel(); }},
        {"finger scrolling", 189, 190, false, [](CChampListe& c) { return c.bGetScrollAuDoigt(); }},
        {"fast scrolling", 191, 192, false, [](CChampListe& c) { return c.bGetAvecScrollRapide(); }},
        {"alphabetical index", 193, 194, false, [](CChampListe& c) { return c.bGetAvecIndexAlphabetique(); }},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz);
        EXPECT_EQ(AppelSlot<bool>(m_p1, c.nGet), c.bDefaut);
        for (int n : {!c.bDefaut ? 1 : 0, c.bDefaut ? 1 : 0}) {
            AppelSlot<void, int>(m_p1, c.nSet, n);
            EXPECT_EQ(AppelSlot<bool>(m_p1, c.nGet), n != 0);
            EXPECT_EQ(c.pfnListe(*m_pcl), n != 0);
        }
    }
    // Columns of lines: 1 by default.
    EXPECT_EQ(AppelSlot<int>(m_p1, 168), 1);
    AppelSlot<void, int>(m_p1, 167, 3);
    EXPECT_EQ(AppelSlot<int>(m_p1, 168), 3);
    EXPECT_EQ(m_pcl->nGetNbColonneListe(), 3);
}

// The data-access mode: the current mode given again changes nothing, the
// direct-access switch always counts the lines again (a known count
// waiting in direct access shows only after a recount).
TEST_F(CIChampListeEssai, ModeAccesEtRecomptage) {
    m_pcl->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    m_pcl->SetNbLigneConnue(7);
    EXPECT_EQ(AppelSlot<ETypeAccessDonnees>(m_p1, 183), TAD_ACCES_DIRECT);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 143));
    AppelSlot<void, ETypeAccessDonnees>(m_p1, 182, TAD_ACCES_DIRECT);
    EXPECT_EQ(AppelSlot<int>(m_p1, 139), 0) << "the same mode: no recount";
    AppelSlot<void, int>(m_p1, 142, 5);
    EXPECT_EQ(AppelSlot<ETypeAccessDonnees>(m_p1, 183), TAD_ACCES_DIRECT);
    EXPECT_EQ(AppelSlot<int>(m_p1, 139), 7) << "direct access set again: recounted";

    AppelSlot<void, ETypeAccessDonnees>(m_p1, 182, TAD_FICHIER_MEMOIRE);
    EXPECT_EQ(m_pcl->eGetModeAccesDonnees(), TAD_FICHIER_MEMOIRE);
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 143));
    AppelSlot<void, int>(m_p1, 142, 0);
    EXPECT_EQ(m_pcl->eGetModeAccesDonnees(), TAD_MEMOIRE);
    EXPECT_EQ(AppelSlot<int>(m_p1, 139), 0) << "memory lines counted: none";

    // The editing context of a list without one changes no mode.
    AppelSlot<void, INQContextExtended*>(m_p1, 164, nullptr);
    EXPECT_EQ(m_pcl->eGetModeAccesDonnees(), TAD_MEMOIRE);

    // The memory record limit: a negative one reads as 0.
    struct { int nEcrit, nLu; } tabLimites[] = {{-3, 0}, {250, 250}, {0, 0}, {-1, 0}};
    for (const auto& c : tabLimites) {
        AppelSlot<void, int>(m_p1, 184, c.nEcrit);
        EXPECT_EQ(AppelSlot<int>(m_p1, 185), c.nLu) << c.nEcrit;
    }
}

// The scroll-bar conditions read by direction: any non-zero argument is
// the vertical one; no scroll bar yet gives no interface.
TEST_F(CIChampListeEssai, Ascenseurs) {
    AppelSlot<void, ECreeAscenceur, int>(m_p1, 162, CREEASC_TOUJOURS, 1);
    AppelSlot<void, ECreeAscenceur, int>(m_p1, 162, CREEASC_JAMAIS, 0);
    EXPECT_EQ(AppelSlot<ECreeAscenceur>(m_p1, 163, 1), CREEASC_TOUJOURS);
    EXPECT_EQ(AppelSlot<ECreeAscenceur>(m_p1, 163, 0), CREEASC_JAMAIS);
    EXPECT_EQ(AppelSlot<ECreeAscenceur>(m_p1, 163, 7), CREEASC_TOUJOURS);
    AppelSlot<void, ECreeAscenceur, int>(m_p1, 162, CREEASC_SI_BESOIN, 2);
    EXPECT_EQ(m_pcl->GetConditionCreationAscenceur(true), CREEASC_SI_BESOIN);
    EXPECT_EQ(m_pcl->GetConditionCreationAscenceur(false), CREEASC_JAMAIS);
    EXPECT_EQ(AppelSlot<IAscenseur*>(m_p1, 159), nullptr);
    EXPECT_EQ(AppelSlot<IAscenseur*>(m_p1, 160), nullptr);
}

// A list's bars are handed out as the bars' own interfaces, each with one
// more reference on the bar.
TEST(CIChampListeBarres, InterfacesDesBarres) {
    CComposanteOBJ::s_pclGetApplicationQT();
    CFactoryHoteListe factory;
    kvlistesessai::PListe pListe = kvlistesessai::pListe({L"a", L"b"});
    pListe->SetConditionCreationAscenceur(CREEASC_TOUJOURS, true);
    pListe->SetConditionCreationAscenceur(CREEASC_TOUJOURS, false);
    pListe->_ShowAscenceurV(0);
    pListe->_UpdateGeometryAscenceurH(0);
    IChamp* pic = pListe->PIGetIChamp();
    pListe->nRelease();
    void* p1 = static_cast<IChampListe*>(pic);
    struct { int nSlot; CAscenseur* pclBarre; } tab[] = {
        {159, pListe->pclGetAscenseurH()}, {160, pListe->pclGetAscenseurV()}};
    for (const auto& c : tab) {
        SCOPED_TRACE(c.nSlot);
        ASSERT_NE(c.pclBarre, nullptr);
        const int nRef = c.pclBarre->nGetRefFen();
        IAscenseur* pi = AppelSlot<IAscenseur*>(p1, c.nSlot);
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(pi, static_cast<IAscenseur*>(c.pclBarre->pclGetAgregatAscenseur()));
        EXPECT_EQ(c.pclBarre->nGetRefFen(), nRef + 1);
        pi->Release();
        EXPECT_EQ(c.pclBarre->nGetRefFen(), nRef);
    }
}

// Selection like a mobile: never written, the list's default for its kind
// (a list box: no; type 97: yes); written, non-zero is yes.
TEST_F(CIChampListeEssai, SelectionCommeAndroidIos) {
    EXPECT_EQ(m_pcl->nGetSelectionCommeAndroidIos(), -1);
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 196));
    m_pcl->m_dwId = 97;
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 196));
    AppelSlot<void, int>(m_p1, 195, 0);
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 196)) << "written 0 wins over the default";
    m_pcl->m_dwId = 7;
    AppelSlot<void, int>(m_p1, 195, 5);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 196));
    EXPECT_EQ(m_pcl->nGetSelectionCommeAndroidIos(), 1);
}

// The user's extra first line: its flag and texts, written and read back.
TEST_F(CIChampListeEssai, PremiereLigneUtilisateur) {
    CAny clAffiche, clMemorise;
    EXPECT_FALSE((AppelSlot<bool, CAny*, CAny*>(m_p1, 172, &clAffiche, &clMemorise)));
    AppelSlot<void, int, const wchar_t*, const wchar_t*>(m_p1, 171, 3, L"Toutes", L"0");
    EXPECT_TRUE((AppelSlot<bool, CAny*, CAny*>(m_p1, 172, &clAffiche, &clMemorise)));
    EXPECT_EQ(kvlistesessai::sTexte(clAffiche), L"Toutes");
    EXPECT_EQ(kvlistesessai::sTexte(clMemorise), L"0");
    EXPECT_TRUE((AppelSlot<bool, CAny*, CAny*>(m_p1, 172, nullptr, nullptr)));
    EXPECT_TRUE(m_pcl->bGetUseValSpecialUser());
    AppelSlot<void, int, const wchar_t*, const wchar_t*>(m_p1, 171, 0, nullptr, nullptr);
    EXPECT_FALSE((AppelSlot<bool, CAny*, CAny*>(m_p1, 172, nullptr, nullptr)));
}

// The programmed browse and its position: -1 outside it; first, next to
// the end, previous back to the first line (not before it), end (always
// true), no total lines in a list box, unknown steps false.
TEST_F(CIChampListeEssai, ParcoursExterne) {
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 173, TP_PREMIER)) << "no line to browse";
    EXPECT_EQ(AppelSlot<int64_t>(m_p1, 188), -1);
    Ajoute({L"a", L"b", L"c"});
    struct { ETypeParcourt e; bool b; int64_t llPos; } tab[] = {
        {TP_PREMIER, true, 0},   {TP_PRECEDENT, false, 0},      {TP_SUIVANT, true, 1},
        {TP_PRECEDENT, true, 0}, {TP_SUIVANT, true, 1},         {TP_SUIVANT, true, 2},
        {TP_SUIVANT, false, 2},  {TP_PRECEDENT, true, 1},       {TP_TOTAL_SUIVANT, false, 1},
        {static_cast<ETypeParcourt>(9), false, 1},              {TP_FIN, true, -1},
        {TP_PRECEDENT, false, -1}, {TP_FIN, true, -1},
    };
    for (const auto& c : tab) {
        SCOPED_TRACE(static_cast<int>(c.e));
        EXPECT_EQ(AppelSlot<bool>(m_p1, 173, c.e), c.b);
        EXPECT_EQ(AppelSlot<int64_t>(m_p1, 188), c.llPos);
    }
}

// The owner of a drop-down list: the edit control's interface; none for a
// list of its own.
TEST_F(CIChampListeEssai, ParentDropDown) {
    EXPECT_EQ(AppelSlot<IChamp*>(m_p1, 181), nullptr);
    CSaisie* pclSaisie = new CSaisie();
    m_pcl->SetUsedBySaisie(pclSaisie);
    IChamp* pi = AppelSlot<IChamp*>(m_p1, 181);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi, pclSaisie->pclGetAgregatChamp());
    EXPECT_EQ(pi->pclGetObjet(), static_cast<CObjet*>(static_cast<CObjetAPCode*>(pclSaisie)));
    m_pcl->SetUsedBySaisie(nullptr);
    pclSaisie->nRelease();
}

// The reserved slots, the other platforms' slots and the invalid ones can
// be called and change nothing; those that answer, answer false or 0.
TEST_F(CIChampListeEssai, SlotsReservesInertes) {
    Ajoute({L"a", L"b"});
    const auto avant = Etat();
    for (int n = 197; n <= 217; ++n) AppelSlot<void>(m_p1, n);
    for (int n = 124; n <= 134; ++n) AppelSlot<void>(m_p1, n);
    AppelSlot<void, int>(m_p1, 157, 1);
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 158));
    AppelSlot<void, unsigned>(m_p1, 169, 0xFFFFu);
    EXPECT_EQ(AppelSlot<int>(m_p1, 170), 0);
    EXPECT_EQ(Etat(), avant);
}

// The aggregate shares the list's count: a reference taken through it
// keeps the list alive after its first holder lets go; the last release
// frees it.
TEST_F(CIChampListeEssai, CompteurPartageAvecLaListe) {
    const int nAvant = CListeCompte::s_nDetruits;
    const int nRef = m_pcl->nGetRefFen();
    AppelSlot<void>(m_p1, 1);
    EXPECT_EQ(m_pcl->nGetRefFen(), nRef + 1);
    m_pcl->nRelease();
    m_pcl = nullptr;
    EXPECT_EQ(CListeCompte::s_nDetruits, nAvant);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), 7u);
    EXPECT_EQ(AppelSlot<int>(m_p2, 2), 0);
    EXPECT_EQ(CListeCompte::s_nDetruits, nAvant + 1);
}

// ---------------------------------------------------------------------------
// Binding targets

// Counts from 1; the owner's object base comes with a reference of its own.
TEST(ObjetCibleAggregat, CompteEtObjetBase) {
    int nDetruits = 0;
    auto* pcl = new CCibleCompte(&nDetruits);
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    EXPECT_EQ(pcl->vAddRef(), 2);
    EXPECT_EQ(pcl->vRelease(), 1);
    EXPECT_EQ(pcl->vpiGetObjetBase(), nullptr) << "no owner yet";

    kvlistesessai::PListe pListe = kvlistesessai::pListe();
    IObjetBase* piListe = static_cast<IObjetBase*>(pListe.get());
    pcl->SetObjetBase(piListe);
    const int nRef = pListe->nGetRefFen();
    EXPECT_EQ(pcl->vpiGetObjetBase(), piListe);
    EXPECT_EQ(pListe->nGetRefFen(), nRef + 1);
    piListe->vRelease();
    // Through the binding-target part's own table.
    IInterfaceObjetBase* piCible = static_cast<IObjetCible*>(pcl);
    EXPECT_EQ(piCible->vAddRef(), 2);
    EXPECT_EQ(piCible->vpiGetObjetBase(), piListe);
    piListe->vRelease();
    EXPECT_EQ(piCible->vRelease(), 1);
    EXPECT_EQ(nDetruits, 0);
    EXPECT_EQ(pcl->vRelease(), 0);
    EXPECT_EQ(nDetruits, 1);
}

// The target's two tables as callers built elsewhere reach them: after the
// two destructors the count operations and the object base; the binding
// part repeats them, then the object interface's defaults.
TEST(ObjetCibleAggregat, TablesParSlot) {
    int nDetruits = 0;
    auto* pcl = new CCibleCompte(&nDetruits);
    void* p1 = static_cast<CAddRefRelease*>(pcl);
    void* p2 = static_cast<IObjetCible*>(pcl);
    EXPECT_EQ(AppelSlot<int>(p1, 2), 2);
    EXPECT_EQ(AppelSlot<int>(p2, 0), 3);
    EXPECT_EQ(AppelSlot<int>(p2, 1), 2);
    EXPECT_EQ(AppelSlot<int>(p1, 3), 1);
    EXPECT_EQ(AppelSlot<IObjetBase*>(p1, 4), nullptr);
    EXPECT_EQ(AppelSlot<IObjetBase*>(p2, 2), nullptr);
    EXPECT_EQ(AppelSlot<int>(p2, 3), 1) << "available";
    AppelSlot<void>(p2, 4);
    AppelSlot<void>(p2, 5);
    EXPECT_EQ(nDetruits, 0);
    EXPECT_EQ(AppelSlot<int>(p2, 1), 0);
    EXPECT_EQ(nDetruits, 1);
}

// Releasing a target whose count is 1 deletes it and removes its binding.
TEST(ObjetCibleAggregat, DerniereReferenceSupprimeLaLiaison) {
    CFactoryHoteListe factory;
    const int nVivantes = kvhost::Objets().nLiaisonsVivantes;
    int nDetruits = 0;
    auto* pcl = new CCibleCompte(&nDetruits);
    ASSERT_TRUE(pcl->bSetLiaisonSource(L":Ville", nullptr));
    EXPECT_EQ(kvhost::Objets().nLiaisonsVivantes, nVivantes + 1);
    pcl->vAddRef();
    EXPECT_EQ(pcl->vRelease(), 1);
    EXPECT_FALSE(bDansJournal(L"cible.SupprimeLiaison"));
    EXPECT_EQ(pcl->vRelease(), 0);
    EXPECT_EQ(nDetruits, 1);
    std::vector<std::wstring> j = kvhost::Objets().Journal();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[j.size() - 2], L"cible.SupprimeLiaison");
    EXPECT_EQ(j.back(), L"cible.detruite");
    EXPECT_EQ(kvhost::Objets().nLiaisonsVivantes, nVivantes);
}

// References taken and dropped on several threads at once leave the count
// exact: the target lives on with its first reference.
TEST(ObjetCibleAggregat, ComptesAtomiques) {
    int nDetruits = 0;
    auto* pcl = new CCibleCompte(&nDetruits);
    std::vector<std::thread> tab;
    for (int t = 0; t < 4; ++t)
        tab.emplace_back([pcl] {
            for (int i = 0; i < 20000; ++i) {
                pcl->vAddRef();
                pcl->vRelease();
            }
        });
    for (std::thread& th : tab) th.join();
    EXPECT_EQ(nDetruits, 0);
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    pcl->vRelease();
    EXPECT_EQ(nDetruits, 1);
}

// A list's two targets live on the heap with the list's reference: a
// holder's last release after the list went frees the target without
// reaching the list; a binding still set goes with the list.
TEST(ObjetCibleAggregat, CiblesDeLaListe) {
    CFactoryHoteListe factory;
    const int nVivantes = kvhost::Objets().nLiaisonsVivantes;
    kvlistesessai::PListe pListe = kvlistesessai::pListe();
    CObjetCibleAggregat* pclAffichee = pListe->pclGetCibleAggregat(CCiblesAggregatListe::CIBLE_AFFICHEE);
    CObjetCibleAggregat* pclMemorisee = pListe->pclGetCibleAggregat(CCiblesAggregatListe::CIBLE_MEMORISEE);
    ASSERT_NE(pclAffichee, nullptr);
    ASSERT_NE(pclMemorisee, nullptr);
    EXPECT_NE(pclAffichee, pclMemorisee);
    EXPECT_EQ(pListe->pclGetCibleAggregat(2), nullptr);
    EXPECT_EQ(pListe->pclGetCibleAggregat(-1), nullptr);
    EXPECT_EQ(pclAffichee->nGetRefCount(), 1);
    EXPECT_EQ(pclMemorisee->nGetRefCount(), 1);

    // Bound to the list as the list's binding does.
    for (CObjetCibleAggregat* pcl : {pclAffichee, pclMemorisee}) {
        pcl->SetObjetBase(static_cast<IObjetBase*>(pListe.get()));
        ASSERT_TRUE(pcl->bSetLiaisonSource(L":Nom", nullptr));
    }
    EXPECT_EQ(kvhost::Objets().nLiaisonsVivantes, nVivantes + 2);
    // A caller keeps the displayed target; the list goes.
    pclAffichee->vAddRef();
    pListe.reset();
    EXPECT_EQ(kvhost::Objets().nLiaisonsVivantes, nVivantes) << "no binding outlives the list";
    EXPECT_EQ(pclAffichee->nGetRefCount(), 1);
    EXPECT_EQ(pclAffichee->vpiGetObjetBase(), nullptr) << "the list is gone";
    EXPECT_EQ(pclAffichee->vRelease(), 0);
    EXPECT_EQ(kvhost::Objets().nLiaisonsVivantes, nVivantes);
}
