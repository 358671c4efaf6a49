// The table of a window's layouts: the best-layout rules as a table of
// cases, the table read from the fixture writer's bytes and written back
// byte for byte, version 1, damaged tables that must leave the current
// layouts in place, and the interface by raw slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/agencement/Agencement.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/agencement/tests/DestAgencementEssai.h"

namespace test_table_agencement {

using namespace kvagcessai;
using kvabitest::AppelSlot;

struct STAgc {
    int nL, nH;
    uint32_t dwBits;
};

void Remplit(CTableAgencement& t, const std::vector<STAgc>& v) {
    for (const STAgc& a : v) {
        CAgencement* pcl = t._pclAjouteAgencement();
        pcl->SetTailleClient(a.nL, a.nH);
        pcl->vSetBitPlateforme(a.dwBits);
    }
}

TEST(TableAgencement, MeilleurAgencement) {
    struct Cas {
        const char* pszNom;
        std::vector<STAgc> vAgc;
        uint32_t dwBit;  // the platform bit asked
        int nL, nH;      // the target
        uint32_t dwOptions;
        int nAttendu;
    } const acas[] = {
        // 1. Platform first, whatever the size.
        {"only B for the platform", {{800, 600, 32}, {400, 300, 64}}, 64, 1024, 768, 0, 1},
        {"B not for the platform", {{800, 600, 0}, {5000, 5000, 32}}, 64, 9000, 9000, 0, 0},
        {"B not for the platform, A too big", {{5000, 5000, 0}, {400, 300, 32}}, 64, 1024, 768, 0, 0},
        // 2. Fitting in the target.
        {"B does not fit", {{800, 600, 0}, {1024, 768, 0}}, 32, 900, 700, 0, 0},
        {"only B fits", {{1280, 1024, 0}, {800, 600, 0}}, 32, 1024, 768, 0, 1},
        // Platform bit 16 skips the fit: the wider layout stays, its trigger
        // width being free.
        {"bit 32: the one that fits", {{2000, 300, 0}, {500, 300, 0}}, 32, 1024, 400, 8, 1},
        {"bit 16: no fit test", {{2000, 300, 0}, {500, 300, 0}}, 16, 1024, 400, 8, 0},
        // 3. Triggers, with the width free or not.
        {"free width: A's trigger accepts", {{1200, 300, 0}, {600, 500, 0}}, 32, 1000, 400, 8, 0},
        {"both triggers refuse: not larger wins", {{1200, 300, 0}, {600, 500, 0}}, 32, 1000, 400, 0, 1},
        // 4. Shape and area.
        {"same shape, triggers accept: larger B", {{800, 600, 0}, {1024, 768, 0}}, 32, 1280, 1024, 0, 1},
        {"same shape, triggers accept: smaller B", {{1024, 768, 0}, {800, 600, 0}}, 32, 1280, 1024, 0, 0},
        {"nothing fits: the smaller", {{1024, 768, 0}, {800, 600, 0}}, 32, 640, 480, 0, 1},
        {"same size: triggers accept", {{800, 600, 0}, {800, 600, 0}}, 32, 1024, 768, 0, 0},
        {"same size: triggers refuse", {{800, 600, 0}, {800, 600, 0}}, 32, 640, 480, 0, 1},
        {"portrait target: portrait B", {{800, 600, 0}, {600, 800, 0}}, 32, 1000, 1200, 0, 1},
        {"landscape target: landscape A", {{800, 600, 0}, {600, 800, 0}}, 32, 1200, 1000, 0, 0},
        {"square target: larger area", {{800, 600, 0}, {600, 900, 0}}, 32, 1000, 1000, 0, 1},
        {"square target: smaller area", {{800, 600, 0}, {500, 900, 0}}, 32, 1000, 1000, 0, 0},
        {"square layout is not landscape", {{800, 600, 0}, {700, 700, 0}}, 32, 900, 1000, 0, 1},
        // The candidate moves along the table.
        {"three layouts", {{800, 600, 0}, {1024, 768, 0}, {1280, 1024, 0}}, 32, 1100, 900, 0, 1},
        {"three layouts, all fit", {{800, 600, 0}, {1024, 768, 0}, {1280, 1024, 0}}, 32, 2000, 2000, 0, 2},
        // Only the design, or nothing.
        {"design only", {{5000, 5000, 32}}, 64, 10, 10, 0, 0},
        {"empty table", {}, 64, 10, 10, 0, 0},
    };
    for (const Cas& c : acas) {
        CTableAgencement t(nullptr);
        Remplit(t, c.vAgc);
        const STInfoRechAgencement st{c.dwBit, 0, 0, c.nL, c.nH, c.nL > c.nH ? 1 : 0, c.dwOptions};
        EXPECT_EQ(t.nRechercheMeilleurAgencement(st), c.nAttendu) << c.pszNom;
    }
}

TEST(TableAgencement, TableDuDesignSeul) {
    CTableAgencement t(nullptr);
    EXPECT_TRUE(t.bEstvide());
    Remplit(t, {{800, 600, 0}});
    EXPECT_TRUE(t.bEstvide());
    // Through the public record: platform number 2, any target.
    for (const STIInfoRechAgc& st : {STIInfoRechAgc{2, 0, 0, 0, 10, 10}, STIInfoRechAgc{6, 0, 0, 1, 9999, 9999}})
        EXPECT_EQ(t.vnRechercheMeilleurAgencement(st), 0);
    Remplit(t, {{1024, 768, 64}});
    EXPECT_FALSE(t.bEstvide());
    // The platform number goes through the older enumeration: 2 is bit 64.
    EXPECT_EQ(t.vnRechercheMeilleurAgencement(STIInfoRechAgc{2, 0, 0, 1, 1024, 768}), 1);
    EXPECT_EQ(t.vnRechercheMeilleurAgencement(STIInfoRechAgc{1, 0, 0, 1, 1024, 768}), 0);
}

TEST(TableAgencement, FixtureLueEtReecrite) {
    const std::vector<uint8_t> v = vFixture("table7");
    CDestEssai d;
    d.pclAjouteChamp(0x101);
    d.pclAjouteChamp(0x102);
    CTableAgencement t(&d);
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    t.DeserialiseTabAgc(b);
    EXPECT_EQ(b.nGetOffset(), v.size());
    ASSERT_EQ(t.vnGetNbAgencement(), 3);
    EXPECT_EQ(t.nGetAgencementCourant(), 1);
    CAgencement* a1 = t.pclGetAgencement(1);
    EXPECT_EQ(std::wstring(a1->vpszGetLibelle()), L"Tablette");
    EXPECT_EQ(a1->nGetLargeur(), 1024);
    EXPECT_EQ(a1->vnGetBitPlateforme(), 0x60u);
    EXPECT_EQ(a1->vnGetDpi(), 144);
    EXPECT_EQ(a1->eGetOrientation(), IAgencement::eORIENTATION_PAYSAGE);
    EXPECT_EQ(std::wstring(t.pclGetAgencement(2)->vpszGetLibelle()), L"Téléphone");
    STInfoPlateformeAgencement st{};
    t.pclGetAgencement(0)->vGetInfoPlateforme(&st);
    EXPECT_EQ(st.nValeurPlateforme1, 3);
    EXPECT_EQ(st.nValeurPlateforme2, 4);
    for (int i = 0; i < t.vnGetNbAgencement(); ++i) EXPECT_EQ(t.pclGetAgencement(i)->piGetDest(), &d);

    // Written back (the further value is not read, the fixture's is 7): the
    // same bytes.
    t.pclGetAgencement(0)->SetValeurSuppl(7);
    CKVBuffer w;
    t.SerialiseTabAgc(w);
    EXPECT_EQ(vOctets(w), v);
    // Once resolved, a control the window lacks keeps its stored identity.
    t.RestaurePtrChampFromQID();
    CKVBuffer w2;
    t.SerialiseTabAgc(w2);
    const std::vector<uint8_t> v2 = vOctets(w2);
    EXPECT_EQ(v2.size(), v.size());
    const uint8_t abyID[8] = {0x99, 0x09, 0, 0, 0, 0, 0, 0};
    EXPECT_NE(std::search(v2.begin(), v2.end(), abyID, abyID + 8), v2.end());
}

TEST(TableAgencement, Version1GardeLAgencementCourant) {
    const std::vector<uint8_t> v = vFixture("table_v1");
    CTableAgencement t(nullptr);
    t.SetAgencementCourant(5);
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    t.DeserialiseTabAgc(b);
    EXPECT_EQ(t.vnGetNbAgencement(), 2);
    EXPECT_EQ(t.nGetAgencementCourant(), 5);
    EXPECT_EQ(b.nGetOffset(), v.size());
    EXPECT_EQ(t.pclGetAgencement(1)->nGetHauteur(), 240);
}

TEST(TableAgencement, TableEndommageeLaisseLesAgencements) {
    // A window that already holds two layouts, current 1.
    const std::vector<uint8_t> vBonne = vFixture("table7");
    struct Cas {
        std::string sNom;
        std::vector<uint8_t> v;
        unsigned nErreur;
    };
    std::vector<Cas> vcas = {
        {"version 3", vFixture("version3"), 10084},
        {"count past the bytes", vFixture("compte_enorme"), 10011},
        {"control tables past the bytes", vFixture("tables_enormes"), 10011},
        {"layout size too small", vFixture("v7_taille_courte"), 10011},
        {"version 0", {0, 0, 0, 0, 0, 0, 0, 0}, 10014},
    };
    // Every cut of a good table.
    for (size_t n = 0; n < vBonne.size(); ++n)
        vcas.push_back({"cut at " + std::to_string(n), std::vector<uint8_t>(vBonne.begin(), vBonne.begin() + n), 10011});
    for (const Cas& c : vcas) {
        CTableAgencement t(nullptr);
        Remplit(t, {{800, 600, 0}, {400, 300, 64}});
        t.SetAgencementCourant(1);
        CAgencement* p0 = t.pclGetAgencement(0);
        CAgencement* p1 = t.pclGetAgencement(1);
        CKVBuffer b;
        b.SetAll(c.v.data(), c.v.size());
        ASSERT_EQ(nErreur([&] { t.DeserialiseTabAgc(b); }), c.nErreur) << c.sNom;
        ASSERT_EQ(t.vnGetNbAgencement(), 2) << c.sNom;
        ASSERT_EQ(t.pclGetAgencement(0), p0) << c.sNom;
        ASSERT_EQ(t.pclGetAgencement(1), p1) << c.sNom;
        ASSERT_EQ(p0->nGetLargeur(), 800) << c.sNom;
        ASSERT_EQ(t.nGetAgencementCourant(), 1) << c.sNom;
        ASSERT_EQ(b.nGetOffset(), b.nGetSize()) << c.sNom;
    }

    // Words of a newer layout writer inside the size are skipped: the table
    // ends where it was written, before the bytes that follow it.
    const std::vector<uint8_t> v = vFixture("v7_suite");
    CTableAgencement t(nullptr);
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    t.DeserialiseTabAgc(b);
    EXPECT_EQ(t.vnGetNbAgencement(), 1);
    EXPECT_EQ(t.nGetAgencementCourant(), 0);
    EXPECT_EQ(b.nGetRemaining(), 4u);
}

TEST(TableAgencement, InterfaceParSlot) {
    CDestEssai d;
    CObjetAPCodeOBJ* pclChamp = d.pclAjouteChamp(0x101);
    IObjetAPCodeOBJ* piChamp = pclChamp->PIGetObjetAPCodeOBJ();
    CTableAgencement t(&d);
    void* p = static_cast<ITableAgencement*>(&t);

    auto* pi = AppelSlot<IAgencement*>(p, 2);
    ASSERT_NE(pi, nullptr);
    static_cast<CAgencement*>(pi)->SetTailleClient(800, 600);
    pi->Release();
    EXPECT_EQ(AppelSlot<int>(p, 0), 1);
    IAgencement* pi0 = AppelSlot<IAgencement*>(p, 1, 0);
    EXPECT_EQ(pi0, static_cast<IAgencement*>(t.pclGetAgencement(0)));
    pi0->Release();
    EXPECT_EQ(AppelSlot<IAgencement*>(p, 1, 1), nullptr);
    // Inserted in front: the table takes its own reference.
    auto* pclNouveau = new CAgencement(&d, nullptr);
    pclNouveau->SetTailleClient(1024, 768);
    AppelSlot<void>(p, 4, 0, pclNouveau);
    EXPECT_EQ(t.pclGetAgencement(0), pclNouveau);
    EXPECT_EQ(pclNouveau->pclGetTable(), &t);
    EXPECT_EQ(pclNouveau->nGetRefCount(), 2);
    pclNouveau->Release();
    // The controls of layout 0.
    pclNouveau->vSetChampEtPropVal(pclChamp, 30, Entier(4));
    EXPECT_EQ(AppelSlot<int>(p, 5), 1);
    IObjetAPCodeOBJ* piLu = AppelSlot<IObjetAPCodeOBJ*>(p, 6, 0);
    ASSERT_NE(piLu, nullptr);
    EXPECT_EQ(piLu->vpclGetObjetAPCodeOBJ(), pclChamp);
    piLu->vRelease();
    EXPECT_TRUE(AppelSlot<bool>(p, 7, piChamp, 30));
    EXPECT_FALSE(AppelSlot<bool>(p, 7, piChamp, 31));
    t.pclGetAgencement(1)->vSetChampEtPropVal(pclChamp, 31, Entier(5));
    AppelSlot<void>(p, 9, piChamp, 30);
    EXPECT_FALSE(t.bChampEtPropExiste(pclChamp, 30));
    EXPECT_EQ(t.pclGetAgencement(1)->vnGetNbAssocChamp(pclChamp), 1);
    AppelSlot<void>(p, 8, piChamp);
    EXPECT_EQ(t.pclGetAgencement(1)->vnGetNbAssocChamp(pclChamp), 0);
    t.pclGetAgencement(1)->vSetChampEtPropVal(pclChamp, 31, Entier(5));
    AppelSlot<void>(p, 11, 0);
    EXPECT_EQ(t.pclGetAgencement(0)->nNGetNbChamp(), 0);
    EXPECT_EQ(t.pclGetAgencement(1)->nNGetNbChamp(), 0);
    // The choice: layout 1 (800 x 600) is the one that fits 900 x 700.
    const STIInfoRechAgc st{1, 0, 0, 1, 900, 700};
    EXPECT_EQ(AppelSlot<int>(p, 10, &st), 1);
    AppelSlot<void>(p, 3, 0);
    EXPECT_EQ(t.vnGetNbAgencement(), 1);
    EXPECT_EQ(t.pclGetAgencement(0)->nGetLargeur(), 800);
    piChamp->vRelease();
}

}  // namespace test_table_agencement
