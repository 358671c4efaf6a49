// The chart control's language properties and sub-objects, one table of
// cases run on a control in a running window, with the recording chart
// module bound or with the gate withdrawn (the properties then work on the
// control's blocks).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/testing/ErreurEssai.h"
#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/tests/GrapheEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StyleChampGraphe.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostBoutique.h"

namespace test_champ_graphe_proprietes {

using essai_graphe::CGrapheEssai;
using essai_graphe::CGrfEssai;
using essai_graphe::CSerieEssai;
using essai_graphe::Journal;
using namespace kvchampessai;

// Drives the chart control through its setters and getters and checks both ends: what the control
// gives back and what reached the test chart behind it. The fixture registers a gate service
// returning m_grf, so a control made by Ajoute binds to a new chart that m_grf.pDernier then
// points at and that shares the journal m_j. The table loop makes one control per row, clears the
// journal and hands control, chart and journal to the row's lambda. The gate must be present or
// withdrawn before Ajoute runs, because binding happens inside it. The edit-mode and factory tests
// build their control without a window and release it themselves.
CAny Entier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}
CAny Texte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}
// Makes an 8-byte integer value, so that an index can also arrive in a wider type; the type code
// is set before the value is given by address.
CAny Grand(int64_t n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI8);
    a.SetValue(&n);
    return a;
}
// A failed conversion and an empty text both give L"". The local t is working storage for the
// conversion and must live until the characters are copied into the returned string.
std::wstring sTexte(const CAny& a) {
    CAny t;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(a, &t, &nOk);
    return nOk && psz ? psz : L"";
}
// Uses EXPECT, not ASSERT, because a gtest ASSERT cannot be used in a function that returns a
// value; a wrong type is recorded and the reading goes on.
double dReel(const CAny& a) {
    double d = 0;
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLR8);
    a.nGetREAL(&d);
    return d;
}
using kvtest::nErreur;

// What a case sees: the control, the bound chart (null with the gate
// withdrawn) and the chart module's journal.
struct STCas {
    CChampGraphe& c;
    CGrapheEssai* g;
    Journal& j;
    // Compares whole entries: "creeSerieIndex 1" does not match an entry "creeSerieIndex 10".
    bool bJournalContient(const std::string& s) const {
        for (const auto& e : j)
            if (e == s) return true;
        return false;
    }
};

class ChampGrapheProprietes : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        // The service's lambda captures this fixture, so the registration must not outlive it;
        // TearDown removes it.
        kvhost::AjouteService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE,
                              kvgraphe::NOM_GATE, 1, [this] { return static_cast<IGrfGate*>(&m_grf); });
        // ms_piLibShop is static and shared by the whole process: the former pointer is kept here
        // and put back in TearDown, so that later tests find it unchanged.
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        OuvreFenetre(400, 300);
    }
    void TearDown() override {
        // The window is closed first, while the gate service and the shop pointer its controls
        // were created with are still in place.
        FermeFenetre();
        CInformationDLL::ms_piLibShop = m_piAvant;
        kvhost::SupprimeService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE);
        CFenetreOuverteEssai::TearDown();
    }
    // A new chart control in the running window, with its widget; its
    // chart holds two series.
    CChampGraphe& Ajoute(uint64_t qwID) {
        auto* pcl = new CChampGraphe;
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetQWID(qwID);
        PlaceChamp(pcl, 10, 10, 300, 200);
        m_pclFen->vAddChampEx(pcl, 4);
        // Gives back the creation's reference once the window has the control. The pointer is
        // still used below and returned to the caller, so from here on the window's hold keeps the
        // control alive.
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        // pDernier is read after checking that the control really has a chart; with the gate
        // withdrawn no series are added.
        if (CGrapheEssai* g = pcl->pclGetGraphe() ? m_grf.pDernier : nullptr) {
            for (int i = 0; i < 2; ++i) {
                auto* pi = new CSerieEssai(&m_j, {static_cast<uint8_t>('a' + i)});
                g->bAjouteSerie(i, pi);
                // The chart has its own reference since bAjouteSerie, so the one from new is
                // dropped here. The reference count checked in the "sub-object 3" case relies on
                // this kind of balance.
                pi->dwReleaseGrf();
            }
        }
        return *pcl;
    }

    Journal m_j;
    // Declared after m_j because it takes its address: members are destroyed in reverse order, so
    // the journal outlives the module that writes to it.
    CGrfEssai m_grf{&m_j};
    ILibShop* m_piAvant = nullptr;
};

TEST_F(ChampGrapheProprietes, PropertiesAndSubObjects) {
    struct {
        const char* pszCas;
        bool bAvecGraphe;
        std::function<void(STCas&)> f;
    } tab[] = {
        // Animation duration: hundredths of a second, never below 0.
        {"DureeAnim -5", true, [](STCas& t) {
             t.c.xSet_PropDureeAnim(Entier(-5));
             CAny r;
             t.c.xGet_PropDureeAnim(&r);
             EXPECT_EQ(nGetINTFromCAny(r), 0);
         }},
        {"DureeAnim 25", true, [](STCas& t) {
             t.c.xSet_PropDureeAnim(Entier(25));
             // nGetDureeAnim counts in milliseconds: 25 hundredths become 250, and the property
             // getter brings them back to 25.
             EXPECT_EQ(t.c.nGetDureeAnim(), 250);
             CAny r;
             t.c.xGet_PropDureeAnim(&r);
             EXPECT_EQ(nGetINTFromCAny(r), 25);
         }},
        {"DureeAnim of the wrong type", true, [](STCas& t) {
             EXPECT_EQ(nErreur([&] { t.c.xSet_PropDureeAnim(Texte(L"vite")); }), CChampGraphe::ERREUR_TYPE_PROPRIETE);
             // A text that merely starts with a number is refused like any other, and the refusal
             // leaves the initial 300 in place.
             EXPECT_EQ(nErreur([&] { t.c.xSet_PropDureeAnim(Texte(L"12abc")); }), CChampGraphe::ERREUR_TYPE_PROPRIETE);
             EXPECT_EQ(t.c.nGetDureeAnim(), 300);
             // Spaces around a number are accepted: " 40 " is read as 40 and gives 400.
             t.c.xSet_PropDureeAnim(Texte(L" 40 "));
             EXPECT_EQ(t.c.nGetDureeAnim(), 400);
         }},
        // Crosshair: thickness at least 1, colour and opacity as given.
        {"EpaisseurMire 0", true, [](STCas& t) {
             t.c.xSet_PropEpaisseurMire(Entier(0));
             EXPECT_EQ(t.c.nGetEpaisseurMire(), 1);
             t.c.xSet_PropEpaisseurMire(Entier(3));
             CAny r;
             t.c.xGet_PropEpaisseurMire(&r);
             EXPECT_EQ(nGetINTFromCAny(r), 3);
         }},
        {"CouleurMire and OpaciteMire", true, [](STCas& t) {
             t.c.xSet_PropCouleurMire(Entier(0x0000FF));
             t.c.xSet_PropOpaciteMire(Entier(128));
             EXPECT_EQ(t.c.clGetCouleurMire(), 0x0000FFu);
             CAny r;
             t.c.xGet_PropOpaciteMire(&r);
             EXPECT_EQ(nGetINTFromCAny(r), 128);
             EXPECT_EQ(nErreur([&] { t.c.xSet_PropOpaciteMire(Texte(L"x")); }), CChampGraphe::ERREUR_TYPE_PROPRIETE);
             // The refused text has not disturbed the 128 set earlier.
             EXPECT_EQ(t.c.nGetOpaciteMire(), 128);
         }},
        // Title and tooltip: texts pushed to the chart and pulled back.
        {"Titre", true, [](STCas& t) {
             t.c.xSet_PropTitre(Texte(L"Ventes"));
             EXPECT_EQ(t.g->tabTexte[0], L"Ventes");
             // Changes the text in the chart behind the control's back: the getter must return
             // this one, not a copy kept from the setter.
             t.g->tabTexte[0] = L"Achats";
             CAny r;
             t.c.xGet_PropTitre(&r);
             EXPECT_EQ(sTexte(r), L"Achats");
         }},
        {"Bulle of a scatter chart", true, [](STCas& t) {
             t.c.SetTypeGraphe(5);
             t.c.xSet_PropBulle(Texte(L"%x"));
             // For this chart kind the tooltip goes to text slot 6 of the chart, while the title
             // uses slot 0.
             EXPECT_EQ(t.g->tabTexte[6], L"%x");
             CAny r;
             t.c.xGet_PropBulle(&r);
             EXPECT_EQ(sTexte(r), L"%x");
         }},
        // Axis bounds: read from the chart, never written.
        {"AxeXMin, AxeYMax", true, [](STCas& t) {
             // The first index is the axis (1 for X, 0 for Y), the second the bound (0 for the
             // minimum, 1 for the maximum).
             t.g->tabOrigine[1][0] = 1.5;
             t.g->tabOrigine[0][1] = 99;
             // Must be without effect: the minimum read below is still the chart's 1.5, not 7.
             t.c.xSet_PropAxeXMin(Entier(7));
             CAny r, s;
             t.c.xGet_PropAxeXMin(&r);
             t.c.xGet_PropAxeYMax(&s);
             EXPECT_EQ(dReel(r), 1.5);
             EXPECT_EQ(dReel(s), 99);
         }},
        // The user-modified flag is the chart's.
        {"Modifie", true, [](STCas& t) {
             EXPECT_FALSE(t.c.vbGetProp_Modifie());
             t.c.xSet_PropModifie(Entier(1));
             EXPECT_TRUE(t.g->bModifieUser);
             EXPECT_TRUE(t.c.vbGetProp_Modifie());
             EXPECT_EQ(nErreur([&] { t.c.xSet_PropModifie(Texte(L"oui")); }), CChampGraphe::ERREUR_TYPE_PROPRIETE);
             EXPECT_TRUE(t.g->bModifieUser);
         }},
        {"Occurrence, Vide, Animation, value", true, [](STCas& t) {
             // The two series are those added by Ajoute.
             EXPECT_EQ(t.c.vnGetProp_Occurrence(), 2);
             CAny r;
             t.c.xGet_PropVide(&r);
             EXPECT_FALSE(bGetBOOLFromCAny(r));
             t.c.xSet_PropAnimation(Entier(1));
             t.c.xGet_PropAnimation(&r);
             // Setting the property to 1 raises no error, yet it still reads as false.
             EXPECT_FALSE(bGetBOOLFromCAny(r));
             EXPECT_EQ(t.c.veGetOperationSousObjet(), 3);
         }},
        // Sub-objects by series number.
        {"sub-object 0", true, [](STCas& t) {
             // Series numbers start at 1, so 0 designates nothing, for the series and for its
             // value alike.
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Entier(0), nullptr), nullptr);
             EXPECT_EQ(t.c.piGetSousObjetValeur(Entier(0), nullptr), nullptr);
         }},
        {"sub-object 2 exists", true, [](STCas& t) {
             // Number 2 is the chart's index 1. The journal uses the index, so creating this
             // series would have left "creeSerieIndex 1".
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Entier(2), nullptr), static_cast<void*>(t.g->tabSerie[1]));
             EXPECT_FALSE(t.bJournalContient("creeSerieIndex 1"));
         }},
        {"sub-object 3 of two series is created", true, [](STCas& t) {
             ISerie* pi = nullptr;
             void* p = t.c.pvGetSousObjetGraphe(Entier(3), &pi);
             EXPECT_TRUE(t.bJournalContient("creeSerieIndex 2"));
             // ASSERT, because index 2 is read just below. In a lambda it leaves the lambda alone,
             // so the table loop goes on to the next row.
             ASSERT_EQ(t.g->tabSerie.size(), 3u);
             EXPECT_EQ(p, static_cast<void*>(t.g->tabSerie[2]));
             EXPECT_EQ(pi, t.g->tabSerie[2]);
             // The chart's reference and the control's: the creation's was
             // given back.
             EXPECT_EQ(static_cast<CSerieEssai*>(t.g->tabSerie[2])->nRef, 2);
             EXPECT_EQ(t.c.vnGetProp_Occurrence(), 3);
         }},
        {"sub-object above the bound", true, [](STCas& t) {
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Grand(1000000000), nullptr), nullptr);
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Entier(CChampGraphe::NUM_SERIE_MAX + 1), nullptr), nullptr);
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Entier(-1), nullptr), nullptr);
             // rfind with position 0 matches at the start of the entry, so a creation at any index
             // is caught: the refusal must come before the chart is asked to create.
             for (const auto& e : t.j) EXPECT_EQ(e.rfind("creeSerieIndex", 0), std::string::npos) << e;
             EXPECT_EQ(t.g->tabSerie.size(), 2u);
         }},
        // Kind 36: a text path finds the chart's data; none for an unknown
        // or empty path; a number is still a series.
        {"kind-36 path", true, [](STCas& t) {
             t.c.SetTypeGraphe(36);
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Texte(L"Ventes/2026"), nullptr), static_cast<void*>(&t.g->sCheminConnu));
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Texte(L"Ventes/1999"), nullptr), nullptr);
             // The journal's size is noted to show that an empty path is turned down without a
             // recorded call to the chart.
             const size_t n = t.j.size();
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Texte(L""), nullptr), nullptr);
             EXPECT_EQ(t.j.size(), n);
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Entier(1), nullptr), static_cast<void*>(t.g->tabSerie[0]));
         }},
        {"a path for another kind is a number", true, [](STCas& t) {
             // Outside kind 36 the text is converted to a number: "2" gives index 1, while
             // "Ventes/2026" is no number and finds nothing.
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Texte(L"2"), nullptr), static_cast<void*>(t.g->tabSerie[1]));
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Texte(L"Ventes/2026"), nullptr), nullptr);
         }},
        // Without a chart every property works on the control's blocks.
        {"no chart: title, tooltip, duration", false, [](STCas& t) {
             t.c.xSet_PropTitre(Texte(L"Seul"));
             CAny r;
             t.c.xGet_PropTitre(&r);
             EXPECT_EQ(sTexte(r), L"Seul");
             t.c.xSet_PropBulle(Texte(L"%v"));
             // Without a chart the tooltip is kept in the control's own text 3.
             EXPECT_EQ(std::wstring(t.c.pcszGetTexte(3)), L"%v");
             t.c.xSet_PropDureeAnim(Entier(7));
             t.c.xGet_PropDureeAnim(&r);
             EXPECT_EQ(nGetINTFromCAny(r), 7);
         }},
        {"no chart: bounds, modified, sub-objects", false, [](STCas& t) {
             CAny r;
             t.c.xGet_PropAxeXMin(&r);
             // With no chart to ask, the bound comes back as an empty value rather than 0.
             EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_VIDE);
             t.c.xSet_PropModifie(Entier(1));
             // The flag lives in the chart, so setting it here is lost without an error.
             EXPECT_FALSE(t.c.vbGetProp_Modifie());
             EXPECT_EQ(t.c.vnGetProp_Occurrence(), 0);
             t.c.xGet_PropVide(&r);
             EXPECT_TRUE(bGetBOOLFromCAny(r));
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Entier(1), nullptr), nullptr);
             t.c.SetTypeGraphe(36);
             EXPECT_EQ(t.c.pvGetSousObjetGraphe(Texte(L"Ventes/2026"), nullptr), nullptr);
         }},
    };
    // Controls of earlier rows stay in the same window, so each row gets its own identifier,
    // counting up from 0x600.
    uint64_t qwID = 0x600;
    for (auto& cas : tab) {
        SCOPED_TRACE(cas.pszCas);
        if (!cas.bAvecGraphe) kvhost::RetireService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE);
        // Reset so that a chart left from an earlier row cannot be taken for this row's.
        m_grf.pDernier = nullptr;
        CChampGraphe& c = Ajoute(qwID++);
        ASSERT_EQ(c.pclGetGraphe() != nullptr, cas.bAvecGraphe);
        // Creating the control and its series may already have written entries; the row must see
        // just its own.
        m_j.clear();
        STCas t{c, c.pclGetGraphe() ? m_grf.pDernier : nullptr, m_j};
        cas.f(t);
        // Puts the gate back for the rows that follow, and is reached even when an ASSERT in the
        // row's lambda fails.
        if (!cas.bAvecGraphe)
            kvhost::AjouteService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE,
                                  kvgraphe::NOM_GATE, 1, [this] { return static_cast<IGrfGate*>(&m_grf); });
    }
}

// Outside a running window (edit mode) a missing series is not created.
TEST_F(ChampGrapheProprietes, NoSeriesCreatedInEditMode) {
    auto* pcl = new CChampGraphe;
    ASSERT_GE(pcl->hResInit(), 0);
    CGrapheEssai g(&m_j);
    auto* pi = new CSerieEssai(&m_j, {1});
    g.bAjouteSerie(0, pi);
    pi->dwReleaseGrf();
    pcl->AttacheGraphe(&g);
    ASSERT_TRUE(pcl->bModeEdition());
    EXPECT_EQ(pcl->pvGetSousObjetGraphe(Entier(1), nullptr), static_cast<void*>(g.tabSerie[0]));
    // Number 2 is the next free one, which a running window would have created.
    EXPECT_EQ(pcl->pvGetSousObjetGraphe(Entier(2), nullptr), nullptr);
    EXPECT_EQ(g.tabSerie.size(), 1u);
    // The chart is a local object, so it is detached before the control is released.
    pcl->AttacheGraphe(nullptr);
    pcl->__LibereSeries();
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

// Outside a running window the picture properties are the initial value.
TEST_F(ChampGrapheProprietes, EditModePictureIsTheInitialValue) {
    auto* pcl = new CChampGraphe;
    ASSERT_GE(pcl->hResInit(), 0);
    pcl->xSet_PropImage(Texte(L"fond.png"));
    CAny r;
    pcl->xGet_PropImage(&r);
    EXPECT_EQ(sTexte(r), L"fond.png");
    pcl->xSet_PropImageFond(Texte(L"autre.png"));
    pcl->xGet_PropImageFond(&r);
    EXPECT_EQ(sTexte(r), L"autre.png");
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

// The factory makes a chart control for type 33: click handling on, the
// chart style, the chart's events.
TEST_F(ChampGrapheProprietes, FactoryType33) {
    void* p = nullptr;
    ASSERT_EQ(CChampGraphe::hResCreateInstance(&p), 0);
    // The void pointer is first taken back to CObjet, the type it is treated as on release too;
    // dynamic_cast then adjusts the address if the CObjet part does not sit at the start of the
    // control.
    auto* pcl = dynamic_cast<CChampGraphe*>(static_cast<CObjet*>(p));
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->dwGetId(), 33u);
    EXPECT_EQ(pcl->nGetIDObjet(), 33);
    EXPECT_EQ(pcl->_nvGetNomTypeID(), 4335);
    EXPECT_TRUE(pcl->bGetTraiteClic());
    EXPECT_NE(pcl->pclGetStyleGraphe(), nullptr);
    const int32_t* pn = pcl->pclGetTablePcodeUtilise();
    // The -1 that ends the table is compared too, which also checks its length: three events here,
    // five in the optional table.
    EXPECT_EQ(std::vector<int32_t>(pn, pn + 4), (std::vector<int32_t>{14, 18, 225, -1}));
    pn = pcl->_vpclGetTablePcodeOptionnelUtilise();
    EXPECT_EQ(std::vector<int32_t>(pn, pn + 6), (std::vector<int32_t>{122, 123, 152, 153, 31, -1}));
    EXPECT_TRUE(pcl->vbWantCtrlMouseWheeld());
    EXPECT_FALSE(pcl->vbIgnoreSouris());
    EXPECT_EQ(pcl->vpclCreateControleur(1), nullptr);
    // The chart style learns the control's chart kind (for old style records).
    const CStyleChampGraphe::STCrochetsGraphe* pst = CStyleChampGraphe::s_pstGetCrochetsGraphe();
    ASSERT_TRUE(pst && pst->pfnTypeGraphe);
    pcl->SetTypeGraphe(32);
    EXPECT_EQ(pst->pfnTypeGraphe(pcl), 32);
    static_cast<CObjet*>(p)->nRelease();
}

// The value read on the language stack is the chart's language name.
TEST_F(ChampGrapheProprietes, ValueIsTheChartName) {
    CChampGraphe& c = Ajoute(0x700);
    m_grf.pDernier->sNomKL = L"GRF_1";
    // Catches what the control pushes. Integers and booleans are dropped, so a value pushed as the
    // wrong kind leaves the member empty and the comparison fails.
    struct CNiveau : INiveauPile {
        CAny a;
        void vEmpileEntier(int) override {}
        void vEmpileBooleen(bool) override {}
        // Copied, so that the value can be read after the push has returned.
        void vEmpileAny(const CAny& v) override { v.Duplique(&a); }
    } n;
    c.vxGetPropIPile_Valeur(&n);
    EXPECT_EQ(sTexte(n.a), L"GRF_1");
    CAny r;
    SetCAnyTexte(&r, L"GRF_NOUVEAU");
    // The name goes through to the chart, the same place the value is read from.
    c.xSet_PropNom(r);
    EXPECT_EQ(m_grf.pDernier->sNomKL, L"GRF_NOUVEAU");
}

}  // namespace test_champ_graphe_proprietes
