// The properties of a window read and written by the language: title,
// colours, state (parking off screen), plane, options, flags, the browsed
// file and item, the returned value. Every other window property is the
// common window part's.
#include <cwchar>

#include <QWidget>

#include "base/abi/INiveauPile.h"
#include "base/gdi/Couleur.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/style/Style.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace fen_proprietes {

// Colour values the language writes.
constexpr int32_t FP_PROP_COULEUR_DESSINEE = -3;
constexpr int32_t FP_PROP_COULEUR_SYSTEME_BOUTON = -2;
constexpr uint32_t FP_COULEUR_AUTOMATIQUE = 0xFF000001u;

// The state of a window parked off screen.
constexpr int FP_ETAT_HORS_ECRAN = 16;
// Where a parked window goes (far outside every screen).
constexpr int FP_POSITION_HORS_ECRAN = -32000;

// Bits of Option: the status bar reads 0x001 and is written 0x004.
constexpr int FP_OPTION_BARRE_MESSAGE_LUE = 0x001;
constexpr int FP_OPTION_BARRE_MESSAGE_ECRITE = 0x004;
constexpr int FP_OPTION_BARRE_TITRE = 0x008;
constexpr int FP_OPTION_ASCENSEUR_AUTO = 0x040;
constexpr int FP_OPTION_REDIMENSIONNABLE = 0x400;

// Properties the view is told about.
constexpr int FP_PROP_NUM_COULEUR_TEXTE_AUTO = 323;
constexpr int FP_PROP_NUM_COULEUR_BARRE_SYSTEME = 334;

// The value's text ("" when it has none).
const wchar_t* pszTexteFP(const CAny& clValeur, CAny& clTravail) {
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return psz ? psz : L"";
}

}  // namespace fen_proprietes

using namespace fen_proprietes;

// ---------------------------------------------------------------------------
// Title, caption, value, alias, type

void CFenPrincipale::xGet_PropTitre(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, pszGetTitreDonne()); }

void CFenPrincipale::xSet_PropTitre(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    SetTitre(pszTexteFP(clValeur, clTravail));
}

void CFenPrincipale::xGet_PropLibelle(CAny* pclResultat, const STProp* pstProp) { xGet_PropTitre(pclResultat, pstProp); }
void CFenPrincipale::xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) { xSet_PropTitre(clValeur, pstProp); }

void CFenPrincipale::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (!piNiveau) return;
    CAny clTitre;
    SetCAnyTexte(&clTitre, pszGetTitre());
    _GetProp_AWVM_Cur(&clTitre);
    piNiveau->vEmpileAny(clTitre);
}

void CFenPrincipale::xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) {
    CFenCommunQT::xGet_PropValeur(pclResultat, pstProp);  // through the stack level
}
void CFenPrincipale::xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) { xSet_PropTitre(clValeur, pstProp); }

void CFenPrincipale::xGet_PropAlias(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, clGetAlias().pszGet()); }

void CFenPrincipale::xGet_PropType(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, 1); }
void CFenPrincipale::xSet_PropType(const CAny& clValeur, const STProp* pstProp) {
    CFenCommunQT::xSet_PropType(clValeur, pstProp);
}

// ---------------------------------------------------------------------------
// Colours

void CFenPrincipale::xGet_PropCouleur(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, 0); }

void CFenPrincipale::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    const int32_t n = nGetINTFromCAnyValDefaut(clValeur, 0);
    uint32_t nCouleur = static_cast<uint32_t>(n);
    if (n == FP_PROP_COULEUR_DESSINEE)
        nCouleur = m_clCouleurPropriete;
    else if (n == FP_PROP_COULEUR_SYSTEME_BOUTON)
        nCouleur = CCouleur::Sys3DBouton.nGetValeur();
    if (CStyleFenPrincipale* pclStyle = pclGetStyleFen()) pclStyle->SetCouleurFond(CCouleur(nCouleur));
    if (bVivant()) Invalidate(nullptr, 0);
}

void CFenPrincipale::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    const CStyleFenPrincipale* pclStyle = pclGetStyleFen();
    uint32_t nCouleur = pclStyle ? pclStyle->clGetCouleurFond().nGetValeur() : COULEUR_NON_DEFINIE;
    if (nCouleur == COULEUR_NON_DEFINIE) nCouleur = CCouleur::Sys3DClair.nGetValeur();
    SetCAnyEntier(pclResultat, bModeEdition() ? static_cast<int32_t>(nCouleur) : _nGetKLReturnValueFromCCouleur(nCouleur));
}

void CFenPrincipale::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    (void)nGetINTFromCAnyValDefaut(clValeur, 0);  // the background colour is not written this way
}

void CFenPrincipale::xGet_PropCouleurTexteAutomatique(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, bModeEdition() ? static_cast<int32_t>(m_clCouleurTexteAuto)
                                              : _nGetKLReturnValueFromCCouleur(m_clCouleurTexteAuto));
}

void CFenPrincipale::xSet_PropCouleurTexteAutomatique(const CAny& clValeur, const STProp*) {
    m_clCouleurTexteAuto = static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, 0));
    OnModifPropModele(FP_PROP_NUM_COULEUR_TEXTE_AUTO, 0);
}

void CFenPrincipale::xGet_PropCouleurBarreSysteme(CAny* pclResultat, const STProp*) {
    const uint32_t n = m_clCouleurBarreSysteme;
    SetCAnyEntier(pclResultat, bModeEdition() || n == FP_COULEUR_AUTOMATIQUE ? static_cast<int32_t>(n)
                                                                          : _nGetKLReturnValueFromCCouleur(n));
}

void CFenPrincipale::xSet_PropCouleurBarreSysteme(const CAny& clValeur, const STProp*) {
    m_clCouleurBarreSysteme = static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, 0));
    OnModifPropModele(FP_PROP_NUM_COULEUR_BARRE_SYSTEME, 0);
}

// ---------------------------------------------------------------------------
// State and plane

void CFenPrincipale::SetHorsEcranEtat(bool bHorsEcran) {
    STProprietesFen& st = m_stProprietes;
    if (bHorsEcran == (st.bHorsEcran != 0)) return;
    if (bHorsEcran) {
        st.ptAvantHorsEcran = tagPOINT{nGetPosX(), nGetPosY()};
        st.bHorsEcran = 1;
        SetPosition(FP_POSITION_HORS_ECRAN, FP_POSITION_HORS_ECRAN);
    } else {
        st.bHorsEcran = 0;
        SetPosition(st.ptAvantHorsEcran.x, st.ptAvantHorsEcran.y);
    }
}

int CFenPrincipale::vnGetProp_Etat() {
    return bHorsEcranEtat() ? FP_ETAT_HORS_ECRAN : static_cast<int>(eGetState());
}

void CFenPrincipale::xGet_PropEtat(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, vnGetProp_Etat()); }

void CFenPrincipale::xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) {
    const int nEtat = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (nEtat == FP_ETAT_HORS_ECRAN) return SetHorsEcranEtat(true);
    if (nEtat == 0 && bHorsEcranEtat()) SetHorsEcranEtat(false);
    CFenCommunQT::xSet_PropEtat(clValeur, pstProp);
}

// ChangePlanActif: FenPrincipaleFilles.cpp.

void CFenPrincipale::xGet_PropPlan(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, nGetPlanCourant()); }

void CFenPrincipale::xSet_PropPlan(const CAny& clValeur, const STProp*) {
    const int nPlan = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (!bVivant()) return;
    QWidget* pFocus = OBJ_pGetFenetreFocus();
    const bool bFocusVisible = pFocus && pFocus->isVisible();
    ChangePlanActif(nPlan);
    // The control that had the focus went away with its plane: the first
    // control of the window takes it.
    if (bFocusVisible && OBJ_pGetFenetreFocus() == pFocus && !pFocus->isVisible())
        DonneFocusSuivantCause(nullptr, 6);
    if (!bGetLockWindowUpdate() && bIsVisible() && !bHorsEcranEtat() && gpclExe) gpclExe->UpdateAllWindows();
}

// ---------------------------------------------------------------------------
// Options and flags

void CFenPrincipale::xGet_PropOption(CAny* pclResultat, const STProp*) {
    int n = 0;
    if (m_bBarreMessage) n |= FP_OPTION_BARRE_MESSAGE_LUE;
    if (m_bBarreDeTitre) n |= FP_OPTION_BARRE_TITRE;
    if (m_bAscenceurAuto) n |= FP_OPTION_ASCENSEUR_AUTO;
    if (m_bRedimentionnable) n |= FP_OPTION_REDIMENSIONNABLE;
    SetCAnyEntier(pclResultat, n);
}

void CFenPrincipale::xSet_PropOption(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    m_bBarreMessage = (n & FP_OPTION_BARRE_MESSAGE_ECRITE) ? 1 : 0;
    m_bBarreDeTitre = (n & FP_OPTION_BARRE_TITRE) ? 1 : 0;
    m_bAscenceurAuto = (n & FP_OPTION_ASCENSEUR_AUTO) ? 1 : 0;
    m_bRedimentionnable = (n & FP_OPTION_REDIMENSIONNABLE) ? 1 : 0;
}

void CFenPrincipale::xGet_PropBarreDeMessage(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bBarreMessage != 0);
}
void CFenPrincipale::xSet_PropBarreDeMessage(const CAny& clValeur, const STProp*) {
    (void)bGetBOOLFromCAny(clValeur);  // the status bar is set by the description only
}

void CFenPrincipale::xGet_PropDeplacableParLeFond(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bDeplaceParZoneClient != 0);
}
void CFenPrincipale::xSet_PropDeplacableParLeFond(const CAny& clValeur, const STProp*) {
    m_bDeplaceParZoneClient = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CFenPrincipale::xGet_PropCopieEcranAutorisee(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bCopieEcranAutorisee != 0);
}
void CFenPrincipale::xSet_PropCopieEcranAutorisee(const CAny& clValeur, const STProp*) {
    m_bCopieEcranAutorisee = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CFenPrincipale::xGet_PropAutoriseMasquageActionBar(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bAutoriseMasquageActionBar != 0);
}
void CFenPrincipale::xSet_PropAutoriseMasquageActionBar(const CAny& clValeur, const STProp*) {
    m_bAutoriseMasquageActionBar = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Background image, browsed file and item, returned value

void CFenPrincipale::xGet_PropImageFond(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, pszGetImageFond()); }
void CFenPrincipale::xSet_PropImageFond(const CAny& clValeur, const STProp*) { xSet_PropImageFond(clValeur); }

void CFenPrincipale::xGet_PropFichierParcouru(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sFichierParcouru.pszGet());
}
void CFenPrincipale::xSet_PropFichierParcouru(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    m_sFichierParcouru = pszTexteFP(clValeur, clTravail);
}

void CFenPrincipale::xGet_PropRubriqueParcourue(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sRubriqueParcourue.pszGet());
}
void CFenPrincipale::xSet_PropRubriqueParcourue(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    m_sRubriqueParcourue = pszTexteFP(clValeur, clTravail);
}

void CFenPrincipale::xGet_PropValeurRenvoyee(CAny* pclResultat, const STProp*) {
    if (pclResultat) *pclResultat = m_stProprietes.clValeurRenvoyee;
}
void CFenPrincipale::xSet_PropValeurRenvoyee(const CAny& clValeur, const STProp*) {
    if (&clValeur != &m_stProprietes.clValeurRenvoyee) m_stProprietes.clValeurRenvoyee = clValeur;
}

// ---------------------------------------------------------------------------
// Sizes and positions: the common part's

void CFenPrincipale::xGet_PropHauteurUtile(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropAPI(0, pclResultat);
}
void CFenPrincipale::xSet_PropHauteurUtile(const CAny& clValeur, const STProp*) {
    (void)nGetXYLHPourPourPropAPI(clValeur, 0);  // read only: converted and ignored
}

void CFenPrincipale::xGet_PropLargeurInitiale(CAny* pclResultat, const STProp* pstProp) {
    CFenCommunQT::xGet_PropLargeurInitiale(pclResultat, pstProp);
}
void CFenPrincipale::xSet_PropLargeurInitiale(const CAny& clValeur, const STProp* pstProp) {
    CFenCommunQT::xSet_PropLargeurInitiale(clValeur, pstProp);
}
void CFenPrincipale::xGet_PropHauteurInitiale(CAny* pclResultat, const STProp* pstProp) {
    CFenCommunQT::xGet_PropHauteurInitiale(pclResultat, pstProp);
}
void CFenPrincipale::xSet_PropHauteurInitiale(const CAny& clValeur, const STProp* pstProp) {
    CFenCommunQT::xSet_PropHauteurInitiale(clValeur, pstProp);
}
void CFenPrincipale::xGet_PropVisible(CAny* pclResultat, const STProp* pstProp) {
    CFenCommunQT::xGet_PropVisible(pclResultat, pstProp);
}
void CFenPrincipale::xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) {
    CFenCommunQT::xSet_PropVisible(clValeur, pstProp);
}
void CFenPrincipale::xGet_PropColonne(CAny* pclResultat, const STProp* pstProp) {
    CFenCommunQT::xGet_PropColonne(pclResultat, pstProp);
}
void CFenPrincipale::xSet_PropColonne(const CAny& clValeur, const STProp* pstProp) {
    CFenCommunQT::xSet_PropColonne(clValeur, pstProp);
}
void CFenPrincipale::xGet_PropLigne(CAny* pclResultat, const STProp* pstProp) {
    CFenCommunQT::xGet_PropLigne(pclResultat, pstProp);
}
void CFenPrincipale::xSet_PropLigne(const CAny& clValeur, const STProp* pstProp) {
    CFenCommunQT::xSet_PropLigne(clValeur, pstProp);
}

// ---------------------------------------------------------------------------
// Not on a window

void CFenPrincipale::xGet_PropDoubleClic(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CFenPrincipale::xSet_PropDoubleClic(const CAny&, const STProp*) { throw CXPropNomImplemente(); }

// ---------------------------------------------------------------------------
// Names, coordinates and settings

int CFenPrincipale::nConvertCODEKLVersAPI(int nValeur, int nOptions) {
    return (nOptions & 1) ? nValeur : CFenCommunQT::nConvertCODEKLVersAPI(nValeur, nOptions);
}

int CFenPrincipale::nConvertAPIVersCODEKL(int nValeur, int nOptions) {
    return (nOptions & 1) ? nValeur : CFenCommunQT::nConvertAPIVersCODEKL(nValeur, nOptions);
}

const wchar_t* CFenPrincipale::pszGetAlias() const {
    const wchar_t* pszAlias = m_clAlias.pszGet();
    return *pszAlias ? pszAlias : pszGetName();
}

const wchar_t* CFenPrincipale::pszGetAliasNonAuto() const {
    const wchar_t* pszAlias = m_clAlias.pszGet();
    return (*pszAlias && !m_bAliasAuto) ? pszAlias : pszGetName();
}

bool CFenPrincipale::bAscenceurAuto() {
    if (!piGetVM() || bModeEdition()) return false;
    return m_bAscenceurAuto != 0;
}

bool CFenPrincipale::bRemplaceFenSysteme(unsigned) const {
    const wchar_t* pszNom = pszGetName();
    return pszNom && std::wcscmp(pszNom, L"FEN_SelecteurCouleur") == 0;
}

bool CFenPrincipale::vbGetFaaActifFromIdPop(int nIdPop) const {
    CBitOptionFaa clDesactive = m_clOptionFaa;
    if (gpclExe) clDesactive.SetMultiBit(gpclExe->clGetFlagDesactiveFAA());
    return !clDesactive.bBitMis(CFenCommun::snGetMaqueFAAFromID(nIdPop));
}

void CFenPrincipale::vSetFaaActifFromIdPop(int nIdPop, int bActif) {
    const CBitOptionFaa& clMasque = CFenCommun::snGetMaqueFAAFromID(nIdPop);
    if (bActif)
        m_clOptionFaa.RazMultiBit(clMasque);
    else
        m_clOptionFaa.SetMultiBit(clMasque);
}

void CFenPrincipale::SetState(FEN_ETAT eEtat) {
    if (bModeEdition() && eEtat == eGetState()) return;
    CFenCommunQT::SetState(eEtat);
}
