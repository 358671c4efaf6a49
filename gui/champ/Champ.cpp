// The control base: its lists of overlapping controls, lifecycle,
// attachment to window, parent and container, run-time creation, the
// z-order and the overlap relations, and the one-line answers that need
// other classes.
#include "gui/champ/Champ.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletBase.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

// ---------------------------------------------------------------------------
// CListeDeCChampAvecRef

uint64_t CListeDeCChampAvecRef::s_nGeneration = 1;

// Puts the control at nPlace (0 to the element count, which appends), takes a reference on it and
// makes it the current element. Because the cursor lands on the new element, a run of AjouteApres
// calls keeps the order of the calls.
void CListeDeCChampAvecRef::_Insere(size_t nPlace, CChamp* pclChamp) {
    // The counter is shared by every list, not kept per list, and cursor moves raise it as well as
    // insertions and removals.
    ++s_nGeneration;
    // Room for a few at first: the lists of a control are mostly short.
    if (m_tab.size() == m_tab.capacity()) m_tab.reserve(std::max<size_t>(8, m_tab.capacity() * 2));
    // The reserve above runs only when the vector is full: the room goes from 0 to 8, then 16,
    // then 32.
    m_tab.insert(m_tab.begin() + static_cast<std::ptrdiff_t>(nPlace), pclChamp);
    // Each entry holds one reference, given back by SupprimeCourant or SupprimeTout.
    pclChamp->AddRef();
    m_nCourant = static_cast<int>(nPlace);
}

// With [A, B, C] and the cursor on A, adding X gives [A, X, B, C] and leaves the cursor on X, at
// 1.
void CListeDeCChampAvecRef::AjouteApres(CChamp* pclChamp) {
    // Without a current element (the cursor off either end) at the end.
    const int n = nGetNbElement();
    _Insere(m_nCourant >= 0 && m_nCourant < n ? static_cast<size_t>(m_nCourant) + 1 : static_cast<size_t>(n), pclChamp);
}

// With [A, B, C] and the cursor on B, adding X gives [A, X, B, C]. A cursor at -1 inserts at 0,
// one at 3 inserts at 3.
void CListeDeCChampAvecRef::AjouteAvant(CChamp* pclChamp) {
    // Before the current element; off the list, at the end it is off.
    const int n = nGetNbElement();
    _Insere(m_nCourant >= 0 && m_nCourant < n ? static_cast<size_t>(m_nCourant)
            : m_nCourant < 0                  ? 0u
                                              : static_cast<size_t>(n),
            pclChamp);
}

// Removes the current element and moves the cursor to the one before it. Removing the first of
// several keeps the cursor at 0, so on the element that followed; removing the last one left sets
// it to -1. Does nothing when there is no current element.
void CListeDeCChampAvecRef::SupprimeCourant() {
    CChamp* pcl = pclCourant();
    if (!pcl) return;
    ++s_nGeneration;
    m_tab.erase(m_tab.begin() + m_nCourant);
    if (m_nCourant > 0)
        --m_nCourant;
    else if (m_tab.empty())
        m_nCourant = -1;
    // Released last: should the release destroy the control or come back to this list, the entry
    // is already gone and the cursor is settled.
    pcl->nRelease();
}

void CListeDeCChampAvecRef::SupprimeTout() {
    if (m_tab.empty()) return;
    ++s_nGeneration;
    // The list is empty before the first release; its room stays for the
    // next filling.
    std::vector<CChamp*> tabCopie;
    // The swap takes the entries out in one step, so code run by a release sees an empty list and
    // not one half released.
    tabCopie.swap(m_tab);
    m_nCourant = -1;
    for (CChamp* pcl : tabCopie) pcl->nRelease();
    // The old room is taken back only if no release refilled the list meanwhile, and only if it is
    // larger than what the list has now. clear() drops the pointers, already released, and keeps
    // the capacity.
    if (m_tab.empty() && m_tab.capacity() < tabCopie.capacity()) {
        tabCopie.clear();
        m_tab.swap(tabCopie);
    }
}

// The cursor has two places off the list: -1 before the first element and n after the last. From n
// - 1 it goes to n and stays there; from -1 it enters at 0 if the list has elements.
void CListeDeCChampAvecRef::VaSuivant() {
    ++s_nGeneration;
    const int n = nGetNbElement();
    if (m_nCourant >= 0 && m_nCourant < n)
        ++m_nCourant;
    else if (m_nCourant < 0 && n > 0)
        m_nCourant = 0;
}

// The mirror of VaSuivant: from 0 the cursor goes to -1 and stays there, and from n it comes back
// to n - 1.
void CListeDeCChampAvecRef::VaPrecedent() {
    ++s_nGeneration;
    const int n = nGetNbElement();
    if (m_nCourant >= 0 && m_nCourant < n)
        --m_nCourant;
    else if (m_nCourant >= n && n > 0)
        m_nCourant = n - 1;
}

// Moves the cursor to the first entry for this control. A failed search does not leave the cursor
// where it was: VaDernier moves it, so a caller must not count on its old place.
bool CListeDeCChampAvecRef::bVaSur(const CChamp* pclChamp) {
    ++s_nGeneration;
    const auto it = std::find(m_tab.begin(), m_tab.end(), pclChamp);
    if (it == m_tab.end()) {
        VaDernier();
        return false;
    }
    m_nCourant = static_cast<int>(it - m_tab.begin());
    return true;
}

// Unlike bVaSur, leaves the cursor and the generation alone, so it can be used in the middle of a
// walk.
bool CListeDeCChampAvecRef::bContient(const CChamp* pclChamp) const {
    return std::find(m_tab.begin(), m_tab.end(), pclChamp) != m_tab.end();
}

// Same controls in the same order. The count is compared first, so that std::equal never reads
// beyond the n pointers given.
bool CListeDeCChampAvecRef::bEgale(CChamp* const* ppChamps, int n) const {
    return n == nGetNbElement() && std::equal(m_tab.begin(), m_tab.end(), ppChamps);
}

// ---------------------------------------------------------------------------
// Lifecycle

CChamp::CChamp() = default;

// Takes the control out of what still points to it (the waiting window, the style), then frees
// what it holds; the view and controller go last.
CChamp::~CChamp() {
    if (m_pclFenSuperpositionEnAttente) m_pclFenSuperpositionEnAttente->OublieSuperpositionEnAttente(this);
    // A shared style forgets this holder (the window base releases its reference).
    if (m_pclStyle) m_pclStyle->RetireDetenteur(&m_stDetenteur);
    _DetruitAgregatChamp();
    // Gives back the references on the neighbours. This does not touch the neighbours' own lists,
    // which RemoveRefExterneListesSuperposition handles.
    m_clDessous.SupprimeTout();
    m_clDessus.SupprimeTout();
    delete m_pWidgetCoin;
    m_pWidgetCoin = nullptr;
    _LibereAscenseursChamp();
    _LibereAncrageColonne();
    // Released from the last slot to the first. Each slot is emptied before its release, so code
    // reached from there finds null and not a dying object.
    for (int i = NB_OBJETS_POSSEDES - 1; i >= 0; --i) {
        CObjet* p = m_apclObjetsPossedes[i];
        m_apclObjetsPossedes[i] = nullptr;
        if (p) p->nRelease();
    }
    // The control owns its view and controller; the controller forgets the
    // widget's dispatcher, which goes with the window part after this.
    _LibereVueEtControleur();
}

// Passes the change on to the Qt controller; without one nothing is done.
void CChamp::onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void**) {
    if (CControleurBase_QT* pclControleur = pclGetControleur_QT(pclGetControleur()))
        pclControleur->vOnChangePlanFenetre(nPlanAvant, nPlanApres, nFlags);
}

// Finishes the control once its window part exists: records the initial z-order and colours,
// computes the inner size, then makes the source link, resets the value and lets the style
// initialise. The result is 0 in every case.
int CChamp::InitSurOnCreate(int* /*pnResultat*/, unsigned long /*dwParam*/, long /*lParam*/) {
    m_nZOrderInitial = m_nZOrder;
    m_byStatut1 &= static_cast<uint8_t>(~STATUT1_INIT_EXECUTE);
    // Must come before the link below: bModeEdition answers true while there is no main window, so
    // a child that had not taken its parent's window would skip bSetLiaisonSource.
    if (!m_pclFenPrincipale && m_pclChampParent) SetFenetrePrincipale(m_pclChampParent->pclGetFenPrincipale());
    m_clCouleurTexteInitiale = vclGetPropCouleur();
    m_clCouleurFondInitiale = vclGetPropCouleurFond();
    MAJDecalageClient();
    // The frame is taken off the full size at origin 0,0. If it takes 2 from each side of a 200 by
    // 50 control, rc becomes (2, 2, 198, 48) and UpdateGeometry receives 196 and 46.
    tagRECT rc{0, 0, m_nLargeur, m_nHauteur};
    vReduitDesDimentionsDuCadre(&rc);
    // A damaged style's frame may take any 32-bit margins off the sides:
    // the inner size is computed in 64 bits and held inside 32.
    const auto nEcart = [](int a, int b) {
        // For instance right = 2147483647 and left = -1 differ by 2147483648, which is held to
        // 2147483647 where a 32-bit subtraction would overflow.
        return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) - b, INT_MIN, INT_MAX));
    };
    UpdateGeometry(nEcart(rc.right, rc.left), nEcart(rc.bottom, rc.top));
    if (m_sSourceLiaison.nTaille() > 0 && !bModeEdition()) bSetLiaisonSource(m_sSourceLiaison.pszGet(), nullptr);
    vbResetValue(12);
    if (m_pclStyle) m_pclStyle->Init(this);
    return 0;
}

// The control is both a target and a source of links, and each base has its own SupprimeLiaison,
// hence the qualified calls.
void CChamp::vTermSurOnDestroy() {
    CObjetCible::SupprimeLiaison();
    CObjetSource::SupprimeLiaison();
}

// The base computes the rectangle first; the container then adjusts that result in place.
void CChamp::vGetRectCreationEcran(tagRECT* prc) {
    CFenCommunQT::vGetRectCreationEcran(prc);
    if (m_pclConteneur) m_pclConteneur->vAppliqueOffsetRectCreation(prc);
}

int CChamp::vAddRef() {
    AddRef();
    return nGetRefFen();
}

int CChamp::vRelease() { return nRelease(); }

// The pointer comes with a reference that the caller must release. The same holds for the source
// and target forms below.
IObjetBase* CChamp::vpiGetObjetBase() {
    AddRef();
    return static_cast<IObjetBase*>(this);
}

IObjetSource* CChamp::vpiGetIObjetSource() {
    AddRef();
    return static_cast<IObjetSource*>(this);
}

IObjetCible* CChamp::vpiGetIObjetCible() {
    AddRef();
    return static_cast<IObjetCible*>(this);
}

// vbGetFaaActifFromIdPop, vSetFaaActifFromIdPop: ChampNoms.cpp.

void CChamp::vExecutePCodeInit(unsigned nFlags) {
    if (nFlags & 4)
        ExecutePCode(CExecutionPCode(piGetVM()), 14, 0);
    else
        ExecutePCode(14);
}

// ---------------------------------------------------------------------------
// Attachment

void CChamp::SetFenetrePrincipale(CFenPrincipale* pclFen) {
    m_pclFenPrincipale = pclFen;
    // -1 marks the cached value as not computed. It is dropped whenever the window, the parent or
    // the container changes.
    m_nCacheUniteMultiplateforme = -1;
    s_EtatModifie();
}

void CChamp::vSetChampParent(CChamp* pclParent) {
    m_pclChampParent = pclParent;
    m_nCacheUniteMultiplateforme = -1;
    s_EtatModifie();
    // A null parent only cuts the parent link: the main window and the container stay as they
    // were.
    if (!pclParent) return;
    SetFenetrePrincipale(pclParent->pclGetFenPrincipale());
    // The window always follows the parent, but a container already set is kept.
    if (!m_pclConteneur) m_pclConteneur = pclParent->pclGetConteneur();
    m_nCacheDpi = 0;
}

void CChamp::SetConteneur(CConteneurChamp* pclConteneur) {
    if (pclConteneur) {
        m_nCacheDpi = 0;
    } else {
        // The order matters: the neighbours are found through this control's own lists, which the
        // next call empties. Reversed, they would keep entries for a control that has left.
        RemoveRefExterneListesSuperposition();
        RAZListeSuperposition();
    }
    m_pclConteneur = pclConteneur;
    s_EtatModifie();
    // The scroll bars and the panes follow the control to the new container, or to none when it is
    // null.
    _SetConteneurAscenseurs(pclConteneur);
    m_clVolets.SetConteneur(pclConteneur);
    m_nCacheUniteMultiplateforme = -1;
}

CObjetAPCodeOBJ* CChamp::vpclGetParentKL() {
    if (m_pclFenPrincipale) return m_pclFenPrincipale;
    return CFenCommunQT::vpclGetParentKL();
}

IVM* CChamp::piGetVM() {
    // The container's machine comes first; a container that has none falls through to the base's
    // answer.
    if (m_pclConteneur) {
        if (IVM* pi = m_pclConteneur->piGetVM()) return pi;
    }
    return CFenCommunQT::piGetVM();
}

unsigned CChamp::vdwGetCodePageDeserial() {
    // Climbs from parent to parent, so the topmost control gives the code page for all those below
    // it.
    if (m_pclChampParent) return m_pclChampParent->vdwGetCodePageDeserial();
    return CFenCommunQT::vdwGetCodePageDeserial();
}

// A control with no main window counts as being in edit mode.
bool CChamp::bModeEdition() { return !m_pclFenPrincipale || m_pclFenPrincipale->bModeEdition(); }

void CChamp::_DevientChampFocusFenetre() {
    if (m_pclFenPrincipale) m_pclFenPrincipale->SetChampFocusEnCours(this);
}

// The optional event codes of every control: mouse entering and leaving.
const int32_t* CChamp::_vpclGetTablePcodeOptionnelUtilise() {
    // The list ends at -1. It is static, so the pointer returned stays valid.
    static const int32_t s_tab[] = {152, 153, -1};
    return s_tab;
}

uint32_t CChamp::_vclGetCouleurFondScrollbar() { return CCouleur::Sys3DBouton; }

void CChamp::vChampExecuteModificationUtilisateur() { CFenCommunQT::vChampExecuteModificationUtilisateur(); }

void CChamp::vSetInChangeAgencement(bool bEnCours) {
    m_byStatut3 = static_cast<uint8_t>(bEnCours ? (m_byStatut3 | STATUT3_EN_CHANGE_AGENCEMENT)
                                                : (m_byStatut3 & ~STATUT3_EN_CHANGE_AGENCEMENT));
}

// Takes the window update lock and sets the flag together, so a call with a nonzero value must be
// matched by one with 0.
void CChamp::SetInAttributVersPropChamp(int bDans) {
    SetLockWindowUpdate(bDans, 0);
    m_byStatut3 = static_cast<uint8_t>(bDans ? (m_byStatut3 | STATUT3_ATTRIBUT_VERS_PROP)
                                             : (m_byStatut3 & ~STATUT3_ATTRIBUT_VERS_PROP));
}

void CChamp::SetNomOrigneClonage(const wchar_t* pszNom, uint64_t qwTag) {
    m_sNomOrigineClone.Set(pszNom ? pszNom : L"");
    m_qwTagOrigineClone = qwTag;
}

// Never returns null: "(_NULL)" stands for no window and an empty string for a window without a
// name.
const wchar_t* CChamp::pszGetNomFen() {
    if (!m_pclFenPrincipale) return L"(_NULL)";
    const wchar_t* psz = m_pclFenPrincipale->pszGetName();
    return psz ? psz : L"";
}

// With no application object the separators are a space and a comma, as in 1 234,5.
wchar_t CChamp::cGetSeparateurMillier() { return gpclExe ? gpclExe->cGetSeparateurMillier() : L' '; }
wchar_t CChamp::cGetSeparateurDecimal() { return gpclExe ? gpclExe->cGetSeparateurDecimal() : L','; }

CFenCommun* CChamp::pclGetFenCommunConteneur() { return m_pclFenPrincipale; }

// ---------------------------------------------------------------------------
// Run-time creation

void CChamp::InitApresCreateEnExec() {
    // The reference taken next keeps the object in memory through the initialisation code, which
    // may destroy the control; that is why bVivant is asked again before InitApresPCodeInit.
    if (!bVivant()) return;
    AddRef();
    if (m_pclConteneur) {
        m_pclConteneur->AddChampToTableRechAnyChild(this);
    } else {
        // A control without container goes to the active window, or failing that to the window
        // that owns the message loop. With neither it stays unattached, and its initialisation
        // code still runs.
        CFenPrincipale* pclFen = gpclExe ? gpclExe->pclGetFenActive() : nullptr;
        if (!pclFen && gpclExe) pclFen = gpclExe->pclGetFenMessageLoopOwner();
        if (pclFen) {
            SetFenetrePrincipale(pclFen);
            pclFen->vAddChampEx(this, 0);
            pclFen->AddChampToTableRechAnyChild(this);
        }
    }
    vExecutePCodeInit(1);
    if (bVivant()) InitApresPCodeInit();
    nRelease();
}

void CChamp::DestroyCreateEnExec() {
    if (!bVivant() || !m_pclFenPrincipale) return;
    // The container that holds the control removes it with everything below.
    CConteneurChamp* pclConteneur = m_pclConteneur ? m_pclConteneur : m_pclFenPrincipale;
    pclConteneur->DelChampRecursifEx(this, 0);
}

// ---------------------------------------------------------------------------
// Z-order and overlap lists

// The lists that wait are made from the z-orders they were left with.
void CChamp::SetZOrder(int nZOrder) {
    sRegleSuperpositions();
    _SetZOrder(nZOrder);
    UpdateListesSuperposition(1);
}

// Called inside the container's own z-order bookkeeping, which makes the
// waiting lists before it starts (a rebuild here would renumber the
// z-orders under it).
void CChamp::_SetZOrderInternal(int nZOrder, int nFlags) {
    _SetZOrder(nZOrder);
    // Without bit 1 only the number changes, and bringing the overlap lists up to date is left to
    // the caller.
    if (nFlags & 1) UpdateListesSuperposition(static_cast<unsigned>(nFlags));
}

void CChamp::SetTopMostZ() {
    // Goes through the container, which manages the order of its controls, with 9999 as the place
    // asked for. Without a container nothing happens.
    if (m_pclConteneur) m_pclConteneur->ChangeZOrderChamp(this, 9999);
}

namespace champ_superposition {

// The control lies on a pane of that control with panes.
bool bSurUnVoletDe(CChamp* pclChamp, CChamp* pclOnglet) {
    CConteneurChamp* pclConteneur = pclChamp->pclGetConteneur();
    CVoletBase* pclVolet = pclConteneur ? pclConteneur->vpclGetVoletBase() : nullptr;
    return pclVolet && pclVolet->pclGetChampAVoletParent() == pclOnglet;
}

// Values of dwGetId: the first selects the special placing of a tab control, the second marks the
// super controls that the overlap walks go into or climb through.
constexpr uint32_t SUP_ID_ONGLET = 16;
constexpr uint32_t SUP_ID_SUPER_CHAMP = 40;

}  // namespace champ_superposition

// Records pclAutre above or below this control according to their z-orders; equal z-orders give no
// relation. Only this control's lists change: the opposite entry, in pclAutre, is not made here.
void CChamp::AddChampListeSuperposition(CChamp* pclAutre) {
    if (!pclAutre || pclAutre == this) return;
    sRegleSuperpositions();
    const int zAutre = pclAutre->nGetZOrder();
    const int zMoi = nGetZOrder();
    if (zAutre == zMoi) return;
    if (zAutre > zMoi) {
        // The list above is in order of arrival; only the list below is placed by z-order.
        m_clDessus.VaDernier();
        m_clDessus.AjouteApres(pclAutre);
        // The controls inside a super control lie under what lies over it.
        // (A tab control tells its panes' controls itself.)
        if (dwGetId() == champ_superposition::SUP_ID_SUPER_CHAMP) {
            if (CConteneurChamp* pclFils = vpclGetConteneurFils()) pclFils->AjouteSuperpositionAuDessus(pclAutre);
        }
        return;
    }
    if (m_clDessous.nGetNbElement() == 0) {
        m_clDessous.AjouteApres(pclAutre);
        return;
    }
    if (pclAutre->dwGetId() == champ_superposition::SUP_ID_ONGLET) {
        // A tab control goes under the controls of its own panes: from the
        // current element (the last one without), step back over them.
        if (!m_clDessous.pclCourant()) m_clDessous.VaDernier();
        // The count bounds the walk to one pass. With below = [A, P1, P2], the cursor on P2, and
        // P1 and P2 on panes of the tab control O, it steps back twice, stops on A and gives [A,
        // O, P1, P2].
        for (int n = m_clDessous.nGetNbElement(); n > 0; --n) {
            CChamp* p = m_clDessous.pclCourant();
            if (!p) break;
            if (!champ_superposition::bSurUnVoletDe(p, pclAutre)) {
                m_clDessous.AjouteApres(pclAutre);
                return;
            }
            m_clDessous.VaPrecedent();
        }
        // Every element lies on the tab control's own panes, so it goes before them all: [P1, P2]
        // becomes [O, P1, P2].
        m_clDessous.VaPremier();
        m_clDessous.AjouteAvant(pclAutre);
        return;
    }
    // Goes before the first element with a higher z-order: among 1, 3, 5, a control at 4 lands
    // before 5. One with an equal z-order is passed over, so the newcomer follows it.
    for (int i = 0; i < m_clDessous.nGetNbElement(); ++i) {
        CChamp* p = m_clDessous.pclGet(i);
        if (p->nGetZOrder() > zAutre) {
            // AjouteAvant inserts relative to the cursor, so the cursor must first be put on that
            // element.
            m_clDessous.bVaSur(p);
            m_clDessous.AjouteAvant(pclAutre);
            return;
        }
    }
    m_clDessous.VaDernier();
    m_clDessous.AjouteApres(pclAutre);
}

// The caller chooses the side and the order: z-orders are not compared, the control goes at the
// end, and one already listed on that side is skipped.
void CChamp::AjouteChampListeSuperpositionDirect(CChamp* pclAutre, int bDessus) {
    if (!pclAutre || pclAutre == this || bALienSuperposition(pclAutre, bDessus)) return;
    CListeDeCChampAvecRef& cl = bDessus ? m_clDessus : m_clDessous;
    cl.VaDernier();
    cl.AjouteApres(pclAutre);
}

void CChamp::RemplaceListesSuperposition(CChamp* const* ppDessous, int nDessous, CChamp* const* ppDessus,
                                         int nDessus) {
    sRegleSuperpositions();
    const auto Remplace = [](CListeDeCChampAvecRef& cl, CChamp* const* pp, int n) {
        // An identical list is left in place, which spares the releases and new references; the
        // cursor is still moved to the end, where a refill would leave it.
        if (cl.bEgale(pp, n)) {
            cl.VaDernier();
            return;
        }
        // The old entries are released before the new ones are referenced, so a control present in
        // both must be held by something else in the meantime.
        cl.SupprimeTout();
        for (int i = 0; i < n; ++i) cl.AjouteApres(pp[i]);
    };
    Remplace(m_clDessous, ppDessous, nDessous);
    Remplace(m_clDessus, ppDessus, nDessus);
}

// Removes the link on this side only. False means a null control or one not listed, and in the
// second case bVaSur has moved the cursor.
bool CChamp::bSupprimeChampListeSuperposition(CChamp* pclAutre, int bDessus) {
    sRegleSuperpositions();
    CListeDeCChampAvecRef& cl = bDessus ? m_clDessus : m_clDessous;
    if (!pclAutre || !cl.bVaSur(pclAutre)) return false;
    cl.SupprimeCourant();
    return true;
}

bool CChamp::bALienSuperposition(CChamp* pclAutre, int bDessus) const {
    sRegleSuperpositions();
    return pclAutre && (bDessus ? m_clDessus : m_clDessous).bContient(pclAutre);
}

// Empties this control's own lists only. To cut both directions, call
// RemoveRefExterneListesSuperposition first, while the neighbours can still be found.
void CChamp::RAZListeSuperposition() {
    sRegleSuperpositions();
    m_clDessous.SupprimeTout();
    m_clDessus.SupprimeTout();
}

void CChamp::RemoveRefExterneListesSuperposition() {
    sRegleSuperpositions();
    // The relation is mirrored: a control below this one holds it in its list above (1), and one
    // above holds it in its list below (0).
    for (int i = 0; i < m_clDessous.nGetNbElement(); ++i) m_clDessous.pclGet(i)->bSupprimeChampListeSuperposition(this, 1);
    for (int i = 0; i < m_clDessus.nGetNbElement(); ++i) m_clDessus.pclGet(i)->bSupprimeChampListeSuperposition(this, 0);
}

// For a control that has changed container: the neighbours in other containers forget it, while
// its own lists still name them.
void CChamp::RemoveRefExterneListesSuperpositionSiConteneurDifferent() {
    sRegleSuperpositions();
    for (int i = 0; i < m_clDessous.nGetNbElement(); ++i) {
        CChamp* p = m_clDessous.pclGet(i);
        if (p->pclGetConteneur() != m_pclConteneur) p->bSupprimeChampListeSuperposition(this, 1);
    }
    for (int i = 0; i < m_clDessus.nGetNbElement(); ++i) {
        CChamp* p = m_clDessus.pclGet(i);
        if (p->pclGetConteneur() != m_pclConteneur) p->bSupprimeChampListeSuperposition(this, 0);
    }
}

void CChamp::UpdateListesSuperposition(unsigned /*nFlags*/) {
    if (m_pclConteneur && m_pclConteneur->vbEstPourDessinVue()) return;
    // While its window holds the lists (a layout moving every control), the
    // rebuild is done once at the release.
    if (m_pclFenPrincipale && m_pclFenPrincipale->bNoteSuperpositionEnAttente(this)) return;
    // Otherwise the lists a layout left to be made are made first: this
    // control's are then changed from them.
    sRegleSuperpositions();
    // A control container orders its own children again.
    if (pclCastToChampConteneurChamp()) {
        if (CConteneurChamp* pclFils = vpclGetConteneurFils()) pclFils->InitListeZOrder();
    }
    // The three steps depend on each other: the neighbours drop this control, its own lists are
    // emptied, then the container places it again from the current z-orders.
    RemoveRefExterneListesSuperposition();
    RAZListeSuperposition();
    if (m_pclConteneur) m_pclConteneur->UpdateListeZOrder(this, 0);
}

// True if something lies over this control or over one of the super controls around it. For a
// control inside S1, itself inside S2, a control over S2 is enough.
bool CChamp::bChampAuDessus() {
    sRegleSuperpositions();
    CChamp* pcl = this;
    for (int n = 0; pcl && n < 4096; ++n) {
        if (pcl->m_clDessus.nGetNbElement() > 0) return true;
        CConteneurChamp* pclConteneur = pcl->m_pclConteneur;
        // From the container to the window part that owns it, then to that part's control. The
        // climb ends at the first owner that is not a super control; the 4096 steps stop it if the
        // chain loops.
        CFenCommun* pclProp = pclConteneur ? pclConteneur->pclGetFenCommunForThis() : nullptr;
        CChamp* pclSC = pclProp ? pclProp->vpclGetChamp() : nullptr;
        if (!pclSC || pclSC == pcl || pclSC->dwGetId() != champ_superposition::SUP_ID_SUPER_CHAMP) return false;
        pcl = pclSC;
    }
    return false;
}

// The same climb as bChampAuDessus, but this control's own list does not count: only those of the
// enclosing super controls do.
bool CChamp::bDansSuperChampAvecChampDessusR() {
    sRegleSuperpositions();
    CChamp* pcl = this;
    for (int n = 0; pcl && n < 4096; ++n) {
        CConteneurChamp* pclConteneur = pcl->m_pclConteneur;
        CFenCommun* pclProp = pclConteneur ? pclConteneur->pclGetFenCommunForThis() : nullptr;
        CChamp* pclSC = pclProp ? pclProp->vpclGetChamp() : nullptr;
        if (!pclSC || pclSC == pcl || pclSC->dwGetId() != champ_superposition::SUP_ID_SUPER_CHAMP) return false;
        if (pclSC->m_clDessus.nGetNbElement() > 0) return true;
        pcl = pclSC;
    }
    return false;
}

bool CChamp::bSuperpositionDifferentAncrage() {
    sRegleSuperpositions();
    const unsigned wMoi = wGetFlagAutoResize();
    tagRECT rcMoi{};
    GetCadreExterne(&rcMoi);
    for (int i = 0; i < m_clDessus.nGetNbElement(); ++i) {
        CChamp* p = m_clDessus.pclGet(i);
        // Only a visible control above with other resize flags matters: a change of size can move
        // or stretch the two differently.
        if (p->wGetFlagAutoResize() == wMoi || !p->bIsVisible()) continue;
        tagRECT rc{};
        p->GetCadreExterne(&rc);
        // The comparisons are strict, so edges that only touch do not overlap: 0 to 100 beside 100
        // to 150 fails on 100 < 100.
        if (rc.left < rcMoi.right && rcMoi.left < rc.right && rc.top < rcMoi.bottom && rcMoi.top < rc.bottom) return true;
    }
    return false;
}

// Ascending order for a sort over an array of control pointers, none of them null. Comparing,
// where a subtraction could overflow, keeps the sign right for extreme values.
int CChamp::nCompareZOrder(CChamp* const* ppA, CChamp* const* ppB) {
    const int a = (*ppA)->nGetZOrder();
    const int b = (*ppB)->nGetZOrder();
    if (a == b) return 0;
    return a > b ? 1 : -1;
}

void CChamp::xGet_PropZOrder(CAny* pclResultat, const STProp* /*pstProp*/) { SetCAnyEntier(pclResultat, nGetZOrder()); }

// Only a control without parent control, or one a looper drives, moves:
// the others' stacking is their parent's.
void CChamp::xSet_PropZOrder(const CAny& clValeur, const STProp* /*pstProp*/) {
    if (m_pclChampParent && !piGetZROuColConteneurParentNoRef()) return;
    // A value that gives no integer counts as 0.
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    // An unchanged value costs no reordering. The move goes through the container, so the order of
    // its other controls is handled along with this one.
    if (n != nGetZOrder() && m_pclConteneur) m_pclConteneur->ChangeZOrderChamp(this, n);
}
