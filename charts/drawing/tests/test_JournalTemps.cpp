// Bar charts on a time scale drawn whole through the recording back end:
// the texts of hours with the days under them, absurd time ranges that draw
// a frame and return, and the real-time window that the animation steps
// slide from one drawing to the next.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/runtime/DLLExecution.h"
#include "charts/axes/EchelleTemporelleCalcul.h"
#include "charts/drawing/DessinHistogramme.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "charts/testing/SupportGrapheEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"

// Kept apart from the other tests built in the same unity batch.
namespace essaitempsdessin {

namespace {

using kvgrfessai::CApiPeintre;
using kvgrftemps::nVersMs;
using kvgrftemps::STDateHeure;
using kvgrftemps::stDepuisMs;

int64_t nMsTemps(int a, int m, int j, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    STDateHeure st;
    st.nAnnee = a, st.nMois = m, st.nJour = j, st.nHeure = h, st.nMinute = mi, st.nSeconde = s, st.nMilli = ms;
    return nVersMs(st);
}

CDateTimeBase clDateTemps(int64_t n) {
    const STDateHeure st = stDepuisMs(n);
    CDateTimeBase cl{};
    cl.m_dwDate = uint32_t(st.nJour) | uint32_t(st.nMois) << 8 | uint32_t(st.nAnnee) << 16;
    cl.m_dwHeure = uint32_t(((st.nHeure * 60 + st.nMinute) * 60 + st.nSeconde) * 1000 + st.nMilli);
    return cl;
}

// A bar chart (one series) whose categories are dates or durations, drawn
// at 640 x 480 by the recording back end.
struct CGrapheTempsDessin {
    kvgrfessai::CSupportDessinEssai support;
    std::unique_ptr<Graphe> p;
    CGraphe2DAvecAxe* g = nullptr;
    int m_eType = 4;
    explicit CGrapheTempsDessin(const std::vector<int64_t>& tab, bool bDurees = false, int nNiveaux = 1, int eType = 4)
        : p(Graphe::s_pclNewGraphe(eType)), g(p->vpclCastToGraphe2DAvecAxe()), m_eType(eType) {
        kvgrf_essai::PoseSurSupport(*g, support, L"T");
        g->SetPosLegende(0);
        g->clGetParamDemande().stDivers.bEchelleTemporelle = 1;
        g->clGetParamDemande().stDivers.nNbNiveauTemps = nNiveaux;
        g->clGetData().pclGetCategories()->SetTypeLabel(bDurees ? 27 : 26);
        for (size_t i = 0; i < tab.size(); ++i) Ajoute(static_cast<int>(i) + 1, tab[i], bDurees);
    }
    void Ajoute(int c, int64_t n, bool bDurees = false) {
        const CDateTimeBase d = clDateTemps(n);
        CDureeBase du{};
        du.m_llDuree = n;
        STValeurEtiquetteCategorie st;
        st.pszTexte = L"x";
        if (bDurees)
            st.pclDuree = &du;
        else
            st.pclDateHeure = &d;
        g->clGetData().pclGetCategories()->bSetEtiquetteCategorie(c, st);
        g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, 1.0 + c % 7, m_eType);
    }
    std::vector<std::string> asJournal;  // every call of the last drawing
    // Draws and answers the texts written (not measured), in order.
    std::vector<std::string> Dessine() {
        CApiPeintre& api = CApiPeintre::Instance();
        api.pfnSetRendu(1);
        g->Dessine(0, 0);
        api.pfnSetRendu(-1);
        std::vector<std::string> v;
        asJournal.clear();
        if (!support.piPeintre) return v;
        asJournal = kvgrfessai::vLignes(api.pfnJournal(support.piPeintre));
        static const std::regex re("^DessineTexte F:\"[^\"]*\"[^\"]*\"([^\"]*)\"");
        for (const std::string& s : asJournal) {
            std::smatch m;
            if (std::regex_search(s, m, re)) v.push_back(m[1]);
        }
        return v;
    }
};

struct CVersion23 {
    uint32_t n = CInformationDLL::ms_dwVersionActive;
    CVersion23() { CInformationDLL::ms_dwVersionActive = 23; }
    ~CVersion23() { CInformationDLL::ms_dwVersionActive = n; }
};

}  // namespace

// Hours over four days of a leap February with the days under them: hour
// texts "HHh" on the axis, one day text per day of the range below.
TEST(JournalTemps, HoursWithTheDaysUnder) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    CVersion23 clVersion;
    std::vector<int64_t> tab;
    for (int h = 0; h <= 84; h += 3) tab.push_back(nMsTemps(2024, 2, 27, 5) + h * 3600000LL);
    CGrapheTempsDessin gt(tab, false, 2);
    const std::vector<std::string> v = gt.Dessine();
    const CEchelleTemporelle& t = gt.g->clGetEchelleTemporelle();
    ASSERT_EQ(t.eGetType(), CEchelleTemporelle::TYPE_DATES);
    EXPECT_EQ(t.eGetNiveauMin(), 3);
    ASSERT_EQ(gt.g->clGetAxe(1).nGetNbNiveau(), 2);
    // The texts are written twice (measured invisibly while the plot is
    // fitted, then drawn). The step that leaves room for "05h" is 12 hours;
    // graduation 0 is the start (05:00 on the 27th), graduation 1 the next
    // day boundary stepped back by 12 hours while not before the start
    // (12:00), then every 12 hours up to the end (17:00 on 1 March); under
    // them one text per day, 29 February included; then the values axis.
    const std::vector<std::string> attendu = {"05h", "12h", "00h", "12h", "00h", "12h",
                                              "00h", "12h", "27",  "28",  "29",  "01"};
    ASSERT_GE(v.size(), attendu.size());
    EXPECT_EQ(std::vector<std::string>(v.begin(), v.begin() + attendu.size()), attendu);
    EXPECT_EQ(gt.g->clGetAxe(1).dPas, 12 * 3600000.0);
    // The plot runs from x 24 to 313 (289 pixels). The bars' graduation
    // bounds widen the axis to 8 steps less 1 ms (96 hours): 36.125 pixels a
    // step. Bars on a time axis are aggregated (sum): groups of the four
    // categories of each 12 hours (bars 36 pixels apart), each group's bar
    // from its first category's time over one step. The level-0 texts sit
    // half a step on: "05h" (20 wide) centred at 24 + 18.06 = 42, the
    // middle of the first bar; the day texts are centred between the day's
    // first graduation and the next day's: "27" between 24 (05:00) and 81
    // (midnight, 19 hours on), so at 52.5 - 13 / 2.
    const auto Contient = [&](const std::string& l) {
        return std::find(gt.asJournal.begin(), gt.asJournal.end(), l) != gt.asJournal.end();
    };
    EXPECT_TRUE(Contient("RemplitPolygone B:0,#d79df8ff P:0,1,#ffddffff [24,105 60,105 60,199 24,199]"));
    EXPECT_TRUE(Contient("RemplitPolygone B:0,#d79df8ff P:0,1,#ffddffff [60,92 96,92 96,199 60,199]"));
    EXPECT_TRUE(Contient("DessineTexte F:\"Arial\",11,0,0 T:0,0,0,0,#000000ff \"05h\" 32,203,20,11"));
    EXPECT_TRUE(Contient("DessineTexte F:\"Arial\",11,0,0 T:0,0,0,0,#000000ff \"27\" 46,222,13,11"));
    kvgrf_essai::CompareJournalDore(gt.asJournal, "barres_temps_heures_jours.log");
}

// Absurd ranges draw the frame and return.
TEST(JournalTemps, AbsurdRangesDrawAndReturn) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    CVersion23 clVersion;
    const int64_t t0 = nMsTemps(2024, 1, 1);
    struct Cas {
        const char* psz;
        std::vector<int64_t> tab;
        bool bDurees;
    } cas[] = {
        {"une milliseconde", {t0, t0 + 1}, false},
        {"mille ans", {nMsTemps(1024, 1, 1), t0}, false},
        {"toutes egales", {t0, t0, t0}, false},
        {"une seule", {t0}, false},
        {"durees negatives", {-5000000, -20, 0, 3000}, true},
        {"durees egales", {-7, -7}, true},
        {"dix mille ans de durees", {0, 315576000000000LL}, true},
    };
    // Bars, lines and areas.
    for (int eType : {4, 2, 24})
        for (const Cas& c : cas) {
            CGrapheTempsDessin gt(c.tab, c.bDurees, 3, eType);
            const std::vector<std::string> v = gt.Dessine();
            EXPECT_NE(gt.support.piPeintre, nullptr) << c.psz << " " << eType;
            EXPECT_LE(v.size(), 4000u) << c.psz << " " << eType;  // a bounded number of texts
            EXPECT_EQ(gt.g->nGetErreur() == 60001, false) << c.psz << " " << eType;
        }
}

// Real time: a window of one minute. After new data one minute later, each
// animation step of four moves the window's end a quarter of the way.
TEST(JournalTemps, RealTimeWindowSlidesWithTheAnimationSteps) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    const int64_t t0 = nMsTemps(2024, 3, 1, 10);
    std::vector<int64_t> tab;
    for (int s = 0; s <= 60; s += 5) tab.push_back(t0 + s * 1000LL);
    CGrapheTempsDessin gt(tab);
    kvgrfessai::CGrapheListenerEssai clListener;
    gt.g->SetListener(&clListener);
    gt.g->clGetParamDemande().stDivers.nDureeTempsReel = 60000;
    gt.Dessine();
    EXPECT_EQ(gt.g->clGetAxe(1).dMin, 0);
    // The listener hears the window (the category range, then the values').
    ASSERT_GE(clListener.asJournal.size(), 2u);
    EXPECT_EQ(clListener.asJournal[0], "ZH 0.000000 60000.000000");
    EXPECT_EQ(clListener.asJournal[1].rfind("ZV ", 0), 0u);
    gt.g->vSauveAnciennesValeurs();
    for (int s = 65, c = 14; s <= 120; s += 5, ++c) gt.Ajoute(c, t0 + s * 1000LL);
    gt.g->SetNbEtapeAnim(4);
    std::vector<double> debuts;
    for (int e : {1, 2, 3}) {
        gt.g->SetEtapeAnimCourante(e);
        gt.Dessine();
        debuts.push_back(gt.g->clGetAxe(1).dMin);
        // The window is fixed: the bars' graduation rounding does not widen it.
        EXPECT_EQ(gt.g->clGetAxe(1).dMax - gt.g->clGetAxe(1).dMin, 60000) << e;
    }
    EXPECT_EQ(debuts, (std::vector<double>{15000, 30000, 45000}));
    gt.g->SetEtapeAnimCourante(4);  // the end of the animation keeps the new range
    gt.Dessine();
    EXPECT_EQ(gt.g->clGetAxe(1).dMin, 60000);
    gt.g->SetListener(nullptr);
}

}  // namespace essaitempsdessin
