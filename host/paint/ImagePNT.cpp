/*
 * Holds one picture as a current ARGB32 premultiplied image, plus what is needed to show its other
 * pages or frames: decoded frames, planned page sizes, and the PDF, SVG or animation bytes.
 * Loaders decode into locals or a trial image, then _Prend resets the per-picture state before
 * frames, pages, alpha flag and orientation are filled in, so that order matters. Page selection,
 * frame selection and the movie's ticks end in _MontreFrame, which swaps the current image that
 * savers, readers and effects use. Helper objects are reference counted, starting at one. A failed
 * load leaves its reason in m_clErreur, which _bEchec copies to the caller's error object.
 */
#include "host/paint/ImagePNT.h"
#include "host/paint/ImagePDF.h"

// The EXIF orientation's reader and the rotations
#include <QtCore/QBuffer>
#include <QtGui/QImageReader>
#include <cmath>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QMovie>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtSvg/QSvgRenderer>
#include <cstring>

#include "base/abi/INQContext.h"
#include "base/gdi/StyleImage.h"

#include "base/abi/IImageKL.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/KLMemoImage.h"
#include "host/services/HostErreur.h"
#include "host/services/HostImages.h"

namespace kvpnt {
namespace {

// Counts the CImagePNT objects alive. It is atomic, so images made and released on different
// threads do not lose a count.
std::atomic<int> gnVivantes{0};

// Reads the pixels of a copy taken when reading starts, as B, G, R, A bytes
// (the memory layout of a QImage ARGB32 on this little-endian platform).
class CLecteurPixels final : public ILecteurPixelsPNT {
public:
    // The reader holds a reference on the image until its destructor gives it back, so the image
    // outlives the reader. The reader's own count starts at 1, which belongs to whoever asked for
    // it.
    explicit CLecteurPixels(CImagePNT* pImage) : m_pImage(pImage) { m_pImage->AddRef(); }
    uint32_t AddRef() override { return ++m_dwRef; }
    uint32_t Release() override {
        // The decremented value is kept in a local: once the count has been lowered, another
        // thread may delete the object, so m_dwRef must not be read again.
        const uint32_t n = --m_dwRef;
        if (n == 0) delete this;
        return n;
    }
    bool bDebuteLecture() override {
        // Converting to plain ARGB32 undoes the premultiplication, so callers get straight
        // colours: a stored red of 128 at alpha 128 is read as 255 at alpha 128. Later changes to
        // the image do not reach this copy.
        m_clPixels = m_pImage->image().convertToFormat(QImage::Format_ARGB32);
        return !m_clPixels.isNull();
    }
    bool bLitPixel(int x, int y, uint8_t* pbyPixel) override {
        // Before bDebuteLecture and after TermineLecture the copy is null and measures 0 x 0, so
        // this range test refuses every coordinate.
        if (!pbyPixel || x < 0 || y < 0 || x >= m_clPixels.width() || y >= m_clPixels.height()) return false;
        const QRgb dw = reinterpret_cast<const QRgb*>(m_clPixels.constScanLine(y))[x];
        pbyPixel[0] = uint8_t(qBlue(dw));
        pbyPixel[1] = uint8_t(qGreen(dw));
        pbyPixel[2] = uint8_t(qRed(dw));
        pbyPixel[3] = uint8_t(qAlpha(dw));
        return true;
    }
    // Frees the copy while the reader lives on; a new bDebuteLecture takes a fresh one from the
    // image as it is then.
    void TermineLecture() override { m_clPixels = QImage(); }

private:
    ~CLecteurPixels() { m_pImage->Release(); }
    std::atomic<uint32_t> m_dwRef{1};
    CImagePNT* m_pImage;
    QImage m_clPixels;
};

// The frame count of an image, fixed when it is asked for.
class CInfoAnimation final : public IInfoAnimationPNT {
public:
    // Unlike the other helpers this one holds no reference on the image: it copies the number, may
    // outlive the image, and does not follow a later load.
    explicit CInfoAnimation(int nNbImages) : m_nNbImages(nNbImages) {}
    int bEstAnime() override { return m_nNbImages > 1 ? 1 : 0; }
    int nGetNbImages() override { return m_nNbImages; }
    uint32_t Release() override {
        const uint32_t n = --m_dwRef;
        if (n == 0) delete this;
        return n;
    }

private:
    ~CInfoAnimation() = default;
    std::atomic<uint32_t> m_dwRef{1};
    int m_nNbImages;
};

// Works on the pixels of the image that made it, which it keeps alive.
class CEffetImage final : public IEffetImagePNT {
public:
    explicit CEffetImage(CImagePNT* pImage) : m_pImage(pImage) { m_pImage->AddRef(); }
    // In premultiplied pixels, "the colour at the pixel's opacity" is each
    // channel times alpha / 255, truncated, with the alpha kept: exactly
    // what is stored. Fully transparent pixels stay as they are.
    void AppliqueCouleur(uint32_t crCouleur) override {
        QImage& clImage = m_pImage->image();
        // The loop below writes premultiplied values straight into 32-bit pixels, so any other
        // format has to be converted first.
        if (clImage.format() != QImage::Format_ARGB32_Premultiplied)
            clImage = clImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The colour carries red in its low byte, then green, then blue: 0x0000FF is pure red and
        // 0xFF0000 pure blue.
        const uint32_t r = crCouleur & 0xFF, g = (crCouleur >> 8) & 0xFF, b = (crCouleur >> 16) & 0xFF;
        for (int y = 0; y < clImage.height(); y++) {
            // scanLine detaches pixels that are shared, so copies and the stored frame that share
            // this image keep their own colours.
            auto* p = reinterpret_cast<QRgb*>(clImage.scanLine(y));
            for (int x = 0; x < clImage.width(); x++) {
                const uint32_t a = uint32_t(qAlpha(p[x]));
                // With red 200 and alpha 128 the stored channel is 200 * 128 / 255 = 100, never
                // above the alpha, as premultiplied pixels require.
                if (a != 0) p[x] = qRgba(int(r * a / 255), int(g * a / 255), int(b * a / 255), int(a));
            }
        }
    }
    uint32_t Release() override {
        const uint32_t n = --m_dwRef;
        if (n == 0) delete this;
        return n;
    }
    // Mirrors and rotations
    bool bMiroir(int nSens) override {
        // 1 swaps left and right, 2 swaps top and bottom; any other value leaves the image
        // untouched.
        if (nSens != 1 && nSens != 2) return false;
        QImage& clImage = m_pImage->image();
        clImage = clImage.mirrored(nSens == 1, nSens == 2);
        return true;
    }
    // Qt turns positive angles clockwise on screen (y downward): the
    // angle's sign is changed. Quarter turns move the pixels exactly; other
    // angles leave corners, filled with the background colour.
    IImagePNT* piRotation(double dAngle, uint32_t crFond, int nQualite) override {
        // The source is not modified. The result is a new image whose single reference belongs to
        // the caller, or null when there is nothing to turn.
        const QImage& clSource = m_pImage->image();
        if (clSource.isNull()) return nullptr;
        QTransform clTourne;
        clTourne.rotate(-dAngle);
        // fmod is exact, so 0, 90, -180 and 270 leave a remainder of 0 and count as quarter turns,
        // while 89.999 is an ordinary angle and gets a background.
        const bool bQuart = std::fmod(std::fabs(dAngle), 90.0) == 0;
        // The result grows to the box that encloses the turned picture: 100 x 50 turned by 90
        // gives 50 x 100. Smoothing needs quality 2 and an angle other than a quarter turn, where
        // it would only blur pixels that move exactly.
        QImage clTournee = clSource.transformed(
            clTourne, nQualite == 2 && !bQuart ? Qt::SmoothTransformation : Qt::FastTransformation);
        if (clTournee.isNull()) return nullptr;
        clTournee = clTournee.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!bQuart) {
            // The turned picture is drawn over an opaque sheet, so the background shows in the
            // corners and also through the parts that were transparent in the source. Quarter
            // turns skip this and keep their transparency.
            QImage clFond(clTournee.size(), QImage::Format_ARGB32_Premultiplied);
            clFond.fill(QColor(int(crFond & 0xFF), int((crFond >> 8) & 0xFF), int((crFond >> 16) & 0xFF)));
            QPainter clPeintre(&clFond);
            clPeintre.drawImage(0, 0, clTournee);
            // Painting ends before clFond is assigned, so the assignment can share its pixels; a
            // QImage still being painted on is copied in full.
            clPeintre.end();
            clTournee = clFond;
        }
        // The turned picture keeps its source's format name, as the other
        // derived copies do.
        auto* pTournee = new CImagePNT(clTournee);
        pTournee->SetFormatDeSource(*m_pImage);
        return pTournee;
    }

    // The resize effect: a smooth scaled copy.
    IImagePNT* piRedimensionne(int nLargeur, int nHauteur) override {
        const QImage& clSource = m_pImage->image();
        // The size is checked before scaling because the memory needed depends on the size asked
        // for, however small the source is. Proportions are not kept: 200 x 100 asked at 50 x 50
        // comes out squashed.
        if (clSource.isNull() || !bTailleAcceptable(nLargeur, nHauteur)) return nullptr;
        QImage clCopie = clSource.scaled(nLargeur, nHauteur, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (clCopie.isNull()) return nullptr;
        auto* pCopie = new CImagePNT(clCopie);
        pCopie->SetFormatDeSource(*m_pImage);
        return pCopie;
    }

private:
    ~CEffetImage() { m_pImage->Release(); }
    std::atomic<uint32_t> m_dwRef{1};
    CImagePNT* m_pImage;
};

}  // namespace

// The count is raised here alone; the other constructor delegates to this one, so an image is
// counted once.
CImagePNT::CImagePNT() { gnVivantes++; }

CImagePNT::CImagePNT(const QImage& clImage) : CImagePNT() {
    m_clImage = clImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The movie goes first, since its frame signal uses this object and its callback list; the
// callbacks still registered are released next.
CImagePNT::~CImagePNT() {
    _DetruitFilm();
    m_clSource.Vide();
    gnVivantes--;
}

int CImagePNT::s_nGetNbVivantes() { return gnVivantes; }

uint32_t CImagePNT::AddRef() { return ++m_dwRef; }

// The helpers hold references too, so the release that destroys the image may come from a reader,
// an effect, a frame list or an animation object.
uint32_t CImagePNT::Release() {
    const uint32_t n = --m_dwRef;
    if (n == 0) delete this;
    return n;
}

IInfoAnimationPNT* CImagePNT::piGetInfoAnimation() { return new CInfoAnimation(m_nNbImages); }

// The arguments are ignored: the same object offers colouring, mirroring, rotation and resizing.
IEffetImagePNT* CImagePNT::piCreeEffet(void*, int, void*) { return new CEffetImage(this); }

// Looks at the pixels of the image now shown and stops at the first one that is not opaque. This
// differs from m_bCoucheAlpha, which tells whether the source had an alpha layer: a PNG with an
// alpha layer filled with 255 answers false here. An empty image answers false as well.
bool CImagePNT::bAvecTransparence() {
    for (int y = 0; y < m_clImage.height(); y++) {
        const auto* p = reinterpret_cast<const QRgb*>(m_clImage.constScanLine(y));
        for (int x = 0; x < m_clImage.width(); x++)
            if (qAlpha(p[x]) != 255) return true;
    }
    return false;
}

namespace {

// The native image's format number of a format name.
int nNumeroFormat(const std::wstring& s) {
    // The comparison is case sensitive, so names must come in capitals. Names not listed, such as
    // "PDF", give 0. _PrendFrames relies on 5, 6 and 9 to recognise the formats that can hold
    // several images.
    if (s == L"BMP") return 1;
    if (s == L"PNG") return 2;
    if (s == L"SVG") return 3;
    if (s == L"JPEG" || s == L"JPG") return 4;
    if (s == L"GIF") return 5;
    if (s == L"TIFF" || s == L"TIF") return 6;
    if (s == L"ICO") return 9;
    return 0;
}

}  // namespace

// Replaces the picture and clears what belonged to the previous one. Whatever a loader adds (SVG
// or PDF bytes, frames, orientation) has to be set after this call or it is wiped. The alpha flag
// is not touched, so loaders set it themselves; load options and state counts survive.
void CImagePNT::_Prend(const QImage& clImage, const std::wstring& sFormat, int nNbImages) {
    // The movie must stop before the frames are cleared, because its signal indexes m_aFrames.
    _DetruitFilm();
    m_clImage = clImage;
    m_abySVG.clear();
    m_sFormat = sFormat;
    m_nFormat = nNumeroFormat(sFormat);
    m_nNbImages = nNbImages;
    m_clErreur = CErreurImage();
    // A new picture has no orientation until its reader tells one
    m_nOrientationEXIF = 0;
    m_aFrames.clear();
    m_aTaillesPages.clear();
    m_abyPDF.clear();
    m_nFrame = 0;
    m_bPages = m_bAnimee = false;
    m_abyFilm.clear();
}

// Adds the other images of the picture _Prend has just taken; it reads the format and the image
// count that _Prend set, so it cannot run before it.
void CImagePNT::_PrendFrames(const void* pData, int nTaille) {
    if (m_nFormat != 9 && m_nFormat != 6 && !(m_nFormat == 5 && m_nNbImages > 1)) return;
    std::vector<CFrameImage> aFrames;
    CErreurImage clErreur;
    // Bit value 2 of the load flags turns the maxima on: flags 3 apply them, flags 1 do not, and 0
    // is then passed, meaning no maximum.
    const bool bReduit = (m_nFlagsChargement & 2) != 0;
    // A failure here is not a failed load: the first image is already in place and stays as a
    // still picture. The error goes to a local so that m_clErreur remains clear.
    if (!CFormatsImage::bLitFrames(pData, size_t(nTaille), aFrames, clErreur, bReduit ? m_nLargeurMax : 0,
                                   bReduit ? m_nHauteurMax : 0))
        return;
    // A TIFF or GIF that yields a single frame stays a still picture; an icon keeps its list even
    // with one size.
    if (aFrames.size() < 2 && m_nFormat != 9) return;
    m_aFrames = std::move(aFrames);
    m_bPages = m_nFormat == 6;
    m_bAnimee = m_nFormat == 5;
    // For an animation the count becomes the number of frames really kept, so a GIF announcing
    // 1500 frames ends with at most 1024. Icon sizes and TIFF pages are not an animation and count
    // as 1.
    m_nNbImages = m_bAnimee ? int(m_aFrames.size()) : 1;
    // The movie reads its own copy of the bytes (the caller's may go).
    if (m_bAnimee) m_abyFilm = QByteArray(static_cast<const char*>(pData), nTaille);
    // Makes the current image and m_nFrame agree with the list just stored.
    _MontreFrame(0);
}

namespace {
// Declared ahead because _bChargePDF needs it; the body is further down, in the same unnamed
// namespace.
double dEchelleDPI(double dFacteur);
}  // namespace

bool CImagePNT::_bChargePDF(const void* pData, size_t nTaille) {
    // Every page sized now (the limits checked), the first one rendered;
    // the others are rendered when first shown. The document's bytes are
    // bounded as a file's are.
    if (nTaille > size_t(CFormatsImage::PIXELS_MAX)) {
        m_clErreur = {kvhost::PNTERR_TAILLE_IMAGE, L"Document PDF trop grand."};
        return false;
    }
    std::vector<QSize> aTailles;
    const bool bReduit = (m_nFlagsChargement & 2) != 0;
    QImage clPremiere;
    // Both steps write to locals, so a document that fails leaves the previous picture shown.
    // aTailles[0] exists when it is read, since the sizing call returns false for an empty list.
    if (!bTaillesPagesPDF(pData, nTaille, aTailles, m_clErreur, dEchelleDPI(m_dFacteurDPI), bReduit ? m_nLargeurMax : 0,
                          bReduit ? m_nHauteurMax : 0) ||
        !bRendPagePDF(pData, nTaille, 0, aTailles[0], clPremiere, m_clErreur))
        return false;
    _Prend(clPremiere, L"PDF", 1);
    m_bCoucheAlpha = false;
    // A document of one page is a still picture.
    if (aTailles.size() > 1) {
        // There is one slot for each page, and a null image in a slot means the page is not
        // rendered yet. A document of 12 pages starts with 12 sizes, 12 slots and one bitmap.
        m_aFrames.assign(aTailles.size(), CFrameImage());
        m_aFrames[0].clImage = clPremiere;
        m_aTaillesPages = std::move(aTailles);
        // Later pages are rendered from this copy, as the caller's buffer may be gone by then. The
        // length fits an int because it was checked against 2^28 above.
        m_abyPDF = QByteArray(static_cast<const char*>(pData), int(nTaille));
        m_bPages = true;
    }
    return true;
}

QSize CImagePNT::_clTailleFrame(size_t n) const {
    if (n >= m_aFrames.size()) return QSize();
    const QImage& cl = m_aFrames[n].clImage;
    // A page not rendered yet answers with its planned size, so listing or comparing sizes renders
    // nothing. An index out of range gives an invalid QSize.
    return cl.isNull() && n < m_aTaillesPages.size() ? m_aTaillesPages[n] : cl.size();
}

// Makes sure frame n has pixels, and must come before _MontreFrame wherever the frame may be a PDF
// page.
bool CImagePNT::_bFramePrete(int n) {
    if (n < 0 || size_t(n) >= m_aFrames.size()) return false;
    CFrameImage& st = m_aFrames[size_t(n)];
    if (!st.clImage.isNull()) return true;
    // A page of a PDF document not shown yet.
    if (m_abyPDF.isEmpty() || size_t(n) >= m_aTaillesPages.size()) return false;
    // The page is rendered into its slot, so the cost of opening the document and drawing in a
    // child process is paid at the first showing. On failure the slot stays null, the reason is in
    // m_clErreur, and a later call tries again.
    return bRendPagePDF(m_abyPDF.constData(), size_t(m_abyPDF.size()), n, m_aTaillesPages[size_t(n)], st.clImage,
                        m_clErreur);
}

void CImagePNT::_MontreFrame(int n) {
    if (n < 0 || size_t(n) >= m_aFrames.size()) return;
    m_nFrame = n;
    // The current image shares the frame's pixels until one of them is modified. A change made to
    // the current image, such as a colouring, is therefore not stored in the list and disappears
    // when the frame is shown again.
    m_clImage = m_aFrames[size_t(n)].clImage;
}

// The counts come from AppliqueStyleImage. The result is true when there is more than one state: 4
// x 1 gives true, 1 x 1 false. Either pointer may be null.
bool CImagePNT::bGetEtats(int* pnX, int* pnY) {
    if (pnX) *pnX = m_nEtatsX;
    if (pnY) *pnY = m_nEtatsY;
    return m_nEtatsX * m_nEtatsY > 1;
}

bool CImagePNT::bCouvre(int nLargeur, int nHauteur) {
    return !m_clImage.isNull() && m_clImage.width() >= nLargeur && m_clImage.height() >= nHauteur;
}

int CImagePNT::nGetNbPage() {
    if (m_clImage.isNull()) return 0;
    // Only TIFF and PDF pictures set m_bPages; an icon or an animation reports one page even
    // though its frame list is longer.
    return m_bPages ? int(m_aFrames.size()) : 1;
}

bool CImagePNT::bSelectionnePage(int n) {
    if (!m_bPages) return n == 0 && !m_clImage.isNull();
    // This also does the range check. When the page cannot be rendered the one shown before stays
    // in place.
    if (!_bFramePrete(n)) return false;
    _MontreFrame(n);
    return true;
}

// Accepts a frame index from 0, or -1 for the smallest frame. A picture without a list is its own
// frame for both 0 and -1.
bool CImagePNT::bSelectionneFrame(int n) {
    if (m_aFrames.empty()) return (n == 0 || n == -1) && !m_clImage.isNull();
    if (n == -1) {
        // None fits the caller: the smallest (the first of equal ones).
        size_t nPlusPetite = 0;
        // The areas are compared with a strict "less than": for 32 x 32, 16 x 16 and 16 x 16
        // (1024, 256, 256) the result is index 1. The sizes may be planned ones, so just the frame
        // chosen is rendered afterwards.
        for (size_t i = 1; i < m_aFrames.size(); ++i) {
            const QSize a = _clTailleFrame(i);
            const QSize b = _clTailleFrame(nPlusPetite);
            if (int64_t(a.width()) * a.height() < int64_t(b.width()) * b.height()) nPlusPetite = i;
        }
        if (!_bFramePrete(int(nPlusPetite))) return false;
        _MontreFrame(int(nPlusPetite));
        return true;
    }
    if (!_bFramePrete(n)) return false;
    _MontreFrame(n);
    return true;
}

// Gives the size of the image shown at the moment, so it changes with the page or frame, and is 0
// x 0 for an empty picture.
void CImagePNT::CNatif::GetTaille(int* pnLargeur, int* pnHauteur) {
    if (pnLargeur) *pnLargeur = m_p->m_clImage.width();
    if (pnHauteur) *pnHauteur = m_p->m_clImage.height();
}

IImage* CImagePNT::CNatif::piCopie() {
    auto* pCopie = static_cast<CImagePNT*>(m_p->piDuplique());
    if (!pCopie) return nullptr;
    // When the copy offers no IImage, nobody else could free it, so its reference is released
    // below.
    if (IImage* pi = pCopie->piGetIImage()) return pi;
    pCopie->Release();
    return nullptr;
}

IImagePNT* CImagePNT::spiCopieDepuisIImage(IImage* piImage) {
    // An image of another class, or a null pointer, makes the cast null, and the answer is null
    // instead of a copy.
    auto* pNatif = dynamic_cast<CNatif*>(piImage);
    return pNatif ? pNatif->pGetImage()->piDuplique() : nullptr;
}

void CImagePNT::CNatif::AppliqueStyleImage(const CStyleImage* pclStyle) {
    // Counts below 1 are raised to 1, so the product tested in bGetEtats cannot fall to 0; a null
    // style goes back to 1 x 1.
    m_p->m_nEtatsX = pclStyle ? std::max(1, pclStyle->nGetNbEtatX()) : 1;
    m_p->m_nEtatsY = pclStyle ? std::max(1, pclStyle->nGetNbEtatY()) : 1;
}

// ---- The frame list ----
class CImagePNT::CListeFrames final : public IListeFramesPNT {
public:
    explicit CListeFrames(CImagePNT* p) : m_p(p) { m_p->AddRef(); }
    uint32_t Release() override {
        const uint32_t n = --m_dwRef;
        if (n == 0) delete this;
        return n;
    }
    int nGetNbFrame() override { return int(m_p->m_aFrames.size()); }
    bool bSelectionneFrame(int n) override {
        if (n < 0 || size_t(n) >= m_p->m_aFrames.size()) return false;
        // This is the list's own cursor: it decides which frame the size and depth below describe,
        // and leaves the image shown by the picture alone.
        m_n = n;
        return true;
    }
    void GetTailleFrame(int* pnLargeur, int* pnHauteur) override {
        const QSize cl = m_p->_clTailleFrame(size_t(m_n));
        if (pnLargeur) *pnLargeur = cl.width();
        if (pnHauteur) *pnHauteur = cl.height();
    }
    int nGetProfondeurFrame() override { return m_p->m_aFrames[size_t(m_n)].nProfondeur; }

private:
    ~CListeFrames() { m_p->Release(); }
    std::atomic<uint32_t> m_dwRef{1};
    CImagePNT* m_p;
    int m_n = 0;
};

// An icon with a single size gives null here although m_aFrames holds that size.
IListeFramesPNT* CImagePNT::piGetListeFrames() { return m_aFrames.size() > 1 ? new CListeFrames(this) : nullptr; }

// ---- The animation ----
class CImagePNT::CAnimation final : public IAnimationPNT {
public:
    // The movie belongs to the image, not to this object: several animation objects drive the same
    // movie, and releasing one does not stop it.
    explicit CAnimation(CImagePNT* p) : m_p(p) { m_p->AddRef(); }
    uint32_t Release() override {
        const uint32_t n = --m_dwRef;
        if (n == 0) delete this;
        return n;
    }
    bool bEnCours() override { return m_p->_bFilmEnCours(); }
    void Arrete() override { m_p->_ArreteFilm(); }
    bool bDemarre() override { return m_p->_bDemarreFilm(); }

private:
    ~CAnimation() { m_p->Release(); }
    std::atomic<uint32_t> m_dwRef{1};
    CImagePNT* m_p;
};

IAnimationPNT* CImagePNT::piGetAnimation() { return m_bAnimee ? new CAnimation(this) : nullptr; }

// Builds the movie at the first start and reuses it afterwards. A paused movie resumes, a stopped
// one starts, a running one is left alone, so repeated calls do no harm.
bool CImagePNT::_bDemarreFilm() {
    if (!m_bAnimee || m_abyFilm.isEmpty() || !QCoreApplication::instance()) return false;
    // The movie must live on the application's thread, whose event loop drives its timer; the
    // caller may be on another one.
    QThread* pThreadIHM = QCoreApplication::instance()->thread();
    if (!m_pFilm) {
        auto* pTampon = new QBuffer;
        pTampon->setData(m_abyFilm);
        pTampon->open(QIODevice::ReadOnly);
        m_pFilm = new QMovie(pTampon);
        // QMovie does not take ownership of its device. As a child, the buffer is deleted with the
        // movie and follows it to the other thread.
        pTampon->setParent(m_pFilm);
        // The decoded frames are already in m_aFrames, so the movie need not store its own.
        m_pFilm->setCacheMode(QMovie::CacheNone);
        if (!m_pFilm->isValid()) {
            _DetruitFilm();
            return false;
        }
        // The frames already decoded are shown (the limits were checked on
        // them); the movie only keeps time.
        QObject::connect(m_pFilm, &QMovie::frameChanged, m_pFilm, [this](int n) {
            // The movie may reach frames that were left out at the limits; the last one kept then
            // stays on screen.
            if (n >= 0 && size_t(n) < m_aFrames.size()) _MontreFrame(n);
            // Notified after the swap, so that a callback which reads the image finds the new
            // frame.
            m_clSource.Notifie();
        });
        // An object can only be pushed to another thread from the one it lives on, so this comes
        // last in the set-up, while the movie still belongs to the calling thread.
        if (m_pFilm->thread() != pThreadIHM) m_pFilm->moveToThread(pThreadIHM);
    }
    if (QThread::currentThread() == pThreadIHM) {
        if (m_pFilm->state() == QMovie::Paused) m_pFilm->setPaused(false);
        else if (m_pFilm->state() == QMovie::NotRunning) m_pFilm->start();
    } else {
        QMovie* pFilm = m_pFilm;
        // The call is posted to the movie's thread with the movie as its context, so it is dropped
        // if the movie is deleted first. The lambda holds the movie's pointer and not this image.
        QMetaObject::invokeMethod(pFilm, [pFilm] {
            if (pFilm->state() == QMovie::Paused) pFilm->setPaused(false);
            else if (pFilm->state() == QMovie::NotRunning) pFilm->start();
        }, Qt::QueuedConnection);
    }
    // True means the order was given. From another thread the start is still queued, so
    // _bFilmEnCours may answer false for a moment.
    return true;
}

// Pauses instead of stopping, which keeps the position: the next _bDemarreFilm goes on from the
// same frame.
void CImagePNT::_ArreteFilm() {
    if (!m_pFilm) return;
    if (QThread::currentThread() == m_pFilm->thread()) {
        if (m_pFilm->state() == QMovie::Running) m_pFilm->setPaused(true);
    } else {
        QMovie* pFilm = m_pFilm;
        QMetaObject::invokeMethod(pFilm, [pFilm] {
            if (pFilm->state() == QMovie::Running) pFilm->setPaused(true);
        }, Qt::QueuedConnection);
    }
}

bool CImagePNT::_bFilmEnCours() const { return m_pFilm && m_pFilm->state() == QMovie::Running; }

void CImagePNT::_DetruitFilm() {
    if (!m_pFilm) return;
    // The signal's lambda holds a bare pointer to this image. It is cut off first because
    // deleteLater can leave the movie alive after the image is gone.
    QObject::disconnect(m_pFilm, nullptr, nullptr, nullptr);
    if (QThread::currentThread() == m_pFilm->thread()) delete m_pFilm;
    else m_pFilm->deleteLater();
    m_pFilm = nullptr;
}

// ---- The callback list ----
bool CImagePNT::CSource::bAjouteRappel(IRappelAnimationPNT* piRappel) {
    if (!piRappel) return false;
    std::lock_guard<std::recursive_mutex> clVerrou(m_mutex);
    // No AddRef is made here: the list takes over the reference the caller passes in. For a
    // callback already listed, that extra reference is released, since the entry has its own.
    if (std::find(m_apiRappels.begin(), m_apiRappels.end(), piRappel) != m_apiRappels.end()) {
        piRappel->Release();
        return false;
    }
    m_apiRappels.push_back(piRappel);
    return true;
}

bool CImagePNT::CSource::bRetireRappel(IRappelAnimationPNT* piRappel) {
    if (!piRappel) return false;
    std::lock_guard<std::recursive_mutex> clVerrou(m_mutex);
    auto it = std::find(m_apiRappels.begin(), m_apiRappels.end(), piRappel);
    if (it == m_apiRappels.end()) return false;
    // While the list is being gone through, the place is only emptied.
    if (m_nNotifications > 0) *it = nullptr;
    else m_apiRappels.erase(it);
    // Gives back the reference the list held, once the entry is gone or emptied.
    piRappel->Release();
    return true;
}

int CImagePNT::CSource::nGetNbRappel() {
    std::lock_guard<std::recursive_mutex> clVerrou(m_mutex);
    // Places emptied during a notification are still in the list and must not be counted.
    return int(std::count_if(m_apiRappels.begin(), m_apiRappels.end(), [](auto* p) { return p != nullptr; }));
}

void CImagePNT::CSource::Notifie() {
    // The mutex is recursive so that a callback can add or remove entries from inside
    // OnNouvelleImage; other threads wait until the round is over.
    std::lock_guard<std::recursive_mutex> clVerrou(m_mutex);
    ++m_nNotifications;
    // Callbacks added meanwhile are called from the next frame on.
    const size_t nNb = m_apiRappels.size();
    // Goes by index, since an added callback may move the vector's storage. If the second of three
    // callbacks removes itself, its place becomes null, the third is still found at index 2, and
    // the list shrinks to two afterwards.
    for (size_t i = 0; i < nNb; ++i)
        if (IRappelAnimationPNT* pi = m_apiRappels[i]) pi->OnNouvelleImage();
    // The list is compacted by the outermost round alone; doing it in a nested one would shift the
    // indexes the outer loop is using.
    if (--m_nNotifications == 0)
        m_apiRappels.erase(std::remove(m_apiRappels.begin(), m_apiRappels.end(), nullptr), m_apiRappels.end());
}

void CImagePNT::CSource::Vide() {
    std::vector<IRappelAnimationPNT*> apiRappels;
    {
        std::lock_guard<std::recursive_mutex> clVerrou(m_mutex);
        // The entries are taken out under the lock and released outside it, so a Release that
        // comes back to this list finds it empty and unlocked.
        apiRappels.swap(m_apiRappels);
    }
    for (IRappelAnimationPNT* pi : apiRappels)
        if (pi) pi->Release();
}

// ---- Copies, saving, load options ----
void CImagePNT::_CopieDans(CImagePNT& cl) const {
    // Copies the picture but not the movie, the callbacks, the load options or the last error, so
    // a copied animation starts out stopped. The target must have no movie running on its old
    // frames: callers pass a new image or call _Prend on it first. Pixels and bytes are shared
    // until modified, which keeps this cheap.
    cl.m_clImage = m_clImage;
    cl.m_sFormat = m_sFormat;
    cl.m_nFormat = m_nFormat;
    cl.m_nNbImages = m_nNbImages;
    cl.m_abySVG = m_abySVG;
    cl.m_nOrientationEXIF = m_nOrientationEXIF;
    cl.m_bCoucheAlpha = m_bCoucheAlpha;
    cl.m_aFrames = m_aFrames;
    cl.m_aTaillesPages = m_aTaillesPages;
    cl.m_abyPDF = m_abyPDF;
    cl.m_nFrame = m_nFrame;
    cl.m_bPages = m_bPages;
    cl.m_bAnimee = m_bAnimee;
    cl.m_abyFilm = m_abyFilm;
    cl.m_nEtatsX = m_nEtatsX;
    cl.m_nEtatsY = m_nEtatsY;
}

IImagePNT* CImagePNT::piDuplique() {
    if (m_clImage.isNull()) return nullptr;
    auto* p = new CImagePNT();
    _CopieDans(*p);
    return p;
}

const wchar_t* CImagePNT::pszGetFormatSauvegarde() {
    if (m_clImage.isNull()) return L"";
    if (m_sFormat == L"BMP") return L"BMP";
    if (m_sFormat == L"JPEG" || m_sFormat == L"JPG") return L"JPEG";
    if (m_sFormat == L"GIF") return L"GIF";
    // Formats that can be read but not written, such as SVG, PDF, ICO and TIFF, are saved as PNG.
    return L"PNG";
}

bool CImagePNT::bSauveDansBufferFormat(CKLBIN* pclBuffer, const wchar_t* pszFormat) {
    if (!pclBuffer) return false;
    std::wstring sFormat = pszFormat && pszFormat[0] ? pszFormat : pszGetFormatSauvegarde();
    for (wchar_t& c : sFormat)
        if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
    std::vector<uint8_t> aby;
    // The name only carries the format to the encoder: "JPEG" becomes "image.jpeg", and no file is
    // written.
    if (!CFormatsImage::bEncodePourChemin(m_clImage, L"image." + sFormat, aby, m_clErreur)) return false;
    kvhost::RemplitBinaire(pclBuffer, aby);
    return true;
}

bool CImagePNT::bSauveDansMemo(INQContextExtended* piContexte, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (!piContexte || !pszFichier || !pszRubrique) return false;
    std::vector<uint8_t> aby;
    if (!CFormatsImage::bEncodePNG(m_clImage, aby, m_clErreur)) return false;
    // The memo call takes a 32-bit length; without this test the cast below would cut a larger one
    // short.
    if (aby.size() > UINT32_MAX) return false;
    return piContexte->vbEcritMemo(pszFichier, pszRubrique, aby.data(), uint32_t(aby.size()));
}

void CImagePNT::SetOptionsChargement(int nFlags, int nLargeur, int nHauteur, double dFacteurDPI) {
    // The options act on the next load and change nothing already decoded. Negative maxima become
    // 0, meaning none; the factor is kept as given, because -1 has a meaning in dEchelleDPI.
    m_nFlagsChargement = nFlags;
    m_nLargeurMax = std::max(0, nLargeur);
    m_nHauteurMax = std::max(0, nHauteur);
    m_dFacteurDPI = dFacteurDPI;
}

namespace {

// The scale of vector pictures: the factor given, the screen's for -1
// (its logical resolution over 96), 1 for anything else not above 0.
double dEchelleDPI(double dFacteur) {
    if (dFacteur == -1) {
        // The cast gives null without an application or with one that has no screen support, and
        // the scale is then 1. A screen at 144 logical dpi gives 1.5.
        const auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        const QScreen* pEcran = pApp ? QGuiApplication::primaryScreen() : nullptr;
        return pEcran && pEcran->logicalDotsPerInch() > 0 ? pEcran->logicalDotsPerInch() / 96.0 : 1.0;
    }
    // NaN fails the comparison and infinity the second test, so both end at 1, as 0 and -2 do.
    return dFacteur > 0 && std::isfinite(dFacteur) ? dFacteur : 1.0;
}

}  // namespace

// The EXIF orientation a picture's reader found
namespace {
// Qt's transformations back to the EXIF orientations they stand for.
int nOrientationEXIF(QImageReader& clLecteur) {
    // The flags are cast to an int so they can be switched on. An upright picture and one without
    // the tag both give 0, which bGetTagEXIF treats as no value.
    switch (static_cast<int>(clLecteur.transformation())) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 0;
    }
}
}  // namespace

bool CImagePNT::bGetTagEXIF(int nTag, int* pnValeur) {
    // Tag 274 is the EXIF orientation, the one tag answered. On false the caller's variable is
    // left as it was.
    if (nTag != 274 || m_nOrientationEXIF == 0 || !pnValeur) return false;
    *pnValeur = m_nOrientationEXIF;
    return true;
}

bool CImagePNT::_bEchec(CXError* pclErreur) {
    // The constant false lets callers write "load || _bEchec(error)" and report in a single
    // expression.
    kvhost::RemplitErreurTexte(pclErreur, 2, m_clErreur.nCode, m_clErreur.sMessage.c_str());
    return false;
}

namespace {

// An SVG document rendered at a size (transparent where it draws nothing).
QImage clRendSVG(const QByteArray& abyDocument, QSize clTaille) {
    QSvgRenderer clRendu(abyDocument);
    if (!clRendu.isValid() || clTaille.isEmpty()) return QImage();
    QImage clImage(clTaille, QImage::Format_ARGB32_Premultiplied);
    if (clImage.isNull()) return clImage;
    // A new QImage holds undefined pixels, so it has to be cleared before a document that may not
    // cover it is drawn.
    clImage.fill(Qt::transparent);
    QPainter clPeintre(&clImage);
    clPeintre.setRenderHint(QPainter::Antialiasing, true);
    // Without a target rectangle the document is stretched over the whole image, so the size
    // passed in decides the proportions.
    clRendu.render(&clPeintre);
    return clImage;
}

}  // namespace

// Draws the kept document again at another size, which stays sharp where scaling the bitmap would
// not. A refused size gives a null image and does not alter m_clErreur.
QImage CImagePNT::clRenduSVG(const QSize& clTaille) const {
    CErreurImage clErreur;
    if (!bEstSVG() || !CFormatsImage::bTailleAcceptable(clTaille.width(), clTaille.height(), clErreur)) return QImage();
    return clRendSVG(m_abySVG, clTaille);
}

bool CImagePNT::bChargeDepuisRessource(void* pInfoModule, void*, int nRessource, const wchar_t* pszType, void*) {
    const auto* pstInfo = static_cast<const _stMyModuleInfo*>(pInfoModule);
    if (!pstInfo || !pstInfo->pstRessource || pstInfo->nNbRessource <= 0 || nRessource <= 0) return false;
    // Bitmaps travel as their files among the module's raw resources.
    const std::wstring sType = pszType ? pszType : L"";
    if (sType != L"__RT_BITMAP__" && sType != L"BIN") return false;
    // Resources are found by the decimal text of their number: 12 matches "12" but not "012".
    const std::wstring sNom = std::to_wstring(nRessource);
    for (int32_t i = 0; i < pstInfo->nNbRessource; ++i) {
        const STRessourceEmbarquee& st = pstInfo->pstRessource[i];
        if (st.nType != nTYPE_RESSOURCE_BIN || !st.pszNom || sNom != st.pszNom) continue;
        // The first entry of that name decides; an empty one ends the search.
        if (!st.pData || st.nTaille <= 0) return false;
        // A failed decode leaves the image as it was.
        CImagePNT* pclEssai = new CImagePNT();
        // The trial image gets the same options, so that it is reduced exactly as a direct load
        // would be.
        pclEssai->SetOptionsChargement(m_nFlagsChargement, m_nLargeurMax, m_nHauteurMax, m_dFacteurDPI);
        const bool bOk = pclEssai->bChargeDepuisBuffer(st.pData, st.nTaille, 2, 0);
        if (bOk) {
            _Prend(pclEssai->m_clImage, pclEssai->m_sFormat.c_str(), 1);
            // Its frames and pages come along; the style's state counts stay.
            const int nX = m_nEtatsX, nY = m_nEtatsY;
            // This also copies the trial image's state counts, which is why this image's own are
            // put aside before and restored after.
            pclEssai->_CopieDans(*this);
            m_nEtatsX = nX;
            m_nEtatsY = nY;
            m_abySVG.clear();
        } else {
            m_clErreur = pclEssai->m_clErreur;
        }
        pclEssai->Release();
        return bOk;
    }
    return false;
}

bool CImagePNT::bChargeDepuisBuffer(const void* pData, int nTaille, int nFormat, int) {
    QImage clImage;
    std::wstring sFormat;
    int nNbImages = 1;
    // 3 announces an SVG document. With any other number the content decides: PDF by its first
    // bytes, the rest by the decoder.
    if (nFormat == 3) {
        if (!pData || nTaille <= 0) {
            m_clErreur = {kvhost::PNTERR_AUCUNE_DONNEE, L"Image illisible : aucune donnée."};
            return false;
        }
        QByteArray abyDocument(static_cast<const char*>(pData), nTaille);
        QSvgRenderer clRendu(abyDocument);
        if (!clRendu.isValid()) {
            m_clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE, L"Image illisible : document SVG invalide."};
            return false;
        }
        // Drawn at its own size times the resolution factor.
        const double dEchelle = dEchelleDPI(m_dFacteurDPI);
        const QSizeF clTailleF = QSizeF(clRendu.defaultSize()) * dEchelle;
        // Written as a negated test so that NaN is refused too; it also keeps the rounding below
        // within the range of an int. At scale 1.5 a document of 100 x 50 is drawn at 150 x 75.
        if (!(clTailleF.width() < 1e9 && clTailleF.height() < 1e9)) {
            // Called for its message alone: the size passed is certain to be over the limits.
            CFormatsImage::bTailleAcceptable(INT32_MAX, INT32_MAX, m_clErreur);
            return false;
        }
        const QSize clTaille(int(std::lround(clTailleF.width())), int(std::lround(clTailleF.height())));
        if (!CFormatsImage::bTailleAcceptable(clTaille.width(), clTaille.height(), m_clErreur)) return false;
        clImage = clRendSVG(abyDocument, clTaille);
        if (clImage.isNull()) {
            m_clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE, L"Image illisible : document SVG vide."};
            return false;
        }
        _Prend(clImage, L"SVG", 1);
        // Set after _Prend, which clears it; clRenduSVG draws from these bytes.
        m_abySVG = abyDocument;
        m_bCoucheAlpha = true;
        return true;
    }
    // A negative size is turned into 0 first, since converted directly to size_t it would become a
    // huge length.
    if (bEstPDF(pData, nTaille > 0 ? size_t(nTaille) : 0)) return _bChargePDF(pData, size_t(nTaille));
    // The bytes are decoded where they lie (flag 1 or not: no copy is
    // made to decode; only an animation keeps a copy of its own).
    const bool bReduit = (m_nFlagsChargement & 2) != 0;
    bool bAlpha = false;
    if (nTaille <= 0 ||
        !CFormatsImage::bChargeOctets(pData, size_t(nTaille), clImage, m_clErreur, &sFormat, &nNbImages, &bAlpha,
                                      bReduit ? m_nLargeurMax : 0, bReduit ? m_nHauteurMax : 0))
        return false;
    _Prend(clImage, sFormat, nNbImages);
    m_bCoucheAlpha = bAlpha;
    _PrendFrames(pData, nTaille);
    // The orientation, read from the same bytes
    {
        // fromRawData does not copy, so the reader and its buffer are confined to this block,
        // while the caller's bytes are still valid. The result is stored after _Prend, which
        // resets the orientation to 0.
        QByteArray aby = QByteArray::fromRawData(static_cast<const char*>(pData), nTaille);
        QBuffer clTampon(&aby);
        clTampon.open(QIODevice::ReadOnly);
        QImageReader clLecteur(&clTampon);
        m_nOrientationEXIF = nOrientationEXIF(clLecteur);
    }
    return true;
}

bool CImagePNT::bChargeFichier(const wchar_t* pszChemin, int, CXError* pclErreur) {
    QImage clImage;
    std::wstring sFormat;
    if (!pszChemin || !pszChemin[0]) {
        m_clErreur = {kvhost::PNTERR_FICHIER_IMAGE, L"Aucun nom de fichier image."};
        return _bEchec(pclErreur);
    }
    int nNbImages = 1;
    const bool bReduit = (m_nFlagsChargement & 2) != 0;
    bool bAlpha = false;
    // A PDF document, known by its first bytes, is read whole (within the
    // bytes the pixel limit could ever need) and rendered page by page.
    {
        QFile clFichier(QString::fromWCharArray(pszChemin));
        // peek leaves the reading position at the start, so readAll below still gets the whole
        // document.
        if (clFichier.open(QIODevice::ReadOnly) && clFichier.peek(4) == QByteArray("%PDF", 4)) {
            if (clFichier.size() > CFormatsImage::PIXELS_MAX) {
                m_clErreur = {kvhost::PNTERR_TAILLE_IMAGE, L"Document PDF trop grand : " + std::wstring(pszChemin)};
                return _bEchec(pclErreur);
            }
            const QByteArray aby = clFichier.readAll();
            return _bChargePDF(aby.constData(), size_t(aby.size())) || _bEchec(pclErreur);
        }
    }
    if (!CFormatsImage::bChargeFichier(pszChemin, clImage, m_clErreur, &sFormat, &nNbImages, &bAlpha,
                                       bReduit ? m_nLargeurMax : 0, bReduit ? m_nHauteurMax : 0))
        return _bEchec(pclErreur);
    _Prend(clImage, sFormat, nNbImages);
    m_bCoucheAlpha = bAlpha;
    // The other images of a multi-image file, from its bytes (a file
    // larger than the pixel limit could ever hold is not read again).
    if (m_nFormat == 9 || m_nFormat == 6 || (m_nFormat == 5 && m_nNbImages > 1)) {
        QFile clFichier(QString::fromWCharArray(pszChemin));
        // The bound is 2^30 bytes, the largest accepted picture at 4 bytes a pixel. If the file is
        // larger or cannot be opened again, the first image stays and the load still succeeds.
        if (clFichier.open(QIODevice::ReadOnly) && clFichier.size() <= CFormatsImage::PIXELS_MAX * 4) {
            const QByteArray aby = clFichier.readAll();
            if (!aby.isEmpty()) _PrendFrames(aby.constData(), aby.size());
        }
    }
    // The orientation, read from the same file
    {
        QImageReader clLecteur(QString::fromWCharArray(pszChemin));
        m_nOrientationEXIF = nOrientationEXIF(clLecteur);
    }
    return true;
}

bool CImagePNT::bChargePourMemoImage(CKLMemoImage* pclValeur, IImageLoader* piLoader, CXError* pclErreur) {
    // Cleared first, so that a code found after the loader has run comes from this load and not
    // from an earlier one.
    m_clErreur = CErreurImage();
    if (!pclValeur) {
        m_clErreur = {kvhost::PNTERR_AUCUNE_DONNEE, L"Aucune image à charger."};
        return _bEchec(pclErreur);
    }
    // A memo that holds a drawn image: this one already has the pixels, and
    // another of ours gives a copy of them.
    IImagePNT* piSource = pclValeur->piGetImagePnt();
    if (piSource == this && !m_clImage.isNull()) return true;
    if (auto* pSource = dynamic_cast<CImagePNT*>(piSource); pSource && pSource != this) {
        // _Prend stops this image's movie and clears its error, which _CopieDans does not do; the
        // copy then brings the frames, pages and state counts. A drawn image of another class is
        // not copied and falls through to the loads below.
        _Prend(pSource->image(), pSource->m_sFormat, pSource->m_nNbImages);
        pSource->_CopieDans(*this);
        return true;
    }
    if (piLoader) {
        if (piLoader->bChargeMemoImage(pclValeur, this, pclErreur)) return true;
        // The loader reports in general terms; the decoder's own reason
        // (size refused, corrupt data) is more useful to the caller.
        if (m_clErreur.nCode != 0) return _bEchec(pclErreur);
        return false;
    }
    // Without a loader: the memo's own bytes, else its image file.
    if (pclValeur->dwGetFlags() & CKLMemoImage::FLAG_DONNEES) {
        const CKLBIN& clData = pclValeur->clGetBinData();
        if (clData.nGetSize() <= 0) {
            m_clErreur = {kvhost::PNTERR_AUCUNE_DONNEE, L"L'image ne contient aucune donnée."};
            return _bEchec(pclErreur);
        }
        return bChargeDepuisBuffer(clData.pGetData(), clData.nGetSize(), 2, 0) || _bEchec(pclErreur);
    }
    const wchar_t* pszNom = pclValeur->pszGetNomImage();
    // bChargeFichier fills the caller's error object itself, so its result is returned as it is.
    if (pszNom && pszNom[0]) return bChargeFichier(pszNom, 2, pclErreur);
    m_clErreur = {kvhost::PNTERR_AUCUNE_DONNEE, L"L'image ne contient aucune donnée."};
    return _bEchec(pclErreur);
}

void CImagePNT::SetOptionsSauvegarde(int n1, int n2) {
    m_anOptions[0] = n1;
    m_anOptions[1] = n2;
}

// The parameters' format number chooses the format (PNG without
// parameters); the first format option of JPEG is its quality.
bool CImagePNT::bSauveDansBuffer(CKLBIN* pclBuffer, const CParametrageImage* pstParametres) {
    std::vector<uint8_t> aby;
    const int nFormat = pstParametres ? pstParametres->nFormat : 1;
    const int nQualite = pstParametres ? pstParametres->anOptionFormat[0] : 100;
    if (!pclBuffer || !CFormatsImage::bEncodeFormat(m_clImage, nFormat, nQualite, aby, m_clErreur)) return false;
    // Reached after a successful encoding, so on failure the caller's buffer keeps its content.
    kvhost::RemplitBinaire(pclBuffer, aby);
    return true;
}

bool CImagePNT::bSauveFichier(const wchar_t* pszChemin, CXError* pclErreur) {
    if (!CFormatsImage::bSauveFichier(m_clImage, pszChemin ? pszChemin : L"", m_clErreur)) return _bEchec(pclErreur);
    return true;
}

// Averages the colours weighted by alpha, so faint pixels count little. An opaque red pixel and a
// blue one at alpha 128 give red 65025 / 383 = 170 and blue 32640 / 383 = 85, returned as 0x5500AA
// with red in the low byte.
uint32_t CImagePNT::crGetCouleurRepresentative() {
    // The sums need 64 bits: an opaque white pixel adds 65025, so 32 bits would overflow after
    // about 66000 of them.
    uint64_t nR = 0, nG = 0, nB = 0, nA = 0;
    // Straight colours are required here; with premultiplied ones the alpha would be applied
    // twice.
    const QImage clArgb = m_clImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < clArgb.height(); y++) {
        const auto* p = reinterpret_cast<const QRgb*>(clArgb.constScanLine(y));
        for (int x = 0; x < clArgb.width(); x++) {
            const uint64_t a = uint64_t(qAlpha(p[x]));
            nR += a * uint64_t(qRed(p[x]));
            nG += a * uint64_t(qGreen(p[x]));
            nB += a * uint64_t(qBlue(p[x]));
            nA += a;
        }
    }
    // An empty or fully transparent picture has no weight to divide by and gives 0, the same value
    // as black.
    if (nA == 0) return 0;
    auto m = [nA](uint64_t n) { return uint32_t((n + nA / 2) / nA); };
    return m(nR) | m(nG) << 8 | m(nB) << 16;
}

ILecteurPixelsPNT* CImagePNT::piGetLecteurPixels(const int* anOrdre, int nCanaux) {
    static const int anBGRA[4] = {1, 2, 0, 3};
    if (m_clImage.isNull() || nCanaux != 4) return nullptr;
    // Only the order bLitPixel writes is served, and a null order stands for it. Another order
    // gets null rather than swapped channels.
    if (anOrdre && std::memcmp(anOrdre, anBGRA, sizeof(anBGRA)) != 0) return nullptr;
    return new CLecteurPixels(this);
}

IImagePNT* CImagePNT::piConvertit(const STDescriptionImagePNT* pstDescription, int nLargeur, int nHauteur,
                                  int nFlags) {
    if (!pstDescription || pstDescription->nCanaux != 4 || m_clImage.isNull()) return nullptr;
    CErreurImage clErreur;
    if (!CFormatsImage::bTailleAcceptable(nLargeur, nHauteur, clErreur)) return nullptr;
    QImage clNouvelle;
    // At the same size the pixels are shared. Flag 1 cuts or extends from the top left without
    // scaling: 100 x 80 asked at 150 x 60 loses its 20 bottom rows and gains 50 transparent
    // columns. Without the flag the picture is stretched to the size.
    if (nLargeur == m_clImage.width() && nHauteur == m_clImage.height()) clNouvelle = m_clImage;
    else if (nFlags & 1) clNouvelle = m_clImage.copy(0, 0, nLargeur, nHauteur);
    else clNouvelle = m_clImage.scaled(nLargeur, nHauteur, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (clNouvelle.isNull()) return nullptr;
    auto* pNouvelle = new CImagePNT(clNouvelle);
    pNouvelle->SetFormatDeSource(*this);
    return pNouvelle;
}

IImagePNT* CImagePNT::piCopieGrisee() {
    if (m_clImage.isNull()) return nullptr;
    // The conversion may share the original's pixels; scanLine below detaches them, so this image
    // keeps its colours.
    QImage clGrise = m_clImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < clGrise.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(clGrise.scanLine(y));
        for (int x = 0; x < clGrise.width(); ++x) {
            // Premultiplied channels stay premultiplied: the luminance is linear in them.
            const int n = (qRed(p[x]) * 299 + qGreen(p[x]) * 587 + qBlue(p[x]) * 114 + 500) / 1000;
            // The weights add up to 1000 and the 500 rounds: (200, 100, 50) gives 124700 / 1000 =
            // 124. A weighted mean of channels that do not exceed the alpha cannot exceed it
            // either, so the pixel remains valid.
            p[x] = qRgba(n, n, n, qAlpha(p[x]));
        }
    }
    auto* pNouvelle = new CImagePNT(clGrise);
    pNouvelle->SetFormatDeSource(*this);
    return pNouvelle;
}

}  // namespace kvpnt
