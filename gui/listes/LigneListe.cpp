/*
 * Answers the properties of one list line by going to the list each time; only the list and a line
 * number are kept here. Reads other than the name first check that the line exists and otherwise
 * give a neutral value. Writes first pass through _bPrepareEcriture, which may add the line and
 * change the kept number, so setters take the number only afterwards. Flags are changed in the
 * list's line record, while height, colours and font go to the line's own style, created on
 * demand. The list is then told what to redraw or lay out again.
 */
#include "gui/listes/LigneListe.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/abi/INiveauPile.h"
#include "base/gdi/Couleur.h"
#include "base/values/Any.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

// A null list is accepted, and hResCreateInstance passes one: bLigneExiste is then false whatever
// the line number, so reads give neutral values and writes stop early.
CLigneListe::CLigneListe(CChampListe* pclListe, int64_t llLigne) : m_pclListe(pclListe), m_llLigne(llLigne) {
    if (m_pclListe) m_pclListe->AddRef();
}

CLigneListe::~CLigneListe() {
    if (m_pclListe) m_pclListe->nRelease();
}

int32_t CLigneListe::hResCreateInstance(void** ppObjet) {
    // The object is stored as a CObjetAPCodeOBJ pointer because void** loses the type: whoever
    // reads it back must cast to that same base.
    if (!ppObjet) return -1;
    *ppObjet = static_cast<CObjetAPCodeOBJ*>(new CLigneListe(nullptr, 0));
    return 0;
}

// The factory's row 52.
int32_t OBJ_hResCreateInstanceLigneListe(void** ppObjet) { return CLigneListe::hResCreateInstance(ppObjet); }

IVM* CLigneListe::piGetVM() { return m_pclListe ? m_pclListe->piGetVM() : nullptr; }

INQContextExtended* CLigneListe::pclGetNQContext() { return m_pclListe ? m_pclListe->pclGetNQContext() : nullptr; }

// Checked anew at each use, since the list can shrink between two calls. With 3 lines, 0 to 2
// exist and 3 does not. The test is on the number alone: the object does not follow its line when
// others are inserted or deleted before it.
bool CLigneListe::bLigneExiste() const {
    return m_pclListe && m_llLigne >= 0 && m_llLigne != LIGNE_A_AJOUTER && m_llLigne < m_pclListe->llListeOccurrence();
}

bool CLigneListe::_bPrepareEcriture() {
    if (!m_pclListe || m_llLigne < 0) return false;
    if (m_llLigne == LIGNE_A_AJOUTER) {
        const long nAvant = m_pclListe->llListeOccurrence();
        long nNouvelle = -1;
        // nNouvelle starts at -1 so that an add that reports no line is refused below. With 3
        // lines before, the count must be exactly 4 afterwards.
        m_pclListe->ListeAjouteEx(L"", &nNouvelle);
        // The add answers the last line even when it stored nothing (a list
        // read from a data file): only a line that came counts.
        if (m_pclListe->llListeOccurrence() != nAvant + 1 || nNouvelle < 0) return false;
        // From here the object stands for a real line, so a second write changes that line instead
        // of adding another.
        m_llLigne = nNouvelle;
    }
    // Also covers an ordinary number that has passed the end of the list: it is refused, and no
    // line is added for it.
    return bLigneExiste();
}

CStyleLigne* CLigneListe::_pclStyleLigne() const {
    if (!bLigneExiste()) return nullptr;
    const STElemListe* pst = m_pclListe->pstGetValLigne(static_cast<long>(m_llLigne));
    return pst ? pst->pclStyleLigne : nullptr;
}

// The pointer leads into the list's own style: it is borrowed, and a write through it would change
// the look of the lines without a style of their own.
CStyleLigne* CLigneListe::_pclStyleLigneListe() const {
    CStyleListe* pcl = m_pclListe ? m_pclListe->pclGetStyleListe() : nullptr;
    return pcl ? &pcl->clGetStyleLigne() : nullptr;
}

// Converts the value in place with the list's code page; outside compatibility mode the value
// stays as it was.
void CLigneListe::_CompatAnsi(CAny* pclValeur) const {
    if (m_pclListe && m_pclListe->_bCompatAnsiListe())
        CFenCommun::__GetProp_CastA(m_pclListe->dwGetCodePage(), pclValeur);
}

// ---------------------------------------------------------------------------
// Values

void CLigneListe::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (!piNiveau) return;
    CAny clValeur;
    // Three cases: the line's value, an empty text in the form the list's compatibility mode asks
    // for, or a plain wide empty text when there is no list to give a code page.
    if (bLigneExiste())
        m_pclListe->GetPropValeurLigne(static_cast<long>(m_llLigne), &clValeur, false, 0);
    else if (m_pclListe)
        m_pclListe->AffecteAouWSerlonCompat(L"", &clValeur, m_pclListe->dwGetCodePage());
    else
        SetCAnyTexte(&clValeur, L"");
    piNiveau->vEmpileAny(clValeur);
}

void CLigneListe::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    // The text returned may lie in clTravail, which must therefore live until ListeModifieNL has
    // been called.
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // For a line not added yet this is the second step: _bPrepareEcriture has added it empty, and
    // its text arrives here.
    m_pclListe->ListeModifieNL(static_cast<long>(m_llLigne), psz ? psz : L"");
}

void CLigneListe::xGet_PropValeurAffichee(CAny* pclResultat, const STProp*) {
    if (!bLigneExiste()) return SetCAnyTexte(pclResultat, L"");
    m_pclListe->GetValeurAnyAfficheeLigne(static_cast<long>(m_llLigne), pclResultat, 0);
}

void CLigneListe::xGet_PropValeurInitiale(CAny* pclResultat, const STProp*) {
    if (!bLigneExiste()) return SetCAnyTexte(pclResultat, L"");
    // The displayed text without the markup a line may carry.
    m_pclListe->GetValeurAnyAfficheeLigne(static_cast<long>(m_llLigne), pclResultat, 0x20000);
}

// Tries three sources in order: the value kept in the line's style, the stored item of a list not
// held in memory, then the line's value read with the link switched on. Results from all three go
// through _CompatAnsi.
void CLigneListe::xGet_PropValeurMemorisee(CAny* pclResultat, const STProp*) {
    if (!bLigneExiste()) return SetCAnyTexte(pclResultat, L"");
    const long nLigne = static_cast<long>(m_llLigne);
    // A line filled from a dynamic-object source keeps its stored member's
    // value in its style.
    if (CStyleLigne* pclStyle = _pclStyleLigne(); m_pclListe->bAccesMosa() && pclStyle &&
                                                  pclStyle->bGetValRubMemoriseeMosa(pclResultat)) {
        _CompatAnsi(pclResultat);
        return;
    }
    if (m_pclListe->eGetModeAccesDonnees() != TAD_MEMOIRE && m_pclListe->sGetRubriqueMemorisee().nTaille() > 0) {
        m_pclListe->GetValeurAtLine(nLigne, pclResultat, 1);
    } else {
        // The line's value read as the stored value.
        const bool bAvant = m_pclListe->bGetActivegLien();
        // The switch belongs to the list and affects its other readers, so the earlier state is
        // put back right after the read rather than forced to false. Nothing should return between
        // the two calls.
        m_pclListe->SetActivegLien(true);
        m_pclListe->GetPropValeurLigne(nLigne, pclResultat, false, 0);
        m_pclListe->SetActivegLien(bAvant);
    }
    _CompatAnsi(pclResultat);
}

void CLigneListe::xGet_PropNom(CAny* pclResultat, const STProp*) {
    if (!m_pclListe) return SetCAnyTexte(pclResultat, L"");
    const wchar_t* pszNom = m_pclListe->pszGetNomKL();
    // The line not added yet has no number of its own yet.
    const long long nNumero = (m_llLigne == LIGNE_A_AJOUTER || m_llLigne < 0) ? 0 : m_llLigne + 1;
    CTString s(pszNom ? pszNom : L"");
    // The longest number has 19 digits, so with brackets and terminator 22 characters are enough.
    wchar_t sz[32];
    std::swprintf(sz, 32, L"[%lld]", nNumero);
    s.Add(sz);
    SetCAnyTexte(pclResultat, s.pszGet());
}

// ---------------------------------------------------------------------------
// State, visibility, selection

int CLigneListe::vnGetProp_Etat() {
    if (!bLigneExiste()) return 0;
    const uint32_t dw = m_pclListe->dwGetLigneFlags(static_cast<long>(m_llLigne));
    // Greyed is tested first and wins if a record carries both flags.
    if (dw & STElemListe::GRISEE) return 4;
    if (dw & STElemListe::ETAT_TABLE) return 5;
    return 0;
}

void CLigneListe::xSet_PropEtat(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_llLigne);
    const int nEtat = nGetINTFromCAnyValDefaut(clValeur, 0);
    // Both state flags are cleared before one is set, so they never add up here, and the other
    // flags pass through. A hidden line in state 5 that receives 4 stays hidden, loses ETAT_TABLE
    // and gains GRISEE.
    uint32_t dw = m_pclListe->dwGetLigneFlags(nLigne) & ~(STElemListe::GRISEE | STElemListe::ETAT_TABLE);
    if (nEtat == 4) dw |= STElemListe::GRISEE;
    if (nEtat == 5) dw |= STElemListe::ETAT_TABLE;
    m_pclListe->SetLigneFlags(nLigne, dw);
    m_pclListe->InvalidateElement(nLigne, 0);
}

void CLigneListe::xGet_PropGrise(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, vnGetProp_Etat() == 4);
}

// Goes through the state, so writing false also takes a line out of state 5, not just out of state
// 4.
void CLigneListe::xSet_PropGrise(const CAny& clValeur, const STProp* pstProp) {
    CAny clEtat;
    SetCAnyEntier(&clEtat, bGetBOOLFromCAny(clValeur) ? 4 : 0);
    xSet_PropEtat(clEtat, pstProp);
}

bool CLigneListe::vbGetProp_Visible() {
    return bLigneExiste() && !(m_pclListe->dwGetLigneFlags(static_cast<long>(m_llLigne)) & STElemListe::MASQUEE);
}

void CLigneListe::xSet_PropVisible(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_llLigne);
    const uint32_t dw = m_pclListe->dwGetLigneFlags(nLigne);
    m_pclListe->SetLigneFlags(nLigne, bGetBOOLFromCAny(clValeur) ? (dw & ~STElemListe::MASQUEE)
                                                                 : (dw | STElemListe::MASQUEE));
    // Called once the flag is stored, so that the list reacts to the new visibility.
    m_pclListe->vonChangeVisibiliteLigne(nLigne);
}

void CLigneListe::xGet_PropSelectionnee(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, bLigneExiste() && m_pclListe->bIsSelected(static_cast<long>(m_llLigne)));
}

void CLigneListe::xSet_PropSelectionnee(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_llLigne);
    // Deselecting concerns this line alone. Selecting adds to the selection only when the list
    // allows several lines; otherwise the single-selection call is used.
    if (!bGetBOOLFromCAny(clValeur))
        m_pclListe->ListeSelectMoinsNL(nLigne);
    else if (m_pclListe->bMultiSelection())
        m_pclListe->ListeSelectPlusNL(nLigne);
    else
        m_pclListe->ListeSelectNL(nLigne);
}

// ---------------------------------------------------------------------------
// Look

int CLigneListe::vnGetProp_Hauteur() {
    if (!bLigneExiste()) return 0;
    const CStyleLigne* pcl = _pclStyleLigne();
    // A style may exist only because a colour or font was written: without a height of its own,
    // the list's line height still applies.
    if (!pcl || !pcl->bAHauteurPropre()) pcl = _pclStyleLigneListe();
    CAny cl;
    m_pclListe->RenvoieXYLHPourPourPropKVKM(pcl ? pcl->nGetHauteurLigne() : 0, &cl);
    return nGetINTFromCAnyValDefaut(cl, 0);
}

void CLigneListe::xSet_PropHauteur(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_llLigne);
    CStyleLigne* pcl = m_pclListe->pclGetOrCreateStyleLigne(nLigne);
    if (!pcl) return;
    // The value is converted from language units, and a negative result is stored as 0.
    pcl->SetHauteurLigne(std::max(0, m_pclListe->nGetXYLHPourPourPropKVKM(clValeur, 0)));
    // The line's own height counts from now on: the layout learns it.
    m_pclListe->SetHauteurLigneDiverse(true);
    // The cached heights are dropped before the layout update, which could otherwise work from the
    // old height.
    m_pclListe->clGetCacheHauteur().SetInvalide();
    m_pclListe->_UpdateLayout(4, nLigne, 0x40000);
    if (m_pclListe->bVivant()) m_pclListe->Invalidate(nullptr, 0);
}

namespace ligne_liste {

// The caption of the line (its own style's, else the list's), null when none.
CLibelle* pclLibelle(CStyleLigne* pclPropre, CStyleLigne* pclListe) {
    // The choice is made for the whole style, not per attribute: once a line has its own style,
    // even one made for a height, its colours and font are read there and no longer from the list.
    CStyleLigne* pcl = pclPropre ? pclPropre : pclListe;
    return pcl ? &pcl->clGetLibelleLigne() : nullptr;
}

// Gives the colour setters their default, the background when bFond is true, and transparent when
// the list has no style.
uint32_t dwCouleurListe(CStyleLigne* pclListe, bool bFond) {
    if (!pclListe) return CCouleur::Transparent.nGetValeur();
    CLibelle& cl = pclListe->clGetLibelleLigne();
    return (bFond ? cl.clGetCouleurFond() : cl.clGetCouleur()).nGetValeur();
}

}  // namespace ligne_liste

void CLigneListe::xGet_PropCouleur(CAny* pclResultat, const STProp*) {
    if (!bLigneExiste()) return SetCAnyEntier(pclResultat, 0);
    CLibelle* pcl = ligne_liste::pclLibelle(_pclStyleLigne(), _pclStyleLigneListe());
    SetCAnyEntier(pclResultat, pcl ? CFenCommun::_nGetKLReturnValueFromCCouleur(pcl->clGetCouleur().nGetValeur()) : 0);
}

void CLigneListe::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_llLigne);
    // The default comes from the list's style, not from the line's present colour. The resulting
    // colour is stored in the line, so a later change of the list's colour does not reach it.
    const uint32_t dwDefaut = ligne_liste::dwCouleurListe(_pclStyleLigneListe(), false);
    CStyleLigne* pcl = m_pclListe->pclGetOrCreateStyleLigne(nLigne);
    if (!pcl) return;
    pcl->clGetLibelleLigne().SetCouleur(CCouleur(CFenCommun::_clGetCouleurFromKL(clValeur, dwDefaut)));
    m_pclListe->InvalidateElement(nLigne, 0);
}

void CLigneListe::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    if (!bLigneExiste()) return SetCAnyEntier(pclResultat, 0);
    CLibelle* pcl = ligne_liste::pclLibelle(_pclStyleLigne(), _pclStyleLigneListe());
    SetCAnyEntier(pclResultat,
                  pcl ? CFenCommun::_nGetKLReturnValueFromCCouleur(pcl->clGetCouleurFond().nGetValeur()) : 0);
}

void CLigneListe::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_llLigne);
    // Same path as the text colour, with the list's background as default.
    const uint32_t dwDefaut = ligne_liste::dwCouleurListe(_pclStyleLigneListe(), true);
    CStyleLigne* pcl = m_pclListe->pclGetOrCreateStyleLigne(nLigne);
    if (!pcl) return;
    pcl->clGetLibelleLigne().SetCouleurFond(CCouleur(CFenCommun::_clGetCouleurFromKL(clValeur, dwDefaut)));
    m_pclListe->InvalidateElement(nLigne, 0);
}

void CLigneListe::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_llLigne);
    CStyleLigne* pcl = m_pclListe->pclGetOrCreateStyleLigne(nLigne);
    if (!pcl) return;
    // The normal and the selected caption both get the font, so the text keeps it when the line is
    // selected. The colour setters above touch the normal caption only.
    for (CLibelle* pclLibelle : {&pcl->clGetLibelleLigne(), &pcl->clGetLibelleLigneSelect()}) {
        pclLibelle->SetPoliceLibelle(stLogFont);
        if (clCouleur != COULEUR_INDEFINIE) pclLibelle->SetCouleur(CCouleur(clCouleur));
    }
    m_pclListe->InvalidateElement(nLigne, 0);
}

// The font belongs to the caption it is read from, the line's or else the list's; null means no
// such line or no style at all.
CPolice* CLigneListe::vpclGetGetPolice() {
    if (!bLigneExiste()) return nullptr;
    CLibelle* pcl = ligne_liste::pclLibelle(_pclStyleLigne(), _pclStyleLigneListe());
    return pcl ? pcl->pclGetPolice() : nullptr;
}
