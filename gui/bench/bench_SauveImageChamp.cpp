// Saving what an 800 x 600 image control shows (gui/fonctions): the
// module's dSauveImagePNG and dSauveImageJPEG (quality 85) into a binary
// value ("*EN MEMOIRE*": the control drawn into a new painter, the
// painter's image encoded by the painter stand-in, the bytes copied into
// the value), against QImage::save of the same picture into a QBuffer in
// the same format and quality. The module's rows run first; each Qt row
// carries "ratio", the module's time over Qt's (above 1: the module is
// slower).
#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/bench/ImageBanc.h"
#include "gui/composante/ComposanteOBJ.h"

namespace {

constexpr int kL = 800, kH = 600, kCASE = 20;
double gdPNG = 0, gdJPEG = 0;

using kvbancchamps::dMesure;

// The colour of a square of the picture's grid (0x00BBGGRR).
uint32_t crCase(int x, int y) {
    return static_cast<uint32_t>((x * 255 / kL) | ((y * 255 / kH) << 8) | (((x + y) * 127 / (kL + kH)) << 16));
}

// The image control, its drawing a grid of coloured squares.
CImageBanc* pclImage() {
    auto* pcl = new CImageBanc();
    if (pcl->hResInit() < 0) {
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
        return nullptr;
    }
    pcl->Interieur(kL, kH);
    IPeintre* pi = pcl->piGetPeintrePourDDebutDessin(0);
    for (int y = 0; pi && y < kH; y += kCASE)
        for (int x = 0; x < kL; x += kCASE) {
            const CBrosse clBrosse{CCouleur(crCase(x, y))};
            pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(CPoint2D(x, y), kCASE, kCASE));
        }
    return pcl;
}

// The same picture for Qt.
const QImage& imQt() {
    static const QImage s = [] {
        QImage im(kL, kH, QImage::Format_RGB32);
        QPainter p(&im);
        for (int y = 0; y < kH; y += kCASE)
            for (int x = 0; x < kL; x += kCASE) {
                const uint32_t cr = crCase(x, y);
                p.fillRect(x, y, kCASE, kCASE, QColor(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF));
            }
        return im;
    }();
    return s;
}

void Module(benchmark::State& state, bool bJpeg, double* pd) {
    CImageBanc* pcl = pclImage();
    if (!pcl) {
        state.SkipWithError("no image control");
        return;
    }
    CComposanteOBJ clModule;
    size_t nOctets = 0;
    *pd = dMesure(state, [&] {
        const CAny cl = bJpeg ? clModule.dSauveImageJPEG(pcl, L"*EN MEMOIRE*", 85, 0)
                              : clModule.dSauveImagePNG(pcl, L"*EN MEMOIRE*", 0);
        TAILLEANY n = 0;
        cl.nGetDataSize(&n);
        nOctets = n;
        benchmark::DoNotOptimize(nOctets);
    });
    state.counters["bytes"] = static_cast<double>(nOctets);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

void Qt(benchmark::State& state, bool bJpeg, double dModule) {
    const QImage& im = imQt();
    size_t nOctets = 0;
    const double d = dMesure(state, [&] {
        QByteArray ab;
        QBuffer tampon(&ab);
        tampon.open(QIODevice::WriteOnly);
        im.save(&tampon, bJpeg ? "JPEG" : "PNG", bJpeg ? 85 : -1);
        nOctets = static_cast<size_t>(ab.size());
        benchmark::DoNotOptimize(nOctets);
    });
    state.counters["bytes"] = static_cast<double>(nOctets);
    if (dModule > 0) state.counters["ratio"] = dModule / d;
}

void BM_SauveImagePNGChamp(benchmark::State& state) { Module(state, false, &gdPNG); }
void BM_SauveImagePNGQImage(benchmark::State& state) { Qt(state, false, gdPNG); }
void BM_SauveImageJPEGChamp(benchmark::State& state) { Module(state, true, &gdJPEG); }
void BM_SauveImageJPEGQImage(benchmark::State& state) { Qt(state, true, gdJPEG); }

}  // namespace

BENCHMARK(BM_SauveImagePNGChamp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SauveImagePNGQImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SauveImageJPEGChamp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SauveImageJPEGQImage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
