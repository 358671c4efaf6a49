// The chart parameters: the defaults of the raw blocks read at their byte
// offsets, slice explosions and the slot bound, angles, tooltip formats,
// the copy that keeps the turned 3D view, the drawing support's references,
// the time-scale bounds, and the keyed map.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "base/abi/IGraphe.h"
#include "base/testing/PeerTool.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/MapObject.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/testing/ServicesEssai.h"

namespace {

// Checks defaults as raw bytes: each row of a table gives an offset, how to read the bytes there
// and the value expected. dLit widens whatever it reads to double, so a single table can mix
// integers, bytes, floats and doubles, and VerifieMots runs the table over a block.
enum eTypeMot { I32, DBL, OCTET, FLT };
// The expected value is held as double because a double represents each 32-bit integer and each
// float exactly, which lets the comparison be exact, with no tolerance.
struct STMot {
    int nOffset;
    eTypeMot eType;
    double dAttendu;
};

// The caller must give an offset and type that stay inside the block, as nothing here knows its
// size. memcpy reads the bytes without assuming alignment or the type of the field stored there.
double dLit(const void* pBloc, const STMot& m) {
    const auto* p = static_cast<const uint8_t*>(pBloc) + m.nOffset;
    switch (m.eType) {
    case I32: {
        int32_t n;
        std::memcpy(&n, p, 4);
        return n;
    }
    case DBL: {
        double d;
        std::memcpy(&d, p, 8);
        return d;
    }
    // The byte is read unsigned, so 0xFF comes back as 255 and not -1.
    case OCTET: return *p;
    default: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    }
}

// EXPECT lets the loop go on after a mismatch, so one run reports each wrong offset of the block.
// The block name and offset in the message are the only way to tell which row failed.
void VerifieMots(const void* pBloc, std::initializer_list<STMot> mots, const char* pszBloc) {
    for (const auto& m : mots)
        EXPECT_EQ(dLit(pBloc, m), m.dAttendu) << pszBloc << " offset " << m.nOffset;
}

// Gives a colour with its top bit set the value an I32 read returns: 0xFF000000 reads as
// -16777216, while the plain unsigned constant would become 4278190080 and never match.
constexpr double C(unsigned int n) { return static_cast<int32_t>(n); }

}  // namespace

// The offsets are part of what is tested: a field inserted, removed or resized in a block shifts
// those after it and fails here even if each default is still right. Bytes without a row are not
// checked, for instance 132 to 155 of the miscellaneous block.
TEST(ParamGraphe, BlocsParDefautAuxOffsets) {
    CParamGraphe p;
    // Both axis sets must start out identical, so they share one table.
    for (const STGrapheInfoAxes* a : {&p.stAxes, &p.stAxesSecondaire})
        VerifieMots(a,
                    {{0, I32, 176}, {4, I32, 1},   {8, DBL, 0},   {16, I32, 1},  {24, DBL, 0},  {32, I32, 0},
                     {40, DBL, 0},  {48, I32, 0},  {56, DBL, 0},  {64, I32, 0},  {72, DBL, 0},  {80, DBL, 0},
                     {88, I32, 0},  {92, I32, 1},  {96, I32, 1},  {100, I32, 0}, {104, I32, 0}, {108, I32, 1},
                     {112, DBL, 0}, {120, I32, 0}, {128, DBL, 0}, {136, DBL, 0}, {144, I32, 0}, {148, I32, 0},
                     {152, I32, 0}, {156, I32, 1}, {160, I32, 1}, {164, I32, 0}, {168, I32, 0}},
                    "axes");
    VerifieMots(&p.stDivers,
                {{0, I32, 392},           {4, I32, 2},           {8, I32, 3},           {12, I32, 0},
                 {16, I32, 0},            {20, I32, 0},          {24, I32, 1},          {28, I32, 1},
                 {32, I32, 1},            {36, I32, 2},          {40, I32, 1},          {44, I32, 0},
                 {48, I32, 10},           {52, I32, 4},          {56, I32, 1},          {60, I32, 0},
                 {64, DBL, 0},            {72, I32, 0},          {76, I32, 0xFFF0F0},   {80, I32, 0xC8C8C8},
                 {84, I32, 0xFFFFFF},     {88, I32, 0xC0C0C0},   {92, I32, C(0xFF000000)}, {96, I32, 0},
                 {100, I32, 0xFFFFFF},    {104, I32, 1},         {108, I32, 1},         {112, OCTET, 255},
                 {116, I32, 5},           {120, I32, 5},         {124, I32, 0},         {128, I32, 0},
                 {156, I32, 0},           {160, I32, 0},         {176, I32, 0},         {180, I32, 0},
                 {184, I32, -1},          {188, I32, 1},         {192, I32, 0},         {196, I32, 1},
                 {200, I32, 1},           {204, I32, 0},         {208, I32, 0},         {212, I32, 0},
                 {216, I32, 0},           {220, I32, 1},         {224, I32, 0},         {228, I32, 1},
                 {232, I32, 1},           {252, I32, 0},         {264, I32, 0},         {268, I32, 1},
                 {280, I32, 0xC0C0C0},    {288, DBL, 335},       {304, DBL, 40},        {320, I32, -3},
                 {324, I32, 0xBD814F},    {328, I32, -3},        {332, I32, 0x59BB9B},  {336, I32, 0x0000FF},
                 {340, I32, C(0xFBADC0DE)}, {348, I32, 0},       {352, I32, 0},         {356, I32, 0},
                 {360, I32, 0},           {364, I32, 3},         {368, I32, 6},         {380, I32, 0},
                 {384, I32, 0}},
                "miscellaneous");
    // The two FLT rows need the f suffix: 1.28f widened to double equals the float read from the
    // block, but the double 1.28 does not.
    VerifieMots(&p.st3D,
                {{0, I32, 72},
                 {8, DBL, 0},
                 {16, DBL, -0.349},
                 {24, DBL, 1.89},
                 {32, I32, 1},
                 {36, OCTET, 70},
                 {40, FLT, 1.28f},
                 {44, FLT, 0.8f},
                 {48, I32, 15},
                 {52, I32, 0},
                 {56, I32, 0xD0D0D0},
                 {60, I32, 0xD0D0D0},
                 {64, I32, 0xD0D0D0}},
                "3D");
    for (int i = 0; i < GRF_NB_POLICES; ++i) {
        const STGrapheInfoPolice& f = p.astPolices[i];
        // The heights are written as doubles because i is not a constant: an int result would be a
        // narrowing conversion inside the braces and would not compile. Fonts 0 and 1 get -15, the
        // others -11.
        VerifieMots(&f, {{0, I32, 164}, {4, I32, i <= 1 ? -15.0 : -11.0}, {160, I32, 0}}, "font");
        EXPECT_STREQ(f.stLogFont.lfFaceName, L"Arial");
    }
    const double vue[] = {16, 1.2, 0.2, 90, -100, -50, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.adVue3D[i], vue[i]);
    EXPECT_EQ(p.eDestination, 3);
    EXPECT_EQ(p.dFacteurZoomX, 1);
    EXPECT_EQ(p.bSunburstInteractif, 1);
    EXPECT_EQ(p.bEchantillonnage, 1);

    // Only the slots listed are compared; 1 to 6 and 10 to 14 have no row.
    const std::pair<int, const wchar_t*> textes[] = {
        {0, L""},     {7, L"999 999 999"}, {8, L"999%"}, {9, L"999 999 999"}, {15, L""},  {16, L"CCC"},
        {17, L"SS"},  {18, L"mm"},         {19, L"HHh"}, {20, L"JJ"},         {21, L"MMMM"}, {22, L"AAAA"},
    };
    for (auto& t : textes) EXPECT_STREQ(p.pszGetTexte(t.first), t.second) << t.first;
    // Slot 22 is the last one. Outside the range on either side a read gives null, and a write
    // past the end is refused by returning false.
    EXPECT_EQ(p.pszGetTexte(23), nullptr);
    EXPECT_EQ(p.pszGetTexte(-1), nullptr);
    EXPECT_FALSE(p.bSetTexte(23, L"x"));
}

// The mask and tooltip setters take option numbers that map onto the shared text slots with no
// regular step: mask 2 goes to slot 9 but mask 3 to slot 15, tooltip 4 to slot 6 but tooltip 5 to
// slot 11. Writing through the option and reading by slot pins that mapping down.
TEST(ParamGraphe, MasquesEtFormatsDeBulle) {
    CParamGraphe p;
    const std::pair<int, int> masques[] = {{0, 7}, {1, 8}, {2, 9}, {3, 15}};
    for (auto& m : masques) {
        p.SetMasque(m.first, L"99.99");
        EXPECT_STREQ(p.pszGetTexte(m.second), L"99.99") << m.first;
    }
    p.SetMasque(4, L"x");
    p.SetMasque(-1, L"x");
    const std::pair<int, int> bulles[] = {{1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 11}, {6, 13}, {14, 14}};
    for (auto& b : bulles) {
        p.SetFormatBulle(b.first, L"[%v]");
        EXPECT_STREQ(p.pszGetTexte(b.second), L"[%v]") << b.first;
        EXPECT_STREQ(p.pszGetFormatBulle(b.first), L"[%v]");
    }
    // Option 7 changes nothing and reads as null.
    CParamGraphe q;
    // A new object is needed here, since p no longer holds its default texts and the comparison
    // below is with a fresh set.
    q.SetFormatBulle(7, L"[%v]");
    q.SetFormatBulle(0, L"[%v]");
    EXPECT_EQ(q.pszGetFormatBulle(7), nullptr);
    for (int i = 0; i < GRF_NB_TEXTES; ++i) EXPECT_STREQ(q.pszGetTexte(i), CParamGraphe().pszGetTexte(i)) << i;
}

// An explosion reads back as a magnitude capped at 100: -40 gives 40 and 150 gives 100. The cases
// share one object, so later ones overwrite slice 3, and the slot count at the end reflects the
// highest index reached.
TEST(ParamGraphe, Excentrages) {
    CParamGraphe p;
    EXPECT_EQ(p.nGetExcentrage(3), 0);
    struct {
        int nSecteur, nValeur, nStocke;
    } cas[] = {{3, -40, 40}, {3, 150, 100}, {3, -100, 100}, {3, 99, 99}, {-2, -99, 99}, {0, 0, 0}, {5, 12, 12}};
    for (auto& c : cas) {
        EXPECT_TRUE(p.SetExcentrage(c.nSecteur, c.nValeur));
        EXPECT_EQ(p.nGetExcentrage(c.nSecteur), c.nStocke) << c.nSecteur << " " << c.nValeur;
    }
    EXPECT_EQ(p.nGetNbExcentrage(), 11);  // slice 5 at index 10
    // Unset or zero slices read the default explosion, -1 as 0.
    p.stDivers.nExcentrageDefaut = 7;
    // Slice 0 was explicitly set to 0 in the table above and still reads 7, so a stored zero
    // cannot override the default. Slice 40 maps to index 80, beyond the 11 slots present, and
    // falls back the same way.
    EXPECT_EQ(p.nGetExcentrage(0), 7);
    EXPECT_EQ(p.nGetExcentrage(40), 7);
    p.stDivers.nExcentrageDefaut = -1;
    EXPECT_EQ(p.nGetExcentrage(40), 0);
}

// The slot index of 2^30 and beyond passes 32 bits: it is computed in 64
// bits and a slice whose index passes the slot bound is refused, the array
// left as it was.
TEST(ParamGraphe, ExcentrageBorneDesSlots) {
    // Slices of both signs interleave in one array: s >= 0 goes to 2s and s < 0 to -2s - 1, so -2
    // gives 3. The pair at 2^30 straddles the 32-bit limit: the negative slice lands on 2^31 - 1,
    // which still fits, and the positive one on 2^31, which does not.
    const std::pair<int, int64_t> indices[] = {{0, 0},
                                               {1, 2},
                                               {-1, 1},
                                               {-2, 3},
                                               {1 << 30, int64_t{1} << 31},
                                               {-(1 << 30), (int64_t{1} << 31) - 1},
                                               {INT_MAX, 4294967294LL},
                                               {INT_MIN, 4294967295LL}};
    for (auto& i : indices) EXPECT_EQ(nIndice(i.first), i.second) << i.first;

    CParamGraphe p;
    // The last two values sit just past the real bound of 2^24 slots: 2^23 maps to index 2^24 and
    // -(2^23) - 1 to 2^24 + 1. A refused slice then reads the default explosion, 0 here.
    for (int s : {1 << 30, INT_MAX, INT_MIN, 1 << 23, -(1 << 23) - 1}) {
        EXPECT_FALSE(p.SetExcentrage(s, 50)) << s;
        EXPECT_EQ(p.nGetNbExcentrage(), 0);
        EXPECT_EQ(p.nGetExcentrage(s), 0);
    }
    // Lowered through the test hook: the last slot below the bound is taken.
    kvgrf::SetBorneSlotsPourTest(9);
    EXPECT_TRUE(p.SetExcentrage(4, 20));  // index 8
    EXPECT_FALSE(p.SetExcentrage(-5, 20));  // index 9
    EXPECT_EQ(p.nGetNbExcentrage(), 9);
    // The bound belongs to no object, so it has to be put back or later tests in the same process
    // would run with 9 slots. Passing 0 restores the real one. The checks before this are EXPECTs,
    // so a failure there does not skip the reset.
    kvgrf::SetBorneSlotsPourTest(0);
    EXPECT_EQ(kvgrf::nBorneSlots(), int64_t{1} << 24);
    EXPECT_TRUE(p.SetExcentrage((1 << 23) - 1, 5));  // index 2^24 - 2
    EXPECT_EQ(p.nGetExcentrage((1 << 23) - 1), 5);
}

// Degrees go in, and radians within [0, 2 pi) are stored: 725 - 720 = 5 degrees, and -90 becomes
// 270. An expected value of -1 is a marker meaning that only the range is checked.
TEST(ParamGraphe, Angle) {
    CParamGraphe p;
    const std::pair<double, double> cas[] = {
        {-90, 270}, {0, 0}, {360, 0}, {725, 5}, {-720, 0}, {-1e12, 80}, {45.5, 45.5}, {-1e300, -1}, {1e300, -1},
    };
    // The 1e-9 tolerance requires whole turns to be removed while still in degrees. Converted
    // first, -1e12 degrees would be about -1.7e10 radians, where neighbouring doubles are some
    // 4e-6 apart, and the expected 80 degrees would be lost.
    for (auto& c : cas) {
        p.SetAngle(c.first);
        if (c.second < 0)  // a huge angle: only within one turn
            EXPECT_TRUE(p.stDivers.dAngle >= 0 && p.stDivers.dAngle < 2 * 3.14159265359) << c.first;
        else
            EXPECT_NEAR(p.stDivers.dAngle, c.second * 3.14159265359 / 180, 1e-9) << c.first;
    }
    EXPECT_NEAR(CParamGraphe().stDivers.dAngle, 0, 0);
    p.SetAngle(-90);
    EXPECT_NEAR(p.stDivers.dAngle, 4.71238898, 1e-8);
    // A NaN or infinite angle is ignored. The value set just before, 3 pi / 2, is not the default,
    // so a reset to 0 would show.
    p.SetAngle(std::nan(""));
    p.SetAngle(INFINITY);
    EXPECT_NEAR(p.stDivers.dAngle, 4.71238898, 1e-8);
}

// Assignment copies the parameters but leaves six-field block st3D partly alone: the target keeps
// its own angles, d8, f40 and f44. The source gets values different from the defaults, so a kept
// field and a copied one cannot be confused.
TEST(ParamGraphe, CopieGardeLaVue3D) {
    CParamGraphe a, b;
    a.st3D.d8 = 1;
    a.st3D.dAngleVue1 = 0.5;
    a.st3D.dAngleVue2 = 0.25;
    a.st3D.f40 = 3;
    a.st3D.f44 = 4;
    a.st3D.n48 = 99;
    a.stDivers.eType = 25;
    a.stAxes.dPasY = 8;
    a.bSetTexte(0, L"titre");
    a.SetExcentrage(2, 30);
    a.anComplements[1] = 1;
    a.sFils.Set(L"fils");
    a.clLibellesGraduation.AjouteLibelleGraduation(0, 1, L"un");
    a.SetOrigineXTemporelle(CDureeBase{});
    // -2 is neither the default -0.349 nor the source's 0.5, which separates keeping the target's
    // angle from resetting it or copying it.
    b.st3D.dAngleVue1 = -2;
    b = a;
    EXPECT_EQ(b.st3D.d8, 0);
    EXPECT_EQ(b.st3D.dAngleVue1, -2);
    EXPECT_EQ(b.st3D.dAngleVue2, 1.89);
    EXPECT_EQ(b.st3D.f40, 1.28f);
    EXPECT_EQ(b.st3D.f44, 0.8f);
    // This field lies in the same block as the kept ones and is copied, so the block can be
    // neither copied nor skipped as a whole.
    EXPECT_EQ(b.st3D.n48, 99);
    EXPECT_EQ(b.stDivers.eType, 25);
    EXPECT_EQ(b.stAxes.dPasY, 8);
    EXPECT_STREQ(b.pszGetTexte(0), L"titre");
    EXPECT_EQ(b.nGetExcentrage(2), 30);
    // Slice 2 sits at index 4, hence 5 slots: the copy has the same extent as the source.
    EXPECT_EQ(b.nGetNbExcentrage(), 5);
    EXPECT_EQ(b.anComplements[1], 1);
    EXPECT_STREQ(b.sFils.pszGet(), L"fils");
    EXPECT_TRUE(b.clLibellesGraduation.bPossedelibelleGraduation(0));
    EXPECT_TRUE(b.bHasOrigineXMinTemporelle());
    // Everything else the copy carries, field by field.
    CParamGraphe c;
    c.eDestination = 1;
    c.sFichierDestination.Set(L"/tmp/g.png");
    c.stRectDestination = {1, 2, 300, 400};
    c.n8Octets = 77;
    c.dFacteurZoomX = 2;
    c.dFacteurZoomY = 3;
    c.sRacineSunburst.Set(L"A\tB");
    c.bSunburstInteractif = 0;
    c.eSunburstOrientationTexte = 2;
    c.nSunburstNiveauMax = 4;
    c.eSunburstComplement = 1;
    c.bEchantillonnage = 0;
    c.astPolices[3].stLogFont.lfHeight = -30;
    c.astPolices[3].clCouleur = CCouleur(0x0000FF);
    c.stAxesSecondaire.dMaxY = 12;
    c.adVue3D[6] = 9;
    c.st3D.n52 = 5;
    c.clCouleursAltitude.AddCouleurAltitude(1, 2);
    CDateTime dt{};
    c.SetOrigineXTemporelle(dt, dt);
    CParamGraphe d;
    d = c;
    EXPECT_EQ(d.eDestination, 1);
    EXPECT_STREQ(d.sFichierDestination.pszGet(), L"/tmp/g.png");
    EXPECT_EQ(d.stRectDestination.right, 300);
    EXPECT_EQ(d.stRectDestination.bottom, 400);
    EXPECT_EQ(d.n8Octets, 77);
    EXPECT_EQ(d.dFacteurZoomX, 2);
    EXPECT_EQ(d.dFacteurZoomY, 3);
    EXPECT_STREQ(d.sRacineSunburst.pszGet(), L"A\tB");
    EXPECT_EQ(d.bSunburstInteractif, 0);
    EXPECT_EQ(d.eSunburstOrientationTexte, 2);
    EXPECT_EQ(d.nSunburstNiveauMax, 4);
    EXPECT_EQ(d.eSunburstComplement, 1);
    EXPECT_EQ(d.bEchantillonnage, 0);
    EXPECT_EQ(d.astPolices[3].stLogFont.lfHeight, -30);
    EXPECT_EQ(d.astPolices[3].clCouleur.nGetValeur(), 0x0000FFu);
    EXPECT_EQ(d.stAxesSecondaire.dMaxY, 12);
    // The adVue3D array is not part of the view that is kept: its last entry, 0 by default,
    // follows the source.
    EXPECT_EQ(d.adVue3D[6], 9);
    EXPECT_EQ(d.st3D.n52, 5);
    EXPECT_TRUE(d.clCouleursAltitude.bUtiliseCouleurAltitude());
    EXPECT_TRUE(d.bGetOrigineXMaxTemporelle(&dt));
    // A copy of a set without explosions empties them.
    b = CParamGraphe();
    EXPECT_EQ(b.nGetNbExcentrage(), 0);
}

namespace {
// A support that only counts its references. The count starts at 1 for the test's own reference,
// and reaching 0 deletes nothing, so the object can live on the stack and be inspected after its
// users are gone.
class CSupportCompte : public ISupportDessinGraphe {
public:
    bool vbGetFacteurConversion(int, double*, double*) override { return false; }
    void AddRefSupport() override { ++nCompte; }
    uint32_t dwReleaseSupport() override { return static_cast<uint32_t>(--nCompte); }
    int nCompte = 1;
};
}  // namespace

// Each parameter set holds one reference on its support, taken when set or copied and given back
// when replaced or destroyed. For s1 the count runs 1, 2 with p, 3 with q, 2 once q changes
// support, and 1 after p ends. The supports are declared first so that they outlive both sets.
TEST(ParamGraphe, SupportDeDessin) {
    CSupportCompte s1, s2;
    {
        CParamGraphe p;
        p.SetSupportDessin(&s1);
        // Setting the support already held must leave the count unchanged overall: 2, not 3.
        p.SetSupportDessin(&s1);
        EXPECT_EQ(s1.nCompte, 2);
        {
            CParamGraphe q;
            q = p;
            EXPECT_EQ(s1.nCompte, 3);
            q.SetSupportDessin(&s2);
            EXPECT_EQ(s1.nCompte, 2);
            EXPECT_EQ(s2.nCompte, 2);
        }
        EXPECT_EQ(s2.nCompte, 1);
        EXPECT_EQ(p.piGetSupportDessin(), &s1);
    }
    EXPECT_EQ(s1.nCompte, 1);
}

// Each bound remembers whether it was given as a date-time or as a duration, and answers only a
// request of that kind. The values read are not compared, just whether the bound answers.
TEST(ParamGraphe, BornesTemporelles) {
    CParamGraphe p;
    CDateTime dt{}, dtLu{};
    CDureeBase du{}, duLu{};
    EXPECT_FALSE(p.bHasOrigineXMinTemporelle());
    EXPECT_FALSE(p.bGetOrigineXMinTemporelle(&dtLu));
    p.SetOrigineXTemporelle(dt, dt);
    EXPECT_TRUE(p.bGetOrigineXMinTemporelle(&dtLu));
    EXPECT_TRUE(p.bGetOrigineXMaxTemporelle(&dtLu));
    // Asked as a duration, a date-time bound does not answer.
    EXPECT_FALSE(p.bGetOrigineXMinTemporelle(&duLu));
    p.SetOrigineXTemporelle(du);  // the start only
    EXPECT_TRUE(p.bGetOrigineXMinTemporelle(&duLu));
    EXPECT_FALSE(p.bGetOrigineXMinTemporelle(&dtLu));
    // The end bound set earlier is still a date-time, so the two bounds may differ in kind.
    EXPECT_TRUE(p.bGetOrigineXMaxTemporelle(&dtLu));
    p.ResetOrigineTemporelle();
    EXPECT_FALSE(p.bHasOrigineXMinTemporelle());
    EXPECT_FALSE(p.bHasOrigineXMaxTemporelle());
}

TEST(MapObject, CleTexteSansCasseEtSeauxCommePython) {
    CMapObject<CTStringI, const wchar_t*, int, int> m;
    // Several names share a bucket on purpose or by sum: G + R is 71 + 82 = 153 = 9 * 17, bucket 0
    // like the empty key, and the two accented names both fold to ETE, 222, bucket 1. Eight
    // entries therefore also show that colliding keys stay distinct.
    const wchar_t* noms[] = {L"Ventes", L"GR", L"a", L"", L"ÉtÉ", L"été2", L"Graphique1", L"zz9"};
    int n = 0;
    // Indexing creates the missing entry, and the values follow the order of the list, so the
    // seventh name reads 7 below.
    for (const wchar_t* psz : noms) m[psz] = ++n;
    EXPECT_EQ(m.nGetNbElement(), 8);
    int v = 0;
    EXPECT_TRUE(m.bRecherche(L"VENTES", &v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(m.bRecherche(L"graphique1", &v));
    EXPECT_EQ(v, 7);
    // The first three letters put this in the same bucket as the stored name, so only a comparison
    // of the whole key rejects it.
    EXPECT_FALSE(m.bRecherche(L"Vente"));
    m[L"VENTES"] = 42;  // the same entry
    EXPECT_EQ(m.nGetNbElement(), 8);
    EXPECT_EQ(*m.pRecherche(L"ventes"), 42);

    // Buckets: the sum of the first three characters, upper case without
    // accents, modulo 17 (computed by python3's unicodedata).
    std::string sEntree;
    for (const wchar_t* psz : {L"Ventes", L"GR", L"a", L"", L"ÉtÉ", L"été2"}) {
        // Characters travel as decimal codes, so accents do not depend on the encoding of the
        // pipe. The empty key becomes an empty line, which the script keeps, as it drops only the
        // piece after the last newline.
        for (const wchar_t* q = psz; *q; ++q) sEntree += std::to_string(static_cast<int>(*q)) + " ";
        sEntree += "\n";
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(
        "import sys, unicodedata\n"
        "for ligne in sys.stdin.read().split('\\n')[:-1]:\n"
        "    t = ''.join(chr(int(c)) for c in ligne.split())\n"
        "    t = ''.join(c for c in unicodedata.normalize('NFD', t.upper()) if not unicodedata.combining(c))\n"
        "    print(sum(ord(c) for c in t[:3]) % 17)\n",
        sEntree, sSortie));
    std::string sNous;
    // The keys must be the same and in the same order as those sent to the script, because the two
    // outputs are compared as one string.
    for (const wchar_t* psz : {L"Ventes", L"GR", L"a", L"", L"ÉtÉ", L"été2"}) sNous += std::to_string(m.nGetSeau(psz)) + "\n";
    EXPECT_EQ(sNous, sSortie);

    // Removing the last key frees everything; the map works again after.
    for (const wchar_t* psz : noms) EXPECT_TRUE(m.bSupprimeCle(psz));
    EXPECT_FALSE(m.bSupprimeCle(L"Ventes"));
    EXPECT_EQ(m.nGetNbElement(), 0);
    m[L"x"] = 1;
    EXPECT_EQ(m.nGetNbElement(), 1);
}

TEST(MapObject, ClesEntieresEtBlocsDeNoeuds) {
    CMapObject<int, int, CTString, const wchar_t*> m;
    // An integer key goes to bucket (key / 16) % 17, so 16 consecutive keys share one: 303 / 16 =
    // 18, bucket 1. The key is divided as unsigned, which keeps -1 in range, at bucket 15, instead
    // of giving a negative index.
    EXPECT_EQ(m.nGetSeau(0), 0u);
    EXPECT_EQ(m.nGetSeau(16 * 17), 0u);
    EXPECT_EQ(m.nGetSeau(16 * 18 + 15), 1u);
    EXPECT_EQ(m.nGetSeau(-1), (0xFFFFFFFFu / 16) % 17);
    // More entries than one block of nodes holds, with removals between.
    for (int i = 0; i < 35; ++i) m[i * 7].Set(L"v");
    // Removes the 18 even positions and leaves 17. The 20 keys added next do not overlap the old
    // ones, and reading the survivors afterwards shows that insertion after removal did not
    // disturb them.
    for (int i = 0; i < 35; i += 2) EXPECT_TRUE(m.bSupprimeCle(i * 7));
    for (int i = 1000; i < 1020; ++i) m[i].Set(L"w");
    EXPECT_EQ(m.nGetNbElement(), 17 + 20);
    for (int i = 1; i < 35; i += 2) EXPECT_STREQ(m.pRecherche(i * 7)->pszGet(), L"v");
    int nVus = 0;
    m.PourChaque([&](int, const CTString&) { ++nVus; });
    EXPECT_EQ(nVus, 37);
    m.SupprimeTout();
    // Key 7 was among the survivors, so its absence comes from the clearing alone.
    EXPECT_FALSE(m.bRecherche(7));
}
