/*
 * Resolves a colour through a palette entry borrowed for the length of one call, and falls back on
 * the stored colour. Each getter puts a CEntree on the stack, which asks the manager for the entry
 * of the palette index and gives it back on leaving. No entry is kept between calls, so a new
 * index or manager takes effect at the next getter. The object holds one reference on its manager
 * from construction or SetPaletteManager until its destructor.
 */
#include "base/gdi/CouleurIndice.h"

#include "base/abi/IPaletteManager.h"
#include "base/serial/KVBufferMark.h"

namespace {
constexpr uint32_t kVersionCouleurIndice = 1;

// The entry of the colour's index, or null; given back by the holder.
class CEntree {
public:
    // Index -1 means dissociated, so the manager is not asked at all. It may also answer null for
    // an index, which is why callers test the holder before using it.
    CEntree(IPaletteManager* piManager, int64_t nIndice)
        : m_pi(piManager && nIndice != -1 ? piManager->piGetEntree(nIndice) : nullptr) {}
    ~CEntree() {
        if (m_pi) m_pi->Release();
    }
    // A copy would release the same entry a second time.
    CEntree(const CEntree&) = delete;
    CEntree& operator=(const CEntree&) = delete;
    IPaletteEntree* operator->() const { return m_pi; }
    explicit operator bool() const { return m_pi != nullptr; }

private:
    IPaletteEntree* m_pi;
};
}  // namespace

CCouleurIndice::CCouleurIndice(IPaletteManager* piManager) : m_piManager(piManager) {
    if (m_piManager) m_piManager->AddRef();
}

CCouleurIndice::CCouleurIndice(int64_t nIndice, IPaletteManager* piManager) : CCouleurIndice(piManager) {
    m_nIndicePalette = nIndice;
}

CCouleurIndice::CCouleurIndice(CCouleur clCouleur) : m_clCouleur(clCouleur) {}

CCouleurIndice::CCouleurIndice(const CCouleurIndice& clAutre)
    : m_piManager(clAutre.m_piManager),
      m_clCouleur(clAutre.m_clCouleur),
      m_nIndicePalette(clAutre.m_nIndicePalette),
      m_nIndiceSecondaire(clAutre.m_nIndiceSecondaire),
      m_nVariation(clAutre.m_nVariation) {
    if (m_piManager) m_piManager->AddRef();
}

CCouleurIndice& CCouleurIndice::operator=(const CCouleurIndice& clAutre) {
    // On self-assignment this returns at once, since the manager is the same, and the copies below
    // change nothing.
    SetPaletteManager(clAutre.m_piManager);
    m_nIndicePalette = clAutre.m_nIndicePalette;
    m_clCouleur = clAutre.m_clCouleur;
    m_nIndiceSecondaire = clAutre.m_nIndiceSecondaire;
    m_nVariation = clAutre.m_nVariation;
    return *this;
}

CCouleurIndice::~CCouleurIndice() {
    if (m_piManager) m_piManager->Release();
}

void CCouleurIndice::SetPaletteManager(IPaletteManager* piManager) {
    if (piManager == m_piManager) return;
    // The new one first: it may be kept alive only by the old one.
    if (piManager) piManager->AddRef();
    if (m_piManager) m_piManager->Release();
    m_piManager = piManager;
}

CCouleur CCouleurIndice::clGetCouleur() const {
    CEntree clEntree(m_piManager, m_nIndicePalette);
    if (clEntree) return clEntree->clGetCouleur(*this);
    return m_clCouleur;
}

unsigned int CCouleurIndice::coGetCouleur() const {
    CEntree clEntree(m_piManager, m_nIndicePalette);
    if (clEntree) return clEntree->coGetCouleur(*this);
    return m_clCouleur.nGetValeur();
}

const wchar_t* CCouleurIndice::pszGetNom() const {
    CEntree clEntree(m_piManager, m_nIndicePalette);
    if (clEntree) return clEntree->pszGetNom(*this);
    return nullptr;
}

// The manager and the variation stay as they are. A colour with variation 50 keeps it here, and so
// does not equal the plain CCouleur it was just given.
void CCouleurIndice::SetCouleurDissocie(CCouleur clCouleur) {
    m_nIndicePalette = -1;
    m_nIndiceSecondaire = -1;
    m_clCouleur = clCouleur;
}

bool CCouleurIndice::operator==(const CCouleurIndice& clAutre) const {
    if (m_nIndicePalette != clAutre.m_nIndicePalette || m_nVariation != clAutre.m_nVariation) return false;
    // With a palette index the stored colours do not count: two colours of index 5 and variation
    // 100 are equal even if their fallbacks differ. The managers are not compared either.
    return m_nIndicePalette != -1 || m_clCouleur.nGetValeur() == clAutre.m_clCouleur.nGetValeur();
}

bool CCouleurIndice::operator==(const CCouleur& clCouleur) const {
    return m_nIndicePalette == -1 && m_clCouleur.nGetValeur() == clCouleur.nGetValeur() && m_nVariation == 100;
}

void CCouleurIndice::ToBuffer(CKVBuffer& clBuffer, uint32_t) const {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << kVersionCouleurIndice;
    // The resolved colour is written, not m_clCouleur. After reading, it is the stored colour, so
    // an object without a manager still gives the colour seen at writing.
    clBuffer << clGetCouleur();
    clBuffer << m_nIndicePalette;
    clBuffer << m_nVariation;
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCouleurIndice& clCouleur) {
    clCouleur.ToBuffer(clBuffer, 0);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CCouleurIndice& clCouleur) {
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer);
    uint32_t nVersion = 0;
    clBuffer >> nVersion;
    clBuffer >> clCouleur.m_clCouleur;
    clBuffer >> clCouleur.m_nIndicePalette;
    // A version-0 section ends after the index; reading a variation there would run past its
    // fields.
    if (nVersion != 0) {
        clBuffer >> clCouleur.m_nVariation;
    } else {
        clCouleur.m_nVariation = 100;
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return clBuffer;
}
