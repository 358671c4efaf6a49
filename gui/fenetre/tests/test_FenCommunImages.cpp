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

}  // namespace test_fen_commun_images
