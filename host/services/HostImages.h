// Image stand-ins: a small in-memory painter (the "MainPnt" object the
// library shop hands out, and the drawable images it makes: a size, pixels
// and a save into bytes), and fakes of the language's image object, of a
// binary source and of the image loader. Every call is written to a journal
// so that tests see which source an image memo used, and when.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"

namespace kvhost {

// One entry per call, e.g. "pnt.charge", "kl.version", "source.remplit".
using CHostJournal = std::vector<std::string>;

// User codes of the errors that the painter's images and the image loader
// put in the caller's error object (level 2, with a message that says what
// went wrong).
enum : uint32_t {
    PNTERR_FICHIER_IMAGE = 61001,   // the file cannot be opened or read
    PNTERR_IMAGE_ILLISIBLE = 61002, // not a picture, or corrupt data
    PNTERR_TAILLE_IMAGE = 61003,    // announced size above the limits
    PNTERR_FORMAT_IMAGE = 61004,    // no saving format for that extension
    PNTERR_ECRITURE_IMAGE = 61005,  // encoding or writing failed
    PNTERR_AUCUNE_DONNEE = 61006,   // the image memo gives no bytes
};

// Fills a binary value (one pointer to a counted buffer) with a new buffer of
// the host's allocator holding the bytes; the old buffer is released.
void RemplitBinaire(CKLBIN* pclBuffer, const std::vector<uint8_t>& aby);

// A drawable image: width x height pixels (0xAARRGGBB). Its saved form is
// "PNT1", the width and the height (32-bit little-endian), then the pixels
// (32-bit little-endian each); bChargeDepuisBuffer (format 2) reads it back.
// Made by the painter with one reference; deleted when the count reaches 0.
class CHostImagePNT final : public IImagePNT {
public:
    explicit CHostImagePNT(CHostJournal* pJournal = nullptr) : m_pJournal(pJournal) {}

    uint32_t AddRef() override;
    uint32_t Release() override;
    int nGetLargeurImage() override { return m_nLargeur; }
    int nGetHauteurImage() override { return m_nHauteur; }
    IImage* piGetIImage() override { return nullptr; }
    bool bAvecTransparence() override;
    IInfoAnimationPNT* piGetInfoAnimation() override { return nullptr; }
    IEffetImagePNT* piCreeEffet(void*, int, void*) override { return nullptr; }
    bool bChargeDepuisBuffer(const void* pData, int nTaille, int nFormat, int nOption) override;
    const wchar_t* pszGetFormat() override { return L"PNT"; }
    bool bChargeDepuisRessource(void*, void*, int, const wchar_t*, void*) override { return false; }
    double dGetEchellePixel() override { return 1.0; }
    // Takes the painter's settings: fails when bEchoueCharge, else becomes a
    // nLargeurChargee x nHauteurChargee image of a fixed pattern.
    bool bChargePourMemoImage(CKLMemoImage* pclValeur, IImageLoader* piLoader, CXError* pclErreur) override;
    void SetOptionsSauvegarde(int n1, int n2) override;
    bool bSauveDansBuffer(CKLBIN* pclBuffer, const CParametrageImage* pstParametres) override;
    // Not part of the in-memory stand-in.
    bool bChargeFichier(const wchar_t*, int, CXError*) override { return false; }
    uint32_t crGetCouleurRepresentative() override { return 0; }
    ILecteurPixelsPNT* piGetLecteurPixels(const int*, int) override { return nullptr; }
    IImagePNT* piConvertit(const STDescriptionImagePNT*, int, int, int) override { return nullptr; }
    bool bSauveFichier(const wchar_t*, CXError*) override { return false; }

    void Redimensionne(int nLargeur, int nHauteur, uint32_t dwCouleur);
    std::vector<uint8_t> abySauve() const;
    std::vector<uint32_t> m_adwPixels;
    int m_nLargeur = 0;
    int m_nHauteur = 0;
    int m_anOptions[2] = {0, 0};
    int32_t m_nTailleParametres = 0;  // size marker of the last saving parameters

private:
    void _Note(const char* psz);
    CHostJournal* m_pJournal;
    uint32_t m_dwRef = 1;
};

// An in-memory painter's main object (proxy 47 of module 61, "MainPnt"),
// which tests choose over the painter library. Its knobs apply to the
// images it makes from then on.
class CHostMainPnt final : public IMainPnt {
public:
    int nGetVersionMainPnt() override { return 1; }
    void ReleaseMainPnt() override;
    IPeintre* piCreePeintreHorsEcran(int, int, int, uint32_t) override { return nullptr; }
    IImagePNT* piCreeImageVide() override;
    IImagePNT* piCreeImageDepuisIImage(IImage*) override { return nullptr; }
    IPeintre* piCreePeintrePeripherique(void*, uint32_t) override { return nullptr; }
    bool bGDIPlusDisponible() override { return false; }
    void* piCreePoliceService() override { return nullptr; }
    void* piCreeZoneDessinVirtuelle() override { return nullptr; }
    IPeintre* piCreePeintreQt(QPaintDevice*, uint32_t) override { return nullptr; }
    bool bRemplitDescriptionImage(STDescriptionImagePNT*, int, int, int) override { return false; }
    const wchar_t* pszGetDerniereErreur() override { return L""; }

    // Back to the defaults below, with this stand-in answering "MainPnt"
    // in place of the painter library.
    void Reinitialise();

    // false (until a test calls Reinitialise): the library shop answers
    // "MainPnt" with the painter library kv250pnt64.so (host/paint).
    bool bActif = false;
    bool bDisponible = true;          // false: the library shop does not answer "MainPnt"
    CHostJournal* pJournal = nullptr;  // given to the images made
    bool bEchoueCharge = false;
    bool bEchoueSauve = false;
    int nLargeurChargee = 2;
    int nHauteurChargee = 1;
    int nNbImagesCreees = 0;
    int nNbReleaseMainPnt = 0;
};
CHostMainPnt& MainPnt();
// Live drawable images of the stand-in painter.
int nGetNbImagePNTVivantes();

// Image object of the language: answers its version; from version 8 on it
// saves its bytes (or fails when bEchoue).
class CHostImageKL final : public IImageKL {
public:
    CHostImageKL(CHostJournal* pJournal, int nVersion, std::vector<uint8_t> aby)
        : m_pJournal(pJournal), m_nVersion(nVersion), m_aby(std::move(aby)) {}
    uint32_t AddRef() override;
    uint32_t Release() override;
    int vnGetVersion() override;
    bool vbSauveDansBuffer(CKLBIN* pclBuffer) override;
    void vSetImage(IImagePNT*) override { _Note("kl.setimage"); }
    void vNotifieModif() override { _Note("kl.modif"); }

    bool bEchoue = false;
    // References held by others than its owner (the object is not freed
    // through Release: tests own it).
    uint32_t dwGetRef() const { return m_dwRef; }

private:
    void _Note(const char* psz) {
        if (m_pJournal) m_pJournal->push_back(psz);
    }
    CHostJournal* m_pJournal;
    int m_nVersion;
    std::vector<uint8_t> m_aby;
    uint32_t m_dwRef = 1;
};

class CHostSourceBinaire final : public ISourceBinaire {
public:
    CHostSourceBinaire(CHostJournal* pJournal, std::vector<uint8_t> aby) : m_pJournal(pJournal), m_aby(std::move(aby)) {}
    uint32_t AddRef() override;
    uint32_t Release() override;
    bool vbRemplitBuffer(CKLBIN* pclBuffer) override;

    bool bEchoue = false;
    uint32_t dwGetRef() const { return m_dwRef; }

private:
    CHostJournal* m_pJournal;
    std::vector<uint8_t> m_aby;
    uint32_t m_dwRef = 1;
};

// The image loader: reads the named file from disk ("loader:<path>"); fails
// for a missing file or when bEchoue. It hands the bytes of an image memo
// to a painter image ("loader.memo"): the memo's own bytes, else the file
// its image name names, else what its language image object (version 8 or
// more) or its binary source writes; the image decodes them
// (bChargeDepuisBuffer, format 2). The memo itself is left unchanged. The
// virtual machine hands one out through IVM slot 208 (ImageLoaderVM).
class CHostImageLoader final : public IImageLoader {
public:
    explicit CHostImageLoader(CHostJournal* pJournal) : m_pJournal(pJournal) {}
    bool bChargeFichier(const wchar_t* pszChemin, CKLBIN* pclBuffer, CXError* pclErreur) override;
    bool bChargeMemoImage(CKLMemoImage* pclValeur, IImagePNT* piImage, CXError* pclErreur) override;

    bool bEchoue = false;

private:
    CHostJournal* m_pJournal;
};

// The virtual machine's own image loader (no journal).
CHostImageLoader& ImageLoaderVM();

}  // namespace kvhost
