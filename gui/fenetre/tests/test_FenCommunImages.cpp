// Images loaded by a window or control: by name with warning 10600 when a
// named image does not load, from memory, and from the module's library.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IVM.h"
#include "base/abi/tests/ImagePNTNeutre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "host/services/HostServices.h"

namespace test_fen_commun_images {

class CVMAvertissements : public IVM {
public:
    void PosteAvertissement(CXError* pcl) override { nCodes.push_back(pcl->nGetUserErrorCode()); }
    std::vector<unsigned> nCodes;
};

class CObjetImages : public CFenCommunEssai {
public:
    IVM* piGetVM() override { return &vm; }
    CVMAvertissements vm;
};

class FenCommunImages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        ASSERT_TRUE(OBJ_bCreeExe());
        ASSERT_TRUE(m_dir.isValid());
        QImage image(20, 10, QImage::Format_ARGB32);
        image.fill(0xFF336699u);
        m_sImage = QDir(m_dir.path()).filePath("image.png");
        ASSERT_TRUE(image.save(m_sImage, "PNG"));
        QBuffer tampon(&m_png);
        ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&tampon, "PNG"));
    }
    void TearDown() override {
        OBJ_LibereExe();
        CInformationDLL::ms_piLibShop = m_piAvant;
    }
    QTemporaryDir m_dir;
    QString m_sImage;
    QByteArray m_png;
    ILibShop* m_piAvant = nullptr;
};

// An existing name loads with its size; a missing one gives null and
// warning 10600 and leaves the size alone; an empty name reports nothing.
TEST_F(FenCommunImages, LoadingByName) {
    CObjetImages o;
    IImagePNT* piImage = nullptr;
    tagSIZE st{-1, -1};
    o.ChargeImagePNT(m_sImage.toStdWString().c_str(), &piImage, &st, 0, -1);
    ASSERT_NE(piImage, nullptr);
    EXPECT_EQ(st.cx, 20);
    EXPECT_EQ(st.cy, 10);
    EXPECT_TRUE(o.vm.nCodes.empty());
    // The image passed in is released before the next load.
    st = tagSIZE{-1, -1};
    o.ChargeImagePNT((m_sImage + ".absent").toStdWString().c_str(), &piImage, &st, 0, -1);
    EXPECT_EQ(piImage, nullptr);
    EXPECT_EQ(st.cx, -1);
    EXPECT_EQ(o.vm.nCodes, (std::vector<unsigned>{OBJWRN_IMAGE_ABSENTE}));

    o.vm.nCodes.clear();
    EXPECT_TRUE(o.bImageExiste(m_sImage.toStdWString().c_str()));
    EXPECT_FALSE(o.bImageExiste(L""));
    EXPECT_FALSE(o.bImageExiste(nullptr));
    EXPECT_TRUE(o.vm.nCodes.empty());
}

TEST_F(FenCommunImages, LoadingFromMemoryAndFromTheLibrary) {
    CObjetImages o;
    tagSIZE st{0, 0};
    IImagePNT* piImage = o._piChargeImagePNTFromBuffer(m_png.constData(), m_png.size(), nullptr, &st);
    ASSERT_NE(piImage, nullptr);
    EXPECT_EQ(st.cx, 20);
    EXPECT_EQ(st.cy, 10);
    piImage->Release();
    const char octets[] = "not an image at all";
    EXPECT_EQ(o._piChargeImagePNTFromBuffer(octets, sizeof octets, nullptr, &st), nullptr);
    EXPECT_EQ(o._piChargeImagePNTFromBuffer(nullptr, 0, nullptr, &st), nullptr);
    EXPECT_TRUE(o.vm.nCodes.empty());

    piImage = o._piChargeImagePNTFromBuffer(m_png.constData(), m_png.size(), nullptr, nullptr);
    o.ChargeImageKvlObj(L"image", &piImage, &st);
    EXPECT_EQ(piImage, nullptr);
}

// In the main window's mode without images nothing loads by name: the
// image passed in is released, no warning is raised.
TEST_F(FenCommunImages, TheModeWithoutImagesLoadsNothing) {
    class CObjetSansImages : public CObjetImages {
    public:
        bool vbModeAucuneImagePourRAD() override { return true; }
    };
    CObjetSansImages o;
    IImagePNT* piImage = o._piChargeImagePNTFromBuffer(m_png.constData(), m_png.size(), nullptr, nullptr);
    ASSERT_NE(piImage, nullptr);
    o.ChargeImagePNT(m_sImage.toStdWString().c_str(), &piImage, nullptr, 0, -1);
    EXPECT_EQ(piImage, nullptr);
    EXPECT_FALSE(o.bImageExiste(m_sImage.toStdWString().c_str()));
    EXPECT_EQ(o.piChargeImagePNT(L"absent.png", nullptr, nullptr, 0, -1), nullptr);
    EXPECT_TRUE(o.vm.nCodes.empty());
}

// The size in the product's units: an image at its own scale 1 keeps its
// pixels; nothing loaded gives (0, 0).
TEST_F(FenCommunImages, SizeInProductUnits) {
    CObjetImages o;
    IImagePNT* piImage = nullptr;
    tagSIZE st{-1, -1};
    o.ChargeImagePNT_SizeAPI(m_sImage.toStdWString().c_str(), &piImage, &st, 0);
    ASSERT_NE(piImage, nullptr);
    EXPECT_EQ(st.cx, 20);
    EXPECT_EQ(st.cy, 10);
    o.ChargeImagePNT_SizeAPI((m_sImage + ".absent").toStdWString().c_str(), &piImage, &st, 0);
    EXPECT_EQ(piImage, nullptr);
    EXPECT_EQ(st.cx, 0);
    EXPECT_EQ(st.cy, 0);
}

// Conversions by the image's own scale: 96 divided by (scale x 96) towards
// the product's units, by (96 / scale) back; an image without a usable
// scale (none, not positive, or out of range), or no image, converts nothing.
TEST(FenCommunImagesTailles, ConversionsFollowTheImageScale) {
    struct CImageEchelle : kvabitest::CImagePNTNeutre {
        double dEchelle = 1;
        double dGetEchellePixel() override { return dEchelle; }
    };
    struct Cas {
        double dEchelle;
        int nValeur, nVersKV, nVersImage;
    };
    const Cas cas[] = {
        {2.0, 200, 100, 400},
        {1.5, 30, 20, 45},
        {1.0, 50, 50, 50},
        {0.0, 50, 50, 50},
        {-1.0, 50, 50, 50},
        {1e300, 50, 50, 50},  // no divisor in range either way
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.dEchelle);
        CImageEchelle clImage;
        clImage.dEchelle = c.dEchelle;
        EXPECT_EQ(CFenCommun::s_nConvertTailleImageVersKV(&clImage, c.nValeur), c.nVersKV);
        EXPECT_EQ(CFenCommun::s_nConvertTailleKVVersImage(&clImage, c.nValeur), c.nVersImage);
    }
    EXPECT_EQ(CFenCommun::s_nConvertTailleImageVersKV(nullptr, 50), 50);
    EXPECT_EQ(CFenCommun::s_nConvertTailleKVVersImage(nullptr, 50), 50);

    CImageEchelle clDouble;
    clDouble.dEchelle = 2;
    tagRECT rc{10, 20, 200, 100};
    CFenCommun::s_ConvertTailleImageVersKV(&clDouble, &rc);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(rc.bottom, 50);
    CFenCommun::s_ConvertTailleKVVersImage(&clDouble, &rc);
    EXPECT_EQ(rc.right, 200);
    EXPECT_EQ(rc.bottom, 100);
}

}  // namespace test_fen_commun_images
