// The loaded charts module draws through the painter module the library
// shop hands it: a chart saved as an Image value of the painter's type, at
// the size asked, and a size beyond the painter's limits giving the Image
// value without a picture and the chart's pending 60001; a chart saved to a
// bitmap file whose path has backslashes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/charts/SupportDessinEssai.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/tests/partage/ChargeModule.h"

namespace {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;

// Width and height of a PNG file, read from its header (IHDR, big-endian).
bool bTaillePNG(const std::filesystem::path& chemin, uint32_t* pnL, uint32_t* pnH) {
    std::ifstream f(chemin, std::ios::binary);
    std::vector<unsigned char> o(24);
    if (!f.read(reinterpret_cast<char*>(o.data()), 24)) return false;
    if (o[1] != 'P' || o[2] != 'N' || o[3] != 'G' || std::string(o.begin() + 12, o.begin() + 16) != "IHDR") return false;
    auto mot = [&](int i) { return uint32_t(o[i]) << 24 | uint32_t(o[i + 1]) << 16 | uint32_t(o[i + 2]) << 8 | o[i + 3]; };
    *pnL = mot(16);
    *pnH = mot(20);
    return true;
}

class DessinGRF : public ::testing::Test {
protected:
    void SetUp() override {
        m_pModule = kvhosttest::ChargeModule(KV_GRFMOD_PATH);
        ASSERT_NE(m_pModule, nullptr);
        m_pPilote = std::make_unique<CPilote>(*m_pModule);
        ASSERT_TRUE(Appelle("grCree", {T(L"g"), CArgumentPilote::Entier(2)})) << m_sErreur;
        m_sDossier = std::filesystem::temp_directory_path() / ("kvgrf_module_" + std::to_string(getpid()));
    }
    void TearDown() override {
        m_pPilote.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_sDossier, ec);
    }
    static CArgumentPilote T(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
    bool Appelle(const char* pszFonction, std::vector<CArgumentPilote> args) {
        return m_pPilote->bAppelle(pszFonction, args, m_res, m_sErreur);
    }

    std::unique_ptr<kvhost::CModule> m_pModule;
    std::unique_ptr<CPilote> m_pPilote;
    CResultatPilote m_res;
    std::string m_sErreur;
    std::filesystem::path m_sDossier;
};

TEST_F(DessinGRF, ChartSavedAsAnImageValueOfTheSizeAsked) {
    ASSERT_TRUE(Appelle("grTitre", {T(L"g"), T(L"Ventes")})) << m_sErreur;
    ASSERT_TRUE(Appelle("grSauveImage", {T(L"g"), CArgumentPilote::Entier(120), CArgumentPilote::Entier(80)}))
        << m_sErreur;
    ASSERT_FALSE(m_res.bErreur()) << m_sErreur;
    const int nImage = m_res.nObjet;
    ASSERT_NE(nImage, 0);
    std::filesystem::create_directories(m_sDossier);
    const std::filesystem::path png = m_sDossier / "image.png";
    ASSERT_TRUE(m_pPilote->bSauveImagePNG(nImage, png.wstring(), m_sErreur)) << m_sErreur;
    uint32_t l = 0, h = 0;
    ASSERT_TRUE(bTaillePNG(png, &l, &h));
    EXPECT_EQ(l, 120u);
    EXPECT_EQ(h, 80u);
    // The pending error was reset and nothing is left to raise.
    ASSERT_TRUE(Appelle("grLegende", {T(L"g"), CArgumentPilote::Entier(1)})) << m_sErreur;
    EXPECT_FALSE(m_res.bErreur());
}

TEST_F(DessinGRF, ImageBeyondThePainterLimitsIsAnImageValueWithoutPicture) {
    ASSERT_TRUE(Appelle("grSauveImage", {T(L"g"), CArgumentPilote::Entier(20000), CArgumentPilote::Entier(20000)}))
        << m_sErreur;
    const int nImage = m_res.nObjet;
    ASSERT_NE(nImage, 0);
    std::string sErreur;
    EXPECT_FALSE(m_pPilote->bSauveImagePNG(nImage, (m_sDossier / "x.png").wstring(), sErreur));
    // The chart keeps 60001, raised by the next function that applies the
    // protocol.
    EXPECT_FALSE(Appelle("grLegende", {T(L"g"), CArgumentPilote::Entier(1)}));
    EXPECT_EQ(m_res.nErreurCode, 60001u);
}

TEST_F(DessinGRF, ChartSavedToABitmapFileWhosePathHasBackslashes) {
    ASSERT_TRUE(Appelle("grDestinationBMP", {T(L"g"), T((m_sDossier.wstring() + L"\\un\\deux\\g.bmp").c_str())}))
        << m_sErreur;
    ASSERT_TRUE(Appelle("grDessine", {T(L"g")})) << m_sErreur;
    EXPECT_FALSE(m_res.bErreur()) << m_sErreur;
    EXPECT_TRUE(std::filesystem::exists(m_sDossier / "un" / "deux" / "g.bmp"));
    ASSERT_TRUE(Appelle("grType", {T(L"g")})) << m_sErreur;
    EXPECT_EQ(m_res.nEntier, 2);
}

// A control's object (code 0x39) and an image object (0x1007C) reach the
// stubs as the interfaces the frame slots point at: the control's generic
// interface 1 gives the image object, whose support of version 10 becomes
// the chart's destination; grDessine then asks that support to redraw. A
// null object gives 60001.
TEST_F(DessinGRF, ControlAndImageObjectsAsDestinations) {
    kvgrfessai::CSupportDessinEssai clSupport;
    kvgrfessai::CImageKLEssai clImage(&clSupport);
    kvgrfessai::CObjetAPCodeEssai clObjet(&clImage);
    const int nObjet = m_pPilote->nGardeControle(static_cast<IObjetAPCodeGenerique*>(&clObjet));
    ASSERT_TRUE(Appelle("grDestinationChamp", {T(L"g"), CArgumentPilote::Objet(nObjet)})) << m_sErreur;
    EXPECT_FALSE(m_res.bErreur()) << m_sErreur;
    EXPECT_EQ(clObjet.anDemandes, std::vector<int>{1});
    ASSERT_TRUE(Appelle("grDessine", {T(L"g")})) << m_sErreur;
    EXPECT_TRUE(clSupport.bAppele("vNotifieModif 1"));
    const int nImage = m_pPilote->nGardeControle(static_cast<IImageKL*>(&clImage));
    ASSERT_TRUE(Appelle("grDestinationImage", {T(L"g"), CArgumentPilote::Objet(nImage)})) << m_sErreur;
    EXPECT_FALSE(m_res.bErreur()) << m_sErreur;
    EXPECT_FALSE(Appelle("grDestinationChamp", {T(L"g"), CArgumentPilote::Nul()}));
    EXPECT_EQ(m_res.nErreurCode, 60001u);
    // The chart goes before the support: its references on it are given back.
    ASSERT_TRUE(Appelle("grSupprimeTout", {T(L"g")})) << m_sErreur;
    EXPECT_EQ(clSupport.nRef, 1);
}

}  // namespace
