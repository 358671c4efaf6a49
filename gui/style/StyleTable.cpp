// The table style: the column-title frame and its additional record, the
// defaults, binding and visits, the column-title frame handed out during
// an external traversal, the aggregate's non-trivial slots and the record.
#include "gui/style/StyleTable.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/style/StyleCalendrier.h"

namespace kvstyletable {

const CStyleTable::STCrochetsTable* g_pstCrochetsTable = nullptr;

// The column-title frame handed out while a table runs an external
// traversal: allocated on its own, so its last release destroys it.
class CCadreTitreColonneAlloue final : public CadreTitreColonne {
public:
    using CadreTitreColonne::CadreTitreColonne;
    int nRelease() override { return CObjet::nRelease(); }
};

using kvstyle::LitImbrique;

// A frame record; the frame's reader leaves a cut record at the buffer's end.
void LitCadre(CKVBuffer& clBuffer, CCadre& clCadre) { LitImbrique(clBuffer, [&] { clBuffer >> clCadre; }); }

int32_t nLitEntier(CKVBuffer& clBuffer, size_t nDebut) {
    return static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
}

}  // namespace kvstyletable

// ---------------------------------------------------------------------------
// Column-title frame

CadreTitreColonne::CadreTitreColonne(IContextePolice* piContexte) : CCadreLibelle(piContexte) {}

CadreTitreColonne::CadreTitreColonne(const CadreTitreColonne& cl) : CCadreLibelle(cl) { _CopieTitre(cl); }

CadreTitreColonne& CadreTitreColonne::operator=(const CadreTitreColonne& cl) {
    if (this != &cl) CopieFromTitre(cl);
    return *this;
}

CadreTitreColonne::~CadreTitreColonne() = default;

void CadreTitreColonne::CopieFromTitre(const CadreTitreColonne& cl) {
    if (this == &cl) return;
    CCadreLibelle::CopieFrom(&cl);
    _CopieTitre(cl);
}

void CadreTitreColonne::_CopieTitre(const CadreTitreColonne& cl) {
    m_bDessinSymboleTriable = cl.m_bDessinSymboleTriable;
    m_sImagePicto = cl.pszGetImagePictoTitre();
    m_eVAlignRecherche = cl.m_eVAlignRecherche;
    m_eHAlignRecherche = cl.m_eHAlignRecherche;
    m_eVAlignTriable = cl.m_eVAlignTriable;
    m_eHAlignTriable = cl.m_eHAlignTriable;
    m_eVAlignTrie = cl.m_eVAlignTrie;
    m_eHAlignTrie = cl.m_eHAlignTrie;
    m_bAlignEditeur = cl.m_bAlignEditeur;
    m_nTaillePicto = cl.m_nTaillePicto;
    m_rMargePicto = cl.m_rMargePicto;
}

void CadreTitreColonne::ReChargeImages() { RechargeImageCadre(); }

void CadreTitreColonne::SerialiseInfoSuppl14(CKVBuffer& clBuffer) const {
    clBuffer << nVERSION_SUPPL;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << m_bDessinSymboleTriable;
    clBuffer << static_cast<int32_t>(m_eVAlignRecherche) << static_cast<int32_t>(m_eHAlignRecherche);
    clBuffer << static_cast<int32_t>(m_eVAlignTriable) << static_cast<int32_t>(m_eHAlignTriable);
    clBuffer << static_cast<int32_t>(m_eVAlignTrie) << static_cast<int32_t>(m_eHAlignTrie);
    clBuffer << m_nTaillePicto;
    clBuffer << static_cast<int32_t>(m_rMargePicto.left) << static_cast<int32_t>(m_rMargePicto.top)
             << static_cast<int32_t>(m_rMargePicto.right) << static_cast<int32_t>(m_rMargePicto.bottom);
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
}

void CadreTitreColonne::DeserialiseInfoSuppl14(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    const uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    if (nVersion < 1) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    if (nVersion > nVERSION_SUPPL_MAX_LU) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    m_bDessinSymboleTriable = kvstyletable::nLitEntier(clBuffer, nDebut) ? 1 : 0;
    m_eVAlignRecherche = static_cast<EVAlign>(kvstyletable::nLitEntier(clBuffer, nDebut));
    m_eHAlignRecherche = static_cast<EHAlign>(kvstyletable::nLitEntier(clBuffer, nDebut));
    m_eVAlignTriable = static_cast<EVAlign>(kvstyletable::nLitEntier(clBuffer, nDebut));
    m_eHAlignTriable = static_cast<EHAlign>(kvstyletable::nLitEntier(clBuffer, nDebut));
    m_eVAlignTrie = static_cast<EVAlign>(kvstyletable::nLitEntier(clBuffer, nDebut));
    m_eHAlignTrie = static_cast<EHAlign>(kvstyletable::nLitEntier(clBuffer, nDebut));
    m_nTaillePicto = kvstyletable::nLitEntier(clBuffer, nDebut);
    m_rMargePicto.left = kvstyletable::nLitEntier(clBuffer, nDebut);
    m_rMargePicto.top = kvstyletable::nLitEntier(clBuffer, nDebut);
    m_rMargePicto.right = kvstyletable::nLitEntier(clBuffer, nDebut);
    m_rMargePicto.bottom = kvstyletable::nLitEntier(clBuffer, nDebut);
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
}

// ---------------------------------------------------------------------------
// Life

void CStyleTable::s_SetCrochetsTable(const STCrochetsTable* pst) { kvstyletable::g_pstCrochetsTable = pst; }

const CStyleTable::STCrochetsTable* CStyleTable::s_pstGetCrochetsTable() { return kvstyletable::g_pstCrochetsTable; }

CStyleTable::CStyleTable(IContextePolice* piContexte)
    : CStyleListe(piContexte),
      m_clLibellePair(piContexte),
      m_clLibelleImpair(piContexte),
      m_clCadreTitreColonne(piContexte),
      m_clCadreBoutonFAG(static_cast<STYLE_CADRE>(6), 0),
      m_clStyleColJauge(piContexte),
      m_clStyleColInterrupteur(piContexte),
      m_clStyleDefautRupture(piContexte),
      m_clCadreBtnDD(static_cast<STYLE_CADRE>(14), 0) {
    for (CLibelle* pcl : {&m_clLibellePair, &m_clLibelleImpair}) {
        pcl->SetRetourALaLigne(false);
        pcl->SetGereEtCommercial(false);
    }
    m_clLibellePair.SetCouleurFond(CCouleur::Blanc);
    m_clLibelleImpair.SetCouleurFond(CCouleur::JauneBulle);

    m_clCadreTitreColonne.SetStyle(static_cast<STYLE_CADRE>(6));
    m_clCadreTitreColonne.SetCouleurFond(CCouleur::Sys3DBouton);
    m_clCadreTitreColonne.SetPosLibelle(POSLIB_INTERIEUR);
    m_clCadreTitreColonne.SetAlignLibelle(VALIGN_CENTRE, HALIGN_CENTRE);
    m_clCadreTitreColonne.clGetLibelle().SetGereEtCommercial(false);

    m_clCadreBoutonFAG.SetStyle(static_cast<STYLE_CADRE>(6));
    m_clCadreBoutonFAG.SetCouleurFond(CCouleur::Sys3DBouton);

    m_clStyleDefautRupture.SetStyle(CADRE_FOND);
    m_clStyleDefautRupture.SetCouleurFond(CCouleur::Sys3DClair);

    m_clCadreBtnDD.SetStyle(static_cast<STYLE_CADRE>(14));
    m_clCadreBtnDD.SetCouleurFond(CCouleur::Sys3DBouton);
    m_clCadreBtnDD.SetCouleur(CCouleur::Sys3DBouton);

    // The list style's parts as a table draws them.
    m_clCadreLibelle.SetStyle(static_cast<STYLE_CADRE>(6));
    m_clCadreLibelle.SetPosLibelle(POSLIB_INTERIEUR);
    m_clLigne.SetHauteurLigne(18);
    clGetLibelleLigneSelect().SetRetourALaLigne(false);
    clGetLibelleLigneSelect().SetGereEtCommercial(false);
}

CStyleTable::~CStyleTable() {
    // The aggregate is a CIStyleTable: destroyed through its own interface
    // before the base's destructor looks for one.
    if (auto* pi = static_cast<IStyleTable*>(pGetAgregat())) {
        SetAgregat(nullptr);
        pi->DestroyAgregat();
    }
}

void CStyleTable::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<IStyleTable*>(new CIStyleTable(this)));
}

// ---------------------------------------------------------------------------
// Binding and visits

void CStyleTable::Init(CFenCommun* pclChamp) {
    CStyleListe::Init(pclChamp);
    m_clStyleColJauge.Init(pclChamp);
    m_clStyleColInterrupteur.Init(pclChamp);
}

void CStyleTable::vLibereChamp() {
    CStyleListe::vLibereChamp();
    m_clStyleColJauge.vLibereChamp();
    m_clStyleColInterrupteur.vLibereChamp();
}

void CStyleTable::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyleListe::vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreTitreColonne);
    piVisiteur->vVisiteCadre(&m_clCadreBoutonFAG);
    m_clStyleColJauge.vVisiteToutCadre(piVisiteur);
    m_clStyleColInterrupteur.vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clStyleDefautRupture);
    piVisiteur->vVisiteCadre(&m_clCadreBtnDD);
}

void CStyleTable::vRechargeImageStyle() {
    m_clCadreTitreColonne.ReChargeImages();
    CStyleListe::vRechargeImageStyle();
}

void CStyleTable::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    CStyleListe::_vVisiteLibelleHorsCadre(piVisiteur);
    piVisiteur->vVisiteLibelle(&m_clLibellePair);
    piVisiteur->vVisiteLibelle(&m_clLibelleImpair);
}

void CStyleTable::SetRetraitGauche(int v) {
    CStyleListe::SetRetraitGauche(v);
    const int nApi = nConvertKVVersAPI(v);
    m_clLibelleImpair.SetIndentation(nApi);
    m_clLibellePair.SetIndentation(nApi);
}

int CStyleTable::nGetRetraitGauche() { return nConvertAPIVersKV(m_clLibelleImpair.nGetIndentation()); }

int CStyleTable::vnGetTailleStylePourDump(unsigned nFlags) {
    int n = CStyleListe::vnGetTailleStylePourDump(nFlags | 1);
    if (!(nFlags & 1)) n += static_cast<int>(sizeof(CStyleTable));
    return n;
}

// ---------------------------------------------------------------------------
// Colours, options, pictures

void CStyleTable::SetCouleurLigneTexte(CCouleur clPair, CCouleur clImpair) {
    m_clLibellePair.SetCouleur(clPair);
    m_clLibelleImpair.SetCouleur(clImpair);
}

void CStyleTable::GetCouleurLigneTexte(CCouleur* pclPair, CCouleur* pclImpair) const {
    if (pclPair) *pclPair = m_clLibellePair.clGetCouleur();
    if (pclImpair) *pclImpair = m_clLibelleImpair.clGetCouleur();
}

void CStyleTable::SetCouleurLigneFond(CCouleur clPair, CCouleur clImpair) {
    m_clLibellePair.SetCouleurFond(clPair);
    m_clLibelleImpair.SetCouleurFond(clImpair);
}

void CStyleTable::GetCouleurLigneFond(CCouleur* pclPair, CCouleur* pclImpair) const {
    if (pclPair) *pclPair = m_clLibellePair.clGetCouleurFond();
    if (pclImpair) *pclImpair = m_clLibelleImpair.clGetCouleurFond();
}

void CStyleTable::GetCouleurSepararteur(CCouleur* pcl1, CCouleur* pcl2) const {
    if (pcl1) *pcl1 = m_clSeparateur1;
    if (pcl2) *pcl2 = m_clSeparateur2;
}

void CStyleTable::SetOption(int a, int b, int c, int d, int e, int f) {
    const int an[6] = {a, b, c, d, e, f};
    for (int i = 0; i < 6; ++i) m_anOption[i] = an[i];
    const int nHauteur = nConvertKVVersAPI(nConvertKVKMVersKV(m_clLigne.nGetHauteurLigne()));
    _SignaleChangeHauteurLigne(nHauteur, nHauteur);
}

void CStyleTable::GetOption(int* pa, int* pb, int* pc, int* pd, int* pe, int* pf) const {
    int* const ap[6] = {pa, pb, pc, pd, pe, pf};
    for (int i = 0; i < 6; ++i)
        if (ap[i]) *ap[i] = m_anOption[i];
}

void CStyleTable::SetImageFondLigne(const wchar_t* psz) {
    if (m_clCadreFondLigne.eGetStyle() != CADRE_9IMAGES) m_clCadreFondLigne.SetStyle(CADRE_9IMAGES);
    m_clCadreFondLigne.SetImage(psz ? psz : L"");
}

const wchar_t* CStyleTable::pszGetImageFondLigne() const {
    return m_clCadreFondLigne.eGetStyle() == CADRE_9IMAGES ? m_clCadreFondLigne.pszGetImage() : L"";
}

void CStyleTable::SetMargeColonne(int l, int t, int r, int b) {
    m_anMargeColonne[0] = l;
    m_anMargeColonne[1] = t;
    m_anMargeColonne[2] = r;
    m_anMargeColonne[3] = b;
}

ICadreLibelle* CStyleTable::PIGetCadreTitreColonne() {
    CFenCommun* pclChamp = pclGetChamp();
    const STCrochetsTable* pst = kvstyletable::g_pstCrochetsTable;
    int64_t nPosition = -1;
    uint64_t nMot = 1;
    const bool bParcourtExterne = pclChamp && pst && pst->pfnEtatParcourtExterne &&
                                  pst->pfnEtatParcourtExterne(pclChamp, &nPosition, &nMot) && nPosition != -1 &&
                                  nMot == 0;
    if (!bParcourtExterne) return static_cast<ICadreLibelle*>(m_clCadreTitreColonne.pIQueryInterface());

    CStyleTable* pclCourant = pst->pfnStyleCourant ? pst->pfnStyleCourant(pclChamp) : nullptr;
    if (!pclCourant) pclCourant = this;
    const CCadre::STCrochetsUtilisateur* pstCadre = CCadre::s_pstGetCrochetsUtilisateur();
    IContextePolice* piContexte =
        pstCadre && pstCadre->pfnContextePolice ? pstCadre->pfnContextePolice(pclChamp) : nullptr;

    auto* pclCopie = new kvstyletable::CCadreTitreColonneAlloue(piContexte);
    pclCopie->CopieFromTitre(m_clCadreTitreColonne);
    const CadreTitreColonne& clTitre = pclCourant->m_clCadreTitreColonne;
    CCouleur clFond = clTitre.clGetCouleurFond();
    if (clTitre.eGetStyle() == CADRE_9IMAGES && clTitre.pclGet9Images())
        clTitre.pclGet9Images()->nGetCouleurPixelCentral(0, &clFond);
    pclCopie->clGetLibelle().SetCouleurFond(clFond);
    auto* pi = static_cast<ICadreLibelle*>(pclCopie->pIQueryInterface());
    // The caller holds the only reference left.
    pclCopie->nRelease();
    return pi;
}

// ---------------------------------------------------------------------------
// Aggregate

ICadre* CIStyleTable::PIGetCadreInterne() {
    return static_cast<ICadre*>(m_pclObjet->clGetCadreInterne().pIQueryInterface());
}

IStyle* CIStyleTable::PIGetStyleAscenseur() {
    return static_cast<IStyle*>(m_pclObjet->clGetStyleAscenseur().pIQueryInterface());
}

namespace kvstyletable {
// A member's interface without the reference pIQueryInterface adds (a
// member's release never destroys it).
template <class I, class O>
I* piEmprunte(O& cl) {
    auto* pi = static_cast<I*>(cl.pIQueryInterface());
    cl.nRelease();
    return pi;
}
}  // namespace kvstyletable

ICadre* CIStyleTable::piGetBandeauSelection() { return kvstyletable::piEmprunte<ICadre>(m_pclObjet->clGetBandeauSelection()); }

ICadre* CIStyleTable::piGetBandeauSurvol() { return kvstyletable::piEmprunte<ICadre>(m_pclObjet->clGetBandeauSurvol()); }

ICadre* CIStyleTable::piGetCadeImageFondLigne() { return kvstyletable::piEmprunte<ICadre>(m_pclObjet->clGetCadreFondLigne()); }

IStyle* CIStyleTable::piGetStyleColJauge() { return kvstyletable::piEmprunte<IStyle>(m_pclObjet->clGetStyleColJauge()); }

IStyle* CIStyleTable::piGetStyleColInterrupteur() {
    return kvstyletable::piEmprunte<IStyle>(m_pclObjet->clGetStyleColInterrupteur());
}

ICadreLibelle* CIStyleTable::piGetStyleDefautRupture() {
    return kvstyletable::piEmprunte<ICadreLibelle>(m_pclObjet->clGetStyleDefautRupture());
}

// ---------------------------------------------------------------------------
// The record

void CStyleTable::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleTable::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

namespace kvstyletable {
// A nested style record preceded by its size word (from that word to the
// end of the record).
template <class S>
void EcritStyleTaille(CKVBuffer& clBuffer, const S& clStyle) {
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clStyle.Serialize(clBuffer);
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
}

template <class S>
void LitStyleTaille(CKVBuffer& clBuffer, size_t nDebut, S& clStyle) {
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    LitImbrique(clBuffer, [&] { clStyle.DeSerialize(clBuffer); });
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
}
}  // namespace kvstyletable

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleTable& s) {
    clBuffer << CStyleTable::nVERSION;
    clBuffer << static_cast<const CStyleListe&>(s);
    clBuffer << s.m_clLibellePair << s.m_clLibelleImpair;
    clBuffer << s.m_anOption[0] << s.m_anOption[1] << s.m_clSeparateur1 << s.m_anOption[2] << s.m_clSeparateur2
             << s.m_anOption[3] << s.m_anOption[4];
    clBuffer << static_cast<const CCadreLibelle&>(s.m_clCadreTitreColonne);
    clBuffer << s.m_anOption[5] << s.m_nValeurStockee << s.m_sTexteStocke << s.m_bDessineLigneVide;
    clBuffer << s.m_clCadreBoutonFAG << s.m_nHauteurTitre1Ligne;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << s.m_nLargeurAscenseur;
    clBuffer << s.m_clBandeauSelection << s.m_clBandeauSurvol;
    clBuffer << CTString(s.m_clCadreTitreColonne.pszGetImagePictoTitre());
    clBuffer << static_cast<int32_t>(const_cast<CStyleTable&>(s).nGetRetraitGauche());
    kvstyletable::EcritStyleTaille(clBuffer, s.m_clStyleColJauge);
    kvstyletable::EcritStyleTaille(clBuffer, s.m_clStyleColInterrupteur);
    clBuffer << s.m_clStyleDefautRupture << s.m_clCadreBtnDD << s.m_clCouleurBtnDD;
    clBuffer << CTString(s.pszGetImageFondLigne());
    s.m_clCadreTitreColonne.SerialiseInfoSuppl14(clBuffer);
    clBuffer << s.m_sImagePlusRupture;
    clBuffer << uint32_t(0);  // no Gantt style
    clBuffer << s.m_clCadreFondLigne;
    clBuffer << s.m_sImagePlusDetailLigne;
    for (int32_t n : s.m_anMargeColonne) clBuffer << n;
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleTable& s) {
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    if (nVersion < CStyleTable::nMOT_VERSION_MIN || nVersion > CStyleTable::nMOT_VERSION_MAX) {
        // The old layout: the base record without list part, then the version.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        clBuffer >> static_cast<CStyle&>(s);
        nVersion = kvstyle::nLitMot(clBuffer, nDebut);
        if (nVersion < CStyleTable::nVERSION_MIN_LU) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
        if (nVersion > CStyleTable::nVERSION_MAX_LU) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    } else {
        if (nVersion < CStyleTable::nVERSION_MIN_LU) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
        if (nVersion > CStyleTable::nVERSION_MAX_LU) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
        clBuffer >> static_cast<CStyleListe&>(s);
    }

    s.DeserialiseLibelle(clBuffer, s.m_clLibellePair);
    s.DeserialiseLibelle(clBuffer, s.m_clLibelleImpair);
    s.m_anOption[0] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_anOption[1] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_clSeparateur1 = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    s.m_anOption[2] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_clSeparateur2 = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    s.m_anOption[3] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_anOption[4] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.DeserialiseCadreLibelle(clBuffer, s.m_clCadreTitreColonne);
    s.m_anOption[5] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_nValeurStockee = kvstyle::nLitMot(clBuffer, nDebut);
    kvstyle::LitTexte(clBuffer, nDebut, s.m_sTexteStocke);
    s.m_bDessineLigneVide = kvstyle::nLitMot(clBuffer, nDebut);
    kvstyletable::LitCadre(clBuffer, s.m_clCadreBoutonFAG);
    if (nVersion >= 604) s.m_nHauteurTitre1Ligne = kvstyletable::nLitEntier(clBuffer, nDebut);
    size_t nDebutTaille = 0;
    uint32_t nTaille = 0;
    if (nVersion >= 606) {
        nDebutTaille = clBuffer.nGetOffset();
        nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    }
    if (nVersion >= 607) s.m_nLargeurAscenseur = kvstyletable::nLitEntier(clBuffer, nDebut);
    if (s.m_nLargeurAscenseur < 0 || s.m_nLargeurAscenseur > CStyleTable::nLARGEUR_ASCENSEUR_MAX)
        s.m_nLargeurAscenseur = 0;
    if (nVersion >= 608) {
        kvstyletable::LitCadre(clBuffer, s.m_clBandeauSelection);
        kvstyletable::LitCadre(clBuffer, s.m_clBandeauSurvol);
    }
    if (nVersion >= 609) {
        CTString sNom;
        kvstyle::LitTexte(clBuffer, nDebut, sNom);
        s.m_clCadreTitreColonne.SetImagePictoTitre(sNom.pszGet());
    }
    if (nVersion >= 610) s.SetRetraitGauche(kvstyletable::nLitEntier(clBuffer, nDebut));
    if (nVersion >= 611) kvstyletable::LitStyleTaille(clBuffer, nDebut, s.m_clStyleColJauge);
    if (nVersion >= 612) kvstyletable::LitStyleTaille(clBuffer, nDebut, s.m_clStyleColInterrupteur);
    if (nVersion >= 613) s.DeserialiseCadreLibelle(clBuffer, s.m_clStyleDefautRupture);
    if (nVersion >= 614) kvstyletable::LitCadre(clBuffer, s.m_clCadreBtnDD);
    if (nVersion >= 615) s.m_clCouleurBtnDD = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    if (nVersion >= 616) {
        // The row background picture name: the row background frame carries it.
        CTString sIgnore;
        kvstyle::LitTexte(clBuffer, nDebut, sIgnore);
    }
    if (nVersion >= 617) kvstyletable::LitImbrique(clBuffer, [&] { s.m_clCadreTitreColonne.DeserialiseInfoSuppl14(clBuffer); });
    if (nVersion >= 618) kvstyle::LitTexte(clBuffer, nDebut, s.m_sImagePlusRupture);
    if (nVersion >= 619 && kvstyle::nLitMot(clBuffer, nDebut) != 0)
        kvstyletable::LitImbrique(clBuffer, [&] { DeSerializeStlyeGanttDansLeVide(clBuffer); });
    if (nVersion >= 620) kvstyletable::LitCadre(clBuffer, s.m_clCadreFondLigne);
    if (nVersion >= 621) kvstyle::LitTexte(clBuffer, nDebut, s.m_sImagePlusDetailLigne);
    if (nVersion >= 622) {
        int32_t an[4];
        for (int32_t& n : an) n = kvstyletable::nLitEntier(clBuffer, nDebut);
        s.SetMargeColonne(an[0], an[1], an[2], an[3]);
    } else {
        if (nVersion <= 619) {
            s.m_clCadreFondLigne.CopieFrom(&s.m_clBandeauSelection);
            s.m_clCadreFondLigne.SetImage(L"");
        }
        s._InitMargeDefaut();
    }
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);

    for (CLibelle* pcl : {&s.m_clLibellePair, &s.m_clLibelleImpair, &s.clGetLibelleLigneSelect()})
        pcl->SetGereEtCommercial(false);
    s.m_clCadreTitreColonne.clGetLibelle().SetGereEtCommercial(true);
    // The even and odd rows write in the rows' font, each in its own colour.
    const CPolice& clPoliceLigne = s.clGetLibelleLigne().clGetPolice();
    for (CLibelle* pcl : {&s.m_clLibellePair, &s.m_clLibelleImpair}) {
        const CCouleur cl = pcl->clGetCouleur();
        pcl->clGetPolice() = clPoliceLigne;
        pcl->SetCouleur(cl);
    }
    return clBuffer;
}
