// The image control's value (gui/controles): 1,000 different 64 x 64 PNG
// buffers assigned one after the other to one control (the bytes sniffed
// for the load flag, decoded by the painter, the picture's size, portion and
// animation taken), against QPixmap::loadFromData plus QLabel::setPixmap on
// the same buffers. The module's row runs first; the Qt row carries
// "ratio", the module's time over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/controles/ChampImage.h"
#include "gui/draw/InfoDessin.h"

namespace {

constexpr int kNB = 1000, kCOTE = 64;
double gdControle = 0;

using kvbancchamps::dMesure;

// 1,000 PNGs of 64 x 64, each its own colours and pattern.
const std::vector<QByteArray>& tabPng() {
    static const std::vector<QByteArray> s = [] {
        std::vector<QByteArray> v;
        v.reserve(kNB);
        for (int i = 0; i < kNB; ++i) {
            QImage image(kCOTE, kCOTE, QImage::Format_ARGB32);
            for (int y = 0; y < kCOTE; ++y)
                for (int x = 0; x < kCOTE; ++x)
                    image.setPixel(x, y, qRgba((x * 4 + i) & 255, (y * 4 + i * 7) & 255, ((x ^ y) + i * 13) & 255, 255));
            QByteArray ab;
            QBuffer tampon(&ab);
            tampon.open(QIODevice::WriteOnly);
            image.save(&tampon, "PNG");
            v.push_back(ab);
        }
        return v;
    }();
    return s;
}

class CImageBanc : public CChampImage {
public:
    bool bVivant() override { return false; }
    IVM* piGetVM() override { return nullptr; }
};

void BM_AffecteBuffersPngChampImage(benchmark::State& state) {
    auto* pcl = new CImageBanc();
    if (pcl->hResInit() < 0) {
        state.SkipWithError("no control");
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
        return;
    }
    pcl->SetDimention_NoWindowCall(kCOTE, kCOTE);
    pcl->SetDimentionInt_NoWindowCall(kCOTE, kCOTE);
    std::vector<CAny> tab(kNB);
    for (int i = 0; i < kNB; ++i) {
        tab[i].__SetType(ANYTYPE_KLBIN);
        tab[i].SetValue(tabPng()[i].constData(), tabPng()[i].size());
    }
    bool bTous = true;
    gdControle = dMesure(state, [&] {
        for (const CAny& a : tab) {
            pcl->xSet_PropValeur(a);
            bTous = bTous && pcl->piGetImage() && pcl->piGetImage()->nGetLargeurImage() == kCOTE;
        }
    });
    if (!bTous) state.SkipWithError("a buffer did not show");
    pcl->SetImageFromInterfacePnt(nullptr);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
    CInfoDessin::s_DetruitPeintreTemp();
}

void BM_AffecteBuffersPngQLabel(benchmark::State& state) {
    QLabel clLabel;
    clLabel.resize(kCOTE, kCOTE);
    const std::vector<QByteArray>& tab = tabPng();
    const double d = dMesure(state, [&] {
        for (const QByteArray& ab : tab) {
            QPixmap pm;
            pm.loadFromData(ab);
            clLabel.setPixmap(pm);
        }
    });
    if (gdControle > 0) state.counters["ratio"] = gdControle / d;
}

}  // namespace

BENCHMARK(BM_AffecteBuffersPngChampImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AffecteBuffersPngQLabel)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
