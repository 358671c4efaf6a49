/*
 * Walks the elements of a web page as a tree of named contexts: page, containers, tab panes,
 * groups, tables, repeated zones and menus. vbInit starts a walk, successive calls of
 * vbGetSousElement give the child names until one returns false, and vpclCreeContexteFils turns a
 * name into a child context linked under its parent. pclGetContexteFils then finds linked contexts
 * again by a dotted path. A page context owns one reference on its element and deletes its
 * children before dropping it. References obtained from the piGet calls are handed to a new
 * context, returned, or dropped with Libere.
 */
#include "groupware/pages/ContexteParcours.h"

#include <cwchar>
#include <string>

#include "base/abi/IObjetAPCodePage.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/text/STR.h"
#include "base/text/STRLocale.h"
#include "groupware/entry/ModuleGPU.h"

namespace {

// Names of page elements compare without regard to case and accents.
bool bMemeNom(const wchar_t* a, const wchar_t* b) { return STR_nCompareW(a ? a : L"", b ? b : L"", 3) == 0; }

// The name of a page object (its operation 4), never null.
const wchar_t* pszNomObjet(IObjetAPCodePage* pi) {
    const wchar_t* psz = pi ? pi->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// A sub-element that does not exist: error 20004 with its name.
void ErreurSousElement(CXError* pclErreur, const wchar_t* pszNom) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SOUS_ELEMENT, pszNom ? pszNom : L"");
}

// Drops the reference a page operation handed out (null passes).
void Libere(IObjetAPCodePage* pi) {
    if (pi) pi->Release();
}

// The decimal number a name spells, or 0 when it is not one (empty, any
// other character, or beyond what a pane count can be).
int nNombreDecimal(const wchar_t* psz) {
    if (!psz || !*psz) return 0;
    long n = 0;
    for (const wchar_t* p = psz; *p; ++p) {
        if (*p < L'0' || *p > L'9') return 0;
        // L"12" goes through 1 and then 1 * 10 + 2 = 12. L"007" gives 7, while L"1a" and L"-3"
        // give 0.
        n = n * 10 + (*p - L'0');
        if (n > 0x7FFFFFFF) return 0;
    }
    return static_cast<int>(n);
}

}  // namespace

// ---------------------------------------------------------------------------
// CCtxParcours

CCtxParcours::CCtxParcours(const wchar_t* pszNom) : m_pszNom(STR_pszCreate(pszNom ? pszNom : L"")) {
    // The name is read later without a null test, so a context without one must not come into
    // being.
    if (!m_pszNom) throw std::bad_alloc();
}

// Whoever registered the address of its pointer in m_ppclReference sees that pointer become null,
// and so does not keep the address of a deleted context.
CCtxParcours::~CCtxParcours() {
    LibereSousElement();
    if (m_ppclReference) *m_ppclReference = nullptr;
    STR_Delete(m_pszNom);
}

// The defaults from here on make a plain context a leaf: it has no object, its walk ends at once,
// and asking it for a child gives null without setting an error.
IObjetAPCodePage* CCtxParcours::vpiGetObjet() const { return nullptr; }
IObjetAPCodePage* CCtxParcours::vpiGetObjet(const wchar_t*) const { return nullptr; }
bool CCtxParcours::vbInit(int, CXError*) { return true; }
bool CCtxParcours::vbGetSousElement(CXYString<wchar_t>*, CXError*) { return false; }
CCtxParcours* CCtxParcours::vpclCreeContexteFils(const wchar_t*, const wchar_t*, CXError*) { return nullptr; }

const wchar_t* CCtxParcours::pszGetNom() const { return m_pszNom; }

// Deletes the child contexts, and through their destructors the whole branch below them. Derived
// destructors call it before releasing their own element; the later call in the base then finds
// the list empty.
void CCtxParcours::LibereSousElement() { m_lstFils.DeleteAllFromEnd(); }

// From here the child belongs to the list and is deleted by LibereSousElement. Null passes
// through, so a creation that failed can be chained straight into this call.
CCtxParcours* CCtxParcours::_pclLieFils(CCtxParcours* pcl) {
    if (pcl) m_lstFils.InsereAvant(pcl);
    return pcl;
}

// Only the first n characters of pszNom count, which lets the caller pass a path without cutting
// it: for L"A.B" and n = 1 the name searched is L"A".
CCtxParcours* CCtxParcours::s_pclCherche(const CZList& lst, const wchar_t* pszNom, size_t n) {
    // The component is compared as a text of its own, whatever its length:
    // no fixed buffer is involved.
    std::wstring sNom(pszNom ? pszNom : L"", pszNom ? n : 0);
    // The list is circular with lst itself as its end mark, so coming back to &lst means that no
    // node is left. The cast holds because the nodes linked by _pclLieFils are contexts.
    for (CZList* p = lst.pclPrecedent(); p != &lst; p = p->pclPrecedent()) {
        auto* pcl = static_cast<CCtxParcours*>(p);
        if (bMemeNom(pcl->pszGetNom(), sNom.c_str())) return pcl;
    }
    return nullptr;
}

// Measures each component that a dot ends, the same ones that pclGetContexteFils measures; n
// restarts at 0 after each dot. A null path is accepted.
bool CCtxParcours::s_bCheminValide(const wchar_t* pszChemin) {
    if (!pszChemin) return true;
    size_t n = 0;
    for (const wchar_t* p = pszChemin; *p; ++p) {
        if (*p == L'.') {
            if (n > TAILLE_MAX_COMPOSANT) return false;
            n = 0;
        } else {
            n++;
        }
    }
    return true;
}

// Resolves the path one component at a time: for L"ZONE.TABLE.COL" it looks for ZONE among its own
// children, then lets that child resolve L"TABLE.COL". It finds only contexts already linked and
// creates none, so null can also mean that the element exists but has no context yet.
CCtxParcours* CCtxParcours::pclGetContexteFils(const wchar_t* pszChemin) const {
    if (!pszChemin) return nullptr;
    const wchar_t* pszPoint = std::wcschr(pszChemin, L'.');
    if (!pszPoint) return s_pclCherche(m_lstFils, pszChemin, std::wcslen(pszChemin));
    size_t n = static_cast<size_t>(pszPoint - pszChemin);
    if (n > TAILLE_MAX_COMPOSANT) return nullptr;
    CCtxParcours* pcl = s_pclCherche(m_lstFils, pszChemin, n);
    return pcl ? pcl->pclGetContexteFils(pszPoint + 1) : nullptr;
}

// ---------------------------------------------------------------------------
// CCtxParcoursPage

CCtxParcoursPage::CCtxParcoursPage(const wchar_t* pszNom, IObjetAPCodePage* piElement)
    : CCtxParcours(pszNom), m_piElement(piElement) {}

CCtxParcoursPage::~CCtxParcoursPage() {
    // The children go first: they may hold objects that live in this one.
    LibereSousElement();
    Libere(m_piElement);
}

// The context keeps its own reference and adds one for the caller, who has to release it.
IObjetAPCodePage* CCtxParcoursPage::vpiGetObjet() const {
    if (m_piElement) m_piElement->AddRef();
    return m_piElement;
}

IObjetAPCodePage* CCtxParcoursPage::vpiGetObjet(const wchar_t* pszNom) const {
    return m_piElement ? m_piElement->PIGetObjetAPCodeFromName(pszNom, 0) : nullptr;
}

// Takes over the caller's reference on pi in every branch: a page context keeps it until its
// destructor, the other branches drop it here. The caller must not use or release pi after the
// call. The result is not linked yet; _pclLieFils does that.
CCtxParcours* CCtxParcoursPage::_pclCreateCtxChamp(IObjetAPCodePage* pi, const wchar_t* pszNom) {
    if (!pi) return nullptr;
    switch (pi->nGetTypeChamp()) {
        case 9:
            return new CCtxParcoursPageTable(pszNom, pi);
        case 11:
        case 77:
            return new CCtxParcoursPageZoneRepetee(pszNom, pi);
        case 18: {
            // The context is built on the menu and not on the field that carries it, so the menu
            // is fetched while the field is still held, and the field is released afterwards.
            // Without a menu the field becomes a leaf.
            IMenuWeb* piMenu = pi->piGetMenu();
            Libere(pi);
            if (piMenu) return new CCtxParcoursPageMenu(pszNom, piMenu);
            return new CCtxParcours(pszNom);
        }
        case 44:
            return new CCtxParcoursPageOnglet(pszNom, pi);
        case 31: case 32: case 34: case 39: case 40: case 42: case 43:
        case 49: case 65: case 84: case 90: case 126:
            return new CCtxParcoursPageConteneur(pszNom, pi);
        default:
            Libere(pi);
            return new CCtxParcours(pszNom);
    }
}

// ---------------------------------------------------------------------------
// CCtxParcoursPageConteneur

CCtxParcoursPageConteneur::CCtxParcoursPageConteneur(const wchar_t* pszNom, IObjetAPCodePageConteneur* piConteneur)
    : CCtxParcoursPage(pszNom, piConteneur), m_piConteneur(piConteneur) {}

bool CCtxParcoursPageConteneur::vbInit(int, CXError*) {
    m_nIndex = 0;
    return true;
}

// Gives the child at n and moves n on. n stays put when no child is obtained, so repeated calls
// keep returning false at the same place. psNom may be null, which skips the child without reading
// its name.
bool CCtxParcoursPageConteneur::s_bFilsSuivant(IObjetAPCodePageConteneur* pi, int& n, CXYString<wchar_t>* psNom) {
    if (!pi || n >= pi->nGetNbFils()) return false;
    IObjetAPCodePage* piFils = pi->piGetFils(n);
    if (!piFils) return false;
    n++;
    // The name is taken before the release, since its text comes from the element.
    if (psNom) *psNom = pszNomObjet(piFils);
    Libere(piFils);
    return true;
}

// Returns the first child of that name together with its reference, which the caller must release
// or hand on. Children that do not match are released on the way, and a child that cannot be
// obtained ends the search.
IObjetAPCodePage* CCtxParcoursPageConteneur::s_piGetFils(IObjetAPCodePageConteneur* pi, const wchar_t* pszNom) {
    if (!pi) return nullptr;
    int nNb = pi->nGetNbFils();
    for (int i = 0; i < nNb; ++i) {
        IObjetAPCodePage* piFils = pi->piGetFils(i);
        if (!piFils) break;
        if (bMemeNom(pszNomObjet(piFils), pszNom)) return piFils;
        Libere(piFils);
    }
    return nullptr;
}

bool CCtxParcoursPageConteneur::vbGetSousElement(CXYString<wchar_t>* psNom, CXError*) {
    return s_bFilsSuivant(m_piConteneur, m_nIndex, psNom);
}

// Two names are in play: pszFils is searched among the page elements, while pszNomContexte is the
// name the new context carries and under which pclGetContexteFils will find it. No error is set
// here, so that callers can try something else first.
CCtxParcours* CCtxParcoursPageConteneur::_pclCreeFils(const wchar_t* pszFils, const wchar_t* pszNomContexte) {
    IObjetAPCodePage* pi = s_piGetFils(m_piConteneur, pszFils);
    return pi ? _pclLieFils(_pclCreateCtxChamp(pi, pszNomContexte)) : nullptr;
}

CCtxParcours* CCtxParcoursPageConteneur::vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                                             CXError* pclErreur) {
    CCtxParcours* pcl = _pclCreeFils(pszFils, pszNomContexte);
    if (!pcl) ErreurSousElement(pclErreur, pszFils);
    return pcl;
}

// ---------------------------------------------------------------------------
// CCtxParcoursPagePage

CCtxParcoursPagePage::CCtxParcoursPagePage(const wchar_t* pszNom, IPagePrincipale* piPage)
    : CCtxParcoursPageConteneur(pszNom, piPage), m_piPage(piPage) {}

bool CCtxParcoursPagePage::vbInit(int nDrapeaux, CXError*) {
    m_nIndex = 0;
    // The flags are kept because the choice between controls and groups is made at each step of
    // the walk, on bit 4.
    m_nDrapeaux = nDrapeaux;
    return true;
}

bool CCtxParcoursPagePage::vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur) {
    if (!(m_nDrapeaux & 4)) return CCtxParcoursPageConteneur::vbGetSousElement(psNom, pclErreur);
    // The end of the groups is a null name, so no count is needed; m_nIndex serves for groups here
    // and for children in the other mode.
    const wchar_t* pszGroupe = m_piPage ? m_piPage->pszGetGroupe(m_nIndex) : nullptr;
    if (!pszGroupe) return false;
    m_nIndex++;
    if (psNom) *psNom = pszGroupe;
    return true;
}

CCtxParcours* CCtxParcoursPagePage::vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                                        CXError* pclErreur) {
    // Controls come first: a group with the same name as a control of the page is not reached by
    // that name.
    if (CCtxParcours* pcl = _pclCreeFils(pszFils, pszNomContexte)) return pcl;
    if (m_piPage && pszFils && *pszFils && m_piPage->bGroupeExiste(pszFils)) {
        // The group context will release the page in its destructor, as this context will too, so
        // it needs a reference of its own.
        m_piPage->AddRef();
        return _pclLieFils(new CCtxParcoursPageGroupe(pszNomContexte, m_piPage, pszFils));
    }
    ErreurSousElement(pclErreur, pszFils);
    return nullptr;
}

// ---------------------------------------------------------------------------
// CCtxParcoursPageOnglet

CCtxParcoursPageOnglet::CCtxParcoursPageOnglet(const wchar_t* pszNom, IChampOngletWeb* piOnglet)
    : CCtxParcoursPage(pszNom, piOnglet), m_piOnglet(piOnglet) {}

// The order matters: children first, as they may hold objects of the pane, then the pane, and last
// the tab itself in the base destructor.
CCtxParcoursPageOnglet::~CCtxParcoursPageOnglet() {
    LibereSousElement();
    Libere(m_piVolet);
}

// Keeps at most one pane referenced. -1 means no current pane and leaves m_piVolet null, which is
// also what ends the walk over the controls.
void CCtxParcoursPageOnglet::__ChangeVolet(int nVolet) {
    Libere(m_piVolet);
    m_piVolet = nullptr;
    m_nVolet = nVolet;
    if (nVolet >= 0 && m_piOnglet) m_piVolet = m_piOnglet->piGetVolet(nVolet);
}

bool CCtxParcoursPageOnglet::vbInit(int nDrapeaux, CXError*) {
    // Bit 2 makes the walk list the panes by number; without it the walk lists the controls of all
    // panes, starting in pane 0. Starting again also releases the pane left from an unfinished
    // walk.
    m_bModeVolet = (nDrapeaux & 2) != 0;
    __ChangeVolet(m_bModeVolet ? -1 : 0);
    m_nIndex = 0;
    return true;
}

bool CCtxParcoursPageOnglet::vbGetSousElement(CXYString<wchar_t>* psNom, CXError*) {
    if (!m_piOnglet) return false;
    if (m_bModeVolet) {
        if (m_nIndex >= m_piOnglet->nGetNbVolet()) return false;
        // The index moves on before it is printed, so names count from 1: a tab with two panes
        // gives L"1", L"2", then false.
        m_nIndex++;
        if (psNom) psNom->nPrintf(L"%d", m_nIndex);
        return true;
    }
    // Control mode: the current pane's children, then the next panes'.
    while (m_piVolet) {
        // A pane that is empty or used up returns false here, and the loop goes on to the next one
        // with the child index back at 0.
        if (CCtxParcoursPageConteneur::s_bFilsSuivant(m_piVolet, m_nIndex, psNom)) return true;
        if (m_nVolet + 1 >= m_piOnglet->nGetNbVolet()) {
            __ChangeVolet(-1);
            break;
        }
        __ChangeVolet(m_nVolet + 1);
        m_nIndex = 0;
    }
    return false;
}

CCtxParcours* CCtxParcoursPageOnglet::vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                                          CXError* pclErreur) {
    if (!m_piOnglet) {
        ErreurSousElement(pclErreur, pszFils);
        return nullptr;
    }
    // A control of the current pane, then of any pane from the last one.
    if (m_piVolet)
        if (IObjetAPCodePage* pi = CCtxParcoursPageConteneur::s_piGetFils(m_piVolet, pszFils))
            return _pclLieFils(_pclCreateCtxChamp(pi, pszNomContexte));
    int nNbVolet = m_piOnglet->nGetNbVolet();
    for (int i = nNbVolet - 1; i >= 0; --i) {
        IObjetAPCodePageConteneur* piVolet = m_piOnglet->piGetVolet(i);
        if (!piVolet) continue;
        IObjetAPCodePage* pi = CCtxParcoursPageConteneur::s_piGetFils(piVolet, pszFils);
        // The pane can be dropped before pi is used because pi carries a reference of its own.
        Libere(piVolet);
        if (pi) return _pclLieFils(_pclCreateCtxChamp(pi, pszNomContexte));
    }
    // Otherwise a pane by its number, from 1.
    int n = nNombreDecimal(pszFils);
    // 0 stands for a name that is no number, and the lower bound rejects it. L"3" leads to index
    // 2, as panes are named from 1 but fetched from 0. A control named L"3" would have been found
    // above and wins.
    if (n >= 1 && n <= nNbVolet)
        if (IObjetAPCodePageConteneur* piVolet = m_piOnglet->piGetVolet(n - 1))
            return _pclLieFils(new CCtxParcoursPageConteneur(pszNomContexte, piVolet));
    ErreurSousElement(pclErreur, pszFils);
    return nullptr;
}

// ---------------------------------------------------------------------------
// CCtxParcoursPageGroupe

CCtxParcoursPageGroupe::CCtxParcoursPageGroupe(const wchar_t* pszNom, IPagePrincipale* piPage,
                                               const wchar_t* pszGroupe)
    : CCtxParcoursPage(pszNom, piPage),
      m_pszGroupe(STR_pszCreate(pszGroupe ? pszGroupe : L"")),
      m_nLongueurGroupe(pszGroupe ? std::wcslen(pszGroupe) : 0),
      m_piPage(piPage) {
    // The base part is already built and its destructor still runs after the throw, so m_piElement
    // is set to null to keep the page from being released twice.
    if (!m_pszGroupe) {
        Libere(piPage);
        m_piElement = nullptr;
        throw std::bad_alloc();
    }
}

CCtxParcoursPageGroupe::~CCtxParcoursPageGroupe() { STR_Delete(m_pszGroupe); }

// Looks for the group as a whole entry of the control's comma-separated list. An empty group name
// belongs to no control; without the length test it would match an empty entry.
bool CCtxParcoursPageGroupe::__bAppartientGroupe(IChampWeb* pi) const {
    if (!pi || m_nLongueurGroupe == 0) return false;
    const wchar_t* pszListe = pi->pszGetListeGroupe();
    if (!pszListe || !*pszListe) return false;
    std::wstring sListe(pszListe);
    // The list is mapped in place, in a copy that belongs to this method. The + 1 counts the final
    // null, and the text is then cut to the length returned if that fits.
    int n = STR_nMapStringEx(1, sListe.data(), static_cast<int>(sListe.size()) + 1, sListe.c_str(),
                             static_cast<int>(sListe.size()));
    if (n >= 0 && static_cast<size_t>(n) <= sListe.size()) sListe.resize(static_cast<size_t>(n));
    size_t nDebut = 0;
    while (nDebut <= sListe.size()) {
        size_t nFin = sListe.find(L',', nDebut);
        if (nFin == std::wstring::npos) nFin = sListe.size();
        // With the list L"A,BC" and the group L"BC", the entry from 0 to 1 has length 1 and fails,
        // then the one from 2 to 4 matches. Comparing lengths first keeps L"BC" from matching
        // L"BCD".
        if (nFin - nDebut == m_nLongueurGroupe && sListe.compare(nDebut, m_nLongueurGroupe, m_pszGroupe) == 0)
            return true;
        // After the last entry this goes one past the size, which ends the loop.
        nDebut = nFin + 1;
    }
    return false;
}

bool CCtxParcoursPageGroupe::vbInit(int, CXError*) {
    m_nIndex = 0;
    return true;
}

bool CCtxParcoursPageGroupe::vbGetSousElement(CXYString<wchar_t>* psNom, CXError*) {
    if (!m_piPage) return false;
    int nNb = m_piPage->nGetNbFils();
    while (m_nIndex < nNb) {
        IObjetAPCodePage* pi = m_piPage->piGetFils(m_nIndex);
        if (!pi) return false;
        // The index moves on before the membership test, so controls outside the group are passed
        // over once and the next call resumes after the one returned.
        m_nIndex++;
        bool bDedans = __bAppartientGroupe(pi);
        if (bDedans && psNom) *psNom = pszNomObjet(pi);
        Libere(pi);
        if (bDedans) return true;
    }
    return false;
}

CCtxParcours* CCtxParcoursPageGroupe::vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                                          CXError* pclErreur) {
    IObjetAPCodePage* pi = CCtxParcoursPageConteneur::s_piGetFils(m_piPage, pszFils);
    if (!pi) return nullptr;
    // The name search covers the whole page, so a control found there must still prove that it is
    // in this group.
    if (!__bAppartientGroupe(pi)) {
        Libere(pi);
        ErreurSousElement(pclErreur, pszFils);
        return nullptr;
    }
    return _pclLieFils(_pclCreateCtxChamp(pi, pszNomContexte));
}

// ---------------------------------------------------------------------------
// CCtxParcoursPageTable

CCtxParcoursPageTable::CCtxParcoursPageTable(const wchar_t* pszNom, IChampTableWeb* piTable)
    : CCtxParcoursPage(pszNom, piTable), m_piTable(piTable) {}

bool CCtxParcoursPageTable::vbInit(int, CXError*) {
    m_nIndex = 0;
    return true;
}

bool CCtxParcoursPageTable::vbGetSousElement(CXYString<wchar_t>* psNom, CXError*) {
    if (!m_piTable || m_nIndex >= m_piTable->nGetNbColonne()) return false;
    IObjetAPCodePage* pi = m_piTable->piGetColonne(m_nIndex);
    if (!pi) return false;
    m_nIndex++;
    if (psNom) *psNom = pszNomObjet(pi);
    Libere(pi);
    return true;
}

// A column gets a plain context that holds no page object, so its reference is dropped as soon as
// the name has been compared. No error is set, which lets the repeated zone go on searching
// elsewhere.
CCtxParcours* CCtxParcoursPageTable::_pclCreeColonne(const wchar_t* pszFils, const wchar_t* pszNomContexte) {
    if (!m_piTable) return nullptr;
    int nNb = m_piTable->nGetNbColonne();
    for (int i = 0; i < nNb; ++i) {
        IObjetAPCodePage* pi = m_piTable->piGetColonne(i);
        if (!pi) break;
        bool bTrouve = bMemeNom(pszNomObjet(pi), pszFils);
        Libere(pi);
        if (bTrouve) return _pclLieFils(new CCtxParcours(pszNomContexte));
    }
    return nullptr;
}

CCtxParcours* CCtxParcoursPageTable::vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                                         CXError* pclErreur) {
    CCtxParcours* pcl = _pclCreeColonne(pszFils, pszNomContexte);
    if (!pcl) ErreurSousElement(pclErreur, pszFils);
    return pcl;
}

// ---------------------------------------------------------------------------
// CCtxParcoursPageZoneRepetee

CCtxParcoursPageZoneRepetee::CCtxParcoursPageZoneRepetee(const wchar_t* pszNom, IZoneRepetee* piZone)
    : CCtxParcoursPageTable(pszNom, piZone), m_piZone(piZone) {}

bool CCtxParcoursPageZoneRepetee::vbInit(int nDrapeaux, CXError* pclErreur) {
    // The walk uses two indexes, m_nIndex for the columns in the base class and this one for all
    // that follows; both must restart together.
    m_nIndex2 = 0;
    return CCtxParcoursPageTable::vbInit(nDrapeaux, pclErreur);
}

bool CCtxParcoursPageZoneRepetee::vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur) {
    if (CCtxParcoursPageTable::vbGetSousElement(psNom, pclErreur)) return true;
    if (!m_piZone) return false;
    // The second index runs over the controls, then over two objects per
    // attribute (operation 287, then 288, of each).
    int nNbFils = m_piZone->nGetNbFils();
    if (m_nIndex2 < nNbFils) {
        // Works on a copy, so that m_nIndex2 moves only when a child was really obtained.
        int n = m_nIndex2;
        if (CCtxParcoursPageConteneur::s_bFilsSuivant(m_piZone, n, psNom)) {
            m_nIndex2 = n;
            return true;
        }
        m_nIndex2 = nNbFils;  // a control that cannot be obtained ends the controls
    }
    int nNbAttributs = m_piZone->nGetNbAttribut();
    // With 3 controls and 2 attributes, m_nIndex2 runs from 3 to 6 and j from 0 to 3: both objects
    // of attribute 0, then both of attribute 1. Counts are read again at each call, so they must
    // not change during a walk.
    while (m_nIndex2 - nNbFils < 2 * nNbAttributs) {
        int j = m_nIndex2 - nNbFils;
        m_nIndex2++;
        IObjetAPCodePage* pi = (j % 2 == 0) ? m_piZone->piGetObjetAttribut(j / 2) : m_piZone->piGetObjetAttributCible(j / 2);
        // An attribute may lack one of its two objects; the gap is skipped and does not end the
        // walk.
        if (!pi) continue;
        if (psNom) *psNom = pszNomObjet(pi);
        Libere(pi);
        return true;
    }
    return false;
}

CCtxParcours* CCtxParcoursPageZoneRepetee::vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                                               CXError* pclErreur) {
    if (CCtxParcours* pcl = _pclCreeColonne(pszFils, pszNomContexte)) return pcl;
    if (IObjetAPCodePage* pi = CCtxParcoursPageConteneur::s_piGetFils(m_piZone, pszFils)) {
        if (pclErreur) pclErreur->RAZ();
        return _pclLieFils(_pclCreateCtxChamp(pi, pszNomContexte));
    }
    // The error is set before the attributes are searched and cleared again if one matches. Since
    // a context is returned even when nothing matches, callers must look at pclErreur, not at the
    // pointer, to know whether the name exists.
    ErreurSousElement(pclErreur, pszFils);
    int nNbAttributs = m_piZone ? m_piZone->nGetNbAttribut() : 0;
    for (int k = 0; k < nNbAttributs; ++k) {
        for (int nOp = 0; nOp < 2; ++nOp) {
            IObjetAPCodePage* pi = nOp == 0 ? m_piZone->piGetObjetAttribut(k) : m_piZone->piGetObjetAttributCible(k);
            if (!pi) continue;
            if (bMemeNom(pszNomObjet(pi), pszFils)) {
                if (pclErreur) pclErreur->RAZ();
                return _pclLieFils(_pclCreateCtxChamp(pi, pszNomContexte));
            }
            Libere(pi);
        }
    }
    // Nothing of that name: still a plain context, the control's error kept.
    return _pclLieFils(new CCtxParcours(pszNomContexte));
}

// ---------------------------------------------------------------------------
// CCtxParcoursPageMenu

CCtxParcoursPageMenu::CCtxParcoursPageMenu(const wchar_t* pszNom, IMenuWeb* piMenu)
    : CCtxParcoursPage(pszNom, piMenu), m_piMenu(piMenu) {}

bool CCtxParcoursPageMenu::vbInit(int, CXError*) {
    m_nIndex = 0;
    return true;
}

bool CCtxParcoursPageMenu::vbGetSousElement(CXYString<wchar_t>* psNom, CXError*) {
    if (!m_piMenu || m_nIndex >= m_piMenu->nGetNbEntree()) return false;
    IObjetAPCodePage* pi = m_piMenu->piGetSousMenu(m_nIndex);
    // An entry is either a submenu or an option, asked for in that order. An entry that is neither
    // ends the walk here, whereas the search by name below skips it.
    if (!pi) pi = m_piMenu->piGetOption(m_nIndex);
    if (!pi) return false;
    m_nIndex++;
    if (psNom) *psNom = pszNomObjet(pi);
    Libere(pi);
    return true;
}

CCtxParcours* CCtxParcoursPageMenu::vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                                        CXError* pclErreur) {
    int nNb = m_piMenu ? m_piMenu->nGetNbEntree() : 0;
    for (int i = 0; i < nNb; ++i) {
        if (IMenuWeb* piSous = m_piMenu->piGetSousMenu(i)) {
            // The reference on the submenu passes to the new context, so menus can nest to any
            // depth.
            if (bMemeNom(pszNomObjet(piSous), pszFils)) return _pclLieFils(new CCtxParcoursPageMenu(pszNomContexte, piSous));
            Libere(piSous);
        } else if (IObjetAPCodePage* piOption = m_piMenu->piGetOption(i)) {
            bool bTrouve = bMemeNom(pszNomObjet(piOption), pszFils);
            Libere(piOption);
            // An option has nothing below it, so a leaf without a page object is enough.
            if (bTrouve) return _pclLieFils(new CCtxParcours(pszNomContexte));
        }
    }
    ErreurSousElement(pclErreur, pszFils);
    return nullptr;
}
