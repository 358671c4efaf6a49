// The progress-bar style: defaults, binding, copy and the record.
#include "gui/style/StyleJauge.h"

#include <climits>
#include <initializer_list>

#include "base/serial/KVBuffer.h"
#include "gui/valeurs/LogFont96.h"

// The area is compiled in unity batches: the file's helpers keep a namespace of their own.
namespace kvstylejauge {
namespace {

const CStyleJauge::STCrochetsJauge* g_pstCrochetsJauge = nullptr;

// A 64-bit real of the record; a record cut short ends like every other.
double dLitReel(CKVBuffer& clBuffer, size_t nDebut) {
    double d = 0;
    if (!clBuffer.Get(&d, sizeof d)) kvstyle::ThrowCourt(clBuffer, nDebut, sizeof d);
    return d;
}

int32_t nLitEntier(CKVBuffer& clBuffer, size_t nDebut) { return static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut)); }

// An image name of the dial, checked against the bytes left before it is kept.
void LitNomImage(CKVBuffer& clBuffer, size_t nDebut, CImagePourProp& clImage) {
    CTString s;
    kvstyle::LitTexte(clBuffer, nDebut, s);
    clImage.SetNomImage(s.pszGet() ? s.pszGet() : L"");
}

void DefinitDegrade(CFondDegrade& cl, CCouleur clDebut, CCouleur clFin) {
    cl.SetCouleurDebut(clDebut);
    cl.SetCouleurFin(clFin);
    cl.SetCouleurDebutReference(clDebut);
    cl.SetCouleurFinReference(clFin);
}

}  // namespace
}  // namespace kvstylejauge

void CStyleJauge::s_SetCrochetsJauge(const STCrochetsJauge* pst) { kvstylejauge::g_pstCrochetsJauge = pst; }

const CStyleJauge::STCrochetsJauge* CStyleJauge::s_pstGetCrochetsJauge() { return kvstylejauge::g_pstCrochetsJauge; }

// ---------------------------------------------------------------------------
// Life

CStyleJauge::CStyleJauge(IContextePolice* piContexte)
    : CStyle(piContexte),
      m_pclStyleImageFond(new CStyleImageNew),
      m_pclStyleImageCurseur(new CStyleImageNew),
      m_clLibelleTexte(piContexte),
      m_clCouleurFondu(CCouleur::Vert),
      m_clCouleurJauge(CCouleur::SysSelected),
      m_clCouleurJaugeNeg(CCouleur::Rouge),
      m_clCouleurOrigine(CCouleur::Bleu),
      m_clLibelleGraduation(piContexte),
      m_clCouleurGraduation(CCouleur::Noir),
      m_clCouleurGraduation2(CCouleur::Gris),
      m_clCouleurAiguille(CCouleur::Rouge),
      m_clCouleurCentre(CCouleur::Sys3DFonce) {
    m_clCadreLibelle.SetStyle(CADRE_FOND);
    m_clCadreJauge.SetStyle(CADRE_FOND);
    kvstylejauge::DefinitDegrade(m_clFondDegrade, CCouleur::SysSelected, CCouleur::Blanc);
    m_clFondDegrade.SetAngle(90);
    kvstylejauge::DefinitDegrade(m_clDegradeLCD, CCouleur::Vert, CCouleur::Rouge);
    m_clDegradeLCD.SetNbCouleur(2);
    m_clImageFondCadran.clGetStyle().SetMode(static_cast<eIMG_MODE>(nMODE_IMAGE_CADRAN));
    m_clImageSurCadran.clGetStyle().SetMode(static_cast<eIMG_MODE>(nMODE_IMAGE_CADRAN));
    m_clCadreCadran.SetStyle(CADRE_LIGNE);
    m_clCadreCadran.SetCouleurs(CCouleur::Noir, CCouleur::Noir);
}

CStyleJauge& CStyleJauge::operator=(const CStyleJauge& cl) {
    if (this != &cl) CopieFrom(cl);
    return *this;
}

CStyleJauge::~CStyleJauge() {
    m_pclStyleImageCurseur->nRelease();
    m_pclStyleImageFond->nRelease();
}

// ---------------------------------------------------------------------------
// Binding, visits, dump

void CStyleJauge::Init(CFenCommun* pclChamp) {
    CStyle::Init(pclChamp);
    m_pclChamp = pclChamp;
    for (CImagePourProp* pcl : {&m_clImageCentre, &m_clImageFondCadran, &m_clImageSurCadran, &m_clImageAiguille})
        pcl->SetParentPourChargement(pclChamp);
}

void CStyleJauge::vLibereChamp() {
    CStyle::vLibereChamp();
    // The control goes: nothing may load through it any more.
    m_pclChamp = nullptr;
    for (CImagePourProp* pcl : {&m_clImageCentre, &m_clImageFondCadran, &m_clImageSurCadran, &m_clImageAiguille})
        pcl->SetParentPourChargement(nullptr);
}

void CStyleJauge::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreJauge);
    piVisiteur->vVisiteCadre(&m_clCadreCadran);
}

void CStyleJauge::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    piVisiteur->vVisiteLibelle(&m_clLibelleTexte);
    piVisiteur->vVisiteLibelle(&m_clLibelleGraduation);
}

int CStyleJauge::vnGetTailleStylePourDump(unsigned nFlags) {
    int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    if (!(nFlags & 1)) n += static_cast<int>(sizeof(CStyleJauge));
    return n;
}

// ---------------------------------------------------------------------------
// Accessors

ICadre* CStyleJauge::PIGetCadreJauge() { return static_cast<ICadre*>(m_clCadreJauge.pIQueryInterface()); }

IStyleImage* CStyleJauge::PIGetStyleImageFond() {
    return static_cast<IStyleImage*>(m_pclStyleImageFond->pIQueryInterface());
}

IStyleImage* CStyleJauge::PIGetStyleImageCurseur() {
    return static_cast<IStyleImage*>(m_pclStyleImageCurseur->pIQueryInterface());
}

IFondDegrade* CStyleJauge::piGetFondDegrade() { return static_cast<IFondDegrade*>(m_clFondDegrade.pIQueryInterface()); }

IFondDegrade* CStyleJauge::piGetDegradeLCD() { return static_cast<IFondDegrade*>(m_clDegradeLCD.pIQueryInterface()); }

IDecor9Images* CStyleJauge::piGet9ImagesJaugeBarre() {
    return static_cast<IDecor9Images*>(m_cl9ImagesBarre.pIQueryInterface());
}

IDecor9Images* CStyleJauge::piGet9ImagesJaugeBarreFond() {
    return static_cast<IDecor9Images*>(m_cl9ImagesFond.pIQueryInterface());
}

void CStyleJauge::SetPoliceLibelle(const CLogFont96& st) {
    m_clLibelleTexte.SetPoliceLibelle(st);
    m_clLibelleGraduation.SetPoliceLibelle(st);
}

void CStyleJauge::SetPoliceLibelle(const tagLOGFONTW& st) { m_clLibelleTexte.SetPoliceLibelle(st); }

void CStyleJauge::GetPoliceLibelle(tagLOGFONTW* pst) const {
    if (pst) m_clLibelleTexte.GetPoliceLibelle(pst);
}

void CStyleJauge::GetPoliceLibelle96(CLogFont96* pst) const {
    if (pst) m_clLibelleTexte.clGetPolice().GetLogFont(pst);
}

void CStyleJauge::GetCouleurJauge(CCouleur* pclJauge, CCouleur* pclNegatif, CCouleur* pclOrigine) const {
    if (pclJauge) *pclJauge = m_clCouleurJauge;
    if (pclNegatif) *pclNegatif = m_clCouleurJaugeNeg;
    if (pclOrigine) *pclOrigine = m_clCouleurOrigine;
}

void CStyleJauge::SetCouleurJauge(CCouleur clJauge, CCouleur clNegatif, CCouleur clOrigine) {
    m_clCouleurJauge = clJauge;
    m_clCouleurJaugeNeg = clNegatif;
    m_clCouleurOrigine = clOrigine;
}

double CStyleJauge::dGetFacteurRayonCentre() const {
    return m_dFacteurRayonCentre == dFACTEUR_RAYON_CENTRE_ABSENT ? dFACTEUR_RAYON_CENTRE_DEFAUT : m_dFacteurRayonCentre;
}

// ---------------------------------------------------------------------------
// Copy

void CStyleJauge::CopieFrom(const CStyleJauge& cl) {
    if (this == &cl) return;
    m_clCadreLibelle.CopieFrom(&cl.m_clCadreLibelle);
    m_bUseXPTheme = cl.m_bUseXPTheme;
    m_clCouleurJauge = cl.m_clCouleurJauge;
    m_clCouleurJaugeNeg = cl.m_clCouleurJaugeNeg;
    m_clCouleurOrigine = cl.m_clCouleurOrigine;
    m_nValeurStockee = cl.m_nValeurStockee;
    m_clCadreJauge.CopieFrom(&cl.m_clCadreJauge);
    m_pclStyleImageFond->CopyFrom(cl.m_pclStyleImageFond);
    m_pclStyleImageCurseur->CopyFrom(cl.m_pclStyleImageCurseur);
    m_clLibelleTexte.clGetPolice() = cl.m_clLibelleTexte.clGetPolice();
    m_bTexteSurJauge = cl.m_bTexteSurJauge;
    m_bInverseTexte = cl.m_bInverseTexte;
    m_bDegrade = cl.m_bDegrade;
    m_clFondDegrade.CopieFrom(&cl.m_clFondDegrade);
    m_bFondu = cl.m_bFondu;
    m_clCouleurFondu = cl.m_clCouleurFondu;
    m_dAngleMin = cl.m_dAngleMin;
    m_dAngleMax = cl.m_dAngleMax;
    m_nFormeAiguille = cl.m_nFormeAiguille;
    m_bReliefAiguille = cl.m_bReliefAiguille;
    m_nFlagsGraduation = cl.m_nFlagsGraduation;
    m_clLibelleGraduation.CopieFrom(cl.m_clLibelleGraduation);
    m_clCouleurGraduation = cl.m_clCouleurGraduation;
    m_clCouleurGraduation2 = cl.m_clCouleurGraduation2;
    m_clCouleurAiguille = cl.m_clCouleurAiguille;
    m_clCouleurCentre = cl.m_clCouleurCentre;
    m_nLargeurAiguille = cl.m_nLargeurAiguille;
    m_clDegradeLCD.CopieFrom(&cl.m_clDegradeLCD);
    m_dCoefAiguille = cl.m_dCoefAiguille;
    m_dCoefQueue = cl.m_dCoefQueue;
    m_dCoefRayonGraduation = cl.m_dCoefRayonGraduation;
    m_nRayonCentreAncien = cl.m_nRayonCentreAncien;
    m_dFacteurRayonCentre = cl.dGetFacteurRayonCentre();
    m_clImageCentre.CopieFrom(cl.m_clImageCentre);
    m_clImageFondCadran.CopieFrom(cl.m_clImageFondCadran);
    m_clImageSurCadran.CopieFrom(cl.m_clImageSurCadran);
    m_clCadreCadran.CopieFrom(&cl.m_clCadreCadran);
    m_nCentreX = cl.m_nCentreX;
    m_nCentreY = cl.m_nCentreY;
    m_dCoefSegmentLCD = cl.m_dCoefSegmentLCD;
}

// ---------------------------------------------------------------------------
// The dial block

bool CStyleJauge::_bEcritBlocCadranVide() const {
    if (!m_pclChamp) return false;
    const bool bCadran = kvstylejauge::g_pstCrochetsJauge && kvstylejauge::g_pstCrochetsJauge->pfnEstJaugeCirculaire &&
                         kvstylejauge::g_pstCrochetsJauge->pfnEstJaugeCirculaire(m_pclChamp);
    // The graduation font's word after its custom font number is 1 from
    // construction, and nothing in this module changes it: a control that
    // is not a dial always gets the empty block.
    return !bCadran;
}

void CStyleJauge::SerializeParamCadran(CKVBuffer& clBuffer) const {
    if (_bEcritBlocCadranVide()) {
        clBuffer << uint32_t(0);
        return;
    }
    clBuffer << uint32_t(1);
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << m_dAngleMin << m_dAngleMax;
    clBuffer << m_nFormeAiguille << static_cast<uint32_t>(m_bReliefAiguille) << m_nFlagsGraduation;
    clBuffer << m_clLibelleGraduation;
    clBuffer << m_clCouleurGraduation << m_clCouleurGraduation2 << m_clCouleurAiguille << m_clCouleurCentre;
    clBuffer << m_nLargeurAiguille;
    clBuffer << m_clDegradeLCD;
    clBuffer << m_dCoefAiguille << m_dCoefQueue << m_dCoefRayonGraduation << m_nRayonCentreAncien;
    clBuffer << m_clImageCentre << m_clImageFondCadran << m_clImageSurCadran << m_clImageAiguille;
    clBuffer << m_clCadreCadran << m_nCentreX << m_nCentreY;
    clBuffer << dGetFacteurRayonCentre() << m_dCoefSegmentLCD;
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
}

void CStyleJauge::DeserializeParamCadran(CKVBuffer& clBuffer, int32_t nVersion, size_t nDebut) {
    if (kvstyle::nLitMot(clBuffer, nDebut) == 0) return;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    m_dAngleMin = kvstylejauge::dLitReel(clBuffer, nDebut);
    m_dAngleMax = kvstylejauge::dLitReel(clBuffer, nDebut);
    m_nFormeAiguille = kvstylejauge::nLitEntier(clBuffer, nDebut);
    m_bReliefAiguille = kvstylejauge::nLitEntier(clBuffer, nDebut);
    m_nFlagsGraduation = kvstyle::nLitMot(clBuffer, nDebut);
    DeserialiseLibelle(clBuffer, m_clLibelleGraduation);
    m_clCouleurGraduation = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    m_clCouleurGraduation2 = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    m_clCouleurAiguille = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    m_clCouleurCentre = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    m_nLargeurAiguille = kvstylejauge::nLitEntier(clBuffer, nDebut);
    clBuffer >> m_clDegradeLCD;
    m_dCoefAiguille = kvstylejauge::dLitReel(clBuffer, nDebut);
    m_dCoefQueue = kvstylejauge::dLitReel(clBuffer, nDebut);
    m_dCoefRayonGraduation = kvstylejauge::dLitReel(clBuffer, nDebut);
    m_nRayonCentreAncien = kvstylejauge::nLitEntier(clBuffer, nDebut);
    kvstylejauge::LitNomImage(clBuffer, nDebut, m_clImageCentre);
    kvstylejauge::LitNomImage(clBuffer, nDebut, m_clImageFondCadran);
    kvstylejauge::LitNomImage(clBuffer, nDebut, m_clImageSurCadran);
    kvstylejauge::LitNomImage(clBuffer, nDebut, m_clImageAiguille);
    clBuffer >> m_clCadreCadran;
    m_nCentreX = kvstylejauge::nLitEntier(clBuffer, nDebut);
    m_nCentreY = kvstylejauge::nLitEntier(clBuffer, nDebut);
    // Before 20 the centre circle had a radius in pixels only: the dial
    // view migrates it from the marker.
    m_dFacteurRayonCentre = nVersion >= 20 ? kvstylejauge::dLitReel(clBuffer, nDebut) : dFACTEUR_RAYON_CENTRE_ABSENT;
    if (nVersion >= 21) m_dCoefSegmentLCD = kvstylejauge::dLitReel(clBuffer, nDebut);
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
}

// ---------------------------------------------------------------------------
// The record

void CStyleJauge::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleJauge::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleJauge& clStyle) {
    clBuffer << static_cast<const CStyle&>(clStyle);
    clBuffer << CStyleJauge::nVERSION;
    clBuffer << clStyle.m_nValeurStockee;
    clBuffer << clStyle.m_clCadreJauge;
    clBuffer << static_cast<const CStyleImage&>(*clStyle.m_pclStyleImageFond);
    clBuffer << static_cast<const CStyleImage&>(*clStyle.m_pclStyleImageCurseur);
    clBuffer << clStyle.m_clLibelleTexte.clGetPolice();
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << static_cast<uint32_t>(clStyle.m_bTexteSurJauge) << static_cast<uint32_t>(clStyle.m_bInverseTexte)
             << static_cast<uint32_t>(clStyle.m_bDegrade);
    if (clStyle.m_bDegrade) clBuffer << clStyle.m_clFondDegrade;
    clBuffer << static_cast<uint32_t>(clStyle.m_bFondu) << clStyle.m_clCouleurFondu;
    clBuffer << static_cast<int32_t>(clStyle.m_clLibelleTexte.eGetHAlign())
             << static_cast<int32_t>(clStyle.m_clLibelleTexte.eGetVAlign());
    clStyle.SerializeParamCadran(clBuffer);
    clBuffer << static_cast<uint32_t>(clStyle.m_b9ImagesBarre);
    if (clStyle.m_b9ImagesBarre) clBuffer << clStyle.m_cl9ImagesBarre;
    clBuffer << static_cast<uint32_t>(clStyle.m_b9ImagesFond);
    if (clStyle.m_b9ImagesFond) clBuffer << clStyle.m_cl9ImagesFond;
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    clBuffer << clStyle.m_clCouleurJauge << clStyle.m_clCouleurJaugeNeg << clStyle.m_clCouleurOrigine;
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleJauge& clStyle) {
    clBuffer >> static_cast<CStyle&>(clStyle);
    const size_t nDebut = clBuffer.nGetOffset();
    const uint32_t nMot = kvstyle::nLitMot(clBuffer, nDebut);
    auto litTete = [&] {
        clBuffer >> clStyle.m_clCadreJauge;
        clBuffer >> static_cast<CStyleImage&>(*clStyle.m_pclStyleImageFond);
        clBuffer >> static_cast<CStyleImage&>(*clStyle.m_pclStyleImageCurseur);
        clStyle.DeserialisePolice(clBuffer, clStyle.m_clLibelleTexte.clGetPolice());
    };
    auto litCouleurs = [&] {
        clStyle.m_clCouleurJauge = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
        clStyle.m_clCouleurJaugeNeg = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
        clStyle.m_clCouleurOrigine = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    };
    if (nMot <= CStyleJauge::nMOT_MAX_SANS_VERSION) {
        // The oldest form: the word is the stored value.
        clStyle.m_nValeurStockee = static_cast<int32_t>(nMot);
        litTete();
        litCouleurs();
        return clBuffer;
    }
    // Every later version is read: a newer writer's additions sit inside
    // the sized part, which the size skips.
    const int32_t nVersion = nMot > INT32_MAX ? INT32_MAX : static_cast<int32_t>(nMot);
    clStyle.m_nValeurStockee = kvstylejauge::nLitEntier(clBuffer, nDebut);
    litTete();
    if (nVersion >= 17) {
        const size_t nDebutTaille = clBuffer.nGetOffset();
        const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
        clStyle.m_bTexteSurJauge = kvstylejauge::nLitEntier(clBuffer, nDebut);
        clStyle.m_bInverseTexte = kvstylejauge::nLitEntier(clBuffer, nDebut);
        clStyle.m_bDegrade = kvstylejauge::nLitEntier(clBuffer, nDebut);
        if (clStyle.m_bDegrade) clBuffer >> clStyle.m_clFondDegrade;
        clStyle.m_bFondu = kvstylejauge::nLitEntier(clBuffer, nDebut);
        clStyle.m_clCouleurFondu = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
        if (nVersion >= 18) {
            const int32_t nH = kvstylejauge::nLitEntier(clBuffer, nDebut);
            const int32_t nV = kvstylejauge::nLitEntier(clBuffer, nDebut);
            clStyle.m_clLibelleTexte.SetAlign(static_cast<EVAlign>(nV), static_cast<EHAlign>(nH));
        }
        if (nVersion >= 19) clStyle.DeserializeParamCadran(clBuffer, nVersion, nDebut);
        if (nVersion >= 22) {
            clStyle.m_b9ImagesBarre = kvstylejauge::nLitEntier(clBuffer, nDebut);
            if (clStyle.m_b9ImagesBarre) clBuffer >> clStyle.m_cl9ImagesBarre;
        }
        if (nVersion >= 23) {
            clStyle.m_b9ImagesFond = kvstylejauge::nLitEntier(clBuffer, nDebut);
            if (clStyle.m_b9ImagesFond) clBuffer >> clStyle.m_cl9ImagesFond;
        }
        kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    }
    litCouleurs();
    return clBuffer;
}
