// Number texts of the charts module (FormateDouble, MasqueValeur, the
// automatic masks) and the tooltip texts built from their patterns.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/abi/IInfoLangue.h"
#include "base/abi/InfoBulleGraphe.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueNumerique.h"
#include "base/testing/LocaleFrancaise.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "charts/entree/ChaineErreur6.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/format/FormatValeur.h"
#include "charts/format/MasqueAutoGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/ServicesEssai.h"

namespace {
using PGraphe = std::unique_ptr<Graphe>;

std::wstring sFormate(double d, int n) {
    CTString s;
    FormateDouble(d, &s, n);
    return s.pszGet() ? s.pszGet() : L"";
}
std::string sEtroit(const std::wstring& s) { return std::string(s.begin(), s.end()); }

CAny clTexte(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}
}  // namespace

// The cases the chart module relies on, worked out by hand.
TEST(FormateDouble, ZerosInutilesEtSeparateur) {
    struct {
        double d;
        int n;
        const wchar_t* pszAttendu;
    } const cas[] = {
        {12.5, 3, L"12.5"},  {12.0, 3, L"12"},       {0.0, 3, L"0"},      {2.5, -1, L"2.5"},  {36.0, -1, L"36"},
        {3.0, 0, L"3"},      {-0.0004, 2, L"-0"},    {100.0, 2, L"100"},  {10.0, 0, L"10"},
        {0.05, 1, L"0.1"},   {-12.25, 1, L"-12.2"},  {1234.5678, 2, L"1234.57"},
    };
    for (const auto& c : cas) EXPECT_EQ(sFormate(c.d, c.n), c.pszAttendu) << c.d << " " << c.n;
}

// An application's decimal count is bounded to 0..15 and the text is never
// cut, however large the number ("%f" of 1e308 is over 300 characters).
TEST(FormateDouble, DecimalesBorneesEtGrandsNombres) {
    EXPECT_EQ(sFormate(1.5, 400), sFormate(1.5, 15));
    EXPECT_EQ(sFormate(1.25, -7), L"1");
    const std::wstring sMax = sFormate(DBL_MAX, 15);
    EXPECT_EQ(sMax.size(), 309u) << "the integer digits of DBL_MAX, the zeros gone";
    EXPECT_EQ(sFormate(-DBL_MAX, -1).size(), 1u + 309u);
    EXPECT_EQ(sFormate(1e308, 2000).substr(0, 4), L"1000");
    // Not-a-number and infinities are written, not cut to pieces.
    EXPECT_EQ(sFormate(INFINITY, 3), L"inf");
    EXPECT_EQ(sFormate(-INFINITY, 3), L"-inf");
    EXPECT_EQ(sFormate(NAN, 2), L"nan");
}

// Against python3's "%.*f" followed by the same stripping, on values that
// round differently in binary.
TEST(FormateDouble, CommePython) {
    const std::vector<std::pair<double, int>> cas = {
        {0.125, 2}, {0.375, 2}, {2.675, 2}, {1.005, 2}, {-1.5e-7, 9}, {123456789.123456789, 15},
        {1e22, 0},  {5e-324, 15}, {0.1, 15}, {-0.0, 3}, {99.995, 2}, {7.0, -1}, {1e15 + 0.3, 1}};
    std::ostringstream args;
    args.precision(17);
    for (const auto& c : cas) args << c.first << " " << c.second << " ";
    std::vector<std::string> mots;
    ASSERT_TRUE(bPeerPythonMots(
        "import sys\n"
        "a = sys.argv[1:]\n"
        "for i in range(0, len(a), 2):\n"
        "    x = float(a[i]); d = int(a[i+1])\n"
        "    s = '%f' % x if d == -1 else '%.*f' % (d, x)\n"
        "    if d != 0 and '.' in s:\n"
        "        s = s.rstrip('0') or s[0]\n"
        "        if not s[-1].isdigit(): s = s[:-1]\n"
        "    print(s)\n",
        args.str(), mots));
    ASSERT_EQ(mots.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i)
        EXPECT_EQ(sEtroit(sFormate(cas[i].first, cas[i].second)), mots[i]) << cas[i].first << " " << cas[i].second;
}

// The process locale (a GUI sets the user's, with ',' as decimal point)
// changes nothing: the separator stays '.'.
TEST(FormateDouble, SansLaLocaleDuProcessus) {
    KV_LOCALE_FRANCAISE(locale);
    EXPECT_EQ(sFormate(12.5, 3), L"12.5");
    EXPECT_EQ(sFormate(2.5, -1), L"2.5");
    EXPECT_EQ(sFormate(-1234567.125, 2), L"-1234567.12");
}

// A mask formats the value with its own decimals; a percentage mask is
// handed the value divided by 100 with two more decimals.
TEST(MasqueValeur, PourcentageEtDecimalesDuMasque) {
    std::unique_ptr<CMasqueNumerique> pPourcent(CMasque::pclGetNewMasqueNumerique(L"99,9 %", pszGetChaineErreur6));
    ASSERT_TRUE(pPourcent);
    ASSERT_TRUE(pPourcent->bEstMasquePourcentage(false));
    CTString sObtenu, sAttendu;
    MasqueValeur(12.34, &sObtenu, pPourcent.get());
    pPourcent->Formate(L"0.1234", &sAttendu, nullptr);
    EXPECT_STREQ(sObtenu.pszGet(), sAttendu.pszGet());
    EXPECT_NE(std::wstring(sObtenu.pszGet()).find(L"12,3"), std::wstring::npos) << sEtroit(sObtenu.pszGet());

    std::unique_ptr<CMasqueNumerique> pDeux(CMasque::pclGetNewMasqueNumerique(L"999 999,99", pszGetChaineErreur6));
    MasqueValeur(1234.5, &sObtenu, pDeux.get());
    pDeux->Formate(L"1234.5", &sAttendu, nullptr);
    EXPECT_STREQ(sObtenu.pszGet(), sAttendu.pszGet());
    EXPECT_NE(std::wstring(sObtenu.pszGet()).find(L"234,50"), std::wstring::npos) << sEtroit(sObtenu.pszGet());
    // Without a mask: the six decimals of "%f", the useless zeros gone.
    MasqueValeur(2.5, &sObtenu, nullptr);
    EXPECT_STREQ(sObtenu.pszGet(), L"2.5");
}

// The automatic mask reads the drawing parameters' text, else the fallback;
// with neither the value is formatted plainly.
TEST(MasqueAuto, TexteRepliEtAucun) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    {
        // New parameters carry the values mask "999 999 999": whole numbers.
        CTString s;
        g->ConstruitEtFormateValeurDirect(12.25, &s, GRF_TEXTE_MASQUE_VALEURS, 3);
        EXPECT_STREQ(s.pszGet(), L"12");
    }
    g->clGetParamDessin().bSetTexte(GRF_TEXTE_MASQUE_VALEURS, L"");
    {
        const Graphe::CGrapheMasqueAuto m(g.get(), GRF_TEXTE_MASQUE_VALEURS, nullptr);
        EXPECT_EQ(m.pclGetMasque(), nullptr);
        CTString s;
        g->ConstruitEtFormateValeurDirect(12.500, &s, GRF_TEXTE_MASQUE_VALEURS, 3);
        EXPECT_STREQ(s.pszGet(), L"12.5");
    }
    {
        const Graphe::CGrapheMasqueAuto m(g.get(), GRF_TEXTE_MASQUE_VALEURS, L"999,99");
        ASSERT_NE(m.pclGetMasque(), nullptr);
    }
    g->clGetParamDessin().bSetTexte(GRF_TEXTE_MASQUE_VALEURS, L"99,9 %");
    CTString s, sAttendu;
    g->ConstruitEtFormateValeurDirect(12.34, &s, GRF_TEXTE_MASQUE_VALEURS, -1);
    std::unique_ptr<CMasqueNumerique> p(CMasque::pclGetNewMasqueNumerique(L"99,9 %", pszGetChaineErreur6));
    p->Formate(L"0.1234", &sAttendu, nullptr);
    EXPECT_STREQ(s.pszGet(), sAttendu.pszGet());
    // A kind outside the texts has no mask.
    const Graphe::CGrapheMasqueAuto mHors(g.get(), 500, nullptr);
    EXPECT_EQ(mHors.pclGetMasque(), nullptr);
}

namespace {
// A chart of two series over two labelled categories.
PGraphe pGrapheBulles() {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    CData& d = g->clGetData();
    IPaletteCouleurGraphe* pi = g->piGetPaletteCouleur(PROVENANCE_SERIE);
    d.bSetValeur(pi, 1, 1, 12.5, 2);
    d.bSetValeur(pi, 2, 1, 3.0, 2);
    d.bSetLabelSerie(pi, 1, L"Ventes", 2);
    g->SetLabelCategorie(1, clTexte(L"Janvier"));
    // No values mask: every decimal of "%f".
    g->clGetParamDessin().bSetTexte(GRF_TEXTE_MASQUE_VALEURS, L"");
    return g;
}

// A support of version 7 that may hide the category.
class CSupportBulle : public ISupportDessinGraphe {
public:
    bool bIgnore = true;
    bool vbGetFacteurConversion(int, double* pdX, double* pdY) override {
        *pdX = *pdY = 1;
        return true;
    }
    void AddRefSupport() override {}
    uint32_t dwReleaseSupport() override { return 1; }
    int vnGetVersion() override { return 7; }
    bool vbIgnoreCategorieDansBulle() override { return bIgnore; }
};
}  // namespace

// Patterns, their placeholders and the default tooltip.
TEST(FormateBulle, MotifsEtBulleParDefaut) {
    PGraphe g = pGrapheBulles();
    CParamGraphe& p = g->clGetParamDessin();
    struct {
        const wchar_t* pszMotif;  // text 3 (null: none)
        bool bCategorie;
        int nSerie;
        double dValeur;
        const wchar_t* pszAttendu;
    } const cas[] = {
        {nullptr, false, 1, 12.5, L"Janvier\r\nVentes = 12.5"},
        // No series label: no " = ".
        {nullptr, false, 2, 3.0, L"Janvier\r\n3"},
        {L"[%SERIE%] / [%CATEGORIE%] : [%VALEUR%]", false, 1, 12.5, L"Ventes / Janvier : 12.5"},
        {L"[%SERIES%]-[%CATEGORY%]-[%VALUE%]-[%VALEUR%]", false, 1, 2.0, L"Ventes-Janvier-2-2"},
        // In category mode the series is empty; a value of 0 is left as it stands.
        {L"[%SERIE%]<[%CATEGORIE%]>[%VALEUR%]", true, 1, 0.0, L"<Janvier>[%VALEUR%]"},
        {nullptr, true, 1, 0.0, L"Janvier"},
    };
    for (const auto& c : cas) {
        p.bSetTexte(3, c.pszMotif ? c.pszMotif : L"");
        p.bSetTexte(13, c.bCategorie && c.pszMotif ? c.pszMotif : L"");
        CTString s;
        g->FormateBulle(c.bCategorie, c.nSerie, 1, c.dValeur, &s);
        EXPECT_STREQ(s.pszGet() ? s.pszGet() : L"", c.pszAttendu) << (c.pszMotif ? sEtroit(c.pszMotif) : "(none)");
    }
    // The values mask formats the value.
    p.bSetTexte(3, L"");
    p.bSetTexte(GRF_TEXTE_MASQUE_VALEURS, L"999,99");
    CTString s, sValeur;
    g->FormateBulle(false, 1, 1, 12.5, &s);
    g->ConstruitEtFormateValeurDirect(12.5, &sValeur, GRF_TEXTE_MASQUE_VALEURS, -1);
    EXPECT_EQ(std::wstring(s.pszGet()), std::wstring(L"Janvier\r\nVentes = ") + sValeur.pszGet());
    // The series set's own tooltip of the point comes first.
    p.bSetTexte(GRF_TEXTE_MASQUE_VALEURS, L"");
    p.bSetTexte(3, L"motif");
    g->clGetData().bSetBulle(1, 1, L"propre [%SERIE%]");
    g->FormateBulle(false, 1, 1, 1, &s);
    EXPECT_STREQ(s.pszGet(), L"propre Ventes");
}

// A support that hides categories: the default tooltip starts with the series.
TEST(FormateBulle, CategorieCacheeParLeSupport) {
    PGraphe g = pGrapheBulles();
    CSupportBulle support;
    g->clGetParamDessin().SetSupportDessin(&support);
    CTString s;
    g->FormateBulle(false, 1, 1, 12.5, &s);
    EXPECT_STREQ(s.pszGet(), L"Ventes = 12.5");
    // Category mode keeps it.
    g->FormateBulle(true, 1, 1, 0, &s);
    EXPECT_STREQ(s.pszGet(), L"Janvier");
    support.bIgnore = false;
    g->FormateBulle(false, 1, 1, 12.5, &s);
    EXPECT_STREQ(s.pszGet(), L"Janvier\r\nVentes = 12.5");
    g->clGetParamDessin().SetSupportDessin(nullptr);
}

namespace {
// A kind whose hit test finds series 2, category 1 and which answers the
// point queries with fixed values.
class CGrapheTouche : public Graphe {
public:
    void Draw() override {}
    void _vMiseAJourInfoXY(int x, int y, int) override {
        nX = x;
        nY = y;
        SetInfoXY(2, 1);
    }
    bool _vbGetInfoPointSerieY(int, int c, CAny* p, int eProvenance) override {
        nProvenance = eProvenance;
        if (c != 1) return false;
        const double d = 4.5;
        p->__SetType(ANYTYPE_KLR8);
        p->SetValue(&d);
        return true;
    }
    bool _vbGetMaxYSerie(int, CAny* p) override {
        const double d = 9;
        p->__SetType(ANYTYPE_KLR8);
        p->SetValue(&d);
        return true;
    }
    int nX = -1, nY = -1, nProvenance = -1;
};
}  // namespace

TEST(InfoTooltip, EnregistrementEtEchangeDesAxes) {
    CGrapheTouche g;
    CParamGraphe& p = g.clGetParamDessin();
    STInfoBulleGraphe st;
    CTString sTexte, sCategorie;
    st.psTexte = &sTexte;
    st.psTexteCategorie = &sCategorie;
    p.stDivers.bBulles = 0;
    EXPECT_FALSE(g.bGetInfoTooltip(10, 20, st, -1));
    p.stDivers.bBulles = 1;
    p.stDivers.bHorizontalCategorie = 1;
    EXPECT_TRUE(g.bGetInfoTooltip(10, 20, st, -1));
    EXPECT_EQ(g.nX, 10);
    EXPECT_EQ(g.nY, 20);
    EXPECT_EQ(st.nSerie, 2);
    EXPECT_EQ(st.nCategorie, 1);
    // A vertical category axis exchanges the coordinates; a filter forces the series.
    p.stDivers.bHorizontalCategorie = 0;
    EXPECT_TRUE(g.bGetInfoTooltip(10, 20, st, 5));
    EXPECT_EQ(g.nX, 20);
    EXPECT_EQ(g.nY, 10);
    EXPECT_EQ(st.nSerie, 5);
    // The colour: the series', replaced by the point's own one.
    p.stDivers.bHorizontalCategorie = 1;
    IPaletteCouleurGraphe* pi = g.piGetPaletteCouleur(PROVENANCE_SERIE);
    g.clGetData().bSetValeur(pi, 2, 1, 4.5, 2);
    g.clGetData().bSetCouleurSerie(pi, 2, 0x123456, 2);
    EXPECT_TRUE(g.bGetInfoTooltip(1, 1, st, -1));
    EXPECT_EQ(st.crCouleur, 0x123456u);
    g.clGetData().bSetCouleurPoint(2, 1, 0x00FF00);
    g.clGetData().bSetCouleurBordurePoint(2, 1, 0x0000FF);
    EXPECT_TRUE(g.bGetInfoTooltip(1, 1, st, -1));
    EXPECT_EQ(st.crCouleur, 0x00FF00u);
    EXPECT_EQ(st.crCouleurBordure, 0x0000FFu);
    // Version 1 records leave the later fields alone.
    STInfoBulleGraphe st1;
    st1.nVersion = 1;
    EXPECT_TRUE(g.bGetInfoTooltip(1, 1, st1, -1));
    EXPECT_EQ(st1.crCouleurBordure, 0xFBADC0DEu);
    EXPECT_EQ(st1.eTypePoint, -1);
}

TEST(InfoPointSerie, QuestionsEtErreurs) {
    CGrapheTouche g;
    CAny cl;
    _CXErrorModule6 e;
    EXPECT_TRUE(g.bGetInfoPointSerie(0, 1, 1, 1, &cl, &e));
    EXPECT_EQ(g.nProvenance, 2) << "the language's origin 1 is passed as 2";
    EXPECT_TRUE(g.bGetInfoPointSerie(0, 1, 1, -20002, &cl, &e));
    struct {
        int eInfo, nSerie, nCategorie;
        unsigned nCode;
    } const refus[] = {
        {1, 1, -20001, GRFERR_INFO_INDISPONIBLE},  // the horizontal value has no smallest
        {0, 1, 7, GRFERR_INFO_INDISPONIBLE},       // nothing at that category
        {0, 1, -20001, GRFERR_INFO_INDISPONIBLE},  // the kind gives no smallest
        {0, -10001, 0, GRFERR_INFO_INDISPONIBLE},  // no axis bounds
        {4, 1, 1, GRFERR_ELEMENT},                 // unknown kind of information
        {-1, 1, 1, GRFERR_ELEMENT},
    };
    for (const auto& c : refus) {
        _CXErrorModule6 err;
        EXPECT_FALSE(g.bGetInfoPointSerie(c.eInfo, 1, c.nSerie, c.nCategorie, &cl, &err)) << c.eInfo;
        EXPECT_EQ(err.nGetUserErrorCode(), c.nCode) << c.eInfo << " " << c.nSerie << " " << c.nCategorie;
        // Without an error object the query still answers false.
        EXPECT_FALSE(g.bGetInfoPointSerie(c.eInfo, 1, c.nSerie, c.nCategorie, &cl, nullptr));
    }
}

// On a time scale of several levels (from the module's version 23) the
// category of a tooltip is its date-time through the chart's date-time mask;
// with one level, or before version 23, the label stays.
TEST(FormateBulle, EchelleTemporelleDateHeure) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    CDateTimeBase t{};
    t.Set(2024, 3, 9, 14, 5, 7, 250);
    STValeurEtiquetteCategorie stLabel;
    stLabel.pszTexte = L"mars";
    stLabel.pclDateHeure = &t;
    ASSERT_TRUE(g->clGetData().pclGetCategories()->bSetEtiquetteCategorie(1, stLabel));
    CData& d = g->clGetData();
    IPaletteCouleurGraphe* pi = g->piGetPaletteCouleur(PROVENANCE_SERIE);
    d.bSetValeur(pi, 1, 1, 7, 2);
    d.bSetLabelSerie(pi, 1, L"S", 2);
    CParamGraphe& p = g->clGetParamDessin();
    p.bSetTexte(GRF_TEXTE_MASQUE_VALEURS, L"");
    p.bSetTexte(GRF_TEXTE_MASQUE_DATEHEURE, L"JJ/MM/AAAA HH:mm");
    p.stDivers.bEchelleTemporelle = 1;
    const uint32_t nVersionAvant = CInformationDLL::ms_dwVersionActive;
    struct {
        uint32_t nVersion;
        int nNiveaux;
        bool bDate;
    } const cas[] = {{30, 2, true}, {30, 1, false}, {22, 2, false}};
    for (const auto& c : cas) {
        CInformationDLL::ms_dwVersionActive = c.nVersion;
        p.stDivers.nNbNiveauTemps = c.nNiveaux;
        CTString s;
        g->FormateBulle(false, 1, 1, 7, &s);
        const std::wstring sAttendu = std::wstring(c.bDate ? L"09/03/2024 14:05" : L"mars") +
                                      L"\r\nS = 7";
        EXPECT_EQ(std::wstring(s.pszGet()), sAttendu) << c.nVersion << " " << c.nNiveaux;
    }
    CInformationDLL::ms_dwVersionActive = nVersionAvant;
}

namespace {
// The language's date and time masks.
class CLangueMasques : public IInfoLangue {
public:
    int AddRef() override { return 1; }
    int nRelease() override { return 1; }
    int nGetVersion() override { return 7; }
    const STInfoLangueDate* pstGetInfoDate() override { return &m_stDate; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return &m_stHeure; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return nullptr; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return nullptr; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int) override { return nullptr; }

private:
    STInfoLangueDate m_stDate{0, L"JJ/MM/AAAA", nullptr, nullptr};
    STInfoLangueHeure m_stHeure{0, L"HH:MM", nullptr, nullptr};
};
}  // namespace

// The tooltip date-time layout by category source: dates, times, and the
// language's date and time (minutes as "m") for the others; the chart's own
// mask when it has one.
TEST(FormateBulle, FormatDateHeureDesBulles) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    CLangueMasques langue;
    CSerieCategories* pc = g->clGetData().pclGetCategories();
    ASSERT_NE(pc, nullptr);
    EXPECT_STREQ(g->cszGetFormatBulleDateHeure(&langue).pszGet(), L"JJ/MM/AAAA HH:mm");
    EXPECT_STREQ(g->cszGetFormatBulleDateHeure(nullptr).pszGet(), L" ");
    // Categories from a date source, then from a time source.
    CDateTimeBase t{};
    t.Set(2024, 3, 9, 14, 5, 7, 250);
    CAny v;
    v.__SetType(ANYTYPE_KLDATETIME);
    v.SetValue(&t);
    STInfoMasqueLangueGRF masques;
    masques.piInfoLangue = &langue;
    ASSERT_TRUE(pc->vbAddValeur(&v, 0, 24, masques));
    ASSERT_EQ(pc->wGetTypeSource(), 24);
    EXPECT_STREQ(g->cszGetFormatBulleDateHeure(&langue).pszGet(), L"JJ/MM/AAAA");
    ASSERT_TRUE(pc->vbAddValeur(&v, 0, 25, masques));
    ASSERT_EQ(pc->wGetTypeSource(), 25);
    EXPECT_STREQ(g->cszGetFormatBulleDateHeure(&langue).pszGet(), L"HH:MM");
    g->clGetParamDessin().bSetTexte(GRF_TEXTE_MASQUE_DATEHEURE, L"AAAA-MM-JJ");
    EXPECT_STREQ(g->cszGetFormatBulleDateHeure(&langue).pszGet(), L"AAAA-MM-JJ");
}

namespace {
// A kind with a default category tooltip.
class CGrapheFormatCategorie : public Graphe {
public:
    void Draw() override {}
    const wchar_t* vcszGetFormatBulleCategorieDefaut() const override { return L"Cat. [%CATEGORY%] = [%VALEUR%]"; }
};
}  // namespace

// Category mode without a pattern: the kind's default format, its category
// placeholder replaced (the value too when it is not 0); no label, no text.
TEST(FormateBulle, FormatDeCategorieParDefaut) {
    CGrapheFormatCategorie g;
    g.clGetParamDessin().bSetTexte(GRF_TEXTE_MASQUE_VALEURS, L"");
    CTString s;
    g.FormateBulle(true, 1, 1, 4.0, &s);
    EXPECT_STREQ(s.pszGet() ? s.pszGet() : L"", L"") << "no label";
    g.SetLabelCategorie(1, clTexte(L"Mars"));
    g.FormateBulle(true, 1, 1, 4.0, &s);
    EXPECT_STREQ(s.pszGet(), L"Cat. Mars = 4");
    g.FormateBulle(true, 1, 1, 0.0, &s);
    EXPECT_STREQ(s.pszGet(), L"Cat. Mars = [%VALEUR%]");
}
