// The HTML renderer's adapters, driven as the engine drives them: through
// their interfaces and by raw slot. A path of lines and Beziers drawn
// through the painter adapter on the stand-in's raster back end, against
// the same QPainterPath drawn directly; the painter calls each operation
// makes on the recording back end (colours with red and blue exchanged,
// alpha 0 as transparent, stroke styles, the origin offset, what is not
// drawn); the saved states; the font adapter over a native font.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "gui/draw/ZTAWebKit.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "host/services/HostServices.h"

namespace essai_zta {

using namespace ZTAWebKit;

// A painter of the stand-in on the back end named (one reference).
IPeintre* piPeintre(const char* pszRendu, int w = 100, int h = 100) {
    const char* pszAvant = std::getenv("KV_PEINTRE");
    const std::string sAvant = pszAvant ? pszAvant : "";
    if (pszRendu) setenv("KV_PEINTRE", pszRendu, 1);
    else unsetenv("KV_PEINTRE");
    auto* pi = static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    IPeintre* p = pi ? pi->piCreePeintreHorsEcran(w, h, 0, 0) : nullptr;
    if (pi) pi->ReleaseMainPnt();
    if (pszAvant) setenv("KV_PEINTRE", sAvant.c_str(), 1);
    else unsetenv("KV_PEINTRE");
    return p;
}

const kvessai::CApiPeintre& Api() {
    static const kvessai::CApiPeintre s;
    return s;
}

std::vector<std::string> Journal(IPeintre* pi) {
    const char* psz = Api().pfnJournal ? Api().pfnJournal(pi) : nullptr;
    return kvessai::vLignesJournal(psz ? psz : "");
}

// Raw slot call with the exact signature.
template <class R, class I, class... A>
R Slot(I* pi, int n, A... a) {
    using F = R (*)(I*, A...);
    return reinterpret_cast<F>((*reinterpret_cast<void***>(pi))[n])(pi, a...);
}

// A path of lines and Beziers through the adapter, filled and stroked on the
// raster back end at an origin offset, against QPainter drawing the same
// shape: the two pictures differ on few pixels (edge rounding only).
TEST(ZTAWebKit, PathOnTheRasterBackEndAgainstQPainterPath) {
    constexpr int W = 120, H = 100;
    IPeintre* pi = piPeintre(nullptr, W, H);
    ASSERT_NE(pi, nullptr);
    ASSERT_NE(Api().pfnImage, nullptr);
    auto* piPainter = new CZTAPainter(pi, nullptr, tagPOINT{7, 5});
    auto* piPath = new CZTAPath();
    IZTAPath* ip = piPath;
    EXPECT_TRUE(Slot<bool>(ip, 7));  // vIsEmpty
    Slot<void>(ip, 5, 10.0f, 10.0f);  // vMoveTo
    Slot<void>(ip, 4, 90.0f, 12.0f);  // vAddLineTo
    Slot<void>(ip, 10, 110.0f, 40.0f, 60.0f, 90.0f, 40.0f, 70.0f);  // vAddBezierCurveTo
    Slot<void>(ip, 4, 12.0f, 80.0f);
    Slot<void>(ip, 10, 0.0f, 60.0f, 30.0f, 30.0f, 10.0f, 10.0f);
    Slot<void>(ip, 13);  // vCloseSubpath
    EXPECT_FALSE(Slot<bool>(ip, 7));
    float x = -1, y = -1;
    Slot<void>(ip, 14, &x, &y);  // vGetCurrentPoint
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 10.0f);
    IZTAPainter* ipp = piPainter;
    // vDrawPath: thickness 3, solid, blue stroke, red fill half opaque.
    Slot<void>(ipp, 16, static_cast<IZTAPath*>(piPath), 0, 3.0f, 1, 0xFF0000FFu, 0, 0x80FF0000u);
    pi->TermineDessinHorsEcran();
    const QImage* pImage = Api().pfnImage(pi);
    ASSERT_NE(pImage, nullptr);
    const QImage a = pImage->convertToFormat(QImage::Format_ARGB32);

    QImage b(W, H, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    {
        QPainterPath q;
        q.setFillRule(Qt::WindingFill);
        q.moveTo(10, 10);
        q.lineTo(90, 12);
        q.cubicTo(110, 40, 60, 90, 40, 70);
        q.lineTo(12, 80);
        q.cubicTo(0, 60, 30, 30, 10, 10);
        q.closeSubpath();
        q.translate(7, 5);
        QPainter p(&b);
        p.fillPath(q, QColor(255, 0, 0, 128));
        p.strokePath(q, QPen(QColor(0, 0, 255), 3));
    }
    b = b.convertToFormat(QImage::Format_ARGB32);
    int nDiff = 0, nPeints = 0;
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            const QRgb pa = a.pixel(i, j), pb = b.pixel(i, j);
            if (qAlpha(pb)) ++nPeints;
            if (std::abs(qAlpha(pa) - qAlpha(pb)) > 60 || std::abs(qRed(pa) - qRed(pb)) > 60 ||
                std::abs(qBlue(pa) - qBlue(pb)) > 60)
                ++nDiff;
        }
    EXPECT_GT(nPeints, 3000);
    EXPECT_LT(nDiff, nPeints / 50) << nDiff << " of " << nPeints;
    // Inside: the half-opaque red; on the top edge: the blue stroke.
    EXPECT_NEAR(qRed(a.pixel(57, 45)), 255, 2);
    EXPECT_NEAR(qAlpha(a.pixel(57, 45)), 128, 2);
    EXPECT_EQ(qBlue(a.pixel(57, 16)), 255);
    EXPECT_EQ(qAlpha(a.pixel(3, 3)), 0);

    EXPECT_EQ(CZTAPath::s_piCastToPathPNT(piPath)->aeGetCommandes().size(), 5u);
    EXPECT_EQ(CZTAPath::s_piCastToPathPNT(nullptr), nullptr);
    EXPECT_EQ(CZTAPainter::s_piCastToIPeintre(ipp), pi);
    EXPECT_EQ(CZTAPainter::s_piCastToIPeintre(nullptr), nullptr);
    EXPECT_EQ(Slot<int>(ipp, 0), 8);
    EXPECT_EQ(Slot<int>(ip, 0), 1);
    EXPECT_EQ(Slot<int32_t>(ip, 2), 0);   // Release: the path goes
    EXPECT_EQ(Slot<int32_t>(ipp, 2), 0);  // and the painter, with its reference
    pi->Release();
}

// Each operation's painter calls, by raw slot, on the recording back end.
TEST(ZTAWebKit, OperationsOnTheRecordingBackEnd) {
    IPeintre* pi = piPeintre("enregistrement");
    ASSERT_NE(pi, nullptr);
    ASSERT_NE(Api().pfnJournal, nullptr);
    auto* p = new CZTAPainter(pi, nullptr, tagPOINT{10, 20});
    IZTAPainter* ip = p;
    const uint32_t ROUGE = 0xFFFF0000u, BLEU = 0xFF0000FFu, VERT_DEMI = 0x8000FF00u, RIEN = 0x00FFFFFFu;
    Slot<void>(ip, 4, 0xFF112233u);                                   // vSetFillColor
    EXPECT_EQ(p->clGetFond().nGetValeur(), 0x332211u);
    Slot<void>(ip, 5, RIEN);                                           // vSetStrokeColor: alpha 0
    EXPECT_EQ(p->clGetTrait().nGetValeur(), 0xFF000000u);
    Slot<void>(ip, 6, 2.5f);                                           // vSetStrokeThickness
    EXPECT_EQ(p->fGetEpaisseur(), 2.5f);
    Slot<void>(ip, 7, 1.5f, 2.5f, 30.0f, false, ROUGE, 1.0f);          // vDrawLineForText, thin
    Slot<void>(ip, 7, 1.5f, 2.5f, 30.0f, false, ROUGE, 4.0f);          // thick: moved down by half
    Slot<void>(ip, 8, 0.0f, 0.0f, 5.9f, 5.9f, 2, 3.0f, BLEU, false);  // vDrawLine, dotted
    Slot<void>(ip, 8, 0.0f, 0.0f, 5.0f, 5.0f, 7, 1.0f, BLEU, false);  // unknown style: solid
    Slot<void>(ip, 9, 1.0f, 2.0f, 3.0f, 4.0f, 3, BLEU, 1.0f, RIEN);   // vDrawRect without fill
    Slot<void>(ip, 9, 1.0f, 2.0f, 3.0f, 4.0f, 0, BLEU, 1.0f, ROUGE);  // with fill, no pen (style none)
    Slot<void>(ip, 10, 0.0f, 0.0f, 8.0f, 8.0f);                        // vFillRect, current fill
    Slot<void>(ip, 11, 0.0f, 0.0f, 8.0f, 8.0f, VERT_DEMI, 0);          // with a colour and its alpha
    Slot<void>(ip, 14, 0.0f, 0.0f, 9.0f, 9.0f, 0, BLEU, 1.0f, RIEN);  // vDrawEllipse: nothing to draw
    Slot<void>(ip, 14, 0.0f, 0.0f, 9.0f, 9.0f, 1, BLEU, 1.0f, ROUGE);
    const double ad[] = {1.7, 2.2, 10.9, 2.0, 5.0, 8.5};
    Slot<void>(ip, 13, 3, ad, false, 1, BLEU, 1.0f, RIEN);             // vDrawConvexPolygon, outline
    Slot<void>(ip, 21, 1.0f, 1.0f, 50.0f, 40.0f);                      // vClipRect
    auto* piPath = new CZTAPath();
    piPath->vAddRect(1.9f, 2.9f, 10.0f, 5.0f);
    Slot<void>(ip, 15, static_cast<IZTAPath*>(piPath), 0);             // vClipPath: no offset
    Slot<void>(ip, 16, static_cast<IZTAPath*>(piPath), 0, 1.0f, 0, BLEU, 0, RIEN);  // nothing to draw
    Slot<void>(ip, 16, static_cast<IZTAPath*>(piPath), 0, 2.0f, 1, BLEU, 0, RIEN);  // outline, offset set
    piPath->Release();

    const std::vector<std::string> attendu = {
        "DessineLigne P:0,1,#ff0000ff 11,22 41,22",
        "DessineLigne P:0,4,#ff0000ff 11,24 41,24",
        "DessineLigne P:2,3,#0000ffff 10,20 15,25",
        "DessineLigne P:0,1,#0000ffff 10,20 15,25",
        "DessineContourRectangle P:1,1,#0000ffff 11,22,3,4",
        "RemplitRectangle B:0,#ff0000ff P:- 11,22,3,4",
        "RemplitRectangle B:0,#112233ff P:- 10,20,8,8",
        "RemplitRectangle B:0,#00ff0080 P:- 10,20,8,8",
        "RemplitEllipse B:0,#ff0000ff P:0,1,#0000ffff 10,20,9,9",
        "DessineContourPolygone P:0,1,#0000ffff [11,22 20,22 15,28]",
        "ClipRectangle 11,21,50,40 2",
    };
    const std::vector<std::string> v = Journal(pi);
    std::vector<std::string> vDessin;
    for (const std::string& s : v)
        if (s.rfind("DessineLigne", 0) == 0 || s.rfind("DessineContour", 0) == 0 || s.rfind("Remplit", 0) == 0 ||
            s.rfind("ClipRectangle", 0) == 0)
            vDessin.push_back(s);
    ASSERT_GE(vDessin.size(), attendu.size() + 1);
    for (size_t i = 0; i < attendu.size(); ++i) EXPECT_EQ(vDessin[i], attendu[i]);
    // The clip path without the offset; the outline inside a saved state
    // moved by the offset.
    const auto vClip = kvessai::vLignesJournal(Api().pfnJournal(pi), "ClipPath");
    ASSERT_EQ(vClip.size(), 1u);
    EXPECT_NE(vClip[0].find("(4 1 2 11 2 11 7 1 7)"), std::string::npos) << vClip[0];  // the truncated rectangle
    std::vector<std::string> vFin(v.end() - 4, v.end());
    EXPECT_EQ(vFin[0], "SauveEtat");
    EXPECT_EQ(vFin[1].rfind("SetTransformation", 0), 0u);
    EXPECT_NE(vFin[1].find("10"), std::string::npos);
    EXPECT_EQ(vFin[2].rfind("DessineContourPath P:0,2,#0000ffff", 0), 0u) << vFin[2];
    EXPECT_EQ(vFin[3], "RestaureEtat");

    // Saved states: colours and thickness come back; a restore past the
    // stack leaves them.
    Slot<void>(ip, 19);  // vSaveState
    Slot<void>(ip, 4, BLEU);
    Slot<void>(ip, 6, 7.0f);
    EXPECT_EQ(p->nGetNbEtats(), 1u);
    Slot<void>(ip, 20);  // vRestoreState
    EXPECT_EQ(p->clGetFond().nGetValeur(), 0x332211u);
    EXPECT_EQ(p->fGetEpaisseur(), 2.5f);
    Slot<void>(ip, 20);
    EXPECT_EQ(p->clGetFond().nGetValeur(), 0x332211u);
    const auto vEtats = Journal(pi);
    EXPECT_EQ(vEtats[vEtats.size() - 1], "RestaureEtat");
    EXPECT_EQ(vEtats[vEtats.size() - 2], "RestaureEtat");
    // The device handle is asked once and kept.
    void* h = Slot<void*>(ip, 18);
    EXPECT_EQ(Slot<void*>(ip, 18), h);
    p->Release();
    pi->Release();
}

// A polygon of more points than the adapter keeps on the stack: every point
// drawn, moved by the origin.
TEST(ZTAWebKit, LargePolygon) {
    IPeintre* pi = piPeintre("enregistrement");
    ASSERT_NE(pi, nullptr);
    auto* p = new CZTAPainter(pi, nullptr, tagPOINT{1, 2});
    std::vector<double> ad;
    std::string sAttendu = "DessineContourPolygone P:0,1,#0000ffff [";
    for (int i = 0; i < 40; ++i) {
        ad.push_back(i);
        ad.push_back(2.0 * i);
        sAttendu += (i ? " " : "") + std::to_string(i + 1) + "," + std::to_string(2 * i + 2);
    }
    sAttendu += "]";
    Slot<void>(static_cast<IZTAPainter*>(p), 13, 40, static_cast<const double*>(ad.data()), false, 1, 0xFF0000FFu,
               1.0f, 0x00FFFFFFu);
    std::vector<std::string> v;
    for (const std::string& s : Journal(pi))
        if (s.rfind("DessineContourPolygone", 0) == 0) v.push_back(s);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], sAttendu);
    p->Release();
    pi->Release();
}

// The font adapter: versions, the native font, metrics on a painter and
// the answers without a font; the glyph run at the forced quality.
TEST(ZTAWebKit, FontAdapter) {
    IPeintre* pi = piPeintre("enregistrement");
    ASSERT_NE(pi, nullptr);
    auto* piPainter = new CZTAPainter(pi, nullptr, tagPOINT{0, 0});
    IPolice* piNatif = pi->piCreeIPolice();
    ASSERT_NE(piNatif, nullptr);
    auto* pf = new CZTAPolice(piNatif);
    IZTAPolice* ipf = pf;
    EXPECT_EQ(Slot<int>(ipf, 0), 2);
    EXPECT_EQ(CZTAPolice::s_piCastToIPolice(ipf), piNatif);
    EXPECT_EQ(CZTAPolice::s_piCastToIPolice(nullptr), nullptr);
    tagLOGFONTW st{};
    st.lfHeight = -20;
    st.lfItalic = 1;
    st.lfPitchAndFamily = 0x22;
    std::wcscpy(st.lfFaceName, L"DejaVu Sans");
    Slot<void, IZTAPolice, const tagLOGFONTW&>(ipf, 3, st);  // vSetLogFont
    tagTEXTMETRICW tm{};
    tm.tmWeight = 77;
    Slot<void, IZTAPolice, IZTAPainter*, tagTEXTMETRICW&>(ipf, 4, piPainter, tm);  // vGetTextMetric
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmItalic, 1);
    EXPECT_EQ(tm.tmPitchAndFamily, 0x22);
    EXPECT_EQ(tm.tmWeight, 0);
    STInfoGlyphe g{};
    EXPECT_FALSE((Slot<bool, IZTAPolice, IZTAPainter*, uint16_t, STInfoGlyphe*>(ipf, 5, piPainter, 3, &g)));

    // The glyph run: the forced quality for the call only.
    CZTAPainter::ms_bForceFontQuality = 5;
    const uint16_t an[] = {1, 2};
    const int32_t anPos[] = {0, 0, 7, 0};
    const float af[] = {7, 7};
    piPainter->vSetFillColor(0xFF00FF00u);
    Slot<void>(static_cast<IZTAPainter*>(piPainter), 3, static_cast<IZTAPolice*>(pf), an, af, anPos, 2, 3.0f, 4.0f,
               L"ab", 2);
    CZTAPainter::ms_bForceFontQuality = 0;
    tagLOGFONTW stApres{};
    piNatif->GetLogFontIPolice(&stApres);
    EXPECT_EQ(stApres.lfQuality, 0);
    EXPECT_EQ(kvessai::vLignesJournal(Api().pfnJournal(pi), "DessineGlyphes").size(), 1u);
    EXPECT_EQ(Slot<int32_t>(ipf, 2), 0);

    // Without a native font: zeros and false.
    auto* pv = new CZTAPolice(nullptr);
    pv->vSetLogFont(st);
    pv->vGetTextMetric(piPainter, tm);
    EXPECT_EQ(tm.tmHeight, 0);
    EXPECT_FALSE(pv->vbGetTabIndicesGlyph(piPainter, L"ab", nullptr, 2));
    pv->Release();
    piPainter->Release();
    pi->Release();
}

}  // namespace essai_zta
