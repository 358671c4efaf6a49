// The progress bar control: clamping and the fill percentage, the bounds,
// the value update with its throttled redraws, the bar rectangles, the dial
// angles, the progress interface and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampJauge.h"
#include "gui/controles/ControleurChampJauge_Win32.h"
#include "gui/style/StyleJauge.h"
#include "gui/valeurs/ValeursOBJ.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_champjauge {

// A gauge that is alive without a widget and counts its redraws.
class CJaugeEssai : public CChampJauge {
public:
    bool bVivantEssai = true;
    int nInvalidations = 0;
    bool bVivant() override { return bVivantEssai; }
    void Invalidate(const tagRECT*, unsigned) override { nInvalidations++; }
};

struct Lache {
    void operator()(CChampJauge* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PJauge = std::unique_ptr<CJaugeEssai, Lache>;

PJauge pNouvelle() {
    auto* p = new CJaugeEssai();
    EXPECT_GE(p->hResInit(), 0);
    return PJauge(p);
}

CAny clReel(double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    return a;
}

double dValeur(CChampJauge& c) {
    CAny r;
    c.xGet_PropValeur(&r, nullptr);
    return dGetDOUBLEFromCAny(r);
}

unsigned nLit(CChampJauge& c, CKVBuffer& b) {
    try {
        c._vDeserialize(b, COptionsDeserializeObj{1});
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

// The clamping step as a table: bounds, symmetric mode, value written, the
// value read back and the fill percentage.
TEST(ChampJauge, BornageEtPourcentage) {
    struct Cas {
        double dMin, dMax;
        int nSymetrique;
        double dEcrit, dLu;
        int nPourcentage;
    };
    const Cas tab[] = {
        {0, 100, 0, 150, 100, 100},    {0, 100, 0, -20, 0, 0},      {0, 3, 0, 1, 1, 33},
        {0, 100, 1, -50, -50, -50},    {0, 100, 1, -250, -100, -100}, {-100, 100, 1, 100, 100, 50},
        {-100, 100, 1, -100, -100, -50}, {0, 100, 2, -50, -50, 0},   {0, 100, 0, 99.99, 99.99, 99},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.dEcrit);
        PJauge p = pNouvelle();
        p->SetBorneMax(c.dMax);
        p->SetOrigine(c.dMin);
        p->SetSymetrique(c.nSymetrique);
        p->xSet_PropValeur(clReel(c.dEcrit), nullptr);
        EXPECT_DOUBLE_EQ(dValeur(*p), c.dLu);
        EXPECT_EQ(p->nGetPourcentage(), c.nPourcentage);
    }
    // Not a number and infinities never reach an integer conversion.
    PJauge p = pNouvelle();
    p->SetJauge(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(p->nGetPourcentage(), 0);
    p->SetJauge(std::numeric_limits<double>::infinity());
    EXPECT_EQ(p->nGetPourcentage(), 100);
}

// Bounds that would cross are refused; BorneMax equal to the minimum still
// tells the view, equal to the maximum does nothing; the kind takes 0 and 1
// only.
TEST(ChampJauge, BornesEtType) {
    PJauge p = pNouvelle();
    p->xSet_PropBorneMax(clReel(0), nullptr);
    EXPECT_DOUBLE_EQ(p->dGetMax(), 100);
    EXPECT_EQ(p->nInvalidations, 1);
    p->xSet_PropBorneMax(clReel(100), nullptr);
    EXPECT_EQ(p->nInvalidations, 1);
    p->xSet_PropBorneMin(clReel(100), nullptr);
    EXPECT_DOUBLE_EQ(p->dGetMin(), 0);
    p->xSet_PropBorneMin(clReel(50), nullptr);
    EXPECT_DOUBLE_EQ(p->dGetMin(), 50);
    EXPECT_DOUBLE_EQ(dValeur(*p), 50);  // clamped up to the new minimum

    CAny a, r;
    SetCAnyEntier(&a, 2);
    p->xSet_PropTypeJauge(a, nullptr);
    EXPECT_EQ(p->nGetTypeJauge(), 0u);
    SetCAnyEntier(&a, 1);
    p->xSet_PropTypeJauge(a, nullptr);
    p->xGet_PropTypeJauge(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 1);
    EXPECT_TRUE(p->vbEstJaugeCirculaire());
    EXPECT_TRUE(p->vbJaugeCadranAvecAiguilleZOrderSpecial());
    p->SetDeltaAltitudeAiguille(-5);
    EXPECT_EQ(p->nGetDeltaAltitudeAiguille(), 0);
    EXPECT_FALSE(p->vbJaugeCadranAvecAiguilleZOrderSpecial());

    // The gauge text turns the text on and off; MenuContextuel is not there.
    CAny t;
    SetCAnyTexte(&t, L"%1 done");
    p->xSet_PropTexteJauge(t, nullptr);
    EXPECT_TRUE(p->bGetAfficheTexte());
    SetCAnyTexte(&t, L"");
    p->xSet_PropTexteJauge(t, nullptr);
    EXPECT_FALSE(p->bGetAfficheTexte());
    EXPECT_THROW(p->xSet_PropMenuContextuel(t, nullptr), CXPropNomImplemente);
    // Fixed answers and the factory.
    EXPECT_EQ(p->dwGetId(), 10u);
    EXPECT_EQ(p->_nvGetNomTypeID(), 6712);
    EXPECT_EQ(std::wstring(p->pszGetClassName()), L"STATIC");
    EXPECT_FALSE(p->vbTabStop(0));
    void* pv = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_JAUGEBARRE, &pv), 0);
    ASSERT_NE(pv, nullptr);
    CObjet* pclObjet = static_cast<CObjet*>(pv);
    EXPECT_NE(dynamic_cast<CChampJauge*>(pclObjet), nullptr);
    pclObjet->nRelease();
    // The gauge's controller for kinds 1, 3, 5 and 7, none for the others.
    for (int nType : {0, 1, 2, 3, 4, 5, 6, 7}) {
        std::unique_ptr<CControleurBase> pc(p->vpclCreateControleur(nType));
        EXPECT_EQ(dynamic_cast<CControleurChampJauge_Win32*>(pc.get()) != nullptr, nType % 2 == 1) << nType;
    }
}

// Applications drive gauges in tight loops: with the text over the bar a
// value that changes the look redraws at most once a second; without it
// every change of the look redraws, and a change the bar cannot show
// (same pixel) redraws nothing.
TEST(ChampJauge, RedessinsLimites) {
    PJauge p = pNouvelle();
    p->SetDimention_NoWindowCall(100, 20);
    p->pclGetStyleJauge()->SetTexteSurJauge(true);
    for (int i = 1; i <= 10000; i++) p->xSet_PropValeur(clReel(i % 100), nullptr);
    EXPECT_EQ(p->nInvalidations, 1);
    EXPECT_DOUBLE_EQ(dValeur(*p), 0);  // the last value is kept

    PJauge q = pNouvelle();
    q->SetDimention_NoWindowCall(100, 20);
    for (int i = 1; i <= 100; i++) q->xSet_PropValeur(clReel(i), nullptr);
    EXPECT_EQ(q->nInvalidations, 100);
    // 50.2 fills the same 50 pixels as 50.
    q->xSet_PropValeur(clReel(50), nullptr);
    const int n = q->nInvalidations;
    q->xSet_PropValeur(clReel(50.2), nullptr);
    EXPECT_EQ(q->nInvalidations, n);
    EXPECT_DOUBLE_EQ(dValeur(*q), 50.2);
}

// The bar's rectangle: a 100-pixel bar at 33 % fills 33 pixels; each
// direction and orientation, and the two halves of a symmetric bar.
TEST(ChampJauge, RectangleDeLaBarre) {
    const tagRECT r{0, 0, 100, 40};
    struct Cas {
        int p, nSens;
        bool bVertical, bSymetrique;
        tagRECT attendu;
    };
    const Cas tab[] = {
        {33, 0, false, false, {0, 0, 33, 40}},  {33, 1, false, false, {67, 0, 100, 40}},
        {25, 0, true, false, {0, 30, 100, 40}}, {25, 1, true, false, {0, 0, 100, 10}},
        {0, 0, false, false, {0, 0, 0, 0}},     {50, 0, false, true, {51, 0, 75, 40}},
        {-50, 0, false, true, {25, 0, 50, 40}}, {50, 0, true, true, {0, 10, 100, 19}},
        {-50, 0, true, true, {0, 21, 100, 30}}, {50, 7, false, true, {51, 0, 25, 40}},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.p * 100 + c.nSens);
        const tagRECT b = CChampJauge::s_rcBarre(r, c.p, c.nSens, c.bVertical, c.bSymetrique, false);
        EXPECT_EQ(b.left, c.attendu.left);
        EXPECT_EQ(b.top, c.attendu.top);
        EXPECT_EQ(b.right, c.attendu.right);
        EXPECT_EQ(b.bottom, c.attendu.bottom);
    }
    // The left half is one pixel wider unless asked otherwise.
    EXPECT_EQ(CChampJauge::s_rcBarre(r, -50, 0, false, true, true).right, 49);
}

// Dial angles with the default -225 to 45 and with a start above the end;
// equal bounds give the minimum angle; the centre in thousandths.
TEST(ChampJauge, AnglesDuCadran) {
    PJauge p = pNouvelle();
    EXPECT_DOUBLE_EQ(p->dGetAngleJaugeCadranFromValeur(0), -225);
    EXPECT_DOUBLE_EQ(p->dGetAngleJaugeCadranFromValeur(50), -90);
    EXPECT_DOUBLE_EQ(p->dGetAngleJaugeCadranFromValeur(100), 45);
    EXPECT_DOUBLE_EQ(p->dGetAngleJaugeCadranFromValeur(250), 45);
    p->pclGetStyleJauge()->SetAngles(90, -90);
    EXPECT_DOUBLE_EQ(p->dGetAngleJaugeCadranFromValeur(50), 90);
    p->pclGetStyleJauge()->SetAngles(-225, 45);
    p->SetOrigine(100);  // refused: not below the maximum
    EXPECT_DOUBLE_EQ(p->dGetMin(), 0);
    p->SetDimention_NoWindowCall(201, 100);
    p->pclGetStyleJauge()->SetCentre(500, 250);
    const tagPOINT pt = p->GetCentreJaugeCadran();
    EXPECT_EQ(pt.x, 101);  // 100.5 rounded half away from zero
    EXPECT_EQ(pt.y, 25);
}

// The progress interface: bounds only in order, the value clamped and drawn.
TEST(ChampJauge, InterfaceDeProgression) {
    PJauge p = pNouvelle();
    IJaugeExec* pi = static_cast<IJaugeExec*>(p->vpiGetInterfJaugeExe());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vnGetNumVersion_IJaugeExec(), 3);
    pi->vSetMaxJaugeExe(10);
    pi->vSetMinJaugeExe(20);
    EXPECT_DOUBLE_EQ(p->dGetMin(), 0);
    EXPECT_DOUBLE_EQ(p->dGetMax(), 10);
    pi->vSetValeurJaugeExe(7);
    EXPECT_EQ(p->nGetPourcentage(), 70);
    EXPECT_EQ(p->nInvalidations, 1);
    pi->vSetValeurJaugeExe(70);
    EXPECT_DOUBLE_EQ(p->dGetValeur(), 10);
    EXPECT_EQ(pi->vhGetHwndPourCompat55(), nullptr);
}

// The record comes back whole; older versions leave the later fields at
// their defaults; a larger block is skipped by its size; versions outside
// 1..101, a short block size and a cut record are refused.
TEST(ChampJauge, Enregistrement) {
    PJauge p = pNouvelle();
    p->SetBorneMax(200);
    p->SetOrigine(-10);
    p->SetJauge(42.5);
    p->SetSens(1);
    p->SetSymetrique(1);
    p->SetVertical(1);
    p->SetImageDefile(0);
    p->SetDevoileImage(true);
    p->SetAfficheTexte(true);
    p->SetMasqueTexteAZero(false);
    p->SetTypeJauge(1);
    p->SetModeLCD(true);
    p->SetDeltaAltitudeAiguille(7);
    CKVBuffer b;
    p->_vSerialize(b, COptionsSerializeObj{1});
    const size_t nTotal = b.nGetOffset();
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PJauge q = pNouvelle();
    ASSERT_EQ(nLit(*q, b), 0u);
    EXPECT_EQ(b.nGetOffset(), nTotal);
    EXPECT_DOUBLE_EQ(q->dGetMax(), 200);
    EXPECT_DOUBLE_EQ(q->dGetMin(), -10);
    EXPECT_DOUBLE_EQ(q->dGetValeur(), 42.5);
    EXPECT_EQ(q->nGetSens(), 1);
    EXPECT_EQ(q->nGetSymetrique(), 1);
    EXPECT_TRUE(q->bGetVertical());
    EXPECT_FALSE(q->bGetImageDefile());
    EXPECT_TRUE(q->bGetDevoileImage());
    EXPECT_TRUE(q->bGetAfficheTexte());
    EXPECT_FALSE(q->bGetMasqueTexteAZero());
    EXPECT_EQ(q->nGetTypeJauge(), 1u);
    EXPECT_TRUE(q->bGetModeLCD());
    EXPECT_EQ(q->nGetDeltaAltitudeAiguille(), 7);

    // Hand-made own records after the control base's part.
    CKVBuffer bBase;
    pNouvelle()->CChamp::_vSerialize(bBase, COptionsSerializeObj{1});
    auto Lit = [&](uint32_t nVersion, const std::vector<uint32_t>& vBloc, bool bCoupe, CChampJauge& c) {
        CKVBuffer bb;
        bb.Set(bBase.pbyGetData(), bBase.nGetSize());
        bb.Seek(0, CKVBuffer::eBUFFER_SEEK_FIN);
        bb << nVersion << CTString(L"") << CTString(L"") << uint32_t{0} << int32_t{0} << 100.0 << 0.0 << 30.0;
        for (uint32_t n : vBloc) bb << n;
        if (!bCoupe) {
            bb << uint32_t{1} << int32_t{0};
            if (nVersion >= 2) bb << uint32_t{0};
        }
        bb.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        return nLit(c, bb);
    };
    struct Cas {
        uint32_t nVersion;
        std::vector<uint32_t> vBloc;
        bool bCoupe;
        unsigned nErreur;
    };
    const Cas tab[] = {
        {1, {}, false, 0},                                   // no block: every later field at its default
        {2, {}, false, 0},                                   // the image-scrolls flag
        {9, {32, 1, 1, 0, 1, 1, 1, 3}, false, 0},            // the whole block
        {9, {40, 1, 1, 0, 1, 1, 1, 3, 77, 88}, false, 0},    // a newer writer's larger block
        {0, {}, false, 10014},                               // below 1
        {102, {}, false, 10084},                             // above 101
        {9, {8, 1, 1, 0, 1, 1, 1, 3}, false, 10011},         // a size shorter than what was read
        {9, {32, 1, 1}, true, 10011},                        // cut inside the block
        {2, {}, true, 10011},                                // cut before the last fields
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nVersion * 1000 + c.vBloc.size());
        PJauge s = pNouvelle();
        EXPECT_EQ(Lit(c.nVersion, c.vBloc, c.bCoupe, *s), c.nErreur);
        if (c.nErreur) continue;
        EXPECT_DOUBLE_EQ(s->dGetValeur(), 30);
        EXPECT_TRUE(s->bGetVertical());
        EXPECT_EQ(s->bGetImageDefile(), c.nVersion < 2);
        const bool bBloc = c.nVersion >= 9;
        EXPECT_EQ(s->bGetModeLCD(), bBloc);
        EXPECT_EQ(s->nGetTypeJauge(), bBloc ? 1u : 0u);
        EXPECT_EQ(s->bGetMasqueTexteAZero(), !bBloc);
        EXPECT_EQ(s->nGetDeltaAltitudeAiguille(), bBloc ? 3 : 16);
    }
}

}  // namespace essai_champjauge
