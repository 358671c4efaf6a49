#include "host/paint/ImagePNT.h"

// The EXIF orientation's reader and the rotations
#include <QtCore/QBuffer>
#include <QtGui/QImageReader>
#include <cmath>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <cstring>

#include "base/abi/IImageKL.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/KLMemoImage.h"
#include "host/services/HostErreur.h"
#include "host/services/HostImages.h"

namespace kvpnt {
namespace {

std::atomic<int> gnVivantes{0};

// Reads the pixels of a copy taken when reading starts, as B, G, R, A bytes
// (the memory layout of a QImage ARGB32 on this little-endian platform).
class CLecteurPixels final : public ILecteurPixelsPNT {
public:
    explicit CLecteurPixels(CImagePNT* pImage) : m_pImage(pImage) { m_pImage->AddRef(); }
    uint32_t AddRef() override { return ++m_dwRef; }
    uint32_t Release() override {
        const uint32_t n = --m_dwRef;
        if (n == 0) delete this;
        return n;
    }
    bool bDebuteLecture() override {
        m_clPixels = m_pImage->image().convertToFormat(QImage::Format_ARGB32);
        return !m_clPixels.isNull();
    }
    bool bLitPixel(int x, int y, uint8_t* pbyPixel) override {
        if (!pbyPixel || x < 0 || y < 0 || x >= m_clPixels.width() || y >= m_clPixels.height()) return false;
        const QRgb dw = reinterpret_cast<const QRgb*>(m_clPixels.constScanLine(y))[x];
        pbyPixel[0] = uint8_t(qBlue(dw));
        pbyPixel[1] = uint8_t(qGreen(dw));
        pbyPixel[2] = uint8_t(qRed(dw));
        pbyPixel[3] = uint8_t(qAlpha(dw));
        return true;
    }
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
        if (clImage.format() != QImage::Format_ARGB32_Premultiplied)
            clImage = clImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const uint32_t r = crCouleur & 0xFF, g = (crCouleur >> 8) & 0xFF, b = (crCouleur >> 16) & 0xFF;
        for (int y = 0; y < clImage.height(); y++) {
            auto* p = reinterpret_cast<QRgb*>(clImage.scanLine(y));
            for (int x = 0; x < clImage.width(); x++) {
                const uint32_t a = uint32_t(qAlpha(p[x]));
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
        if (nSens != 1 && nSens != 2) return false;
        QImage& clImage = m_pImage->image();
        clImage = clImage.mirrored(nSens == 1, nSens == 2);
        return true;
    }
    // Qt turns positive angles clockwise on screen (y downward): the
    // angle's sign is changed. Quarter turns move the pixels exactly; other
    // angles leave corners, filled with the background colour.
    IImagePNT* piRotation(double dAngle, uint32_t crFond, int nQualite) override {
        const QImage& clSource = m_pImage->image();
        if (clSource.isNull()) return nullptr;
        QTransform clTourne;
        clTourne.rotate(-dAngle);
        const bool bQuart = std::fmod(std::fabs(dAngle), 90.0) == 0;
        QImage clTournee = clSource.transformed(
            clTourne, nQualite == 2 && !bQuart ? Qt::SmoothTransformation : Qt::FastTransformation);
        if (clTournee.isNull()) return nullptr;
        clTournee = clTournee.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!bQuart) {
            QImage clFond(clTournee.size(), QImage::Format_ARGB32_Premultiplied);
            clFond.fill(QColor(int(crFond & 0xFF), int((crFond >> 8) & 0xFF), int((crFond >> 16) & 0xFF)));
            QPainter clPeintre(&clFond);
            clPeintre.drawImage(0, 0, clTournee);
            clPeintre.end();
            clTournee = clFond;
        }
        // The turned picture keeps its source's format name, as the other
        // derived copies do.
        auto* pTournee = new CImagePNT(clTournee);
        pTournee->SetFormatDeSource(*m_pImage);
        return pTournee;
    }

private:
    ~CEffetImage() { m_pImage->Release(); }
    std::atomic<uint32_t> m_dwRef{1};
    CImagePNT* m_pImage;
};

}  // namespace

CImagePNT::CImagePNT() { gnVivantes++; }

CImagePNT::CImagePNT(const QImage& clImage) : CImagePNT() {
    m_clImage = clImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

CImagePNT::~CImagePNT() { gnVivantes--; }

int CImagePNT::s_nGetNbVivantes() { return gnVivantes; }

uint32_t CImagePNT::AddRef() { return ++m_dwRef; }

uint32_t CImagePNT::Release() {
    const uint32_t n = --m_dwRef;
    if (n == 0) delete this;
    return n;
}

IInfoAnimationPNT* CImagePNT::piGetInfoAnimation() { return new CInfoAnimation(m_nNbImages); }

IEffetImagePNT* CImagePNT::piCreeEffet(void*, int, void*) { return new CEffetImage(this); }

bool CImagePNT::bAvecTransparence() {
    for (int y = 0; y < m_clImage.height(); y++) {
        const auto* p = reinterpret_cast<const QRgb*>(m_clImage.constScanLine(y));
        for (int x = 0; x < m_clImage.width(); x++)
            if (qAlpha(p[x]) != 255) return true;
    }
    return false;
}

void CImagePNT::_Prend(const QImage& clImage, const std::wstring& sFormat, int nNbImages) {
    m_clImage = clImage;
    m_abySVG.clear();
    m_sFormat = sFormat;
    m_nNbImages = nNbImages;
    m_clErreur = CErreurImage();
    // A new picture has no orientation until its reader tells one
    m_nOrientationEXIF = 0;
}

// The EXIF orientation a picture's reader found
namespace {
// Qt's transformations back to the EXIF orientations they stand for.
int nOrientationEXIF(QImageReader& clLecteur) {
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
    if (nTag != 274 || m_nOrientationEXIF == 0 || !pnValeur) return false;
    *pnValeur = m_nOrientationEXIF;
    return true;
}

bool CImagePNT::_bEchec(CXError* pclErreur) {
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
    clImage.fill(Qt::transparent);
    QPainter clPeintre(&clImage);
    clPeintre.setRenderHint(QPainter::Antialiasing, true);
    clRendu.render(&clPeintre);
    return clImage;
}

}  // namespace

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
    const std::wstring sNom = std::to_wstring(nRessource);
    for (int32_t i = 0; i < pstInfo->nNbRessource; ++i) {
        const STRessourceEmbarquee& st = pstInfo->pstRessource[i];
        if (st.nType != nTYPE_RESSOURCE_BIN || !st.pszNom || sNom != st.pszNom) continue;
        if (!st.pData || st.nTaille <= 0) return false;
        // A failed decode leaves the image as it was.
        CImagePNT* pclEssai = new CImagePNT();
        const bool bOk = pclEssai->bChargeDepuisBuffer(st.pData, st.nTaille, 2, 0);
        if (bOk) {
            _Prend(pclEssai->m_clImage, pclEssai->m_sFormat.c_str(), 1);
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
        const QSize clTaille = clRendu.defaultSize();
        if (!CFormatsImage::bTailleAcceptable(clTaille.width(), clTaille.height(), m_clErreur)) return false;
        clImage = clRendSVG(abyDocument, clTaille);
        if (clImage.isNull()) {
            m_clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE, L"Image illisible : document SVG vide."};
            return false;
        }
        _Prend(clImage, L"SVG", 1);
        m_abySVG = abyDocument;
        return true;
    }
    if (nTaille <= 0 ||
        !CFormatsImage::bChargeOctets(pData, size_t(nTaille), clImage, m_clErreur, &sFormat, &nNbImages))
        return false;
    _Prend(clImage, sFormat, nNbImages);
    // The orientation, read from the same bytes
    {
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
    if (!CFormatsImage::bChargeFichier(pszChemin, clImage, m_clErreur, &sFormat, &nNbImages))
        return _bEchec(pclErreur);
    _Prend(clImage, sFormat, nNbImages);
    // The orientation, read from the same file
    {
        QImageReader clLecteur(QString::fromWCharArray(pszChemin));
        m_nOrientationEXIF = nOrientationEXIF(clLecteur);
    }
    return true;
}

bool CImagePNT::bChargePourMemoImage(CKLMemoImage* pclValeur, IImageLoader* piLoader, CXError* pclErreur) {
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
        _Prend(pSource->image(), pSource->m_sFormat, pSource->m_nNbImages);
        m_abySVG = pSource->m_abySVG;
        m_nOrientationEXIF = pSource->m_nOrientationEXIF;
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
    if (pszNom && pszNom[0]) return bChargeFichier(pszNom, 2, pclErreur);
    m_clErreur = {kvhost::PNTERR_AUCUNE_DONNEE, L"L'image ne contient aucune donnée."};
    return _bEchec(pclErreur);
}

void CImagePNT::SetOptionsSauvegarde(int n1, int n2) {
    m_anOptions[0] = n1;
    m_anOptions[1] = n2;
}

bool CImagePNT::bSauveDansBuffer(CKLBIN* pclBuffer, const CParametrageImage*) {
    std::vector<uint8_t> aby;
    if (!pclBuffer || !CFormatsImage::bEncodePNG(m_clImage, aby, m_clErreur)) return false;
    kvhost::RemplitBinaire(pclBuffer, aby);
    return true;
}

bool CImagePNT::bSauveFichier(const wchar_t* pszChemin, CXError* pclErreur) {
    if (!CFormatsImage::bSauveFichier(m_clImage, pszChemin ? pszChemin : L"", m_clErreur)) return _bEchec(pclErreur);
    return true;
}

uint32_t CImagePNT::crGetCouleurRepresentative() {
    uint64_t nR = 0, nG = 0, nB = 0, nA = 0;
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
    if (nA == 0) return 0;
    auto m = [nA](uint64_t n) { return uint32_t((n + nA / 2) / nA); };
    return m(nR) | m(nG) << 8 | m(nB) << 16;
}

ILecteurPixelsPNT* CImagePNT::piGetLecteurPixels(const int* anOrdre, int nCanaux) {
    static const int anBGRA[4] = {1, 2, 0, 3};
    if (m_clImage.isNull() || nCanaux != 4) return nullptr;
    if (anOrdre && std::memcmp(anOrdre, anBGRA, sizeof(anBGRA)) != 0) return nullptr;
    return new CLecteurPixels(this);
}

IImagePNT* CImagePNT::piConvertit(const STDescriptionImagePNT* pstDescription, int nLargeur, int nHauteur,
                                  int nFlags) {
    if (!pstDescription || pstDescription->nCanaux != 4 || m_clImage.isNull()) return nullptr;
    CErreurImage clErreur;
    if (!CFormatsImage::bTailleAcceptable(nLargeur, nHauteur, clErreur)) return nullptr;
    QImage clNouvelle;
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
    QImage clGrise = m_clImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < clGrise.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(clGrise.scanLine(y));
        for (int x = 0; x < clGrise.width(); ++x) {
            // Premultiplied channels stay premultiplied: the luminance is linear in them.
            const int n = (qRed(p[x]) * 299 + qGreen(p[x]) * 587 + qBlue(p[x]) * 114 + 500) / 1000;
            p[x] = qRgba(n, n, n, qAlpha(p[x]));
        }
    }
    auto* pNouvelle = new CImagePNT(clGrise);
    pNouvelle->SetFormatDeSource(*this);
    return pNouvelle;
}

}  // namespace kvpnt
