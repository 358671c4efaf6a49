// Bars drawn from a series' image as nine-part decorations: a fixture
// picture written by python3 (red corners, green edges, blue centre), the
// nine parts as the recording painter receives them, the bar drawn whole by
// the raster back end and probed part by part, the turned image of a
// horizontal bar and its turned margins, and an image that cannot be loaded.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/ParamDecor9Images.h"
#include "base/testing/PeerTool.h"
#include "charts/drawing/Barre9Image.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

namespace essai_barre9 {

using kvgrfessai::CApiPeintre;

// A 40 x 60 RGBA picture cut by margins left 8, right 12, top 10, bottom
// 20: corners red, edges green, centre blue, written by python3's zlib.
const char* kFIXTURE = R"(
import struct, sys, zlib
W, H, G, D, T, B = 40, 60, 8, 12, 10, 20
def px(x, y):
    bx = x < G or x >= W - D
    by = y < T or y >= H - B
    if bx and by: return (255, 0, 0, 255)
    if bx or by: return (0, 255, 0, 255)
    return (0, 0, 255, 255)
raw = b''.join(b'\x00' + b''.join(bytes(px(x, y)) for x in range(W)) for y in range(H))
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
print('ok')
)";

const std::string& sFixture() {
    static const std::string s = [] {
        const std::string sChemin = std::string(KV_SORTIE_DIR) + "/barre9_fixture.png";
        std::string out;
        bPeerPython(kFIXTURE, sChemin, out);
        return out.rfind("ok", 0) == 0 ? sChemin : std::string();
    }();
    return s;
}

std::wstring wDe(const std::string& s) { return std::wstring(s.begin(), s.end()); }

STParam9Images stParam() {
    STParam9Images st;
    st.nDecoupeGauche = 8;
    st.nDecoupeDroite = 12;
    st.nDecoupeHaut = 10;
    st.nDecoupeBas = 20;
    st.nDernier = 0;  // the image's alpha
    return st;
}

// The raster pixel's colour (0xRRGGBB) of a picture.
uint32_t rgb(const kvtest::SImageRGBA& img, int x, int y) { return img.nPixel(x, y) & 0xFFFFFFu; }

// An off-screen painter of the stand-in's back end (0 raster, 1 recording).
IPeintre* piPeintreEssai(int nRendu, int nLargeur, int nHauteur) {
    CApiPeintre& api = CApiPeintre::Instance();
    api.pfnSetRendu(nRendu);
    IPeintre* pi = api.pfnMainPnt()->piCreePeintreHorsEcran(nLargeur, nHauteur, 0, 0);
    api.pfnSetRendu(-1);
    return pi;
}

constexpr uint32_t ROUGE = 0xFF0000, VERT = 0x00FF00, BLEU = 0x0000FF;

// The nine parts through the recording painter: corners at their size
// (mode 1), edges and centre stretched (mode 3) with the modes at 0; a
// hidden part is left out; the parts fill the 100 x 80 bar at (10, 20).
TEST(Barre9Image, NeufParties) {
    CApiPeintre& api = CApiPeintre::Instance();
    ASSERT_TRUE(api.bPret()) << dlerror();
    ASSERT_FALSE(sFixture().empty());
    IMainPnt* piMain = api.pfnMainPnt();
    IPeintre* pi = piPeintreEssai(1, 200, 200);
    ASSERT_NE(pi, nullptr);
    STParam9Images st = stParam();
    st.anVisible[4] = 0;
    CBarre9Image cl(nullptr, piMain, wDe(sFixture()).c_str(), st, 0);
    ASSERT_TRUE(cl.bDessine(pi, CRectangle2D(CPoint2D(10, 20), 100, 80), CCouleur(0x0000FF)));
    EXPECT_FALSE(cl.bImageTournee());
    EXPECT_EQ(cl.clGetParamDessin().clCouleur.nGetValeur(), 0x0000FFu);
    const std::vector<std::string> v = kvgrfessai::vLignes(api.pfnJournal(pi));
    std::vector<std::string> w;
    for (const std::string& l : v)
        if (l.rfind("DessineImagePartie ", 0) == 0) w.push_back(l);
    ASSERT_EQ(w.size(), 8u);
    // Top-left corner: source (0, 0, 8, 10) to (10, 20, 8, 10); the bottom-right
    // one: source (28, 40, 12, 20) to (98, 80, 12, 20); the right edge (28, 10,
    // 12, 30) stretched over (98, 30, 12, 50).
    const char* aszAttendu[] = {"0,0,8,10 10,20,8,10", "28,40,12,20 98,80,12,20", "28,10,12,30 98,30,12,50"};
    for (const char* psz : aszAttendu) {
        bool b = false;
        for (const std::string& l : w) b |= l.find(psz) != std::string::npos;
        EXPECT_TRUE(b) << psz;
    }
    pi->Release();
}

// A missing image: nothing drawn, false (the chart fills the bar plainly).
TEST(Barre9Image, ImageAbsente) {
    CApiPeintre& api = CApiPeintre::Instance();
    IMainPnt* piMain = api.pfnMainPnt();
    IPeintre* pi = piPeintreEssai(1, 50, 50);
    CBarre9Image cl(nullptr, piMain, L"/nonexistent/barre.png", stParam(), 0);
    EXPECT_FALSE(cl.bDessine(pi, CRectangle2D(CPoint2D(0, 0), 20, 20), CCouleur(0)));
    CBarre9Image cv(nullptr, nullptr, wDe(sFixture()).c_str(), stParam(), 0);
    EXPECT_FALSE(cv.bDessine(pi, CRectangle2D(CPoint2D(0, 0), 20, 20), CCouleur(0)));
    // Through the virtual machine's image loader, when the chart has one:
    // the same missing name fails, the fixture loads.
    CBarre9Image clVM(nullptr, piMain, L"/nonexistent/barre.png", stParam(), 0);
    clVM.SetVM(&kvhost::VM());
    EXPECT_FALSE(clVM.bDessine(pi, CRectangle2D(CPoint2D(0, 0), 20, 20), CCouleur(0)));
    for (const std::string& l : kvgrfessai::vLignes(api.pfnJournal(pi)))
        EXPECT_EQ(l.rfind("DessineImagePartie", 0), std::string::npos) << l;
    CBarre9Image clOk(nullptr, piMain, wDe(sFixture()).c_str(), stParam(), 0);
    clOk.SetVM(&kvhost::VM());
    EXPECT_TRUE(clOk.bDessine(pi, CRectangle2D(CPoint2D(0, 0), 60, 80), CCouleur(0)));
    EXPECT_EQ(clOk.piGetImageDessinee()->nGetLargeurImage(), 40);
    pi->Release();
}

// Turned by 90 degrees (clockwise), the 40 x 60 picture is 60 x 40 and its
// margins turn with it: left = bottom 20, top = left 8, right = top 10,
// bottom = right 12; by 270: left = top, top = right, right = bottom,
// bottom = left; any other angle: no margins.
TEST(Barre9Image, Rotation) {
    IMainPnt* piMain = CApiPeintre::Instance().pfnMainPnt();
    IPeintre* pi = piPeintreEssai(0, 200, 200);
    struct SCas {
        int nRotation;
        tagRECT stMarges;
    };
    const SCas aCas[] = {{0, {8, 10, 12, 20}}, {90, {20, 8, 10, 12}}, {270, {10, 12, 20, 8}}, {45, {0, 0, 0, 0}}};
    for (const SCas& c : aCas) {
        CBarre9Image cl(nullptr, piMain, wDe(sFixture()).c_str(), stParam(), c.nRotation);
        ASSERT_TRUE(cl.bDessine(pi, CRectangle2D(CPoint2D(0, 0), 120, 90), CCouleur(0))) << c.nRotation;
        tagRECT r;
        cl.clGetParamDessin().GetZoneDecoupage(&r);
        EXPECT_EQ(r.left, c.stMarges.left) << c.nRotation;
        EXPECT_EQ(r.top, c.stMarges.top) << c.nRotation;
        EXPECT_EQ(r.right, c.stMarges.right) << c.nRotation;
        EXPECT_EQ(r.bottom, c.stMarges.bottom) << c.nRotation;
        if (c.nRotation == 90 || c.nRotation == 270) {
            EXPECT_TRUE(cl.bImageTournee());
            EXPECT_EQ(cl.piGetImageDessinee()->nGetLargeurImage(), 60);
            EXPECT_EQ(cl.piGetImageDessinee()->nGetHauteurImage(), 40);
        }
    }
    pi->Release();
}

// A bar chart (kind 4) of one series drawn from the fixture by the raster
// back end: the bar's corners are red, its edges green and its centre blue,
// each probed away from the parts' borders.
TEST(Barre9Image, BarreDuGraphe) {
    CApiPeintre& api = CApiPeintre::Instance();
    kvgrfessai::CSupportDessinEssai support;
    std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(4));
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    api.pfnSetRendu(0);
    support.piMainPnt = api.pfnMainPnt();
    g->SetNom(L"B");
    g->SetMainPnt(support.piMainPnt);
    g->SetSupportDessin(&support);
    g->SetPosLegende(0);
    CData& d = g->clGetData();
    d.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 1, 100, 4);
    d.bSetNomImageSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, wDe(sFixture()).c_str(), 4);
    STParam9Images st = stParam();
    d.bSetParam9ImagesSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, st, 4);
    g->Dessine(0, 0);
    api.pfnSetRendu(-1);
    const kvtest::SImageRGBA img = kvgrfessai::imgDe(support.piPeintre);
    ASSERT_GT(img.nLargeur, 0);
    // The bar: the box of the pure red pixels.
    int x0 = img.nLargeur, y0 = img.nHauteur, x1 = -1, y1 = -1;
    for (int y = 0; y < img.nHauteur; ++y)
        for (int x = 0; x < img.nLargeur; ++x)
            if (rgb(img, x, y) == ROUGE) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    ASSERT_GT(x1 - x0, 40);
    ASSERT_GT(y1 - y0, 60);
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    EXPECT_EQ(rgb(img, x0 + 3, y0 + 4), ROUGE);
    EXPECT_EQ(rgb(img, x1 - 5, y1 - 9), ROUGE);
    EXPECT_EQ(rgb(img, cx, y0 + 4), VERT);
    EXPECT_EQ(rgb(img, x0 + 3, cy), VERT);
    EXPECT_EQ(rgb(img, x1 - 5, cy), VERT);
    EXPECT_EQ(rgb(img, cx, y1 - 9), VERT);
    EXPECT_EQ(rgb(img, cx, cy), BLEU);
    // The corners keep their size: 8 wide at the left, 10 high at the top.
    EXPECT_EQ(rgb(img, x0 + 7, y0 + 9), ROUGE);
    EXPECT_NE(rgb(img, x0 + 9, y0 + 9), ROUGE);
    EXPECT_NE(rgb(img, x0 + 7, y0 + 11), ROUGE);
    p->SetDestinationPeintre(nullptr);
}

}  // namespace essai_barre9
