// The slider's thumb, the slider's and the knob's styles and their records,
// and the ruler record.
#include "gui/style/StylePotar.h"

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/SystemColoredImage.h"

// ---------------------------------------------------------------------------
// The thumb

CPotarCurseur::CPotarCurseur()
    : CCadre(CADRE_FOND, 1),
      m_pclStyleImage(new CStyleImageNew) {
    // The same colour table is passed to the factory when a library bitmap is loaded and when it
    // is given back, so it must not change in between.
    GetCouleursSysteme(m_aclCouleurs);
    SetStyle(CADRE_3D_RELIEF);
    m_pclStyleImage->SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(2));
}

CPotarCurseur::~CPotarCurseur() {
    // The image goes first: FreeImage may still write the transparency mode into the image style,
    // which the next line releases.
    FreeImage();
    m_pclStyleImage->nRelease();
}

void CPotarCurseur::FreeImage() {
    // A non-null m_pclImageSysteme tells where the image came from. In that case m_piImage was
    // only obtained from it and must not be released here; otherwise the thumb holds its own
    // reference and releases it.
    if (m_pclImageSysteme) {
        // A library bitmap goes back to the factory, which holds its reference.
        CSysImagePNTFactory::s_clGet().LibereImage(m_nNumeroBitmap, m_aclCouleurs, m_pclImageSysteme);
        m_pclImageSysteme = nullptr;
        m_nNumeroBitmap = 0;
        // Undoes the mode that UseRessourceBitmap forced, so the next image is drawn with the
        // setting in force before the library bitmap.
        m_pclStyleImage->SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(m_nModeTransparenceSauve));
    } else if (m_piImage) {
        m_piImage->Release();
    }
    m_piImage = nullptr;
}

void CPotarCurseur::SetImage(IImagePNT* piImage) {
    FreeImage();
    // The caller's reference is taken over without adding one, and FreeImage releases it later.
    // Null simply removes the image.
    m_piImage = piImage;
    if (m_piImage) AdapteTaille();
    m_bAUneImage = m_piImage != nullptr;
}

bool CPotarCurseur::UseRessourceBitmap(uint32_t nNumero) {
    // Freeing first also restores the transparency mode. When one library bitmap replaces another,
    // the mode saved below is therefore the earlier setting and not the forced one. If the load
    // fails, the thumb is left without image.
    FreeImage();
    int bCree = 0;
    if (CSysImagePNT* pcl = CSysImagePNTFactory::s_clGet().pclChargeImage(nNumero, m_aclCouleurs, &bCree)) {
        m_pclImageSysteme = pcl;
        m_piImage = pcl->piGetImage();
        m_nNumeroBitmap = nNumero;
        m_nModeTransparenceSauve = static_cast<int32_t>(m_pclStyleImage->eGetModeTransparence());
        m_pclStyleImage->SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(2));
        // Set before AdapteTaille, which halves the width according to this flag.
        m_bDeuxEtat = 1;
        AdapteTaille();
    }
    m_bAUneImage = m_piImage != nullptr;
    return m_piImage != nullptr;
}

void CPotarCurseur::AdapteTaille() {
    if (!m_piImage) return;
    int nLargeur = m_piImage->nGetLargeurImage();
    const int nHauteur = m_piImage->nGetHauteurImage();
    // The two states lie side by side, so the thumb is half as wide as the picture: 40 by 20 gives
    // a rectangle of 20 by 20, and an odd width is rounded down. The rectangle restarts at 0,0, so
    // a thumb already placed must be placed again.
    if (m_bDeuxEtat) nLargeur /= 2;
    SetRect(0, 0, nLargeur, nHauteur);
}

void CPotarCurseur::SetbDeuxEtat(bool b) {
    m_bDeuxEtat = b;
    if (m_piImage) AdapteTaille();
}

void CPotarCurseur::SetStyleImage(const CStyleImage* pcl) {
    // The settings are copied into the thumb's own style: the caller keeps its object, and later
    // changes to it are not seen here. Null changes nothing.
    if (pcl) m_pclStyleImage->CopyFrom(pcl);
}

void CPotarCurseur::DrawCurseur(const CInfoDessin& clInfo, bool bEnfonce) {
    // Without image the thumb is drawn as a plain frame, and the pressed state makes no
    // difference.
    if (!m_piImage) {
        Draw(clInfo);
        return;
    }
    IPeintre* piPeintre = clInfo.piGetPeintreNoRefNoCreation();
    if (!piPeintre) return;
    // Set again at each drawing, since SetStyleImage may have copied other counts over it. Images
    // are numbered from 1, and the second is chosen only when there are two states.
    m_pclStyleImage->SetNbImageEtat(m_bDeuxEtat ? 2 : 1, 1);
    m_pclStyleImage->nSetCurrentImage(bEnfonce && m_bDeuxEtat ? 2 : 1);
    const CRectangle& r = stGetRect();
    CRectangle2D rDest(r.left, r.top, r.right, r.bottom);
    // The offset is applied to a copy, so the thumb's own rectangle does not drift from one
    // drawing to the next.
    clInfo.AppliqueOffset(&rDest);
    piPeintre->DessineImage(m_piImage, m_pclStyleImage, rDest);
}

// ---------------------------------------------------------------------------
// The slider's style

CStylePotar::CStylePotar(IContextePolice* piContexte) : CStyle(piContexte), m_clCouleurGrad(CCouleur::Noir) {
    m_clCadreLibelle.SetPresenceLibelle(false);
    m_clCadreSupport.SetStyle(CADRE_FOND);
}

CStylePotar::~CStylePotar() = default;

IStyleImage* CStylePotar::piGetStyleImageFond() {
    return static_cast<IStyleImage*>(m_clStyleImageFond.pIQueryInterface());
}

IStyleImage* CStylePotar::piGetStyleImageCurseur() {
    return static_cast<IStyleImage*>(m_clStyleImageCurseur.pIQueryInterface());
}

ICadre* CStylePotar::PIGetCadreSupport() { return static_cast<ICadre*>(m_clCadreSupport.pIQueryInterface()); }

ICadre* CStylePotar::PIGetCadreCurseur() { return static_cast<ICadre*>(m_clCurseur.pIQueryInterface()); }

void CStylePotar::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreSupport);
    // The thumb is itself a CCadre, so a visitor reaches it like the other frames.
    piVisiteur->vVisiteCadre(&m_clCurseur);
}

void CStylePotar::_SerializePotar(CKVBuffer& clBuffer) const {
    clBuffer << static_cast<const CStyle&>(*this);
    clBuffer << static_cast<const CStyleImage&>(m_clStyleImageFond);
    clBuffer << static_cast<const CStyleImage&>(m_clStyleImageCurseur);
    // The version word comes after the two image styles and not at the head of the record, so
    // those styles must keep their place in every version.
    clBuffer << nVERSION << m_clCouleurGrad;
    // The cast writes the frame part of the thumb only: its image, bitmap number and two-state
    // flag are not in the record.
    clBuffer << m_clCadreSupport << static_cast<const CCadre&>(m_clCurseur);
}

void CStylePotar::_DeSerializePotar(CKVBuffer& clBuffer) {
    clBuffer >> static_cast<CStyle&>(*this);
    const size_t nDebut = clBuffer.nGetOffset();
    kvstyle::LitImbrique(clBuffer, [&] { clBuffer >> static_cast<CStyleImage&>(m_clStyleImageFond); });
    kvstyle::LitImbrique(clBuffer, [&] { clBuffer >> static_cast<CStyleImage&>(m_clStyleImageCurseur); });
    const uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    m_clCouleurGrad = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    // Any other version stops after the colour: the frames keep their defaults.
    if (nVersion == 2) {
        kvstyle::LitImbrique(clBuffer, [&] { clBuffer >> m_clCadreSupport; });
        kvstyle::LitImbrique(clBuffer, [&] { clBuffer >> static_cast<CCadre&>(m_clCurseur); });
    }
    // The thumb draws with its own copy of this style, so it has to be refreshed once the record
    // is read, whatever the version.
    m_clCurseur.SetStyleImage(&m_clStyleImageCurseur);
}

void CStylePotar::Serialize(CKVBuffer& clBuffer) const { _SerializePotar(clBuffer); }

void CStylePotar::DeSerialize(CKVBuffer& clBuffer) { _DeSerializePotar(clBuffer); }

// ---------------------------------------------------------------------------
// The knob's style

CStylePotarRot::CStylePotarRot(IContextePolice* piContexte) : CStylePotar(piContexte) {}

CStylePotarRot::~CStylePotarRot() {
    // The aggregate is a CIStylePotarRot: destroyed through its own
    // interface before the base's destructor looks for one.
    if (auto* pi = static_cast<IStylePotarRot*>(pGetAgregat())) {
        SetAgregat(nullptr);
        pi->DestroyAgregat();
    }
}

void CStylePotarRot::CreateAgregat() {
    // Stored as an IStylePotarRot pointer, the type the destructor casts back to; the two must
    // stay the same. An existing aggregate is kept.
    if (!pGetAgregat()) SetAgregat(static_cast<IStylePotarRot*>(new CIStylePotarRot(this)));
}

void CStylePotarRot::Serialize(CKVBuffer& clBuffer) const {
    _SerializePotar(clBuffer);
    // The linear form ends with the common part. The record does not tell which form it has, so
    // the flag must already be the same when reading, or the 16 bytes below would be left over or
    // taken from the data that follows.
    if (m_bFormeLineaire) return;
    clBuffer << uint32_t(0) << m_nTailleBord << m_bCreuxAutour << m_bGradLie;
}

void CStylePotarRot::DeSerialize(CKVBuffer& clBuffer) {
    _DeSerializePotar(clBuffer);
    if (m_bFormeLineaire) return;
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t an[4] = {};
    // The four words are read as one block before any field is set, so a record cut short here
    // leaves the three settings as they were. The first word, written as 0, is ignored.
    if (!clBuffer.Get(an, sizeof an)) kvstyle::ThrowCourt(clBuffer, nDebut, sizeof an);
    m_nTailleBord = static_cast<int32_t>(an[1]);
    m_bCreuxAutour = an[2];
    m_bGradLie = an[3];
}

// ---------------------------------------------------------------------------
// The ruler

void CStyleReglette::Serialise(CKVBuffer& clBuffer) const {
    clBuffer << nVERSION;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0) << m_nType << m_clCouleur << m_nParam1 << m_nParam2;
    // The size includes its own word: with the type, the colour and the two parameters that makes
    // five words, so 20.
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
}

void CStyleReglette::Deserialise(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    kvstyle::nLitMot(clBuffer, nDebut);  // the version, taken as it is
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    m_nType = kvstyle::nLitMot(clBuffer, nDebut);
    m_clCouleur = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    m_nParam1 = kvstyle::nLitMot(clBuffer, nDebut);
    m_nParam2 = kvstyle::nLitMot(clBuffer, nDebut);
    // The size, not the version, deals with longer records: a size of 24 means 4 bytes more than
    // the fields read here, to be passed over.
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
}
