// One window layout: the platform bits of older records, triggers, its
// record written and read back, records cut short or with a wrong size,
// the override tables and their resolution against the window's controls,
// and its interface by raw slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/agencement/Agencement.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/agencement/tests/DestAgencementEssai.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_agencement {

using namespace kvagcessai;
using kvabitest::AppelSlot;

// The first layout record of a fixture table (after its version and count).
std::vector<uint8_t> vPremierAgencement(const char* pszFichier) {
    std::vector<uint8_t> v = vFixture(pszFichier);
    return std::vector<uint8_t>(v.begin() + std::min<size_t>(8, v.size()), v.end());
}

CAny Binaire(const std::vector<uint8_t>& v) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLBIN);
    if (!v.empty()) cl.SetValue(v.data(), static_cast<TAILLEANY>(v.size()));
    return cl;
}

std::vector<uint8_t> vOctetsBinaire(const CAny& cl) {
    TAILLEANY n = 0;
    const void* p = nullptr;
    cl.nGetDataSize(&n);
    cl.nGetDataAdr(&p);
    const auto* pby = static_cast<const uint8_t*>(p);
    return n > 0 ? std::vector<uint8_t>(pby, pby + n) : std::vector<uint8_t>{};
}

// A layout's fields and overrides as text, to compare two layouts.
std::string sResume(CAgencement& a) {
    STInfoPlateformeAgencement st{};
    a.vGetInfoPlateforme(&st);
    std::string s;
    for (const wchar_t* p = a.vpszGetLibelle(); p && *p; ++p) s += static_cast<char>(*p & 0x7F);
    s += " " + std::to_string(a.nGetLargeur()) + "x" + std::to_string(a.nGetHauteur()) + " bits " +
         std::to_string(st.dwBitPlateforme) + " dpi " + std::to_string(st.nDpi) + " v " +
         std::to_string(st.nValeurPlateforme1) + "," + std::to_string(st.nValeurPlateforme2) + " o " +
         std::to_string(a.eGetOrientation());
    for (int i = 0; i < a.nNGetNbChamp(); ++i) {
        CTabAssocChampPropVal* t = a.pclGetTableAssocAt(i);
        s += " [" + std::to_string(t->qwGetID());
        for (int j = 0; j < t->nGetNbAssoc(); ++j) {
            const CAssocPropVal* o = t->pclGetAssoc(j);
            s += " " + std::to_string(o->m_nPropriete) + "=";
            if (o->m_nPropriete == 284) {
                for (uint8_t b : vOctetsBinaire(o->m_clValeur)) s += std::to_string(b) + ".";
            } else {
                s += std::to_string(nGetINTFromCAny(o->m_clValeur));
            }
        }
        s += "]";
    }
    return s;
}

TEST(Agencement, PlateformeDesAnciensEnregistrements) {
    // Platform numbers 1..6 map to 32, 64, 0, 128, 512, 16; any other to 0.
    const uint32_t adwAttendu[] = {0, 32, 64, 0, 128, 512, 16, 0};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(CAgencement::nGetBitPlateformeFromEnum(n), adwAttendu[n]) << n;
    EXPECT_EQ(CAgencement::nGetBitPlateformeFromEnum(-1), 0u);

    struct Cas {
        const char* pszFichier;
        uint32_t dwBitsAvant;  // what the layout held before
        uint32_t dwBits;
        int eOrientation;
    } const acas[] = {
        {"v5_plateforme2", 0, 64, 2},    // older number 2, multi-platform flag 0
        {"v5_multi", 0x40, 0, 2},        // the flag set: all platforms
        {"v5_plateforme3", 0, 0, 2},     // number 3 has no bit
        {"v3_plateforme6", 0, 16, 1},    // version 3: no flag, number 6
        {"v6_bits", 0, 0x280, 2},        // from version 6 the bits themselves
        {"table_v1", 0x200, 0x200, 2},   // version 1: the bits are kept
    };
    for (const Cas& c : acas) {
        const std::vector<uint8_t> v = vPremierAgencement(c.pszFichier);
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        CAgencement a(nullptr, nullptr);
        a.vSetBitPlateforme(c.dwBitsAvant);
        ASSERT_EQ(nErreur([&] { a.DeserialiseAgc(b); }), 0u) << c.pszFichier;
        EXPECT_EQ(a.vnGetBitPlateforme(), c.dwBits) << c.pszFichier;
        EXPECT_EQ(a.eGetOrientation(), c.eOrientation) << c.pszFichier;
    }
}

TEST(Agencement, PlateformesEtDeclencheurs) {
    CAgencement a(nullptr, nullptr);
    // Bits 0: every platform bit, even 0.
    for (uint32_t dw : {0u, 16u, 32u, 64u, 128u, 512u}) EXPECT_TRUE(a.bEstOKpourBitPlt(dw)) << dw;
    a.vSetBitPlateforme(32 | 64);
    EXPECT_TRUE(a.bEstOKpourBitPlt(64));
    EXPECT_TRUE(a.bEstOKpourBitPlt(64 | 16));
    EXPECT_FALSE(a.bEstOKpourBitPlt(16));
    EXPECT_FALSE(a.bEstOKpourBitPlt(0));

    struct Cas {
        int nL, nH;      // the layout's size, the trigger
        int nCX, nCY;    // the size asked
        bool bOK;
    } const acas[] = {
        {0, 0, 0, 0, true},          {0, 900, 10, 10, true},  // width 0: every size passes
        {800, 600, 800, 600, true},  {800, 600, 800, 599, false},
        {800, 600, 799, 600, false}, {800, 600, 5000, 5000, true},
    };
    for (const Cas& c : acas) {
        a.SetTailleClient(c.nL, c.nH);
        EXPECT_EQ(a.bTriggerTailleOK(tagSIZE{c.nCX, c.nCY}), c.bOK) << c.nL << "x" << c.nH << " " << c.nCX << "x" << c.nCY;
    }

    STInfoRechAgencement st{};
    CAgencement::sInitInfoRechAgencement(2, tagSIZE{600, 800}, &st);
    EXPECT_EQ(st.dwBitPlateforme, 64u);
    EXPECT_EQ(st.eOrientation, 0);
    EXPECT_EQ(st.nLargeur, 600);
    EXPECT_EQ(st.dwOptions, 0u);
    CAgencement::sInitInfoRechAgencement(1, tagSIZE{800, 800}, &st);
    EXPECT_EQ(st.eOrientation, 1);
}

TEST(Agencement, TailleSansLeCadreDeLEditeur) {
    CDestEssai d;
    d.nCadreL = 8;
    d.nCadreH = 30;
    CAgencement a(&d, nullptr);
    a.vSetTailleFen(tagSIZE{800, 600});
    EXPECT_EQ(a.nGetLargeur(), 792);
    EXPECT_EQ(a.nGetHauteur(), 570);
    tagSIZE st{};
    a.vGetTailleFen(&st);
    EXPECT_EQ(st.cx, 800);
    EXPECT_EQ(st.cy, 600);
    // A negative frame counts as none when storing, not when giving back.
    d.nCadreL = -4;
    a.vSetTailleFen(tagSIZE{800, 600});
    EXPECT_EQ(a.nGetLargeur(), 800);
    a.vGetTailleFen(&st);
    EXPECT_EQ(st.cx, 796);
}

TEST(Agencement, EcritEtRelu) {
    CDestEssai d;
    CChampEssai* pclA = d.pclAjouteChamp(0x101);
    CChampEssai* pclB = d.pclAjouteChamp(0x102);
    CAgencement a(&d, nullptr);
    a.vSetLibelle(L"Paysage");
    a.SetTailleClient(1024, 768);
    a.vSetBitPlateforme(0x60);
    a.SetValeurSuppl(9);
    a.SetDpi(144);
    a.SetValeursPlateforme(-1, 5);
    a.SetOrientation(IAgencement::eORIENTATION_PAYSAGE);
    a.vSetChampEtPropVal(pclA, 30, Entier(12));
    a.vSetChampEtPropVal(pclA, 284, Binaire({9, 8, 7}));
    a.vSetChampEtPropVal(pclB, 73, Entier(0));
    a.vSetChampEtPropVal(pclB, 284, CAny());  // not binary: written with no byte

    CKVBuffer b;
    a.SerialiseAgc(b);
    const std::vector<uint8_t> v = vOctets(b);
    // The size field: the last 24 bytes, counting itself.
    ASSERT_GE(v.size(), 24u);
    uint32_t nTaille = 0;
    std::memcpy(&nTaille, v.data() + v.size() - 24, 4);
    EXPECT_EQ(nTaille, 24u);

    CAgencement r(&d, nullptr);
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    r.DeserialiseAgc(b);
    EXPECT_EQ(b.nGetOffset(), v.size());
    r.RestaurePtrChampFromQID();
    const std::string sAttendu = "Paysage 1024x768 bits 96 dpi 144 v -1,5 o 1";
    EXPECT_EQ(sResume(r).substr(0, sAttendu.size()), sAttendu);
    EXPECT_EQ(sResume(r), sResume(a));
    EXPECT_NE(sResume(a).find("[257 30=12 284=9.8.7.]"), std::string::npos) << sResume(a);
    EXPECT_NE(sResume(a).find("[258 73=0 284=]"), std::string::npos) << sResume(a);
    // The further value is written but not read back.
    EXPECT_EQ(r.nGetValeurSuppl(), 0);
    r.SetValeurSuppl(9);
    CKVBuffer b2;
    r.SerialiseAgc(b2);
    EXPECT_EQ(vOctets(b2), v);
}

TEST(Agencement, EnregistrementsEndommages) {
    // Cut short anywhere: 10011, the layout unchanged.
    const std::vector<uint8_t> v = vPremierAgencement("table7");
    CAgencement a0(nullptr, nullptr);
    CKVBuffer bComplet;
    bComplet.SetAll(v.data(), v.size());
    a0.DeserialiseAgc(bComplet);
    const size_t nRecord = bComplet.nGetOffset();
    for (size_t n = 0; n < nRecord; ++n) {
        CAgencement a(nullptr, nullptr);
        a.vSetLibelle(L"Avant");
        a.SetTailleClient(1, 2);
        CKVBuffer b;
        b.SetAll(v.data(), n);
        ASSERT_EQ(nErreur([&] { a.DeserialiseAgc(b); }), 10011u) << n;
        ASSERT_EQ(sResume(a), "Avant 1x2 bits 0 dpi 96 v 0,0 o 2") << n;
        ASSERT_LE(b.nGetOffset(), b.nGetSize());
    }

    struct Cas {
        const char* pszNom;
        uint32_t nVersion;
        unsigned nErreur;
    } const acas[] = {{"version 0", 0, 10014}, {"version 8", 8, 10084}, {"version 7", 7, 0}};
    for (const Cas& c : acas) {
        std::vector<uint8_t> w(v.begin(), v.begin() + static_cast<long>(nRecord));
        std::memcpy(w.data(), &c.nVersion, 4);
        CKVBuffer b;
        b.SetAll(w.data(), w.size());
        CAgencement a(nullptr, nullptr);
        EXPECT_EQ(nErreur([&] { a.DeserialiseAgc(b); }), c.nErreur) << c.pszNom;
        // Whatever the error, the reader at the end of the data.
        if (c.nErreur) EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << c.pszNom;
    }

    // A size field below the bytes its fields take: 10011, nothing taken.
    {
        const std::vector<uint8_t> w = vPremierAgencement("v7_taille_courte");
        CKVBuffer b;
        b.SetAll(w.data(), w.size());
        CAgencement a(nullptr, nullptr);
        EXPECT_EQ(nErreur([&] { a.DeserialiseAgc(b); }), 10011u);
        EXPECT_EQ(a.nGetLargeur(), 0);
    }
    // An override table count the bytes cannot hold: 10011 before anything
    // is sized by it.
    {
        const std::vector<uint8_t> w = vPremierAgencement("tables_enormes");
        CKVBuffer b;
        b.SetAll(w.data(), w.size());
        CAgencement a(nullptr, nullptr);
        EXPECT_EQ(nErreur([&] { a.DeserialiseAgc(b); }), 10011u);
        EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    }
}

TEST(Agencement, EnregistrementsSeulsDeChaqueVersion) {
    // Single records as the fixture writer makes them, read into a layout
    // whose platform bits are 5 before: versions 1 and 2 keep them, 3 to 5
    // take them from the older platform number unless the multi-platform
    // flag is set, from 6 they are read.
    struct Cas {
        const char* pszFichier;
        const char* pszResume;  // sResume after reading, or the layout unchanged
        unsigned nErreur;
    } const acas[] = {
        {"agc_v1", "Un 640x480 bits 5 dpi 120 v 0,0 o 2 [257 11=300]", 0},
        {"agc_v2", "Deux 320x240 bits 5 dpi 96 v 5,6 o 2", 0},
        {"agc_v3", " 10x20 bits 16 dpi 96 v 0,0 o 1", 0},
        {"agc_v4_multi", " 10x20 bits 0 dpi 96 v 0,0 o 0", 0},
        {"agc_v5_plateforme2", " 10x10 bits 64 dpi 96 v 0,0 o 2", 0},
        {"agc_v5_multi", " 10x10 bits 0 dpi 96 v 0,0 o 2", 0},
        {"agc_v5_plateforme3", " 10x10 bits 0 dpi 96 v 0,0 o 2", 0},
        {"agc_v6", " 10x10 bits 640 dpi 96 v 0,0 o 1", 0},
        {"agc_v7", "Tablette 1024x768 bits 96 dpi 144 v 3,4 o 1 [257 30=10 284=1.2.3.] [258 73=0]", 0},
        // Counts past the bytes left: 10011 before anything is sized by
        // them, the layout as it was, the reader at the record's end.
        {"agc_tables_enormes", "Avant 1x2 bits 5 dpi 96 v 0,0 o 2", 10011},
        {"agc_surcharges_enormes", "Avant 1x2 bits 5 dpi 96 v 0,0 o 2", 10011},
        {"agc_style_enorme", "Avant 1x2 bits 5 dpi 96 v 0,0 o 2", 10011},
    };
    for (const Cas& c : acas) {
        const std::vector<uint8_t> v = vFixtureAgc(c.pszFichier);
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        CAgencement a(nullptr, nullptr);
        a.vSetLibelle(L"Avant");
        a.SetTailleClient(1, 2);
        a.vSetBitPlateforme(5);
        EXPECT_EQ(nErreur([&] { a.DeserialiseAgc(b); }), c.nErreur) << c.pszFichier;
        EXPECT_EQ(sResume(a), c.pszResume) << c.pszFichier;
        EXPECT_EQ(b.nGetOffset(), v.size()) << c.pszFichier;
        if (c.nErreur) continue;
        // Written back in version 7 and read again: the same layout.
        CKVBuffer b2;
        a.SerialiseAgc(b2);
        b2.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CAgencement r(nullptr, nullptr);
        r.DeserialiseAgc(b2);
        EXPECT_EQ(sResume(r), sResume(a)) << c.pszFichier;
    }
}

namespace {
class CVisiteurEssai : public IVisitSurchargeAgencement {
public:
    void vVisite(CObjetAPCodeOBJ* pclChamp, CAssocPropVal* pclSurcharge) override {
        s += std::to_string(pclChamp->qwGetID()) + ":" + std::to_string(pclSurcharge->m_nPropriete) + " ";
    }
    std::string s;
};
}  // namespace

TEST(Agencement, SurchargesEtControles) {
    CDestEssai d;
    CChampEssai* pclA = d.pclAjouteChamp(0x101);
    CChampEssai* pclB = d.pclAjouteChamp(0x102);
    CTableAgencement t(&d);
    CAgencement* p0 = t._pclAjouteAgencement();
    CAgencement* p1 = t._pclAjouteAgencement();

    // An override creates the control's table in every layout of the window.
    p1->vSetChampEtPropVal(pclA, 11, Entier(200));
    EXPECT_EQ(p0->nNGetNbChamp(), 1);
    EXPECT_EQ(p0->vnGetNbAssocChamp(pclA), 0);
    EXPECT_EQ(p1->vnGetNbAssocChamp(pclA), 1);
    // The same property again replaces the value.
    p1->vSetChampEtPropVal(pclA, 11, Entier(300));
    p1->vSetChampEtPropVal(pclA, 73, Entier(1));
    int nProp = 0;
    CAny cl;
    p1->vGetAssocChampAt(pclA, 0, &nProp, &cl);
    EXPECT_EQ(nProp, 11);
    EXPECT_EQ(nGetINTFromCAny(cl), 300);
    p1->vGetAssocChampAt(pclA, 2, &nProp, &cl);
    EXPECT_EQ(nProp, -1);
    EXPECT_TRUE(p1->bPossedePropSurChamp(73, pclA, &cl));
    EXPECT_EQ(nGetINTFromCAny(cl), 1);
    EXPECT_FALSE(p1->bPossedePropSurChamp(73, pclB, &cl));
    EXPECT_FALSE(p0->bChampEtPropExiste(pclA, 11));
    EXPECT_TRUE(p1->bChampEtPropExiste(pclA, 11));

    // Removing the last override of a control removes its table.
    p1->SupprimetSurchargeChampEtProp(pclA, 11);
    EXPECT_EQ(p1->nNGetNbChamp(), 1);
    p1->SupprimetSurchargeChampEtProp(pclA, 73);
    EXPECT_EQ(p1->nNGetNbChamp(), 0);

    // The controls: read tables hold identities only until resolved; one the
    // window does not have stays unresolved, is never visited and keeps its
    // identity in the record.
    const std::vector<uint8_t> v = vFixture("table7");
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    t.DeserialiseTabAgc(b);
    CAgencement* pclT = t.pclGetAgencement(1);
    ASSERT_EQ(pclT->nNGetNbChamp(), 2);
    EXPECT_EQ(pclT->pclGetTableAssocAt(0)->pclGetChamp(), nullptr);
    t.RestaurePtrChampFromQID();
    EXPECT_EQ(d.vDemandes, (std::vector<uint64_t>{0x101, 0x102, 0x999}));
    EXPECT_EQ(pclT->vnGetNbAssocChamp(pclB), 2);
    CVisiteurEssai vis;
    t.VisiteToutSurchargeAgencement(&vis);
    EXPECT_EQ(vis.s, "257:30 257:11 258:73 258:284 ");
    IObjetAPCodeOBJ* pi = t.vpiGetChampAt(0);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), pclA);
    pi->vRelease();

    // Removing a control drops its overrides in every layout.
    t.DeleteChamp(pclB);
    EXPECT_EQ(pclT->vnGetNbAssocChamp(pclB), 0);
    EXPECT_EQ(pclT->nNGetNbChamp(), 1);
    t.vDeleteChampParIndice(0);
    EXPECT_EQ(pclT->nNGetNbChamp(), 0);
    EXPECT_EQ(t.pclGetAgencement(0)->nNGetNbChamp(), 0);
}

// Overrides written for many controls in a shuffled order and in creation
// order give the same tables, in the order of the controls' addresses (the
// order the look-ups search), each control finding its own value; tables
// read from a record and not yet resolved are in the record's order, and a
// control added then still finds its table once they are resolved.
TEST(Agencement, TablesDansLOrdreQuelQueSoitLOrdreDesEcritures) {
    CDestEssai d;
    std::vector<CObjetAPCodeOBJ*> vChamps;
    for (uint64_t i = 0; i < 300; ++i) vChamps.push_back(d.pclAjouteChamp(0x1000 + i));
    CTableAgencement t(&d);
    CAgencement* pclEnOrdre = t._pclAjouteAgencement();
    CAgencement* pclMelange = t._pclAjouteAgencement();
    std::vector<size_t> vOrdre(vChamps.size());
    for (size_t i = 0; i < vOrdre.size(); ++i) vOrdre[i] = (i * 7919) % vOrdre.size();
    for (size_t i : vOrdre) pclMelange->vSetChampEtPropVal(vChamps[i], 30, Entier(static_cast<int32_t>(i)));
    for (size_t i = 0; i < vChamps.size(); ++i) pclEnOrdre->vSetChampEtPropVal(vChamps[i], 31, Entier(static_cast<int32_t>(i)));
    std::vector<CObjetAPCodeOBJ*> vAttendu = vChamps;
    std::sort(vAttendu.begin(), vAttendu.end(), std::less<CObjetAPCodeOBJ*>());
    for (CAgencement* pcl : {pclEnOrdre, pclMelange}) {
        ASSERT_EQ(pcl->nNGetNbChamp(), static_cast<int>(vChamps.size()));
        for (int i = 0; i < pcl->nNGetNbChamp(); ++i) EXPECT_EQ(pcl->pclGetTableAssocAt(i)->pclGetChamp(), vAttendu[size_t(i)]) << i;
    }
    for (size_t i = 0; i < vChamps.size(); ++i) {
        CAny cl;
        ASSERT_TRUE(pclMelange->bPossedePropSurChamp(30, vChamps[i], &cl)) << i;
        EXPECT_EQ(nGetINTFromCAny(cl), static_cast<int>(i));
        ASSERT_TRUE(pclEnOrdre->bPossedePropSurChamp(31, vChamps[i], &cl)) << i;
        EXPECT_EQ(nGetINTFromCAny(cl), static_cast<int>(i));
        EXPECT_FALSE(pclEnOrdre->bChampEtPropExiste(vChamps[i], 30));
    }

    // A record's tables, unresolved: a control's new table joins them, and
    // all are found once resolved.
    const std::vector<uint8_t> v = vFixture("table7");
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    CDestEssai d2;
    d2.pclAjouteChamp(0x101);
    CChampEssai* pclB = d2.pclAjouteChamp(0x102);
    CChampEssai* pclNouveau = d2.pclAjouteChamp(0x103);
    CTableAgencement t2(&d2);
    t2.DeserialiseTabAgc(b);
    CAgencement* pclLu = t2.pclGetAgencement(1);
    ASSERT_NE(pclLu, nullptr);
    pclLu->vSetChampEtPropVal(pclNouveau, 30, Entier(5));
    t2.RestaurePtrChampFromQID();
    EXPECT_EQ(pclLu->vnGetNbAssocChamp(pclB), 2);
    EXPECT_TRUE(pclLu->bChampEtPropExiste(pclNouveau, 30));
}

TEST(Agencement, InterfaceParSlot) {
    CDestEssai d;
    CObjetAPCodeOBJ* pclChamp = d.pclAjouteChamp(0x101);
    CTableAgencement t(&d);
    IAgencement* pi = t.vpiAjouteAgencement();
    auto* pcl = static_cast<CAgencement*>(pi);
    void* p = pi;

    EXPECT_EQ(AppelSlot<int32_t>(p, 2), 3);  // the table's, the caller's, this one
    EXPECT_EQ(AppelSlot<int32_t>(p, 3), 2);
    AppelSlot<void>(p, 5, L"Haut");
    EXPECT_EQ(std::wstring(AppelSlot<const wchar_t*>(p, 4)), L"Haut");
    t.SetAgencementCourant(-1);
    AppelSlot<void>(p, 6);
    EXPECT_EQ(t.nGetAgencementCourant(), 0);
    const CAny clValeur = Entier(7);
    AppelSlot<void>(p, 7, pclChamp, 11, &clValeur);
    EXPECT_EQ(AppelSlot<int>(p, 8, pclChamp), 1);
    int nProp = 0;
    CAny cl;
    AppelSlot<void>(p, 9, pclChamp, 0, &nProp, &cl);
    EXPECT_EQ(nProp, 11);
    EXPECT_EQ(nGetINTFromCAny(cl), 7);
    AppelSlot<void>(p, 10, static_cast<void*>(nullptr));
    EXPECT_EQ(AppelSlot<ITableAgencement*>(p, 11), static_cast<ITableAgencement*>(&t));
    const tagSIZE stTaille{640, 480};
    AppelSlot<void>(p, 12, &stTaille);
    tagSIZE st{};
    AppelSlot<void>(p, 13, &st);
    EXPECT_EQ(st.cx, 640);
    EXPECT_EQ(pcl->nGetHauteur(), 480);
    AppelSlot<void>(p, 14, static_cast<void*>(nullptr));
    EXPECT_EQ(AppelSlot<void*>(p, 15), nullptr);
    AppelSlot<void>(p, 16, static_cast<int32_t>(IAgencement::eORIENTATION_PORTRAIT));
    EXPECT_EQ(AppelSlot<int32_t>(p, 17), 0);
    EXPECT_EQ(AppelSlot<int>(p, 18), 96);
    AppelSlot<void>(p, 19, true);
    EXPECT_FALSE(AppelSlot<bool>(p, 20));
    AppelSlot<void>(p, 22, 0x80u);
    STInfoPlateformeAgencement stInfo{};
    AppelSlot<void>(p, 21, &stInfo);
    EXPECT_EQ(stInfo.dwBitPlateforme, 0x80u);
    EXPECT_EQ(stInfo.nDpi, 96);
    EXPECT_EQ(AppelSlot<uint32_t>(p, 23), 0x80u);
    pi->Release();
}

}  // namespace test_agencement
