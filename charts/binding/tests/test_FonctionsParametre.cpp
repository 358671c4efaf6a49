// grParametre on the module object: where each number writes, what it reads
// back and with which type, the value conversions of its three kinds, the
// listener and drawing-support settings, and the numbers that do nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/values/Any.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/tests/FixtureGRF.h"

namespace {

CAny clValeur(uint8_t eType, const void* p) {
    CAny cl;
    cl.__SetType(eType);
    cl.SetValue(p);
    return cl;
}
CAny clI4(int n) { return clValeur(ANYTYPE_KLI4, &n); }
CAny clR8(double d) { return clValeur(ANYTYPE_KLR8, &d); }
CAny clBool(int b) { return clValeur(ANYTYPE_KLBOOL, &b); }
CAny clTexteFP(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}
int nDe(const CAny& cl) {
    int n = -12345;
    EXPECT_LT(cl.nGetINT(&n), 100);
    return n;
}
double dDe(const CAny& cl) {
    double d = -12345;
    EXPECT_LT(cl.nGetREAL(&d), 100);
    return d;
}

// Records what the chart asks of the control that follows it.
class CListenerParametre final : public IGrapheListener {
public:
    void vActiveZoomHorizontal(bool b) override { journal.push_back(std::string("H") + (b ? "1" : "0")); }
    void vActiveZoomVertical(bool b) override { journal.push_back(std::string("V") + (b ? "1" : "0")); }
    void vUpdateZoomHorizontal(double, double) override { journal.push_back("uH"); }
    void vUpdateZoomVertical(double, double) override { journal.push_back("uV"); }
    void vRestaureZoomInitial() override { journal.push_back("R"); }
    std::vector<std::string> journal;
};

// A drawing support of a chosen version with animation and option 0.
class CSupportEssai final : public ISupportDessinGraphe {
public:
    explicit CSupportEssai(int nVersion) : m_nVersion(nVersion) {}
    bool vbGetFacteurConversion(int, double* pdX, double* pdY) override {
        *pdX = *pdY = 1;
        return true;
    }
    void AddRefSupport() override { ++nRef; }
    uint32_t dwReleaseSupport() override { return static_cast<uint32_t>(--nRef); }
    int vnGetVersion() override { return m_nVersion; }
    bool vbGereAnim() override { return bAnim; }
    void vActiveAnim(bool b) override {
        bAnim = b;
        ++nAppelsAnim;
    }
    bool vbOptionActive(int n) override { return n == 0 && bOption; }
    void vActiveOption(int n, bool b) override {
        if (n == 0) bOption = b;
        ++nAppelsOption;
    }
    int nRef = 1;
    bool bAnim = false, bOption = false;
    int nAppelsAnim = 0, nAppelsOption = 0;

private:
    int m_nVersion;
};

class FonctionsParametre : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        grf().grCree(L"g", 2);
        nErreur();
    }
    void TearDown() override {
        if (Graphe* p = grf().pclGetGraphe(L"g")) {
            p->SetSupportDessin(nullptr);
            p->SetListener(nullptr);
        }
        CFixtureGRF::TearDown();
    }
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    CParamGraphe& demande() { return g().clGetParamDemande(); }
    CParamGraphe& dessin() { return g().clGetParamDessin(); }
    void Ecrit(int n, CAny cl) { grf().grParametre(L"g", n, &cl); }
    CAny Lit(int n) { return grf().grParametre(L"g", n); }
};

// A setting stored in a word of the parameters: written to the requested
// parameters, read back from the drawing parameters after the next copy.
struct STCaseMot {
    int nNumero;
    char cGenre;  // b boolean, i integer
    std::function<int32_t&(CParamGraphe&)> fnMot;
};

const std::vector<STCaseMot>& tabMots() {
    static const std::vector<STCaseMot> tab = {
        {2, 'b', [](CParamGraphe& p) -> int32_t& { return p.stDivers.bTraitPlein; }},
        {3, 'b', [](CParamGraphe& p) -> int32_t& { return p.stDivers.n208; }},
        {4, 'i', [](CParamGraphe& p) -> int32_t& { return p.stDivers.n212; }},
        {5, 'i', [](CParamGraphe& p) -> int32_t& { return p.stAxes.eOrientationLibellesX; }},
        {6, 'i', [](CParamGraphe& p) -> int32_t& { return p.stAxes.eOrientationLibellesY; }},
        {16, 'i', [](CParamGraphe& p) -> int32_t& { return p.stDivers.nExcentrageDefaut; }},
        {17, 'b', [](CParamGraphe& p) -> int32_t& { return p.stDivers.n252; }},
        {18, 'i', [](CParamGraphe& p) -> int32_t& { return p.stDivers.n264; }},
        {21, 'b', [](CParamGraphe& p) -> int32_t& { return p.bSunburstInteractif; }},
        {22, 'b', [](CParamGraphe& p) -> int32_t& { return p.eSunburstOrientationTexte; }},
        {23, 'i', [](CParamGraphe& p) -> int32_t& { return p.nSunburstNiveauMax; }},
        {25, 'b', [](CParamGraphe& p) -> int32_t& { return p.stDivers.n348; }},
        {26, 'b', [](CParamGraphe& p) -> int32_t& { return p.stDivers.n352; }},
        {27, 'i', [](CParamGraphe& p) -> int32_t& { return p.eSunburstComplement; }},
        {28, 'i', [](CParamGraphe& p) -> int32_t& { return p.stDivers.eProjection3D; }},
        {29, 'b', [](CParamGraphe& p) -> int32_t& { return p.stAxes.bQuadrillageHorizontal; }},
        {30, 'b', [](CParamGraphe& p) -> int32_t& { return p.stAxes.bQuadrillageVertical; }},
        {36, 'b', [](CParamGraphe& p) -> int32_t& { return p.stDivers.bDegrade; }},
        {39, 'b', [](CParamGraphe& p) -> int32_t& { return p.stDivers.bHorizontalCategorie; }},
        {40, 'i', [](CParamGraphe& p) -> int32_t& { return p.stDivers.eAgregationBarres; }},
        {43, 'b', [](CParamGraphe& p) -> int32_t& { return p.bEchantillonnage; }},
    };
    return tab;
}

TEST_F(FonctionsParametre, WordsAreWrittenRequestedAndReadFromTheLastDrawing) {
    for (const STCaseMot& c : tabMots()) {
        SCOPED_TRACE(c.nNumero);
        const int nValeur = c.cGenre == 'b' ? 1 : 2;
        c.fnMot(demande()) = 0;
        c.fnMot(dessin()) = 0;
        Ecrit(c.nNumero, clI4(nValeur));
        EXPECT_EQ(c.fnMot(demande()), nValeur);
        // Not drawn yet: the read still gives the drawing's word.
        EXPECT_EQ(nDe(Lit(c.nNumero)), 0);
        g().CopieParamPourDessin();
        const CAny cl = Lit(c.nNumero);
        EXPECT_EQ(cl.nGetTypeCode(), c.cGenre == 'b' ? ANYTYPE_KLBOOL : ANYTYPE_KLI4);
        EXPECT_EQ(nDe(cl), nValeur);
    }
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsParametre, ValueConversionsOfTheThreeKinds) {
    // Boolean settings: integers (also unsigned 32-bit) and booleans are
    // taken; any other type gives the setting's default.
    const unsigned nUI4 = 7;
    Ecrit(36, clValeur(ANYTYPE_KLUI4, &nUI4));
    EXPECT_EQ(demande().stDivers.bDegrade, 7);
    Ecrit(36, clTexteFP(L"1"));
    EXPECT_EQ(demande().stDivers.bDegrade, 0);
    Ecrit(36, clBool(1));
    EXPECT_EQ(demande().stDivers.bDegrade, 1);
    Ecrit(36, clR8(1.0));
    EXPECT_EQ(demande().stDivers.bDegrade, 0);
    demande().stAxes.bPasXAuto = 0;
    Ecrit(0, clTexteFP(L"0"));  // default 1
    EXPECT_EQ(demande().stAxes.bPasXAuto, 1);
    Ecrit(1, clI4(0));
    EXPECT_EQ(demande().stAxes.bPasYAuto, 0);
    Ecrit(1, clR8(0.0));  // default 1
    EXPECT_EQ(demande().stAxes.bPasYAuto, 1);
    // Integer settings: the integer conversion, 0 when there is none.
    Ecrit(40, clBool(1));
    EXPECT_EQ(demande().stDivers.eAgregationBarres, 1);
    Ecrit(40, clTexteFP(L"abc"));
    EXPECT_EQ(demande().stDivers.eAgregationBarres, 0);
    // Real settings: only a real is taken.
    Ecrit(7, clR8(20.5));
    EXPECT_DOUBLE_EQ(demande().adVue3D[0], 20.5);
    Ecrit(13, clI4(5));
    EXPECT_DOUBLE_EQ(demande().adVue3D[6], 0.0);
    grf().grParametre(L"g", 9, static_cast<CAny*>(nullptr));
    EXPECT_DOUBLE_EQ(demande().adVue3D[2], 0.0);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsParametre, ThreeDViewRealsAndStepReads) {
    const double adDefauts[7] = {16, 1.2, 0.2, 90, -100, -50, 0};
    for (int n = 7; n <= 13; ++n) {
        const CAny cl = Lit(n);
        EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLR8);
        EXPECT_DOUBLE_EQ(dDe(cl), adDefauts[n - 7]);
    }
    // 0 and 1 read whether the drawn step is 0, not the automatic switch.
    dessin().stAxes.dPasX = 0;
    dessin().stAxes.dPasY = 2.5;
    dessin().stAxes.bPasXAuto = 0;
    EXPECT_EQ(nDe(Lit(0)), 1);
    EXPECT_EQ(nDe(Lit(1)), 0);
    // 20: the chart's real horizontal step; a pie has none.
    const CAny cl = Lit(20);
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLR8);
    EXPECT_DOUBLE_EQ(dDe(cl), 1.0);
}

TEST_F(FonctionsParametre, SettingsWithTheirOwnStorage) {
    // 15: the palette kind goes to both parameter sets and is read from the
    // requested one.
    Ecrit(15, clI4(3));
    EXPECT_EQ(demande().stDivers.ePalette, 3);
    EXPECT_EQ(dessin().stDivers.ePalette, 3);
    demande().stDivers.ePalette = 4;
    EXPECT_EQ(nDe(Lit(15)), 4);
    // 19: the stored advanced-smoothing word is the negation of the value.
    Ecrit(19, clI4(1));
    EXPECT_EQ(demande().stDivers.bLissageAvance, 0);
    Ecrit(19, clI4(0));
    EXPECT_EQ(demande().stDivers.bLissageAvance, 1);
    Ecrit(19, clTexteFP(L"x"));  // default 1, stored negated
    EXPECT_EQ(demande().stDivers.bLissageAvance, 0);
    dessin().stDivers.bLissageAvance = 1;
    EXPECT_EQ(nDe(Lit(19)), 1);
    // 24: the mode of the altitude colours.
    Ecrit(24, clI4(CCouleurAltitude::PALIER_INFERIEUR));
    EXPECT_EQ(demande().clCouleursAltitude.veGetAlgoPalier(), CCouleurAltitude::PALIER_INFERIEUR);
    g().CopieParamPourDessin();
    EXPECT_EQ(nDe(Lit(24)), CCouleurAltitude::PALIER_INFERIEUR);
    // 34: a legend position leaves the manual layout; read from the drawing.
    demande().stDivers.bDispositionManuelle = 1;
    Ecrit(34, clI4(3));
    EXPECT_EQ(demande().stDivers.bDispositionManuelle, 0);
    EXPECT_EQ(demande().stDivers.ePosLegende, 3);
    dessin().stDivers.ePosLegende = 2;
    EXPECT_EQ(nDe(Lit(34)), 2);
    // 37: the chart's smoothing; the series' own is left alone.
    Ecrit(37, clI4(1));
    EXPECT_EQ(demande().stDivers.bLissage, 1);
    g().CopieParamPourDessin();
    EXPECT_EQ(nDe(Lit(37)), 1);
    // 42: whether the chart mixes two kinds.
    const CAny clComposite = Lit(42);
    EXPECT_EQ(clComposite.nGetTypeCode(), ANYTYPE_KLBOOL);
    EXPECT_EQ(nDe(clComposite), 0);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsParametre, WritingNeverRaisesNorLooksAtThePendingError) {
    g().SetErreur(60004);
    Ecrit(36, clI4(1));
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(g().nGetErreur(), 60004);
    // A legend position out of range is the chart's own refusal, left pending.
    g().SetErreur(60000);
    const int32_t ePosition = demande().stDivers.ePosLegende;
    Ecrit(34, clI4(9));
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(g().nGetErreur(), 60003);
    EXPECT_EQ(demande().stDivers.ePosLegende, ePosition) << "position unchanged";
}

TEST_F(FonctionsParametre, UnknownNumbersWriteNothingAndReadZero) {
    g().CopieParamPourDessin();
    for (int n : {14, 20, 41, 42, 44, -1, 1000}) {
        SCOPED_TRACE(n);
        const STGrapheInfoDivers stDivers = demande().stDivers;
        const STGrapheInfoAxes stAxes = demande().stAxes;
        Ecrit(n, clI4(5));
        EXPECT_EQ(std::memcmp(&stDivers, &demande().stDivers, sizeof stDivers), 0);
        EXPECT_EQ(std::memcmp(&stAxes, &demande().stAxes, sizeof stAxes), 0);
    }
    for (int n : {14, 44, -1, 1000}) {
        const CAny cl = Lit(n);
        EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4);
        EXPECT_EQ(nDe(cl), 0);
    }
    // 33 and 41 have no value to read.
    EXPECT_EQ(Lit(33).nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_EQ(Lit(41).nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsParametre, RangeSlidersAndResetGoThroughTheListener) {
    // Without a listener nothing happens and nothing fails.
    Ecrit(31, clI4(20));
    Ecrit(33, clI4(0));
    CListenerParametre clListener;
    g().SetListener(&clListener);
    Ecrit(31, clI4(20));
    Ecrit(32, clI4(0));
    g().SetOrigine(2, 8, 1);
    Ecrit(33, CAny());
    EXPECT_EQ(clListener.journal, (std::vector<std::string>{"H1", "V0", "R"}));
    EXPECT_EQ(demande().stAxes.bMinXDefini, 0) << "origin of axis 1 reset";
    // Written as a space, read back as whether the drawing has one.
    dessin().stDivers.nEspaceSliderH = 20;
    dessin().stDivers.nEspaceSliderV = 0;
    const CAny clH = Lit(31);
    EXPECT_EQ(clH.nGetTypeCode(), ANYTYPE_KLBOOL);
    EXPECT_EQ(nDe(clH), 1);
    EXPECT_EQ(nDe(Lit(32)), 0);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsParametre, AnimationAndOptionFollowTheSupportVersion) {
    // Without a support: false, nothing written.
    EXPECT_EQ(nDe(Lit(35)), 0);
    EXPECT_EQ(nDe(Lit(38)), 0);
    Ecrit(35, clI4(1));
    struct STCase {
        int nVersion;
        bool bAnim, bOption;
    };
    for (const STCase& c : {STCase{4, false, false}, STCase{5, true, false}, STCase{7, true, false},
                            STCase{8, true, true}}) {
        SCOPED_TRACE(c.nVersion);
        CSupportEssai clSupport(c.nVersion);
        g().SetSupportDessin(&clSupport);
        Ecrit(35, clI4(1));
        Ecrit(38, clI4(1));
        EXPECT_EQ(clSupport.nAppelsAnim, c.bAnim ? 1 : 0);
        EXPECT_EQ(clSupport.nAppelsOption, c.bOption ? 1 : 0);
        const CAny clAnim = Lit(35);
        EXPECT_EQ(clAnim.nGetTypeCode(), ANYTYPE_KLBOOL);
        EXPECT_EQ(nDe(clAnim), c.bAnim ? 1 : 0);
        EXPECT_EQ(nDe(Lit(38)), c.bOption ? 1 : 0);
        g().SetSupportDessin(nullptr);
        EXPECT_EQ(clSupport.nRef, 1);
    }
}

TEST_F(FonctionsParametre, ByNameAndThroughAControl) {
    CAny clUn = clI4(1);
    grf().grParametre(L"inconnu", 36, &clUn);
    EXPECT_EQ(nErreur(), 60006u);
    EXPECT_EQ(grf().grParametre(L"inconnu", 36).nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_EQ(nErreur(), 60006u);
    // Through a control: its chart, and nothing raised without one.
    CGrapheInterfaceEssai clControle(&g());
    grf().grParametre(static_cast<IGraphe*>(&clControle), 36, &clUn);
    EXPECT_EQ(demande().stDivers.bDegrade, 1);
    g().CopieParamPourDessin();
    EXPECT_EQ(nDe(grf().grParametre(static_cast<IGraphe*>(&clControle), 36)), 1);
    CGrapheInterfaceEssai clVide;
    grf().grParametre(static_cast<IGraphe*>(&clVide), 36, &clUn);
    EXPECT_EQ(grf().grParametre(static_cast<IGraphe*>(&clVide), 36).nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_EQ(grf().grParametre(static_cast<IGraphe*>(nullptr), 36).nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_EQ(nErreur(), 0u);
}

}  // namespace
