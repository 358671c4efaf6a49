/*
 * Chooses, for each request, between a painter that draws on a QImage and one that records text,
 * and gives C callers access to both. Off-screen and Qt-device painters follow the stored setting,
 * while a device context decides by what it holds. Off-screen and context requests leave a reason,
 * or an empty string, as the last error. The C functions find the concrete class again by
 * dynamic_cast, so a painter of the wrong kind gives a null, zero, -1 or empty answer.
 */
#include "host/paint/MainPnt.h"

#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/runtime/MyModuleInfo.h"
#include "host/paint/ImagePNT.h"
#include "host/paint/PeintreEnregistreur.h"
#include "host/paint/PeintreRaster.h"
#include "host/paint/PolicePNT.h"
#include "host/paint/QtApplication.h"

// The library's own copy of the base library (colours, matrices) asks for
// the record of the code it serves when it reports an error. Hidden, so that
// no module's own record is replaced.
__attribute__((visibility("hidden"))) const _stMyModuleInfo* KLL_pstGetMyModuleInfo() {
    static const _stMyModuleInfo stInfo = {nullptr, nullptr, 0, nullptr, 0, 0, L"kv250pnt64.so", L""};
    return &stInfo;
}

namespace kvpnt {

CMainPnt& MainPnt() {
    // Only the pointer is static: no destructor runs at exit, so addresses handed out stay valid
    // while other statics are destroyed.
    static CMainPnt* s_p = new CMainPnt;  // lives until the process ends
    return *s_p;
}

// A stored value other than the two enumerators, -1 included, defers to the environment, which is
// read again at each call. Only the exact lower-case word selects recording; an unset or different
// value gives raster.
ERendu CMainPnt::eGetRendu() const {
    if (m_eRendu == RENDU_RASTER || m_eRendu == RENDU_ENREGISTREMENT) return static_cast<ERendu>(m_eRendu);
    const char* psz = std::getenv(ENV_RENDU);
    return psz && std::strcmp(psz, "enregistrement") == 0 ? RENDU_ENREGISTREMENT : RENDU_RASTER;
}

IPeintre* CMainPnt::piCreePeintreHorsEcran(int nLargeur, int nHauteur, int, uint32_t) {
    // A 16384 x 16384 painter is exactly 2^28 px and passes; 16385 x 1 fails on its side.
    if (!bTailleAcceptable(nLargeur, nHauteur)) {
        char sz[160];
        std::snprintf(sz, sizeof sz,
                      "off-screen painter of %d x %d px refused: at most %lld px a side and %lld px in all", nLargeur,
                      nHauteur, static_cast<long long>(TAILLE_MAX_COTE), static_cast<long long>(TAILLE_MAX_PIXELS));
        SetErreur(sz);
        std::fprintf(stderr, "kv250pnt64: %s\n", sz);
        return nullptr;
    }
    SetErreur("");
    if (eGetRendu() == RENDU_ENREGISTREMENT) return new CPeintreEnregistreur(nLargeur, nHauteur);
    bAssureApplicationQt();
    auto* p = new CPeintreRaster(nLargeur, nHauteur);
    // QImage reports a failed allocation by being null, so it is tested here; Release then drops
    // the only reference.
    if (!p->pGetImage() || p->pGetImage()->isNull()) {
        SetErreur("off-screen painter: out of memory");
        p->Release();
        return nullptr;
    }
    return p;
}

IImagePNT* CMainPnt::piCreeImageVide() { return new CImagePNT; }

IImagePNT* CMainPnt::piCreeImageDepuisIImage(IImage* piImage) { return CImagePNT::spiCopieDepuisIImage(piImage); }

IPeintre* CMainPnt::piCreePeintrePeripherique(void* pPeripherique, uint32_t) {
    // A void pointer carries no type, so the signature is the only check, and the pointer must at
    // least be readable.
    auto* pContexte = static_cast<STContextePNT*>(pPeripherique);
    if (!pContexte || pContexte->nSignature != STContextePNT::SIGNATURE) {
        SetErreur("not a device context");
        return nullptr;
    }
    SetErreur("");
    // With both targets set, the image wins; a null image falls through to the journal. The
    // setting of SetRendu plays no part here.
    if (pContexte->pImage && !pContexte->pImage->isNull()) {
        bAssureApplicationQt();
        return new CPeintreRaster(static_cast<QPaintDevice*>(pContexte->pImage));
    }
    // The recorder keeps this pointer, so the vector must outlive it.
    if (pContexte->pJournal) return new CPeintreEnregistreur(pContexte->pJournal);
    SetErreur("the device context has neither an image nor a journal");
    return nullptr;
}

IPeintre* CMainPnt::piCreePeintreQt(QPaintDevice* pDevice, uint32_t) {
    if (!pDevice) return nullptr;
    if (eGetRendu() == RENDU_ENREGISTREMENT) return new CPeintreEnregistreur(pDevice->width(), pDevice->height());
    bAssureApplicationQt();
    return new CPeintreRaster(pDevice);
}

// The cast fixes which base address goes into the void pointer, since the receiver can only turn
// it back into an IPolice.
void* CMainPnt::piCreePoliceService() { return static_cast<IPolice*>(new CPolicePNT); }

void* CMainPnt::piCreeZoneDessinVirtuelle() { return piCreePeintreHorsEcran(1, 1, 0, 0); }

bool CMainPnt::bRemplitDescriptionImage(STDescriptionImagePNT* pst, int nCanaux, int nLargeur, int nHauteur) {
    // On refusal the record is left untouched.
    if (!pst || (nCanaux != 3 && nCanaux != 4) || !bTailleAcceptable(nLargeur, nHauteur)) return false;
    *pst = STDescriptionImagePNT();
    pst->nCanaux = nCanaux;
    pst->nLargeur = nLargeur;
    pst->nHauteur = nHauteur;
    return true;
}

}  // namespace kvpnt

using namespace kvpnt;

extern "C" {

IMainPnt* KVPNT_piGetMainPnt() {
    bAssureApplicationQt();
    return &MainPnt();
}

void KVPNT_SetRendu(int eRendu) { MainPnt().SetRendu(eRendu); }

int KVPNT_nGetRendu(IPeintre* piPeintre) {
    CPeintreBase* p = pPeintreDe(piPeintre);
    return p ? p->eGetRendu() : -1;
}

QImage* KVPNT_pGetImage(IPeintre* piPeintre) {
    auto* p = dynamic_cast<CPeintreRaster*>(piPeintre);
    return p ? p->pGetImage() : nullptr;
}

// ---- The pixels of a raster painter, for tests that do not link Qt ----
int KVPNT_bCopiePixels(IPeintre* piPeintre, uint32_t* pPixels, int64_t nCapacite, int* pnLargeur, int* pnHauteur) {
    auto* p = dynamic_cast<CPeintreRaster*>(piPeintre);
    QImage* pImage = p ? p->pGetImage() : nullptr;
    if (!pImage || pImage->isNull()) return 0;
    // What was drawn so far reaches the image once the painter has ended.
    p->TermineDessinHorsEcran();
    // The size is written before the capacity is tested, so a caller can ask with null pixels,
    // allocate width x height words and call again.
    if (pnLargeur) *pnLargeur = pImage->width();
    if (pnHauteur) *pnHauteur = pImage->height();
    const int64_t nPixels = int64_t(pImage->width()) * pImage->height();
    if (!pPixels) return 1;
    if (nCapacite < nPixels) return 0;
    // Converting undoes the premultiplication: 0x80800000 becomes 0x80FF0000.
    const QImage image = pImage->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pPixels + int64_t(y) * image.width(), image.constScanLine(y), size_t(image.width()) * 4);
    return 1;
}

// The pointer looks into the stored string, so the next SetErreur may invalidate it.
const char* KVPNT_pszGetDerniereErreur() { return MainPnt().sGetDerniereErreur().c_str(); }

const char* KVPNT_pszGetJournal(IPeintre* piPeintre) {
    // One buffer per thread: the next call on the same thread overwrites the text, even for
    // another painter.
    static thread_local std::string s_sTexte;
    s_sTexte.clear();
    if (auto* p = dynamic_cast<CPeintreEnregistreur*>(piPeintre))
        for (const std::string& s : p->asGetJournal()) s_sTexte += s + "\n";
    return s_sTexte.c_str();
}
}
