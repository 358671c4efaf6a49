// The tab style: defaults, the loaded button image, visits and the record.
#include "gui/style/StyleOnglet.h"

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"

// Named: the area's sources are compiled in unity batches.
namespace kvonglet {

// Signed fields travel as the same 32-bit word as unsigned ones, so the cast brings a negative
// margin or indent back unchanged.
int32_t nLitEntier(CKVBuffer& clBuffer, size_t nDebut) {
    return static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
}

CCouleur clLitCouleur(CKVBuffer& clBuffer, size_t nDebut) { return CCouleur(kvstyle::nLitMot(clBuffer, nDebut)); }

// Lets the getters below return a reference even for an index out of range. The local static is
// built on first use and lives until the program ends, so that reference never dangles.
const CTString& sVide() {
    static const CTString s;
    return s;
}

}  // namespace kvonglet

// ---------------------------------------------------------------------------
// Life

CStyleOnglet::CStyleOnglet(IContextePolice* piContexte)
    : CStyle(piContexte), m_clLibelleInactif(piContexte), m_clLibelleActif(piContexte) {
    m_clLibelleInactif.SetAlign(VALIGN_HAUT, HALIGN_GAUCHE);
    m_clCadreBas.SetStyle(static_cast<STYLE_CADRE>(6));
    m_clCadreBas.SetCouleurFond(CCouleur::Sys3DBouton);
    m_clStyleImageBouton.SetNbImageEtat(2, 1);
    m_clCadreLibelle.SetPresenceLibelle(0);
}

CStyleOnglet::~CStyleOnglet() {
    // The style holds one reference on the image. piGetImageBouton adds none, so a pointer
    // obtained from it must not be used after this point, nor after the next
    // ChargeImageBouton_Fond.
    if (m_piImageBouton) m_piImageBouton->Release();
}

// ---------------------------------------------------------------------------
// Captions and frames

void CStyleOnglet::SetPosImageLibelle(int32_t nPosition) {
    // Both captions are kept in step here, but the position word of the tab record is taken from
    // the inactive caption alone.
    m_clLibelleInactif.SetPosImage(nPosition);
    m_clLibelleActif.SetPosImage(nPosition);
}

void CStyleOnglet::SetModeImagePositionIndependante(bool b) {
    // The two flags are set together because the record has room for one only: the writer stores
    // the inactive caption's flag and the reader copies it to both.
    m_bPosIndependanteInactif = m_bPosIndependanteActif = b ? 1 : 0;
}

ICadre* CStyleOnglet::PIGetCadreBas() { return static_cast<ICadre*>(m_clCadreBas.pIQueryInterface()); }

void CStyleOnglet::GetCouleurs(CCouleur* pc1, CCouleur* pc2, CCouleur* pc3, CCouleur* pc4) const {
    // Locals receive the colours so that the caller may pass null for those it does not want. The
    // frame's call yields three colours without the active one, which is why its third result goes
    // to pc4 and pc3 is filled by a separate call.
    CCouleur c1, c2, c4;
    m_clCadreBtnOnglet.GetCouleurs(&c1, &c2, &c4);
    if (pc1) *pc1 = c1;
    if (pc2) *pc2 = c2;
    if (pc3) *pc3 = m_clCadreBtnOnglet.clGetCouleurActif();
    if (pc4) *pc4 = c4;
}

// ---------------------------------------------------------------------------
// Images

const CTString& CStyleOnglet::sGetImageBouton(int i) const {
    return i >= 0 && i < nNB_IMAGES_BOUTON ? m_asImagesBouton[i] : kvonglet::sVide();
}

void CStyleOnglet::SetImageBouton(int i, const wchar_t* pszNom) {
    // An index outside 0 to 5 is ignored, and a null name is stored as an empty string. Only the
    // name changes: an image already loaded stays until ChargeImageBouton_Fond is called.
    if (i >= 0 && i < nNB_IMAGES_BOUTON) m_asImagesBouton[i] = pszNom ? pszNom : L"";
}

bool CStyleOnglet::ChargeImageBouton_Fond(const wchar_t* pszNom, CFenCommun* pclChamp) {
    // The image of another name never stays: a name that does not load
    // leaves no image, as the window's loader leaves its out pointer.
    if (m_piImageBouton) m_piImageBouton->Release();
    // Cleared before the early return below; otherwise the destructor or the next load would
    // release the same image a second time.
    m_piImageBouton = nullptr;
    // Having no name counts as success, so a true answer does not mean that piGetImageBouton is
    // non-null.
    if (!pszNom || !*pszNom) return true;
    const CCadre::STCrochetsUtilisateur* pst = CCadre::s_pstGetCrochetsUtilisateur();
    IImagePNT* piImage = nullptr;
    // No hook record, no load function and a failed load all end the same way. The pointer is
    // reset in case a failing hook wrote to it.
    if (!pst || !pst->pfnChargeImagePNT || !pst->pfnChargeImagePNT(pclChamp, pszNom, &piImage, tagSIZE{0, 0}, 0, -1))
        piImage = nullptr;
    m_piImageBouton = piImage;
    return piImage != nullptr;
}

CCouleur CStyleOnglet::clGetCouleurSpinEffective() const {
    // Resolved at each call and never stored: the arrows follow a later change of the caption's
    // colour, and the record keeps the automatic value.
    return m_clCouleurSpin == CCouleur::Automatique ? m_clLibelleInactif.clGetCouleur() : m_clCouleurSpin;
}

const CTString& CStyleOnglet::sGetImageSup(int i) const {
    return i >= 0 && i < 3 ? m_asImagesSup[i] : kvonglet::sVide();
}

void CStyleOnglet::SetImageSup(int i, const wchar_t* pszNom) {
    if (i >= 0 && i < 3) m_asImagesSup[i] = pszNom ? pszNom : L"";
}

// An index out of range gives 0, which differs from the initial count of 5 held by the three valid
// entries.
int32_t CStyleOnglet::nGetNbEtatImageSup(int i) const { return i >= 0 && i < 3 ? m_anNbEtatImageSup[i] : 0; }

void CStyleOnglet::SetNbEtatImageSup(int i, int32_t n) {
    if (i >= 0 && i < 3) m_anNbEtatImageSup[i] = n;
}

// ---------------------------------------------------------------------------
// Visits and dump

void CStyleOnglet::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreBas);
}

// The base's version is not called: these two captions are the whole visit.
void CStyleOnglet::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    piVisiteur->vVisiteLibelle(&m_clLibelleInactif);
    piVisiteur->vVisiteLibelle(&m_clLibelleActif);
}

int CStyleOnglet::vnGetTailleStylePourDump(unsigned nFlags) {
    // The base always gets flag 1, whatever the caller passed, because sizeof(CStyleOnglet) below
    // already covers the base part of the object. The caller's own bit 0 is tested only there.
    long n = CStyle::vnGetTailleStylePourDump(1);
    for (const CTString& s : m_asImagesBouton) n += s.nTaille();
    for (const CTString& s : m_asImagesSup) n += s.nTaille();
    n += m_sImageCadreSpin.nTaille() + m_sImageFlecheSpin.nTaille();
    if (!(nFlags & 1)) n += static_cast<long>(sizeof(CStyleOnglet));
    return static_cast<int>(n);
}

// ---------------------------------------------------------------------------
// The record

void CStyleOnglet::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleOnglet::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleOnglet& clStyle) {
    // The order of the writes is the format, and operator>> must follow it step by step. A new
    // field can only go after the last one, with a higher nVERSION and a matching test in the
    // reader.
    clBuffer << static_cast<const CStyle&>(clStyle);
    clBuffer << CStyleOnglet::nVERSION;
    clBuffer << clStyle.m_nMargeX << clStyle.m_nMargeY;
    // The cast selects the plain caption record. The image style that goes with each caption is
    // written separately, in the tail.
    clBuffer << static_cast<const CLibelle&>(clStyle.m_clLibelleInactif);
    clBuffer << static_cast<const CLibelle&>(clStyle.m_clLibelleActif);
    clBuffer << clStyle.m_clCadreBas;
    clBuffer << clStyle.m_clCadreBtnOnglet;
    clBuffer << clStyle.m_asImagesBouton[0];
    clBuffer << clStyle.m_dwFlag1 << clStyle.m_bMode3Image << clStyle.m_bMargeSupplementaire;
    clBuffer << clStyle.m_clLibelleInactif.nGetPosImage();
    // An offset is kept, not a pointer, so it stays valid if the buffer grows while the tail is
    // written. The zero holds the place of the size until the end.
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << clStyle.m_clLibelleInactif.clGetStyleImage();
    clBuffer << clStyle.m_clLibelleActif.clGetStyleImage();
    clBuffer << clStyle.m_bPosIndependanteInactif;
    for (int i = 1; i < CStyleOnglet::nNB_IMAGES_BOUTON; ++i) clBuffer << clStyle.m_asImagesBouton[i];
    clBuffer << clStyle.m_clCouleurSpin << clStyle.m_sImageCadreSpin;
    clBuffer << clStyle.m_dwReglage4;
    // Image 2 comes before image 1 because the fields stand in the order of the versions that
    // added them: 611 for images 0 and 2, 612 for the fifth setting, 613 for image 1. Sorting them
    // by index would make existing records unreadable.
    clBuffer << clStyle.m_asImagesSup[0] << clStyle.m_anNbEtatImageSup[0];
    clBuffer << clStyle.m_asImagesSup[2] << clStyle.m_anNbEtatImageSup[2];
    clBuffer << clStyle.m_dwReglage5;
    clBuffer << clStyle.m_asImagesSup[1] << clStyle.m_anNbEtatImageSup[1];
    clBuffer << clStyle.m_nRetrait << clStyle.m_clCouleurSup;
    clBuffer << clStyle.m_nNbEtatImageSpin << clStyle.m_sImageFlecheSpin;
    // The size counts its own word: with 100 bytes written after it, the value is 104. The reader
    // measures from the same offset.
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleOnglet& clStyle) {
    clBuffer >> static_cast<CStyle&>(clStyle);
    // Taken after the base record, so it marks the start of the tab part only.
    const size_t nDebut = clBuffer.nGetOffset();
    using kvonglet::clLitCouleur;
    using kvonglet::nLitEntier;
    try {
        const uint32_t v = kvstyle::nLitMot(clBuffer, nDebut);
        // Kept for information: the writer does not use it and always writes 616, so an older
        // record that is read and saved again takes the current form.
        clStyle.m_nVersionLueOnglet = static_cast<int32_t>(v);
        clStyle.m_nMargeX = nLitEntier(clBuffer, nDebut);
        clStyle.m_nMargeY = nLitEntier(clBuffer, nDebut);
        clStyle.DeserialiseLibelle(clBuffer, clStyle.m_clLibelleInactif);
        clStyle.DeserialiseLibelle(clBuffer, clStyle.m_clLibelleActif);
        clBuffer >> clStyle.m_clCadreBas;
        clBuffer >> clStyle.m_clCadreBtnOnglet;
        // Each test stands alone, and a field the record lacks keeps the value the object already
        // had. That is the default only on a fresh style: a version 610 record read into a used
        // one leaves its further images as they were.
        if (v >= 601) kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_asImagesBouton[0]);
        if (v >= 602) clStyle.m_dwFlag1 = kvstyle::nLitMot(clBuffer, nDebut);
        if (v >= 603) clStyle.m_bMode3Image = kvstyle::nLitMot(clBuffer, nDebut);
        if (v >= 604) clStyle.m_bMargeSupplementaire = kvstyle::nLitMot(clBuffer, nDebut);
        // Before 605 there is no position and no size word. Reading on would consume data that
        // belongs to whatever follows the record.
        if (v < 605) return clBuffer;

        // The position goes to the inactive caption only.
        clStyle.m_clLibelleInactif.SetPosImage(nLitEntier(clBuffer, nDebut));
        const size_t nDebutTaille = clBuffer.nGetOffset();
        const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
        if (v >= 606) {
            clBuffer >> clStyle.m_clLibelleInactif.clGetStyleImage();
            clBuffer >> clStyle.m_clLibelleActif.clGetStyleImage();
        }
        if (v >= 607) {
            const int32_t b = nLitEntier(clBuffer, nDebut);
            clStyle.m_bPosIndependanteInactif = clStyle.m_bPosIndependanteActif = b;
        }
        if (v >= 608)
            for (int i = 1; i < CStyleOnglet::nNB_IMAGES_BOUTON; ++i)
                kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_asImagesBouton[i]);
        if (v >= 609) {
            clStyle.m_clCouleurSpin = clLitCouleur(clBuffer, nDebut);
            kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_sImageCadreSpin);
        }
        if (v >= 610) clStyle.m_dwReglage4 = kvstyle::nLitMot(clBuffer, nDebut);
        if (v >= 611) {
            kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_asImagesSup[0]);
            clStyle.m_anNbEtatImageSup[0] = nLitEntier(clBuffer, nDebut);
            kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_asImagesSup[2]);
            clStyle.m_anNbEtatImageSup[2] = nLitEntier(clBuffer, nDebut);
        }
        if (v >= 612) clStyle.m_dwReglage5 = kvstyle::nLitMot(clBuffer, nDebut);
        if (v >= 613) {
            kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_asImagesSup[1]);
            clStyle.m_anNbEtatImageSup[1] = nLitEntier(clBuffer, nDebut);
        }
        if (v >= 614) clStyle.m_nRetrait = nLitEntier(clBuffer, nDebut);
        if (v >= 615) clStyle.m_clCouleurSup = clLitCouleur(clBuffer, nDebut);
        if (v >= 616) {
            clStyle.m_nNbEtatImageSpin = nLitEntier(clBuffer, nDebut);
            kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_sImageFlecheSpin);
        }
        // Must stay after the last known field. If a newer writer added 4 bytes, the size exceeds
        // what was read by 4 and the reader moves past them.
        kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    } catch (const CXError&) {
        // A nested record that failed (caption, frame, image style) ends the
        // record there: nothing after it is read as this record.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw;
    }
    return clBuffer;
}
