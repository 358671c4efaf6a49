// The window, internal-window, super-control, image and static-text styles.
#include "gui/style/StyleFenPrincipale.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/style/StyleCalendrier.h"

namespace kvstylefen {

using kvstyle::LitImbrique;

class CVisiteurLie final : public IVisiteurCadre {
public:
    CVisiteurLie(CFenCommun* pcl, unsigned nFlags) : m_pclChamp(pcl), m_nFlags(nFlags) {}
    void vVisiteCadre(CCadre* pclCadre) override {
        if (pclCadre) pclCadre->SetChampUserPNT(m_pclChamp, nullptr, m_nFlags);
    }

private:
    CFenCommun* m_pclChamp;
    unsigned m_nFlags;
};

}  // namespace kvstylefen


// ---------------------------------------------------------------------------
// Window

CStyleFenPrincipale::CStyleFenPrincipale(IContextePolice* piContexte)
    : CStyle(piContexte), m_clCadreFenetre(static_cast<STYLE_CADRE>(5)) {
    m_bUseXPTheme = 0;
    m_clCadreFenetre.SetCouleurFond(CCouleur::Transparent);
    m_clImage2.SetMode(IMG_MODE_MOSAIQUE);
}

CStyleFenPrincipale::~CStyleFenPrincipale() = default;

int CStyleFenPrincipale::vnGetTailleStylePourDump(unsigned nFlags) {
    const int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    return (nFlags & 1) ? n : n + static_cast<int>(sizeof(CStyleFenPrincipale));
}

void CStyleFenPrincipale::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleFenPrincipale::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleFenPrincipale& clStyle) {
    clBuffer << static_cast<const CStyle&>(clStyle);
    clBuffer << static_cast<const CStyleImage&>(clStyle.m_clImageFond);
    clBuffer << clStyle.m_clCadreFenetre;
    clBuffer << static_cast<const CStyleImage&>(clStyle.m_clImage2);
    clBuffer << clStyle.m_clCouleurFond.nGetValeur();
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleFenPrincipale& clStyle) {
    const size_t nDebut = clBuffer.nGetOffset();
    clBuffer >> static_cast<CStyle&>(clStyle);
    clBuffer >> static_cast<CStyleImage&>(clStyle.m_clImageFond);
    clBuffer >> clStyle.m_clCadreFenetre;
    clBuffer >> static_cast<CStyleImage&>(clStyle.m_clImage2);
    clStyle.m_clCouleurFond = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    return clBuffer;
}

// ---------------------------------------------------------------------------
// Styles with a scroll-bar style

CStyleAvecAscenseur::CStyleAvecAscenseur(IContextePolice* piContexte)
    : CStyle(piContexte), m_clStyleAscenseur(piContexte) {}

CStyleAvecAscenseur::~CStyleAvecAscenseur() = default;

void CStyleAvecAscenseur::Init(CFenCommun* pclChamp) {
    kvstylefen::CVisiteurLie cl(pclChamp, 0);
    CStyle::vVisiteToutCadre(&cl);
    m_clStyleAscenseur.Init(pclChamp);
}

void CStyleAvecAscenseur::vLibereChamp() {
    kvstylefen::CVisiteurLie cl(nullptr, 2);
    CStyle::vVisiteToutCadre(&cl);
    m_clStyleAscenseur.vLibereChamp();
}

void CStyleAvecAscenseur::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    m_clStyleAscenseur.vVisiteToutCadre(piVisiteur);
}

IStyle* CStyleAvecAscenseur::PIGetStyleAscenseur() {
    return static_cast<IStyle*>(m_clStyleAscenseur.pIQueryInterface());
}

// ---------------------------------------------------------------------------
// Internal window

CStyleIFrame::CStyleIFrame(IContextePolice* piContexte) : CStyleAvecAscenseur(piContexte) {}

CStyleIFrame::~CStyleIFrame() = default;

int CStyleIFrame::vnGetTailleStylePourDump(unsigned nFlags) {
    const int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    return (nFlags & 1) ? n : n + static_cast<int>(sizeof(CStyleIFrame));
}

void CStyleIFrame::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleIFrame::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleIFrame& clStyle) {
    clBuffer << static_cast<const CStyle&>(clStyle);
    clBuffer << CStyleIFrame::nMARQUE << CStyleIFrame::nVERSION;
    clBuffer << clStyle.m_clStyleAscenseur;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << clStyle.m_clCouleurFond.nGetValeur();
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleIFrame& clStyle) {
    const size_t nDebut = clBuffer.nGetOffset();
    clBuffer >> static_cast<CStyle&>(clStyle);
    // Older records end with the base record; a record cut right there too.
    if (clBuffer.nGetRemaining() < 4) return clBuffer;
    if (kvstyle::nLitMot(clBuffer, nDebut) != CStyleIFrame::nMARQUE) {
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        return clBuffer;
    }
    const uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    if (nVersion < CStyleIFrame::nVERSION_MIN_LU) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    if (nVersion > CStyleIFrame::nVERSION_MAX_LU) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    if (nVersion == 900) return clBuffer;
    kvstylefen::LitImbrique(clBuffer, [&] { clBuffer >> clStyle.m_clStyleAscenseur; });
    if (nVersion == 902) clStyle.m_clCouleurFond = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    if (nVersion >= 903) clStyle.m_clCouleurFond = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    return clBuffer;
}

// ---------------------------------------------------------------------------
// Super-control

CStyleSuperChamp::CStyleSuperChamp(IContextePolice* piContexte) : CStyleAvecAscenseur(piContexte) {}

CStyleSuperChamp::~CStyleSuperChamp() = default;

int CStyleSuperChamp::vnGetTailleStylePourDump(unsigned nFlags) {
    const int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    return (nFlags & 1) ? n : n + static_cast<int>(sizeof(CStyleSuperChamp));
}

void CStyleSuperChamp::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleSuperChamp::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleSuperChamp& clStyle) {
    clBuffer << static_cast<const CStyle&>(clStyle);
    clBuffer << CStyleSuperChamp::nVERSION;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << clStyle.m_clStyleAscenseur;
    clBuffer << clStyle.m_clCouleurFond.nGetValeur();
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleSuperChamp& clStyle) {
    const size_t nDebut = clBuffer.nGetOffset();
    clBuffer >> static_cast<CStyle&>(clStyle);
    if (clStyle.nGetVersionLue() <= CStyleSuperChamp::nVERSION_BASE_SEULE) return clBuffer;
    const uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    clStyle.m_nVersionLue = nVersion;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    if (nVersion >= 12025) kvstylefen::LitImbrique(clBuffer, [&] { clBuffer >> clStyle.m_clStyleAscenseur; });
    if (nVersion >= 12026) clStyle.m_clCouleurFond = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    return clBuffer;
}

// ---------------------------------------------------------------------------
// Image control and static text

void EcritStyle701(CKVBuffer& clBuffer, const CStyle& clStyle) {
    clBuffer << CStyleChampImage::nMARQUE;
    clBuffer << clStyle;
    clBuffer << uint32_t(0);
}

bool bLitStyle701(CKVBuffer& clBuffer, CStyle& clStyle) {
    const size_t nDebut = clBuffer.nGetOffset();
    if (kvstyle::nLitMot(clBuffer, nDebut) != CStyleChampImage::nMARQUE) {
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        clBuffer >> clStyle;
        return false;
    }
    clBuffer >> clStyle;
    kvstyle::nLitMot(clBuffer, nDebut);
    return true;
}

CStyleChampImage::CStyleChampImage(IContextePolice* piContexte) : CStyleAvecAscenseur(piContexte) {
    m_clCadreLibelle.clGetLibelle().SetMultiligne(true);
    m_clCadreLibelle.clGetLibelle().SetGereEtCommercial(false);
}

CStyleChampImage::~CStyleChampImage() = default;

int CStyleChampImage::vnGetTailleStylePourDump(unsigned nFlags) {
    const int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    return (nFlags & 1) ? n : n + static_cast<int>(sizeof(CStyleChampImage));
}

void CStyleChampImage::Serialize(CKVBuffer& clBuffer) const { EcritStyle701(clBuffer, *this); }

void CStyleChampImage::DeSerialize(CKVBuffer& clBuffer) { bLitStyle701(clBuffer, *this); }

CStyleChampLibelle::CStyleChampLibelle(IContextePolice* piContexte) : CStyle(piContexte) {
    m_clCadreLibelle.clGetLibelle().SetMultiligne(true);
}

CStyleChampLibelle::~CStyleChampLibelle() = default;

int CStyleChampLibelle::vnGetTailleStylePourDump(unsigned nFlags) {
    const int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    return (nFlags & 1) ? n : n + static_cast<int>(sizeof(CStyleChampLibelle));
}

void CStyleChampLibelle::Serialize(CKVBuffer& clBuffer) const { EcritStyle701(clBuffer, *this); }

void CStyleChampLibelle::DeSerialize(CKVBuffer& clBuffer) {
    if (!bLitStyle701(clBuffer, *this)) return;
    CStyleCalendrier::PFN_MODE_MIGRE pfn = CStyleCalendrier::s_pfnGetModeMigreVersNouveau();
    if (pfn && pfn()) m_clCadreLibelle.clGetLibelle().SetGereEtCommercial(false);
}
