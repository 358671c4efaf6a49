// The bar-code control end to end: the fixture window FEN_CodesBarres
// (fenetres_codesbarres.yaml) read from its compiled record with the bar-code
// module in the library shop, opened offscreen: each control made by the
// factory for type 26, its record read after the image control's part, its
// initial value regenerated at creation into its off-screen picture, laid
// out and drawn in the client area inside its framed style (below the
// caption band), which zbarimg reads, off screen and as shown.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/abi/ICodeBarre.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/controles/ChampCodeBarre.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostElementsCompiles.h"

// The shared fixture reads the folder named here when this file is the
// first of its build unit to include it; SetUp reads this test's own
// folder in any case.
#ifndef KV_FONCTIONS_OUVERTURES
#define KV_FONCTIONS_OUVERTURES KV_FENETRES_CODESBARRES_PATH
#endif
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "gui/controles/tests/ZbarEssai.h"

namespace test_champcodebarre_fenetre {

// The factory while FEN_CodesBarres is read: the real bar-code control.
CChamp* pclCreeChampCodeBarre(int nId) {
    void* p = nullptr;
    if (nId != 26 || CChampCodeBarre::hResCreateInstance(&p) != 0) return nullptr;
    return dynamic_cast<CChampCodeBarre*>(static_cast<CObjet*>(p));
}

class ChampCodeBarreFenetre : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_FENETRES_CODESBARRES_PATH, sErreur)) << sErreur;
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(40, KV_BARCMOD_PATH, sErreur)) << sErreur;
        m_pPeintre = std::make_unique<kvchampessai::CPeintreActif>(0);
        CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampCodeBarre);
        m_pclFen = ChargeEtOuvre(L"FEN_CodesBarres", nullptr, CFenPrincipale::eOuvreDefaut);
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
        ASSERT_NE(m_pclFen, nullptr);
        ASSERT_TRUE(m_pclFen->bVivant());
        ASSERT_NE(m_pclFen->pGetFenetre(), nullptr);
        m_pclFen->pGetFenetre()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pclFen->pGetFenetre()));
    }
    void AvantSuppressions() override {
        if (m_pclFen && m_pclFen->bVivant()) m_pclFen->Ferme(&m_clModule);
    }
    void ApresSuppressions() override {
        if (m_pclFen) m_pclFen->nRelease();
        m_pclFen = nullptr;
        m_pPeintre.reset();
        CInfoDessin::s_DetruitPeintreTemp();
        kvhost::DechargeModuleBoutique(40);
    }
    CChampCodeBarre* pclChamp(const wchar_t* pszNom) {
        return dynamic_cast<CChampCodeBarre*>(m_pclFen->pclGetChampFromName(pszNom));
    }

    CFenPrincipale* m_pclFen = nullptr;
    std::unique_ptr<kvchampessai::CPeintreActif> m_pPeintre;
};

TEST_F(ChampCodeBarreFenetre, ControlsOfTheWindowShowTheirSymbols) {
    struct Cas {
        const wchar_t* pszNom;
        eTYPECODEBARRE eType;
        uint32_t dwOptions;
        const wchar_t* pszValeur;
        int w, h;
    };
    const Cas tab[] = {
        {L"CB_Produit", CB_CODE128, 0x15000000u, L"KV-FENETRE-151", 300, 100},
        {L"CB_QR", CB_QRCODE, 0x12400000u, L"https://example.org/fenetre", 160, 160},
    };
    const bool bZbar = std::system("command -v zbarimg >/dev/null 2>&1") == 0;
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::string(c.pszNom, c.pszNom + std::wcslen(c.pszNom)));
        CChampCodeBarre* pcl = pclChamp(c.pszNom);
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->clGetParam().veGetTypeCodeBarre(), c.eType);
        EXPECT_EQ(pcl->clGetParam().vdwGetOption(), c.dwOptions);
        EXPECT_STREQ(pcl->pszGetValeurInitialeCB(), c.pszValeur);
        // The creation gave the initial value as the value.
        EXPECT_STREQ(pcl->clGetParam().vpszGetChaine(), c.pszValeur);
        EXPECT_STREQ(pcl->pszGetMessageErreur(), L"");
        ASSERT_NE(pcl->pGetFenetre(), nullptr);
        EXPECT_EQ(pcl->pGetFenetre()->size(), QSize(c.w, c.h));
        // Its frame keeps a caption band at its top: the client area, where
        // the symbol is laid out and drawn, is the part inside the frame.
        tagPOINT st{0, 0};
        pcl->GetOffsetZoneClient(&st);
        const int cw = pcl->nGetLargeurInt(), ch = pcl->nGetHauteurInt();
        EXPECT_GT(st.y, 10);
        EXPECT_LT(cw, c.w);
        EXPECT_EQ(ch, c.h - st.y - (c.w - cw - st.x));
        // On screen: every bar inside the client area, none over the frame.
        const QImage ecran = pcl->pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(ecran.size(), QSize(c.w, c.h));
        int nHors = 0, nDans = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (qGray(ecran.pixel(x, y)) >= 20) continue;  // the bars are black
                const bool bDans = x >= st.x && x < st.x + cw && y >= st.y && y < st.y + ch;
                ++(bDans ? nDans : nHors);
            }
        EXPECT_GT(nDans, cw * ch / 10);
        EXPECT_EQ(nHors, 0);
        // The symbol the creation drew off screen.
        auto* pImage = static_cast<QImage*>(pcl->hGetDCMemoireExt());
        ASSERT_NE(pImage, nullptr);
        const QImage image = pImage->convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(cw, ch));
        if (!bZbar) continue;
        // zbarimg wants a quiet zone: the control's picture on white.
        QImage marge(cw + 40, ch + 40, QImage::Format_ARGB32);
        marge.fill(0xFFFFFFFFu);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) marge.setPixel(x + 20, y + 20, image.pixel(x, y));
        const std::wstring& s = c.pszValeur;
        EXPECT_EQ(kvtest::sZbar(marge, "cb_fenetre"), std::string(s.begin(), s.end()));
        // And as shown: the client area of the widget's picture.
        marge.fill(0xFFFFFFFFu);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) marge.setPixel(x + 20, y + 20, ecran.pixel(x + st.x, y + st.y));
        EXPECT_EQ(kvtest::sZbar(marge, "cb_ecran"), std::string(s.begin(), s.end()));
    }
    if (!bZbar) GTEST_SKIP() << "zbarimg is not available";
}

}  // namespace test_champcodebarre_fenetre
