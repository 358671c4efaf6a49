/*
 * Implements the copying, comparison, state-grid lookup and binary record of an image drawing
 * style. Two copy paths exist: construction and assignment go through _CopieChamps and reset the
 * rotation centre, while CopyFrom and Copie carry the centre over. All reference counting of the
 * rasterizer hangs on the sign of m_nMarqueurExtension. Serialise and Deserialise wrap the stream
 * operators, which translate between the fields and a fixed-offset block preceded by a version
 * word.
 */
#include "base/gdi/StyleImage.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"

namespace {
constexpr uint32_t nVERSION_STYLE_IMAGE = 12;
// The GUI module's error for a block read short (module "KVOBJ").
constexpr unsigned nERREUR_TAILLE_BLOC = 10011;
constexpr unsigned nNB_ETAT_MAX = 65535;

// Keeps a count usable as a divisor: 0 and negatives become 1, and 70000 becomes 65535.
int nBorneEtat(int n) { return std::clamp(n, 1, static_cast<int>(nNB_ETAT_MAX)); }

// memcpy lets these helpers work at any offset of a byte array without alignment concerns; values
// keep the machine's own byte order.
void SetI32(uint8_t* p, int32_t n) { std::memcpy(p, &n, 4); }
int32_t nI32(const uint8_t* p) {
    int32_t n;
    std::memcpy(&n, p, 4);
    return n;
}
double dF64(const uint8_t* p) {
    double d;
    std::memcpy(&d, p, 8);
    return d;
}
}  // namespace

CStyleImage::CStyleImage(const CStyleImage& cl) : IStyleImage() {
    _CopieChamps(cl);
    m_ptCentreRotation = {0, 0};
    if (cl.m_nMarqueurExtension < 0 && cl.m_piRasterizer) {
        // Both styles now hold the pointer and each destructor releases it once, hence the extra
        // reference.
        m_piRasterizer = cl.m_piRasterizer;
        m_piRasterizer->AddRef();
    }
}

CStyleImage& CStyleImage::operator=(const CStyleImage& cl) {
    if (this == &cl) return *this;
    _CopieChamps(cl);
    m_ptCentreRotation = {0, 0};
    // Must come before SetRasterizer, which does nothing while the marker is 0 or more. The call
    // then releases the rasterizer held so far, even when the source offers none.
    m_nMarqueurExtension = -2;
    SetRasterizer(cl.m_nMarqueurExtension < 0 ? cl.m_piRasterizer : nullptr);
    return *this;
}

CStyleImage::~CStyleImage() {
    if (m_piRasterizer) m_piRasterizer->Release();
}

// Leaves the rotation centre, the extension marker and the rasterizer to its two callers. A field
// added to the class has to be added here by hand, and considered for CopyFrom and operator== as
// well.
void CStyleImage::_CopieChamps(const CStyleImage& cl) {
    m_eMode = cl.m_eMode;
    m_eTransparence = cl.m_eTransparence;
    m_nNbEtatX = cl.m_nNbEtatX;
    m_nNbEtatY = cl.m_nNbEtatY;
    m_nEpaisseurCadre = cl.m_nEpaisseurCadre;
    m_nRotation = cl.m_nRotation;
    m_bFlipH = cl.m_bFlipH;
    m_bFlipV = cl.m_bFlipV;
    m_clTransparence = cl.m_clTransparence;
    m_dEchelleX = cl.m_dEchelleX;
    m_dEchelleY = cl.m_dEchelleY;
    m_nRepetitionX = cl.m_nRepetitionX;
    m_nRepetitionY = cl.m_nRepetitionY;
    m_dwDureeImage = cl.m_dwDureeImage;
    m_bCyclique = cl.m_bCyclique;
    m_bInverse = cl.m_bInverse;
    m_bAllerRetour = cl.m_bAllerRetour;
    m_nImageCourante = cl.m_nImageCourante;
    m_bEchellePerso = cl.m_bEchellePerso;
    m_dwOptionExec = cl.m_dwOptionExec;
    m_nReserve = cl.m_nReserve;
    m_nOpacite = cl.m_nOpacite;
}

void CStyleImage::SetNbImageEtat(int nX, int nY) {
    m_nNbEtatX = nBorneEtat(nX);
    m_nNbEtatY = nBorneEtat(nY);
    // An index chosen for the former grid would designate another cell in the new one.
    m_nImageCourante = 0;
}

int CStyleImage::nSetCurrentImage(int n) {
    const int nAvant = m_nImageCourante + 1;
    // Stored from 0 although n counts from 1: 3 stores 2, while 0 and negatives store 0. There is
    // no upper bound here; the column and row getters do the bounding.
    m_nImageCourante = std::max(n - 1, 0);
    return nAvant;
}

// Cells are numbered row by row. In a grid of 4 columns and 3 rows, index 6 gives column 2, row 1;
// index 13 gives column 1 and row 3, which is brought back to the last row, 2.
int CStyleImage::nGetCurrentImageX() const {
    if (m_nNbEtatX <= 0) return 0;
    return std::max(std::min(m_nImageCourante % m_nNbEtatX, m_nNbEtatX - 1), 0);
}

int CStyleImage::nGetCurrentImageY() const {
    const int n = m_nImageCourante / std::max(m_nNbEtatX, 1);
    return std::max(std::min(n, m_nNbEtatY - 1), 0);
}

bool CStyleImage::bRedrawAllOnResize() const {
    const uint32_t dw = static_cast<uint32_t>(m_eMode);
    // Mode 1 alone answers false, but 0x200001 answers true because of its high bits.
    if ((dw & 0xFFFF) == 1) return (dw >> 16) != 0;
    return dw != IMG_MODE_MOSAIQUE;
}

bool CStyleImage::SetCouleurTransparence(CCouleur cl) {
    const unsigned n = cl.nGetValeur();
    const bool bSansCouleur = n == 0xFFFFFFFFu || n == 0xFF000000u;
    // An undefined colour is also left out but answers false, so a false result does not prove
    // that the colour was stored.
    if (!bSansCouleur && n != COULEUR_INDEFINIE) m_clTransparence = cl;
    return bSansCouleur;
}

void CStyleImage::SetEchellePerso(double dX, double dY) {
    m_dEchelleX = dX;
    m_dEchelleY = dY;
    if (dX != 1.0 || dY != 1.0) m_bEchellePerso = 1;
}

void CStyleImage::GetEchellePerso(double* pdX, double* pdY) const {
    if (pdX) *pdX = m_dEchelleX;
    if (pdY) *pdY = m_dEchelleY;
}

void CStyleImage::SetRasterizer(IRasterizerImage* pi) {
    if (m_nMarqueurExtension >= 0 || pi == m_piRasterizer) return;
    // The new reference is taken before the old one is dropped, so an object kept alive only
    // through the old rasterizer survives the exchange. Null simply detaches.
    if (pi) pi->AddRef();
    if (m_piRasterizer) m_piRasterizer->Release();
    m_piRasterizer = pi;
}

// Unlike assignment, leaves the current image, the execution option, the opacity and the
// rasterizer of this style as they were.
void CStyleImage::CopyFrom(const CStyleImage* pcl) {
    if (!pcl || pcl == this) return;
    m_eMode = pcl->m_eMode;
    m_eTransparence = pcl->m_eTransparence;
    m_nNbEtatX = pcl->m_nNbEtatX;
    m_nNbEtatY = pcl->m_nNbEtatY;
    m_nEpaisseurCadre = pcl->m_nEpaisseurCadre;
    m_nRotation = pcl->m_nRotation;
    m_ptCentreRotation = pcl->m_ptCentreRotation;
    m_bFlipH = pcl->m_bFlipH;
    m_bFlipV = pcl->m_bFlipV;
    m_clTransparence = pcl->m_clTransparence;
    m_dEchelleX = pcl->m_dEchelleX;
    m_dEchelleY = pcl->m_dEchelleY;
    m_nRepetitionX = pcl->m_nRepetitionX;
    m_nRepetitionY = pcl->m_nRepetitionY;
    m_dwDureeImage = pcl->m_dwDureeImage;
    m_bCyclique = pcl->m_bCyclique;
    m_bInverse = pcl->m_bInverse;
    m_bAllerRetour = pcl->m_bAllerRetour;
}

void CStyleImage::Copie(const CStyleImage& cl) {
    CopyFrom(&cl);
    m_nImageCourante = cl.m_nImageCourante;
    // Copying a style onto itself is harmless: CopyFrom returns at once and SetRasterizer sees the
    // same pointer.
    if (m_nMarqueurExtension < 0 && cl.m_nMarqueurExtension < 0) SetRasterizer(cl.m_piRasterizer);
}

bool CStyleImage::operator==(const CStyleImage& cl) const {
    if (m_nMarqueurExtension != cl.m_nMarqueurExtension) return false;
    // Scales are compared exactly, without tolerance. The current image and the rasterizer take no
    // part in equality.
    const bool bChamps =
        m_eMode == cl.m_eMode && m_eTransparence == cl.m_eTransparence && m_nNbEtatX == cl.m_nNbEtatX &&
        m_nNbEtatY == cl.m_nNbEtatY && m_nEpaisseurCadre == cl.m_nEpaisseurCadre && m_nRotation == cl.m_nRotation &&
        m_ptCentreRotation.x == cl.m_ptCentreRotation.x && m_ptCentreRotation.y == cl.m_ptCentreRotation.y &&
        m_bFlipH == cl.m_bFlipH && m_bFlipV == cl.m_bFlipV &&
        m_clTransparence.nGetValeur() == cl.m_clTransparence.nGetValeur() && m_dEchelleX == cl.m_dEchelleX &&
        m_dEchelleY == cl.m_dEchelleY && m_nRepetitionX == cl.m_nRepetitionX &&
        m_nRepetitionY == cl.m_nRepetitionY && m_dwDureeImage == cl.m_dwDureeImage &&
        m_bCyclique == cl.m_bCyclique && m_bInverse == cl.m_bInverse && m_bAllerRetour == cl.m_bAllerRetour;
    if (!bChamps) return false;
    // Follows nGetOpacite, which reports a stored opacity only for markers below -1.
    return m_nMarqueurExtension >= -1 || m_nOpacite == cl.m_nOpacite;
}

void CStyleImage::Serialise(CSimpleBuffer& clBuffer) const {
    CKVBuffer clKV(0, 65536);
    clKV << *this;
    // Coding comes after the record is complete, since the transfer takes the coded form.
    clKV.__CodeBuffer();
    clBuffer.TransfertCodedBufferFromKVBuffer(clKV);
}

void CStyleImage::Deserialise(const CSimpleBuffer& clBuffer) {
    CKVBuffer clKV(clBuffer);
    clKV >> *this;
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleImage& s) {
    uint8_t aby[84] = {};
    const int32_t anDebut[] = {s.m_eMode,   s.m_eTransparence,        s.m_nNbEtatX,           s.m_nNbEtatY,
                               s.m_nEpaisseurCadre, s.m_nRotation, s.m_ptCentreRotation.x, s.m_ptCentreRotation.y,
                               s.m_bFlipH,  s.m_bFlipV,  static_cast<int32_t>(s.m_clTransparence.nGetValeur())};
    // Eleven 32-bit values fill bytes 0 to 43. Each offset is the field's place in the object
    // minus 8, so the scale at 56 lands at 48.
    for (size_t i = 0; i < std::size(anDebut); ++i) SetI32(aby + 4 * i, anDebut[i]);
    // 44..47: padding, written as 0.
    std::memcpy(aby + 48, &s.m_dEchelleX, 8);
    std::memcpy(aby + 56, &s.m_dEchelleY, 8);
    const int32_t anFin[] = {s.m_nRepetitionX, s.m_nRepetitionY, static_cast<int32_t>(s.m_dwDureeImage),
                             s.m_bCyclique, s.m_bInverse};
    // The last value, at 64 + 4 * 4 = 80, ends the block at 84; the back-and-forth flag lies just
    // beyond and is not saved.
    for (size_t i = 0; i < std::size(anFin); ++i) SetI32(aby + 64 + 4 * i, anFin[i]);
    clBuffer << nVERSION_STYLE_IMAGE;
    clBuffer.Set(aby, sizeof aby);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleImage& s) {
    // Kept so that a record without version can be read again from its first word.
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t dwVersion = 0;
    if (!clBuffer.Get(&dwVersion, 4)) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw CXErrorModule(nERREUR_TAILLE_BLOC, static_cast<int>(clBuffer.nGetOffset() - nDebut), 4u);
    }
    size_t nTaille = 84;
    if (dwVersion < 10) {
        // No version: the word is the display mode of a 40-byte record.
        clBuffer.SeekNoResize(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
        // Ten 32-bit fields, from the mode to the vertical flip.
        nTaille = 40;
    } else if (dwVersion == 10) {
        nTaille = 44;
    } else if (dwVersion == 11) {
        // Adds the padding, both scales and the horizontal repetition count to the 44-byte form.
        nTaille = 68;
    }
    uint8_t aby[84];
    if (!clBuffer.Get(aby, nTaille)) {
        // Cut short: nothing taken, the reader at the end.
        const size_t nPos = clBuffer.nGetOffset();
        // The position is saved first, because the error reports the bytes that were left before
        // this move.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw CXErrorModule(nERREUR_TAILLE_BLOC, static_cast<int>(clBuffer.nGetSize() - nPos),
                            static_cast<unsigned>(nTaille));
    }
    // Fields change only from here on, once the whole block has been read, so a failed read leaves
    // the style intact.
    s.m_eMode = static_cast<eIMG_MODE>(nI32(aby));
    s.m_eTransparence = static_cast<eIMG_TRANSPARENCE>(nI32(aby + 4));
    // Outside data: the painter divides the picture by these counts.
    s.m_nNbEtatX = nBorneEtat(nI32(aby + 8));
    s.m_nNbEtatY = nBorneEtat(nI32(aby + 12));
    s.m_nEpaisseurCadre = nI32(aby + 16);
    s.m_nRotation = nI32(aby + 20);
    s.m_ptCentreRotation = {nI32(aby + 24), nI32(aby + 28)};
    s.m_bFlipH = nI32(aby + 32);
    s.m_bFlipV = nI32(aby + 36);
    // Fields absent from an older record keep the target's present values; they are not reset to
    // defaults.
    if (nTaille >= 44) s.m_clTransparence = CCouleur(static_cast<unsigned>(nI32(aby + 40)));
    if (nTaille >= 68) {
        s.m_dEchelleX = dF64(aby + 48);
        s.m_dEchelleY = dF64(aby + 56);
        s.m_nRepetitionX = nI32(aby + 64);
    }
    if (nTaille >= 84) {
        s.m_nRepetitionY = nI32(aby + 68);
        s.m_dwDureeImage = static_cast<uint32_t>(nI32(aby + 72));
        s.m_bCyclique = nI32(aby + 76);
        s.m_bInverse = nI32(aby + 80);
    }
    const uint32_t dwMode = static_cast<uint32_t>(s.m_eMode);
    // The whole word is replaced, so 0x2000FF becomes 1 and loses its high bits.
    if (dwMode == 0 || (dwMode & 0xFFFF) == 255) s.m_eMode = IMG_MODE_NORMAL;
    // A style written with transparency 0 therefore comes back with 1.
    if (s.m_eTransparence == 0) s.m_eTransparence = IMG_TRANSPARENCE_ALPHA;
    // The in-use mark is not in the record, so it is deduced from the scales; it is only ever
    // raised here.
    if (nTaille >= 68 && (s.m_dEchelleX != 1.0 || s.m_dEchelleY != 1.0)) s.m_bEchellePerso = 1;
    return clBuffer;
}
