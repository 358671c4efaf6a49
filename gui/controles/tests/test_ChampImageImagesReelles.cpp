// The image control on real pictures decoded by the painter stand-in
// (python3's PIL writes them): the best resolution of a 16/32/48 icon for
// the control's size, the pages of a 2-page TIFF, and a 3-frame GIF whose
// animation follows the picture replaced, the animation type changed and
// the control's widget going (a control destroyed while animating is freed).
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/testing/AnyEssai.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/controles/ChampImage.h"
#include "gui/draw/InfoDessin.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_champ_image_reelles {

using kvchampessai::CPeintreActif;
using kvchampessai::PlaceChamp;

const char* const kSCRIPT = R"(
import sys
from PIL import Image
d = sys.argv[1]
Image.new('RGBA', (48, 48), (255, 0, 0, 255)).save(d + '/icones.ico', sizes=[(16, 16), (32, 32), (48, 48)])
# Two 32 x 32 entries of depth 8 (red) then 32 (green), and a 16 x 16 one,
# merged into one directory with the depth written in each entry.
import io, struct
def entree(couleur, taille):
    b = io.BytesIO()
    Image.new('RGBA', (taille, taille), couleur).save(b, format='ICO', sizes=[(taille, taille)])
    v = b.getvalue()
    w, h, nc, r, pl, bits, n, off = struct.unpack('<BBBBHHII', v[6:22])
    return (w, h, v[off:off + n])
es = [entree((255, 0, 0, 255), 32) + (8,), entree((0, 255, 0, 255), 32) + (32,), entree((0, 0, 255, 255), 16) + (32,)]
off = 6 + 16 * len(es)
rep, data = b'', b''
for w, h, v, bits in es:
    rep += struct.pack('<BBBBHHII', w, h, 0, 0, 1, bits, len(v), off + len(data))
    data += v
open(d + '/profondeurs.ico', 'wb').write(struct.pack('<HHH', 0, 1, len(es)) + rep + data)
p = [Image.new('RGB', (20, 10), (0, 255, 0)), Image.new('RGB', (30, 15), (0, 0, 255))]
p[0].save(d + '/pages.tif', save_all=True, append_images=p[1:])
g = [Image.new('RGB', (8, 8), c) for c in [(255, 0, 0), (0, 255, 0), (0, 0, 255)]]
g[0].save(d + '/anim.gif', save_all=True, append_images=g[1:], duration=20, loop=0)
Image.new('RGB', (12, 6), (10, 20, 30)).save(d + '/fixe.png')
)";

// A square control whose outer size and interior are the same; it counts
// its repaints and says when it is freed.
class CImageEssai : public CChampImage {
public:
    explicit CImageEssai(int n, bool* pbLibere = nullptr) : m_pbLibere(pbLibere) {
        PlaceChamp(this, 0, 0, n, n);
        SetDimentionInt_NoWindowCall(n, n);
    }
    ~CImageEssai() override {
        if (m_pbLibere) *m_pbLibere = true;
    }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        ++nInvalidations;
        bDerniereEntiere = prc == nullptr;
        CChampImage::Invalidate(prc, nFlags);
    }
    int nInvalidations = 0;
    bool bDerniereEntiere = false;

private:
    bool* m_pbLibere;
};

class ChampImageReelles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char sz[] = "/tmp/kvchampimgXXXXXX";
        if (!mkdtemp(sz)) return;
        s_dossier = sz;
        std::ofstream(s_dossier / "fab.py") << kSCRIPT;
        const std::string s = "/usr/bin/python3 " + (s_dossier / "fab.py").string() + " " + s_dossier.string();
        s_bPictures = std::system(s.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        if (!s_dossier.empty()) std::filesystem::remove_all(s_dossier);
    }
    void SetUp() override { ASSERT_TRUE(s_bPictures) << "python3 with PIL is needed to make the test pictures"; }
    void TearDown() override { CInfoDessin::s_DetruitPeintreTemp(); }

    // A picture loaded by the painter stand-in (one reference), or null.
    static IImagePNT* piCharge(const char* pszNom) {
        IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
        if (!pi) return nullptr;
        const std::wstring s = (s_dossier / pszNom).wstring();
        if (!pi->bChargeFichier(s.c_str(), 2, nullptr)) {
            pi->Release();
            return nullptr;
        }
        return pi;
    }
    // The control shows a freshly loaded picture (the control's reference only).
    static bool bMontre(CChampImage& cl, const char* pszNom) {
        IImagePNT* pi = piCharge(pszNom);
        if (!pi) return false;
        cl.SetImageFromInterfacePnt(pi);
        pi->Release();
        return true;
    }
    // Steps the event loop until the control was repainted n more times.
    static bool bRepeint(CImageEssai& cl, int n) {
        const int nCible = cl.nInvalidations + n;
        QElapsedTimer t;
        t.start();
        while (cl.nInvalidations < nCible && t.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return cl.nInvalidations >= nCible;
    }

    CPeintreActif m_clPeintre{0};
    static inline std::filesystem::path s_dossier;
    static inline bool s_bPictures = false;
};

// The largest icon size that fits the control, else the smallest.
TEST_F(ChampImageReelles, IconeMeilleureTaille) {
    struct STCas {
        int nCote, nAttendu;
    };
    for (const STCas c : {STCas{40, 32}, STCas{10, 16}, STCas{48, 48}, STCas{16, 16}}) {
        CImageEssai cl(c.nCote);
        ASSERT_TRUE(bMontre(cl, "icones.ico"));
        ASSERT_NE(cl.piGetImageIMG(), nullptr);
        EXPECT_EQ(cl.piGetImageIMG()->nGetFormat(), 9);
        cl._ChoisitMeilleurFrame();
        EXPECT_EQ(cl.stGetTailleImageAPI().cx, c.nAttendu) << c.nCote;
        EXPECT_EQ(cl.stGetTailleImageAPI().cy, c.nAttendu) << c.nCote;
        EXPECT_EQ(cl.piGetImage()->nGetLargeurImage(), c.nAttendu) << c.nCote;
        // The displayed portion follows the frame shown.
        tagRECT rc{};
        cl.GetPortionAffiche(&rc);
        EXPECT_EQ(rc.right - rc.left, c.nAttendu) << c.nCote;
        cl.SetImageFromInterfacePnt(nullptr);
    }
}

// A real icon has a native image, through which the frames are chosen by
// size alone: among two 32 x 32 frames that fit, the first stays (depth
// counts only for pictures that list their frames without native image).
TEST_F(ChampImageReelles, IconeTaillesEgalesParLImageNative) {
    CImageEssai cl(40);
    ASSERT_TRUE(bMontre(cl, "profondeurs.ico"));
    ASSERT_NE(cl.piGetImageIMG(), nullptr);
    EXPECT_EQ(cl.piGetImageIMG()->nGetNbFrame(), 3);
    cl._ChoisitMeilleurFrame();
    EXPECT_EQ(cl.stGetTailleImageAPI().cx, 32);
    EXPECT_EQ(cl.piGetImage()->crGetCouleurRepresentative() & 0xFFFFFFu, 0x0000FFu);  // red
    cl.SetImageFromInterfacePnt(nullptr);
}

// NbPage and NumPage on a 2-page TIFF whose pages differ in size; page 0
// and a page past the count change nothing.
TEST_F(ChampImageReelles, PagesTIFF) {
    CImageEssai cl(100);
    ASSERT_TRUE(bMontre(cl, "pages.tif"));
    CAny a;
    cl.xGet_PropNbPage(&a);
    EXPECT_EQ(nGetINTFromCAny(a), 2);
    cl.xGet_PropNumPage(&a);
    EXPECT_EQ(nGetINTFromCAny(a), 1);
    EXPECT_EQ(cl.stGetTailleImageAPI().cx, 20);
    cl.xSet_PropNumPage(AnyI4(2));
    cl.xGet_PropNumPage(&a);
    EXPECT_EQ(nGetINTFromCAny(a), 2);
    EXPECT_EQ(cl.stGetTailleImageAPI().cx, 30);
    EXPECT_EQ(cl.stGetTailleImageAPI().cy, 15);
    for (int n : {0, 3}) {
        cl.xSet_PropNumPage(AnyI4(n));
        cl.xGet_PropNumPage(&a);
        EXPECT_EQ(nGetINTFromCAny(a), 2) << n;
        EXPECT_EQ(cl.stGetTailleImageAPI().cx, 30) << n;
    }
    cl.xSet_PropNumPage(AnyI4(1));
    EXPECT_EQ(cl.stGetTailleImageAPI().cx, 20);
    cl.SetImageFromInterfacePnt(nullptr);
}

// The GIF animates once switched on; replacing the picture stops the old
// animation and starts the new picture's when it has one (a still picture
// has none); the animation type: -1 changes nothing, another value is
// stored plus one and the animation goes on.
TEST_F(ChampImageReelles, GifAnimeSuitLImage) {
    CImageEssai cl(20);
    ASSERT_TRUE(bMontre(cl, "anim.gif"));
    EXPECT_TRUE(cl.bAnimationActive());  // the picture reports itself animated
    EXPECT_FALSE(cl.bAnimationImageEnCours());
    cl.xSet_PropAnimation(AnyBool(true));
    EXPECT_TRUE(cl.bAnimationImageEnCours());
    EXPECT_TRUE(bRepeint(cl, 3));

    const int nTypeAvant = cl.nGetTypeAnimation();
    const int nAvant = cl.nInvalidations;
    cl.ChangeTypeAnimation(-1);
    EXPECT_EQ(cl.nGetTypeAnimation(), nTypeAvant);
    EXPECT_EQ(cl.nInvalidations, nAvant);
    cl.ChangeTypeAnimation(2);
    EXPECT_EQ(cl.nGetTypeAnimation(), 3);
    EXPECT_TRUE(cl.bAnimationImageEnCours());
    EXPECT_TRUE(bRepeint(cl, 2));

    // A still picture: no animation runs and no timer is held.
    ASSERT_TRUE(bMontre(cl, "fixe.png"));
    EXPECT_FALSE(cl.bAnimationImageEnCours());
    EXPECT_EQ(cl.nGetTimerAnimation(), 0);
    const int nFixe = cl.nInvalidations;
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10), QThread::msleep(5);
    EXPECT_EQ(cl.nInvalidations, nFixe);
    // The animation flag still set, a new GIF animates at once.
    ASSERT_TRUE(bMontre(cl, "anim.gif"));
    EXPECT_TRUE(cl.bAnimationImageEnCours());
    EXPECT_TRUE(bRepeint(cl, 2));
    // Resized, an animated picture is repainted whole (and the animation
    // description asked of its native image is given back).
    ASSERT_NE(cl.piGetImageIMG(), nullptr);
    const int nAvantRedim = cl.nInvalidations;
    PlaceChamp(&cl, 0, 0, 24, 24);
    cl.SetDimentionInt_NoWindowCall(24, 24);
    cl.UpdateGeometry(4, 4);
    EXPECT_GT(cl.nInvalidations, nAvantRedim);
    EXPECT_TRUE(cl.bDerniereEntiere);
    cl.xSet_PropAnimation(AnyBool(false));
    cl.SetImageFromInterfacePnt(nullptr);
    EXPECT_FALSE(cl.bAnimationActive());
}

// A control whose widget goes while its GIF animates: the animation stops
// and the repaint callback gives its reference back, so releasing the
// control frees it (and its picture).
TEST_F(ChampImageReelles, DetruitPendantLAnimation) {
    bool bLibere = false;
    auto* p = new CImageEssai(20, &bLibere);
    p->AddRef();
    ASSERT_TRUE(bMontre(*p, "anim.gif"));
    p->xSet_PropAnimation(AnyBool(true));
    ASSERT_TRUE(p->bAnimationImageEnCours());
    EXPECT_TRUE(bRepeint(*p, 1));
    p->vTermSurOnDestroy();
    EXPECT_FALSE(p->bAnimationImageEnCours());
    EXPECT_EQ(p->nGetTimerAnimation(), 0);
    p->nRelease();
    p->nRelease();
    EXPECT_TRUE(bLibere);
}

}  // namespace test_champ_image_reelles
