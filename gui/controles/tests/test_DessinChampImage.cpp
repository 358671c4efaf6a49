// The image control's drawing surface: the start on an image control, the
// painter it draws on (the recording back end of the painter stand-in), the
// repaint after each request, the alpha layer, an external painter, the end
// with or without the memory painter, the mode change and the pixel buffer;
// the application object owns one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/DessinChampImage.h"
#include "gui/draw/InfoDessin.h"

namespace test_dessin_champ_image {

using kvchampessai::CPeintreActif;
using kvchampessai::PlaceChamp;

// An image control of 120 x 80 that records its repaint requests.
class CImageEssai : public CChampImage {
public:
    CImageEssai() {
        PlaceChamp(this, 0, 0, 120, 80);
        // The memory painter is made at the interior size.
        SetDimentionInt_NoWindowCall(120, 80);
    }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        vInvalidations.push_back(static_cast<int>(nFlags));
        CChampImage::Invalidate(prc, nFlags);
    }
    std::vector<int> vInvalidations;
};

// The journal's drawing lines (the selections of the current pen, brush
// and font that precede each request left out).
std::vector<std::string> Lignes(const char* psz) {
    std::vector<std::string> v;
    std::istringstream in(psz ? psz : "");
    for (std::string s; std::getline(in, s);)
        if (!s.empty() && s.rfind("Selectionne", 0) != 0) v.push_back(s);
    return v;
}

class DessinChampImage : public ::testing::Test {
protected:
    void TearDown() override { CInfoDessin::s_DetruitPeintreTemp(); }
    CPeintreActif m_clPeintre{1};
};

// Drawn through the surface, each request reaches the image control's
// memory painter and is followed by one repaint of the control; the end
// frees that painter when asked, forgets the control and gives its
// reference back; a request after the end draws nothing.
TEST_F(DessinChampImage, DrawingOnAnImageControl) {
    ASSERT_NE(m_clPeintre.api.pfnJournal, nullptr);
    for (int bLibere : {1, 0}) {
        SCOPED_TRACE(bLibere);
        auto* pclImage = new CImageEssai;
        CImageEssai clAutre;
        const int nRef = pclImage->nGetRefFen();
        CDessinChampImage cl;
        EXPECT_FALSE(cl.bDessinEnCours());
        cl.DebutDessin(pclImage, false);
        EXPECT_EQ(pclImage->nGetRefFen(), nRef + 1);
        EXPECT_EQ(pclImage->pclGetDessinEnCours(), &cl);
        EXPECT_TRUE(cl.bDessinEnCours());
        EXPECT_TRUE(cl.bDessinEnCours(pclImage));
        EXPECT_FALSE(cl.bDessinEnCours(&clAutre));
        EXPECT_FALSE(cl.vbAvecCoucheAlpha());

        cl.Ligne(0, 0, 10, 10, CCouleur(0x0000FFu), 2);
        EXPECT_EQ(pclImage->vInvalidations, (std::vector<int>{1}));
        cl.Rectangle(5, 5, 25, 15, CCouleur(0x00FF00u), CCouleur(0xFF000000u));
        EXPECT_EQ(pclImage->vInvalidations, (std::vector<int>{1, 1}));
        IPeintre* piMemoire = pclImage->piGetPeintreMemoire();
        ASSERT_NE(piMemoire, nullptr);
        // The painter's own background comes first; the two requests last.
        std::vector<std::string> v = Lignes(m_clPeintre.api.pfnJournal(piMemoire));
        ASSERT_GE(v.size(), 2u);
        v.erase(v.begin(), v.end() - 2);
        EXPECT_EQ(v[0].rfind("DessineLigne P:0,2,#ff0000ff", 0), 0u) << v[0];
        EXPECT_EQ(v[1].rfind("RemplitRectangle B:", 0), 0u) << v[1];

        pclImage->vInvalidations.clear();
        cl.FinDessin(bLibere);
        EXPECT_EQ(pclImage->piGetPeintreMemoire() == nullptr, bLibere == 1);
        // Destroying the memory painter redraws a control on screen only.
        EXPECT_EQ(pclImage->vInvalidations, std::vector<int>{});
        EXPECT_EQ(pclImage->pclGetDessinEnCours(), nullptr);
        EXPECT_FALSE(cl.bDessinEnCours());
        EXPECT_FALSE(cl.bDessinEnCours(pclImage));
        EXPECT_EQ(pclImage->nGetRefFen(), nRef);
        pclImage->vInvalidations.clear();
        cl.Ligne(0, 0, 10, 10, CCouleur(0x0000FFu), 2);
        EXPECT_TRUE(pclImage->vInvalidations.empty());
        pclImage->nRelease();
    }
}

// On an image with an alpha layer an opaque text is drawn at opacity 254;
// a line feed ends the text.
TEST_F(DessinChampImage, AlphaLayerText) {
    CImageEssai clImage;
    CDessinChampImage cl;
    cl.DebutDessin(&clImage, true);
    EXPECT_TRUE(clImage.bAvecCoucheAlpha());
    EXPECT_TRUE(cl.vbAvecCoucheAlpha());
    cl.SetStyloCourant(CStylo(STYLO_PLEIN, 1, CCouleur(0)));
    cl.AfficheTexte(3, 4, L"Un\r\nDeux", CCouleur(0xFBADC0DEu));
    const std::vector<std::string> v = Lignes(m_clPeintre.api.pfnJournal(clImage.piGetPeintreMemoire()));
    ASSERT_FALSE(v.empty());
    const std::string& s = v.back();
    EXPECT_NE(s.find("#000000fe"), std::string::npos) << s;
    EXPECT_NE(s.find("\"Un\""), std::string::npos) << s;
    cl.FinDessin(1);
}

// A second start ends the first drawing: the first control is given back.
TEST_F(DessinChampImage, SecondStartEndsTheFirst) {
    CImageEssai a, b;
    const int nRefA = a.nGetRefFen();
    CDessinChampImage cl;
    cl.DebutDessin(&a, false);
    cl.DebutDessin(&b, false);
    EXPECT_EQ(a.nGetRefFen(), nRefA);
    EXPECT_EQ(a.pclGetDessinEnCours(), nullptr);
    EXPECT_EQ(b.pclGetDessinEnCours(), &cl);
    EXPECT_TRUE(cl.bDessinEnCours(&b));
    // Destroying the surface ends the drawing.
    {
        CDessinChampImage cl2;
        cl2.DebutDessin(&a, false);
        cl2.Ligne(0, 0, 1, 1, CCouleur(0), 1);
        ASSERT_NE(a.piGetPeintreMemoire(), nullptr);
    }
    EXPECT_EQ(a.piGetPeintreMemoire(), nullptr);
    EXPECT_EQ(a.nGetRefFen(), nRefA);
    cl.FinDessin(1);
}

// An external painter is drawn into and held until the end; no control is
// repainted.
TEST_F(DessinChampImage, ExternalPainter) {
    IPeintre* pi = CInfoDessin::piCreePeintreMemoire(CSize2D(50, 50), 0, 0, nullptr);
    ASSERT_NE(pi, nullptr);
    CDessinChampImage cl;
    cl.vDebutDessinPeintreExterne(pi);
    EXPECT_TRUE(cl.bDessinEnCours());
    EXPECT_EQ(cl.vpiGetPeintre(), pi);
    cl.Ligne(1, 1, 4, 4, CCouleur(0), 1);
    EXPECT_EQ(Lignes(m_clPeintre.api.pfnJournal(pi)).size(), 1u);
    // Held: one more reference than ours.
    pi->AddRef();
    EXPECT_EQ(pi->Release(), 2u);
    cl.FinDessin(0);
    EXPECT_FALSE(cl.bDessinEnCours());
    EXPECT_EQ(cl.vpiGetPeintre(), nullptr);
    EXPECT_EQ(pi->Release(), 0u);
}

// The mode change: bit 0x100 sets the alternate flag and the rest is the
// mode (13 for none); without it the value is the mode.
TEST(DessinChampImageModes, ChangeMode) {
    const struct {
        int nMode, nAttendu;
        bool bAlterne;
    } cas[] = {{0x100, 13, true}, {0x107, 7, true}, {6, 6, false}, {13, 13, false}};
    CDessinChampImage cl;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nMode);
        cl.ChangeMode(c.nMode);
        EXPECT_EQ(cl.nGetModeDessin(), c.nAttendu);
        EXPECT_EQ(cl.bGetModeAlterne(), c.bAlterne);
    }
}

// The pixel buffer is given while held and forgotten when the device
// changes or the drawing ends.
TEST(DessinChampImageModes, PixelBuffer) {
    CDessinChampImage cl;
    void* p = nullptr;
    STDescriptionBitmap st;
    EXPECT_FALSE(cl.bGetBufferPixel(&p, &st));
    uint32_t anPixels[4] = {};
    cl.SetBufferPixel(anPixels, STDescriptionBitmap{2, 2, 8, 32});
    ASSERT_TRUE(cl.bGetBufferPixel(&p, &st));
    EXPECT_EQ(p, anPixels);
    EXPECT_EQ(st.nLongueurLigne, 8);
    cl.onDCChange();
    EXPECT_FALSE(cl.bGetBufferPixel(&p, &st));
    cl.SetBufferPixel(anPixels, STDescriptionBitmap{2, 2, 8, 32});
    cl.FinDessin(0);
    EXPECT_FALSE(cl.bGetBufferPixel(&p, &st));
}

// The application object makes its surface and destroys it (the leak
// checker sees a lost one).
TEST(DessinChampImageModes, OwnedByTheApplication) {
    ASSERT_TRUE(OBJ_bCreeExe());
    EXPECT_NE(gpclExe->pclGetDessinChampImage(), nullptr);
    OBJ_LibereExe();
}

}  // namespace test_dessin_champ_image
