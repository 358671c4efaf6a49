// The chart control's record: the empty record's bytes, a round trip with
// content, older versions brought up to date, and damaged records refused
// with nothing applied.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/tests/GrapheEssai.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostBoutique.h"

namespace {

class CGrapheEssai : public CChampGraphe {
public:
    bool bVivant() override { return false; }
    using CChampGrapheBaseCommun::m_bAvecMire;
    using CChampGrapheBaseCommun::m_bAvecMireMultiple;
    using CChampGrapheBaseCommun::m_bContenuCharge;
    using CChampGrapheBaseCommun::m_nProfondeur;
    using CChampGrapheBaseCommun::m_nTypeGraphe;
    using CChampGrapheBaseCommun::m_st3D;
    using CChampGrapheBaseCommun::m_stAxes;
    using CChampGrapheBaseCommun::m_stDivers;
    using CChampGrapheBaseCommun::m_tabComplement;
    using CChampGrapheBaseCommun::m_tabTexte;
};

struct Lache {
    void operator()(CChampGraphe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PGraphe = std::unique_ptr<CGrapheEssai, Lache>;

PGraphe pNouveau() {
    auto* p = new CGrapheEssai();
    EXPECT_GE(p->hResInit(), 0);
    return PGraphe(p);
}

// The control's series list and labels record as the language reads them.
std::vector<uint8_t> tabSeries(CChampGraphe& c) {
    CSimpleBuffer* pcl = c.pclGetSeries();
    const auto* pby = static_cast<const uint8_t*>(pcl->pGetBuffer());
    std::vector<uint8_t> t(pby, pby + pcl->nGetSize());
    CChampGrapheBaseCommun::LibereSeries(pcl);
    return t;
}

unsigned nLit(CChampGraphe& c, CKVBuffer& b) {
    try {
        c.xDeserialiseGraphe(b);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

std::vector<int32_t> Mots(CKVBuffer& b) {
    std::vector<int32_t> tab(b.nGetSize() / 4);
    std::memcpy(tab.data(), b.pbyGetData(), tab.size() * 4);
    return tab;
}

// What an older writer put in a record, for the reading tests.
struct SRecord {
    int32_t nVersion = 1025;
    bool bContenu = true;
    int32_t nLongueurDivers = 392;  // bytes of the miscellaneous block stored
    int32_t nLongueurAxes = 176;
    int32_t nTypeGraphe = 2;
    uint8_t byTransparence = 70;
    int32_t nMenu = 0;
    int32_t nNbComplement = 4;
    int32_t nExtraAxes = 0;     // bytes added beyond the axes block
    int32_t nTailleForcee = 0;  // stored size instead of the true one
};

void Ecrit(CKVBuffer& b, const SRecord& r) {
    b << r.nVersion;
    const size_t nPosTaille = b.nGetOffset();
    if (r.nVersion >= 1003) b << int32_t{0};
    b << int32_t{4} << int32_t{8};
    b << int32_t{r.bContenu ? 1 : 0};
    if (r.bContenu) {
        b << int32_t{24};
        for (int i = 0; i < 24; ++i) b << CTString(i == 0 ? L"Titre" : i == 23 ? L"de trop" : L"");
        STGrapheInfoAxes stAxes;
        stAxes.dPasX = 7.5;
        stAxes.bPasXAuto = 1;
        b << r.nLongueurAxes + r.nExtraAxes;
        std::vector<uint8_t> tabAxes(static_cast<size_t>(r.nLongueurAxes + r.nExtraAxes), 0xEE);
        std::memcpy(tabAxes.data(), &stAxes, std::min<size_t>(tabAxes.size(), sizeof stAxes));
        b.Set(tabAxes.data(), tabAxes.size());
        STGrapheInfoDivers stDivers;
        stDivers.eTypeGraphe = r.nTypeGraphe;
        stDivers.nProfondeur = 3;
        stDivers.nMenu = r.nMenu;
        stDivers.bPhong = 1;
        b << r.nLongueurDivers;
        b.Set(&stDivers, static_cast<size_t>(r.nLongueurDivers));
        STGrapheInfo3D st3D;
        st3D.byTransparenceAncienne = r.byTransparence;
        b << int32_t{72};
        b.Set(&st3D, 72);
        b << int32_t{2} << int32_t{3};
        b.Set("abc", 3);
        b << int32_t{0};
        if (r.nVersion >= 1002) {
            b << r.nNbComplement;
            for (int32_t i = 0; i < r.nNbComplement; ++i) b << int32_t{i % 2};
        }
        if (r.nVersion >= 1003) {
            b << int32_t{2};
            b.Set("xy", 2);
        }
    }
    if (r.nVersion >= 1007) b << int32_t{9};
    if (r.nVersion >= 1017) b << int32_t{1};
    if (r.nVersion >= 1018) b << int32_t{1};
    if (r.nVersion >= 1019) b << int32_t{1};
    if (r.nVersion >= 1003) {
        const size_t nFin = b.nGetOffset();
        b.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
        b << (r.nTailleForcee ? r.nTailleForcee : static_cast<int32_t>(nFin - nPosTaille));
        b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

}  // namespace

TEST(ChampGrapheEnregistrement, RecordVideDe36Octets) {
    PGraphe p = pNouveau();
    CKVBuffer b;
    p->SerialiseGraphe(b);
    EXPECT_EQ(b.nGetSize(), 36u);
    EXPECT_EQ(Mots(b), (std::vector<int32_t>{1025, 32, 4, 8, 0, 0, 1, 1, 1}));
}

TEST(ChampGrapheEnregistrement, AllerRetourAvecContenu) {
    PGraphe p = pNouveau();
    p->m_bContenuCharge = 1;
    p->m_tabTexte[0] = CTString(L"Ventes");
    p->m_tabTexte[22] = CTString(L"AAAA");
    p->m_stAxes.SetOrigineYMin(-4);
    p->m_stDivers.eTypeGraphe = 9;  // the written copy carries nTypeGraphe
    p->m_nTypeGraphe = 12;
    p->m_nProfondeur = 5;
    p->m_st3D.d3DXDistance = 3.25;
    p->m_tabComplement[1] = 1;
    // Two series (one absent) and a labels record of 3 bytes.
    const uint8_t tabOctets[] = {2, 0, 0, 0, 4, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3};
    ASSERT_TRUE(p->SetSeries(tabOctets, sizeof tabOctets));
    p->m_bAvecMire = 0;
    CKVBuffer b;
    p->SerialiseGraphe(b);
    EXPECT_EQ(p->m_stDivers.eTypeGraphe, 9);  // the live block is left alone
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PGraphe q = pNouveau();
    ASSERT_EQ(nLit(*q, b), 0u);
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    EXPECT_EQ(q->m_bContenuCharge, 1);
    EXPECT_EQ(q->m_tabTexte[0], CTString(L"Ventes"));
    EXPECT_EQ(q->m_stAxes.dGetOrigineYMin(), -4);
    EXPECT_EQ(q->m_stDivers.eTypeGraphe, 12);
    EXPECT_EQ(q->m_nTypeGraphe, 12);
    EXPECT_EQ(q->m_nProfondeur, 5);
    EXPECT_EQ(q->m_st3D.d3DXDistance, 3.25);
    EXPECT_EQ(q->m_tabComplement[1], 1);
    EXPECT_EQ(tabSeries(*q), std::vector<uint8_t>(std::begin(tabOctets), std::end(tabOctets)));
    EXPECT_EQ(q->m_bAvecMire, 0);
    // A version 1025 record is taken as stored: no correction applies.
    EXPECT_EQ(q->m_stDivers.nNbNiveauEchelleTemporelle, 3);
    EXPECT_EQ(std::memcmp(&q->m_stAxes, &p->m_stAxes, sizeof(STGrapheInfoAxes)), 0);
}

TEST(ChampGrapheEnregistrement, VersionsAnciennes) {
    struct Cas {
        SRecord r;
        int32_t nMenu, nNiveaux, byAlpha, nComplement1, bPasXAuto, bMireMultiple;
        size_t nEtiquettes;
    };
    auto R = [](int32_t nVersion, bool bContenu = true, int32_t nDivers = 392, int32_t nType = 2) {
        SRecord r;
        r.nVersion = nVersion;
        r.bContenu = bContenu;
        r.nLongueurDivers = nDivers;
        r.nTypeGraphe = nType;
        return r;
    };
    const Cas tab[] = {
        // 1001: no size, no complements, no labels; steps made manual.
        {R(1001), 2, 1, 255, 0, 0, 0, 0},
        // 1002: complements read, still no labels.
        {R(1002), 2, 1, 255, 1, 0, 0, 0},
        // 1019 without content: the context menu and the time scale corrected.
        {R(1019, false), 2, 1, 255, 0, 1, 1, 0},
        // 1023: taken as stored.
        {R(1023), 0, 3, 255, 1, 1, 1, 2},
        // Old miscellaneous block of 100 bytes, 3D kind: opacity from the 3D block.
        {R(1019, true, 100, 12), 2, 1, 185, 1, 1, 1, 2},
        // The same for a flat kind keeps the opacity.
        {R(1019, true, 100, 2), 2, 1, 255, 1, 1, 1, 2},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << c.r.nVersion << " divers " << c.r.nLongueurDivers << " type "
                                        << c.r.nTypeGraphe);
        CKVBuffer b;
        Ecrit(b, c.r);
        PGraphe p = pNouveau();
        ASSERT_EQ(nLit(*p, b), 0u);
        EXPECT_EQ(b.nGetOffset(), b.nGetSize());
        EXPECT_EQ(p->m_stDivers.nMenu, c.nMenu);
        EXPECT_EQ(p->m_stDivers.nNbNiveauEchelleTemporelle, c.nNiveaux);
        EXPECT_EQ(p->m_stDivers.by3DXAlpha, c.byAlpha);
        EXPECT_EQ(p->m_tabComplement[1], c.nComplement1);
        EXPECT_EQ(p->m_stAxes.bPasXAuto, c.bPasXAuto);
        EXPECT_EQ(p->m_bAvecMireMultiple, c.bMireMultiple);
        EXPECT_EQ(p->nGetTailleEtiquettesStockees(), c.nEtiquettes);
        if (c.r.bContenu) {
            EXPECT_EQ(p->m_tabTexte[0], CTString(L"Titre"));  // the 24th text dropped
            EXPECT_EQ(p->m_nTypeGraphe, c.r.nTypeGraphe);
            EXPECT_EQ(p->m_nProfondeur, 3);
        }
        if (c.r.nVersion <= 1021) EXPECT_EQ(p->m_tabTexte[16], CTString(L"CCC"));
    }
}

TEST(ChampGrapheEnregistrement, BlocsPlusLongsEtPlusCourts) {
    // Axes block stored 20 bytes longer: the surplus is skipped.
    SRecord r;
    r.nExtraAxes = 20;
    r.nNbComplement = 6;  // only the first four are kept
    CKVBuffer b;
    Ecrit(b, r);
    PGraphe p = pNouveau();
    ASSERT_EQ(nLit(*p, b), 0u);
    EXPECT_EQ(p->m_stAxes.nTaille, 176);
    EXPECT_EQ(p->m_stDivers.bPhong, 1);
    EXPECT_EQ(p->m_tabComplement[3], 1);
    // Miscellaneous block stored with 200 bytes: the later fields keep theirs
    // except what the version ladder corrects (Phong cleared below 208 bytes).
    SRecord c;
    c.nLongueurDivers = 200;
    CKVBuffer b2;
    Ecrit(b2, c);
    PGraphe q = pNouveau();
    q->m_stDivers.nReserve336 = 77;
    ASSERT_EQ(nLit(*q, b2), 0u);
    EXPECT_EQ(q->m_stDivers.nReserve336, 77);
    EXPECT_EQ(q->m_stDivers.nTaille, 392);
    EXPECT_EQ(q->m_stDivers.bPhong, 0);
}

TEST(ChampGrapheEnregistrement, RecordsRefusesSansRienAppliquer) {
    struct Cas {
        const char* pszNom;
        SRecord r;
        size_t nCoupe;  // bytes cut off the end
        unsigned nErreur;
    };
    auto R = [](int32_t nVersion) {
        SRecord r;
        r.nVersion = nVersion;
        return r;
    };
    SRecord rBlocTropLong;
    rBlocTropLong.nLongueurAxes = 100000;  // announced far past the record's end
    SRecord rTaille;
    rTaille.nTailleForcee = 40;  // stored end before the content
    SRecord rTailleHors;
    rTailleHors.nTailleForcee = 100000;
    const Cas tab[] = {
        {"trop ancien", R(1000), 0, 10014},
        {"trop recent", R(1100), 0, 10084},
        {"coupe", R(1025), 10, 10011},
        {"coupe 1002", R(1002), 3, 10011},
        {"bloc au-dela", rBlocTropLong, 0, 10011},
        {"taille courte", rTaille, 0, 10011},
        {"taille au-dela", rTailleHors, 0, 10011},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        CKVBuffer b;
        if (c.r.nLongueurAxes > 176) {
            // Only the announced length is forged: the bytes are not there.
            b << int32_t{1025} << int32_t{0} << int32_t{4} << int32_t{8} << int32_t{1} << int32_t{0}
              << c.r.nLongueurAxes;
            const int32_t nTaille = static_cast<int32_t>(b.nGetSize() - 4);
            b.Seek(4, CKVBuffer::eBUFFER_SEEK_DEBUT);
            b << nTaille;
            b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        } else {
            Ecrit(b, c.r);
        }
        if (c.nCoupe) b.SetSize(b.nGetSize() - c.nCoupe);
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PGraphe p = pNouveau();
        EXPECT_EQ(nLit(*p, b), c.nErreur);
        EXPECT_EQ(p->m_bContenuCharge, 0);
        EXPECT_EQ(p->m_stDivers.nMenu, 2);
        EXPECT_EQ(p->m_stDivers.nNbNiveauEchelleTemporelle, 3);
        EXPECT_TRUE(p->m_tabTexte[0] == CTString());
    }
}

// The records of graphes.yaml, written by the fixture writer from the
// record's layout (also the fuzz target's seeds).
TEST(ChampGrapheEnregistrement, RecordsDUnEcrivainIndependant) {
    const std::string sDossier = std::string(KV_GRAPHES_PATH) + "/";
    struct Cas {
        const char* pszNom;
        unsigned nErreur;
        int32_t nNiveaux, byAlpha, nComplement2, nNbSerie;
    };
    const Cas tab[] = {
        {"vide1025", 0, 3, 255, 0, 0},         {"version1001", 0, 1, 255, 0, 1},
        {"version1002", 0, 1, 255, 1, 1},      {"version1004", 0, 1, 255, 1, 1},
        {"version1008", 0, 1, 255, 1, 1},      {"version1013", 0, 1, 255, 1, 1},
        {"version1016", 0, 1, 255, 1, 1},      {"version1019", 0, 1, 255, 1, 1},
        {"version1019_vide", 0, 1, 255, 0, 0}, {"version1025", 0, 3, 255, 1, 3},
        {"divers100_type12", 0, 1, 185, 1, 1}, {"axes_plus_long", 0, 3, 255, 1, 1},
        {"taille_hors", 10011, 3, 255, 0, 0},  {"version1000", 10014, 3, 255, 0, 0},
        {"version1100", 10084, 3, 255, 0, 0},  {"coupe", 10011, 3, 255, 0, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        FILE* pf = std::fopen((sDossier + c.pszNom + ".kvgr").c_str(), "rb");
        ASSERT_NE(pf, nullptr);
        std::vector<uint8_t> tabOctets(8192);
        tabOctets.resize(std::fread(tabOctets.data(), 1, tabOctets.size(), pf));
        std::fclose(pf);
        CKVBuffer b;
        b.Set(tabOctets.data(), tabOctets.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PGraphe p = pNouveau();
        EXPECT_EQ(nLit(*p, b), c.nErreur);
        EXPECT_LE(b.nGetOffset(), b.nGetSize());
        if (c.nErreur == 0) EXPECT_EQ(b.nGetOffset(), b.nGetSize());
        EXPECT_EQ(p->m_stDivers.nNbNiveauEchelleTemporelle, c.nNiveaux);
        EXPECT_EQ(p->m_stDivers.by3DXAlpha, c.byAlpha);
        EXPECT_EQ(p->m_tabComplement[2], c.nComplement2);
        EXPECT_EQ(p->nGetNbSeriesStockees(), c.nNbSerie);
        if (c.nErreur == 0 && p->m_bContenuCharge) EXPECT_EQ(p->m_tabTexte[0], CTString(L"Titre"));
    }
}

// A later writer's bytes inside the stored size are skipped: the reader
// ends at the record's stored end, and what follows is left to the caller.
TEST(ChampGrapheEnregistrement, OctetsDUnEcrivainPlusRecentSautes) {
    CKVBuffer b;
    b << int32_t{1030} << int32_t{32 + 8} << int32_t{4} << int32_t{8} << int32_t{0} << int32_t{0} << int32_t{1}
      << int32_t{0} << int32_t{1} << int32_t{0x7777} << int32_t{0x7777} << int32_t{0x5555};
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PGraphe p = pNouveau();
    ASSERT_EQ(nLit(*p, b), 0u);
    EXPECT_EQ(b.nGetOffset(), 44u);
    EXPECT_EQ(p->m_bAvecMire, 0);
    EXPECT_EQ(p->m_bAvecMireMultiple, 1);
}

// Through the recording chart module: a bound control writes the chart's
// settings and series; a control that reads the record keeps the series as
// stored records and turns them into chart series when it binds; a series
// the module refused is not in the chart, so not in its record. A record
// read by a bound control replaces its chart series.
TEST(ChampGrapheEnregistrement, AvecLeModuleDeGraphes) {
    essai_graphe::Journal j;
    essai_graphe::CGrfEssai grf{&j};
    kvhost::AjouteService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE,
                          kvgraphe::NOM_GATE, 1, [&grf] { return static_cast<IGrfGate*>(&grf); });
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    {
        PGraphe p = pNouveau();
        // Three series, the second refused by the module (first byte 0xEE),
        // and a labels record.
        const uint8_t tabOctets[] = {3, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 1, 0,    0,   0,   0xEE, 3,   0,
                                     0, 0, 'x', 'y', 'z', 2, 0, 0, 0, 'L', 'M'};
        ASSERT_TRUE(p->SetSeries(tabOctets, sizeof tabOctets));
        p->SetContenuCharge(true);
        p->_DoInitGraphe();
        ASSERT_NE(p->pclGetGraphe(), nullptr);
        auto* pclGraphe = grf.pDernier;
        ASSERT_EQ(pclGraphe->tabSerie.size(), 2u);  // the refused one is absent
        pclGraphe->stAxes.dPasY = 12.5;             // a setting made in the chart
        pclGraphe->tabTexte[3] = L"Axe";

        CKVBuffer b;
        p->SerialiseGraphe(b);
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PGraphe q = pNouveau();
        ASSERT_EQ(nLit(*q, b), 0u);
        EXPECT_EQ(q->pclGetGraphe(), nullptr);
        EXPECT_EQ(q->m_stAxes.dPasY, 12.5);
        EXPECT_EQ(q->m_tabTexte[3], CTString(L"Axe"));
        EXPECT_EQ(q->nGetNbSeriesStockees(), 2);
        const std::vector<uint8_t> tabAttendu = {2, 0, 0, 0, 2,   0, 0, 0, 'a', 'b', 3, 0,
                                                 0, 0, 'x', 'y', 'z', 2, 0, 0, 0, 'L', 'M'};
        EXPECT_EQ(tabSeries(*q), tabAttendu);
        q->_DoInitGraphe();
        ASSERT_NE(grf.pDernier, pclGraphe);
        ASSERT_EQ(grf.pDernier->tabSerie.size(), 2u);
        EXPECT_EQ(static_cast<essai_graphe::CSerieEssai*>(grf.pDernier->tabSerie[1])->tabOctets,
                  (std::vector<uint8_t>{'x', 'y', 'z'}));
        EXPECT_EQ(q->nGetNbSeriesStockees(), 0);

        // p reads q's record while bound: its chart's series are replaced
        // (an empty labels record leaves the chart's labels in place).
        CKVBuffer b2;
        const uint8_t tabUne[] = {1, 0, 0, 0, 1, 0, 0, 0, 'u', 0, 0, 0, 0};
        ASSERT_TRUE(q->SetSeries(tabUne, sizeof tabUne));
        q->SerialiseGraphe(b2);
        b2.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        ASSERT_EQ(nLit(*p, b2), 0u);
        EXPECT_EQ(p->nGetNbSeriesVivantes(), 0);
        EXPECT_EQ(p->nGetNbSeriesStockees(), 1);
        p->_DoInitGraphe();
        EXPECT_EQ(p->nGetNbSeriesStockees(), 0);
        EXPECT_EQ(tabSeries(*p), (std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 'u', 2, 0, 0, 0, 'L', 'M'}));
    }
    CInformationDLL::ms_piLibShop = piAvant;
    kvhost::SupprimeService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE);
}
