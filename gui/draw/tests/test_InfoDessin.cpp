// The drawing context over the painter stand-in: the owned painter shared by
// copies, the save tokens, clipping and offsets as golden logs of the
// recording back end, the visibility test on touching edges, the scratch
// painter and the statics cleared at the module's stop, and the missing
// service.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <cwchar>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/InfoDessin.h"
#include "host/services/HostServices.h"
#include "gui/draw/tests/ApiPeintreEssai.h"

// What the module's last stop calls (gui/composante/ModuleOBJ.cpp).
void OBJ_TermineDessin();

namespace {

using CApiPeintre = kvessai::CApiPeintre;

// Message 6198 (gui/messages.txt) names the service in every language.
bool bMessagePeintreAbsent(const CXError& clErreur) {
    const wchar_t* psz = clErreur.pszGetUserMessage();
    return psz && std::wcsstr(psz, L"MainPnt");
}

class InfoDessin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_api.pfnSetRendu && m_api.pfnJournal) << dlerror();
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        m_api.pfnSetRendu(1);  // recording
    }
    void TearDown() override {
        CInfoDessin::s_DetruitPeintreTemp();
        m_api.pfnSetRendu(-1);
        CInformationDLL::ms_piLibShop = m_piAvant;
    }
    std::string sJournal(IPeintre* pi) { return m_api.pfnJournal(pi); }

    static inline CApiPeintre m_api;
    ILibShop* m_piAvant = nullptr;
    QImage m_image{40, 30, QImage::Format_ARGB32_Premultiplied};
};

TEST_F(InfoDessin, LesCopiesPartagentLePeintre) {
    QRegion clRegion(0, 0, 5, 5);
    CInfoDessin a(&m_image, &clRegion);
    a.SetFlagsPeripherique(3);
    a.AjouterOffset(4, 5);
    a.m_nMotTexte = 9;
    IPeintre* pi = a.piGetPeintreNoRef(nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(a.piGetPeintreNoRef(nullptr), pi);  // made once
    {
        CInfoDessin b(a);
        EXPECT_EQ(b.piGetPeintreNoRefNoCreation(), pi);
        EXPECT_EQ(b.nGetOffsetX(), 4);
        EXPECT_EQ(b.m_nMotTexte, 9);
        EXPECT_EQ(b.pGetRegion(), nullptr);       // not copied
        EXPECT_EQ(b.dwGetFlagsPeripherique(), 0u);
        CInfoDessin c(&m_image);
        c = b;
        CInfoDessin& cMeme = c;
        c = cMeme;  // self-assignment keeps the painter's reference
        EXPECT_EQ(pi->AddRef(), 4u);  // a, b, c and this one
        EXPECT_EQ(pi->Release(), 3u);
        IPeintre* piCompte = c.piGetPeintre(nullptr);
        EXPECT_EQ(piCompte, pi);
        EXPECT_EQ(piCompte->Release(), 3u);
    }
    EXPECT_EQ(pi->AddRef(), 2u);
    EXPECT_EQ(pi->Release(), 1u);
    // A painter handed in wins and is not counted.
    CInfoDessin e(pi);
    EXPECT_EQ(e.piGetPeintreNoRef(nullptr), pi);
    CInfoDessin f(e);
    EXPECT_EQ(f.piGetPeintreNoRefNoCreation(), pi);
    EXPECT_EQ(pi->AddRef(), 2u);
    EXPECT_EQ(pi->Release(), 1u);
}

TEST_F(InfoDessin, ProtocoleDePeintureEtJetons) {
    CInfoDessin clInfo(&m_image);
    IPeintre* pi = clInfo.piGetPeintreNoRef(nullptr);
    ASSERT_NE(pi, nullptr);
    pi->DessineContourRectangle(nullptr, CRectangle2D(0, 0, 40, 30));  // the frame
    const int nJeton = clInfo.nSauveClipping();
    EXPECT_EQ(nJeton, 1);
    clInfo.AjouterOffset(2, 3);
    const tagRECT r{0, 0, 10, 10};
    clInfo.ClipIntersectRect(&r);
    clInfo.ClipExcludeRect(&r);
    clInfo.RestaureClipping(0);  // touches nothing
    clInfo.RestaureClipping(nJeton);
    EXPECT_EQ(clInfo.nSauveClippingEtIntersectRect(r), 1);
    EXPECT_EQ(clInfo.nSauveClippingEtExcludeRect(&r), 1);
    clInfo.DemarreDessin();
    clInfo.TermineDessin();
    clInfo.AppliqueTranslationOffset(pi);
    CInfoDessin::s_RedemarreDessinEnCours(pi, 2);
    EXPECT_EQ(CInfoDessin::s_nTermineDessinEnCours(pi), 0);
    EXPECT_EQ(sJournal(pi),
              "DessineContourRectangle P:- 0,0,40,30\n"
              "SauveEtat\n"
              "ClipRectangle 2,3,10,10 2\n"
              "ClipRectangle 2,3,10,10 1\n"
              "RestaureEtat\n"
              "SauveEtat\n"
              "ClipRectangle 2,3,10,10 2\n"
              "SauveEtat\n"
              "ClipRectangle 2,3,10,10 1\n"
              "OuvreDessin\n"
              "FermeDessin\n"
              "SetTransformation M:1,0,2,0,1,3\n"
              "OuvreDessin\n"
              "OuvreDessin\n");

    // Cloning brackets the copy of the source's surface.
    CInfoDessin clSource(&m_image);
    IPeintre* piSource = clSource.piGetPeintreNoRef(nullptr);
    ASSERT_NE(piSource, nullptr);
    CInfoDessin::s_ClonePeintre(piSource, pi, CRectangle2D(0, 0, 1, 1), CRectangle2D(2, 2, 3, 3));
    // Surface copies are done by both back ends.
    EXPECT_EQ(sJournal(piSource), "OuvreDessin\nCopieSurface 0,0,1,1 2,2,1,1 255 mode 0\nFermeDessin\n");

    // Offsets on each form; the double rectangle moves its position only.
    tagRECT st{1, 1, 2, 2};
    clInfo.AppliqueOffset(&st);
    EXPECT_TRUE(st.left == 3 && st.top == 4 && st.right == 4 && st.bottom == 5);
    clInfo.AppliqueOffsetInverse(&st);
    EXPECT_TRUE(st.left == 1 && st.bottom == 2);
    CRectF rf(1, 1, 5, 5);
    clInfo.AppliqueOffset(&rf);
    EXPECT_TRUE(rf.x == 3 && rf.y == 4 && rf.cx == 5);
    CPoint2D apt[2] = {{0, 0}, {1, 1}};
    clInfo.AppliqueOffsetPolygon(apt, 2);
    EXPECT_EQ(apt[1], CPoint2D(3, 4));
    clInfo.InverserOffset();
    EXPECT_EQ(clInfo.nGetOffsetX(), -2);
    clInfo.AjouterOffset(2, 3);
    EXPECT_FALSE(clInfo.bOffsetPresent());
}

TEST_F(InfoDessin, RectangleVisibleAuxBordsQuiSeTouchent) {
    const QRegion clRegion(0, 0, 10, 10);  // pixels 0 to 9
    struct Cas {
        tagRECT r;
        int dx;
        bool b;
    } const acas[] = {
        {{10, 0, 20, 10}, 0, false},  // touches the right edge only
        {{0, 10, 10, 20}, 0, false},  // the bottom edge only
        {{-5, -5, 0, 0}, 0, false},   // the top-left corner only
        {{9, 9, 20, 20}, 0, true},
        {{10, 0, 20, 10}, -1, true},  // moved by the offset onto the region
    };
    for (const Cas& c : acas) {
        CInfoDessin clInfo(&m_image, &clRegion);
        clInfo.AjouterOffset(c.dx, 0);
        EXPECT_EQ(clInfo.bRectVisible(&c.r), c.b) << c.r.left << "," << c.r.top << " " << c.dx;
    }
    CInfoDessin clInfo(&m_image, &clRegion);
    EXPECT_TRUE(clInfo.bRectVisible(nullptr));
    const tagRECT rLoin{100, 100, 110, 110};
    EXPECT_TRUE(CInfoDessin(&m_image).bRectVisible(&rLoin));  // no region: everything
}

TEST_F(InfoDessin, PeintreTemporaireEtArretDuModule) {
    IPeintre* pi = CInfoDessin::s_piGetPeintreTemp();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(CInfoDessin::s_piGetPeintreTemp(), pi);
    {
        CInfoDessinPourCalcTaille clCalc;
        EXPECT_EQ(clCalc.piGetPeintreNoRef(nullptr), pi);
    }
    EXPECT_EQ(pi->AddRef(), 2u);  // the measuring context took no reference
    // The module's last stop releases it and forgets the cached shop: with
    // no shop now, nothing of the previous one is used.
    OBJ_TermineDessin();
    EXPECT_EQ(pi->Release(), 0u);
    CInformationDLL::ms_piLibShop = nullptr;
    EXPECT_EQ(CInfoDessin::s_piGetPeintreTemp(), nullptr);
    CXErrorModule clErreur;
    EXPECT_FALSE(CInfoDessin::s_bEstPNTDisponible(clErreur));
    EXPECT_TRUE(bMessagePeintreAbsent(clErreur));
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    EXPECT_NE(CInfoDessin::s_piGetPeintreTemp(), nullptr);
}

TEST_F(InfoDessin, SansServiceRienNEstDessine) {
    // What an earlier test left cached is forgotten, as at the module's stop.
    OBJ_TermineDessin();
    CInformationDLL::ms_piLibShop = nullptr;
    CInfoDessin clInfo(&m_image);
    CXErrorModule clErreur;
    EXPECT_EQ(clInfo.piGetPeintreNoRef(&clErreur), nullptr);
    EXPECT_TRUE(bMessagePeintreAbsent(clErreur));
    EXPECT_EQ(clInfo.nSauveClipping(), 0);
    const tagRECT r{0, 0, 1, 1};
    EXPECT_EQ(clInfo.nSauveClippingEtIntersectRect(&r), 0);
    clInfo.RestaureClipping(0);
    clInfo.DemarreDessin();
    EXPECT_FALSE(CInfoDessin::s_bGDIPlusActif(nullptr));
    EXPECT_EQ(CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0), nullptr);
}

// The module's own error for a rectangle record cut short.
TEST_F(InfoDessin, RectangleCourtErreurDuModule) {
    CKVBuffer clBuffer;
    const uint8_t aby[] = {24, 0, 0, 0, 1, 0, 0, 0, 5, 0};
    clBuffer.SetAll(aby, sizeof aby);
    CRectangle2D r(CPoint2D(1, 1), 1, 1);
    CXErrorModule clErreur;
    EXPECT_FALSE(r.bDeserialise(clBuffer, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10011u);
    EXPECT_EQ(clBuffer.nGetOffset(), sizeof aby);
    EXPECT_EQ(r, CRectangle2D(CPoint2D(1, 1), 1, 1));
}

TEST_F(InfoDessin, FabriquesDuService) {
    EXPECT_TRUE(CInfoDessin::s_bGDIPlusActif(nullptr));
    IPeintre* pi = CInfoDessin::piCreePeintreMemoire(CSize2D(3, 2), 0, 0, nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->Release(), 0u);
    auto* piZone = static_cast<IPeintre*>(CInfoDessin::s_piCreeZoneDessinVirtuelle(nullptr));
    ASSERT_NE(piZone, nullptr);
    piZone->Release();
    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    ASSERT_NE(piImage, nullptr);
    EXPECT_EQ(piImage->nGetLargeurImage(), 0);
    piImage->Release();
    EXPECT_EQ(CInfoDessin::s_piCreePeintreFenetre(nullptr, nullptr), nullptr);
    EXPECT_EQ(hReducColor(nullptr, 16), nullptr);
}

}  // namespace
