// The chart control's model: its settings without the chart module, its
// push and pull protocol with a recording chart module reached through the
// shop, and its series buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ChampGrapheBaseCommun.h"
#include "gui/controles/tests/GrapheEssai.h"
#include "host/services/HostBoutique.h"

namespace essai_champ_graphe {

using essai_graphe::CGrapheEssai;
using essai_graphe::CGrfEssai;
using essai_graphe::Journal;

class CGrapheCtrlEssai : public CChampGrapheBaseCommun {
public:
    bool bVivant() override { return false; }
    using CChampGrapheBaseCommun::m_tabSerie;
    bool m_bEdition = false;

protected:
    bool _vbModeEdition() override { return m_bEdition; }
    IVM* _vpiGetVM() override { return nullptr; }
    INQContext* _vpclGetNQContext() override { return nullptr; }
    void _vOnModifRangeSlider_ForceDessin() override {}
    bool _vbEnModeMigreVersNouveau() override { return false; }
    ILibShop* _vpiGetILibShop() override { return kvhost::Boutique(); }
    bool _vbSynchroPolice(int i, int nSens, bool) override {
        if (!m_pclGraphe) return false;
        if (nSens == 1) {
            void* p = nullptr;
            if (!m_pclGraphe->bGetPolice(i, &p) || !p) return false;
            m_tabPolice[i] = static_cast<STGrapheInfoPolice*>(p);
            return true;
        }
        return m_pclGraphe->bSetPolice(i, m_tabPolice[i]);
    }
    void _vSynchroStyleCouleursVersGraphe() override {}
    void _vRechargeStyleSynchroDivers() override {}
};

struct Lache {
    void operator()(CChampGrapheBaseCommun* p) const {
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
    }
};
using PGraphe = std::unique_ptr<CGrapheCtrlEssai, Lache>;

// A series buffer written by hand: count, framed records, labels record.
std::vector<uint8_t> tabBuffer(const std::vector<std::vector<uint8_t>>& tabSeries, const std::vector<uint8_t>& tabEtiq,
                               bool bAvecEtiquettes = true) {
    std::vector<uint8_t> t;
    auto ajoute32 = [&t](uint32_t n) {
        for (int i = 0; i < 4; ++i) t.push_back(static_cast<uint8_t>(n >> (8 * i)));
    };
    ajoute32(static_cast<uint32_t>(tabSeries.size()));
    for (const auto& s : tabSeries) {
        ajoute32(static_cast<uint32_t>(s.size()));
        t.insert(t.end(), s.begin(), s.end());
    }
    if (bAvecEtiquettes) {
        ajoute32(static_cast<uint32_t>(tabEtiq.size()));
        t.insert(t.end(), tabEtiq.begin(), tabEtiq.end());
    }
    return t;
}

std::vector<uint8_t> tabDe(CSimpleBuffer* pcl) {
    const auto* p = static_cast<const uint8_t*>(pcl->pGetBuffer());
    std::vector<uint8_t> t(p, p + pcl->nGetSize());
    CChampGrapheBaseCommun::LibereSeries(pcl);
    return t;
}

class ChampGrapheModele : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::AjouteService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE,
                              kvgraphe::NOM_GATE, 1, [this] { return static_cast<IGrfGate*>(&m_grf); });
        kvhost::EffaceRequetesBoutique();
    }
    void TearDown() override {
        m_p.reset();
        kvhost::SupprimeService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE);
    }
    CGrapheCtrlEssai& Ctrl() {
        if (!m_p) {
            m_p.reset(new CGrapheCtrlEssai);
            EXPECT_GE(m_p->hResInit(), 0);
        }
        return *m_p;
    }
    void SansGate() { kvhost::RetireService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE); }
    // The journal from index n on, as one text.
    std::string sJournal(size_t n = 0) const {
        std::string s;
        for (size_t i = n; i < m_j.size(); ++i) s += (s.empty() ? "" : "; ") + m_j[i];
        return s;
    }

    Journal m_j;
    CGrfEssai m_grf{&m_j};
    PGraphe m_p;
};

// Without the chart module the control keeps every setting in its own
// blocks, silently: the bound and step cases, manual title placement.
TEST_F(ChampGrapheModele, WithoutGateTheBlocksHoldEverything) {
    SansGate();
    CGrapheCtrlEssai& c = Ctrl();
    c._DoInitGraphe();
    EXPECT_EQ(c.pclGetGraphe(), nullptr);
    EXPECT_EQ(c.pclGetGrf(), nullptr);
    bool bDemande = false;
    for (const auto& r : kvhost::RequetesBoutique())
        if (r.nProxy == 42 && r.nComposante == 6 && r.sNom == L"GrfGate") bDemande = !r.bRepondue;
    EXPECT_TRUE(bDemande);

    c.SetOrigineYMin(5);
    EXPECT_EQ(c.dGetOrigineYMin(), 5);
    c.SetOrigineYMax(-2e9);
    EXPECT_EQ(c.dGetOrigineYMin(), -2e9);  // one flag for both Y bounds
    c.SetPasX(-2e9);
    EXPECT_EQ(c.dGetPasX(), -2e9);
    EXPECT_EQ(c.stGetAxesEmbarque().dPasX, 0);
    c.SetPasY(2.5);
    EXPECT_EQ(c.dGetPasY(), 2.5);

    c.SetTopTitre(40);
    EXPECT_EQ(c.nGetTopTitre(), 0);  // manual placement off, no chart
    c.SetPositionnementManuel(true);
    EXPECT_EQ(c.nGetTopTitre(), 40);

    EXPECT_FALSE(c._bSynchro(0));
    EXPECT_FALSE(c._bSynchro(1));
    c.SetMasqueValeur(L"#");
    EXPECT_TRUE(c.bGetComplement(0));
    c.SetMasqueValeur(L"");
    EXPECT_FALSE(c.bGetComplement(0));
    EXPECT_FALSE(c.bTypeAvecZoom(2));
}

// Bubble kinds by chart kind, crosshair rules, 3D kinds.
TEST_F(ChampGrapheModele, DerivedTestsByChartKind) {
    SansGate();
    CGrapheCtrlEssai& c = Ctrl();
    struct {
        int nType, nBulle;
        bool bMire;
    } tab[] = {{0, 4, false}, {2, 3, true}, {5, 6, true}, {6, 5, true}, {32, 11, true},
               {37, 14, false}, {40, 3, false}, {41, 3, true}, {200, 3, true}};
    for (const auto& t : tab) {
        c.SetTypeGraphe(t.nType);
        EXPECT_EQ(c._eGetTypeBulle(), t.nBulle) << t.nType;
        EXPECT_EQ(c._bGrapheAutoriseMire(), t.bMire) << t.nType;
    }
    c.SetTypeGraphe(9);
    EXPECT_TRUE(c._bGrapheAutoriseMire());
    c.SetAxeXHorizontal(false);
    EXPECT_FALSE(c._bGrapheAutoriseMire());
    EXPECT_TRUE(CChampGrapheBaseCommun::s_bIsGraphe3DS(11));
    EXPECT_TRUE(CChampGrapheBaseCommun::s_bIsGraphe3DS(22));
    EXPECT_FALSE(CChampGrapheBaseCommun::s_bIsGraphe3DS(23));
}

// A new chart without content of the control gets only the title, then
// everything is pulled back, in a fixed order.
TEST_F(ChampGrapheModele, InitPushesTitleThenPullsEverything) {
    CGrapheCtrlEssai& c = Ctrl();
    c.bSetTexte(0, L"Ventes");
    c._DoInitGraphe();
    ASSERT_NE(c.pclGetGraphe(), nullptr);
    ASSERT_EQ(m_grf.pDernier, c.pclGetGraphe());
    std::string sAttendu = "getGrfVM 1; releaseGate; creeGraphe 2; setTexte 0";
    for (int i = 0; i < 23; ++i) sAttendu += "; getTexte " + std::to_string(i);
    for (int i = 0; i < 5; ++i) sAttendu += "; getPolice " + std::to_string(i);
    sAttendu += "; getAxes; getDivers; get3D; getEtiquettes; getComplements 4";
    EXPECT_EQ(sJournal(), sAttendu);
    EXPECT_EQ(m_grf.pDernier->tabTexte[0], L"Ventes");
    // The block pointers are lent by the chart now.
    EXPECT_EQ(c.pstGetAxes(), &m_grf.pDernier->stAxes);
    EXPECT_EQ(c.pstGetPolice(3), &m_grf.pDernier->tabPolice[3]);
}

// With content of its own the control pushes everything first.
TEST_F(ChampGrapheModele, InitWithContentPushesEverything) {
    CGrapheCtrlEssai& c = Ctrl();
    c.SetPasX(7);
    c.SetTypeGraphe(9);
    c.SetComplement(2, true);
    c.NotificationImport();
    c._DoInitGraphe();
    ASSERT_NE(m_grf.pDernier, nullptr);
    std::string sAttendu = "getGrfVM 1; releaseGate; creeGraphe 9";
    for (int i = 0; i < 23; ++i) sAttendu += "; setTexte " + std::to_string(i);
    for (int i = 0; i < 5; ++i) sAttendu += "; setPolice " + std::to_string(i);
    sAttendu += "; setAxes; setDivers; set3D; setVMetNQ; supprimeSeries; getEtiquettes; setComplements 4";
    EXPECT_EQ(sJournal().substr(0, sAttendu.size()), sAttendu);
    EXPECT_EQ(m_grf.pDernier->stAxes.dPasX, 7);
    EXPECT_EQ(m_grf.pDernier->tabTexte[16], L"CCC");
    EXPECT_EQ(m_grf.pDernier->tabComplement[2], 1);
    EXPECT_EQ(c.nGetTypeGrapheCourant(), 9);

    // A setter pulls the block, writes the field and pushes it back.
    const size_t n = m_j.size();
    c.SetOrigineXMax(12);
    EXPECT_EQ(sJournal(n), "getAxes; setAxes");
    EXPECT_EQ(m_grf.pDernier->stAxes.dGetOrigineXMax(), 12);
    // A change made by the chart is seen by the getter.
    m_grf.pDernier->stDivers.eTypeGraphe = 24;
    EXPECT_EQ(c.eGetTypeGraphe(), 24);

    // Released, the chart's last blocks stay with the control.
    c._Libere(false);
    EXPECT_EQ(c.pclGetGraphe(), nullptr);
    EXPECT_EQ(c.pstGetAxes(), &c.stGetAxesEmbarque());
    EXPECT_EQ(c.dGetOrigineXMax(), 12);
    EXPECT_EQ(c.eGetTypeGraphe(), 24);
}

// A refused pull leaves the control on its embedded block; the setter then
// writes there and pushes that block.
TEST_F(ChampGrapheModele, RefusedPullKeepsTheEmbeddedBlock) {
    CGrapheCtrlEssai& c = Ctrl();
    c.SetPasZ(4);
    c._DoInitGraphe();
    ASSERT_NE(m_grf.pDernier, nullptr);
    CGrapheEssai& g = *m_grf.pDernier;
    g.bRefuseAxes = true;
    EXPECT_FALSE(c.__bSynchroAxes(1));
    EXPECT_EQ(c.pstGetAxes(), &c.stGetAxesEmbarque());
    EXPECT_FALSE(c._bSynchro(1));
    g.bRefuseTextes = true;
    c.bSetTexte(3, L"{V}");
    EXPECT_EQ(std::wstring(c.pcszGetTexte(3)), L"{V}");  // null from the chart: the control's text stays

    // Text numbers outside 0..22 are refused without reaching the chart.
    const size_t n = m_j.size();
    EXPECT_FALSE(c.bSetTexte(23, L"x"));
    EXPECT_FALSE(c.bSetTexte(-1, L"x"));
    EXPECT_EQ(sJournal(n), "");
}

// In edit mode the gate's edit-time factory is taken; a full release hands
// the chart and the factory back and empties the texts.
TEST_F(ChampGrapheModele, EditModeFactoryAndFullRelease) {
    CGrapheCtrlEssai& c = Ctrl();
    c.m_bEdition = true;
    c.bSetTexte(5, L"{X}");
    c._DoInitGraphe();
    ASSERT_NE(c.pclGetGraphe(), nullptr);
    EXPECT_EQ(sJournal().substr(0, 40), "getGrfEdition; releaseGate; creeGraphe 2");
    const size_t n = m_j.size();
    c._Libere(true);
    // The lent blocks asked again before their contents are kept.
    EXPECT_EQ(sJournal(n), "getPolice 0; getPolice 1; getPolice 2; getPolice 3; getPolice 4; getAxes; getDivers; get3D; "
                           "libereGraphe; releaseGrf");
    EXPECT_EQ(c.pclGetGrf(), nullptr);
    EXPECT_EQ(std::wstring(c.pcszGetTexte(5)), L"");
    EXPECT_EQ(c.pstGetDivers()->eTypeGraphe, 2);
}

// While the control's layout-change state is set no chart is made.
TEST_F(ChampGrapheModele, InitSkippedWhileStatusBitSet) {
    CGrapheCtrlEssai& c = Ctrl();
    c.vSetInChangeAgencement(true);
    c._DoInitGraphe();
    EXPECT_EQ(c.pclGetGraphe(), nullptr);
    EXPECT_EQ(sJournal(), "");
    c.vSetInChangeAgencement(false);
    c._DoInitGraphe();
    EXPECT_NE(c.pclGetGraphe(), nullptr);
}

// Positions in screen units go through the drawing support's factors.
TEST_F(ChampGrapheModele, ManualPlacementConvertsThroughTheSupport) {
    CGrapheCtrlEssai& c = Ctrl();
    c._DoInitGraphe();
    ASSERT_NE(m_grf.pDernier, nullptr);
    CGrapheEssai& g = *m_grf.pDernier;
    g.rTitre = tagRECT{1, 2, 3, 4};
    EXPECT_EQ(c.nGetTopTitre(), 2);  // manual placement off: the title rectangle
    g.bAvecSupport = true;
    g.dFacteurX = 2.0;
    c.SetPositionnementManuel(true);
    c.SetTopTitre(41);
    EXPECT_EQ(g.stDivers.nTopTitre, 20);
    EXPECT_EQ(c.nGetTopTitre(), 40);
    c._SetZoom(1, 5, 0);
    EXPECT_EQ(g.dMin, 1);
    EXPECT_EQ(g.dMax, 5);
    EXPECT_TRUE(c.bTypeAvecZoom(2));
}

// ---- Series buffer ----

// Three series (one absent) and labels: stored while no chart is bound and
// written back byte for byte.
TEST_F(ChampGrapheModele, SeriesRoundTripWhileUnbound) {
    SansGate();
    CGrapheCtrlEssai& c = Ctrl();
    const auto t = tabBuffer({{1, 2, 3}, {}, {9, 8}}, {5, 6, 7, 8});
    ASSERT_TRUE(c.SetSeries(t.data(), static_cast<uint32_t>(t.size())));
    EXPECT_EQ(c.nGetNbSeriesStockees(), 3);
    EXPECT_EQ(c.nGetTailleEtiquettesStockees(), 4u);
    EXPECT_EQ(tabDe(c.pclGetSeries()), t);

    // A buffer with no series and no labels leaves none.
    const auto tVide = tabBuffer({}, {});
    ASSERT_TRUE(c.SetSeries(tVide.data(), static_cast<uint32_t>(tVide.size())));
    EXPECT_EQ(c.nGetNbSeriesStockees(), 0);
    EXPECT_EQ(tabDe(c.pclGetSeries()), tVide);
}

// Stored records become chart series when a chart binds; a record the
// chart module refuses leaves an absent series, written as length 0.
TEST_F(ChampGrapheModele, StoredRecordsBecomeSeriesWhenBound) {
    CGrapheCtrlEssai& c = Ctrl();
    const auto t = tabBuffer({{1, 2, 3}, {0xEE, 1}, {9, 8}}, {5, 6});
    ASSERT_TRUE(c.SetSeries(t.data(), static_cast<uint32_t>(t.size())));
    EXPECT_EQ(c.nGetNbSeriesStockees(), 3);

    // Converted by the factory while no chart exists: the refused record is
    // an absent series, written back as length 0.
    EXPECT_EQ(std::wstring(c.pcszGetSeriesTitre()), L"\r\n\r\n\r\n");
    EXPECT_NE(sJournal().find("creeSerie 3; creeSerie 2; creeSerie 2; creeEtiquettes 2"), std::string::npos);
    EXPECT_EQ(c.nGetNbSeriesStockees(), 0);
    ASSERT_EQ(c.nGetNbSeriesVivantes(), 3);
    EXPECT_EQ(c.piGetSerieVivante(1), nullptr);
    CKVBuffer clBuffer;
    c.__SerialiseSeries(clBuffer, CChampGrapheBaseCommun::VERSION_SERIES);
    const auto* p = clBuffer.pbyGetData();
    EXPECT_EQ(std::vector<uint8_t>(p, p + clBuffer.nGetSize()), tabBuffer({{1, 2, 3}, {}, {9, 8}}, {}, false));
    c.SetSeriesTitre(L"Nord\r\nX\r\nSud");
    EXPECT_EQ(std::wstring(c.pcszGetSeriesTitre()), L"Nord\r\n\r\nSud\r\n");

    // A chart binding takes the series and the labels.
    c.SetContenuCharge(true);
    c._DoInitGraphe();
    ASSERT_NE(m_grf.pDernier, nullptr);
    CGrapheEssai& g = *m_grf.pDernier;
    ASSERT_EQ(g.tabSerie.size(), 2u);
    EXPECT_EQ(static_cast<essai_graphe::CSerieEssai*>(g.tabSerie[0])->tabOctets, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(static_cast<essai_graphe::CSerieEssai*>(g.tabSerie[1])->tabOctets, (std::vector<uint8_t>{9, 8}));
    ASSERT_NE(g.piEtiquettes, nullptr);
    EXPECT_EQ(static_cast<essai_graphe::CSerieEssai*>(g.piEtiquettes)->tabOctets, (std::vector<uint8_t>{5, 6}));
    EXPECT_EQ(tabDe(c.pclGetSeries()), tabBuffer({{1, 2, 3}, {9, 8}}, {5, 6}));
    EXPECT_EQ(std::wstring(c.pcszGetSeriesTitre()), L"Nord\r\nSud\r\n");
}

// A count or a length the buffer cannot hold is refused (10011) before
// anything is allocated for it.
TEST_F(ChampGrapheModele, ForgedCountOrLengthRefused) {
    SansGate();
    CGrapheCtrlEssai& c = Ctrl();
    auto nErreur = [&c](std::vector<uint8_t> t) -> unsigned {
        try {
            c.SetSeries(t.data(), static_cast<uint32_t>(t.size()));
        } catch (const CXError& e) {
            return e.nGetUserErrorCode();
        }
        return 0;
    };
    auto t = tabBuffer({{1, 2}}, {});
    t[0] = 0xFF, t[1] = 0xFF, t[2] = 0xFF, t[3] = 0x7F;  // count
    EXPECT_EQ(nErreur(t), unsigned{OBJERR_TAILLE_BLOC});
    t = tabBuffer({{1, 2}}, {});
    t[4] = 0xF0, t[7] = 0x7F;  // first length
    EXPECT_EQ(nErreur(t), unsigned{OBJERR_TAILLE_BLOC});
    EXPECT_EQ(c.nGetNbSeriesStockees(), 0);
    t = tabBuffer({{1, 2}, {3}}, {4, 4, 4});
    t[t.size() - 7] = 200;  // labels length
    EXPECT_EQ(nErreur(t), unsigned{OBJERR_TAILLE_BLOC});
    EXPECT_EQ(c.nGetNbSeriesStockees(), 2);  // what was read stays stored
}

// Every plain setting of the blocks, as a table: without the chart module
// the embedded block holds it; with a chart bound the setter pulls the
// block, changes the field and pushes it, and the getter answers what the
// chart holds.
TEST_F(ChampGrapheModele, PlainSettingsOfTheBlocks) {
    auto Valeur = [](auto v, int n) {
        using T = decltype(v);
        if constexpr (std::is_same_v<T, bool>)
            return !v;
        else
            return static_cast<T>(v + static_cast<T>(3 + n));
    };
    for (bool bAvecGraphe : {false, true}) {
        SCOPED_TRACE(bAvecGraphe ? "chart bound" : "no chart");
        m_p.reset();
        CGrapheCtrlEssai& c = Ctrl();
        if (bAvecGraphe) {
            c._DoInitGraphe();
            ASSERT_NE(m_grf.pDernier, nullptr);
        }
        int n = 0;
#define KV_ESSAI_REGLAGE(bloc, champ, type, set, get)                                               \
    {                                                                                               \
        SCOPED_TRACE(#set);                                                                         \
        const type v = Valeur(c.get(), ++n);                                                        \
        const size_t nAvant = m_j.size();                                                           \
        c.set(v);                                                                                   \
        EXPECT_EQ(c.get(), v);                                                                      \
        if (bAvecGraphe) {                                                                          \
            EXPECT_EQ(static_cast<type>(m_grf.pDernier->st##bloc.champ), v);                        \
            EXPECT_EQ(sJournal(nAvant).substr(0, 2 * std::string(#bloc).size() + 8),                \
                      "get" #bloc "; set" #bloc);                                                   \
        } else {                                                                                    \
            EXPECT_EQ(static_cast<type>(c.pstGet##bloc()->champ), v);                                \
        }                                                                                           \
    }
        KV_GRAPHE_REGLAGES(KV_ESSAI_REGLAGE)
#undef KV_ESSAI_REGLAGE
        // The context-menu mode: the default 2 reads as false, any true
        // value stores 1.
        if (!bAvecGraphe) {
            EXPECT_FALSE(c.bGetMenu());
            c.SetMenu(true);
            EXPECT_TRUE(c.bGetMenu());
            EXPECT_EQ(c.pstGetDivers()->nMenu, 1);
        }
    }
}

}  // namespace essai_champ_graphe
