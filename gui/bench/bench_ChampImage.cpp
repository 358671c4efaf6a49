// The image control (gui/controles) on a 4000 x 3000 JPEG shown in an
// 800 x 600 interior:
// - showing: the bytes decoded into a painter picture, the picture given to
//   the control in the proportional mode (its size, portion and ratio), and
//   the scaled picture drawn at the control's origin on an 800 x 600 image,
//   against QPixmap::loadFromData, a QLabel given a QPixmap::scaled copy
//   (kept aspect ratio) and the label rendered on the same image;
// - a zoom-and-pan step: a displayed portion asked of the control (the zoom
//   and the scroll position it gives) and the part it shows drawn over the
//   interior by the painter, against a QLabel given a QPixmap::scaled copy
//   of the same portion and rendered.
// Both sides scale without smoothing (the painter smooths only for modes
// with flag 0x200000; QPixmap::scaled's default transformation is fast).
// The module's rows run first; each Qt row carries "ratio", the module's
// time over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <cmath>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/objects/AnyKLPoint.h"
#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/bench/ImageBanc.h"
#include "gui/controles/ChampImage.h"
#include "gui/draw/InfoDessin.h"

namespace {

constexpr int kIMAGE_L = 4000, kIMAGE_H = 3000;
constexpr int kINT_L = 800, kINT_H = 600;
constexpr int kETAPES = 16;  // zoom-and-pan steps per iteration
double gdAffichage = 0, gdZoom = 0;

using kvbancchamps::dMesure;

// The JPEG of the benchmark: gradients and a grid, so that it has detail
// to decode.
const QByteArray& abyJpeg() {
    static const QByteArray s = [] {
        QImage image(kIMAGE_L, kIMAGE_H, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, kIMAGE_L, kIMAGE_H);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(0.5, Qt::yellow);
        g.setColorAt(1, Qt::darkRed);
        p.fillRect(image.rect(), g);
        p.setPen(QColor(20, 120, 40));
        for (int x = 0; x < kIMAGE_L; x += 37) p.drawLine(x, 0, kIMAGE_L - x, kIMAGE_H);
        for (int y = 0; y < kIMAGE_H; y += 29) p.drawLine(0, y, kIMAGE_L, y);
        p.end();
        QByteArray ab;
        QBuffer tampon(&ab);
        tampon.open(QIODevice::WriteOnly);
        image.save(&tampon, "JPEG", 85);
        return ab;
    }();
    return s;
}

CImageBanc* pclImage(uint32_t dwMode) {
    auto* pcl = new CImageBanc();
    if (pcl->hResInit() < 0) {
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
        return nullptr;
    }
    pcl->Interieur(kINT_L, kINT_H);
    pcl->SetModeAffichage(dwMode);
    return pcl;
}

void Libere(CChampImage* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

IImagePNT* piDecode() {
    const QByteArray& ab = abyJpeg();
    IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (pi && !pi->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0)) {
        pi->Release();
        return nullptr;
    }
    return pi;
}

// Draws the control's portion where the control places it: at its drawing
// origin, at the size its ratio gives (the whole interior for a zoom).
void Dessine(CChampImage& cl, QImage& image, double dRapport) {
    CInfoDessin clInfo(&image);
    const tagPOINT o = cl._stGetPointHGDessinImage();
    tagRECT rc{};
    cl.GetPortionAffiche(&rc);
    const int l = int(std::lround((rc.right - rc.left) * dRapport)), h = int(std::lround((rc.bottom - rc.top) * dRapport));
    cl.DrawRect(clInfo, tagRECT{o.x, o.y, o.x + std::min(l, kINT_L), o.y + std::min(h, kINT_H)});
}

// Draws the part of the picture a zoomed control shows (from the portion's
// corner, the interior's size at the zoom) over the interior, through the
// control's own drawing, as its view does.
void DessineVisible(CChampImage& cl, QImage& image) {
    CInfoDessin clInfo(&image);
    cl.DrawRect(clInfo, tagRECT{0, 0, kINT_L, kINT_H});
}

// The rectangle of step i of the pan: a 400 x 300 portion (zoom 200)
// moving across the picture.
QRect rcEtape(int i) { return QRect((i * 211) % (kIMAGE_L - 400), (i * 157) % (kIMAGE_H - 300), 400, 300); }

void BM_AfficheJpegChampImage(benchmark::State& state) {
    QImage image(kINT_L, kINT_H, QImage::Format_ARGB32_Premultiplied);
    CImageBanc* pcl = pclImage(6);
    IImagePNT* piEssai = pcl ? piDecode() : nullptr;
    if (!piEssai) {
        state.SkipWithError("no control or no picture");
        if (pcl) Libere(pcl);
        return;
    }
    piEssai->Release();
    gdAffichage = dMesure(state, [&] {
        IImagePNT* pi = piDecode();
        pcl->SetImageFromInterfacePnt(pi);
        pi->Release();
        Dessine(*pcl, image, pcl->_dCalculRapportHomothetieInitial());
        benchmark::DoNotOptimize(image.constBits());
    });
    Libere(pcl);
}

void BM_AfficheJpegQLabel(benchmark::State& state) {
    QImage image(kINT_L, kINT_H, QImage::Format_ARGB32_Premultiplied);
    QLabel clLabel;
    clLabel.resize(kINT_L, kINT_H);
    clLabel.setAlignment(Qt::AlignCenter);
    const QByteArray& ab = abyJpeg();
    const double d = dMesure(state, [&] {
        QPixmap pm;
        pm.loadFromData(ab, "JPEG");
        clLabel.setPixmap(pm.scaled(kINT_L, kINT_H, Qt::KeepAspectRatio));
        clLabel.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    });
    if (gdAffichage > 0) state.counters["ratio"] = gdAffichage / d;
}

void BM_ZoomDefilementChampImage(benchmark::State& state) {
    QImage image(kINT_L, kINT_H, QImage::Format_ARGB32_Premultiplied);
    CImageBanc* pcl = pclImage(1);
    IImagePNT* pi = pcl ? piDecode() : nullptr;
    if (!pi) {
        state.SkipWithError("no control or no picture");
        if (pcl) Libere(pcl);
        return;
    }
    pcl->SetImageFromInterfacePnt(pi);
    pi->Release();
    pcl->SetGestionAutomatiqueAscenseur(true);
    int i = 0;
    gdZoom = dMesure(state, [&] {
        for (int k = 0; k < kETAPES; ++k, ++i) {
            const QRect r = rcEtape(i);
            CAny clRect;
            int32_t an[4] = {r.x(), r.y(), r.width(), r.height()};
            clRect.__SetType(ANYTYPE_KLRECTANGLE);
            clRect.SetValue(an);
            pcl->xSet_PropPortionAffichee(clRect, nullptr);
            DessineVisible(*pcl, image);
            benchmark::DoNotOptimize(image.constBits());
        }
    });
    if (std::fabs(pcl->dGetZoom() - 200.0) > 1e-9) state.SkipWithError("the portion did not set the zoom");
    Libere(pcl);
}

void BM_ZoomDefilementQLabel(benchmark::State& state) {
    QImage image(kINT_L, kINT_H, QImage::Format_ARGB32_Premultiplied);
    QLabel clLabel;
    clLabel.resize(kINT_L, kINT_H);
    QPixmap pm;
    pm.loadFromData(abyJpeg(), "JPEG");
    int i = 0;
    const double d = dMesure(state, [&] {
        for (int k = 0; k < kETAPES; ++k, ++i) {
            clLabel.setPixmap(pm.copy(rcEtape(i)).scaled(kINT_L, kINT_H, Qt::KeepAspectRatio));
            clLabel.render(&image);
            benchmark::DoNotOptimize(image.constBits());
        }
    });
    if (gdZoom > 0) state.counters["ratio"] = gdZoom / d;
}

}  // namespace

BENCHMARK(BM_AfficheJpegChampImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AfficheJpegQLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomDefilementChampImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomDefilementQLabel)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
