// Pictogram frames: the state count a strip of squares gives, loading once
// per name through the control's hooks, the frame style and state image of
// each state, the pressed shift, the greyed one-state image, the mode above
// 96 dpi, the margins in pixels, no image without a control or from this
// module's resources, the record; drawn on the painter stand-in's recording
// back end, and greyed for real on its raster back end.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/abi/tests/ImagePNTNeutre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/style/CadrePicto.h"
#include "host/services/HostServices.h"

namespace essai_cadre_picto {

// A counted image of a given size; its greyed copy is a 1 x 1 image, so
// that a journal tells which of the two was drawn.
class CImageEssai final : public kvabitest::CImagePNTNeutre {
public:
    CImageEssai(int w, int h, bool bGrise = true) : m_w(w), m_h(h), m_bGrise(bGrise) { ++s_nVivantes; }
    uint32_t AddRef() override { return ++m_n; }
    uint32_t Release() override {
        const uint32_t n = --m_n;
        if (n == 0) delete this;
        return n;
    }
    int nGetLargeurImage() override { return m_w; }
    int nGetHauteurImage() override { return m_h; }
    IImagePNT* piCopieGrisee() override { return m_bGrise ? new CImageEssai(1, 1) : nullptr; }

    static inline int s_nVivantes = 0;

private:
    ~CImageEssai() { --s_nVivantes; }
    std::atomic<uint32_t> m_n{1};
    int m_w, m_h;
    bool m_bGrise;
};

// What the hooks answer: the image loaded by name ("WxH", or "gris" for a
// 16 x 16 image without greyed copy, or the real image below), the control's dpi.
int g_nChargements = 0;
int g_nDPI = 96;
IImagePNT* g_piImageReelle = nullptr;
int g_nUser = 0;
CFenCommun* const g_pclUser = reinterpret_cast<CFenCommun*>(&g_nUser);

struct CContexte144 : IContextePolice {
    int nGetResolutionContextePolice() override { return 144; }
    bool bContexteDemiKM() override { return false; }
} g_clContexte144;

const CCadre::STCrochetsUtilisateur g_stCrochets = {
    [](CFenCommun*) -> IContextePolice* { return g_nDPI == 144 ? &g_clContexte144 : nullptr; },
    [](CFenCommun*) { return true; },
    [](CFenCommun*, const wchar_t* psz, IImagePNT** pp, const tagSIZE&, int, int n2) {
        ++g_nChargements;
        EXPECT_EQ(n2, -1);
        *pp = nullptr;
        if (std::wstring(psz) == L"reelle") {
            g_piImageReelle->AddRef();
            *pp = g_piImageReelle;
        } else if (std::wstring(psz) == L"gris") {
            *pp = new CImageEssai(16, 16, false);
        } else {
            int w = 0, h = 0;
            if (swscanf(psz, L"%dx%d", &w, &h) == 2) *pp = new CImageEssai(w, h);
        }
        return *pp != nullptr;
    },
    nullptr,
    [](CFenCommun*, int nUsage) {
        EXPECT_EQ(nUsage, 2);
        return g_nDPI;
    },
};

class CadrePicto : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        kvessai::CFixturePeintre::SetUp();
        if (HasFatalFailure()) return;
        m_pstCrochetsAvant = CCadre::s_pstGetCrochetsUtilisateur();
        CCadre::s_SetCrochetsUtilisateur(&g_stCrochets);
        g_nChargements = 0;
        g_nDPI = 96;
    }
    void TearDown() override {
        // The window part's hooks, as they were.
        CCadre::s_SetCrochetsUtilisateur(m_pstCrochetsAvant);
        kvessai::CFixturePeintre::TearDown();
        EXPECT_EQ(CImageEssai::s_nVivantes, 0);  // every image given back
    }
    const CCadre::STCrochetsUtilisateur* m_pstCrochetsAvant = nullptr;
    std::string sJournal(const std::function<void(CInfoDessin&)>& fn) { return sJournalDessin(40, 40, fn); }
    // The journal's image drawings only.
    std::string sImages(const std::function<void(CInfoDessin&)>& fn) {
        const std::string s = sJournal(fn);
        std::string r;
        size_t n = 0;
        while ((n = s.find("DessineImage", n)) != std::string::npos) {
            const size_t f = s.find('\n', n);
            r += s.substr(n, f - n + 1);
            n = f;
        }
        return r;
    }

};

TEST_F(CadrePicto, NombreDEtatsSelonLaBande) {
    struct Cas {
        const wchar_t* psz;
        int nEtats;
    } const acas[] = {{L"64x16", 4}, {L"96x16", 1}, {L"80x16", 5}, {L"16x16", 1}, {L"8x16", 1}, {L"16x0", 1}};
    for (const Cas& c : acas) {
        CCadrePicto f;
        f.clGetStyleImage().SetNbImageEtat(3, 1);  // what a previous image left
        f.SetChampUserPNT(g_pclUser, nullptr, 1);
        f.SetImagePicto(c.psz);
        CInfoDessin clInfo(static_cast<IPeintre*>(nullptr));
        f.DessinCadreSelonEtat(clInfo, 0);
        ASSERT_NE(f.piGetImage(), nullptr);
        EXPECT_EQ(f.clGetStyleImage().nGetNbEtatX(), c.nEtats) << c.psz;
    }
}

TEST_F(CadrePicto, ChargementUneFoisParNom) {
    CCadrePicto f;
    f.SetChampUserPNT(g_pclUser, nullptr, 1);
    f.SetImagePicto(L"32x16");
    CInfoDessin clInfo(static_cast<IPeintre*>(nullptr));
    f.DessinCadreSelonEtat(clInfo, 0);
    f.DessinCadreSelonEtat(clInfo, 4);
    f.SetImagePicto(L"32x16");  // unchanged: not loaded again
    f.DessinCadreSelonEtat(clInfo, 0);
    EXPECT_EQ(g_nChargements, 1);
    f.SetImagePicto(L"48x16");
    f.DessinCadreSelonEtat(clInfo, 0);
    EXPECT_EQ(g_nChargements, 2);
    EXPECT_EQ(f.clGetStyleImage().nGetNbEtatX(), 3);
    // A name that loads nothing leaves no image (the previous one given back).
    f.SetImagePicto(L"absente");
    f.DessinCadreSelonEtat(clInfo, 0);
    EXPECT_EQ(f.piGetImage(), nullptr);

    // Without a control nothing loads; with an empty name and a resource
    // number, this module's resources hold no image.
    CCadrePicto g;
    g.SetImagePicto(L"32x16");
    g.DessinCadreSelonEtat(clInfo, 0);
    EXPECT_EQ(g.piGetImage(), nullptr);
    CCadrePicto h;
    h.SetChampUserPNT(g_pclUser, nullptr, 1);
    h.SetImagePictoDansRes(101, 1, CCouleur(0x0000FF));
    h.DessinCadreSelonEtat(clInfo, 0);
    EXPECT_EQ(h.piGetImage(), nullptr);
    EXPECT_EQ(g_nChargements, 3);
}

TEST_F(CadrePicto, EtatsSurEnregistreur) {
    // A strip of 4 states in a 24 x 24 frame of style 6 (border 2) with
    // margins of 2: the image in (4, 4, 20, 20).
    CCadrePicto f;
    f.SetChampUserPNT(g_pclUser, nullptr, 1);
    f.SetImagePicto(L"64x16");
    f.SetRect(0, 0, 24, 24);
    f.SetMarges(tagRECT{2, 2, 2, 2});
    struct Cas {
        int nEtat;
        const char* pszImage;
        int nImageCourante;  // from 0
    } const acas[] = {
        {0, "DessineImage I:64x16 S:2,4 4,4,16,16\n", 0},
        {1, "DessineImage I:64x16 S:2,4 5,5,16,16\n", 1},  // pressed: one pixel down and right
        {2, "DessineImage I:64x16 S:2,4 4,4,16,16\n", 2},  // a disabled image of its own
        {4, "DessineImage I:64x16 S:2,4 4,4,16,16\n", 0},  // beyond the states: the first
    };
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.nEtat);
        EXPECT_EQ(sImages([&](CInfoDessin& clInfo) { f.DessinCadreSelonEtat(clInfo, c.nEtat); }), c.pszImage);
        EXPECT_EQ(f.clGetStyleImage().nGetCurrentImage(), c.nImageCourante);
        EXPECT_EQ(f.eGetStyle(), 6);  // the frame's own style back
    }
    // Pressed, the frame is drawn as style 2: an outline.
    EXPECT_NE(sJournal([&](CInfoDessin& clInfo) { f.DessinCadreSelonEtat(clInfo, 1); }).find("DessineContourRectangle"),
              std::string::npos);
    // Moved by the context's offset.
    EXPECT_EQ(sImages([&](CInfoDessin& clInfo) {
                  clInfo.AjouterOffset(10, 20);
                  f.DessinCadreSelonEtat(clInfo, 0);
              }),
              "DessineImage I:64x16 S:2,4 14,24,16,16\n");
}

TEST_F(CadrePicto, GriseEtResolution) {
    // One state, disabled: its greyed copy; a painter without greyed copies: the image itself.
    CCadrePicto f;
    f.SetChampUserPNT(g_pclUser, nullptr, 1);
    f.SetImagePicto(L"16x16");
    f.SetRect(0, 0, 20, 20);
    EXPECT_EQ(sImages([&](CInfoDessin& clInfo) { f.DessinCadreSelonEtat(clInfo, 2); }),
              "DessineImage I:1x1 S:2,1 2,2,16,16\n");
    CCadrePicto g;
    g.SetChampUserPNT(g_pclUser, nullptr, 1);
    g.SetImagePicto(L"gris");
    g.SetRect(0, 0, 20, 20);
    EXPECT_EQ(sImages([&](CInfoDessin& clInfo) { g.DessinCadreSelonEtat(clInfo, 2); }),
              "DessineImage I:16x16 S:2,1 2,2,16,16\n");

    // At 144 dpi the image is drawn proportionally in high quality (mode
    // 0x200006); the border (2 units: 3 pixels) and the margins are scaled
    // as well: (3, 3, 17, 17) less (2, 3, 5, 6).
    g_nDPI = 144;
    f.SetMarges(tagRECT{1, 2, 3, 4});
    const tagSIZE st = f.stGetTailleMarge();
    EXPECT_EQ(st.cx, 2 + 5);  // 1.5 and 4.5 round away from zero
    EXPECT_EQ(st.cy, 3 + 6);
    EXPECT_EQ(sImages([&](CInfoDessin& clInfo) { f.DessinCadreSelonEtat(clInfo, 0); }),
              "DessineImage I:16x16 S:2097158,1 5,6,7,5\n");
}

TEST_F(CadrePicto, GriseSurLePeintre) {
    // A real 4 x 4 red image of the painter, disabled: drawn in grey
    // (0.299 x 255), at its own size where the image rectangle starts.
    QImage rouge(4, 4, QImage::Format_ARGB32);
    rouge.fill(QColor(255, 0, 0));
    QByteArray ab;
    QBuffer tampon(&ab);
    tampon.open(QIODevice::WriteOnly);
    ASSERT_TRUE(rouge.save(&tampon, "PNG"));
    g_piImageReelle = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    ASSERT_NE(g_piImageReelle, nullptr);
    ASSERT_TRUE(g_piImageReelle->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0));

    m_api.pfnSetRendu(0);
    QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        CInfoDessin clInfo(&image);
        ASSERT_NE(clInfo.piGetPeintreNoRef(nullptr), nullptr);
        CCadrePicto f;
        f.SetCouleurFond(CCouleur::Transparent);
        f.SetStyle(CADRE_AUCUN);
        f.SetChampUserPNT(g_pclUser, nullptr, 1);
        f.SetImagePicto(L"reelle");
        f.SetRect(0, 0, 12, 12);
        f.DessinCadreSelonEtat(clInfo, 2);
        f.DessinCadreSelonEtat(clInfo, 0);  // then normal, at the same place
    }
    // The normal drawing covers the grey one: the image itself is not greyed.
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32).pixelColor(1, 1), QColor(255, 0, 0));
    g_piImageReelle->Release();
    g_piImageReelle = nullptr;

    image.fill(Qt::transparent);
    g_piImageReelle = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    ASSERT_TRUE(g_piImageReelle->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0));
    {
        CInfoDessin clInfo(&image);
        CCadrePicto f;
        f.SetCouleurFond(CCouleur::Transparent);
        f.SetStyle(CADRE_AUCUN);
        f.SetChampUserPNT(g_pclUser, nullptr, 1);
        f.SetImagePicto(L"reelle");
        f.SetRect(2, 2, 12, 12);
        f.DessinCadreSelonEtat(clInfo, 2);
    }
    const QImage gris = image.convertToFormat(QImage::Format_ARGB32);
    const QColor c = gris.pixelColor(3, 3);
    EXPECT_EQ(c.alpha(), 255);
    EXPECT_NEAR(c.red(), 76, 1);
    EXPECT_EQ(c.red(), c.green());
    EXPECT_EQ(c.green(), c.blue());
    EXPECT_EQ(gris.pixelColor(1, 1).alpha(), 0);  // outside the image rectangle
    g_piImageReelle->Release();
    g_piImageReelle = nullptr;
}

TEST_F(CadrePicto, Enregistrement) {
    CCadrePicto a;
    a.SetImagePicto(L"calendrier.png");
    a.SetMarges(tagRECT{1, 1, 1, 1});
    CKVBuffer b;
    b << a;
    CKVBuffer f;
    f << static_cast<const CCadre&>(a);
    // After the frame: version 130, then the size from its own word to the
    // end (4 + the stored string), then the name.
    CKVBuffer n;
    n << CTString(L"calendrier.png");
    ASSERT_EQ(b.nGetSize(), f.nGetSize() + 8 + n.nGetSize());
    const auto mot = [&](size_t o) {
        const uint8_t* p = b.pbyGetData() + o;
        return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
    };
    EXPECT_EQ(mot(f.nGetSize()), 130u);
    EXPECT_EQ(mot(f.nGetSize() + 4), 4u + n.nGetSize());

    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCadrePicto l;
    b >> l;
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    EXPECT_STREQ(l.pszGetImagePicto(), L"calendrier.png");
    EXPECT_EQ(l.rGetMarges().left, 0);  // not stored
    EXPECT_EQ(l.eGetStyle(), 6);

    // Any version word is read; a size of 0 is not checked; a size that
    // disagrees, or a record cut short: 10011, the pictogram unchanged.
    struct Cas {
        const char* psz;
        uint32_t nVersion, nTaille;
        size_t nCoupe;
        unsigned nErreur;
    } const acas[] = {
        {"version 7", 7, 4 + uint32_t(n.nGetSize()), 0, 0},
        {"size 0", 130, 0, 0, 0},
        {"size too small", 130, 5, 0, 10011},
        {"cut in the name", 130, 4 + uint32_t(n.nGetSize()), 3, 10011},
        {"cut in the size", 130, 4 + uint32_t(n.nGetSize()), n.nGetSize() + 2, 10011},
    };
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.psz);
        CKVBuffer t;
        t << static_cast<const CCadre&>(a) << c.nVersion << c.nTaille << CTString(L"calendrier.png");
        CKVBuffer u;
        u.SetAll(t.pbyGetData(), t.nGetSize() - c.nCoupe);
        CCadrePicto m;
        m.SetImagePicto(L"avant");
        unsigned nErreur = 0;
        try {
            u >> m;
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur);
        EXPECT_STREQ(m.pszGetImagePicto(), c.nErreur ? L"avant" : L"calendrier.png");
        EXPECT_LE(u.nGetOffset(), u.nGetSize());
    }
}

}  // namespace essai_cadre_picto
