// The time scale of the category axis: calendar arithmetic, level
// boundaries, starting levels, graduation positions and texts over a table
// of ranges checked against python3 datetime, the extra levels (days under
// hours), durations (negative ones too), bad ranges, and the real-time
// window moved by the animation steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "charts/axes/EchelleTemporelleCalcul.h"
#include "charts/model/EchelleTemporelle.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/series/Data.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/ServicesEssai.h"

// Kept apart from the other tests built in the same unity batch.
namespace essaitemps {

namespace {

using namespace kvgrftemps;

std::string sIso(int64_t nMs) {
    const STDateHeure st = stDepuisMs(nMs);
    char sz[64];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", st.nAnnee, st.nMois, st.nJour, st.nHeure,
                  st.nMinute, st.nSeconde, st.nMilli);
    return sz;
}

int64_t nMs(int a, int m, int j, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    STDateHeure st;
    st.nAnnee = a, st.nMois = m, st.nJour = j, st.nHeure = h, st.nMinute = mi, st.nSeconde = s, st.nMilli = ms;
    return nVersMs(st);
}

CDateTimeBase clDate(int64_t n) {
    const STDateHeure st = stDepuisMs(n);
    CDateTimeBase cl{};
    cl.m_dwDate = uint32_t(st.nJour) | uint32_t(st.nMois) << 8 | uint32_t(st.nAnnee) << 16;
    cl.m_dwHeure = uint32_t(((st.nHeure * 60 + st.nMinute) * 60 + st.nSeconde) * 1000 + st.nMilli);
    return cl;
}

std::vector<std::string> lignesPython(const std::string& sProgramme) {
    std::string s;
    EXPECT_TRUE(bPeerPython(sProgramme, "", s));
    std::vector<std::string> v;
    std::istringstream is(s);
    for (std::string l; std::getline(is, l);) v.push_back(l);
    return v;
}

std::string W(const CTString& s) {
    std::string r;
    for (const wchar_t* p = s.pszGet(); p && *p; ++p) r += static_cast<char>(*p);
    return r;
}

// A bar chart whose categories are the given dates (or durations), one
// value each, on a time scale; the category axis 1000 pixels long.
struct CGrapheTemps {
    std::unique_ptr<Graphe> pcl;
    CGraphe2DAvecAxe* g = nullptr;
    explicit CGrapheTemps(const std::vector<int64_t>& tabMs, bool bDurees = false, bool bSansDate = false) {
        pcl.reset(Graphe::s_pclNewGraphe(4));
        g = pcl->vpclCastToGraphe2DAvecAxe();
        g->clGetParamDessin().stDivers.bEchelleTemporelle = 1;
        g->clGetParamDessin().stDivers.nNbNiveauTemps = 1;
        CSerieCategories* pc = g->clGetData().pclGetCategories();
        pc->SetTypeLabel(bDurees ? 27 : 26);
        for (size_t i = 0; i < tabMs.size(); ++i) {
            const int c = static_cast<int>(i) + 1;
            const CDateTimeBase d = clDate(tabMs[i]);
            CDureeBase du{};
            du.m_llDuree = tabMs[i];
            STValeurEtiquetteCategorie st;
            st.pszTexte = L"x";
            if (!(bSansDate && i == 1)) {
                if (bDurees)
                    st.pclDuree = &du;
                else
                    st.pclDateHeure = &d;
            }
            pc->bSetEtiquetteCategorie(c, st);
            g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, c, double(i + 1), -1);
        }
    }
    CEchelleTemporelle& t() { return g->clGetEchelleTemporelle(); }
    // The axis over the whole range with a step, then the levels.
    void Axe(double dPas, double dLongueur = 1000) {
        ASSERT_TRUE(t().bInitEchelle(*g));
        CAxe& a = g->clGetAxeNoConst(1);
        a.dMin = t().dGetXTempsDebut();
        a.dMax = t().dGetXTempsFin();
        a.dPas = dPas;
        a.dEchelle = a.dMax > a.dMin ? dLongueur / (a.dMax - a.dMin) : dLongueur;
        a.nPremiereGraduation = 0;
        a.nDerniereGraduation = dPas > 0 ? static_cast<int32_t>(std::min(200.0, (a.dMax - a.dMin) / dPas + 1)) : 0;
        t().CalculeNiveauMinMax(*g);
    }
};

}  // namespace

TEST(EchelleTemporelle, CalendarAndLevelBoundariesAgreeWithPythonDatetime) {
    const std::vector<int64_t> dates = {nMs(1, 1, 1),
                                        nMs(1970, 1, 1),
                                        nMs(1900, 2, 28, 23, 59, 59, 999),
                                        nMs(2000, 2, 29, 12),
                                        nMs(2023, 12, 31, 23, 59, 59, 500),
                                        nMs(2024, 2, 28, 10, 7, 3, 250),
                                        nMs(2024, 1, 31, 0, 0, 0, 1),
                                        nMs(2024, 4, 30, 23, 30),
                                        nMs(9999, 11, 30, 1, 2, 3, 4)};
    std::ostringstream prog;
    prog << "import datetime as D\nE=D.datetime(1,1,1)\n"
            "def b(t,n):\n"
            " if n==1: t=t.replace(microsecond=0)+D.timedelta(seconds=1)\n"
            " elif n==2: t=t.replace(microsecond=0,second=0)+D.timedelta(minutes=1)\n"
            " elif n==3: t=t.replace(microsecond=0,second=0,minute=0)+D.timedelta(hours=1)\n"
            " elif n==4: t=t.replace(microsecond=0,second=0,minute=0,hour=0)+D.timedelta(days=1)\n"
            " elif n==5:\n"
            "  t=t.replace(microsecond=0,second=0,minute=0,hour=0,day=1)\n"
            "  t=t.replace(year=t.year+1,month=1) if t.month==12 else t.replace(month=t.month+1)\n"
            " elif n==6:\n"
            "  if t.year==9999: return None\n"
            "  t=t.replace(microsecond=0,second=0,minute=0,hour=0,day=1,month=1,year=t.year+1)\n"
            " return t\n"
            "def iso(t): return '%04d-%02d-%02dT%02d:%02d:%02d.%03d'%(t.year,t.month,t.day,t.hour,t.minute,t.second,"
            "t.microsecond//1000)\n"
            "for ms in [";
    for (size_t i = 0; i < dates.size(); ++i) prog << (i ? "," : "") << dates[i];
    prog << "]:\n t=E+D.timedelta(milliseconds=ms)\n"
            " print(iso(t), *[iso(b(t,n)) if b(t,n) else '-' for n in range(0,7)], t.day, t.month, t.year)\n";
    const std::vector<std::string> attendu = lignesPython(prog.str());
    ASSERT_EQ(attendu.size(), dates.size());
    for (size_t i = 0; i < dates.size(); ++i) {
        std::ostringstream os;
        os << sIso(dates[i]);
        for (int n = 0; n <= 6; ++n) {
            const int64_t b = nPremiereGraduationNiveauApres(dates[i], n);
            os << " " << (stDepuisMs(b).nAnnee > 9999 ? "-" : sIso(b));
        }
        os << " " << nChiffreNiveau(dates[i], 4) << " " << nChiffreNiveau(dates[i], 5) << " "
           << nChiffreNiveau(dates[i], 6);
        EXPECT_EQ(os.str(), attendu[i]);
        EXPECT_EQ(nVersMs(stDepuisMs(dates[i])), dates[i]);
    }
    // Month lengths of 28 to 31 days, leap years.
    EXPECT_EQ(nJoursDansMois(2, 2023), 28);
    EXPECT_EQ(nJoursDansMois(2, 2024), 29);
    EXPECT_EQ(nJoursDansMois(2, 1900), 28);
    EXPECT_EQ(nJoursDansMois(2, 2000), 29);
    EXPECT_EQ(nJoursDansMois(4, 2024), 30);
    EXPECT_EQ(nJoursDansMois(12, 2024), 31);
    EXPECT_EQ(nJoursDansMois(13, 2024), 0);
}

TEST(EchelleTemporelle, StartingLevelsAndRefinement) {
    struct Cas {
        double dMs;
        int eMode, eNiveau;
    } cas[] = {
        {900, 0, 0},
        {200e3, 0, 1},
        {7200e3, 0, 2},
        {10 * 86400e3, 0, 3},
        {400 * 86400e3, 0, 5},
        {40 * 365.25 * 86400e3, 0, 6},
        {200 * 86400e3, 0, 4},
        {900, 2, 4},
        {7200e3, 2, 4},
        {900, 3, 1},
        {7200e3, 3, 2},  // date-only, time-only
        {0, 0, 0},
        {1, 0, 0},
        {1000.0 * 365.25 * 86400e3, 0, 6},
    };
    for (const Cas& c : cas) EXPECT_EQ(eNiveauDepuisEtendue(c.dMs, c.eMode), c.eNiveau) << c.dMs << " " << c.eMode;
    // Units a text needs: hours go up only from 15 (13 stays), days from 15.
    EXPECT_EQ(eRaffineNiveau(3, 6, [](int) { return 13.0; }), 3);
    EXPECT_EQ(eRaffineNiveau(3, 6, [](int e) { return e == 3 ? 15.0 : 1.0; }), 4);
    EXPECT_EQ(eRaffineNiveau(4, 6, [](int e) { return e == 4 ? 15.0 : 1.0; }), 5);
    EXPECT_EQ(eRaffineNiveau(0, 6, [](int e) { return e == 0 ? 499.0 : 1.0; }), 0);
    EXPECT_EQ(eRaffineNiveau(0, 6, [](int e) { return e <= 1 ? 600.0 : 1.0; }), 2);
    // Level 6 is final, at most the chart's maximum; no pixel (an infinite
    // need) climbs to the top and stops.
    EXPECT_EQ(eRaffineNiveau(6, 4, [](int) { return 1.0; }), 4);
    EXPECT_EQ(eRaffineNiveau(0, 6, [](int) { return INFINITY; }), 6);
    EXPECT_EQ(eRaffineNiveau(0, 6, [](int) { return NAN; }), 6);
}

TEST(EchelleTemporelle, GraduationsAndTextsOverATableOfRanges) {
    // Each range: categories at start and end, a step, the level mask set
    // for the level the range starts at, its python strftime twin.
    struct Cas {
        int64_t nDebut, nFin;
        double dPas;
        int eNiveau;
        const wchar_t* pszMasque;
        const char* pszStrftime;
    } cas[] = {
        {nMs(2024, 3, 1, 10, 7), nMs(2024, 3, 1, 13, 0), 15 * 60000.0, 2, L"HH:mm", "%H:%M"},
        {nMs(2024, 3, 1, 10, 0, 3, 250), nMs(2024, 3, 1, 10, 2, 0), 10000.0, 1, L"mm:SS", "%M:%S"},
        {nMs(2024, 2, 27, 5), nMs(2024, 3, 8), 6 * 3600000.0, 3, L"JJ/MM HH", "%d/%m %H"},  // through 29 February
        {nMs(2023, 2, 25, 5), nMs(2023, 3, 3), 6 * 3600000.0, 3, L"JJ/MM HH", "%d/%m %H"},  // 28 days
        {nMs(2024, 1, 20), nMs(2024, 8, 1), 86400000.0 * 7, 4, L"JJ/MM/AAAA", "%d/%m/%Y"},
        {nMs(2023, 11, 15), nMs(2025, 6, 1), 86400000.0 * 31, 5, L"MM/AAAA", "%m/%Y"},
        {nMs(2024, 3, 1, 10, 0, 0, 3), nMs(2024, 3, 1, 10, 0, 0, 900), 50.0, 0, L"SS.CCC", "%S.%f"},
    };
    std::ostringstream prog;
    prog << "import datetime as D, math\nE=D.datetime(1,1,1)\n"
            "def b(t,n):\n"
            " if n==1: return t.replace(microsecond=0)+D.timedelta(seconds=1)\n"
            " if n==2: return t.replace(microsecond=0,second=0)+D.timedelta(minutes=1)\n"
            " if n==3: return t.replace(microsecond=0,second=0,minute=0)+D.timedelta(hours=1)\n"
            " if n==4: return t.replace(microsecond=0,second=0,minute=0,hour=0)+D.timedelta(days=1)\n"
            " if n==5:\n"
            "  t=t.replace(microsecond=0,second=0,minute=0,hour=0,day=1)\n"
            "  return t.replace(year=t.year+1,month=1) if t.month==12 else t.replace(month=t.month+1)\n"
            " return t.replace(microsecond=0,second=0,minute=0,hour=0,day=1,month=1,year=t.year+1)\n"
            "def ms(t): return (t-E)//D.timedelta(milliseconds=1)\n"
            "def fmt(t,f):\n"
            " s=t.strftime(f)\n"
            " return s[:-3] if f.endswith('%f') else s\n"
            "for d0,d1,pas,n,f in [";
    for (size_t i = 0; i < std::size(cas); ++i)
        prog << (i ? "," : "") << "(" << cas[i].nDebut << "," << cas[i].nFin << "," << cas[i].dPas << ","
             << cas[i].eNiveau << ",'" << cas[i].pszStrftime << "')";
    prog << "]:\n t=E+D.timedelta(milliseconds=d0)\n"
            " bb=ms(b(t,min(6,n+1)))\n"
            " p=bb-math.floor((bb-d0)/pas)*pas\n"
            " pos=[p-d0]+[math.ceil(p-d0)+(i-1)*pas for i in range(2,9)]\n"
            " print(*[fmt(E+D.timedelta(milliseconds=d0+x),f).replace(' ','_') for x in pos])\n";
    const std::vector<std::string> attendu = lignesPython(prog.str());
    ASSERT_EQ(attendu.size(), std::size(cas));
    for (size_t k = 0; k < std::size(cas); ++k) {
        const Cas& c = cas[k];
        CGrapheTemps gt({c.nDebut, (c.nDebut + c.nFin) / 2, c.nFin});
        gt.g->clGetParamDessin().bSetTexte(Graphe::s_ePropTextePourNiveauEchelleTemporelle(c.eNiveau), c.pszMasque);
        gt.Axe(c.dPas);
        ASSERT_EQ(gt.t().eGetNiveauMin(), c.eNiveau) << "case " << k;
        std::ostringstream os;
        for (int i = 1; i <= 8; ++i) {
            double x = 0;
            ASSERT_TRUE(gt.t().bGetValeurGraduation(*gt.g, i, x));
            EXPECT_EQ(gt.g->dGradX(i), x);
            CTString s;
            gt.t().GetTexteGraduation(*gt.g, &s, x, 0);
            std::string t = W(s);
            for (char& ch : t)
                if (ch == ' ') ch = '_';
            os << (i > 1 ? " " : "") << t;
        }
        EXPECT_EQ(os.str(), attendu[k]) << "case " << k;
    }
}

TEST(EchelleTemporelle, TheExampleOfAQuarterHourAndTheMaskWithALineBreak) {
    CGrapheTemps gt({nMs(2024, 3, 1, 10, 7), nMs(2024, 3, 1, 10, 22), nMs(2024, 3, 1, 12, 52)});
    gt.g->clGetParamDessin().bSetTexte(Graphe::s_ePropTextePourNiveauEchelleTemporelle(2), L"HH\r\nmm");
    gt.Axe(15 * 60000.0);
    double x = 0;
    ASSERT_TRUE(gt.t().bGetValeurGraduation(*gt.g, 1, x));
    EXPECT_EQ(x, 8 * 60000.0);  // 10:15, 8 minutes after 10:07
    ASSERT_TRUE(gt.t().bGetValeurGraduation(*gt.g, 2, x));
    EXPECT_EQ(x, 23 * 60000.0);  // 10:30
    CTString s;
    gt.t().GetTexteGraduation(*gt.g, &s, x, 0);
    EXPECT_EQ(W(s), "10 30");
    // Graduation 0 is the axis minimum; a category without date has -1.
    ASSERT_TRUE(gt.t().bGetValeurGraduation(*gt.g, 0, x));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(gt.t().dGetXTemps(*gt.g, 2), 15 * 60000.0);
    EXPECT_EQ(gt.t().nGetCategorie(*gt.g, 15 * 60000.0 + 10, 20), 2);
    EXPECT_EQ(gt.t().nGetCategorie(*gt.g, 15 * 60000.0 + 30, 20), -1);
    CGrapheTemps sans({nMs(2024, 3, 1, 10, 7), nMs(2024, 3, 1, 10, 22), nMs(2024, 3, 1, 12, 52)}, false, true);
    sans.Axe(15 * 60000.0);
    EXPECT_EQ(sans.t().dGetXTemps(*sans.g, 2), -1);
    double v = 0;
    EXPECT_FALSE(sans.g->vbGetValeur(1, 2, &v));
    EXPECT_TRUE(sans.g->vbGetValeur(1, 3, &v));
}

TEST(EchelleTemporelle, ExtraLevelOfDaysUnderHours) {
    // Hours over three days, 6-hour step: the day level keeps the
    // graduations where the day changes (python counts them).
    // Levels below the axis exist from the module's version 23.
    struct CVersion {
        uint32_t n = CInformationDLL::ms_dwVersionActive;
        CVersion() { CInformationDLL::ms_dwVersionActive = 23; }
        ~CVersion() { CInformationDLL::ms_dwVersionActive = n; }
    } clVersion;
    CGrapheTemps gt({nMs(2024, 2, 27, 5), nMs(2024, 3, 1, 20)});
    gt.g->clGetParamDessin().stDivers.nNbNiveauTemps = 2;
    gt.Axe(6 * 3600000.0);
    ASSERT_EQ(gt.t().eGetNiveauMin(), 3);
    ASSERT_EQ(gt.t().nGetNbNiveau(), 2);
    gt.t().AjouteSousNiveau(*gt.g);
    CAxe& a = gt.g->clGetAxeNoConst(1);
    ASSERT_EQ(a.nGetNbNiveau(), 2);
    IIterateurGraduation* pi = a.pclGetSousAxeNiveau(1)->piGetIterateur();
    ASSERT_NE(pi, nullptr);
    std::vector<std::string> jours;
    for (pi->vBegin(); pi->vbIteratorValid(); pi->vIteratorNext()) {
        CTString s;
        gt.t().GetTexteGraduation(*gt.g, &s, gt.g->dGradX(pi->vnIteratorGetValue()), 1);
        jours.push_back(W(s));
    }
    std::ostringstream prog;
    prog << "import datetime as D, math\nE=D.datetime(1,1,1)\nd0=" << nMs(2024, 2, 27, 5) << "\nfin=" << a.dMax
         << "\npas=6*3600000\n"
            "bb=(D.datetime(2024,2,28)-E)//D.timedelta(milliseconds=1)\n"
            "p=bb-math.floor((bb-d0)/pas)*pas\n"
            "pos=[0]+[p-d0]+[math.ceil(p-d0)+(i-1)*pas for i in range(2,"
         << a.nDerniereGraduation + 1
         << ")]\n"
            "out=[];last=None\n"
            "for x in pos:\n"
            " d=(E+D.timedelta(milliseconds=d0+x)).day\n"
            " if d!=last: out.append('%02d'%d); last=d\n"
            "print(*out)\n";
    const std::vector<std::string> attendu = lignesPython(prog.str());
    ASSERT_EQ(attendu.size(), 1u);
    std::string s;
    for (size_t i = 0; i < jours.size(); ++i) s += (i ? " " : "") + jours[i];
    EXPECT_EQ(s, attendu[0]);
    // One level only, or date-only categories: no extra level.
    gt.g->clGetAxeNoConst(1).ClearSousNiveau();
    gt.g->clGetParamDessin().stDivers.nNbNiveauTemps = 1;
    gt.Axe(6 * 3600000.0);
    gt.t().AjouteSousNiveau(*gt.g);
    EXPECT_EQ(gt.g->clGetAxe(1).nGetNbNiveau(), 1);
}

TEST(EchelleTemporelle, DurationsNegativeAndAbsurdRanges) {
    // Durations from -90 s to +90 s: positions are the durations, texts the
    // durations themselves; a negative duration still has its value.
    CGrapheTemps gt({-90000, 0, 90000}, true);
    gt.Axe(30000.0);
    EXPECT_EQ(gt.t().eGetType(), CEchelleTemporelle::TYPE_DUREES);
    EXPECT_EQ(gt.t().dGetXTempsDebut(), -90000);
    EXPECT_EQ(gt.t().dGetXTempsFin(), 90000);
    EXPECT_EQ(gt.t().nGetEtendue(), 180000);
    EXPECT_EQ(gt.t().eGetNiveauMin(), 1);
    double v = 0;
    EXPECT_TRUE(gt.g->vbGetValeur(1, 1, &v));
    EXPECT_EQ(v, 1);
    double x = 0;
    EXPECT_FALSE(gt.t().bGetValeurGraduation(*gt.g, 1, x));  // durations are not aligned by the scale
    CTString s;
    gt.g->clGetParamDessin().bSetTexte(Graphe::s_ePropTextePourNiveauEchelleTemporelle(1), L"MM:SS");
    gt.t().GetTexteGraduation(*gt.g, &s, 30000, 0);
    EXPECT_EQ(W(s), "00:30");
    // Durations from 10 s to 20 s: the graduation at 10 s reads 10 s (the
    // position is the duration; it is not offset again by the smallest one),
    // and counted from the end it reads the 10 s left.
    CGrapheTemps dd({10000, 15000, 20000}, true);
    dd.g->clGetParamDessin().bSetTexte(Graphe::s_ePropTextePourNiveauEchelleTemporelle(1), L"MM:SS");
    dd.Axe(5000.0);
    EXPECT_EQ(dd.t().dGetXTempsDebut(), 10000);
    EXPECT_EQ(dd.t().dXToDuree(10000).m_llDuree, 10000);
    dd.t().GetTexteGraduation(*dd.g, &s, 10000, 0);
    EXPECT_EQ(W(s), "00:10");
    dd.g->clGetParamDessin().stDivers.n376 = 1;
    ASSERT_TRUE(dd.t().bInitEchelle(*dd.g));
    dd.t().GetTexteGraduation(*dd.g, &s, 10000, 0);
    EXPECT_EQ(W(s), "00:10");
    dd.t().GetTexteGraduation(*dd.g, &s, 15000, 0);
    EXPECT_EQ(W(s), "00:05");
    // All dates equal: a span of 0 at the millisecond level; one
    // millisecond; a thousand years.
    for (const auto& d : std::vector<std::pair<int64_t, int64_t>>{{nMs(2024, 1, 1), nMs(2024, 1, 1)},
                                                                  {nMs(2024, 1, 1), nMs(2024, 1, 1, 0, 0, 0, 1)},
                                                                  {nMs(1024, 1, 1), nMs(2024, 1, 1)}}) {
        CGrapheTemps g2({d.first, d.second});
        g2.Axe(d.second > d.first ? double(d.second - d.first) / 10 : 1);
        EXPECT_EQ(g2.t().nGetEtendue(), d.second - d.first);
        const int e = g2.t().eGetNiveauMin();
        EXPECT_EQ(e, d.second - d.first > 1000 ? 6 : 0);
        EXPECT_GT(g2.t().dCalculePasGraduationMin(*g2.g), 0);
        for (int i = 0; i < 5; ++i) g2.t().bGetValeurGraduation(*g2.g, i, x);
        g2.t().GetTexteGraduation(*g2.g, &s, 0, 0);
    }
    // Durations at both ends of the 64-bit range: the span saturates.
    CGrapheTemps g4({INT64_MIN, 0, INT64_MAX}, true);
    g4.Axe(1e18);
    EXPECT_EQ(g4.t().nGetEtendue(), INT64_MAX);
    EXPECT_EQ(g4.t().eGetNiveauMin(), 6);
    g4.g->clGetParamDessin().stDivers.n376 = 1;
    ASSERT_TRUE(g4.t().bInitEchelle(*g4.g));
    g4.t().GetTexteGraduation(*g4.g, &s, -9e18, 0);
    // No time scale: kind 0, positions -1.
    CGrapheTemps g3({nMs(2024, 1, 1), nMs(2024, 1, 2)});
    g3.g->clGetParamDessin().stDivers.bEchelleTemporelle = 0;
    EXPECT_FALSE(g3.t().bInitEchelle(*g3.g));
    EXPECT_EQ(g3.t().dGetXTemps(*g3.g, 1), -1);
    EXPECT_EQ(g3.t().dGetXTempsFin(), 0);
}

TEST(EchelleTemporelle, RealTimeWindowMovesWithTheAnimationSteps) {
    // A window of 60 s; the data end moves from 10:01:00 to 10:02:00 and the
    // animation of 4 steps slides the window's end a quarter at a time.
    const int64_t t0 = nMs(2024, 3, 1, 10);
    CGrapheTemps gt({t0, t0 + 60000});
    gt.g->clGetParamDessin().stDivers.nDureeTempsReel = 60000;
    ASSERT_TRUE(gt.t().bInitEchelle(*gt.g));
    double dMin = 0, dMax = 0;
    ASSERT_TRUE(gt.t().bOrigineXMax(*gt.g, dMax));
    ASSERT_TRUE(gt.t().bOrigineXMin(*gt.g, dMin));
    EXPECT_EQ(dMax, 60000);
    EXPECT_EQ(dMin, 0);
    gt.g->vSauveAnciennesValeurs();
    EXPECT_TRUE(gt.t().bAnciennesBornesSauvees());
    // New data one minute later.
    CDateTimeBase d = clDate(t0 + 120000);
    STValeurEtiquetteCategorie st;
    st.pszTexte = L"y";
    st.pclDateHeure = &d;
    gt.g->clGetData().pclGetCategories()->bSetEtiquetteCategorie(3, st);
    gt.g->clGetData().bSetValeur(gt.g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 3, 3.0, -1);
    ASSERT_TRUE(gt.t().bInitEchelle(*gt.g));
    gt.g->SetNbEtapeAnim(4);
    std::vector<double> fins;
    for (int s : {0, 1, 2, 3}) {
        gt.g->SetEtapeAnimCourante(s);
        ASSERT_TRUE(gt.t().bOrigineXMax(*gt.g, dMax));
        ASSERT_TRUE(gt.t().bOrigineXMin(*gt.g, dMin));
        EXPECT_EQ(dMax - dMin, 60000);
        fins.push_back(dMax);
    }
    EXPECT_EQ(fins, (std::vector<double>{60000, 75000, 90000, 105000}));
    gt.g->SetEtapeAnimCourante(4);  // the last step ends the animation and saves the range
    EXPECT_EQ(gt.g->nGetEtapeAnimCourante(), -1);
    ASSERT_TRUE(gt.t().bOrigineXMax(*gt.g, dMax));
    EXPECT_EQ(dMax, 120000);
    // A user maximum that no longer matches the saved end stops the window.
    gt.g->clGetParamDessin().stAxes.bMaxXDefini = 1;
    gt.g->clGetParamDessin().stAxes.dMaxX = 5000;
    EXPECT_FALSE(gt.t().bAutoriseModifBorneGrapheTempsReel(*gt.g));
    ASSERT_TRUE(gt.t().bOrigineXMax(*gt.g, dMax));
    EXPECT_EQ(dMax, 5000);
    // Both user bounds give the interval.
    gt.g->clGetParamDessin().stAxes.bMinXDefini = 1;
    gt.g->clGetParamDessin().stAxes.dMinX = 1000;
    CDureeBase du{};
    ASSERT_TRUE(gt.t().bGetIntervalleTempsReelUser(*gt.g, du));
    EXPECT_EQ(du.m_llDuree, 4000);
}

// ---- The chart's choice of category walk ----

namespace {
int nNbCategories(IIterateurCategorie* pi) {
    int n = 0;
    for (; pi->vbIteratorValid(); pi->vIteratorNext()) ++n;
    pi->vRelease();
    return n;
}
}  // namespace

TEST(ParcoursCategorie, SimpleWalkOrSampler) {
    std::vector<int64_t> v;
    for (int i = 0; i < 100; ++i) v.push_back(nMs(2024, 1, 1) + i * 1000);
    CGrapheTemps gt(v);
    Graphe& g = *gt.g;
    // Sampling: a limit, a range at least as long, the option on.
    EXPECT_EQ(nNbCategories(g.DemarreParcoursCategorie(1, 1, 100, 10)), 10);
    g.ViderCacheEchantillons();
    EXPECT_EQ(nNbCategories(g.DemarreParcoursCategorie(1, 1, 100, 0)), 100);
    EXPECT_EQ(nNbCategories(g.DemarreParcoursCategorie(1, 1, 5, 10)), 5);
    g.clGetParamDessin().bEchantillonnage = 0;
    EXPECT_EQ(nNbCategories(g.DemarreParcoursCategorie(1, 1, 100, 10)), 100);
    // Aggregation: kind 0 is the simple walk; another kind groups (every
    // point at x = 0 here, so one group) whatever the sampling option.
    EXPECT_EQ(nNbCategories(g.DemarreParcoursCategorie(AGREGATION_AUCUNE, 1, 1, 100, 5)), 100);
    IIterateurCategorie* pi = g.DemarreParcoursCategorie(AGREGATION_SOMME, 2, 1, 100, 5);
    int a = 0, b = 0;
    double d = 0;
    ASSERT_TRUE(pi->vbIteratorValid());
    EXPECT_TRUE(pi->vbGetCategorieRange(a, b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 101);
    EXPECT_FALSE(pi->vbGetSeriesValue(7, d) && d != 0);  // a series without values sums to 0
    EXPECT_TRUE(pi->vbGetSeriesValue(1, d));
    EXPECT_EQ(d, 5050);
    pi->vRelease();
    // Drawing clears the cache: the samples of a drawing do not outlive it.
    EXPECT_GT(g.clGetEchantilloneur().nGetNbSerieEnCache(), 0u);
    g.ViderCacheEchantillons();
    EXPECT_EQ(g.clGetEchantilloneur().nGetNbSerieEnCache(), 0u);
}

TEST(EchelleTemporelle, YearsAreNotAlignedByTheScale) {
    // Forty years start at the year level: the scale leaves the graduations
    // to the chart (ceil(minimum) + i x step) and writes each one's year.
    CGrapheTemps gt({nMs(1990, 6, 1), nMs(2030, 6, 1)});
    gt.Axe(5 * 31622400000.0);
    ASSERT_EQ(gt.t().eGetNiveauMin(), 6);
    double x = 0;
    EXPECT_FALSE(gt.t().bGetValeurGraduation(*gt.g, 1, x));
    std::ostringstream prog, os;
    prog << "import datetime as D\nE=D.datetime(1,1,1)\nd0=" << nMs(1990, 6, 1)
         << "\nprint(*[(E+D.timedelta(milliseconds=d0+i*5*31622400000)).year for i in range(0,8)])\n";
    for (int i = 0; i < 8; ++i) {
        CTString s;
        EXPECT_EQ(gt.g->dGradX(i), i * 5 * 31622400000.0);
        gt.t().GetTexteGraduation(*gt.g, &s, gt.g->dGradX(i), 0);
        os << (i ? " " : "") << W(s);
    }
    const std::vector<std::string> attendu = lignesPython(prog.str());
    ASSERT_EQ(attendu.size(), 1u);
    EXPECT_EQ(os.str(), attendu[0]);
    // Label modes 2 and 3 and durations do not align either.
    CGrapheTemps du({0, 3600000}, true);
    du.Axe(600000.0);
    EXPECT_FALSE(du.t().bGetValeurGraduation(*du.g, 1, x));
}

TEST(EchelleTemporelle, DateOnlyAndTimeOnlyCategories) {
    // Date-only categories (source kind 24) over two hours still start at the
    // day level and write the language's date; time-only ones (25) write the
    // time of day and stay at hours at most.
    CGrapheTemps gt({nMs(2024, 3, 1, 10), nMs(2024, 3, 1, 12)});
    gt.g->clGetData().pclGetCategories()->SetTypeLabel(24);
    gt.Axe(3600000.0);
    EXPECT_EQ(gt.t().eGetModeLibelle(), CEchelleTemporelle::LIBELLE_DATE);
    EXPECT_EQ(gt.t().eGetNiveauMin(), 4);
    CTString s;
    gt.t().GetTexteGraduation(*gt.g, &s, 0, 0);
    EXPECT_EQ(W(s), "01/03/2024");
    double x = 0;
    EXPECT_FALSE(gt.t().bGetValeurGraduation(*gt.g, 1, x));
    CGrapheTemps h({nMs(2024, 3, 1, 10), nMs(2024, 3, 1, 10, 0, 0, 500)});
    h.g->clGetData().pclGetCategories()->SetTypeLabel(25);
    h.Axe(100.0);
    EXPECT_EQ(h.t().eGetModeLibelle(), CEchelleTemporelle::LIBELLE_HEURE);
    EXPECT_EQ(h.t().eGetNiveauMin(), 1);  // never milliseconds
    EXPECT_LE(h.t().eGetNiveauMax(), 3);
    h.t().GetTexteGraduation(*h.g, &s, 0, 0);
    EXPECT_EQ(W(s), "10:00:00");
}

TEST(EchelleTemporelle, RandomRangesStayBounded) {
    // Ranges from a millisecond to ten thousand years, steps from 1 ms to
    // centuries, dates and durations: graduations, texts and the extra
    // levels' walks answer without overflow (the sanitizers watch) and the
    // walks end.
    struct CVersion {
        uint32_t n = CInformationDLL::ms_dwVersionActive;
        CVersion() { CInformationDLL::ms_dwVersionActive = 23; }
        ~CVersion() { CInformationDLL::ms_dwVersionActive = n; }
    } clVersion;
    uint64_t x = 0x9E3779B97F4A7C15ull;
    auto alea = [&]() {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return x;
    };
    for (int k = 0; k < 60; ++k) {
        const int64_t nDebut = nMs(1, 1, 1) + static_cast<int64_t>(alea() % (9000ull * 365 * 86400000));
        const int64_t nEtendue = static_cast<int64_t>(1ull << (alea() % 58));
        const bool bDurees = k % 3 == 0;
        const int64_t a = bDurees ? -static_cast<int64_t>(alea() % 100000000) : nDebut;
        CGrapheTemps gt({a, a + nEtendue / 2, a + nEtendue}, bDurees);
        gt.g->clGetParamDessin().stDivers.nNbNiveauTemps = 1 + static_cast<int>(alea() % 7);
        const double dPas = std::max(1.0, static_cast<double>(nEtendue) / (1 + alea() % 40));
        gt.Axe(dPas);
        gt.t().AjouteSousNiveau(*gt.g);
        CTString s;
        double dx = 0;
        for (int i = 0; i <= 60; ++i) {
            gt.t().bGetValeurGraduation(*gt.g, i, dx);
            gt.t().GetTexteGraduation(*gt.g, &s, gt.g->dGradX(i), i % 3);
        }
        CAxe& axe = gt.g->clGetAxeNoConst(1);
        for (int n = 1; n < axe.nGetNbNiveau(); ++n) {
            IIterateurGraduation* pi = axe.pclGetSousAxeNiveau(n)->piGetIterateur();
            int nPas = 0;
            for (pi->vBegin(); pi->vbIteratorValid() && nPas < 1000; pi->vIteratorNext()) ++nPas;
            EXPECT_LT(nPas, 1000) << k;
        }
        EXPECT_GE(gt.t().eGetNiveauMin(), 0);
        EXPECT_LE(gt.t().eGetNiveauMax(), 6);
    }
}

}  // namespace essaitemps
