// Charts of the bar kinds for the drawers' tests:
// - CAxesBarresEssai: a chart of a kind with values given per series, axes
//   set by hand (no layout): category c spans nEchelle pixels from
//   (c - 1) x nEchelle, value 0 at y 250 and 2 pixels per unit upwards,
//   step 10; the drawer's layout is computed; an off-screen painter of the
//   painter stand-in records the calls when bPeintre is set.
// - CDessinBarresEssai: the same chart kind drawn whole on a 320 x 240
//   support by the painter stand-in's back end (1 journal, 0 raster), no
//   legend, series coloured red, green, blue, olive, teal, purple.
// Header only.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "charts/drawing/DessinGrapheAvecAxe.h"
#include "charts/drawing/DessinGrapheComposite.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"
#include "charts/testing/SupportGrapheEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"

namespace kvgrf_essai {

// Values per series (NaN: no value), categories from 1.
using TValeurs = std::vector<std::vector<double>>;

inline constexpr uint32_t kCOULEURS_BARRES_ESSAI[] = {0x0000C0, 0x00A000, 0xC00000, 0x808000, 0x008080, 0x800080};

inline void RemplitBarresEssai(CGraphe2DAvecAxe* g, int eType, const TValeurs& aad, const std::vector<int>& aeTypes) {
    CData& d = g->clGetData();
    for (size_t i = 0; i < aad.size(); ++i) {
        const int s = static_cast<int>(i) + 1;
        for (size_t c = 0; c < aad[i].size(); ++c)
            if (aad[i][c] == aad[i][c])
                d.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, static_cast<int>(c) + 1, aad[i][c], eType);
        if (i < aeTypes.size() && aeTypes[i] != -1)
            d.bSetTypeSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, aeTypes[i], eType);
        d.bSetCouleurSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, kCOULEURS_BARRES_ESSAI[i % 6], eType);
    }
}

// A four-point polygon's bounding rectangle.
struct SRectEssai {
    int l, t, r, b;
    bool operator==(const SRectEssai&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const SRectEssai& r) {
    return o << "(" << r.l << "," << r.t << "," << r.r << "," << r.b << ")";
}

// The bars of a journal, in painting order, with the brush colour text
// ("B:0,#rrggbbaa"): the filled four-point polygons, and the fills without
// outline (x, y, width, height) that a bar with no pixel inside its outline
// is painted as, in its outline's colour (the pixels it shows).
struct SBarreJournal {
    SRectEssai rc;
    std::string sBrosse;
    bool operator==(const SBarreJournal&) const = default;
};
inline std::vector<SBarreJournal> vBarresJournal(const std::vector<std::string>& asLignes) {
    std::vector<SBarreJournal> v;
    for (const std::string& s : asLignes) {
        const size_t b = s.find("B:");
        const std::string sBrosse = b == std::string::npos ? std::string() : s.substr(b, s.find(' ', b) - b);
        if (s.rfind("RemplitRectangle ", 0) == 0 && s.find(" P:- ") != std::string::npos) {
            int x = 0, y = 0, cx = 0, cy = 0;
            if (std::sscanf(s.c_str() + s.rfind(' ') + 1, "%d,%d,%d,%d", &x, &y, &cx, &cy) == 4)
                v.push_back({{x, y, x + cx - 1, y + cy - 1}, sBrosse});
            continue;
        }
        if (s.rfind("RemplitPolygone", 0) != 0) continue;
        const size_t n = s.rfind('[');
        int x[4], y[4];
        if (n == std::string::npos || std::sscanf(s.c_str() + n, "[%d,%d %d,%d %d,%d %d,%d]", &x[0], &y[0], &x[1],
                                                  &y[1], &x[2], &y[2], &x[3], &y[3]) != 8)
            continue;
        v.push_back({{std::min({x[0], x[1], x[2], x[3]}), std::min({y[0], y[1], y[2], y[3]}),
                      std::max({x[0], x[1], x[2], x[3]}), std::max({y[0], y[1], y[2], y[3]})},
                     sBrosse});
    }
    return v;
}

// The screen y of a value on the hand-set value axis.
inline int nYEssai(double v) { return static_cast<int>(std::floor(250 - 2 * v + 0.5)); }

// A journal's brush text of a solid colour.
inline std::string sBrosseEssai(uint32_t cr) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "B:0,#%02x%02x%02xff", cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF);
    return sz;
}

class CAxesBarresEssai {
public:
    std::unique_ptr<Graphe> p;
    CGraphe2DAvecAxe* g = nullptr;
    IPeintre* piPeintre = nullptr;

    CAxesBarresEssai(int eType, const TValeurs& aad, const std::vector<int>& aeTypes = {}, double dEchelle = 60,
                     int nEspacement = 10, bool bPeintre = false)
        : p(Graphe::s_pclNewGraphe(eType)) {
        g = p->vpclCastToGraphe2DAvecAxe();
        RemplitBarresEssai(g, eType, aad, aeTypes);
        CParamGraphe& pa = g->clGetParamDessin();
        pa.stDivers.nProfondeur3D = 0;
        pa.stDivers.nEspacement = nEspacement;
        pa.stDivers.bHorizontalCategorie = 1;  // upright bars whatever the kind
        g->MiseAJourSens();
        g->SetRectGraphe(tagRECT{0, 50, 600, 250});
        g->SetOriginePourTest(CPoint2D(0, 250), CPoint2D(600, 250));
        if (bPeintre) {
            kvgrfessai::CApiPeintre& api = kvgrfessai::CApiPeintre::Instance();
            api.pfnSetRendu(1);
            piPeintre = api.pfnMainPnt()->piCreePeintreHorsEcran(620, 300, 0, 0);
            g->SetDestinationPeintre(piPeintre);
        }
        Axes(dEchelle);
    }
    ~CAxesBarresEssai() {
        if (piPeintre) {
            g->SetDestinationPeintre(nullptr);
            piPeintre->Release();
            kvgrfessai::CApiPeintre::Instance().pfnSetRendu(-1);
        }
    }
    CAxesBarresEssai(const CAxesBarresEssai&) = delete;
    CAxesBarresEssai& operator=(const CAxesBarresEssai&) = delete;

    // The category axis at nEchelle pixels per category (backward when
    // negative: category 0.5 at x 600), values as above.
    void Axes(double dEchelle, double dMinY = -50, double dMaxY = 100) {
        g->clGetParamDessin().stDivers.bHorizontalVersDroite = dEchelle > 0;
        g->MiseAJourSens();
        CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = g->nGetMinCategorie(), x.dMax = g->nGetMaxCategorie(), x.dPas = 1, x.dEchelle = dEchelle;
        x.dOffset = dEchelle > 0 ? -0.5 * dEchelle : 600 - 0.5 * dEchelle;
        CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
        y.dMin = dMinY, y.dMax = dMaxY, y.dPas = 10, y.dEchelle = -2, y.dOffset = 250;
        IDessinGrapheAvecAxe* pi = g->piGetDessin();
        if (pi) pi->vPrepareDessin(g);
        g->CalculeCategoriesVisibles();
        if (pi) pi->vAjusteParams(g);
    }
    std::vector<std::string> Lignes() const {
        return kvgrfessai::vLignes(kvgrfessai::CApiPeintre::Instance().pfnJournal(piPeintre));
    }
    std::vector<SBarreJournal> Barres() const { return vBarresJournal(Lignes()); }
    // The drawer of the kind: the chart's own, or the one the mixed
    // chart's drawer built for it.
    IDessinGrapheAvecAxe* piDessinDuType(int eType) const {
        IDessinGrapheAvecAxe* pi = g->piGetDessin();
        if (!pi || pi->veGetTypeGraphique() == eType) return pi;
        auto* c = static_cast<CDessinGrapheComposite*>(pi);
        for (int i = 0; i < c->nGetNbSousGraphe(); ++i)
            if (c->piGetSousGraphe(i)->veGetTypeGraphique() == eType) return c->piGetSousGraphe(i);
        return nullptr;
    }
    // The plain lines of the journal: "x1,y1 x2,y2" of each DessineLigne.
    std::vector<std::string> LignesSimples() const {
        std::vector<std::string> v;
        for (const std::string& s : Lignes())
            if (s.rfind("DessineLigne ", 0) == 0) v.push_back(s.substr(s.find(' ', 13) + 1));
        return v;
    }
};

class CDessinBarresEssai {
public:
    kvgrfessai::CSupportDessinEssai support;
    std::unique_ptr<Graphe> p;
    CGraphe2DAvecAxe* g = nullptr;
    CDessinBarresEssai(int eRendu, int eType, const TValeurs& aad, const std::vector<int>& aeTypes = {}) {
        kvgrfessai::CApiPeintre& api = kvgrfessai::CApiPeintre::Instance();
        api.pfnSetRendu(eRendu);
        p.reset(Graphe::s_pclNewGraphe(eType));
        g = p->vpclCastToGraphe2DAvecAxe();
        kvgrf_essai::PoseSurSupport(*g, support, L"B");
        g->SetPosLegende(0);
        RemplitBarresEssai(g, eType, aad, aeTypes);
    }
    void Dessine() {
        g->Dessine(0, 0);
        kvgrfessai::CApiPeintre::Instance().pfnSetRendu(-1);
    }
    std::vector<std::string> Lignes() const {
        return kvgrfessai::vLignes(kvgrfessai::CApiPeintre::Instance().pfnJournal(support.piPeintre));
    }
};

}  // namespace kvgrf_essai
