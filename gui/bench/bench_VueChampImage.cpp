// The image view (gui/controles): one paint of an image control showing a
// 1000 x 800 picture over a 1000 x 800 client area (the view's client
// drawing on the raster painter of an image of that size), against
// QPainter::drawImage of the same picture onto the same image. The
// module's row runs first; the Qt row carries "ratio", the module's time
// over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include "base/abi/IImagePNT.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/bench/ImageBanc.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/VueChampImage.h"
#include "gui/draw/InfoDessin.h"

namespace {

constexpr int kL = 1000, kH = 800;
double gdVue = 0;

using kvbancchamps::dMesure;

const QImage& imageSource() {
    static const QImage s = [] {
        QImage image(kL, kH, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        QLinearGradient g(0, 0, kL, kH);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(image.rect(), g);
        p.end();
        return image;
    }();
    return s;
}

void BM_PaintVueChampImage(benchmark::State& state) {
    QImage image(kL, kH, QImage::Format_ARGB32_Premultiplied);
    auto* pcl = new CImageBanc();
    auto Libere = [&] { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); };
    IImagePNT* pi = pcl->hResInit() >= 0 ? CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0) : nullptr;
    QByteArray ab;
    QBuffer tampon(&ab);
    tampon.open(QIODevice::WriteOnly);
    imageSource().save(&tampon, "PNG");
    if (!pi || !pi->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0)) {
        if (pi) pi->Release();
        state.SkipWithError("no control or no picture");
        Libere();
        return;
    }
    pcl->Interieur(kL, kH);
    pcl->SetImageFromInterfacePnt(pi);
    pi->Release();
    {
        CVueChampImage clVue(pcl);
        gdVue = dMesure(state, [&] {
            CInfoDessin clInfo(&image);
            clVue.vDessinClientAt(clInfo);
            benchmark::DoNotOptimize(image.constBits());
        });
    }
    Libere();
}

void BM_PaintQPainterDrawImage(benchmark::State& state) {
    QImage image(kL, kH, QImage::Format_ARGB32_Premultiplied);
    const QImage& source = imageSource();
    const double d = dMesure(state, [&] {
        QPainter p(&image);
        p.drawImage(QRect(0, 0, kL, kH), source);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    });
    if (gdVue > 0) state.counters["ratio"] = gdVue / d;
}

}  // namespace

BENCHMARK(BM_PaintVueChampImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintQPainterDrawImage)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
