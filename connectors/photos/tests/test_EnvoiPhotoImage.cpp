// The picture of a new photo's upload, loaded by the image service before
// anything is sent: each format's part carries its MIME type (pictures made
// by python3's PIL), a file named by the image is read and typed the same
// way, a picture past the size limits or corrupt is refused with nothing
// sent, and without the image service the bytes go untyped and unchecked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "base/abi/IMainIMG.h"
#include "base/testing/PeerTool.h"
#include "base/values/KLMemoImage.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/GglPhoto.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/ServicesGoogleEssai.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace {

using kvggl_essai::CServicesGoogleEssai;

// A picture of that size in that PIL format.
std::string sImagePIL(const std::string& sFormat, int nLargeur, int nHauteur) {
    std::string out;
    EXPECT_TRUE(bPeerPython("import io, sys\n"
                                    "from PIL import Image\n"
                                    "b = io.BytesIO()\n"
                                    "Image.new('RGB', (int(sys.argv[2]), int(sys.argv[3])), (10, 200, 30))"
                                    ".save(b, sys.argv[1])\n"
                                    "print(b.getvalue().hex())\n",
                                    sFormat + " " + std::to_string(nLargeur) + " " + std::to_string(nHauteur), out))
        << out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return sDepuisHex(out);
}

class EnvoiPhotoImage : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        m_photos.AccepteJetonPhotos("AT-photos");
        m_pclCnx = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
        m_pclCnx->SetClientID(L"id-1");
        m_pclCnx->SetClientSecret(L"secret");
        m_pclCnx->stGetToken(eSERVICE_PICASA).m_sAccessToken = L"AT-photos";
        m_photos.AjouteFluxPhotos("/albumid/default", "",
                                  "<entry xmlns='http://www.w3.org/2005/Atom' "
                                  "xmlns:gphoto='http://schemas.google.com/photos/2007'>"
                                  "<id>https://x/p/new</id><gphoto:id>PN</gphoto:id><title>nouvelle</title></entry>",
                                  201);
    }
    void TearDown() override {
        m_pclCnx->vRelease();
        CBoutiqueXMLEssai::TearDown();
    }
    // Writes a new photo holding the bytes (or naming the file when sFichier
    // is given); the error object is left with what the write reported.
    bool bEcrit(const std::string& sOctets, _CXErrorModule60& e, const std::wstring& sFichier = L"") {
        CGglPhoto* p = CGglPhoto::s_pclCreeObjet(nullptr, nullptr);
        p->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"nouvelle"));
        CKLMemoImage* pclImage = AccesPhoto::pclImageVide();
        if (sFichier.empty())
            pclImage->SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>(sOctets.data()), int(sOctets.size())));
        else
            pclImage->SetNomImage(sFichier.c_str());
        p->SetImage(nullptr, nullptr, pclImage);
        pclImage->dwRelease();
        m_photos.requetesPhotos.clear();
        const bool b = m_pclCnx->GglEcrit(&m_vm, &e, p);
        // A refused picture leaves the photo new, its upload still queued.
        EXPECT_EQ(p->vbIsNouvelObjet(), !b);
        EXPECT_EQ(p->clGetUpdates().nGetNbOperations(), b ? 0 : 1);
        // The queued upload holds the photo: emptied, as a reset does, so
        // that the photo goes.
        p->clGetUpdates().ClearOps();
        p->vRelease();
        return b;
    }
    // The picture part's header and bytes in the body sent, or "" when no
    // upload was made.
    std::string sPartieImage() {
        if (m_photos.requetesPhotos.size() != 1) return "";
        const std::string& s = m_photos.requetesPhotos[0].sCorps;
        const std::string sFrontiere = "\r\n\r\n--vbhsik745z6d_84eo0pmlk__987\r\n";
        const size_t n = s.find(sFrontiere);
        const size_t nFin = s.rfind("\r\n--vbhsik745z6d_84eo0pmlk__987--\r\n");
        if (n == std::string::npos || nFin == std::string::npos || nFin < n) return "";
        return s.substr(n + sFrontiere.size(), nFin - n - sFrontiere.size());
    }
    kvtest::CServeurHTTPTest m_serveur;
    CServicesGoogleEssai m_photos{m_serveur};
    kvhost::CHostVM m_vm;
    CGoogleConnexion* m_pclCnx = nullptr;
};

TEST_F(EnvoiPhotoImage, EachFormatIsTypedAndBadPicturesAreRefusedBeforeSending) {
    const std::string sPNG = sImagePIL("PNG", 4, 3);
    std::string sCorrompu = sPNG.substr(0, 33) + std::string(40, '\x5A');
    struct {
        const char* pszCas;
        std::string sOctets;
        const char* pszMime;  // null: refused, nothing sent
    } const cas[] = {
        {"PNG", sPNG, "image/png"},
        {"BMP", sImagePIL("BMP", 4, 3), "image/bmp"},
        {"JPEG", sImagePIL("JPEG", 4, 3), "image/jpeg"},
        {"GIF", sImagePIL("GIF", 4, 3), "image/gif"},
        {"TIFF: read, no MIME type of its own", sImagePIL("TIFF", 4, 3), ""},
        {"PNG 16384 px wide", sImagePIL("PNG", 16384, 1), "image/png"},
        {"PNG 16385 px wide", sImagePIL("PNG", 16385, 1), nullptr},
        {"GIF 1 x 16385 px", sImagePIL("GIF", 1, 16385), nullptr},
        {"corrupt PNG", sCorrompu, nullptr},
        {"not a picture", "DATA", nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        _CXErrorModule60 e;
        const bool b = bEcrit(c.sOctets, e);
        if (!c.pszMime) {
            EXPECT_FALSE(b);
            EXPECT_EQ(e.nGetUserErrorCode(), unsigned(GGLERR_TAILLE_IMAGE));
            EXPECT_TRUE(m_photos.requetesPhotos.empty());
            continue;
        }
        EXPECT_TRUE(b) << e.nGetUserErrorCode();
        EXPECT_EQ(sPartieImage(), "Content-Type: " + std::string(c.pszMime) + "\r\n\r\n" + c.sOctets);
    }
}

TEST_F(EnvoiPhotoImage, AFileNamedByTheImageIsReadAndChecked) {
    const std::string sBase = ::testing::TempDir() + "kvggl_envoi_" + std::to_string(::getpid());
    const std::string sGIF = sImagePIL("GIF", 5, 2), sGrand = sImagePIL("PNG", 16385, 1);
    std::ofstream(sBase + ".png", std::ios::binary) << sGIF;  // the content decides, not the name
    std::ofstream(sBase + "_grand.png", std::ios::binary) << sGrand;
    const std::wstring sw(sBase.begin(), sBase.end());

    _CXErrorModule60 e;
    EXPECT_TRUE(bEcrit("", e, sw + L".png")) << e.nGetUserErrorCode();
    EXPECT_EQ(sPartieImage(), "Content-Type: image/gif\r\n\r\n" + sGIF);

    _CXErrorModule60 e2;
    EXPECT_FALSE(bEcrit("", e2, sw + L"_grand.png"));
    EXPECT_EQ(e2.nGetUserErrorCode(), unsigned(GGLERR_TAILLE_IMAGE));
    EXPECT_NE(std::wcsstr(e2.pszGetUserMessage(), L"_grand.png"), nullptr);
    EXPECT_TRUE(m_photos.requetesPhotos.empty());
    std::remove((sBase + ".png").c_str());
    std::remove((sBase + "_grand.png").c_str());
}

TEST_F(EnvoiPhotoImage, WithoutTheImageServiceTheBytesGoUntyped) {
    kvhost::RetireService(kvhost::EFormeService::Interface, IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE);
    const std::string sPNG = sImagePIL("PNG", 4, 3);
    for (const std::string& s : {sPNG, std::string("DATA")}) {
        _CXErrorModule60 e;
        EXPECT_TRUE(bEcrit(s, e)) << e.nGetUserErrorCode();
        EXPECT_EQ(sPartieImage(), "Content-Type: \r\n\r\n" + s);
    }
    kvhost::RetireService(kvhost::EFormeService::Interface, IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE, false);
}

}  // namespace
