// Image memo values: the order in which bConvertToBIN tries its sources and
// how each success consumes its source, seen through the journal of the
// host's image stand-ins; the lazy data, load types, copies, the binary value
// built from a memo, and the image interfaces' slots reached by raw index.
#include "base/values/KLMemoImage.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/testing/TestSupport.h"
#include "base/values/Any.h"
#include "host/services/HostImages.h"
#include "host/services/HostServices.h"
#include "host/services/HostTexte.h"

using kvhost::CHostImageKL;
using kvhost::CHostImageLoader;
using kvhost::CHostImagePNT;
using kvhost::CHostJournal;
using kvhost::CHostSourceBinaire;
using kvhost::MainPnt;

namespace {

CHostJournal* gpJournalMemo = nullptr;

// A save callback as an image control gives one: it attaches the bytes.
void SauveParCallbackMemo(CKLMemoImage* p) {
    if (gpJournalMemo) gpJournalMemo->push_back("callback");
    p->SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>("CB"), 2));
}

std::string sJournalMemo(const CHostJournal& j) {
    std::string s;
    for (const std::string& e : j) s += (s.empty() ? "" : ", ") + e;
    return s;
}

std::string sOctetsMemo(const CKLBIN& b) {
    return std::string(reinterpret_cast<const char*>(b.pGetData()), static_cast<size_t>(b.nGetSize()));
}

// The stand-in painter's saved form of a w x h image of one colour.
std::string sImageSauvee(int w, int h, uint32_t dw) {
    CHostImagePNT img;
    img.Redimensionne(w, h, dw);
    std::vector<uint8_t> aby = img.abySauve();
    return std::string(aby.begin(), aby.end());
}

class KLMemoImage : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        MainPnt().Reinitialise();
        MainPnt().pJournal = &m_journal;
        gpJournalMemo = &m_journal;
        char szModele[] = "/tmp/kvmemoXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDossier = szModele;
        m_sFichier = m_sDossier + "/image.bin";
        std::ofstream(m_sFichier, std::ios::binary) << std::string("FI\0LE", 5);
        m_sFichierW = kvhost::sVersLarge(m_sFichier);
        m_sManquantW = kvhost::sVersLarge(m_sDossier + "/absent.png");
    }
    void TearDown() override {
        std::remove(m_sFichier.c_str());
        rmdir(m_sDossier.c_str());
        gpJournalMemo = nullptr;
        EXPECT_EQ(kvhost::nGetNbImagePNTVivantes(), 0);
        MainPnt().Reinitialise();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureServices::TearDown();
    }

    CHostJournal m_journal;
    std::string m_sDossier, m_sFichier;
    std::wstring m_sFichierW, m_sManquantW;

private:
    ILibShop* m_piShopAvant = nullptr;
};

// ---------------------------------------------------------------------------
// bConvertToBIN: which source, in which order, and what it consumes.

enum ENomMemo { NOMMEMO_AUCUN, NOMMEMO_FICHIER, NOMMEMO_MANQUANT, NOMMEMO_VIDE };

struct STCasConversionMemo {
    const char* pszCas;
    ENomMemo eNom;
    bool bLoader;
    bool bCallback;
    int nVersionKL;       // 0: no image object
    bool bKLEchoue;
    bool bSource;
    bool bSourceEchoue;
    bool bImagePntDonnee;  // a drawable image is linked before converting
    const char* pszJournal;  // {F} the file, {M} the missing file
    bool bResultat;
    const char* pszDonnees;  // which bytes: F file, C callback, K image object, S source, P drawable image, - none
};

const STCasConversionMemo gastCasConversionMemo[] = {
    {"file through loader wins over all", NOMMEMO_FICHIER, true, true, 8, false, true, false, true, "loader:{F}", true, "F"},
    {"file read directly without loader", NOMMEMO_FICHIER, false, true, 8, false, true, false, false, "", true, "F"},
    {"missing file: callback next", NOMMEMO_MANQUANT, true, true, 8, false, true, false, false, "loader:{M}, callback", true,
     "C"},
    {"empty name is skipped", NOMMEMO_VIDE, true, true, 0, false, false, false, false, "callback", true, "C"},
    {"image object before source", NOMMEMO_MANQUANT, true, false, 8, false, true, false, false,
     "loader:{M}, kl.version, kl.sauve, kl.release", true, "K"},
    {"image object of version 7 is not asked to save", NOMMEMO_AUCUN, true, false, 7, false, true, false, false,
     "kl.version, source.remplit, source.release", true, "S"},
    {"failing image object: source next", NOMMEMO_AUCUN, true, false, 8, true, true, false, false,
     "kl.version, kl.sauve, source.remplit, source.release", true, "S"},
    {"failing source: drawable image next", NOMMEMO_AUCUN, true, false, 0, false, true, true, false,
     "source.remplit, pnt.creee, pnt.charge loader, pnt.options 1 1, pnt.sauve, pnt.detruite", true, "P"},
    {"missing file without loader: drawable image", NOMMEMO_MANQUANT, false, false, 0, false, false, false, false,
     "pnt.creee, pnt.charge, pnt.options 1 1, pnt.sauve, pnt.detruite", true, "P"},
    {"linked drawable image is used, not a new one", NOMMEMO_AUCUN, true, false, 0, false, false, false, true,
     "pnt.charge loader, pnt.options 1 1, pnt.sauve, pnt.detruite", true, "P"},
};

TEST_F(KLMemoImage, ConversionTriesSourcesInOrderAndConsumesTheOneUsed) {
    for (const STCasConversionMemo& c : gastCasConversionMemo) {
        SCOPED_TRACE(c.pszCas);
        m_journal.clear();
        CHostImageKL kl(&m_journal, c.nVersionKL, {'K', 'L'});
        kl.bEchoue = c.bKLEchoue;
        CHostSourceBinaire source(&m_journal, {'S', 'R', 'C'});
        source.bEchoue = c.bSourceEchoue;
        CHostImageLoader loader(&m_journal);
        {
            CKLMemoImage v;
            if (c.eNom == NOMMEMO_FICHIER) v.SetNomImage(m_sFichierW.c_str());
            if (c.eNom == NOMMEMO_MANQUANT) v.SetNomImage(m_sManquantW.c_str());
            if (c.eNom == NOMMEMO_VIDE) v.SetNomImage(L"");
            if (c.bCallback) v.SetCallbackSauveKLBin(reinterpret_cast<void*>(&SauveParCallbackMemo));
            if (c.nVersionKL) v.SetKLImage(&kl);
            if (c.bSource) v.SetSourceBinaire(&source);
            if (c.bImagePntDonnee) {
                IImagePNT* pi = MainPnt().piCreeImageVide();
                v.SetImagePnt(pi);
                pi->Release();
            }
            m_journal.clear();

            EXPECT_EQ(v.bConvertToBIN(c.bLoader ? &loader : nullptr), c.bResultat);
            std::string sAttendu = c.pszJournal;
            for (auto [m, s] : {std::pair{"{F}", m_sFichier}, std::pair{"{M}", m_sDossier + "/absent.png"}})
                if (size_t n = sAttendu.find(m); n != std::string::npos) sAttendu.replace(n, 3, s);
            EXPECT_EQ(sJournalMemo(m_journal), sAttendu);

            const std::string sData = sOctetsMemo(v.clGetBinData());
            const char d = c.pszDonnees[0];
            EXPECT_EQ(sData, d == 'F'   ? std::string("FI\0LE", 5)
                             : d == 'C' ? "CB"
                             : d == 'K' ? "KL"
                             : d == 'S' ? "SRC"
                             : d == 'P' ? sImageSauvee(2, 1, 0xFF336699)
                                        : "");
            EXPECT_EQ(v.dwGetFlags() & CKLMemoImage::FLAG_DONNEES, c.bResultat ? 1u : 0u);

            // The source used is consumed; the others stay linked.
            EXPECT_EQ(v.pszGetNomImage() == nullptr, d == 'F' || c.eNom == NOMMEMO_AUCUN);
            bool bKLGarde = c.nVersionKL && d != 'K';
            EXPECT_EQ(v.piGetKLImage() != nullptr, bKLGarde);
            EXPECT_EQ((v.dwGetFlags() & CKLMemoImage::FLAG_IMAGE_KL) != 0, bKLGarde);
            EXPECT_EQ(kl.dwGetRef(), bKLGarde ? 2u : 1u);
            bool bSourceGardee = c.bSource && d != 'S';
            EXPECT_EQ(v.piGetSourceBinaire() != nullptr, bSourceGardee);
            EXPECT_EQ((v.dwGetFlags() & CKLMemoImage::FLAG_SOURCE_BINAIRE) != 0, bSourceGardee);
            EXPECT_EQ(source.dwGetRef(), bSourceGardee ? 2u : 1u);
            EXPECT_EQ(v.piGetImagePnt() != nullptr, c.bImagePntDonnee && d != 'P');

            // Converted once: a second call touches nothing.
            m_journal.clear();
            EXPECT_TRUE(v.bConvertToBIN(&loader));
            EXPECT_EQ(sJournalMemo(m_journal), "");
        }
        EXPECT_EQ(kl.dwGetRef(), 1u);
        EXPECT_EQ(source.dwGetRef(), 1u);
    }
}

TEST_F(KLMemoImage, DrawableImageFailuresGiveFalse) {
    CHostImageLoader loader(&m_journal);
    {
        // The painter cannot be reached: no image, nothing asked.
        MainPnt().bDisponible = false;
        CKLMemoImage v;
        EXPECT_FALSE(v.bConvertToBIN(&loader));
        EXPECT_EQ(sJournalMemo(m_journal), "");
        EXPECT_EQ(MainPnt().nNbImagesCreees, 0);
        MainPnt().bDisponible = true;
    }
    {
        // A new image that does not load is released at once.
        MainPnt().bEchoueCharge = true;
        CKLMemoImage v;
        v.SetNomImage(m_sManquantW.c_str());
        m_journal.clear();
        EXPECT_FALSE(v.bConvertToBIN(&loader));
        EXPECT_EQ(sJournalMemo(m_journal), "loader:" + m_sDossier + "/absent.png, pnt.creee, pnt.charge loader, pnt.detruite");
        EXPECT_EQ(v.piGetImagePnt(), nullptr);
        EXPECT_STREQ(v.pszGetNomImage(), m_sManquantW.c_str());
        EXPECT_EQ(v.dwGetFlags(), 0u);
        EXPECT_EQ(MainPnt().nNbReleaseMainPnt, 1) << "the painter's main object is given back";
        MainPnt().bEchoueCharge = false;
    }
    {
        // A loaded image that does not save stays with the value until it goes.
        MainPnt().bEchoueSauve = true;
        CKLMemoImage v;
        m_journal.clear();
        EXPECT_FALSE(v.bConvertToBIN(nullptr));
        EXPECT_EQ(sJournalMemo(m_journal), "pnt.creee, pnt.charge, pnt.options 1 1, pnt.sauve");
        ASSERT_NE(v.piGetImagePnt(), nullptr);
        EXPECT_EQ(static_cast<CHostImagePNT*>(v.piGetImagePnt())->m_nTailleParametres, 72)
            << "saved with default parameters";
        EXPECT_EQ(kvhost::nGetNbImagePNTVivantes(), 1);
    }
    EXPECT_EQ(kvhost::nGetNbImagePNTVivantes(), 0);
}

// ---------------------------------------------------------------------------
// Lazy data without conversion.

TEST_F(KLMemoImage, BinDataExProducesFromCallbackImageObjectOrSource) {
    struct STCas {
        const char* pszCas;
        bool bDonnees, bCallback;
        int nVersionKL;
        bool bSource;
        const char* pszJournal;
        const char* pszDonnees;
    } const astCas[] = {
        {"data present: nothing called", true, true, 8, true, "", "DATA"},
        {"callback first", false, true, 8, true, "callback", "CB"},
        {"image object of version 8", false, false, 8, true, "kl.version, kl.sauve", "KL"},
        {"image object of version 7: source", false, false, 7, true, "kl.version, source.remplit", "SRC"},
        {"nothing: empty data", false, false, 0, false, "", ""},
    };
    for (const STCas& c : astCas) {
        SCOPED_TRACE(c.pszCas);
        CHostImageKL kl(&m_journal, c.nVersionKL, {'K', 'L'});
        CHostSourceBinaire source(&m_journal, {'S', 'R', 'C'});
        CKLMemoImage v;
        if (c.bDonnees) v.SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>("DATA"), 4));
        if (c.bCallback) v.SetCallbackSauveKLBin(reinterpret_cast<void*>(&SauveParCallbackMemo));
        if (c.nVersionKL) v.SetKLImage(&kl);
        if (c.bSource) v.SetSourceBinaire(&source);
        m_journal.clear();
        CKLBIN* p = v.pclGetBinDataEx();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(sJournalMemo(m_journal), c.pszJournal);
        EXPECT_EQ(sOctetsMemo(*p), c.pszDonnees);
        // Nothing is released here: the objects stay linked.
        EXPECT_EQ(v.piGetKLImage() != nullptr, c.nVersionKL != 0);
        EXPECT_EQ(v.piGetSourceBinaire() != nullptr, c.bSource);
    }
}

TEST_F(KLMemoImage, SourceImageCallback) {
    CKLMemoImage v;
    EXPECT_EQ(v.piGetSourceImage(), nullptr);
    static IImage* const piImage = reinterpret_cast<IImage*>(0x1234);
    v.SetCallbackGetSourceImage([](CKLMemoImage*) { return piImage; });
    EXPECT_EQ(v.piGetSourceImage(), piImage);
}

// ---------------------------------------------------------------------------
// Load types and copies.

TEST_F(KLMemoImage, LoadTypesSetAndClearTheirFlags) {
    struct STCas {
        uint32_t dwAvant;
        int nType;
        uint32_t dwApres;
    } const astCas[] = {
        {0x8001, 3, 0x0011}, {0x8000, 5, 0x0080}, {0x8001, 0, 0x0001}, {0x8000, 2, 0x0000}, {0x0001, 1, 0x8001},
        {0x0000, 4, 0x0040}, {0x8001, 6, 0x8001}, {0x8001, -1, 0x8001},
    };
    for (const STCas& c : astCas) {
        SCOPED_TRACE(c.nType);
        CKLMemoImage v;
        if (c.dwAvant & CKLMemoImage::FLAG_DONNEES) v.SetBinData(CKLBIN());
        if (c.dwAvant & CKLMemoImage::FLAG_CHARGEMENT_1) v.SetLoadType(CKLMemoImage::eLOADTYPE_1);
        ASSERT_EQ(v.dwGetFlags(), c.dwAvant);
        v.SetLoadType(static_cast<CKLMemoImage::eLOADTYPE>(c.nType));
        EXPECT_EQ(v.dwGetFlags(), c.dwApres);
    }
}

// A value that notes each setter called on it, in order.
class CMemoImageObserve final : public CKLMemoImage {
public:
    std::vector<std::string> asAppels;
    void SetNomImage(const wchar_t* p) override { Note("NomImage", [&] { CKLMemoImage::SetNomImage(p); }); }
    void SetNomTable(const wchar_t* p) override { Note("NomTable", [&] { CKLMemoImage::SetNomTable(p); }); }
    void SetNomRubrique(const wchar_t* p) override { Note("NomRubrique", [&] { CKLMemoImage::SetNomRubrique(p); }); }
    void SetChamp(void* p) override { Note("Champ", [&] { CKLMemoImage::SetChamp(p); }); }
    void SetCallback(void* p) override { Note("Callback", [&] { CKLMemoImage::SetCallback(p); }); }
    void SetContexteNQ(void* p) override { Note("ContexteNQ", [&] { CKLMemoImage::SetContexteNQ(p); }); }
    void SetNumEnr(long n) override { Note("NumEnr", [&] { CKLMemoImage::SetNumEnr(n); }); }
    void SetNomTableNumEnr(const wchar_t* p) override {
        Note("NomTableNumEnr", [&] { CKLMemoImage::SetNomTableNumEnr(p); });
    }
    void SetNomRubriqueNumEnr(const wchar_t* p) override {
        Note("NomRubriqueNumEnr", [&] { CKLMemoImage::SetNomRubriqueNumEnr(p); });
    }
    void SetBinData(const CKLBIN& b) override { Note("BinData", [&] { CKLMemoImage::SetBinData(b); }); }
    void SetCallbackSauveKLBin(void* p) override {
        Note("CallbackSauveKLBin", [&] { CKLMemoImage::SetCallbackSauveKLBin(p); });
    }
    void SetCallbackGetSourceImage(PFNGetSourceImage p) override {
        Note("CallbackGetSourceImage", [&] { CKLMemoImage::SetCallbackGetSourceImage(p); });
    }

private:
    template <typename F>
    void Note(const char* psz, F f) {
        asAppels.push_back(psz);
        f();
    }
};

TEST_F(KLMemoImage, CopyGoesThroughSettersAndKeepsFlagsExactly) {
    CHostImageKL kl(&m_journal, 8, {'K'});
    CHostSourceBinaire source(&m_journal, {'S'});
    IImagePNT* piPnt = MainPnt().piCreeImageVide();
    IImage* (*pfnImage)(CKLMemoImage*) = [](CKLMemoImage*) -> IImage* { return nullptr; };
    int nChamp = 0, nCallback = 0, nContexte = 0;
    {
        CKLMemoImage src;
        src.SetNomImage(L"img.png");
        src.SetNomTable(L"CLIENT");
        src.SetNomRubrique(L"PHOTO");
        src.SetChamp(&nChamp);
        src.SetCallback(&nCallback);
        src.SetContexteNQ(&nContexte);
        src.SetNumEnr(42);
        src.SetNomTableNumEnr(L"T2");
        src.SetNomRubriqueNumEnr(L"R2");
        src.SetCallbackSauveKLBin(reinterpret_cast<void*>(&SauveParCallbackMemo));
        src.SetCallbackGetSourceImage(pfnImage);
        src.SetKLImage(&kl);
        src.SetSourceBinaire(&source);
        src.SetImagePnt(piPnt);
        src.SetLoadType(CKLMemoImage::eLOADTYPE_1);

        CMemoImageObserve copie;
        copie.CopieFrom(src);
        EXPECT_EQ(copie.asAppels,
                  (std::vector<std::string>{"NomImage", "NomTable", "NomRubrique", "Champ", "Callback", "ContexteNQ",
                                            "NumEnr", "NomTableNumEnr", "NomRubriqueNumEnr", "BinData",
                                            "CallbackSauveKLBin", "CallbackGetSourceImage"}));
        EXPECT_EQ(copie.dwGetFlags(), 0x8090u) << "the data flag set by SetBinData does not stay";
        EXPECT_STREQ(copie.pszGetNomImage(), L"img.png");
        EXPECT_NE(copie.pszGetNomImage(), src.pszGetNomImage()) << "names are copies";
        EXPECT_STREQ(copie.pszGetNomTable(), L"CLIENT");
        EXPECT_STREQ(copie.pszGetNomRubrique(), L"PHOTO");
        EXPECT_STREQ(copie.pszGetNomTableNumEnr(), L"T2");
        EXPECT_STREQ(copie.pszGetNomRubriqueNumEnr(), L"R2");
        EXPECT_EQ(copie.pGetChamp(), &nChamp);
        EXPECT_EQ(copie.pGetCallback(), &nCallback);
        EXPECT_EQ(copie.pGetContexteNQ(), &nContexte);
        EXPECT_EQ(copie.nGetNumEnr(), 42);
        EXPECT_EQ(kl.dwGetRef(), 3u);
        EXPECT_EQ(source.dwGetRef(), 3u);
        EXPECT_EQ(piPnt->AddRef(), 4u);
        piPnt->Release();

        // Copying a value onto itself keeps everything.
        src.CopieFrom(src);
        EXPECT_STREQ(src.pszGetNomImage(), L"img.png");
        EXPECT_EQ(kl.dwGetRef(), 3u);
        EXPECT_EQ(src.dwGetFlags(), 0x8090u);
    }
    EXPECT_EQ(kl.dwGetRef(), 1u);
    EXPECT_EQ(source.dwGetRef(), 1u);
    EXPECT_EQ(piPnt->Release(), 0u);

    // Flag 0x10 is copied even when the source has no image object; the
    // data flag comes with the data.
    CKLMemoImage src;
    src.SetLoadType(CKLMemoImage::eLOADTYPE_IMAGE_KL);
    src.SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>("xy"), 2));
    CKLMemoImage copie;
    copie.SetKLImage(&kl);
    copie.CopieFrom(src);
    EXPECT_EQ(copie.piGetKLImage(), nullptr);
    EXPECT_EQ(copie.dwGetFlags(), 0x11u);
    EXPECT_EQ(copie.clGetBinData().pGetData(), src.clGetBinData().pGetData()) << "bytes shared";
    EXPECT_EQ(copie.nGetNumEnr(), -1);
}

// ---------------------------------------------------------------------------
// Binary values from a memo.

TEST_F(KLMemoImage, BinaryValueFromConvertedCopyLeavesSourceUnchanged) {
    CHostImageKL kl(&m_journal, 8, {'K', 'L', 0, 'X'});
    auto* pSrc = new CKLMemoImage;
    pSrc->AddRef();
    pSrc->SetKLImage(&kl);
    pSrc->SetNomImage(m_sManquantW.c_str());
    CHostImageLoader loader(&m_journal);
    m_journal.clear();

    CAny* pclBin = CKLMemoImage::s_pclBinFromMemoImage(pSrc, &loader);
    ASSERT_NE(pclBin, nullptr);
    EXPECT_EQ(pclBin->wGetType(), ANYTYPE_KLBIN) << "no Null flag";
    TAILLEANY n = 0;
    pclBin->nGetDataSize(&n);
    const void* p = nullptr;
    pclBin->nGetDataAdr(&p);
    EXPECT_EQ(std::string(static_cast<const char*>(p), static_cast<size_t>(n)), std::string("KL\0X", 4));
    // The copy used and gave back its own reference; the source kept its own.
    EXPECT_EQ(sJournalMemo(m_journal),
              "loader:" + m_sDossier + "/absent.png, kl.version, kl.sauve, kl.release");
    EXPECT_EQ(pSrc->piGetKLImage(), &kl);
    EXPECT_EQ(kl.dwGetRef(), 2u);
    EXPECT_EQ(pSrc->dwGetFlags(), CKLMemoImage::FLAG_IMAGE_KL);
    EXPECT_STREQ(pSrc->pszGetNomImage(), m_sManquantW.c_str());
    EXPECT_TRUE(pSrc->clGetBinData().bEstVide());
    delete pclBin;

    // Nothing can produce data: null, the source still unchanged.
    MainPnt().bDisponible = false;
    pSrc->SetKLImage(nullptr);
    EXPECT_EQ(CKLMemoImage::s_pclBinFromMemoImage(pSrc, &loader), nullptr);
    EXPECT_STREQ(pSrc->pszGetNomImage(), m_sManquantW.c_str());
    EXPECT_EQ(pSrc->dwGetFlags(), 0u);
    EXPECT_EQ(pSrc->dwRelease(), 0u);
    EXPECT_EQ(kl.dwGetRef(), 1u);
}

// ---------------------------------------------------------------------------
// Records and slot positions.

TEST_F(KLMemoImage, DefaultImageParameters) {
    CParametrageImage st;
    EXPECT_EQ(st.nTaille, 72);
    EXPECT_EQ(st.nFormat, -1);
    EXPECT_EQ(st.crCouleurTransparente, 0xFF00FFu);
    for (int32_t n : st.anOptionFormat) EXPECT_EQ(n, 0);
    EXPECT_EQ(st.nModeTransparence, 2);
    EXPECT_EQ(st.crFond, 0u);
    EXPECT_EQ(st.nOpaciteTransparence, 255);
    EXPECT_EQ(st.nSeuilTransparence, 0);
    EXPECT_EQ(st.pCollectionPages, nullptr);
    EXPECT_EQ(st.pPalette, nullptr);
    EXPECT_EQ(st.nNbCouleurPalette, 0);
    CParametrageImage stPalette;
    stPalette.pPalette = new uint32_t[3]{1, 2, 3};  // freed by the record (ASan checks)
}

template <typename R, typename... A, typename I>
R SlotMemo(I* pi, int n, A... a) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<R (*)(I*, A...)>(vt[n])(pi, a...);
}

TEST_F(KLMemoImage, ImageInterfacesNamedSlotsThroughRawIndexes) {
    IImagePNT* pi = MainPnt().piCreeImageVide();
    EXPECT_EQ(SlotMemo<uint32_t>(pi, 0), 2u);
    EXPECT_EQ(SlotMemo<uint32_t>(pi, 1), 1u);
    EXPECT_TRUE(SlotMemo<bool>(pi, 12, static_cast<CKLMemoImage*>(nullptr), static_cast<IImageLoader*>(nullptr)));
    EXPECT_EQ(SlotMemo<int>(pi, 2), 2);
    EXPECT_EQ(SlotMemo<int>(pi, 3), 1);
    EXPECT_EQ(SlotMemo<IImage*>(pi, 4), nullptr);
    EXPECT_FALSE(SlotMemo<bool>(pi, 5));
    EXPECT_EQ(SlotMemo<IInfoAnimationPNT*>(pi, 6), nullptr);
    EXPECT_EQ(SlotMemo<IEffetImagePNT*>(pi, 7, static_cast<void*>(nullptr), 0, static_cast<void*>(nullptr)), nullptr);
    // A translucent 1x2 image read from the stand-in's saved form.
    std::string sImage = sImageSauvee(1, 2, 0x80FFFFFF);
    EXPECT_TRUE(SlotMemo<bool>(pi, 8, static_cast<const void*>(sImage.data()), static_cast<int>(sImage.size()), 2, 0));
    EXPECT_EQ(pi->nGetHauteurImage(), 2);
    EXPECT_TRUE(pi->bAvecTransparence());
    EXPECT_FALSE(SlotMemo<bool>(pi, 8, static_cast<const void*>(sImage.data()), static_cast<int>(sImage.size()) - 1, 2, 0));
    EXPECT_STREQ(SlotMemo<const wchar_t*>(pi, 9), L"PNT");
    EXPECT_FALSE(SlotMemo<bool>(pi, 10, static_cast<void*>(nullptr), static_cast<void*>(nullptr), 1,
                                static_cast<const wchar_t*>(L"RT_IIMAGE"), static_cast<void*>(nullptr)));
    EXPECT_EQ(SlotMemo<double>(pi, 11), 1.0);
    SlotMemo<void>(pi, 13, 1, 1);
    CParametrageImage st;
    CKLBIN bin;
    EXPECT_TRUE(SlotMemo<bool>(pi, 14, &bin, static_cast<const CParametrageImage*>(&st)));
    EXPECT_EQ(sOctetsMemo(bin), sImage);
    EXPECT_EQ(sJournalMemo(m_journal),
              "pnt.creee, pnt.charge, pnt.chargebuffer, pnt.chargebuffer, pnt.options 1 1, pnt.sauve");
    pi->Release();

    IMainPnt* piMain = static_cast<IMainPnt*>(
        kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, L"MainPnt", nullptr));
    ASSERT_EQ(piMain, static_cast<IMainPnt*>(&MainPnt()));
    EXPECT_EQ(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, L"Autre", nullptr), nullptr);
    IImagePNT* piVide = SlotMemo<IImagePNT*>(piMain, 3);
    EXPECT_EQ(piVide->nGetLargeurImage(), 0);
    piVide->Release();
    SlotMemo<void>(piMain, 1);
    EXPECT_EQ(MainPnt().nNbReleaseMainPnt, 1);

    CHostImageKL kl(&m_journal, 9, {'k'});
    IImageKL* piKL = &kl;
    EXPECT_EQ(SlotMemo<int>(piKL, 2), 9);
    EXPECT_TRUE(SlotMemo<bool>(piKL, 3, &bin));
    EXPECT_EQ(sOctetsMemo(bin), "k");
    CHostSourceBinaire source(&m_journal, {'s'});
    ISourceBinaire* piSource = &source;
    EXPECT_TRUE(SlotMemo<bool>(piSource, 2, &bin));
    EXPECT_EQ(sOctetsMemo(bin), "s");
    CHostImageLoader loader(&m_journal);
    IImageLoader* piLoader = &loader;
    EXPECT_TRUE(SlotMemo<bool>(piLoader, 0, m_sFichierW.c_str(), &bin, static_cast<CXError*>(nullptr)));
    EXPECT_EQ(sOctetsMemo(bin), std::string("FI\0LE", 5));

    // The value's own setters, after the destructor's two entries and dwRelease.
    CKLMemoImage v;
    SlotMemo<void>(&v, 3, static_cast<const wchar_t*>(L"a.png"));
    EXPECT_STREQ(v.pszGetNomImage(), L"a.png");
    SlotMemo<void>(&v, 9, 7L);
    EXPECT_EQ(v.nGetNumEnr(), 7);
    SlotMemo<void>(&v, 12, static_cast<const CKLBIN*>(&bin));
    EXPECT_EQ(v.dwGetFlags(), CKLMemoImage::FLAG_DONNEES);
    SlotMemo<void>(&v, 14, static_cast<CKLMemoImage::PFNGetSourceImage>(nullptr));
}

}  // namespace
