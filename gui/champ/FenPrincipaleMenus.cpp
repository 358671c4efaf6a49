// The window's context menus: found by name, identifier and access-letter
// path, added and deleted at run time, moved to the host window when the
// window is loaded in an internal window control and taken back when it
// unloads; the presence of the main menu; the sliding-menu block of the
// window record, which this platform reads and skips.
#include <algorithm>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/text/STRLocale.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/menu/IOptionMenu.h"
#include "gui/menu/Menu.h"
#include "gui/objet/ObjetAPCode.h"

namespace {

constexpr unsigned nERR_TAILLE_BLOC = 10011;
// Names of context menus compare with case and accents ignored.
constexpr unsigned nCOMPARAISON_NOM_MENU = 3;
// How a menu is bound to its window: added at run time, moved from an
// internal window.
constexpr int nMODE_MENU_AJOUTE = 5, nMODE_MENU_DEPLACE = 2;


// The menu came from that internal window control.
bool bProvientDeFI(const CMenu* pclMenu, CChamp* pclFI) {
    return pclMenu->pclGetFenInterneSource() == static_cast<CObjetAPCodeOBJ*>(pclFI);
}

// The menu came from that internal window control or from a control inside it.
bool bProvientDeFIProfondeur(const CMenu* pclMenu, CChamp* pclFI) {
    CObjetAPCodeOBJ* pclSource = pclMenu->pclGetFenInterneSource();
    if (!pclSource) return false;
    if (pclSource == static_cast<CObjetAPCodeOBJ*>(pclFI)) return true;
    CChamp* pclChampSource = pclSource->pclCastToChamp();
    return pclChampSource && pclFI->bPossedeChampProfondeur(pclChampSource);
}

}  // namespace

// ---------------------------------------------------------------------------
// Lookups

CMenu* CFenPrincipale::pclFindCtxMenuFromName(const CNomStandard& clNom, CChamp* pclFI) {
    for (CMenu* pclMenu : m_clMenus.tabContextuels) {
        if (pclFI && !bProvientDeFI(pclMenu, pclFI)) continue;
        if (pclMenu->vbIsNamedStandard(clNom)) return pclMenu;
    }
    return nullptr;
}

CMenu* CFenPrincipale::pclFindCtxMenuFromNamePlus(const wchar_t* pszNom, CChamp* pclFI) {
    if (!pszNom) return nullptr;
    // The '+' marks a menu merged with the automatic menu: one at the start,
    // failing that one at the end.
    std::wstring sNom(pszNom);
    if (!sNom.empty() && sNom.front() == L'+')
        sNom.erase(0, 1);
    else if (!sNom.empty() && sNom.back() == L'+')
        sNom.pop_back();
    CNomStandardPile clNom(sNom.c_str());
    return pclFindCtxMenuFromName(clNom, pclFI);
}

CMenu* CFenPrincipale::pclFindCtxMenuFromID(uint16_t wID) {
    for (CMenu* pclMenu : m_clMenus.tabContextuels)
        if (pclMenu->wGetID() == wID) return pclMenu;
    return nullptr;
}

COptionMenu* CFenPrincipale::pclFindOptionMenuCtxFromName(const CNomStandard& clNom) {
    for (CMenu* pclMenu : m_clMenus.tabContextuels)
        if (COptionMenu* pcl = pclMenu->pclFindOptionFromName(clNom)) return pcl;
    return nullptr;
}

COptionMenu* CFenPrincipale::pclFindOptionMenuCtxFromNameFI(const CNomStandard& clNom, CChamp* pclFI) {
    for (CMenu* pclMenu : m_clMenus.tabContextuels) {
        COptionMenu* pcl = pclMenu->pclFindOptionFromName(clNom);
        if (pcl && pcl->pclGetFenInterneSource() == static_cast<CObjetAPCodeOBJ*>(pclFI)) return pcl;
    }
    return nullptr;
}

COptionMenu* CFenPrincipale::pclFindOptionFromShortcutSTR(const wchar_t* pszChemin) {
    if (!pszChemin) return nullptr;
    if (m_clMenus.pclPrincipal)
        if (COptionMenu* pcl = m_clMenus.pclPrincipal->pclFindOptionFromShortcutSTR(pszChemin)) return pcl;
    for (CMenu* pclMenu : m_clMenus.tabContextuels)
        if (COptionMenu* pcl = pclMenu->pclFindOptionFromShortcutSTR(pszChemin)) return pcl;
    return nullptr;
}

const wchar_t* CFenPrincipale::pszGetCtxMenuName(int i) {
    CMenu* pclMenu = pclGetMenuContextuel(i);
    return pclMenu ? pclMenu->pszGetName() : nullptr;
}

IMenu* CFenPrincipale::pIGetMenu() {
    return m_clMenus.pclPrincipal ? m_clMenus.pclPrincipal->PIGetIMenu() : nullptr;
}

IMenu* CFenPrincipale::pIGetCtxMenu(const wchar_t* pszNom) {
    if (!pszNom) return nullptr;
    CNomStandardPile clNom(pszNom);
    CMenu* pclMenu = pclFindCtxMenuFromName(clNom);
    return pclMenu ? pclMenu->PIGetIMenu() : nullptr;
}

// ---------------------------------------------------------------------------
// Adding and deleting at run time

void CFenPrincipale::AddCtxMenu(IMenu* piMenu) {
    if (!piMenu) return;
    // The object behind the interface, asked through the interface itself;
    // an object that is not a menu is refused.
    CObjetAPCodeOBJ* pclObjet = piMenu->vpclGetObjetAPCodeOBJ();
    auto* pclMenu = pclObjet ? static_cast<CMenu*>(pclObjet->PICastToMenu()) : nullptr;
    if (!pclMenu) return;
    m_clMenus.tabContextuels.push_back(pclMenu);
    pclMenu->vSetFenPrincipale(this, nMODE_MENU_AJOUTE);
    pclMenu->vAddRef();
}

int CFenPrincipale::bDeleteCtxMenu(const wchar_t* pszNom) {
    if (!pszNom) return 0;
    auto& tab = m_clMenus.tabContextuels;
    for (auto it = tab.begin(); it != tab.end(); ++it) {
        CMenu* pclMenu = *it;
        const wchar_t* pszMenu = pclMenu->pszGetName();
        if (STR_nCompareW(pszMenu ? pszMenu : L"", pszNom, nCOMPARAISON_NOM_MENU) != 0) continue;
        tab.erase(it);
        pclMenu->vSetFenPrincipale(nullptr, 0);
        pclMenu->vRelease();
        return 1;
    }
    return 0;
}

uint16_t CFenPrincipale::wGetMaxIDMenu() {
    uint16_t w = m_clMenus.pclPrincipal ? m_clMenus.pclPrincipal->wGetMaxID() : 0;
    for (CMenu* pclMenu : m_clMenus.tabContextuels) w = std::max(w, pclMenu->wGetMaxID());
    return w;
}

// ---------------------------------------------------------------------------
// Menus of a window loaded in an internal window control

void CFenPrincipale::CopieMenuContextuelVersFenPrincipalePourFI(CFenPrincipale* pclHote, CChamp* pclFI) {
    if (!pclHote || pclHote == this) return;
    // Numbered after everything the host already uses, so that no option
    // identifier clashes with the host's.
    uint16_t wSuivant = static_cast<uint16_t>(pclHote->wGetMaxIDMenu() + 1);
    std::vector<CMenu*> tab;
    tab.swap(m_clMenus.tabContextuels);
    for (CMenu* pclMenu : tab) {
        pclHote->m_clMenus.tabContextuels.push_back(pclMenu);
        pclMenu->vSetFenPrincipale(pclHote, nMODE_MENU_DEPLACE);
        pclMenu->vSetFenInterneSource(pclFI);
        pclMenu->vAddRef();
        for (int i = 0; i < pclMenu->nGetNbOption(); ++i)
            if (COptionMenu* pclOption = pclMenu->pclGetOption(i)) pclOption->ChangeIDOptionRecursif(wSuivant);
    }
    // This window's list is emptied: its references go.
    for (CMenu* pclMenu : tab) pclMenu->vRelease();
}

CChamp* CFenPrincipale::_pclRechercheAutreFISurMenuCtx(CMenu* pclMenu, CChamp* pclFI) {
    if (!pclMenu) return nullptr;
    const uint64_t qwIdentite = pclMenu->qwGetID();
    for (CChamp* pclAutre : m_tabDeclares) {
        if (pclAutre == pclFI || !pclAutre->bEstFenetreInterne()) continue;
        // The menus a loaded inner window lists are the ones it brought here.
        for (CMenu* pclAutreMenu : m_clMenus.tabContextuels)
            if (pclAutreMenu != pclMenu && pclAutreMenu->qwGetID() == qwIdentite &&
                bProvientDeFI(pclAutreMenu, pclAutre))
                return pclAutre;
    }
    return nullptr;
}

void CFenPrincipale::SupprimeMenuContextuelDeFenInterne(CChamp* pclFI) {
    if (!pclFI) return;
    std::vector<CMenu*> tabRetires;
    auto& tab = m_clMenus.tabContextuels;
    for (auto it = tab.begin(); it != tab.end();) {
        CMenu* pclMenu = *it;
        if (!bProvientDeFIProfondeur(pclMenu, pclFI)) {
            ++it;
            continue;
        }
        if (CChamp* pclAutre = _pclRechercheAutreFISurMenuCtx(pclMenu, pclFI)) {
            // Another internal window shows it: it stays, now from there.
            pclMenu->vSetFenInterneSource(pclAutre);
            ++it;
            continue;
        }
        tabRetires.push_back(pclMenu);
        it = tab.erase(it);
    }
    // Released once out of the list, so that nothing run by a release finds them.
    for (CMenu* pclMenu : tabRetires) {
        pclMenu->vSetFenInterneSource(nullptr);
        pclMenu->vSetFenPrincipale(nullptr, 0);
        pclMenu->vRelease();
    }
}

// ---------------------------------------------------------------------------
// The main menu

bool CFenPrincipale::bMenuPresentEtVisible() const {
    const CMenu* pclMenu = m_clMenus.pclPrincipal;
    return pclMenu && !pclMenu->bEstVide() && pclMenu->nGetVisible() != 0 && !pclMenu->bAucuneOptionVisible();
}

void CFenPrincipale::onNbOptionMenuChanged() {
    // A window being read, or created with its menu, takes its sizes from
    // the record.
    if (bEnLecture() || m_stOuverture.bEnCreation) return;
    _MAJTailleClientInitiale();
}

void CFenPrincipale::_vResetChampContextuelEnFermeture() {
    if (gpclExe) gpclExe->SetChampContextuelExe(L"", nullptr);
}

// ---------------------------------------------------------------------------
// Running an option of one of the window's menus

CChamp* CFenPrincipale::pclPrendChampMenuContextuel() {
    CChamp* pcl = m_pclChampMenuContextuel;
    m_pclChampMenuContextuel = nullptr;
    return pcl;
}

namespace {

// What an option asks of the window when it runs (installed once for the
// module): the control that opened the menu, the focus control, whether
// the window's code comes from a control template or an internal-window
// source, and whether an internal window lies in a dashboard, which no
// control of this platform is (its internal window answers bDansTdb false).
const COptionMenu::STCrochetsExecution gstCrochetsExecution{
    [](CFenPrincipale* p) -> CFenCommun* { return p ? p->pclPrendChampMenuContextuel() : nullptr; },
    [](CFenPrincipale* p) -> CFenCommun* { return p ? p->pclGetChampFocus() : nullptr; },
    [](CFenPrincipale* p) { return p && (p->bEstSupportModeleChpSource() || p->bEstSupportFISource(nullptr)); },
    [](CChampFenetreInterne*) { return false; },
};
const bool gbCrochetsExecution = [] {
    COptionMenu::s_SetCrochetsExecution(&gstCrochetsExecution);
    return true;
}();

}  // namespace

// ---------------------------------------------------------------------------
// The sliding-menu block: size word (counted from itself), two words.

void CFenPrincipale::xDeserialiseSlidingMenu(CKVBuffer& b) {
    const size_t nDebut = b.nGetOffset();
    int32_t nTaille = 0;
    b >> nTaille;
    if (nTaille == 0) {
        // Without a size the two words follow as written.
        int32_t n = 0;
        b >> n >> n;
        return;
    }
    // A size the record cannot hold, or one smaller than its own word: the
    // reader goes to the end of the record.
    const uint64_t nReste = b.nGetSize() - nDebut;
    if (nTaille < 4 || uint64_t(static_cast<uint32_t>(nTaille)) > nReste) {
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(nERR_TAILLE_BLOC, static_cast<int>(nReste > 0x7FFFFFFF ? 0x7FFFFFFF : nReste),
                                static_cast<unsigned>(nTaille));
    }
    // Its content means nothing here: skipped to its declared end.
    b.SeekNoResize(static_cast<long>(nDebut + static_cast<uint32_t>(nTaille)), CKVBuffer::eBUFFER_SEEK_DEBUT);
}
