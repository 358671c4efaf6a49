// The common properties of every control, read and written by the
// language through the property table: caption, colours, initial value,
// data link, anchoring bits and rates, groups, Unicode flag, caption width,
// memorised value, parallax rates and anchoring to content. The state,
// plane, pane, option, tab-order and shortcut properties are in
// ChampEtat.cpp, the z-order in Champ.cpp, the style in
// ChampEnregistrement.cpp.
#include "base/gdi/Couleur.h"
#include "base/platform/WinApi.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace champ_proprietes {

// Colour values of the language.
constexpr int32_t PROP_COULEUR_INITIALE = -3;
constexpr int32_t PROP_COULEUR_SYSTEME_BOUTON = -2;
constexpr uint32_t PROP_COULEUR_AUTOMATIQUE = 0xFF000001u;
constexpr uint32_t PROP_COULEUR_TRANSPARENTE = 0xFF000000u;

constexpr uint32_t PROP_ID_LIBELLE = 3;
constexpr unsigned PROP_MASQUE_ANCRAGE_ENREG = 0xF;

// The value's text ("" when it has none).
const wchar_t* pszTexteProp(const CAny& clValeur, CAny& clTravail) {
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return psz ? psz : L"";
}

// A background colour as the language reads it: -1 for none and for
// transparent, else the colour's RGB value.
int32_t nValeurKLCouleurProp(uint32_t nCouleur) {
    if (nCouleur == 0xFFFFFFFFu || nCouleur == PROP_COULEUR_TRANSPARENTE) return -1;
    return static_cast<int32_t>(static_cast<unsigned int>(CCouleur(nCouleur)));
}

// Growth x rate / 1000, truncated toward zero.
int nPartCroissanceProp(int nCroissance, int nTaux) {
    return static_cast<int>(static_cast<int64_t>(nCroissance) * nTaux / 1000);
}

}  // namespace champ_proprietes

using namespace champ_proprietes;

// ---------------------------------------------------------------------------
// Identity and caption

void CChamp::xGet_PropType(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(dwGetId()));
}

void CChamp::xGet_PropLibelle(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, pszGetLibelle()); }

void CChamp::xSet_PropLibelle(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    SetLibelle(pszTexteProp(clValeur, clTravail));
    if (bVivant()) InvalidateNC();
}

// ---------------------------------------------------------------------------
// Colours

void CChamp::xGet_PropCouleur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(vclGetPropCouleur()));
}

void CChamp::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    const int32_t n = nGetINTFromCAnyValDefaut(clValeur, 0);
    uint32_t nCouleur = static_cast<uint32_t>(n);
    if (n == PROP_COULEUR_INITIALE) {
        // A static text drawn as a looper row keeps -3: the row resolves it.
        const bool bLibelleDansZR = dwGetId() == PROP_ID_LIBELLE && bInDessinZR() && pclGetZoneRepeteeParent();
        if (!bLibelleDansZR) nCouleur = m_clCouleurTexteInitiale;
    } else if (n == PROP_COULEUR_SYSTEME_BOUTON) {
        nCouleur = CCouleur::Sys3DBouton.nGetValeur();
    }
    vSetPropCouleur(nCouleur);
    if (bVivant()) Invalidate(nullptr, 1);
}

void CChamp::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, nValeurKLCouleurProp(vclGetPropCouleurFond()));
}

void CChamp::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    const int32_t n = nGetINTFromCAnyValDefaut(clValeur, 0);
    uint32_t nCouleur = static_cast<uint32_t>(n);
    if (n == PROP_COULEUR_INITIALE) nCouleur = m_clCouleurFondInitiale;
    else if (n == PROP_COULEUR_SYSTEME_BOUTON) nCouleur = CCouleur::Sys3DBouton.nGetValeur();
    else if (nCouleur == PROP_COULEUR_AUTOMATIQUE) return;
    vSetPropCouleurFond(nCouleur);
    if (bVivant()) Invalidate(nullptr, 1);
}

// ---------------------------------------------------------------------------
// Initial value and data link

void CChamp::xGet_PropValeurInitiale(CAny* pclResultat, const STProp*) {
    if (pclResultat) m_clValeurInitiale.Duplique(pclResultat);
}

void CChamp::xSet_PropValeurInitiale(const CAny& clValeur, const STProp*) {
    if (&clValeur != &m_clValeurInitiale) clValeur.Duplique(&m_clValeurInitiale);
}

void CChamp::xGet_PropLienNQ(CAny* pclResultat, const STProp*) {
    if (m_sSourceLiaison.nTaille() == 0) return SetCAnyTexte(pclResultat, m_clLienNQ.sGetLien().pszGet());
    CTString s;
    s.Set(L":");
    s.Add(m_sSourceLiaison.pszGet());
    SetCAnyTexte(pclResultat, s.pszGet());
}

// A text starting with ":" binds the control to a member of a dynamic
// object (the rest of the text); any other text is a data-file link.
void CChamp::xSet_PropLienNQ(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    const wchar_t* psz = pszTexteProp(clValeur, clTravail);
    _CXErrorModule<1> clErreur;
    if (psz[0] != L':') {
        m_sSourceLiaison.Set(L"");
        if (!m_clLienNQ.bSetLienAsText(psz, this, &clErreur)) throw clErreur;
        return;
    }
    m_sSourceLiaison.Set(psz + 1);
    m_clLienNQ.bSetLienAsText(L"", this, nullptr);
    if (!bModeEdition() && !bSetLiaisonSource(m_sSourceLiaison.pszGet(), &clErreur)) throw clErreur;
}

// ---------------------------------------------------------------------------
// Anchoring

void CChamp::xSet_PropAutoExtension(const CAny& clValeur, const STProp*) {
    const unsigned nAvant = m_wFlagAncrage & PROP_MASQUE_ANCRAGE_ENREG;
    const unsigned nApres = static_cast<unsigned>(nGetINTFromCAnyValDefaut(clValeur, 0)) & PROP_MASQUE_ANCRAGE_ENREG;
    m_wFlagAncrage = static_cast<uint16_t>((m_wFlagAncrage & ~PROP_MASQUE_ANCRAGE_ENREG) | nApres);
    if (bModeEdition() || !m_pclConteneur || !m_pclFenPrincipale || nAvant != 0 || nApres == 0) return;
    // The next anchoring step starts from the present rectangle.
    const tagSIZE stCroissance = m_pclConteneur->vstGetGrowAncrageConteneur(m_pclFenPrincipale);
    if (nApres & ANCRAGE_Y) m_nYRefAncrage -= MulDiv(stCroissance.cy, 1000, m_nTauxAncrageBas);
    if (nApres & ANCRAGE_HAUTEUR) m_nHauteurRefAncrage -= MulDiv(stCroissance.cy, 1000, m_nTauxAncrageHauteur);
    if (nApres & ANCRAGE_X) m_nXRefAncrage -= MulDiv(stCroissance.cx, 1000, m_nTauxAncrageDroite);
    if (nApres & ANCRAGE_LARGEUR) m_nLargeurRefAncrage -= MulDiv(stCroissance.cx, 1000, m_nTauxAncrageLargeur);
}

void CChamp::xGet_PropAutoExtension(CAny* pclResultat, const STProp*) {
    const unsigned n = bModeEdition() ? m_wFlagAncrage : wGetFlagAutoResize();
    SetCAnyEntier(pclResultat, static_cast<int32_t>(n & PROP_MASQUE_ANCRAGE_ENREG));
}

void CChamp::xSet_PropTauxAncrageDroite(const CAny& clValeur, const STProp*) {
    m_nTauxAncrageDroite = nGetINTFromCAnyValDefaut(clValeur, 0);
}
void CChamp::xGet_PropTauxAncrageDroite(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nTauxAncrageDroite);
}

void CChamp::xSet_PropTauxAncrageBas(const CAny& clValeur, const STProp*) {
    m_nTauxAncrageBas = nGetINTFromCAnyValDefaut(clValeur, 0);
}
void CChamp::xGet_PropTauxAncrageBas(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nTauxAncrageBas); }

// A new size rate moves the reference so that the size does not jump.
void CChamp::xSet_PropTauxAncrageLargeur(const CAny& clValeur, const STProp*) {
    const int nTaux = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (!bModeEdition() && m_pclConteneur && m_pclFenPrincipale && (m_wFlagAncrage & ANCRAGE_LARGEUR) &&
        !(m_byStatut3 & STATUT3_EN_CHANGE_AGENCEMENT)) {
        const tagSIZE st = m_pclConteneur->vstGetGrowAncrageConteneur(m_pclFenPrincipale);
        m_nLargeurRefAncrage = m_nLargeur - nPartCroissanceProp(st.cx, nTaux);
    }
    m_nTauxAncrageLargeur = nTaux;
}
void CChamp::xGet_PropTauxAncrageLargeur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nTauxAncrageLargeur);
}

void CChamp::xSet_PropTauxAncrageHauteur(const CAny& clValeur, const STProp*) {
    const int nTaux = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (!bModeEdition() && m_pclConteneur && m_pclFenPrincipale && (m_wFlagAncrage & ANCRAGE_HAUTEUR) &&
        !(m_byStatut3 & STATUT3_EN_CHANGE_AGENCEMENT)) {
        const tagSIZE st = m_pclConteneur->vstGetGrowAncrageConteneur(m_pclFenPrincipale);
        m_nHauteurRefAncrage = m_nHauteur - nPartCroissanceProp(st.cy, nTaux);
    }
    m_nTauxAncrageHauteur = nTaux;
}
void CChamp::xGet_PropTauxAncrageHauteur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nTauxAncrageHauteur);
}

void CChamp::xSet_PropAncrageAuContenu(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (n >= 0 && n <= 2) m_nAncrageAuContenu = n;
}
void CChamp::xGet_PropAncrageAuContenu(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nAncrageAuContenu);
}

void CChamp::xSet_PropTauxParallaxeY(const CAny& clValeur, const STProp*) {
    m_nTauxParallaxeY = nGetINTFromCAnyValDefaut(clValeur, 0);
}
void CChamp::xGet_PropTauxParallaxeY(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nTauxParallaxeY); }

void CChamp::xSet_PropTauxParallaxeHauteur(const CAny& clValeur, const STProp*) {
    m_nTauxParallaxeHauteur = nGetINTFromCAnyValDefaut(clValeur, 0);
}
void CChamp::xGet_PropTauxParallaxeHauteur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nTauxParallaxeHauteur);
}

// ---------------------------------------------------------------------------
// Groups, help, flags

void CChamp::xSet_PropGroupe(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    m_sNomGroupe.Set(pszTexteProp(clValeur, clTravail));
}
void CChamp::xGet_PropGroupe(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sNomGroupe.pszGet()); }

bool CChamp::bEstFenetreInterne() {
    constexpr uint32_t nID_FENETRE_INTERNE = 31, nID_FENETRE_INTERNE_SOURCE = 32;
    const uint32_t n = dwGetId();
    return n == nID_FENETRE_INTERNE || n == nID_FENETRE_INTERNE_SOURCE || vpclCastToFenetreInterne();
}

bool CChamp::bEstDansGroupe(const wchar_t* pszNom) const {
    // (An empty list is no group's: _bEstDansGroupe answers false at once.)
    return _bEstDansGroupe(pszNom, m_sNomGroupe.pszGet());
}

void CChamp::xSet_PropNumeroAide(const CAny& clValeur, const STProp*) { SetNumHelp(nGetINTFromCAnyValDefaut(clValeur, 0)); }
void CChamp::xGet_PropNumeroAide(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, nGetNumHelp()); }

void CChamp::xSet_PropUnicode(const CAny& clValeur, const STProp*) {
    if (bGetBOOLFromCAny(clValeur)) m_byStatut1 |= STATUT1_UNICODE;
    else m_byStatut1 &= static_cast<uint8_t>(~STATUT1_UNICODE);
}
void CChamp::xGet_PropUnicode(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, (m_byStatut1 & STATUT1_UNICODE) != 0);
}

void CChamp::xSet_PropMemoriserLaValeur(const CAny& clValeur, const STProp*) {
    m_bMemoriseValeur = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}
void CChamp::xGet_PropMemoriserLaValeur(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bMemoriseValeur != 0);
}

// ---------------------------------------------------------------------------
// Caption width

// The width is given in language units and kept by the style's caption
// frame in the system's stored units.
void CChamp::xSet_PropLargeurLibelle(const CAny& clValeur, const STProp*) {
    CStyle* pclStyle = pclGetStyleModif();
    if (!pclStyle) return;
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    CCadreLibelle& clCadre = pclStyle->clGetCadreLibelle();
    clCadre.SetProp_LargeurCadre(nConvertAPIVersKV(nConvertCODEKLVersAPI(n, 0)));
    const EPOSLIBELLE ePos = clCadre.eGetPosLibelle();
    if (!bModeEdition() && ePos != POSLIB_EXTERIEUR && ePos != POSLIB_INTERIEUR) clCadre.SetPresenceLibelle(n > 0 ? 1 : 0);
    clCadre.UpdateRects();
    if (!bVivant()) return;
    MAJZoneNC();
    UpdateGeometry(0, 0);
    InvalidateNC();
}

void CChamp::xGet_PropLargeurLibelle(CAny* pclResultat, const STProp*) {
    const int n = m_pclStyle ? m_pclStyle->clGetCadreLibelle().nGetProp_LargeurCadre() : 0;
    SetCAnyEntier(pclResultat, nConvertAPIVersCODEKL(nConvertKVVersAPI(n), 0));
}
