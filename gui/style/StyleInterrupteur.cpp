// The check-box and radio-button style: defaults, copies, visits and the
// record.
#include "gui/style/StyleInterrupteur.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"

// Named: the area's sources are compiled in unity batches.
namespace kvinterrupteur {

uint8_t nLitOctet(CKVBuffer& clBuffer, size_t nDebut) {
    uint8_t n = 0;
    if (!clBuffer.Get(&n, 1)) kvstyle::ThrowCourt(clBuffer, nDebut, 1);
    return n;
}

int32_t nLitEntier(CKVBuffer& clBuffer, size_t nDebut) {
    return static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
}

CCouleur clLitCouleur(CKVBuffer& clBuffer, size_t nDebut) { return CCouleur(kvstyle::nLitMot(clBuffer, nDebut)); }

}  // namespace kvinterrupteur

// ---------------------------------------------------------------------------
// Life

CStyleInterrupteur::CStyleInterrupteur(IContextePolice* piContexte)
    : CStyle(piContexte),
      m_clCadreInterne(CADRE_FOND, 0),
      m_clLibelleOption(piContexte),
      m_clCadreSelection(CADRE_FOND, 0),
      m_clLibelleSelection(piContexte) {
    m_clCadreSelection.SetCouleurFond(CCouleur::SysSelected);
    m_clCadreSelection.SetCouleurs(CCouleur::SysSelectedText, CCouleur::SysSelectedText);
    m_clLibelleSelection.SetMultiligne(true);
    m_clLibelleSelection.SetGereEtCommercial(false);
}

CStyleInterrupteur& CStyleInterrupteur::operator=(const CStyleInterrupteur& cl) {
    if (this == &cl) return *this;
    CStyle::operator=(cl);
    m_eStyleCoche = cl.m_eStyleCoche;
    m_dwFlag1 = cl.m_dwFlag1;
    m_clLibelleSelection.CopieFrom(cl.m_clLibelleSelection);
    m_clCadreSelection.CopieFrom(&cl.m_clCadreSelection);
    return *this;
}

CStyleInterrupteur::~CStyleInterrupteur() = default;

void CStyleInterrupteur::CopiePourColonne(const CStyleInterrupteur& cl) {
    if (this == &cl) return;
    m_eStyleCoche = cl.m_eStyleCoche;
    m_clCouleurCoche = cl.m_clCouleurCoche;
    m_clFondCase = cl.m_clFondCase;
    m_clClair = cl.m_clClair;
    m_clFonce = cl.m_clFonce;
    m_sImage = cl.pszGetNomImage();
}

ICadre* CStyleInterrupteur::pIGetCadreInterne() {
    return static_cast<ICadre*>(m_clCadreInterne.pIQueryInterface());
}

// ---------------------------------------------------------------------------
// Visits and dump

void CStyleInterrupteur::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreInterne);
    piVisiteur->vVisiteCadre(&m_clCadreSelection);
}

void CStyleInterrupteur::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    piVisiteur->vVisiteLibelle(&m_clLibelleOption);
    piVisiteur->vVisiteLibelle(&m_clLibelleSelection);
}

int CStyleInterrupteur::vnGetTailleStylePourDump(unsigned nFlags) {
    int n = CStyle::vnGetTailleStylePourDump(1) + static_cast<int>(m_sImage.nTaille());
    if (!(nFlags & 1)) n += static_cast<int>(sizeof(CStyleInterrupteur));
    return n;
}

// ---------------------------------------------------------------------------
// The record

void CStyleInterrupteur::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleInterrupteur::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleInterrupteur& clStyle) {
    clBuffer << static_cast<const CStyle&>(clStyle);
    const uint8_t abyEntete[2] = {CStyleInterrupteur::nVERSION, static_cast<uint8_t>(clStyle.m_eStyleCoche)};
    clBuffer.Set(abyEntete, 2);
    clBuffer << clStyle.m_clCadreInterne;
    clBuffer << clStyle.m_clCouleurCoche << clStyle.m_clFondCase;
    clBuffer << clStyle.m_clLibelleOption;
    clBuffer << clStyle.m_clClair << clStyle.m_clFonce;
    clBuffer << clStyle.m_dwFlag1;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << clStyle.m_clCadreSelection;
    clBuffer << clStyle.m_clLibelleSelection;
    for (int32_t n : clStyle.m_anReglages) clBuffer << n;
    clBuffer << static_cast<const CStyleImage&>(clStyle.m_clStyleImageBandeau);
    clBuffer << clStyle.m_nNbEtapeBandeau;
    clBuffer << clStyle.m_clCouleurBandeau;
    clBuffer << clStyle.m_sImage;
    clBuffer << clStyle.m_clCouleur2;
    clBuffer << static_cast<int32_t>(clStyle.m_rReglage.left) << static_cast<int32_t>(clStyle.m_rReglage.top)
             << static_cast<int32_t>(clStyle.m_rReglage.right) << static_cast<int32_t>(clStyle.m_rReglage.bottom);
    clBuffer << clStyle.m_anReglages2[0] << clStyle.m_anReglages2[1];
    clBuffer << clStyle.m_nDernierReglage;
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleInterrupteur& clStyle) {
    clBuffer >> static_cast<CStyle&>(clStyle);
    const size_t nDebut = clBuffer.nGetOffset();
    try {
        const uint8_t c = kvinterrupteur::nLitOctet(clBuffer, nDebut);
        int nVersion = c;
        if (c <= CStyleInterrupteur::nOCTET_MAX_SANS_VERSION && c != 10) {
            // No version byte: this byte is the check-mark style.
            clBuffer.SeekNoResize(-1, CKVBuffer::eBUFFER_SEEK_COURANT);
            nVersion = 0;
        }
        clStyle.m_nVersionLueInterrupteur = nVersion;
        clStyle.m_eStyleCoche = kvinterrupteur::nLitOctet(clBuffer, nDebut);
        clBuffer >> clStyle.m_clCadreInterne;
        clStyle.m_clCouleurCoche = kvinterrupteur::clLitCouleur(clBuffer, nDebut);
        clStyle.m_clFondCase = kvinterrupteur::clLitCouleur(clBuffer, nDebut);
        clStyle.DeserialiseLibelle(clBuffer, clStyle.m_clLibelleOption);
        // Records that do not carry the image zone width get 64.
        clStyle.m_anReglages[2] = CStyleInterrupteur::nLARGEUR_ZONE_IMAGE_DEFAUT;
        if (nVersion == 0) return clBuffer;

        clStyle.m_clClair = kvinterrupteur::clLitCouleur(clBuffer, nDebut);
        clStyle.m_clFonce = kvinterrupteur::clLitCouleur(clBuffer, nDebut);
        if (nVersion >= 16) clStyle.m_dwFlag1 = kvstyle::nLitMot(clBuffer, nDebut);
        if (nVersion < 17) return clBuffer;

        const size_t nDebutTaille = clBuffer.nGetOffset();
        const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
        clBuffer >> clStyle.m_clCadreSelection;
        clStyle.DeserialiseLibelle(clBuffer, clStyle.m_clLibelleSelection);
        for (int32_t& n : clStyle.m_anReglages) n = kvinterrupteur::nLitEntier(clBuffer, nDebut);
        // Writers up to 22 stored a value there that no longer means anything.
        if (nVersion <= 22) clStyle.m_anReglages[0] = 0;
        clBuffer >> static_cast<CStyleImage&>(clStyle.m_clStyleImageBandeau);
        if (nVersion >= 18) clStyle.m_nNbEtapeBandeau = kvinterrupteur::nLitEntier(clBuffer, nDebut);
        if (nVersion >= 19) clStyle.m_clCouleurBandeau = kvinterrupteur::clLitCouleur(clBuffer, nDebut);
        if (nVersion >= 20) kvstyle::LitTexte(clBuffer, nDebut, clStyle.m_sImage);
        if (nVersion >= 21) {
            clStyle.m_clCouleur2 = kvinterrupteur::clLitCouleur(clBuffer, nDebut);
            clStyle.m_rReglage.left = kvinterrupteur::nLitEntier(clBuffer, nDebut);
            clStyle.m_rReglage.top = kvinterrupteur::nLitEntier(clBuffer, nDebut);
            clStyle.m_rReglage.right = kvinterrupteur::nLitEntier(clBuffer, nDebut);
            clStyle.m_rReglage.bottom = kvinterrupteur::nLitEntier(clBuffer, nDebut);
            clStyle.m_anReglages2[0] = kvinterrupteur::nLitEntier(clBuffer, nDebut);
        }
        if (nVersion >= 22) clStyle.m_anReglages2[1] = kvinterrupteur::nLitEntier(clBuffer, nDebut);
        if (nVersion >= 24) clStyle.m_nDernierReglage = kvinterrupteur::nLitEntier(clBuffer, nDebut);
        kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    } catch (const CXError&) {
        // A nested record that failed (frame, caption, image style) ends the
        // record there, whatever its reader left: nothing after it is read
        // as this record.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw;
    }
    return clBuffer;
}
