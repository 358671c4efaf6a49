// The edit style and the token style: defaults, the cue-text caption, the
// picture button, the token style made on demand, binding, visits and both
// records.
#include "gui/style/StyleSaisie.h"

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"

// A named namespace: the sources are compiled in unity batches.
namespace kvsaisie {

using kvstyle::LitImbrique;

constexpr CCouleur clORANGE_JETON = CCouleur(0xFF8000);

}  // namespace kvsaisie

// ---------------------------------------------------------------------------
// Token style

CStyleJeton::CStyleJeton(IContextePolice* piContexte) : CCadreLibelle(piContexte) { InitAuStyleParDefaut(); }

CStyleJeton::~CStyleJeton() {
    if (m_piImageCroix) m_piImageCroix->Release();
}

void CStyleJeton::InitAuStyleParDefaut() {
    SetStyle(CADRE_ARRONDI_2);
    SetArrondiAvecAntiAlias(true);
    SetDiametreArrondiXY(8, 8);
    SetCouleurFond(kvsaisie::clORANGE_JETON);
    SetCouleurs(kvsaisie::clORANGE_JETON, kvsaisie::clORANGE_JETON);
    SetPresenceLibelle(1);
    SetPosLibelle(POSLIB_INTERIEUR_COTE);
    m_clLibelle.SetCouleur(CCouleur(0xFFFFFF));
    m_clFondSelection = CCouleur::Automatique;
}

bool CStyleJeton::bEstStyleParDefaut() const {
    const CStyleJeton clDefaut(m_piContextePolice);
    return m_eStyle == clDefaut.m_eStyle && m_nLargeurArrondi == clDefaut.m_nLargeurArrondi &&
           m_clFond.nGetValeur() == clDefaut.m_clFond.nGetValeur() &&
           m_clClair.nGetValeur() == clDefaut.m_clClair.nGetValeur() &&
           m_clFonce.nGetValeur() == clDefaut.m_clFonce.nGetValeur() &&
           m_clFondSelection.nGetValeur() == CCouleur::Automatique.nGetValeur() && *pszGetNomImageCroix() == 0;
}

void CStyleJeton::CopieFromJ(const CStyleJeton& cl) {
    if (this == &cl) return;
    CopieFrom(static_cast<const CCadreLibelle*>(&cl));
    m_clFondSelection = cl.m_clFondSelection;
    m_sImageCroix = cl.pszGetNomImageCroix();
    m_nNbEtatCroix = cl.m_nNbEtatCroix;
    m_rMargeExterne = cl.m_rMargeExterne;
    m_rMargeInterne = cl.m_rMargeInterne;
}

void CStyleJeton::InitChampUser(CFenCommun* pclChamp, unsigned nFlags) {
    SetChampUserPNT(pclChamp, nullptr, nFlags);
    ChargeImageJeton(pclChamp);
}

void CStyleJeton::ChargeImageJeton(CFenCommun* pclChamp) {
    if (m_piImageCroix) {
        m_piImageCroix->Release();
        m_piImageCroix = nullptr;
    }
    if (*pszGetNomImageCroix() == 0 || !pclChamp) return;
    const CCadre::STCrochetsUtilisateur* pst = CCadre::s_pstGetCrochetsUtilisateur();
    if (!pst || !pst->pfnChargeImagePNT) return;
    IImagePNT* pi = nullptr;
    if (pst->pfnChargeImagePNT(pclChamp, pszGetNomImageCroix(), &pi, tagSIZE{0, 0}, 0, -1)) m_piImageCroix = pi;
    else if (pi)
        pi->Release();
}

tagRECT CStyleJeton::stGetReduitCadreExterne() const {
    const tagRECT& r = m_rMargeExterne;
    return tagRECT{nConvertKVVersAPI(r.left), nConvertKVVersAPI(r.top), nConvertKVVersAPI(r.right),
                   nConvertKVVersAPI(r.bottom)};
}

tagRECT CStyleJeton::stGetReduitCadreInterne() const {
    const tagRECT& r = m_rMargeInterne;
    return tagRECT{nConvertKVVersAPI(r.left), nConvertKVVersAPI(r.top), nConvertKVVersAPI(r.right),
                   nConvertKVVersAPI(r.bottom)};
}

void CStyleJeton::Ecrit(CKVBuffer& clBuffer) const {
    clBuffer << nVERSION;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << static_cast<const CCadreLibelle&>(*this);
    clBuffer << nCOULEUR_NON_DEFINIE;
    clBuffer << m_sImageCroix;
    clBuffer << m_nNbEtatCroix;
    clBuffer << m_clFondSelection;
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
}

void CStyleJeton::Lit(CKVBuffer& clBuffer, CStyle* pclStyle) {
    const size_t nDebut = clBuffer.nGetOffset();
    const int32_t nVersion = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    if (pclStyle) pclStyle->DeserialiseCadreLibelle(clBuffer, *this);
    else DeserialiseCadreLibelle(clBuffer, static_cast<EFlagMigre20>(1), nullptr);
    kvstyle::nLitMot(clBuffer, nDebut);  // a colour that is not set
    kvstyle::LitTexte(clBuffer, nDebut, m_sImageCroix);
    m_nNbEtatCroix = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    if (nVersion >= 2) m_clFondSelection = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleJeton& clJeton) {
    clJeton.Ecrit(clBuffer);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleJeton& clJeton) {
    clJeton.Lit(clBuffer, nullptr);
    return clBuffer;
}

// ---------------------------------------------------------------------------
// Edit style: life

CStyleSaisie::CStyleSaisie(IContextePolice* piContexte)
    : CStyle(piContexte),
      m_clPoliceSaisie(piContexte),
      m_clCadreSaisie(CADRE_AUCUN, 0),
      m_clStyleAscenseur(piContexte) {
    m_clPoliceSaisie.SetCouleur(CCouleur::SysTexte);
    m_clCadreSaisie.SetStyle(static_cast<STYLE_CADRE>(5));
    m_clCadreSaisie.SetCouleurFond(CCouleur::Transparent);
    m_clCadrePicto.SetStyle(CADRE_FOND);
    m_clCadrePicto.SetCouleurFond(CCouleur::Transparent);
    SetIdBitmap(nRESSOURCE_PICTO, 0);
    m_clCadreLibelle.SetStyle(CADRE_FOND);
    m_clCadreLibelle.SetPosLibelle(POSLIB_EXTERIEUR_COTE);
    m_clCadreLibelle.SetAlignLibelle(VALIGN_CENTRE, HALIGN_GAUCHE);
    m_clCadreLibelle.SetExclusionClipping(true);
}

CStyleSaisie::CStyleSaisie(const CStyleSaisie& cl, STCopie st)
    : CStyle(cl, st),
      m_clPoliceSaisie(cl.m_clPoliceSaisie),
      m_clCadreSaisie(cl.m_clCadreSaisie),
      m_clFondSaisie(cl.m_clFondSaisie),
      m_clStyleAscenseur(cl.m_piContextePolice),
      m_bTexteConseilPerso(cl.m_bTexteConseilPerso),
      m_nRetraitGauche(cl.m_nRetraitGauche),
      m_nReserve(cl.m_nReserve),
      m_clCadrePicto(cl.m_clCadrePicto),
      m_bLibelleCommeConseil(cl.m_bLibelleCommeConseil),
      m_nRetraitDroit(cl.m_nRetraitDroit),
      m_bCouleurTexteConseil(cl.m_bCouleurTexteConseil) {
    CKVBuffer clBuffer;
    cl.m_clStyleAscenseur.Serialize(clBuffer);
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    m_clStyleAscenseur.DeSerialize(clBuffer);
    if (cl.m_pclLibelleConseil) {
        m_pclLibelleConseil = new CLibelleNew(cl.m_piContextePolice);
        m_pclLibelleConseil->CopieFrom(*cl.m_pclLibelleConseil);
    }
    if (cl.m_pclJeton) {
        m_pclJeton = new CStyleJeton(cl.m_piContextePolice);
        m_pclJeton->CopieFromJ(*cl.m_pclJeton);
    }
}

CStyle* CStyleSaisie::_vpclCopie() const { return new CStyleSaisie(*this, STCopie{}); }

CStyleSaisie::~CStyleSaisie() {
    _SupprimeJeton();
    if (m_pclLibelleConseil) m_pclLibelleConseil->nRelease();
}

void CStyleSaisie::_SupprimeJeton() {
    delete m_pclJeton;
    m_pclJeton = nullptr;
}

// ---------------------------------------------------------------------------
// Input area, cue text, picture button

void CStyleSaisie::GetPoliceSaisie(tagLOGFONTW* pst) const {
    if (pst) *pst = m_clPoliceSaisie.stGetLogFont();
}

CLibelle* CStyleSaisie::_pclCreeLibelleTexteConseil() {
    if (m_pclLibelleConseil) return m_pclLibelleConseil;
    CLibelle* pcl = new CLibelleNew(m_piContextePolice);
    pcl->SetCouleurFond(m_clFondSaisie);
    pcl->clGetPolice() = m_clPoliceSaisie;
    pcl->clGetPolice().SetItalique(true);
    pcl->SetAlign(VALIGN_CENTRE, HALIGN_GAUCHE);
    pcl->SetMultiligne(false);
    pcl->SetCouleur(CCouleur::GrisFonce);
    m_pclLibelleConseil = pcl;
    return pcl;
}

void CStyleSaisie::SetPersonnaliseTexteConseil(int b) {
    m_bTexteConseilPerso = b;
    if (b) _pclCreeLibelleTexteConseil();
}

ILibelle* CStyleSaisie::piGetStyleTexteConseil() {
    if (!m_bTexteConseilPerso) return nullptr;
    return static_cast<ILibelle*>(_pclCreeLibelleTexteConseil()->pIQueryInterface());
}

void CStyleSaisie::SetIdBitmap(int nId, int nType) {
    m_clCadrePicto.SetImagePictoDansRes(nId, nType, m_clPoliceSaisie.clGetCouleur());
}

// ---- Right indent and cue-text colour ----
void CStyleSaisie::SetCouleurTexteConseil(CCouleur cl) {
    _pclCreeLibelleTexteConseil()->SetCouleur(cl);
    m_bCouleurTexteConseil = 1;
}

CCouleur CStyleSaisie::clGetCouleurTexteConseil() const {
    if (m_bCouleurTexteConseil && m_pclLibelleConseil) return m_pclLibelleConseil->clGetCouleur();
    return CCouleur::GrisFonce;
}
// ---- end of right indent and cue-text colour ----

ICadre* CStyleSaisie::PIGetCadreBtnCalendrier() { return static_cast<ICadre*>(m_clCadrePicto.pIQueryInterface()); }

void CStyleSaisie::GetMargePictoDroite(tagRECT* pr) const {
    if (pr) *pr = m_clCadrePicto.rGetMarges();
}

// ---------------------------------------------------------------------------
// Tokens

CStyleJeton* CStyleSaisie::pclGetStyleJeton() {
    if (!m_pclJeton) m_pclJeton = new CStyleJeton(m_piContextePolice);
    return m_pclJeton;
}

ICadreLibelle* CStyleSaisie::PIGetCadreJeton() {
    return static_cast<ICadreLibelle*>(pclGetStyleJeton()->pIQueryInterface());
}

const wchar_t* CStyleSaisie::pszGetNomImageCroixJeton() const {
    return m_pclJeton ? m_pclJeton->pszGetNomImageCroix() : L"";
}

void CStyleSaisie::SetNomImageCroixJeton(const wchar_t* pszNom) { pclGetStyleJeton()->SetNomImageCroix(pszNom); }

int CStyleSaisie::nGetNbEtatmageCroixJeton() const { return m_pclJeton ? m_pclJeton->nGetNbEtatImageCroix() : 1; }

void CStyleSaisie::SetNbEtatmageCroixJeton(int n) { pclGetStyleJeton()->SetNbEtatImageCroix(n); }

void CStyleSaisie::SetCouleurFondSelectionJeton(CCouleur cl) { pclGetStyleJeton()->SetCouleurFondSelection(cl); }

CCouleur CStyleSaisie::GetCouleurFondSelectionJeton() const {
    return m_pclJeton ? m_pclJeton->clGetCouleurFondSelection() : CCouleur::Automatique;
}

// ---------------------------------------------------------------------------
// Binding, frames, visits

void CStyleSaisie::Init(CFenCommun* pclChamp) {
    // A shared style stays bound to its first holder: none of its frames
    // (scroll bars, tokens) follows another.
    if (_bLieAUnAutreDetenteur(pclChamp)) return;
    CStyle::Init(pclChamp);
    m_clStyleAscenseur.Init(pclChamp);
    if (m_pclJeton) m_pclJeton->InitChampUser(pclChamp, 0);
}

void CStyleSaisie::SetRectCadre(const tagRECT& r) {
    m_clCadreLibelle.SetDecalageHaut(m_clCadreSaisie.nEpaisseurCadreAPI() + 1);
    CStyle::SetRectCadre(r);
    tagRECT rInterne{};
    m_clCadreLibelle.GetInternalRect(&rInterne);
    m_clCadreSaisie.SetRect(rInterne);
}

void CStyleSaisie::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreSaisie);
    m_clStyleAscenseur.vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadrePicto);
    if (m_pclJeton) piVisiteur->vVisiteCadre(m_pclJeton);
}

void CStyleSaisie::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (piVisiteur && m_pclLibelleConseil) piVisiteur->vVisiteLibelle(m_pclLibelleConseil);
}

void CStyleSaisie::_vVisitePoliceHorsLibelle(IVisiteurPolice* piVisiteur) {
    if (piVisiteur) piVisiteur->vVisitePolice(&m_clPoliceSaisie);
}

int CStyleSaisie::vnGetTailleStylePourDump(unsigned nFlags) {
    int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    if (!(nFlags & 1)) n += static_cast<int>(sizeof(CStyleSaisie));
    return n;
}

void CStyleSaisie::CopieFrom(const CStyleSaisie& cl) {
    if (this == &cl) return;
    CKVBuffer clBuffer;
    cl.Serialize(clBuffer);
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    DeSerialize(clBuffer);
}

// ---------------------------------------------------------------------------
// The record

void CStyleSaisie::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleSaisie::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleSaisie& clStyle) {
    clBuffer << static_cast<const CStyle&>(clStyle);
    const bool bJeton = clStyle.m_pclJeton && !clStyle.m_pclJeton->bEstStyleParDefaut();
    const uint32_t nVersion =
        bJeton || clStyle.m_bLibelleCommeConseil ? CStyleSaisie::nVERSION_JETON : CStyleSaisie::nVERSION;
    clBuffer << nVersion;
    clBuffer << clStyle.m_clPoliceSaisie;
    clBuffer << clStyle.m_clCadreSaisie;
    clBuffer << clStyle.m_clFondSaisie;
    clBuffer << clStyle.m_clStyleAscenseur;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << static_cast<uint32_t>(clStyle.m_bTexteConseilPerso);
    if (clStyle.m_bTexteConseilPerso) {
        if (clStyle.m_pclLibelleConseil) {
            clBuffer << *clStyle.m_pclLibelleConseil;
        } else {
            // The flag was set without the caption being made: the caption
            // it would be made with.
            CStyleSaisie& cl = const_cast<CStyleSaisie&>(clStyle);
            clBuffer << *cl._pclCreeLibelleTexteConseil();
        }
    }
    clBuffer << clStyle.m_nRetraitGauche;
    clBuffer << clStyle.m_clCadrePicto;
    if (nVersion >= 5) {
        clBuffer << uint32_t(bJeton ? 1 : 0);
        if (bJeton) clBuffer << *clStyle.m_pclJeton;
        clBuffer << static_cast<uint32_t>(clStyle.m_bLibelleCommeConseil);
    }
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleSaisie& clStyle) {
    clBuffer >> static_cast<CStyle&>(clStyle);
    const size_t nDebut = clBuffer.nGetOffset();
    // Whatever the record holds, the token style held before goes, the
    // caption as cue text is only what this record says and the picture
    // button keeps its plain frame.
    clStyle._SupprimeJeton();
    clStyle.m_bLibelleCommeConseil = 0;
    struct CFin {
        CStyleSaisie& cl;
        ~CFin() { cl.m_clCadrePicto.SetStyle(CADRE_FOND); }
    } clFin{clStyle};

    uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    const bool bSansVersion = nVersion > CStyleSaisie::nVERSION_MAX_LU;
    if (bSansVersion) {
        // Not a version: the oldest form, which starts with the font.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        nVersion = 0;
    }
    clStyle.DeserialisePolice(clBuffer, clStyle.m_clPoliceSaisie);
    kvsaisie::LitImbrique(clBuffer, [&] { clBuffer >> clStyle.m_clCadreSaisie; });
    clStyle.m_clFondSaisie = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    if (bSansVersion) return clBuffer;
    kvsaisie::LitImbrique(clBuffer, [&] { clBuffer >> clStyle.m_clStyleAscenseur; });
    if (nVersion == 0) return clBuffer;

    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    clStyle.m_bTexteConseilPerso = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    if (clStyle.m_bTexteConseilPerso)
        clStyle.DeserialiseLibelle(clBuffer, *clStyle._pclCreeLibelleTexteConseil());
    if (nVersion >= 2) clStyle.m_nRetraitGauche = kvstyle::nLitMot(clBuffer, nDebut);
    if (nVersion >= 3) {
        kvsaisie::LitImbrique(clBuffer, [&] { clBuffer >> clStyle.m_clCadrePicto; });
        clStyle.m_clCadrePicto.SetCouleurFond(CCouleur::Transparent);
    }
    if (nVersion >= 4 && kvstyle::nLitMot(clBuffer, nDebut) != 0) {
        clStyle.m_pclJeton = new CStyleJeton(clStyle.m_piContextePolice);
        clStyle.m_pclJeton->Lit(clBuffer, &clStyle);
    }
    if (nVersion >= 5) clStyle.m_bLibelleCommeConseil = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    return clBuffer;
}
