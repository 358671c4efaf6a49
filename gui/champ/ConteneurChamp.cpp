// The container of controls: children, name tables, enumeration, the
// container stream and run-time creation. The orders, overlap lists and
// focus moves are in ConteneurChampOrdres.cpp, the anchoring of the
// children in ConteneurChampAncrage.cpp.
#include "gui/champ/ConteneurChamp.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "base/errors/XError.h"
#include "base/objects/Objet.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/IndexCadresChamps.h"
#include "gui/champ/VoletBase.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/objet/ConversionMemorisee.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The module's errors of the container (gui/messages.txt).
constexpr unsigned nERR_TAILLE_BLOC = 10011;
constexpr unsigned nERR_TYPE_INCONNU = 10012;
constexpr unsigned nERR_CHAMPS_INTERDITS = 10013;
constexpr unsigned nERR_CREATION_FENETRE = 10023;
constexpr unsigned nERR_CREATION_CHAMPS = 10024;
constexpr unsigned nERR_NOM_UTILISE = 10122;
constexpr unsigned nERR_TYPE_NON_CREABLE = 10649;
// Type ids the container looks at.
constexpr uint32_t nID_ZONE_REPETEE = 30;
constexpr int nID_COLONNE_TABLE = 56;

// The test programs' creation function, when one is set.
CConteneurChamp::PFN_CREECHAMP gpfnCreeChamp = nullptr;
// The automatic names' counter, shared by every container of the process.
std::atomic<int> gnCompteurNomAuto{0};

CObjetAPCodeOBJ* pclObjet(CChamp* pcl) { return pcl; }

// One 32-bit word of the stream; a stream that ends before it raises the
// module's record error (bytes left, 4) with the reader at the end.
int32_t nxLitMot(CKVBuffer& clBuffer) {
    // With three bytes left, the error carries 3 and 4, and those three bytes are given up: a
    // caller that catches it finds nothing more to read.
    const size_t nReste = clBuffer.nGetRemaining();
    if (nReste < sizeof(int32_t)) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(nERR_TAILLE_BLOC, static_cast<int>(nReste), 4u);
    }
    int32_t n = 0;
    clBuffer >> n;
    return n;
}

// Two standard names are the same.
bool bMemeNomStandard(const wchar_t* a, const wchar_t* b) { return a && b && std::wcscmp(a, b) == 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

CConteneurChamp::CConteneurChamp()
    : m_clListeChamps(static_cast<int>(sizeof(CChamp*))),
      m_tabZOrder(32),
      m_clTableRechAnyChild(31),
      m_clTableRechDirect(31) {}

// The first child's window stands for that of all the children: when it is already destroyed, mode
// 1 makes _VideTout ask no window anything. An empty container has no first child and takes mode
// 0, which then has nothing to release.
CConteneurChamp::~CConteneurChamp() {
    m_clTableRechAnyChild.SupprimeTout();
    CChamp* pclPremier = pclGetChamp(0);
    CFenPrincipale* pclFen = pclPremier ? pclPremier->pclGetFenPrincipale() : nullptr;
    _VideTout(pclFen && pclFen->bDetruite() ? 1 : 0);
    delete m_ptabTabOrder;
    _LibereIndexGarde();
}

// The pointer is cleared with the delete, so this can be called again at once: xCreateChamps does
// it before building a new index, and the destructor does it last.
void CConteneurChamp::_LibereIndexGarde() {
    delete m_pclIndexGarde;
    m_pclIndexGarde = nullptr;
}

// The hook is one pointer for the whole process. A null one gives creation back to CObjFactory, as
// pclCreeChamp tests it at each call.
void CConteneurChamp::s_SetCrochetCreeChamp(PFN_CREECHAMP pfn) { gpfnCreeChamp = pfn; }

// ---------------------------------------------------------------------------
// Children

bool CConteneurChamp::_bVaSurChamp(const CChamp* pclChamp) const {
    // Besides the answer, this leaves the list's current position on the control found.
    // ChangeOrdreCreation and vDelChampEx rely on that to remove it with SupprimeCourant, so
    // nothing that moves the position may come in between.
    if (!pclChamp) return false;
    for (void* p = m_clListeChamps.pVaSurNumero(0); p; p = m_clListeChamps.pVaSuivant())
        if (*static_cast<CChamp**>(p) == pclChamp) return true;
    return false;
}

// This moves the list's current position. It must not be called between _bVaSurChamp and an
// operation on the current element.
CChamp* CConteneurChamp::pclGetChamp(int i) const {
    void* p = m_clListeChamps.pVaSurNumero(i);
    return p ? *static_cast<CChamp**>(p) : nullptr;
}

// Nothing is created here: the child already exists, and its programming interface is returned, or
// null when there is no child i.
IObjetAPCodeOBJ* CConteneurChamp::pICreateAndGetChamp(int i) const {
    CChamp* pcl = pclGetChamp(i);
    return pcl ? pcl->PIGetObjetAPCodeOBJ() : nullptr;
}

// By address only: callers ask it of controls that may be gone.
bool CConteneurChamp::bChampDansConteneur(const CChamp* pclChamp) const {
    if (!pclChamp) return false;
    // Called for its side effect: it rebuilds m_tabParAdresse if a list or a tab order has
    // changed. The search must use the same std::less as the sort there, which orders unrelated
    // pointers properly where a plain < gives no such promise.
    _tabOrdreTab();
    return std::binary_search(m_tabParAdresse.begin(), m_tabParAdresse.end(), pclChamp, std::less<const CChamp*>());
}

// True for a direct child as well as for a control any number of levels down, found by climbing
// from the control's container through the parents. Unlike bChampDansConteneur it reads the
// control, which must therefore be alive.
bool CConteneurChamp::bChampDansConteneurProfondeur(CChamp* pclChamp) {
    for (CConteneurChamp* pcl = pclChamp ? pclChamp->pclGetConteneur() : nullptr; pcl; pcl = pcl->pclGetConteneurParent())
        if (pcl == this) return true;
    return false;
}

bool CConteneurChamp::bPossedeChampDeType(uint32_t nId) const {
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (pclGetChamp(i)->dwGetId() == nId) return true;
    return false;
}

// Direct children alone are counted: a control of this type inside another child does not add to
// the result.
int CConteneurChamp::nGetNbChampDeType(int nId) const {
    int n = 0;
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (pclGetChamp(i)->nGetIDObjet() == nId) ++n;
    return n;
}

// One counter serves all containers because a cached depth list also holds controls that belong to
// containers further down. A count kept by each container would miss a change made below it.
uint64_t CConteneurChamp::s_nGenerationListes = 1;

// Each child, then the controls below it (a control with controls of its
// own answers them in its depth order).
const std::vector<CChamp*>& CConteneurChamp::_tabProfondeur() const {
    // The reference returned is to the cached vector, so its content changes at the first call
    // that follows a list change. A caller that adds or removes controls while walking needs its
    // own copy, such as CChampsTenus.
    if (m_nGenerationProfondeur == s_nGenerationListes) return m_tabProfondeur;
    m_tabProfondeur.clear();
    // The links are walked directly, which leaves the list's current position where it was. For
    // children A and B, with A1 and A2 inside A, the result is A, A1, A2, B.
    for (CListeDeBuffer::CLinkedElement* p = m_clListeChamps.pclGetPremier(); p; p = p->pSuivant) {
        CChamp* pcl = *reinterpret_cast<CChamp**>(p->pElement());
        m_tabProfondeur.push_back(pcl);
        const int t = pcl->nGetTotalNbSousChamp();
        for (int j = 0; j < t; ++j) m_tabProfondeur.push_back(pcl->pclGetSousChamp(j));
    }
    m_nGenerationProfondeur = s_nGenerationListes;
    return m_tabProfondeur;
}

// Counted apart from the lists: a new tab order makes _tabOrdreTab sort again but leaves the depth
// lists of _tabProfondeur valid.
uint64_t CConteneurChamp::s_nGenerationOrdresTab = 1;

// A control outside every container (one being made) changes no
// container's orders: only a child's changes are counted.
void CChamp::_SetTabOrder(int n) {
    // Setting the same value again must not move the counter, or each such call would make the
    // sorted lists of all containers be rebuilt for nothing.
    if (m_nTabOrder == n) return;
    m_nTabOrder = n;
    if (m_pclConteneur) CConteneurChamp::s_OrdreTabModifie();
}

uint64_t CConteneurChamp::s_nGenerationZOrder = 1;

// The three counters are read together, so that a holder of an earlier copy can tell whether
// lists, z-orders or the lists with references have changed since.
CMagasinGeometrie::STCompteurs CConteneurChamp::s_stCompteursMagasin() {
    return CMagasinGeometrie::STCompteurs{s_nGenerationListes, s_nGenerationZOrder,
                                          CListeDeCChampAvecRef::s_nGetGeneration()};
}

// Same rule as for the tab order: an unchanged value, or a control outside every container, moves
// no counter.
void CChamp::_SetZOrder(int n) {
    if (m_nZOrder == n) return;
    m_nZOrder = n;
    if (m_pclConteneur) CConteneurChamp::s_ZOrderModifie();
}

// Two caches are kept in step here: the children by tab order, and the same children by address
// for bChampDansConteneur. Both counters must match, as either a list change or a new tab order
// makes them stale.
const std::vector<CConteneurChamp::STOrdreTab>& CConteneurChamp::_tabOrdreTab() const {
    if (m_nGenerationOrdreTabListes == s_nGenerationListes && m_nGenerationOrdreTab == s_nGenerationOrdresTab)
        return m_tabOrdreTab;
    m_tabOrdreTab.clear();
    for (CListeDeBuffer::CLinkedElement* p = m_clListeChamps.pclGetPremier(); p; p = p->pSuivant) {
        CChamp* pcl = *reinterpret_cast<CChamp**>(p->pElement());
        m_tabOrdreTab.push_back(STOrdreTab{pcl->nGetTabOrder(), 0, pcl});
    }
    // The sort has to be stable: children with equal tab orders stay in creation order. With A at
    // 2, B at 1 and C at 1 the result is B, C, A.
    std::stable_sort(m_tabOrdreTab.begin(), m_tabOrdreTab.end(),
                     [](const STOrdreTab& a, const STOrdreTab& b) { return a.n < b.n; });
    m_tabParAdresse.clear();
    for (const STOrdreTab& st : m_tabOrdreTab) m_tabParAdresse.push_back(st.pcl);
    std::sort(m_tabParAdresse.begin(), m_tabParAdresse.end(), std::less<const CChamp*>());
    // The counters are noted last, once both vectors are complete. If filling one of them threw,
    // the old values would still force a new build at the next call.
    m_nGenerationOrdreTabListes = s_nGenerationListes;
    m_nGenerationOrdreTab = s_nGenerationOrdresTab;
    return m_tabOrdreTab;
}

// Direct children and all the controls below them, unlike nGetNbChamp, which gives the direct
// children.
int CConteneurChamp::nGetNbChampTotal() const { return static_cast<int>(_tabProfondeur().size()); }

// The index runs over the depth list, from 0 to nGetNbChampTotal() - 1. Anything outside, negative
// included, gives null.
CChamp* CConteneurChamp::pclGetChampProfondeur(int i) const {
    const std::vector<CChamp*>& tab = _tabProfondeur();
    return i >= 0 && i < static_cast<int>(tab.size()) ? tab[static_cast<size_t>(i)] : nullptr;
}

IObjetAPCodeOBJ* CConteneurChamp::piGetChampProfondeur(int i) const {
    CChamp* pcl = pclGetChampProfondeur(i);
    return pcl ? pcl->PIGetObjetAPCodeOBJ() : nullptr;
}

// Holds one reference on each control for the life of the object, so a pass can run code that
// removes controls without being left with a freed pointer. A removed control is still visited:
// the pass has to check whether it still belongs where it was.
CChampsTenus::CChampsTenus(const CTTableauPtr<CChamp>& tab) { _Tiens(tab); }

// Takes the direct children and everything below them, not the direct children alone.
CChampsTenus::CChampsTenus(const CConteneurChamp& clConteneur) {
    CTTableauPtr<CChamp> tab;
    clConteneur.ChampGetListeTousLesChampsFils(tab);
    _Tiens(tab);
}

void CChampsTenus::_Tiens(const CTTableauPtr<CChamp>& tab) {
    // Null entries are skipped, so the count held may be smaller than that of the array. Reserving
    // first keeps push_back from reallocating, and so from throwing, between an AddRef and the
    // storing of its pointer.
    m_tab.reserve(static_cast<size_t>(tab.nGetNbElement()));
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (CChamp* pcl = tab[i]) {
            pcl->AddRef();
            m_tab.push_back(pcl);
        }
}

// Gives back exactly the references taken in _Tiens. A control removed during the pass may be
// freed here, at the end of the scope, and not at its removal.
CChampsTenus::~CChampsTenus() {
    for (CChamp* pcl : m_tab) pcl->nRelease();
}

// The children are appended: what the caller's array already holds stays in front. No reference is
// taken.
void CConteneurChamp::ChampGetListeChampsFilsDirect(CTTableauPtr<CChamp>& tabListe) const {
    for (int i = 0; i < nGetNbChamp(); ++i) tabListe.xAjoute(pclGetChamp(i));
}

void CConteneurChamp::ChampGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tabListe) const {
    // Each child is asked for its own children: the child a few places
    // ahead is asked for from memory meanwhile (a window may hold thousands).
    CListeDeBuffer::CLinkedElement* pAvance = m_clListeChamps.pclGetPremier();
    // The advance pointer starts eight places ahead. With ten children, the visits to 0 and 1 ask
    // for 8 and 9, then it is null and the rest go without; with eight children or fewer nothing
    // is asked for.
    for (int n = 0; pAvance && n < 8; ++n) pAvance = pAvance->pSuivant;
    // Room for the children at once (their own children grow it as met).
    tabListe.xAgranditMemoire(nGetNbChamp());
    // The next link is read after the child has been asked for its own controls, so that call must
    // not change this container's list.
    for (CListeDeBuffer::CLinkedElement* p = m_clListeChamps.pclGetPremier(); p; p = p->pSuivant) {
        if (pAvance) {
            (*reinterpret_cast<CChamp**>(pAvance->pElement()))->PrefetchPourPasse();
            pAvance = pAvance->pSuivant;
        }
        CChamp* pcl = *reinterpret_cast<CChamp**>(p->pElement());
        tabListe.xAjoute(pcl);
        pcl->vGetListeTousLesChampsFils(tabListe);
    }
}

// Bit 1 wins over bit 2: a value of 3 gives the direct children alone. With neither bit the array
// is left as it came.
void CConteneurChamp::vGetListeChampsFils(unsigned nFlags, CTTableauPtr<CChamp>& tabListe) {
    if (nFlags & 1)
        ChampGetListeChampsFilsDirect(tabListe);
    else if (nFlags & 2)
        ChampGetListeTousLesChampsFils(tabListe);
}

// Goes with vpclEnumereChamp_ParOrdreDeCreation: a caller runs its index from 0 up to this count.
// A class that overrides one has to keep the other in agreement.
int CConteneurChamp::vnGetNbChampAEnumerer() { return nGetNbChamp(); }

CObjetAPCodeOBJ* CConteneurChamp::vpclEnumereChamp_ParOrdreDeCreation(int i) {
    CChamp* pcl = pclGetChamp(i);
    return pcl ? pclObjet(pcl) : nullptr;
}

// Changes the place in the creation list and leaves tab order and z-order values alone. A control
// that is not a child, a negative position or the present position changes nothing.
void CConteneurChamp::ChangeOrdreCreation(CChamp* pclChamp, int nPosition) {
    if (!_bVaSurChamp(pclChamp)) return;
    // This index is the one _bVaSurChamp has just left as current; it must be read before any
    // other call moves the position.
    const int nActuel = m_clListeChamps.nGetIndiceCourant();
    if (nActuel == nPosition || nPosition < 0) return;
    m_clListeChamps.SupprimeCourant();
    // The count is already one lower here, as the control has been taken out. From A B C D, moving
    // A to 2 inserts it before D and gives B C A D; moving it to 3 or beyond finds 3 children left
    // and appends it, giving B C D A.
    if (nPosition >= nGetNbChamp()) {
        m_clListeChamps.pVaSurNumero(nGetNbChamp() - 1);
        m_clListeChamps.Ajoute(&pclChamp, false);
    } else {
        m_clListeChamps.pVaSurNumero(nPosition);
        m_clListeChamps.Ajoute(&pclChamp, true);
    }
    _s_ListeModifiee();
}

// A container that is itself a window answers for itself; the others go through their owner. Null
// when there is no owner yet, as for a container not attached to anything.
CFenPrincipale* CConteneurChamp::pclGetFenPrincipaleConteneur() {
    if (CFenPrincipale* pclFen = vpclCastToFenPrincipale()) return pclFen;
    CFenCommun* pclProprietaire = pclGetFenCommunForThis();
    return pclProprietaire ? pclProprietaire->pclGetFenPrincipale() : nullptr;
}

// Flag 8 does not include 4, so the name is not entered in the search tables: a caller that wants
// the control found by name calls AddChampToTableRechAnyChild itself.
void CConteneurChamp::AddChamp(CChamp* pclChamp) { vAddChampEx(pclChamp, 8); }

// With no flag the control leaves completely: its window forgets it, and in edit mode the overlap
// lists are made again.
void CConteneurChamp::DelChamp(CChamp* pclChamp) { vDelChampEx(pclChamp, 0); }

// The container takes its own reference and the caller keeps the one it had. The control is not
// taken out of a container it was in before: a move has to remove it there first, as _ChangeVolet
// does while holding a reference.
void CConteneurChamp::vAddChampEx(CChamp* pclChamp, unsigned nFlags) {
    // A control of this container is never added twice.
    if (!pclChamp || pclChamp->pclGetConteneur() == this) return;
    // A window's lists that wait are made before the control goes into the
    // lists and z-orders they are made from.
    CChamp::sRegleSuperpositions();
    // This must be read before the append: afterwards the list has one child more than the z-order
    // array and the two counts could not match.
    const bool bZEnPhase = _bZOrderEnPhase() && m_tabZOrder.nGetNbElement() == nGetNbChamp();
    AddToTabOrder(pclChamp);
    // Asked before the list changes, since the answer concerns the children already there. The new
    // child is counted in further down.
    const bool bMaxTab = _bMaxTabConnu();
    const bool bMaxTabStop = _bMaxTabStopConnu();
    m_clListeChamps.pVaSurNumero(nGetNbChamp() - 1);
    m_clListeChamps.Ajoute(&pclChamp, false);
    _s_ListeModifiee();
    // Only the append happened since: what was known still holds, with the
    // new child counted.
    if (bMaxTab) _NoteMaxTab(std::max(m_stConnus.nMaxTab, int32_t{pclChamp->nGetTabOrder()}));
    // A control without a tab stop leaves this maximum as it was, but it is noted again for the
    // changed list. With a known maximum of 7, a new child at 9 makes it 9 if it is a tab stop and
    // keeps it at 7 otherwise.
    if (bMaxTabStop)
        _NoteMaxTabStop(pclChamp->bGetTabStop() ? std::max(m_stConnus.nMaxTabStop, int32_t{pclChamp->nGetTabOrder()})
                                                : m_stConnus.nMaxTabStop);
    // SetConteneur and AddRef run next. If they cause a list or z-order change, the counters
    // differ and _AddToZOrderEx is no longer told that the array is in phase.
    const uint64_t nListes = s_nGenerationListes, nZ = s_nGenerationZOrder;
    pclChamp->SetConteneur(this);
    // The container's own reference, given back by vDelChampEx or _VideTout.
    pclChamp->AddRef();
    // The tab-order snapshot no longer lists every child.
    delete m_ptabTabOrder;
    m_ptabTabOrder = nullptr;
    _AddToZOrderEx(pclChamp, bZEnPhase && nListes == s_nGenerationListes && nZ == s_nGenerationZOrder);
    // A control made from a stream or by the program has no window yet: it
    // takes the one of its container.
    if (!pclChamp->pclGetFenPrincipale()) pclChamp->SetFenetrePrincipale(pclGetFenPrincipaleConteneur());
    // The window has to be set before this: a control that still has none, because its container
    // has none, is declared nowhere.
    if (CFenPrincipale* pclFen = pclChamp->pclGetFenPrincipale()) pclFen->DeclareChamp(pclChamp, nFlags);
    // Flag 4 is for a control that already has its name, such as one moved between panes. A
    // control being read has none yet, so AddChampDeserialise enters it after the reading.
    if (nFlags & 4) AddChampToTableRechAnyChild(pclChamp);
}

// Flag 2 keeps the control declared in its window, and flag 1 or 2 skips the remaking of the
// overlap lists in edit mode. The control may be freed by the last line: a caller that still needs
// it holds its own reference.
void CConteneurChamp::vDelChampEx(CChamp* pclChamp, unsigned nFlags) {
    if (!_bVaSurChamp(pclChamp)) return;
    // The names go first, while the control is still attached: the removal climbs through the
    // parents and also takes out the names of the controls below it.
    DelChampToTableRechAnyChild(pclChamp);
    RemoveFromTabOrder(pclChamp);
    RemoveFromZOrder(pclChamp, nFlags);
    pclChamp->SetConteneur(nullptr);
    // Kept in a local because SetFenetrePrincipale(nullptr) below makes the control forget its
    // window, which is still needed for the edit mode and for the deferred release.
    CFenPrincipale* pclFen = pclChamp->pclGetFenPrincipale();
    // The focus is taken away before the window forgets the control, so that it keeps no pointer
    // to one that may be freed.
    if (pclFen && pclFen->pclGetChampFocusDirect() == pclChamp) pclFen->SetChampFocusEnCours(nullptr);
    if (!(nFlags & 2) && pclFen) {
        pclFen->UnDeclareChamp(pclChamp);
        pclChamp->SetFenetrePrincipale(nullptr);
    }
    CChamp* pclParent = pclChamp->pclGetChampParent();
    // The link to a parent of this type is cut, since the control no longer lies in it. A parent
    // of another type is left in place.
    if (pclParent && pclParent->dwGetId() == nID_ZONE_REPETEE) pclChamp->SetChampParentDirect(nullptr);
    // The snapshot may list the control: it is dropped with it.
    delete m_ptabTabOrder;
    m_ptabTabOrder = nullptr;
    // The control is searched for again: the calls since the first search may have moved the
    // list's current position, and SupprimeCourant would then remove another child.
    if (_bVaSurChamp(pclChamp)) m_clListeChamps.SupprimeCourant();
    _s_ListeModifiee();
    if (pclFen && pclFen->bModeEdition() && !(nFlags & 3)) {
        // The lock state found is the one put back, so a caller that had already locked the
        // window's updates does not find them unlocked.
        const bool bVerrou = pclFen->bGetLockWindowUpdate();
        pclFen->SetLockWindowUpdate(1, 0);
        InitListeZOrder();
        pclFen->SetLockWindowUpdate(bVerrou ? 1 : 0, 0);
    }
    // A layout walking the window's controls keeps it until it is done.
    if (!pclFen || !pclFen->bDiffereLiberationChamp(pclChamp)) pclChamp->nRelease();
}

// Removes what lies below the control before the control itself, each from its own container. A
// control that is no child here still loses its descendants, then vDelChampEx does nothing.
void CConteneurChamp::DelChampRecursifEx(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp) return;
    // Keeps the control alive to the end of the method, as vDelChampEx may give back the last
    // other reference.
    pclChamp->AddRef();
    CTTableauPtr<CChamp> tabFils(16);
    pclChamp->vGetListeTousLesChampsFils(tabFils);
    {
        // The inner scope ends before the control itself is removed, so the references on its
        // descendants are given back first.
        CChampsTenus clFils(tabFils);
        for (CChamp* pcl : clFils) {
            CConteneurChamp* pclConteneur = pcl->pclGetConteneur();
            // A null container means that a deeper call has already removed the control; one
            // directly in this container is no part of the subtree held in other containers.
            if (!pclConteneur || pclConteneur == this) continue;
            CFenCommun* pclProprietaire = pclConteneur->pclGetFenCommunForThis();
            // Only the level just below is removed from here, and the recursion does the rest.
            // With Q in P and R in Q, R's owner is Q and not P: removing Q takes R with it, and R
            // is then passed over.
            if (pclProprietaire && pclProprietaire->pclCastToChamp() == pclChamp)
                pclConteneur->DelChampRecursifEx(pcl, nFlags);
        }
    }
    vDelChampEx(pclChamp, nFlags);
    pclChamp->nRelease();
}

// Mode 1 is for a window already destroyed: no window is asked anything and each child is simply
// released. In mode 0 the children are first withdrawn from their window.
void CConteneurChamp::_VideTout(int nMode) {
    delete m_ptabTabOrder;
    m_ptabTabOrder = nullptr;
    CTTableauPtr<CChamp> tab(32);
    // The array takes no reference of its own: the container's references keep the children alive
    // until the second loop gives them back.
    ChampGetListeChampsFilsDirect(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        CFenPrincipale* pclFen = nMode == 1 ? nullptr : pcl->pclGetFenPrincipale();
        // The declaration is left in place when the window is closing and not in its
        // pre-destruction. In the other cases the child's name leaves the tables, the parents'
        // included, and the window forgets the child.
        if (pclFen && (!pclFen->bEnFermeture() || pclFen->bEnPreDestruction())) {
            DelChampToTableRechAnyChild(pcl);
            pclFen->UnDeclareChamp(pcl);
        }
    }
    // The lists are emptied before any reference goes, so that nothing run
    // by a release finds a child that is being freed.
    m_clListeChamps.SupprimeTout();
    _s_ListeModifiee();
    m_clTableRechAnyChild.SupprimeTout();
    m_clTableRechDirect.SupprimeTout();
    m_tabZOrder.SupprimeToutEtLibere();
    _OublieZOrderEnPhase();
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        // The link is cut before the release, so that code run by the release finds no container
        // behind the control.
        pcl->SetConteneur(nullptr);
        // A layout walking the window's controls keeps it until it is done
        // (a window being destroyed walks none).
        CFenPrincipale* pclFen = nMode == 1 ? nullptr : pcl->pclGetFenPrincipale();
        if (!pclFen || !pclFen->bDiffereLiberationChamp(pcl)) pcl->nRelease();
    }
}

void CConteneurChamp::SupprimeToutLesChamps() {
    // With this table already empty, the name removals in _VideTout find nothing here but still
    // clear the children's names from the tables of the parent containers.
    m_clTableRechAnyChild.SupprimeTout();
    _VideTout(0);
}

// ---------------------------------------------------------------------------
// Names

const wchar_t* CConteneurChamp::_pszNomRech(CObjetAPCodeOBJ* pclObjet) {
    // A missing object, a missing name and an empty name all come out as null, so callers need one
    // test and no unnamed object enters the tables. The text belongs to the object's cached name
    // and is not copied.
    if (!pclObjet) return nullptr;
    const CNomStandard* pclNom = pclObjet->vczGetNomCacheRechKL();
    const wchar_t* psz = pclNom ? pclNom->pszGetNomStandard() : nullptr;
    return psz && *psz ? psz : nullptr;
}

// Tells whether the pane or super control behind this container has the same standard name as the
// object. Such a name is not passed to the parent, where it would compete with the one that
// contains it. Other containers answer false.
bool CConteneurChamp::_bConteneurRepondAuNom(CObjetAPCodeOBJ* pclObjet) {
    CObjetAPCodeOBJ* pclSoi = nullptr;
    if (CVoletBase* pclVolet = vpclGetVoletBase())
        pclSoi = pclVolet;
    else if (vpclCastToSuperChamp())
        pclSoi = pclGetFenCommunForThis();
    return pclSoi && bMemeNomStandard(_pszNomRech(pclSoi), _pszNomRech(pclObjet));
}

// Decides whether a newcomer takes a name from its present holder. When no rule applies the answer
// is false, so between equals the first one entered keeps the name.
bool CConteneurChamp::_bEstPrioritaireRechParNom(CObjetAPCodeOBJ* pclNouveau, CObjetAPCodeOBJ* pclDetenteur) {
    if (!pclNouveau || !pclDetenteur) return false;
    CObjetAPCodeOBJ* pclProprietaire = pclGetFenCommunForThis();
    CChamp* pclN = pclNouveau->pclCastToChamp();
    CChamp* pclH = pclDetenteur->pclCastToChamp();
    auto proprietaireDe = [](CChamp* pcl) -> CObjetAPCodeOBJ* {
        CConteneurChamp* pclConteneur = pcl ? pcl->pclGetConteneur() : nullptr;
        return pclConteneur ? pclConteneur->pclGetFenCommunForThis() : nullptr;
    };
    // The owner is null for an object that is not a control or is in no container, so such an
    // object cannot win by rule (a) or (c).
    CObjetAPCodeOBJ* pclProprioN = proprietaireDe(pclN);
    CObjetAPCodeOBJ* pclProprioH = proprietaireDe(pclH);
    // (a) the newcomer lies in this container's owner, the holder does not.
    if (pclProprietaire && pclProprioN == pclProprietaire && pclProprioH != pclProprietaire) return true;
    // (b) the newcomer's window is this container's owner, not the holder's.
    CObjetAPCodeOBJ* pclFenN = pclNouveau->vpclGetParentKL();
    if (pclProprietaire && pclFenN == pclProprietaire && pclFenN != pclDetenteur->vpclGetParentKL()) return true;
    // (c) a table column yields to another object of the same owner.
    if (pclProprioN && pclProprioN == pclProprioH && pclDetenteur->nGetIDObjet() == nID_COLONNE_TABLE &&
        pclNouveau->nGetIDObjet() != nID_COLONNE_TABLE)
        return true;
    return false;
}

// Two tables are filled: the direct one with this container's own children, the other with
// controls of any depth. An object without a name returns here, before its own children are
// offered.
void CConteneurChamp::AddChampToTableRechAnyChild(CObjetAPCodeOBJ* pclObjet) {
    const wchar_t* pszNom = _pszNomRech(pclObjet);
    if (!pszNom) return;
    CChamp* pclChamp = pclObjet->pclCastToChamp();
    if (pclChamp && pclChamp->pclGetConteneur() == this) {
        CObjetAPCodeOBJ* pclDetenteur = m_clTableRechDirect.Cherche(pszNom);
        if (!pclDetenteur) {
            m_clTableRechDirect.Ajoute(pszNom, pclObjet);
        } else if (pclDetenteur != pclObjet && _bEstPrioritaireRechParNom(pclObjet, pclDetenteur)) {
            // The old holder is taken out before the new one is added, so that the name leads to a
            // single object.
            m_clTableRechDirect.bSupprime(pszNom);
            m_clTableRechDirect.Ajoute(pszNom, pclObjet);
        }
    }
    if (CObjetAPCodeOBJ* pclDetenteur = m_clTableRechAnyChild.Cherche(pszNom)) {
        // Returning here also stops the climb and the entry of the control's own children. The
        // object is either the holder already, or a loser that is not offered to the parents from
        // this level.
        if (pclDetenteur == pclObjet || !_bEstPrioritaireRechParNom(pclObjet, pclDetenteur)) return;
        m_clTableRechAnyChild.bSupprime(pszNom);
    }
    m_clTableRechAnyChild.Ajoute(pszNom, pclObjet);
    // Entering a control brings in the names of the controls below it, each judged by the same
    // rules in this container.
    if (pclChamp) pclChamp->vAddFilsToTableRechAnyChild(this);
    vAddChampToTableRechAnyChild_ParentR(pclObjet);
}

void CConteneurChamp::vAddChampToTableRechAnyChild_ParentR(CObjetAPCodeOBJ* pclObjet) {
    CConteneurChamp* pclParent = pclGetConteneurParent();
    // A container that gives itself as parent would recurse without end, hence the comparison with
    // this.
    if (pclParent && pclParent != this && !_bConteneurRepondAuNom(pclObjet)) pclParent->AddChampToTableRechAnyChild(pclObjet);
}

// Enters a given name at this level and every parent level, but only where the name is free: no
// priority is judged and no holder is replaced. The direct table is filled only in the container
// that holds the control.
void CConteneurChamp::AddChampToTableRech_WithName(CObjetAPCodeOBJ* pclObjet, const wchar_t* pszNomStandard) {
    if (!pclObjet || !pszNomStandard || !*pszNomStandard) return;
    CChamp* pclChamp = pclObjet->pclCastToChamp();
    for (CConteneurChamp* pcl = this; pcl; pcl = pcl->pclGetConteneurParent()) {
        if (pclChamp && pclChamp->pclGetConteneur() == pcl && !pcl->m_clTableRechDirect.Cherche(pszNomStandard))
            pcl->m_clTableRechDirect.Ajoute(pszNomStandard, pclObjet);
        if (!pcl->m_clTableRechAnyChild.Cherche(pszNomStandard)) pcl->m_clTableRechAnyChild.Ajoute(pszNomStandard, pclObjet);
        // A container that is its own parent ends the climb; the loop would otherwise stay on it.
        if (pcl->pclGetConteneurParent() == pcl) break;
    }
}

// The name is passed in, so an entry can be removed under a name the object no longer carries. An
// entry held by another object under the same name stays.
void CConteneurChamp::DelChampToTableRech_WithName(CObjetAPCodeOBJ* pclObjet, const wchar_t* pszNomStandard) {
    if (!pclObjet || !pszNomStandard || !*pszNomStandard) return;
    for (CConteneurChamp* pcl = this; pcl; pcl = pcl->pclGetConteneurParent()) {
        if (pcl->m_clTableRechDirect.Cherche(pszNomStandard) == pclObjet) pcl->m_clTableRechDirect.bSupprime(pszNomStandard);
        if (pcl->m_clTableRechAnyChild.Cherche(pszNomStandard) == pclObjet)
            pcl->m_clTableRechAnyChild.bSupprime(pszNomStandard);
        if (pcl->pclGetConteneurParent() == pcl) break;
    }
}

// Works from the object's present name, so it has to run before a rename. The freed name is not
// given to another object that had lost it: a search may then have to go through the children.
void CConteneurChamp::DelChampToTableRechAnyChild(CObjetAPCodeOBJ* pclObjet) {
    if (!pclObjet) return;
    if (const wchar_t* pszNom = _pszNomRech(pclObjet)) {
        if (m_clTableRechDirect.Cherche(pszNom) == pclObjet) m_clTableRechDirect.bSupprime(pszNom);
        if (m_clTableRechAnyChild.Cherche(pszNom) == pclObjet) m_clTableRechAnyChild.bSupprime(pszNom);
    }
    // Done even for an unnamed control, since the controls below it may have names in this table.
    if (CChamp* pclChamp = pclObjet->pclCastToChamp()) pclChamp->vDelFilsToTableRechAnyChild(this, 0);
    CConteneurChamp* pclParent = pclGetConteneurParent();
    if (pclParent && pclParent != this) pclParent->DelChampToTableRechAnyChild(pclObjet);
}

void CConteneurChamp::DelChampToTableRechAnyChild_WithName(CObjetAPCodeOBJ* pclObjet, const wchar_t* pszNomStandard) {
    DelChampToTableRech_WithName(pclObjet, pszNomStandard);
}

// Looks among direct children alone. An entry that is not a control gives null, like a name not
// found.
CChamp* CConteneurChamp::pclGetChampFromNomStandard(const CNomStandard& clNom) const {
    CObjetAPCodeOBJ* pcl = m_clTableRechDirect.Cherche(clNom.pszGetNomStandard());
    return pcl ? pcl->pclCastToChamp() : nullptr;
}

CChamp* CConteneurChamp::pclGetChampFromName(const wchar_t* pszNom) const {
    // The standard form of the name lives in this local, for the length of the search.
    CNomStandardPile clNom(pszNom);
    return pclGetChampFromNomStandard(clNom);
}

// Kinds 1 and 4 answer from the table of any depth and stop there. Kinds 0 and 3 try the direct
// children, then that table, then ask each child in turn; any other value goes straight to the
// children.
CObjetAPCodeOBJ* CConteneurChamp::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) {
    const wchar_t* pszNom = clNom.pszGetNomStandard();
    if (!pszNom || !*pszNom) return nullptr;
    if (nGenre == 1 || nGenre == 4) return m_clTableRechAnyChild.Cherche(pszNom);
    if (nGenre == 0 || nGenre == 3) {
        if (CObjetAPCodeOBJ* pcl = m_clTableRechDirect.Cherche(pszNom)) return pcl;
        // A looper break answers from its own controls only.
        if (vpclCastTSRuptureZR()) return nullptr;
        CObjetAPCodeOBJ* pcl = vpclGetObjetAPCodeObjParNomStandard(clNom, 1);
        CObjetAPCodeOBJ* pclProprietaire = pclGetFenCommunForThis();
        // The deeper object is accepted only if its parent is this container's owner. One that
        // lies further down is left to the walk through the children.
        if (pcl && pclProprietaire && pcl->vpclGetParentKL() == pclProprietaire) return pcl;
    }
    const int k = nGenre == 3 ? 3 : 1;
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (CObjetAPCodeOBJ* pcl = pclGetChamp(i)->vpclGetObjetAPCodeObjParNomStandard(clNom, k)) return pcl;
    return nullptr;
}

// Starts just past the number of direct children of this type. With three of them and the prefix
// L"X" it tries X4, then X5 if X4 is taken. The name is not reserved: two calls without a creation
// between them give the same one.
void CConteneurChamp::GetNomDispoChampType(const wchar_t* pszPrefixe, int nId, CTString& sResultat) const {
    for (int n = nGetNbChampDeType(nId) + 1;; ++n) {
        sResultat.printf(L"%s%d", pszPrefixe ? pszPrefixe : L"", n);
        if (!pclGetChampFromName(sResultat.pszGet())) return;
    }
}

// ---------------------------------------------------------------------------
// Stream

void CConteneurChamp::SerializeConteneur(CKVBuffer& clBuffer, const COptionsSerializeConteneur& clOptions) const {
    // Layout: marker, version, number of children, then for each child a size and its record. The
    // reader tells a stream with a version from one without by the marker.
    clBuffer << MARQUEUR_FLUX << VERSION_FLUX;
    if (!clOptions.bAvecFils) {
        clBuffer << int32_t{0};
        return;
    }
    // The count comes before the records, so the children are passed over twice. vbSerialize must
    // give the same answer both times, or the count would not match what follows.
    int32_t nNombre = 0;
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (pclGetChamp(i)->vbSerialize()) ++nNombre;
    clBuffer << nNombre;
    COptionsSerializeObj clOptionsFils;
    clOptionsFils.nMode = clOptions.nMode;
    for (int i = 0; i < nGetNbChamp(); ++i) {
        CChamp* pcl = pclGetChamp(i);
        if (!pcl->vbSerialize()) continue;
        // The size is unknown until the child is written, so a zero holds its place and is
        // replaced afterwards. A record from offset 100 to 150 gets 50, its own four size bytes
        // included, and writing goes on at 150.
        const size_t nDebut = clBuffer.nGetOffset();
        clBuffer << int32_t{0};
        pcl->_vSerialize(clBuffer, clOptionsFils);
        const size_t nFin = clBuffer.nGetOffset();
        clBuffer.Seek(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
        clBuffer << static_cast<int32_t>(nFin - nDebut);
        clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
}

void CConteneurChamp::xDeserialiseConteneur(CKVBuffer& clBuffer, int bTolerant,
                                            const COptionsDeserializeConteneur& clOptions) {
    // The first word is either the marker, followed by version and count, or the count itself in a
    // stream without version. The defaults set here stand for that second form.
    const int32_t nMot = nxLitMot(clBuffer);
    int32_t nVersion = VERSION_FLUX_SANS_TAILLE;
    int32_t nNombre = nMot;
    if (static_cast<uint32_t>(nMot) == MARQUEUR_FLUX) {
        nVersion = nxLitMot(clBuffer);
        nNombre = nxLitMot(clBuffer);
    }
    // Mode 1 accepts only a container without children. The present children are still removed,
    // and the orders are put right for the empty list.
    if (clOptions.nMode == 1) {
        if (nNombre != 0) throw _CXErrorModule<1>(nERR_CHAMPS_INTERDITS, nNombre);
        _VideTout(0);
        _RepareTabOrder();
        InitListeZOrder();
        return;
    }
    // The children read replace the present ones. They are gone from this point, even if the count
    // check below then refuses the stream.
    _VideTout(0);
    // The running highest tab order holds for this reading only.
    struct CMaxTab {
        int32_t& n;
        // From -1, the first tab stop placed at the end gets order 0. The destructor puts the
        // unknown mark back on each way out, a throw included, so that no later addition uses a
        // stale maximum.
        explicit CMaxTab(int32_t& r) : n(r) { n = -1; }
        ~CMaxTab() { n = TAB_MAX_INCONNU; }
        CMaxTab(const CMaxTab&) = delete;
        CMaxTab& operator=(const CMaxTab&) = delete;
    } clMaxTab(m_nMaxTabLecture);
    const bool bAvecTaille = nVersion > VERSION_FLUX_SANS_TAILLE;
    // The count is bounded by the bytes left before anything is sized by
    // it: each record takes at least a type id, and a size before it.
    if (nNombre > 0) {
        // The product is computed on 64 bits: a huge count would overflow 32 bits and could pass
        // the check.
        const uint64_t nMin = uint64_t(nNombre) * (bAvecTaille ? TAILLE_MIN_ENREGISTREMENT : TAILLE_MIN_ENREGISTREMENT_1700);
        const uint64_t nReste = clBuffer.nGetRemaining();
        if (nMin > nReste) {
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            throw _CXErrorModule<1>(nERR_TAILLE_BLOC, static_cast<int>(nReste), static_cast<unsigned>(nMin > 0xFFFFFFFFu ? 0xFFFFFFFFu : nMin));
        }
    }
    // Sized once instead of growing as names arrive: 50 children give 101 slots for any depth and
    // 50 for the direct ones. The first table also takes the names of the controls inside those
    // children.
    if (nNombre > 31) {
        m_clTableRechAnyChild.RedimensionneTable(2 * nNombre + 1);
        m_clTableRechDirect.RedimensionneTable(nNombre);
    }
    // Unsupported types are skipped in either case; the tolerant setting adds that a control whose
    // reading fails is dropped and reading goes on.
    const unsigned nFlags = bTolerant ? DESERIAL_TOLERANT | DESERIAL_IGNORE_NON_SUPPORTE : DESERIAL_IGNORE_NON_SUPPORTE;
    bool bIgnore = false;
    try {
        for (int32_t i = 0; i < nNombre; ++i) {
            CChamp* pcl = nullptr;
            if (!bAvecTaille) {
                // Without a size nothing can step over the body of a type
                // that is not created: such a type cannot be skipped.
                pcl = xpclDeserialiseUnChamp(clBuffer, nFlags & ~unsigned(DESERIAL_IGNORE_NON_SUPPORTE), nNombre);
            } else {
                const size_t nDebut = clBuffer.nGetOffset();
                const int32_t nTaille = nxLitMot(clBuffer);
                // Counted from the size word, as the written size includes that word. With 40
                // bytes left from there, a size of 44 is refused; a negative one fails the minimum
                // test.
                const uint64_t nDisponible = clBuffer.nGetSize() - nDebut;
                if (nTaille != 0 && (nTaille < int32_t(TAILLE_MIN_ENREGISTREMENT) || uint64_t(uint32_t(nTaille)) > nDisponible)) {
                    // An end before the type id, or past the data: the record
                    // cannot be read and the reader never goes back.
                    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
                    throw _CXErrorModule<1>(nERR_TAILLE_BLOC, static_cast<int>(nDisponible), static_cast<unsigned>(nTaille));
                }
                // A record of unknown size (0) cannot be stepped over either.
                const unsigned nFlagsEnr = nTaille == 0 ? nFlags & ~unsigned(DESERIAL_IGNORE_NON_SUPPORTE) : nFlags;
                pcl = xpclDeserialiseUnChamp(clBuffer, nFlagsEnr, nNombre);
                if (nTaille != 0) {
                    try {
                        // Also run when no control came back: for a skipped type just the id has
                        // been read, and the size is what leads to the next record.
                        _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebut), static_cast<unsigned>(nTaille));
                    } catch (...) {
                        // A control that read past its record read what was not
                        // its own: it does not stay.
                        if (pcl) DelChampRecursifEx(pcl, 1);
                        throw;
                    }
                }
            }
            // A null comes from a type that was skipped or from a control that failed in tolerant
            // reading. In both cases the z-orders are repaired at the end.
            if (!pcl) bIgnore = true;
        }
    } catch (...) {
        // The controls read so far stay, in consistent orders.
        if (bIgnore) _RepareZOrderSiChampIgnore();
        _RepareTabOrder();
        InitListeZOrder();
        throw;
    }
    // The repairs come before InitListeZOrder, because the overlap lists are made from the orders
    // they put right.
    if (bIgnore) _RepareZOrderSiChampIgnore();
    _RepareTabOrder();
    // A window being read leaves its controls' overlap lists to their
    // first reader or writer.
    if (CFenPrincipale* pclFen = vpclCastToFenPrincipale(); pclFen && pclFen->bDiffereListesLecture()) return;
    InitListeZOrder();
}

// Reads a type id, makes the control and reads its body. Null means that the type was skipped or a
// failure tolerated; otherwise the pointer is borrowed, the container holding the reference.
CChamp* CConteneurChamp::xpclDeserialiseUnChamp(CKVBuffer& clBuffer, unsigned nFlags, int nZMax) {
    const int32_t nId = nxLitMot(clBuffer);
    CChamp* pcl = xpclCreeChampPourDeserial(nId, nFlags);
    if (!pcl) return nullptr;
    return AddChampDeserialise(pcl, clBuffer, nFlags, nZMax) ? pcl : nullptr;
}

namespace {
// Gives a control or throws, so callers need no null test. The caller owns the creation reference.
CChamp* pclCreeChamp(int nId) {
    if (gpfnCreeChamp) {
        CChamp* pcl = gpfnCreeChamp(nId);
        if (!pcl) throw _CXErrorModule<1>(nERR_TYPE_INCONNU, nId);
        return pcl;
    }
    void* pObjet = nullptr;
    const int32_t h = CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(nId), &pObjet);
    if (h < 0 || !pObjet) throw _CXErrorModule<1>(nERR_TYPE_INCONNU, nId);
    // The factory hands over an untyped pointer, taken here as a CObjet pointer. The move to
    // CChamp must go through the conversion, which gives null for an object that is not a control.
    CObjet* pclObjet = static_cast<CObjet*>(pObjet);
    CChamp* pcl = CConversionMemorisee<CChamp, CObjet>::pclConvertit(pclObjet);
    if (!pcl) {
        // The object was made but is no control: its creation reference is given back before the
        // error leaves.
        pclObjet->nRelease();
        throw _CXErrorModule<1>(nERR_TYPE_INCONNU, nId);
    }
    return pcl;
}
}  // namespace

CChamp* CConteneurChamp::xpclCreeChampPourDeserial(int nId, unsigned nFlags) const {
    // This type is made as a KLL_C_ID_COMBOTABLE, and the support test below is applied to the
    // replacement.
    if (nId == CObjFactory::KLL_C_ID_OPTIONINTERRUPTEUR) nId = CObjFactory::KLL_C_ID_COMBOTABLE;
    if (!CObjFactory::sbEstIDChampSupportePlatforme(static_cast<CObjFactory::ID_OBJET>(nId), 0)) {
        if (nFlags & DESERIAL_IGNORE_NON_SUPPORTE) return nullptr;
        throw _CXErrorModule<1>(nERR_TYPE_INCONNU, nId);
    }
    // A type the platform supports but that is not a control throws even with the skip flag, which
    // covers unsupported types alone.
    if (!bEstIDChamp(static_cast<unsigned>(nId))) throw _CXErrorModule<1>(nERR_TYPE_INCONNU, nId);
    return pclCreeChamp(nId);
}

// Takes over the creation reference and gives it back on every way out. After a success the
// container's reference keeps the control; after a failure nothing here does.
bool CConteneurChamp::AddChampDeserialise(CChamp* pclChamp, CKVBuffer& clBuffer, unsigned nFlags, int nZMax) {
    // The control is marked as not placed before it joins the children: its real orders come from
    // the stream, read after the addition.
    pclChamp->SetTabOrderDirect(CChamp::NON_PLACE);
    pclChamp->SetZOrderDirect(CChamp::NON_PLACE);
    try {
        // Added before it is read, so that it already has its container and window during the
        // reading. Its name is not known yet, hence no flag 4.
        vAddChampEx(pclChamp, 0);
        COptionsDeserializeObj clOptionsFils;
        clOptionsFils.nMode = (nFlags & DESERIAL_MODE_1) ? 1 : 0;
        clOptionsFils.bCopie = (nFlags & DESERIAL_COPIE) != 0;
        pclChamp->_vDeserialize(clBuffer, clOptionsFils);
        if (pclChamp->nGetTabOrder() == CChamp::TAB_ORDER_A_LA_FIN) {
            // With a running maximum of 6 the control gets 7, without a walk over its siblings.
            // INT32_MAX is kept as it is, since adding 1 would overflow.
            if (m_nMaxTabLecture != TAB_MAX_INCONNU && pclChamp->bGetTabStop())
                pclChamp->SetTabOrderDirect(m_nMaxTabLecture == INT32_MAX ? INT32_MAX : m_nMaxTabLecture + 1);
            else
                AddToTabOrder(pclChamp);
        }
        if (m_nMaxTabLecture != TAB_MAX_INCONNU && pclChamp->bGetTabStop())
            m_nMaxTabLecture = std::max(m_nMaxTabLecture, pclChamp->nGetTabOrder());
        if (nFlags & DESERIAL_FORCE_ZORDER) pclChamp->_SetZOrderInternal(nZMax, 0);
        // A z-order above the number of records read cannot be a valid place: with 12 records, 15
        // becomes 0. The forced value just above equals the bound and stays.
        if (nZMax < pclChamp->nGetZOrder()) pclChamp->_SetZOrderInternal(0, 0);
        if (!(nFlags & DESERIAL_SANS_NOM)) AddChampToTableRechAnyChild(pclChamp);
    } catch (const CXError&) {
        // The control leaves with everything below it; with the tolerant
        // flag reading goes on, otherwise the error goes on.
        m_nMaxTabLecture = TAB_MAX_INCONNU;
        // The addition itself may have failed, or the reading may have removed the control, so
        // membership is checked first. Flag 1 leaves out the remaking of the overlap lists in edit
        // mode.
        if (bChampDansConteneur(pclChamp)) DelChampRecursifEx(pclChamp, 1);
        pclChamp->nRelease();
        if (nFlags & DESERIAL_TOLERANT) return false;
        throw;
    } catch (...) {
        // Errors other than CXError undo the addition in the same way, but they go on even with
        // the tolerant flag.
        if (bChampDansConteneur(pclChamp)) DelChampRecursifEx(pclChamp, 1);
        pclChamp->nRelease();
        throw;
    }
    pclChamp->nRelease();
    return true;
}

// ---------------------------------------------------------------------------
// Run-time creation

CChamp* CConteneurChamp::pclCreeunChampExec(int nId, const wchar_t* pszNom, const CInfoCreationFen& clInfo,
                                            const STInfoSupplCreationExec* pstSuppl, CXError* pclErreur) {
    if (!bEstIDChamp(static_cast<unsigned>(nId)) ||
        !CObjFactory::sbEstIDChampSupportePlatforme(static_cast<CObjFactory::ID_OBJET>(nId), 0)) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), nERR_TYPE_NON_CREABLE, nId);
        return nullptr;
    }
    // Without a name, the process-wide counter supplies one: _AUTO_1, _AUTO_2 and so on, passing
    // over those already used by direct children here. A given name in use is refused and not
    // altered.
    CTString sNom;
    if (!pszNom || !*pszNom) {
        do {
            sNom.printf(L"_AUTO_%d", ++gnCompteurNomAuto);
        } while (pclGetChampFromName(sNom.pszGet()));
    } else {
        if (pclGetChampFromName(pszNom)) {
            if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), nERR_NOM_UTILISE, pszNom);
            return nullptr;
        }
        sNom.Set(pszNom);
    }
    CChamp* pclChamp = nullptr;
    try {
        pclChamp = pclCreeChamp(nId);
    } catch (const CXError& e) {
        if (pclErreur) pclErreur->Copy(e);
        return nullptr;
    }
    pclChamp->SetName(sNom.pszGet());
    pclChamp->SetCreeParProgramme(true);
    // Starting values that put the control after the existing ones: with five children it gets 5.
    // They must be set before vAddChampEx, which goes on to place the control in both orders.
    pclChamp->SetTabOrderDirect(nGetNbChamp());
    pclChamp->SetZOrderDirect(nGetNbChamp());
    const bool bAjoute = !(pstSuppl && pstSuppl->bNePasAjouter);
    if (bAjoute) {
        vAddChampEx(pclChamp, 0);
        AddChampToTableRechAnyChild(pclChamp);
        // Once added, the container holds the control and the returned pointer is borrowed. With
        // bNePasAjouter this release is not made, and the caller receives the creation reference.
        pclChamp->nRelease();
    }
    if (pstSuppl) {
        // The tab offset is taken off the requested position: an x of 50 with an offset of 20 is
        // stored as 30.
        pclChamp->SetPositionInitiale(pstSuppl->nX - pclChamp->vnGetDecalageXOnglet(),
                                      pstSuppl->nY - pclChamp->vnGetDecalageYOnglet());
        pclChamp->SetSizeInitiale(pstSuppl->nLargeur, pstSuppl->nHauteur);
        // The control stands where it is made: the current position and
        // size are the initial ones until it moves.
        pclChamp->SetPosition_NoWindowCall(pclChamp->nGetPosXInitial(), pclChamp->nGetPosYInitial());
        pclChamp->SetDimention_NoWindowCall(pstSuppl->nLargeur, pstSuppl->nHauteur);
        pclChamp->SetVisibleInitialDirect(pstSuppl->bVisible != 0);
        // The input type, the with-input setting and the click handling
        // belong to the edit, combo and image controls, which read them in
        // their own hook.
        pclChamp->vSetInfoSupplCreationExec(*pstSuppl);
    }
    // Run after the supplied settings are in place and before the widget is made.
    pclChamp->vInitOnFctKLChampCree();
    pclChamp->vDiscardFontCache();
    if (bAjoute) {
        CTString sErreur;
        if (!pclChamp->vbCreeALEcranGenerique(clInfo, 1, &sErreur, nullptr)) {
            if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), nERR_CREATION_FENETRE, sNom.pszGet(), sErreur.pszGet());
            // A control without its widget does not stay under a name the
            // program was told is not made.
            DelChampRecursifEx(pclChamp, 0);
            return nullptr;
        }
        _PlaceQTZOrder(pclChamp);
    }
    // Also run for a control that was not added, which has no widget from this method at this
    // point.
    pclChamp->vInitOnFctKLChampCree_ApresCreate(clInfo);
    if (bAjoute) {
        vApresCreationChampExec(pclChamp);
        MAJOrdreTabulationQTDifferee();
    }
    return pclChamp;
}

// True means that the control is queued and xCreateChamps will call its vInitApresCreationChamps.
// False means that no group creation is collecting, and the caller has to do the set up itself.
bool CConteneurChamp::bDiffereApresCreation(CChamp* pclChamp) {
    if (!m_ptabApresCreation || !pclChamp) return false;
    m_ptabApresCreation->push_back(pclChamp);
    return true;
}

void CConteneurChamp::xCreateChamps(const CInfoCreationFen& clInfo, int bVisible) {
    CTTableauPtr<CChamp> tab(32);
    GetListeChampZOrderWIN32(tab);
    // Making a widget can run code that removes siblings: the references keep the pointers of this
    // list, and those queued from it, valid to the end.
    CChampsTenus clListe(tab);
    bool bPeintreVerifie = false;
    // The set up that looks at the siblings waits for the last widget: then
    // it runs over the frames taken once, which it does not change (each
    // such set up would otherwise walk every child: quadratic in the count).
    // A nested creation (a second call from a child's set up) keeps the
    // outer one's list.
    std::vector<CChamp*> tabApres;
    // The outer call clears the member on any way out, a throw included. It is declared after
    // tabApres and so destroyed before it: the member never points to a dead vector.
    struct STDiffere {
        CConteneurChamp& cl;
        bool bProprietaire;
        ~STDiffere() {
            if (bProprietaire) cl.m_ptabApresCreation = nullptr;
        }
    } stDiffere{*this, m_ptabApresCreation == nullptr};
    if (stDiffere.bProprietaire) m_ptabApresCreation = &tabApres;
    for (CChamp* pcl : clListe) {
        // A control that already has its widget is passed over, so the method can be called again
        // after children have been added.
        if (pcl->bVivant()) continue;
        CTString sErreur;
        // A control in a plan that is not shown is made hidden, whatever was asked for the whole
        // container.
        const int v = pcl->_bEstDansUnPlanVisible() ? bVisible : 0;
        if (!pcl->vbCreeALEcranGenerique(clInfo, v, &sErreur, nullptr))
            throw _CXErrorModule<1>(nERR_CREATION_CHAMPS, pcl->pszGetName(), pcl->clGetNomType().pszGet(), sErreur.pszGet());
        // Checked once for each call, after the first widget has been made. A container with
        // nothing to make does not check it.
        if (!bPeintreVerifie) {
            bPeintreVerifie = true;
            CXError clErreur(KLL_pstGetMyModuleInfo());
            if (!CInfoDessin::s_bEstPNTDisponible(clErreur))
                throw _CXErrorModule<1>(nERR_CREATION_CHAMPS, pcl->pszGetName(), pcl->clGetNomType().pszGet(),
                                        clErreur.pszGetUserMessage());
        }
    }
    // A nested call stops here: what its children queued is in the outer call's list and is
    // handled when that one finishes.
    if (!stDiffere.bProprietaire) return;
    // Cleared before the set ups run: a control calling bDiffereApresCreation from there gets
    // false, where a push into tabApres would break the loop over it.
    m_ptabApresCreation = nullptr;
    if (tabApres.empty()) return;
    // Kept past the set up: the first anchoring, before which nothing
    // usually moves, takes it again once it has checked it.
    _LibereIndexGarde();
    m_pclIndexGarde = new CIndexCadresChamps(*this);
    // The index is in use only for the length of the set ups, even if one throws. m_pclIndexGarde
    // still owns it afterwards.
    struct STIndex {
        CConteneurChamp& cl;
        ~STIndex() { cl.m_pclIndexCadres = nullptr; }
    } stIndex{*this};
    m_pclIndexCadres = m_pclIndexGarde;
    // Each still alive and still a child (the list holds them all).
    for (CChamp* pcl : tabApres)
        if (pcl->bVivant() && pcl->pclGetConteneur() == this) pcl->vInitApresCreationChamps();
}

// ---------------------------------------------------------------------------
// Other operations

void CConteneurChamp::vGetDecalageOnglet(int* pnX, int* pnY) {
    // The default for a container without tabs: no offset. Either pointer may be null when one
    // value is enough.
    if (pnX) *pnX = 0;
    if (pnY) *pnY = 0;
}

// Direct children only; what lies below them is left to each child's own SetModifie.
void CConteneurChamp::SetModifieConteneur(int bModifie) {
    for (int i = 0; i < nGetNbChamp(); ++i) pclGetChamp(i)->SetModifie(bModifie);
}

bool CConteneurChamp::bGetModifieConteneur() const {
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (pclGetChamp(i)->bGetModifie()) return true;
    return false;
}

// Either of the two low bits (mask 3) counts for the height, and either of the next two (mask 12)
// for the width. A flag value of 4 answers true for the width and false here.
bool CConteneurChamp::bChampAncreEnHauteurExiste() const {
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (pclGetChamp(i)->wGetFlagAutoResize() & 3u) return true;
    return false;
}

bool CConteneurChamp::bChampAncreEnLargeurExiste() const {
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (pclGetChamp(i)->wGetFlagAutoResize() & 12u) return true;
    return false;
}

bool CConteneurChamp::bChampAdapeAuContenuExiste() const {
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (pclGetChamp(i)->vbEstAdapteAuContenu(0)) return true;
    return false;
}
