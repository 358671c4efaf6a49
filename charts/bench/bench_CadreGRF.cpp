// An empty chart's frame (the chart rectangle laid out), title and legend
// drawn three ways on a 320 x 240 raster:
// 0 directly with QPainter on a QImage (the reference);
// 1 the same calls through the painter's raster back end (IPeintre and its
//   records, as the chart's layout makes them);
// 2 the chart's own drawing entry (Graphe::Dessine on a chart of three
//   series with a title and the legend at the right, through a drawing
//   support that hands out raster painters).
// Rows 1 and 2 carry "ratio", their time over QPainter's (above 1: slower);
// the QPainter row runs first.
//
// The calls are those the layout writes for that chart (the golden log
// charts/tests/golden/titre_haut_legende_droite.log): the title measured
// twice and drawn in its top band; the legend's items measured, its rounded
// frame (antialiased pen), the clip to it, and for each item its colour
// square and its text measured then drawn.
#include <benchmark/benchmark.h>

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <algorithm>
#include <chrono>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Stylo.h"
#include "charts/bench/BancGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/testing/GrapheCadreEssai.h"
#include "host/charts/SupportDessinEssai.h"

namespace {

using kvgrf_banc::dSecondes;
using kvgrf_banc::Horloge;
using kvgrf_banc::Services;

constexpr int kLARGEUR = 320, kHAUTEUR = 240;
constexpr int kNB_ITEMS = 3;
const wchar_t* const kapszItems[kNB_ITEMS] = {L"Nord", L"Sud", L"Est"};
// CCouleur values (0x00BBGGRR) of the three series.
constexpr uint32_t kacrSeries[kNB_ITEMS] = {0x0000FF, 0x00FF00, 0xFF0000};
double gdQPainter = 0;

// The legend's geometry from its widest item and its line height, at the
// right of the area below the title, centred vertically.
struct SLegende {
    int x, y, cx, cy, nLigne;
};
SLegende stLegende(int nLargeurTexte, int nHauteurTexte, int nHautLibre) {
    const int nLigne = std::max(nHauteurTexte, 10) + 10;
    const int cx = 10 + 10 + 10 + nLargeurTexte + 10, cy = 10 + kNB_ITEMS * nLigne;
    const int nHauteurLibre = (kHAUTEUR - 7) - nHautLibre;
    return {kLARGEUR - 7 - 10 - cx, nHautLibre + (nHauteurLibre - cy) / 2, cx, cy, nLigne};
}

QColor clRgb(uint32_t cr) { return QColor(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF); }

void BM_CadreQPainter(benchmark::State& st) {
    Services();
    QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFont titre(QStringLiteral("DejaVu Sans"));
    titre.setPixelSize(15);
    QFont legende(QStringLiteral("DejaVu Sans"));
    legende.setPixelSize(11);
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        QPainter p(&image);
        const QFontMetrics mt(titre);
        const QString sTitre = QStringLiteral("Ventes");
        benchmark::DoNotOptimize(mt.horizontalAdvance(sTitre));
        const int nLargeurTitre = mt.horizontalAdvance(sTitre), nHauteurTitre = mt.height();
        p.setFont(titre);
        p.setPen(Qt::black);
        p.drawText(QRect(7 + (306 - nLargeurTitre) / 2, 7, nLargeurTitre, nHauteurTitre), Qt::AlignLeft | Qt::AlignTop,
                   sTitre);
        const QFontMetrics ml(legende);
        int nLarge = 0;
        for (const wchar_t* psz : kapszItems)
            nLarge = std::max(nLarge, ml.horizontalAdvance(QString::fromWCharArray(psz)));
        const SLegende l = stLegende(nLarge, ml.height(), 7 + nHauteurTitre + 10);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
        p.setBrush(Qt::NoBrush);
        QPainterPath cadre;
        cadre.addRoundedRect(QRectF(l.x, l.y, l.cx, l.cy), 5, 5);
        p.drawPath(cadre);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.save();
        p.setClipRect(QRect(l.x, l.y, l.cx, l.cy), Qt::IntersectClip);
        p.setFont(legende);
        for (int i = 0; i < kNB_ITEMS; ++i) {
            const int y = l.y + 10 + i * l.nLigne;
            const QString s = QString::fromWCharArray(kapszItems[i]);
            p.setPen(QPen(clRgb(kacrSeries[i]).lighter(120), 1));
            p.setBrush(clRgb(kacrSeries[i]));
            p.drawRect(l.x + 10, y, 10, 10);
            p.setPen(Qt::black);
            p.drawText(QRect(l.x + 30, y, ml.horizontalAdvance(s), ml.height()), Qt::AlignLeft | Qt::AlignTop, s);
        }
        p.restore();
        p.end();
        dTotal += Horloge::now() - t0;
        benchmark::DoNotOptimize(image.constBits());
    }
    gdQPainter = dSecondes(dTotal) / static_cast<double>(st.iterations());
}

tagLOGFONTW stPolice(int nHauteur) {
    tagLOGFONTW lf{};
    lf.lfHeight = -nHauteur;
    std::wcscpy(lf.lfFaceName, L"DejaVu Sans");
    return lf;
}

void Ratio(benchmark::State& st, Horloge::duration dTotal) {
    const double d = dSecondes(dTotal) / static_cast<double>(st.iterations());
    if (gdQPainter > 0) st.counters["ratio"] = d / gdQPainter;
}

void BM_CadrePeintre(benchmark::State& st) {
    Services();
    IPeintre* pi = kvgrf_banc::piPeintreRaster(kLARGEUR, kHAUTEUR);
    if (!pi) {
        st.SkipWithError("no raster painter");
        return;
    }
    const CFormatTexte format;
    CStylo cadre(STYLO_PLEIN, 1, CCouleur(0xC0C0C0));
    cadre.nRendu = 1;
    const CBrosse aucune{CCouleur(COULEUR_INDEFINIE)};
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        IPolice* piTitre = pi->piCreeIPolice();
        const tagLOGFONTW lfTitre = stPolice(15), lfLegende = stPolice(11);
        piTitre->SetLogFontIPolice(&lfTitre);
        CSize2D taille;
        pi->MesureTexte(piTitre, L"Ventes", &taille);
        pi->MesureTexte(piTitre, L"Ventes", &taille);
        const int nHauteurTitre = taille.cy;
        pi->DessineTexte(piTitre, &format, L"Ventes", CRectangle2D(CPoint2D(7 + (306 - taille.cx) / 2, 7), taille.cx, taille.cy));
        IPolice* piLegende = pi->piCreeIPolice();
        piLegende->SetLogFontIPolice(&lfLegende);
        int nLarge = 0, nHaut = 0;
        for (const wchar_t* psz : kapszItems) {
            pi->MesureTexte(piLegende, psz, &taille);
            nLarge = std::max(nLarge, static_cast<int>(taille.cx));
            nHaut = std::max(nHaut, static_cast<int>(taille.cy));
        }
        const SLegende l = stLegende(nLarge, nHaut, 7 + nHauteurTitre + 10);
        const CRectangle2D rLegende(CPoint2D(l.x, l.y), l.cx, l.cy);
        pi->RemplitRectangleArrondi(&aucune, &cadre, rLegende, 10);
        pi->SauveEtat();
        pi->ClipRectangle(rLegende, CLIP_INTERSECTE);
        for (int i = 0; i < kNB_ITEMS; ++i) {
            const int y = l.y + 10 + i * l.nLigne;
            const CBrosse carre{CCouleur(kacrSeries[i])};
            const CStylo bord(STYLO_PLEIN, 1, CCouleur(kacrSeries[i] | 0x404040));
            pi->RemplitRectangle(&carre, &bord, CRectangle2D(CPoint2D(l.x + 10, y), 10, 10));
            pi->MesureTexte(piLegende, kapszItems[i], &taille);
            pi->DessineTexte(piLegende, &format, kapszItems[i], CRectangle2D(CPoint2D(l.x + 30, y), taille.cx, taille.cy));
        }
        pi->RestaureEtat();
        pi->TermineDessinHorsEcran();
        piLegende->Release();
        piTitre->Release();
        dTotal += Horloge::now() - t0;
    }
    Ratio(st, dTotal);
    pi->Release();
}

void BM_CadreGraphe(benchmark::State& st) {
    Services();
    kvgrfessai::CSupportDessinEssai support;
    support.piMainPnt = KVPNT_piGetMainPnt();
    kvgrf_essai::CGrapheCadreEssai graphe;
    graphe.SetNom(L"G");
    graphe.SetMainPnt(support.piMainPnt);
    graphe.SetSupportDessin(&support);
    CData& d = graphe.clGetData();
    for (int i = 0; i < kNB_ITEMS; ++i) {
        d.bAddValeur(graphe.piGetPaletteCouleur(PROVENANCE_DESSIN), i + 1, 10.0 * (i + 1), 2);
        d.bSetLabelSerie(graphe.piGetPaletteCouleur(PROVENANCE_SERIE), i + 1, kapszItems[i], 2);
        d.bSetCouleurSerie(graphe.piGetPaletteCouleur(PROVENANCE_SERIE), i + 1, kacrSeries[i], 2);
    }
    graphe.SetTitre(L"Ventes");
    graphe.SetPosLegende(1);
    KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    Horloge::duration dTotal{};
    for (auto _ : st) {
        support.asJournal.clear();
        const auto t0 = Horloge::now();
        graphe.Dessine(0, 0);
        dTotal += Horloge::now() - t0;
    }
    KVPNT_SetRendu(-1);
    if (graphe.nGetErreur() != GRF_CODE_AUCUN || graphe.nNbDessins == 0) st.SkipWithError("the chart did not draw");
    Ratio(st, dTotal);
}

}  // namespace

BENCHMARK(BM_CadreQPainter);
BENCHMARK(BM_CadrePeintre);
BENCHMARK(BM_CadreGraphe);
