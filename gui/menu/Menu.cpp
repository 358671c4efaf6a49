/*
 * Keeps a menu's ordered list of entries, options or submenus, and carries operations down the
 * tree by calling the same method on the entries. The list owns one reference on each entry, taken
 * at creation or insertion and given back on removal, emptying or destruction. Insertion positions
 * name the entry to insert after, -1 being the front. Reading a record empties the list, then
 * rebuilds it through the ordinary insertion path. The native menu belongs to an optional back
 * end, checked to be alive before entries are changed in it, and effects on the window go through
 * a table of hooks that may be absent.
 */
#include "gui/menu/Menu.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/menu/BackendMenu.h"
#include "gui/menu/LectureMenu.h"
#include "gui/style/StyleMenu.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// Kept by address, so the table must outlive its use. Without it, or without the function wanted,
// the notifications are skipped and the window search finds nothing.
const CMenu::STCrochetsFenetre* g_pstCrochetsFenetre = nullptr;
}  // namespace

void CMenu::s_SetCrochetsFenetre(const STCrochetsFenetre* pst) { g_pstCrochetsFenetre = pst; }
const CMenu::STCrochetsFenetre* CMenu::s_pstGetCrochetsFenetre() { return g_pstCrochetsFenetre; }

CMenu::CMenu(CMenu* pclParent, const wchar_t* pszLibelle, int bPopup, IContextePolice* piContexte, int /*bFlag*/)
    : COptionMenu(pclParent, pszLibelle, piContexte), m_bPopup(bPopup) {}

// An entry held elsewhere outlives the menu, so its parent pointer is cleared first. One that has
// since been given to another menu keeps its new parent.
CMenu::~CMenu() {
    for (COptionMenu* p : m_tabOptions) {
        if (p->pclGetParent() == this) p->SetParent(nullptr);
        p->vRelease();
    }
}

bool CMenu::bBackendVivant() const { return m_piBackend && m_piBackend->vbVivant(); }

// Asking for the handle may create the native menu: a back end that is not alive is built on
// demand. Null without a back end.
void* CMenu::hGetMenuHandle() {
    if (!m_piBackend) return nullptr;
    if (!m_piBackend->vbVivant()) bCreate();
    return m_piBackend->vhGetMenuWin32();
}

// ---------------------------------------------------------------------------
// The record

void CMenu::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    clBuffer << uint32_t{nVERSION};
    COptionMenu::_vSerialize(clBuffer, clOptions);
    // In mode 1 the entries are left out, but the count is still written so that the layout stays
    // readable.
    if (clOptions.nMode == 1) {
        clBuffer << uint32_t{0};
    } else {
        clBuffer << static_cast<uint32_t>(m_tabOptions.size());
        for (COptionMenu* p : m_tabOptions) {
            clBuffer << static_cast<uint32_t>(p->bMenu() ? 1 : 0);
            p->_vSerialize(clBuffer, clOptions);
        }
    }
    // The size word is written as 0 and filled in once the tail is complete. It counts itself: 4
    // bytes for the word and 4 for the flag give 8, which is how VerifTaille measures it on
    // reading.
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t{0} << m_bDansActionBarSiContextuel;
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
}

void CMenu::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    _DeserialiseMenu(clBuffer, clOptions, 0);
}

// The depth is 0 for the menu being read and grows by one for each submenu level; beyond
// nPROFONDEUR_MAX the record is refused.
void CMenu::_DeserialiseMenu(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions, int nProfondeur) {
    const size_t nDebut = clBuffer.nGetOffset();
    // A crafted record could nest submenus until the stack runs out.
    if (nProfondeur > nPROFONDEUR_MAX) kvmenu::ThrowTaille(clBuffer, nDebut, 4);
    const unsigned nVersion = kvmenu::nLitVersion(clBuffer, nDebut, nVERSION_MIN, nVERSION_MAX);
    COptionMenu::_vDeserialize(clBuffer, clOptions);
    // Existing entries are replaced, not completed, and a live native menu is destroyed with them.
    VideListe();
    // The test divides the bytes left rather than multiplying the count, which could overflow a
    // 32-bit size: with 100 bytes left, 25 entries pass and 26 are refused.
    const uint32_t n = kvmenu::nLitMot(clBuffer, nDebut);
    // Each entry holds at least its kind word: a count the bytes left
    // cannot hold is refused before anything is created.
    if (n > clBuffer.nGetRemaining() / 4) kvmenu::ThrowTaille(clBuffer, nDebut, static_cast<size_t>(n) * 4);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t bSousMenu = kvmenu::nLitMot(clBuffer, nDebut);
        // Position i - 1 puts entry i at index i, that is, at the end: entry 0 goes after -1. The
        // empty label and the zero identifier are placeholders until the entry's own record is
        // read just below.
        COptionMenu* p = pclAjouteOption(L"", 0, static_cast<int>(i) - 1, bSousMenu != 0, true);
        // The submenu is read by this method and not by the virtual _vDeserialize, which would
        // start the depth again at 0.
        if (CMenu* pclSous = p->vpclGetMenu())
            pclSous->_DeserialiseMenu(clBuffer, clOptions, nProfondeur + 1);
        else
            p->COptionMenu::_vDeserialize(clBuffer, clOptions);
    }
    // Version 705 has the size word alone and later ones add the flag. For older records, and for
    // 705, the flag keeps the value it had.
    if (nVersion >= 705) {
        const size_t nDebutTaille = clBuffer.nGetOffset();
        const uint32_t nTaille = kvmenu::nLitMot(clBuffer, nDebut);
        if (nVersion != 705) m_bDansActionBarSiContextuel = static_cast<int32_t>(kvmenu::nLitMot(clBuffer, nDebut));
        kvmenu::VerifTaille(clBuffer, nDebutTaille, nTaille);
    }
}

void CMenu::Serialise(CSimpleBuffer& clSimple) {
    CKVBuffer b;
    _vSerialize(b, COptionsSerializeObj{});
    clSimple.TransfertCodedBufferFromKVBuffer(b);
}

void CMenu::Deserialise(CSimpleBuffer& clSimple) {
    CKVBuffer b;
    const size_t n = static_cast<size_t>(clSimple.nGetSize());
    b.SetCodedSize(n);
    // An empty source skips the copy, as its pointer may be null; reading the version then raises
    // the error for a record cut short.
    if (n) std::memcpy(b.pbyGetData(), clSimple.pGetBuffer(), n);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    _vDeserialize(b, COptionsDeserializeObj{});
}

void CMenu::CopieMenuTo(COptionMenu* pclCible, int nFlags) { COptionMenu::CopieMenuTo(pclCible, nFlags); }

// ---------------------------------------------------------------------------
// Entries

void CMenu::_SignaleChangementNombre() {
    // Submenus are created as popups, so the window hears of changes to the entries of its
    // non-popup menus alone.
    if (m_bPopup != 0 || !pclGetFenPrincipale()) return;
    if (g_pstCrochetsFenetre && g_pstCrochetsFenetre->pfnNbOptionMenuChanged)
        g_pstCrochetsFenetre->pfnNbOptionMenuChanged(pclGetFenPrincipale());
}

// Takes over the caller's reference without adding one. With three entries, -1 gives index 0, 1
// gives index 2, and 2 or more appends; callers refuse positions below -1 beforehand, since the
// index is unsigned.
void CMenu::_Insere(COptionMenu* pclOption, int nPosition) {
    const size_t nIndex = static_cast<size_t>(nPosition + 1);
    if (nIndex >= m_tabOptions.size())
        m_tabOptions.push_back(pclOption);
    else
        m_tabOptions.insert(m_tabOptions.begin() + static_cast<std::ptrdiff_t>(nIndex), pclOption);
}

// The reference from creation belongs to the list: the returned pointer carries none of its own.
// Null means a position below -1, and nothing was created.
COptionMenu* CMenu::pclAjouteOption(const wchar_t* pszLibelle, uint16_t wID, int nPosition, int bSousMenu,
                                    bool bNotifie) {
    if (nPosition < -1) return nullptr;
    COptionMenu* p = bSousMenu ? new CMenu(this, pszLibelle, 1, piGetContextePolice())
                               : new COptionMenu(this, pszLibelle, piGetContextePolice());
    p->clGetStyle() = clGetStyle();
    _Insere(p, nPosition);
    p->SetID(wID);
    if (bNotifie) _SignaleChangementNombre();
    return p;
}

// The list takes its own reference and the caller keeps the one it had. The parent is overwritten
// here, which is why removal checks it before clearing it.
void CMenu::AjoutePCOption(COptionMenu* pclOption, int nPosition) {
    if (!pclOption || nPosition < -1) return;
    pclOption->vAddRef();
    pclOption->SetParent(this);
    _Insere(pclOption, nPosition);
    _SignaleChangementNombre();
}

void CMenu::SupprimeOption(int nIndex) {
    if (nIndex < 0 || nIndex >= nGetNbOption()) return;
    COptionMenu* p = m_tabOptions[static_cast<size_t>(nIndex)];
    // Hidden while it is still in the list and attached to its parent, so that the live native
    // menu is updated before the entry's place is lost.
    if (bBackendVivant()) {
        CAny clZero;
        SetCAnyEntier(&clZero, 0);
        p->xSet_PropVisible(clZero, nullptr);
    }
    // Out of the list before the release, which may free the entry.
    m_tabOptions.erase(m_tabOptions.begin() + nIndex);
    if (p->pclGetParent() == this) p->SetParent(nullptr);
    p->vRelease();
    _SignaleChangementNombre();
}

// Unlike pclAjouteOption, any position is accepted: the number of entries, or more, appends.
void CMenu::AjouteSeparateur(int nPosition) {
    COptionMenu* p = new COptionMenu(this, L"", piGetContextePolice());
    p->clGetStyle() = clGetStyle();
    p->SetSeparateur(1);
    const int nIndex = nPosition + 1;
    if (nIndex < nGetNbOption())
        // A position below -1 puts the separator first rather than outside the list.
        m_tabOptions.insert(m_tabOptions.begin() + std::max(nIndex, 0), p);
    else
        m_tabOptions.push_back(p);
    _SignaleChangementNombre();
}

// Avoids a separator at the head of the menu or two in a row; meant to be called before adding a
// group of entries.
void CMenu::AjouteSeparateurSiUtile() {
    if (!bEstVide() && !bDernierEstSeparateur()) AjouteSeparateur(nGetNbOption());
}

// Removes one trailing separator: if two end the menu, the first remains.
void CMenu::SupprimeSeparateurInutile() {
    if (bDernierEstSeparateur()) SupprimeOption(nGetNbOption() - 1);
}

bool CMenu::bDernierEstSeparateur() const { return !m_tabOptions.empty() && m_tabOptions.back()->bEstSeparateur(); }

// The list is swapped out first, so whatever runs while the entries are released sees an empty
// menu rather than pointers being freed.
void CMenu::VideListe() {
    std::vector<COptionMenu*> tab;
    tab.swap(m_tabOptions);
    for (COptionMenu* p : tab) {
        if (p->pclGetParent() == this) p->SetParent(nullptr);
        p->vRelease();
    }
    if (bBackendVivant()) m_piBackend->vDetruit();
}

bool CMenu::bOptionAvecImage() const {
    return std::any_of(m_tabOptions.begin(), m_tabOptions.end(), [](COptionMenu* p) { return p->piGetImage(); });
}

int CMenu::nGetNbOptionVisible() const {
    return static_cast<int>(
        std::count_if(m_tabOptions.begin(), m_tabOptions.end(), [](COptionMenu* p) { return p->nGetVisible() != 0; }));
}

int CMenu::nGetIndexFirstOptionVisible() const {
    for (int i = 0; i < nGetNbOption(); ++i)
        if (m_tabOptions[static_cast<size_t>(i)]->nGetVisible()) return i;
    return -1;
}

COptionMenu* CMenu::pclGetOption(int nIndex) const {
    return nIndex >= 0 && nIndex < nGetNbOption() ? m_tabOptions[static_cast<size_t>(nIndex)] : nullptr;
}

int CMenu::nGetIndexOptionFromPointer(const COptionMenu* pcl) const {
    for (int i = 0; i < nGetNbOption(); ++i)
        if (m_tabOptions[static_cast<size_t>(i)] == pcl) return i;
    return -1;
}

// Counts the visible entries before this one, so a hidden entry gets the place it would take if
// shown: with A visible, B hidden and C visible, A is 0 and both B and C are 1. Gives -1 for a
// pointer not in the list.
int CMenu::nGetIndexWIN32OptionFromPointer(const COptionMenu* pcl) const {
    int nVisible = 0;
    for (COptionMenu* p : m_tabOptions) {
        if (p == pcl) return nVisible;
        if (p->nGetVisible()) ++nVisible;
    }
    return -1;
}

// Looks among the direct entries alone, and the first with the identifier decides. In contrast
// with the search by pointer, a hidden entry gives -1.
int CMenu::nGetMenuPosition(uint16_t wID) const {
    int nVisible = 0;
    for (COptionMenu* p : m_tabOptions) {
        if (p->wGetID() == wID) return p->nGetVisible() ? nVisible : -1;
        if (p->nGetVisible()) ++nVisible;
    }
    return -1;
}

// The entry at nIndex itself counts, so a caller after the following one passes the index plus
// one.
int CMenu::nGetPositionProchainSeparateur(int nIndex) const {
    for (int i = std::max(nIndex, 0); i < nGetNbOption(); ++i)
        if (m_tabOptions[static_cast<size_t>(i)]->bEstSeparateur()) return i;
    return -1;
}

uint16_t CMenu::wGetMaxID() {
    uint16_t w = COptionMenu::wGetMaxID();
    for (COptionMenu* p : m_tabOptions) w = std::max(w, p->wGetMaxID());
    return w;
}

// ---------------------------------------------------------------------------
// Lookups

COptionMenu* CMenu::pclFindOptionFromID(uint16_t wID) {
    // The menu answers for its own identifier, then its entries are walked depth first in list
    // order; with duplicates, the first met wins.
    if (wGetID() == wID) return this;
    for (COptionMenu* p : m_tabOptions)
        if (COptionMenu* r = p->pclFindOptionFromID(wID)) return r;
    return nullptr;
}

COptionMenu* CMenu::pclFindOptionFromName(const CNomStandard& clNom) {
    if (vbIsNamedStandard(clNom)) return this;
    return pclFindOptionFromNameX(clNom, 1);
}

// The menu itself is not a candidate here. With bProfond at 1 the entries search their own
// descendants too; with another value the direct entries alone are compared.
COptionMenu* CMenu::pclFindOptionFromNameX(const CNomStandard& clNom, int bProfond) {
    for (COptionMenu* p : m_tabOptions) {
        if (bProfond == 1) {
            if (COptionMenu* r = p->pclFindOptionFromName(clNom)) return r;
        } else if (p->vbIsNamedStandard(clNom)) {
            return p;
        }
    }
    return nullptr;
}

// Compares the letter after the first '&' of each direct entry's label, so "&Ouvrir" answers to O;
// a label that ends on its '&' does not match.
COptionMenu* CMenu::pclFindOptionFromAccesKey(wchar_t c) {
    for (COptionMenu* p : m_tabOptions) {
        const wchar_t* pszEt = std::wcschr(p->sGetLibelle().pszGet(), L'&');
        if (pszEt && pszEt[1] && kvmenu::bMemeLettre(pszEt[1], c)) return p;
    }
    return nullptr;
}

// The path holds one letter per level, for instance "FO" for entry O of submenu F. A single letter
// may also name this menu itself, which is tested before its entries.
COptionMenu* CMenu::pclFindOptionFromShortcutSTR(const wchar_t* pszChemin) {
    if (!pszChemin || !*pszChemin) return nullptr;
    if (!pszChemin[1] && bEstShortcut(pszChemin[0])) return this;
    const wchar_t* pszCurseur = pszChemin;
    return _pclFindOptionFromShortcutSTR_R(pszCurseur);
}

// The cursor is shared by reference across levels and moves on at each match. Once a submenu
// matches, its answer is final: later siblings with the same letter are not tried.
COptionMenu* CMenu::_pclFindOptionFromShortcutSTR_R(const wchar_t*& pszCurseur) {
    for (COptionMenu* p : m_tabOptions) {
        if (!p->bEstShortcut(*pszCurseur)) continue;
        ++pszCurseur;
        if (!*pszCurseur) return p;
        // A submenu: the next letters are looked for among its entries. A
        // plain option: the walk goes on with its later siblings.
        if (CMenu* pclSous = p->vpclGetMenu()) return pclSous->_pclFindOptionFromShortcutSTR_R(pszCurseur);
    }
    return nullptr;
}

CMenu* CMenu::pclFindMenuFromHMenu(void* h) {
    if (m_piBackend && m_piBackend->vbVivant() && m_piBackend->vhGetMenuWin32() == h) return this;
    for (COptionMenu* p : m_tabOptions)
        if (CMenu* pclSous = p->vpclGetMenu())
            if (CMenu* r = pclSous->pclFindMenuFromHMenu(h)) return r;
    return nullptr;
}

// With 0, the direct entries alone are compared and an empty name is not filtered out. With 2, the
// menu itself is tried, then the window through the hook. The other values search the menu and all
// its descendants.
CObjetAPCodeOBJ* CMenu::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) {
    if (nFlags == 0) return pclFindOptionFromNameX(clNom, 0);
    if (kvmenu::bNomVide(clNom)) return nullptr;
    if (nFlags == 4) return pclFindOptionFromName(clNom);
    if (vbIsNamedStandard(clNom)) return this;
    if (nFlags == 2) {
        if (pclGetFenPrincipale() && g_pstCrochetsFenetre && g_pstCrochetsFenetre->pfnCherche)
            return g_pstCrochetsFenetre->pfnCherche(pclGetFenPrincipale(), clNom, 2);
        return nullptr;
    }
    return pclFindOptionFromName(clNom);
}

// ---------------------------------------------------------------------------
// Recursive operations

void CMenu::vSetFenPrincipale(CFenPrincipale* pclFenetre, int nMode) {
    COptionMenu::vSetFenPrincipale(pclFenetre, nMode);
    for (COptionMenu* p : m_tabOptions) p->vSetFenPrincipale(pclFenetre, nMode);
}

// Entries first, then the menu's own native part. The list is left as it is, so the menu can be
// created again later.
void CMenu::Destroy() {
    for (COptionMenu* p : m_tabOptions) p->Destroy();
    if (bBackendVivant()) m_piBackend->vDetruit();
}

void CMenu::vAjouteOptionsDuGroupe(const wchar_t* pszGroupe, std::vector<COptionMenu*>& tabListe) {
    COptionMenu::vAjouteOptionsDuGroupe(pszGroupe, tabListe);
    for (COptionMenu* p : m_tabOptions) p->vAjouteOptionsDuGroupe(pszGroupe, tabListe);
}

void CMenu::vDiscardFontCache(IContextePolice* piContexte) {
    COptionMenu::vDiscardFontCache(piContexte);
    for (COptionMenu* p : m_tabOptions) p->vDiscardFontCache(piContexte);
}

// bAvecSoi concerns the starting menu alone: its entries are visited in any case, a submenu before
// its own entries.
void CMenu::VisiteTout(IVisiteurOption* piVisiteur, bool bAvecSoi) {
    if (bAvecSoi) piVisiteur->vVisite(this);
    for (COptionMenu* p : m_tabOptions) p->VisiteTout(piVisiteur, true);
}

void CMenu::ChangeStyleRecursif(const CStyleMenu& clStyle) {
    COptionMenu::ChangeStyleRecursif(clStyle);
    for (COptionMenu* p : m_tabOptions) p->ChangeStyleRecursif(clStyle);
}

// One counter, passed by reference, runs through the whole tree, the menu being handled before its
// entries.
void CMenu::ChangeIDOptionRecursif(uint16_t& wCompteur) {
    COptionMenu::ChangeIDOptionRecursif(wCompteur);
    for (COptionMenu* p : m_tabOptions) p->ChangeIDOptionRecursif(wCompteur);
}

void CMenu::vSetFenInterneSource(CObjetAPCodeOBJ* pclFenInterne) {
    COptionMenu::vSetFenInterneSource(pclFenInterne);
    for (COptionMenu* p : m_tabOptions) p->vSetFenInterneSource(pclFenInterne);
}

void CMenu::vGetDescrptionOptionR(const CTString* psCheminParent, int nIndex, CTString& sOut) {
    if (!psCheminParent) return;
    // A submenu has no line of its own: its entries carry its path.
    CTString sChemin;
    kvmenu::Chemin(psCheminParent, nIndex, sChemin);
    for (int i = 0; i < nGetNbOption(); ++i) m_tabOptions[static_cast<size_t>(i)]->vGetDescrptionOptionR(&sChemin, i + 1, sOut);
}

void CMenu::GetDescrptionChaine(CTString& sOut) {
    // The root path is empty and not null, since a null path stops the description. Indexes start
    // at 1: the second entry of the third submenu gives "3", then "3.2".
    const CTString sRacine;
    for (int i = 0; i < nGetNbOption(); ++i) m_tabOptions[static_cast<size_t>(i)]->vGetDescrptionOptionR(&sRacine, i + 1, sOut);
}

// ---------------------------------------------------------------------------
// State, visibility, look

bool CMenu::vbEstGrise() {
    // A menu with no entry, or none visible, counts as greyed even when it is enabled;
    // ExecuteOption then returns without running it.
    return COptionMenu::vbEstGrise() || bEstVide() || bAucuneOptionVisible();
}

void CMenu::xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) {
    // An unchanged value ends here, so it does not realign entries whose visibility differs from
    // the menu's.
    if (nGetINTFromCAny(clValeur) == nGetVisible()) return;
    COptionMenu::xSet_PropVisible(clValeur, pstProp);
    // A submenu changes its own visibility alone. A menu without a parent passes the value to its
    // direct entries and then has the window updated.
    if (pclGetParent()) return;
    for (COptionMenu* p : m_tabOptions) p->xSet_PropVisible(clValeur, pstProp);
    if (pclGetFenPrincipale() && g_pstCrochetsFenetre && g_pstCrochetsFenetre->pfnMAJPresenceMenu)
        g_pstCrochetsFenetre->pfnMAJPresenceMenu(pclGetFenPrincipale());
}

void CMenu::xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) {
    COptionMenu::xSet_PropCouleurFond(clValeur, pstProp);
    for (COptionMenu* p : m_tabOptions) p->xSet_PropCouleurFond(clValeur, pstProp);
    UpdateSystemStatus(nGetPositionVisible());
}

// Calling it again on a live menu changes nothing and still returns true; false means that the
// back end could not create it.
bool CMenu::bCreateEx(QWidget* pParent, int bBarre) {
    // Without back end the menu has no widget: nothing to create.
    if (!m_piBackend || m_piBackend->vbVivant()) return true;
    if (!m_piBackend->vbCree(pParent, bBarre != 0, bEstPopup())) return false;
    int nVisible = 0;
    for (COptionMenu* p : m_tabOptions) {
        // Hidden entries are created too, but just the visible ones are handed to the back end,
        // with consecutive places: visible, hidden, visible gives 0, none, 1.
        p->bCreateEx(nullptr, 0);
        if (p->nGetVisible()) m_piBackend->vAjouteOption(p, nVisible++);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Adding the options of another menu

void CMenu::AjouteLesOptionsDuMenuAt(CMenu* pclSource, int nDebut, int nMode, uint16_t* pwCompteur) {
    if (!pclSource || pclSource->bEstVide()) return;
    // -1 means after the last entry; other negative positions add nothing.
    if (nDebut == -1) nDebut = nGetNbOption();
    if (nDebut < 0) return;
    const int nFlags = nMode == MODE_MIROIR || nMode == MODE_LANGAGE ? 3 : 1;
    // The source's entries as they are now: a menu may receive its own.
    const std::vector<COptionMenu*> tabSource = pclSource->m_tabOptions;
    // Held for the whole loop, as the source's list may change during the copies.
    for (COptionMenu* p : tabSource) p->vAddRef();
    const int n = static_cast<int>(tabSource.size());
    for (int k = 0; k < n; ++k) {
        COptionMenu* pclSrc = tabSource[static_cast<size_t>(k)];
        // j is the index wanted for the copy and insertion takes the entry before it: starting at
        // 2, the first copy is inserted after 1 and lands at index 2.
        const int j = nDebut + k;
        COptionMenu* pclCopie = pclAjouteOption(L"", 0, j - 1, pclSrc->bMenu(), true);
        pclSrc->CopieMenuTo(pclCopie, nFlags);
        // Replaces the identifier of the copy itself, not those inside a copied submenu. The
        // caller's counter moves on, so it can be passed to a further call.
        if (pwCompteur) pclCopie->SetID((*pwCompteur)++);
        if (nMode == MODE_MIROIR) {
            // The copy keeps its look; only the popup captions take the
            // target's font when their sizes are close.
            CPolice& clCible = clGetStyle().clGetLibNormalOption().clGetPolice();
            // The gap is signed and accepted from -5 to 5: a target of 12 and a copy of 9 give 3,
            // so the fonts are aligned; 20 and 12 give 8, and the copy keeps its own.
            const int nEcart = clCible.nGetTaille96Dpi() - pclCopie->clGetStyle().clGetLibNormalOption().clGetPolice().nGetTaille96Dpi();
            if (nEcart >= -5 && nEcart <= 5) {
                for (CLibelleMenu* pcl : {&pclCopie->clGetStyle().clGetLibNormalOption(),
                                          &pclCopie->clGetStyle().clGetLibSelectedOption()}) {
                    pcl->clGetPolice().SetNomPolice(clCible.GetNomPolice());
                    pcl->clGetPolice().SetTaille96Dpi(clCible.nGetTaille96Dpi());
                }
            }
            pclCopie->SetMiroir(pclSrc);
        } else {
            // Outside mirror mode, the whole copied branch takes this menu's style.
            pclCopie->ChangeStyleRecursif(clGetStyle());
        }
        // Done after the copy, so that the entries of a copied submenu already exist and receive
        // the window as well.
        pclCopie->vSetFenPrincipale(pclGetFenPrincipale(), nMode);
        if (pclSrc->pclGetFenInterneSource()) pclCopie->vSetFenInterneSource(pclSrc->pclGetFenInterneSource());
        // The procedures attached at run time go with the copy.
        pclSrc->vCopieTo_MethodeDynamique(pclCopie);
        // Its place among the visible entries: hidden entries of this menu
        // before it count no more than hidden copies.
        if (bBackendVivant() && pclCopie->nGetVisible())
            m_piBackend->vAjouteOption(pclCopie, nGetIndexWIN32OptionFromPointer(pclCopie));
    }
    for (COptionMenu* p : tabSource) p->vRelease();
}

// At the end of a menu with entries, the separator comes first and the copies follow. Otherwise
// the copies go to the front and the separator right after them: three entries take indexes 0 to
// 2, and position 2 puts the separator at 3.
void CMenu::AjouteLesOptionsDuMenu(CMenu* pclSource, int bALaFin, int nMode) {
    if (!pclSource || pclSource->bEstVide()) return;
    if (bALaFin && !bEstVide()) {
        AjouteSeparateur(nGetNbOption());
        AjouteLesOptionsDuMenuAt(pclSource, -1, nMode, nullptr);
    } else {
        AjouteLesOptionsDuMenuAt(pclSource, 0, nMode, nullptr);
        AjouteSeparateur(pclSource->nGetNbOption() - 1);
    }
}
