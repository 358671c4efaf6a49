#include "gui/champ/ChampAVoletBase.h"

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/IVoletOnglet.h"
#include "gui/champ/VoletBase.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// States of a pane that never answer to their hot letter: hidden, read-only.
constexpr int ETAT_SANS_LETTRE_1 = 2;
constexpr int ETAT_SANS_LETTRE_2 = 4;
// Caption property, followed across languages.
constexpr int PROP_LIBELLE_VOLET = 5;

}  // namespace

CChampAVoletBase::CChampAVoletBase() : m_tabVolet(30) {}

CChampAVoletBase::~CChampAVoletBase() { SupprimeToutVolet(); }

// ---------------------------------------------------------------------------
// The pane list

CVoletBase* CChampAVoletBase::pclGetVoletBase(int nIndice) const {
    if (nIndice < 0 || nIndice >= _nGetNbVoletListe()) return nullptr;
    return m_tabVolet[nIndice];
}

int CChampAVoletBase::nGetNumVoletFromPtr(const CVoletBase* pclVolet) const {
    if (!pclVolet) return -1;
    for (int i = 0; i < _nGetNbVoletListe(); ++i)
        if (m_tabVolet[i] == pclVolet) return i;
    return -1;
}

CVoletBase* CChampAVoletBase::_spclVoletDe(IVoletBase* piVolet) {
    if (!piVolet) return nullptr;
    return dynamic_cast<CVoletBase*>(piVolet->pclGetObjet());
}

bool CChampAVoletBase::_bVoletDejaListe(CVoletBase* pclVolet) const {
    if (nGetNumVoletFromPtr(pclVolet) >= 0) return true;
    CChampAVoletBase* pclParent = pclVolet->pclGetChampAVoletParent();
    return pclParent && pclParent != this && pclParent->nGetNumVoletFromPtr(pclVolet) >= 0;
}

IVoletBase* CChampAVoletBase::pIGetVolet(int nIndice) {
    if (!bEstNumVoletValide(nIndice)) return nullptr;
    CVoletBase* pclVolet = pclGetVoletBase(nIndice);
    if (!pclVolet) return nullptr;
    IObjetAPCodeOBJ* pi = pclVolet->PIGetObjetAPCodeOBJ();
    if (!pi) return nullptr;
    IVoletBase* piVolet = dynamic_cast<IVoletBase*>(pi);
    // A pane without a pane interface gives nothing, and keeps no reference.
    if (!piVolet) pi->vRelease();
    return piVolet;
}

IVoletBase* CChampAVoletBase::pICreeVolet() {
    CVoletBase* pclVolet = vpclCreeVolet(CREE_DEFAUT);
    if (!pclVolet) return nullptr;
    IObjetAPCodeOBJ* pi = pclVolet->PIGetObjetAPCodeOBJ();
    IVoletBase* piVolet = pi ? dynamic_cast<IVoletBase*>(pi) : nullptr;
    if (pi && !piVolet) pi->vRelease();
    // The interface holds the pane now (or nothing does).
    pclVolet->nRelease();
    return piVolet;
}

CVoletBase* CChampAVoletBase::AjouteVolet(const wchar_t* pszLibelle) {
    CVoletBase* pclVolet = vpclCreeVolet(CREE_DEFAUT);
    if (!pclVolet) return nullptr;
    pclVolet->SetLibelleDirect(pszLibelle);
    if (!_AjouteVolet(pclVolet, 0)) {
        pclVolet->nRelease();
        return nullptr;
    }
    return pclVolet;
}

bool CChampAVoletBase::AjouteVolet(IVoletBase* piVolet) {
    CVoletBase* pclVolet = _spclVoletDe(piVolet);
    if (!pclVolet || _bVoletDejaListe(pclVolet)) return false;
    pclVolet->AddRef();
    if (_AjouteVolet(pclVolet, 0)) return true;
    pclVolet->nRelease();
    return false;
}

CVoletBase* CChampAVoletBase::InsereVolet(const wchar_t* pszLibelle, int nIndice) {
    CVoletBase* pclVolet = vpclCreeVolet(CREE_DEFAUT);
    if (!pclVolet) return nullptr;
    pclVolet->SetLibelleDirect(pszLibelle);
    if (!_InsereVolet(pclVolet, nIndice, 0)) {
        pclVolet->nRelease();
        return nullptr;
    }
    return pclVolet;
}

bool CChampAVoletBase::InsereVolet(IVoletBase* piVolet, int nIndice) {
    CVoletBase* pclVolet = _spclVoletDe(piVolet);
    if (!pclVolet || _bVoletDejaListe(pclVolet)) return false;
    pclVolet->AddRef();
    if (_InsereVolet(pclVolet, nIndice, bModeEdition() ? 1u : 0u)) return true;
    pclVolet->nRelease();
    return false;
}

void CChampAVoletBase::_RenumeroteDepuis(int nDebut) {
    const int n = _nGetNbVoletListe();
    for (int i = nDebut < 0 ? 0 : nDebut; i < n; ++i) m_tabVolet[i]->SetIndice(i);
    m_nNbVolet = n;
}

bool CChampAVoletBase::_AjouteVolet(CVoletBase* pclVolet, unsigned bDepuisEditeur) {
    if (!pclVolet || nGetNumVoletFromPtr(pclVolet) >= 0) return false;
    pclVolet->vSetChampAVoletParent(this);
    m_tabVolet.xAjoute(pclVolet);
    _RenumeroteDepuis(_nGetNbVoletListe() - 1);
    _PostAjoutOIuInsertionVolet(pclVolet, bDepuisEditeur);
    return true;
}

bool CChampAVoletBase::_InsereVolet(CVoletBase* pclVolet, int nIndice, unsigned bDepuisEditeur) {
    if (!pclVolet || nGetNumVoletFromPtr(pclVolet) >= 0) return false;
    if (nIndice < 0) nIndice = 0;
    if (nIndice >= _nGetNbVoletListe()) return _AjouteVolet(pclVolet, bDepuisEditeur);
    pclVolet->vSetChampAVoletParent(this);
    m_tabVolet.xInsere(pclVolet, nIndice);
    _RenumeroteDepuis(nIndice);
    if (m_nNumVoletActif >= nIndice) ++m_nNumVoletActif;
    _PostAjoutOIuInsertionVolet(pclVolet, bDepuisEditeur);
    return true;
}

void CChampAVoletBase::_PostAjoutOIuInsertionVolet(CVoletBase* pclVolet, unsigned bDepuisEditeur) {
    if (!pclVolet || !bVivant()) return;
    if (!bDepuisEditeur) {
        // The pane's controls become reachable by name from the control's
        // container (their descendants follow through the container).
        CConteneurChamp* pclConteneur = pclGetConteneur();
        if (!pclConteneur) return;
        for (int i = 0; i < pclVolet->nGetNbChamp(); ++i) pclConteneur->AddChampToTableRechAnyChild(pclVolet->pclGetChamp(i));
    }
    if (!pclVolet->hGetHwnd()) {
        tagRECT rc{0, 0, 0, 0};
        vGetRectCadreVolet(&rc, 0);
        pclVolet->vbCreate(pGetFenetre(), rc);
        tagRECT rcRef{0, 0, 0, 0};
        vGetRectCadreVolet(&rcRef, GRCV_TAILLE_REF);
        pclVolet->SetRectRefAncrage(rcRef, 0);
    }
    vUpdateNbVoletVisible();
    UpdateGeometry(0, 0);
    if (bDepuisEditeur) return;

    // The initialisation events of the pane's controls; code run by one
    // may destroy the control, the pane or any control: everything walked
    // is held, and the walk stops once the control is no longer alive.
    CTTableauPtr<CChamp> tab;
    pclVolet->ChampGetListeChampsFilsDirect(tab);
    CChampsTenus clTenus(tab);
    const bool bRef = CObjetAPCodeOBJ::nGetRefCount() != 0;
    if (bRef) AddRef();
    bool bTous = true;
    for (CChamp* pcl : clTenus) {
        pcl->vExecutePCodeInit(2);
        // Without a reference the control may be gone after the first event.
        if (!bRef || !bVivant()) {
            bTous = false;
            break;
        }
    }
    if (bTous)
        for (CChamp* pcl : clTenus) pcl->InvalideCacheDpi();
    if (bRef) nRelease();
}

void CChampAVoletBase::EchangeVolet(int a, int b) {
    if (!bEstNumVoletValide(a) || !bEstNumVoletValide(b)) return;
    if (a >= _nGetNbVoletListe() || b >= _nGetNbVoletListe() || a == b) return;
    m_tabVolet.Swap(a, b);
    m_tabVolet[a]->SetIndice(a);
    m_tabVolet[b]->SetIndice(b);
    if (m_nNumVoletActif == a)
        m_nNumVoletActif = b;
    else if (m_nNumVoletActif == b)
        m_nNumVoletActif = a;
    if (bVivant()) UpdateGeometry(0, 0);
}

void CChampAVoletBase::_RetireNomsVolet(CVoletBase* pclVolet) {
    CConteneurChamp* pclConteneur = pclGetConteneur();
    if (!pclConteneur) return;
    for (int i = 0; i < pclVolet->nGetNbChamp(); ++i) pclConteneur->DelChampToTableRechAnyChild(pclVolet->pclGetChamp(i));
}

void CChampAVoletBase::_SupprimeVoletOpt(int nIndice, int nFlags) {
    if (!bEstNumVoletValide(nIndice) || nIndice >= _nGetNbVoletListe()) return;
    CVoletBase* pclVolet = m_tabVolet[nIndice];
    if (nIndice == m_nNumVoletActif) {
        if (_nGetNbVoletActivable() <= 1)
            m_nNumVoletActif = -1;
        else if (!VaVoletSuivant(1))
            VaVoletPrecedent();
        // The pane leaving is never left active, whatever the derived
        // control did with the activation.
        if (m_nNumVoletActif == nIndice) m_nNumVoletActif = -1;
        if ((nFlags & SUPPRIME_AVEC_MODIF) && !_bOnModificationByUser()) return;
        // The activation and the event run code that may change the list:
        // the pane is found again.
        nIndice = nGetNumVoletFromPtr(pclVolet);
        if (nIndice < 0) return;
    }
    _RetireNomsVolet(pclVolet);
    pclVolet->vSetChampAVoletParent(nullptr);
    m_tabVolet.Supprime(nIndice, 1);
    _RenumeroteDepuis(nIndice);
    if (m_nNumVoletActif > nIndice)
        --m_nNumVoletActif;
    else if (m_nNumVoletActif == nIndice)
        m_nNumVoletActif = -1;
    pclVolet->nRelease();
    if (bVivant()) {
        vUpdateNbVoletVisible();
        UpdateGeometry(0, 0);
    }
}

void CChampAVoletBase::SupprimeToutVolet() {
    // The list is emptied before any pane goes, so that code run while a
    // pane is freed never finds it in the list.
    const int n = _nGetNbVoletListe();
    CTTableauPtr<CVoletBase> tab(n > 0 ? n : 1);
    for (int i = 0; i < n; ++i) tab.xAjoute(m_tabVolet[i]);
    m_tabVolet.Supprime(0, n);
    m_nNbVolet = 0;
    m_nNumVoletActif = -1;
    for (int i = 0; i < n; ++i) {
        tab[i]->vSetChampAVoletParent(nullptr);
        tab[i]->nRelease();
    }
}

// ---------------------------------------------------------------------------
// Activation

bool CChampAVoletBase::bEstActivable(int nIndice) const {
    CVoletBase* pclVolet = pclGetVoletBase(nIndice);
    return pclVolet && pclVolet->bGetVisible() && !pclVolet->vbEstDetache() &&
           pclVolet->nGetEtat() == CVoletBase::ETAT_ACTIF;
}

int CChampAVoletBase::_nGetNbVoletActivable() const {
    int n = 0;
    for (int i = 0; i < _nGetNbVoletListe(); ++i)
        if (bEstActivable(i)) ++n;
    return n;
}

int CChampAVoletBase::nGetNumVoletActivableSuivant() const {
    for (int i = m_nNumVoletActif < 0 ? 0 : m_nNumVoletActif + 1; i < _nGetNbVoletListe(); ++i)
        if (bEstActivable(i)) return i;
    return -1;
}

int CChampAVoletBase::nGetNumVoletActivablePrecedent() const {
    for (int i = (m_nNumVoletActif < _nGetNbVoletListe() ? m_nNumVoletActif : _nGetNbVoletListe()) - 1; i >= 0; --i)
        if (bEstActivable(i)) return i;
    return -1;
}

int CChampAVoletBase::nGet1erActivable(int nDepuis) const {
    for (int i = nDepuis < 0 ? 0 : nDepuis; i < _nGetNbVoletListe(); ++i)
        if (bEstActivable(i)) return i;
    return -1;
}

bool CChampAVoletBase::VaVoletSuivant(int nFlags) {
    const int n = _nGetNbVoletListe();
    if (n <= 0) return false;
    const int nActif = m_nNumVoletActif;
    const bool bSansBoucle = (nFlags & 1) != 0;
    int i = nActif < 0 ? 0 : (nActif + 1) % n;
    // Every pane is tried at most once.
    for (int k = 0; k < n; ++k, i = (i + 1) % n) {
        if (i == nActif) return false;
        // From an active pane, reaching 0 means the search wrapped.
        if (bSansBoucle && nActif >= 0 && i == 0) return false;
        if (!bEstActivable(i)) continue;
        if (bSansBoucle && i <= nActif) return false;
        vSetVoletActif(i, 1);
        return true;
    }
    return false;
}

void CChampAVoletBase::VaVoletPrecedent() {
    const int n = _nGetNbVoletListe();
    if (n <= 0) return;
    const int nActif = m_nNumVoletActif;
    int i = nActif - 1;
    if (i < 0 || i >= n) i = n - 1;
    for (int k = 0; k < n; ++k) {
        if (i == nActif) return;
        if (bEstActivable(i)) {
            vSetVoletActif(i, 1);
            return;
        }
        i = i > 0 ? i - 1 : n - 1;
    }
}

void CChampAVoletBase::_DeplaceChampMultiVoletSurActivation(int nIndice) {
    if (vbVoletDetachable()) return;
    const bool bEdition = bModeEdition();
    // Moves change the panes' lists, never the pane list: still, the list
    // is read again at each step.
    for (int i = 0; i < _nGetNbVoletListe(); ++i)
        if (i != nIndice || bEdition) m_tabVolet[i]->DeplaceChampMultiVoletSurActivation(nIndice);
}

void CChampAVoletBase::vSetVoletActif(int nIndice, int /*nCause*/) {
    if (bEstNumVoletValide(nIndice) && nIndice < _nGetNbVoletListe()) m_nNumVoletActif = nIndice;
}

void CChampAVoletBase::onChangeVoletActifParClic(int nIndice) {
    if (nIndice != m_nNumVoletActif && bEstActivable(nIndice)) vSetVoletActif(nIndice, 1);
}

void CChampAVoletBase::vGetRectCadreVolet(tagRECT* prc, unsigned nOptions) {
    if (!prc) return;
    const tagRECT rc = (nOptions & GRCV_TAILLE_REF) ? tagRECT{0, 0, nGetLargeurRefAncrage(), nGetHauteurRefAncrage()}
                                                    : tagRECT{0, 0, nGetLargeur(), nGetHauteur()};
    vGetRectCadreVoletFromRect(rc, prc, nOptions);
}

void CChampAVoletBase::vGetRectCadreVoletFromRect(const tagRECT& rcChamp, tagRECT* prc, unsigned /*nOptions*/) {
    if (prc) *prc = rcChamp;
}

// ---------------------------------------------------------------------------
// Keyboard, modification and focus

int CChampAVoletBase::_nGetVoletFromKeyCode(unsigned nTouche) const {
    if (nTouche == 0) return -1;
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletBase* pclVolet = m_tabVolet[i];
        const int nEtat = pclVolet->nGetEtat();
        if (nEtat == ETAT_SANS_LETTRE_1 || nEtat == ETAT_SANS_LETTRE_2) continue;
        if (dwGetLettreAppelFromLibelle(pclVolet->pszGetLibelle()) == nTouche) return i;
    }
    return -1;
}

bool CChampAVoletBase::vbEstLettreAppel(unsigned nTouche) {
    if (vbLettreAppelEstDansLibelle() && CChamp::vbEstLettreAppel(nTouche)) return true;
    return _nGetVoletFromKeyCode(nTouche) >= 0;
}

void CChampAVoletBase::vExecActionLettreAppel(unsigned nTouche) {
    const int nVolet = _nGetVoletFromKeyCode(nTouche);
    if (nVolet < 0) {
        CChamp::vExecActionLettreAppel(nTouche);
        return;
    }
    if (bPrendFocus() && !bIHaveFocus() && !bSetFocus(1, nullptr)) return;
    vSetVoletActif(nVolet, 1);
    _bOnModificationByUser();
}

bool CChampAVoletBase::_bExecuteCodeModif() {
    return bExecutePCodeAvecTest(static_cast<eID_FEN_TRAITEMENT>(EVT_MODIFICATION), 2, 0, nullptr);
}

bool CChampAVoletBase::_bOnModificationByUser() {
    // The user's change of pane is measured (kind 10, modification code 17).
    CTelemetrieObj clTelemetrie;
    clTelemetrie.DebutEveEtTrt(this, 10, 0, 17);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    const bool bOk = !(pclFen && !CObjetAPCodeOBJ::s_Environnement().bFenVivante(pclFen)) && _bExecuteCodeModif();
    clTelemetrie.Fin();
    return bOk;
}

bool CChampAVoletBase::bSetFocus(int nCause, CChamp** ppclPrecedent) {
    if ((bGetTabStop() && bIsVisible() && bIsEnabled()) || nCause == 2) return CChamp::bSetFocus(nCause, ppclPrecedent);
    CVoletBase* pclVolet = pclGetVoletBaseActif();
    CChamp* pclPremier = pclVolet ? pclVolet->pclGetFirstInTabOrder() : nullptr;
    if (!pclPremier) {
        if (ppclPrecedent) *ppclPrecedent = nullptr;
        return false;
    }
    return pclPremier->bSetFocus(nCause, ppclPrecedent);
}

bool CChampAVoletBase::vbTabStop(int nMode) {
    if (!bIsVisible() || !bIsEnabled()) return false;
    if (bGetTabStop()) return true;
    if (nMode == 1) return false;
    CVoletBase* pclVolet = pclGetVoletBaseActif();
    return pclVolet && pclVolet->pclGetFirstInTabOrder() != nullptr;
}

// ---------------------------------------------------------------------------
// Walks over the panes' controls

int CChampAVoletBase::nGetTotalNbSousChamp() {
    int n = 0;
    for (int i = 0; i < _nGetNbVoletListe(); ++i) n += m_tabVolet[i]->nGetNbChampTotal();
    return n;
}

CChamp* CChampAVoletBase::pclGetSousChamp(int i) {
    if (i < 0) return nullptr;
    for (int v = 0; v < _nGetNbVoletListe(); ++v) {
        CVoletBase* pclVolet = m_tabVolet[v];
        const int n = pclVolet->nGetNbChampTotal();
        if (i < n) return pclVolet->pclGetChampProfondeur(i);
        i -= n;
    }
    return nullptr;
}

bool CChampAVoletBase::vbPossedeChamp(CChamp* pclChamp) {
    if (!pclChamp) return false;
    for (int i = 0; i < _nGetNbVoletListe(); ++i)
        if (m_tabVolet[i]->bChampDansConteneur(pclChamp)) return true;
    return false;
}

void CChampAVoletBase::vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tabListe) {
    for (int i = 0; i < _nGetNbVoletListe(); ++i) m_tabVolet[i]->ChampGetListeTousLesChampsFils(tabListe);
}

void CChampAVoletBase::vDeleteAllChildExec() {
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletBase* pclVolet = m_tabVolet[i];
        CTTableauPtr<CChamp> tab;
        pclVolet->ChampGetListeChampsFilsDirect(tab);
        for (int j = 0; j < tab.nGetNbElement(); ++j) pclVolet->vDelChampEx(tab[j], 0);
    }
}

void CChampAVoletBase::vAddFilsToTableRechAnyChild(CConteneurChamp* pclConteneur) {
    if (!pclConteneur) return;
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletBase* pclVolet = m_tabVolet[i];
        for (int j = 0; j < pclVolet->nGetNbChamp(); ++j) pclConteneur->AddChampToTableRechAnyChild(pclVolet->pclGetChamp(j));
    }
}

void CChampAVoletBase::vDelFilsToTableRechAnyChild(CConteneurChamp* pclConteneur, int /*nOptions*/) {
    if (!pclConteneur) return;
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletBase* pclVolet = m_tabVolet[i];
        for (int j = 0; j < pclVolet->nGetNbChamp(); ++j) pclConteneur->DelChampToTableRechAnyChild(pclVolet->pclGetChamp(j));
    }
}

CObjetAPCodeOBJ* CChampAVoletBase::vpclEnumereChamp_ParOrdreDeCreation(int i) {
    if (i < 0 || i >= vnGetNbVoletEx(1)) return nullptr;
    return pclGetVoletBase(i);
}

// ---------------------------------------------------------------------------
// Naming, translation, planes, DPI, end of life

CObjetAPCodeOBJ* CChampAVoletBase::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) {
    const int nBase = nGenre & 0xFF;
    if (nBase != 0 && nBase != 4 && vbIsNamedStandard(clNom)) return this;
    const int nGenreVolet = nBase == 2 ? ((nGenre & ~0xFF) | 1) : nGenre;
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletBase* pclVolet = m_tabVolet[i];
        if (CObjetAPCodeOBJ* pcl = pclVolet->vpclGetObjetAPCodeObjParNomStandard(clNom, nGenreVolet)) return pcl;
        if (pclVolet->vbIsNamedStandard(clNom)) return pclVolet;
    }
    if (nBase == 2)
        if (CConteneurChamp* pclConteneur = pclGetConteneur()) return pclConteneur->vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre);
    return nullptr;
}

CObjetAPCode* CChampAVoletBase::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    if (nIndice >= 1 && nIndice <= m_nNbVolet)
        if (CVoletBase* pclVolet = pclGetVoletBase(nIndice - 1)) return pclVolet;
    if (pclErreur)
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_NUM_VOLET_INVALIDE, nIndice, pszGetName(), m_nNbVolet + 1);
    return nullptr;
}

void CChampAVoletBase::vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) {
    CChamp::vVisiteChaineATraduire(piVisiteur);
    for (int i = 0; i < _nGetNbVoletListe(); ++i) m_tabVolet[i]->vVisiteChaineATraduire(piVisiteur);
}

void CChampAVoletBase::vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) {
    if (!pclAvant || !pclApres) return;
    CChamp::vChangeLangueChamp(pclAvant, pclApres, eAvant, eApres);
    CChampAVoletBase* pclOngletAvant = pclAvant->vpclCastToChampAVoletBase();
    CChampAVoletBase* pclOngletApres = pclApres->vpclCastToChampAVoletBase();
    if (!pclOngletAvant || !pclOngletApres) return;
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletBase* pclAncien = pclOngletAvant->pclGetVoletBase(i);
        CVoletBase* pclNouveau = pclOngletApres->pclGetVoletBase(i);
        if (!pclAncien || !pclNouveau) continue;
        CVoletBase* pclVolet = m_tabVolet[i];
        CObjetAPCodeOBJ::SetPropSiNonModifieEnProg(PROP_LIBELLE_VOLET, pclVolet, pclAncien, pclNouveau, nullptr);
        pclVolet->vChangeLangueVolet();
    }
}

void CChampAVoletBase::onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) {
    CChamp::onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
    const bool bDansPlan =
        bEstVisibleDansPlan(nPlanApres, 0) || !bDansUnPlan(PLAN_PROPRE) || bDansFenetreInterne(1, nullptr);
    if (!bDansPlan || !bIsVisible_IgnoreOnglet()) return;
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletBase* pclVolet = m_tabVolet[i];
        pclVolet->UpdateEtatChamp();
        pclVolet->OnVoletChangePlanFenetre(nPlanAvant, nPlanApres, nFlags);
    }
}

void CChampAVoletBase::InvalideCacheDpi() {
    CChamp::InvalideCacheDpi();
    for (int i = 0; i < _nGetNbVoletListe(); ++i) {
        CVoletBase* pclVolet = m_tabVolet[i];
        for (int j = 0; j < pclVolet->nGetNbChamp(); ++j) pclVolet->pclGetChamp(j)->InvalideCacheDpi();
    }
}

void CChampAVoletBase::vTermSurOnDestroy() {
    for (int i = 0; i < _nGetNbVoletListe(); ++i) m_tabVolet[i]->vTermSurOnDestroyOnglet();
    CChamp::vTermSurOnDestroy();
}

// ---------------------------------------------------------------------------
// Anchoring reference size and copy into a buffer

void CChampAVoletBase::SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) {
    CChamp::SetTailleRefAncrage(nLargeur, nHauteur, nFlags);
    tagRECT rcRef{0, 0, 0, 0};
    vGetRectCadreVoletFromRect(tagRECT{0, 0, nGetLargeurRefAncrage(), nGetHauteurRefAncrage()}, &rcRef, GRCV_SANS_LIMITE);
    for (int i = 0; i < _nGetNbVoletListe(); ++i) m_tabVolet[i]->SetRectRefAncrage(rcRef, nFlags);
}

void CChampAVoletBase::Serialise(CSimpleBuffer* pclSortie, int /*nOption*/) {
    if (!pclSortie) return;
    CKVBuffer clBuffer;
    COptionsSerializeObj clOptions;
    clOptions.nMode = 0;
    _vSerialize(clBuffer, clOptions);
    if (!clBuffer.bEstCode()) clBuffer.__CodeBuffer();
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    pclSortie->CopyBuffer(clBuffer.pbyGetData(), clBuffer.nGetSize());
}
