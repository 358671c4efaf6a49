/*
 * Simulates a painter, its images and the sources of image bytes, all in memory except for files
 * read from disk. The painter creates empty images, which get pixels from a buffer or from the
 * painter's settings and can be saved again as bytes. The loader picks one source for a memo,
 * gathers its bytes and has the image decode them. Byte producers deliver through RemplitBinaire,
 * and the painter's settings are shared by the whole process.
 */
#include "host/services/HostImages.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/abi/IStrMemAlloc.h"
#include "base/values/KLMemoImage.h"
#include "host/services/HostErreur.h"
#include "host/services/HostServices.h"
#include "host/services/HostTexte.h"

namespace kvhost {
namespace {

std::atomic<int> gnImagesVivantes{0};

void Note(CHostJournal* pJournal, std::string s) {
    if (pJournal) pJournal->push_back(std::move(s));
}

void EcritMot(std::vector<uint8_t>& aby, uint32_t dw) {
    // Low byte first: 0x00000102 is written as 02 01 00 00.
    for (int i = 0; i < 4; i++) aby.push_back(static_cast<uint8_t>(dw >> (8 * i)));
}

uint32_t dwLitMot(const uint8_t* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a
    // signed int once shifted by 24.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

// Treats the binary value as a single pointer to its data. The new buffer is complete before the
// old one is released, so a failed allocation leaves the old value in place. An empty vector gives
// a null pointer.
void RemplitBinaire(CKLBIN* pclBuffer, const std::vector<uint8_t>& aby) {
    auto** ppData = reinterpret_cast<unsigned char**>(pclBuffer);
    unsigned char* pNouveau = nullptr;
    if (!aby.empty()) {
        if (StrMemAlloc().nAllocStrMem(&pNouveau, aby.size(), 0) != STRMEM_OK) return;
        std::memcpy(pNouveau, aby.data(), aby.size());
        // The length is kept in the header just ahead of the data, where bChargeMemoImage reads it
        // back.
        reinterpret_cast<STStrMemHeader*>(pNouveau - sizeof(STStrMemHeader))->nLength = static_cast<int>(aby.size());
    }
    LibereChaine(*ppData);
    *ppData = pNouveau;
}

// ---- Drawable image ----

uint32_t CHostImagePNT::AddRef() { return ++m_dwRef; }

uint32_t CHostImagePNT::Release() {
    uint32_t dw = --m_dwRef;
    if (dw == 0) {
        _Note("pnt.detruite");
        // The matching increment is in piCreeImageVide, not in the constructor.
        gnImagesVivantes--;
        delete this;
    }
    return dw;
}

void CHostImagePNT::_Note(const char* psz) { Note(m_pJournal, psz); }

bool CHostImagePNT::bAvecTransparence() {
    for (uint32_t dw : m_adwPixels)
        if ((dw >> 24) != 0xFF) return true;
    return false;
}

void CHostImagePNT::Redimensionne(int nLargeur, int nHauteur, uint32_t dwCouleur) {
    m_nLargeur = nLargeur;
    m_nHauteur = nHauteur;
    // Earlier pixels are discarded, even if the size is the same. The product is computed in
    // size_t so that it does not overflow an int.
    m_adwPixels.assign(static_cast<size_t>(nLargeur) * static_cast<size_t>(nHauteur), dwCouleur);
}

std::vector<uint8_t> CHostImagePNT::abySauve() const {
    std::vector<uint8_t> aby = {'P', 'N', 'T', '1'};
    EcritMot(aby, static_cast<uint32_t>(m_nLargeur));
    EcritMot(aby, static_cast<uint32_t>(m_nHauteur));
    for (uint32_t dw : m_adwPixels) EcritMot(aby, dw);
    return aby;
}

bool CHostImagePNT::bChargeDepuisBuffer(const void* pData, int nTaille, int nFormat, int) {
    _Note("pnt.chargebuffer");
    if (nFormat != 2 || !pData || nTaille < 12) return false;
    const auto* p = static_cast<const uint8_t*>(pData);
    if (std::memcmp(p, "PNT1", 4) != 0) return false;
    uint64_t nLargeur = dwLitMot(p + 4), nHauteur = dwLitMot(p + 8);
    // The bounds keep the product below 2^30. The size must match exactly: a 2 x 1 image needs 12
    // + 2 * 4 = 20 bytes, and the remainder test rejects 21 to 23, which the division alone would
    // accept. A refused buffer leaves the image as it was, because resizing comes afterwards.
    if (nLargeur > 0x7FFF || nHauteur > 0x7FFF || (static_cast<uint64_t>(nTaille) - 12) / 4 != nLargeur * nHauteur ||
        (nTaille - 12) % 4 != 0)
        return false;
    Redimensionne(static_cast<int>(nLargeur), static_cast<int>(nHauteur), 0);
    for (size_t i = 0; i < m_adwPixels.size(); i++) m_adwPixels[i] = dwLitMot(p + 12 + 4 * i);
    return true;
}

bool CHostImagePNT::bChargePourMemoImage(CKLMemoImage*, IImageLoader* piLoader, CXError*) {
    _Note(piLoader ? "pnt.charge loader" : "pnt.charge");
    CHostMainPnt& main = MainPnt();
    if (main.bEchoueCharge) return false;
    // The memo and the loader are not read: size comes from the painter's settings, and every
    // pixel gets the same opaque colour.
    Redimensionne(main.nLargeurChargee, main.nHauteurChargee, 0xFF336699);
    return true;
}

void CHostImagePNT::SetOptionsSauvegarde(int n1, int n2) {
    Note(m_pJournal, "pnt.options " + std::to_string(n1) + " " + std::to_string(n2));
    m_anOptions[0] = n1;
    m_anOptions[1] = n2;
}

bool CHostImagePNT::bSauveDansBuffer(CKLBIN* pclBuffer, const CParametrageImage* pstParametres) {
    _Note("pnt.sauve");
    // Recorded before the failure test, so it is updated even when the save fails; null parameters
    // give 0.
    m_nTailleParametres = pstParametres ? pstParametres->nTaille : 0;
    if (MainPnt().bEchoueSauve || !pclBuffer) return false;
    RemplitBinaire(pclBuffer, abySauve());
    return true;
}

// ---- Painter main object ----

void CHostMainPnt::ReleaseMainPnt() { nNbReleaseMainPnt++; }

IImagePNT* CHostMainPnt::piCreeImageVide() {
    Note(pJournal, "pnt.creee");
    nNbImagesCreees++;
    gnImagesVivantes++;
    // The image keeps the journal pointer it gets here, so that journal must outlive it: the last
    // Release still writes an entry.
    return new CHostImagePNT(pJournal);
}

// Also clears the counters and the journal pointer, so a journal must be set after this call. The
// count of live images is separate and carries on.
void CHostMainPnt::Reinitialise() {
    *this = CHostMainPnt();
    bActif = true;
}

CHostMainPnt& MainPnt() {
    static CHostMainPnt s;
    return s;
}

int nGetNbImagePNTVivantes() { return gnImagesVivantes; }

// ---- Fakes ----

uint32_t CHostImageKL::AddRef() { return ++m_dwRef; }
uint32_t CHostImageKL::Release() {
    Note(m_pJournal, "kl.release");
    return --m_dwRef;
}
int CHostImageKL::vnGetVersion() {
    Note(m_pJournal, "kl.version");
    return m_nVersion;
}
bool CHostImageKL::vbSauveDansBuffer(CKLBIN* pclBuffer) {
    Note(m_pJournal, "kl.sauve");
    if (bEchoue) return false;
    RemplitBinaire(pclBuffer, m_aby);
    return true;
}

uint32_t CHostSourceBinaire::AddRef() { return ++m_dwRef; }
uint32_t CHostSourceBinaire::Release() {
    Note(m_pJournal, "source.release");
    return --m_dwRef;
}
bool CHostSourceBinaire::vbRemplitBuffer(CKLBIN* pclBuffer) {
    Note(m_pJournal, "source.remplit");
    if (bEchoue) return false;
    RemplitBinaire(pclBuffer, m_aby);
    return true;
}

bool CHostImageLoader::bChargeFichier(const wchar_t* pszChemin, CKLBIN* pclBuffer, CXError* pclErreur) {
    std::string sChemin = pszChemin ? sVersUTF8(pszChemin) : std::string();
    Note(m_pJournal, "loader:" + sChemin);
    // This forced failure leaves the error object untouched, unlike a file that cannot be opened.
    if (bEchoue) return false;
    std::ifstream f(sChemin, std::ios::binary);
    if (!f.is_open()) {
        const std::wstring sMessage =
            L"Fichier image introuvable ou illisible : " + std::wstring(pszChemin ? pszChemin : L"");
        RemplitErreurTexte(pclErreur, 2, PNTERR_FICHIER_IMAGE, sMessage.c_str());
        return false;
    }
    // An empty file still counts as success and gives a null buffer, which bChargeMemoImage then
    // reports as PNTERR_AUCUNE_DONNEE.
    std::vector<uint8_t> aby((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    RemplitBinaire(pclBuffer, aby);
    return true;
}

bool CHostImageLoader::bChargeMemoImage(CKLMemoImage* pclValeur, IImagePNT* piImage, CXError* pclErreur) {
    Note(m_pJournal, "loader.memo");
    if (bEchoue || !pclValeur || !piImage) return false;
    // Bytes produced here go into a binary value of the host's own (one
    // pointer to a counted buffer), freed at the end: the memo is left as
    // it was.
    unsigned char* pProduits = nullptr;
    auto* pclProduits = reinterpret_cast<CKLBIN*>(&pProduits);
    const unsigned char* pOctets = nullptr;
    int nOctets = 0;
    const wchar_t* pszNom = pclValeur->pszGetNomImage();
    IImageKL* piImageKL = pclValeur->piGetKLImage();
    ISourceBinaire* piSource = pclValeur->piGetSourceBinaire();
    // The memo's own bytes are only borrowed here; pProduits stays null.
    if (pclValeur->dwGetFlags() & CKLMemoImage::FLAG_DONNEES) {
        pOctets = pclValeur->clGetBinData().pGetData();
        nOctets = pclValeur->clGetBinData().nGetSize();
    } else {
        if (pszNom && pszNom[0]) {
            // Nothing has been produced when this fails, so there is no buffer to release, and any
            // error text is already set.
            if (!bChargeFichier(pszNom, pclProduits, pclErreur)) return false;
        } else if (piImageKL && piImageKL->vnGetVersion() >= 8) {
            // A failure here does not move on to the binary source: pProduits stays null and the
            // memo is reported as having no data. An object of version 7 is passed over, and the
            // source is tried.
            piImageKL->vbSauveDansBuffer(pclProduits);
        } else if (piSource) {
            piSource->vbRemplitBuffer(pclProduits);
        }
        pOctets = pProduits;
        nOctets = pProduits ? reinterpret_cast<const STStrMemHeader*>(pProduits - sizeof(STStrMemHeader))->nLength : 0;
    }
    bool bOk = false;
    if (!pOctets || nOctets <= 0)
        RemplitErreurTexte(pclErreur, 2, PNTERR_AUCUNE_DONNEE, L"L'image ne contient aucune donnée.");
    else if (!piImage->bChargeDepuisBuffer(pOctets, nOctets, 2, 0))
        RemplitErreurTexte(pclErreur, 2, PNTERR_IMAGE_ILLISIBLE,
                           L"Image illisible : données corrompues ou format inconnu.");
    else
        bOk = true;
    // Must follow the decoding, since pOctets may point into this buffer.
    LibereChaine(pProduits);
    return bOk;
}

CHostImageLoader& ImageLoaderVM() {
    static CHostImageLoader s(nullptr);
    return s;
}

}  // namespace kvhost
