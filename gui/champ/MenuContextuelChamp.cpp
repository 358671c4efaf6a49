// The context menu of a control: the MenuContextuel setting and its special
// values, the choice between the named menu, the automatic menu of the
// control's automatic features and the two merged, the automatic options
// with their captions from the module's resources, and the opening of the
// menu at a point.
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/menu/Menu.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr const wchar_t* kSANS_MENU_CONTEXTUEL = L"<NO CONTEXT MENU>";
constexpr const wchar_t* kSANS_MENU_FAA = L"<NO FAA MENU>";
constexpr int nWRN_MENU_ID_ABSENT = 10622;
constexpr int nWRN_MENU_NOM_ABSENT = 10623;
// Automatic options go at the end of the menu.
constexpr int nPOSITION_FIN = 0x7FFFFFFE;
// Longest argument shown in a caption before it is cut with "...".
constexpr size_t nLONGUEUR_ARG_MAX = 25;

bool bCommenceParPlus(const wchar_t* psz) { return psz && psz[0] == L'+'; }
bool bFinitParPlus(const wchar_t* psz) {
    const size_t n = psz ? std::wcslen(psz) : 0;
    return n > 0 && psz[n - 1] == L'+';
}

// A text that starts with a positive base-10 number names a menu by id.
long nIdMenuDuTexte(const wchar_t* psz) {
    if (!psz) return 0;
    wchar_t* pszFin = nullptr;
    const long n = std::wcstol(psz, &pszFin, 10);
    return pszFin != psz && n >= 1 ? n : 0;
}

void Remplace(std::wstring& s, const std::wstring& sCle, const std::wstring& sPar) {
    for (size_t i = s.find(sCle); i != std::wstring::npos; i = s.find(sCle, i + sPar.size()))
        s.replace(i, sCle.size(), sPar);
}

// The application's popup menus follow the main menu's style.
bool bStyleMenuPrincipal() { return gpclExe && gpclExe->m_nStyleMenuPopup != 0; }

void PrendStyleMenuPrincipal(CMenu* pclMenu, CFenPrincipale* pclFen) {
    if (!pclFen) return;
    if (CMenu* pclPrincipal = pclFen->pclGetMenuPrincipal()) pclMenu->ChangeStyleRecursif(pclPrincipal->clGetStyle());
}

// A visible entry that is not a separator: a menu showing only separators
// (the one between the automatic options and a merged menu whose options
// are all hidden) shows nothing.
bool bAOptionVisible(const CMenu* pclMenu) {
    for (int i = 0; i < pclMenu->nGetNbOption(); ++i) {
        const COptionMenu* pcl = pclMenu->pclGetOption(i);
        if (pcl->nGetVisible() && !pcl->bEstSeparateur()) return true;
    }
    return false;
}

// The MenuContextuel setting of a window or a control (rsReglage), pclFen
// its main window.
void RegleMenuContextuel(CObjetAPCodeOBJ& clObjet, CFenPrincipale* pclFen, CTString& rsReglage,
                         const CAny& clValeur) {
    if (clValeur.bIsNull()) {
        rsReglage.Vide();
        return;
    }
    CAny clTravail;
    int nOk = 0;
    const wchar_t* pszTexte = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    if (!nOk || !pszTexte) pszTexte = L"";

    if (const long nId = nIdMenuDuTexte(pszTexte)) {
        if (!pclFen) return;
        CMenu* pclMenu = nId <= 0xFFFF ? pclFen->pclFindCtxMenuFromID(static_cast<uint16_t>(nId)) : nullptr;
        if (!pclMenu) {
            clObjet.LeveWarningExecChamp(PORTEE_WARNING_FENETRE, nWRN_MENU_ID_ABSENT, static_cast<int>(nId));
            rsReglage.Vide();
            return;
        }
        rsReglage = pclMenu->pszGetName() ? pclMenu->pszGetName() : L"";
        return;
    }

    // The description's setting is taken as read; at run time a name must
    // name a menu, the two special texts excepted.
    if (pclFen && !pclFen->bModeEdition() && std::wcscmp(pszTexte, kSANS_MENU_CONTEXTUEL) != 0 &&
        std::wcscmp(pszTexte, kSANS_MENU_FAA) != 0 && !pclFen->pclFindCtxMenuFromNamePlus(pszTexte)) {
        clObjet.LeveWarningExecChamp(PORTEE_WARNING_FENETRE, nWRN_MENU_NOM_ABSENT, pszTexte);
        rsReglage.Vide();
        return;
    }
    rsReglage = pszTexte;
}

// Attaches the chosen menu to the window; a menu with nothing to show is
// released. Takes the caller's reference.
CMenu* pclMenuAMontrer(CMenu* pclMenu, CFenPrincipale* pclFen) {
    if (!pclMenu) return nullptr;
    pclMenu->vSetFenPrincipale(pclFen, COptionMenu::MODE_MIROIR);
    if (pclMenu->nGetNbOptionVisible() == 0 || !bAOptionVisible(pclMenu)) {
        pclMenu->vRelease();
        return nullptr;
    }
    return pclMenu;
}

// Opens the menu at the point for the object, which becomes the contextual
// object while the popup is open; releases the menu.
void OuvreMenu(CFenCommun& clObjet, CMenu* pclMenu, int nX, int nY) {
    if (!pclMenu->vbEstGrise()) {
        clObjet._vSetChampContextuel();
        if (gpclExe) gpclExe->SetOuvertureMenuContextuel(true);
        pclMenu->TrackPopupMenuKV(&clObjet, nX, nY);
        if (gpclExe) gpclExe->SetOuvertureMenuContextuel(false);
    }
    pclMenu->vRelease();
}

}  // namespace

// ---------------------------------------------------------------------------
// The setting

bool CChamp::_bMenuCtxUserPlusAuto(const wchar_t* pszSetting) {
    return pszSetting && *pszSetting && (bCommenceParPlus(pszSetting) || bFinitParPlus(pszSetting));
}

bool CChamp::_bMenuCtxPersonnalise(const wchar_t* pszSetting) {
    return pszSetting && *pszSetting && !bCommenceParPlus(pszSetting) && !bFinitParPlus(pszSetting);
}

void CChamp::xSet_PropMenuContextuel(const CAny& clValeur, const STProp*) {
    RegleMenuContextuel(*this, pclGetFenPrincipale(), m_sMenuContextuel, clValeur);
}

CMenu* CChamp::pclGetMenuContextuelFromName(const wchar_t* pszNom) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    return pclFen ? pclFen->pclFindCtxMenuFromNamePlus(pszNom) : nullptr;
}

// ---------------------------------------------------------------------------
// Choosing the menu

bool CChamp::vbPeutAfficherMenuCtxFaa() {
    const wchar_t* psz = sGetMenuContextuel().pszGet();
    return wcscasecmp(psz ? psz : L"", kSANS_MENU_CONTEXTUEL) != 0 && _vbMenuCtxParDefautExiste();
}

CMenu* CChamp::_pclGetMenuContextuelPropre(int nFlags) {
    const wchar_t* pszSetting = sGetMenuContextuel().pszGet();
    if (!pszSetting) pszSetting = L"";
    if (std::wcscmp(pszSetting, kSANS_MENU_FAA) == 0) return nullptr;
    const bool bAuto = _vbMenuCtxParDefautExiste();
    if (!*pszSetting && !bAuto) return nullptr;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen) return nullptr;

    CMenu* pclMenu = nullptr;
    if (!bAuto || _bMenuCtxPersonnalise(pszSetting) || (nFlags & 1)) {
        pclMenu = pclGetMenuContextuelFromName(pszSetting);
        if (!pclMenu) return nullptr;
        pclMenu->vAddRef();
    } else {
        pclMenu = pclCreeMenuContextuelFaaFusion(pszSetting);
        if (!pclMenu) return nullptr;
    }
    return pclMenuAMontrer(pclMenu, pclFen);
}

// ---------------------------------------------------------------------------
// The automatic menu

CMenu* CChamp::pclCreeMenuContextuelFaaFusion(const wchar_t* pszSetting) {
    CMenu* pclMenu = _pclCreateMenuPopup();
    pclMenu->SetName(pszSetting ? pszSetting : L"");
    _vAjouteOptionMenuCtxParDefaut(pclMenu);
    _vAjouteOptionMenuCtxE3(pclMenu);
    if (_bMenuCtxUserPlusAuto(pszSetting))
        if (CMenu* pclNomme = pclGetMenuContextuelFromName(pszSetting))
            pclMenu->AjouteLesOptionsDuMenu(pclNomme, bCommenceParPlus(pszSetting) ? 1 : 0,
                                            COptionMenu::MODE_MIROIR);
    pclMenu->SupprimeSeparateurInutile();
    return pclMenu;
}

CMenu* CChamp::_pclCreateMenuPopup() {
    auto* pclMenu = new CMenu(nullptr, L"", 1, nullptr, veTypeMenuContextuel() == 1 ? 1 : 0);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (bStyleMenuPrincipal()) PrendStyleMenuPrincipal(pclMenu, pclFen);
    // The Office XP look has no rendering of its own on this platform: the
    // style of the menu decides its look.
    pclMenu->vSetFenPrincipale(pclFen, COptionMenu::MODE_MIROIR);
    return pclMenu;
}

const wchar_t* CChamp::spszGetTypeImageRessource(int nIdImage) {
    return nIdImage >= 6838 && nIdImage <= 6841 ? L"RT_IIMAGE" : L"__RT_BITMAP__";
}

COptionMenu* CChamp::_pclCreateOptionMenuPopup(CMenu* pclMenu, unsigned nIdRessource, int nIdFaa, bool bActif,
                                               int /*nIdImage*/, bool bCoche, const wchar_t* /*pszTypeImage*/) {
    if (!pclMenu || !bFaaEstActive(nIdFaa)) return nullptr;
    CTString sLibelle;
    _GetLibelleMenuFaaGestSubtitution(nIdRessource, nIdFaa, &sLibelle);
    COptionMenu* pclOption =
        pclMenu->pclAjouteOption(sLibelle.pszGet(), static_cast<uint16_t>(nIdFaa), nPOSITION_FIN, 0, true);
    if (!pclOption) return nullptr;
    pclOption->vSetFenPrincipale(pclGetFenPrincipale(), COptionMenu::MODE_MIROIR);
    if (!bActif) pclOption->SetState(COptionMenu::ETAT_GRISE);
    // Images of the module's resources are not loaded on this platform: the
    // option keeps its caption only.
    if (bCoche) pclOption->SetCochee(1);
    return pclOption;
}

COptionMenu* CChamp::_pclCreateSousMenuPopup(CMenu* pclMenu, unsigned nIdRessource, int nIdFaa, bool bActif,
                                             int /*nIdImage*/, bool bCoche) {
    if (!pclMenu) return nullptr;
    CTString sLibelle;
    _GetLibelleMenuFaaGestSubtitution(nIdRessource, nIdFaa, &sLibelle);
    COptionMenu* pclOption =
        pclMenu->pclAjouteOption(sLibelle.pszGet(), static_cast<uint16_t>(nIdFaa), nPOSITION_FIN, 1, true);
    if (!pclOption) return nullptr;
    if (!bActif) pclOption->SetState(COptionMenu::ETAT_GRISE);
    if (bCoche) pclOption->SetCochee(1);
    return pclOption;
}

COptionMenu* CChamp::_CreateOptionMenuPopup_WithArgSTR(CMenu* pclMenu, unsigned nIdRessource, const wchar_t* pszArg,
                                                       int nIdFaa, bool bActif, int /*nIdImage*/, bool bCoche) {
    if (!pclMenu || !bFaaEstActive(nIdFaa)) return nullptr;
    std::wstring sArg(pszArg ? pszArg : L"");
    if (sArg.size() > nLONGUEUR_ARG_MAX) sArg = sArg.substr(0, nLONGUEUR_ARG_MAX) + L"...";
    CTString sRessource;
    _GetLibelleMenuFaaGestSubtitution(nIdRessource, nIdFaa, &sRessource);
    std::wstring sLibelle(sRessource.pszGet() ? sRessource.pszGet() : L"");
    Remplace(sLibelle, L"%1!s!", sArg);
    Remplace(sLibelle, L"%1", sArg);
    COptionMenu* pclOption =
        pclMenu->pclAjouteOption(sLibelle.c_str(), static_cast<uint16_t>(nIdFaa), nPOSITION_FIN, 0, true);
    if (!pclOption) return nullptr;
    if (!bActif) pclOption->SetState(COptionMenu::ETAT_GRISE);
    if (bCoche) pclOption->SetCochee(1);
    return pclOption;
}

// ---------------------------------------------------------------------------
// Look and opening

void CChamp::_InitStyleMenContextuelAvvantOuverture(CMenu* pclMenu, int /*nOption*/) {
    if (!pclMenu) return;
    if (bStyleMenuPrincipal()) PrendStyleMenuPrincipal(pclMenu, pclGetFenPrincipale());
    pclMenu->vDiscardFontCache(vpiGetContextePoliceMenuContextuel());
}

bool CChamp::vbMenuContextuelAuLookOfficeXP() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen) return false;
    // The main menu's look flag is its style's; without a main menu the
    // Office XP look.
    return true;
}

bool CChamp::bOuvertureMenuContextuel(int nX, int nY, int /*nCause*/) {
    if (nX == -1 && nY == -1) {
        tagPOINT st{-1, -1};
        _vGetPosOuvertureMenuContextuelClavier(&st);
        nX = st.x;
        nY = st.y;
    }
    CMenu* pclMenu = vpclGetMenuContextuel();
    if (!pclMenu) return false;
    if (!pclMenu->bBackendVivant()) pclMenu->bCreateEx(nullptr, 0);
    _InitStyleMenContextuelAvvantOuverture(pclMenu, 0);
    OuvreMenu(*this, pclMenu, nX, nY);
    return true;
}

// ---------------------------------------------------------------------------
// The window's own context menu

void CFenPrincipale::xSet_PropMenuContextuel(const CAny& clValeur, const STProp*) {
    RegleMenuContextuel(*this, this, m_sMenuContextuel, clValeur);
}

CMenu* CFenPrincipale::vpclGetMenuContextuel() {
    const wchar_t* pszSetting = sGetMenuContextuel().pszGet();
    if (!pszSetting || !*pszSetting || std::wcscmp(pszSetting, kSANS_MENU_FAA) == 0) return nullptr;
    CMenu* pclMenu = pclFindCtxMenuFromNamePlus(pszSetting);
    if (!pclMenu) return nullptr;
    pclMenu->vAddRef();
    return pclMenuAMontrer(pclMenu, this);
}

bool CFenPrincipale::bOuvertureMenuContextuel(int nX, int nY, int /*nCause*/) {
    CMenu* pclMenu = vpclGetMenuContextuel();
    if (!pclMenu) return false;
    if (!pclMenu->bBackendVivant()) pclMenu->bCreateEx(nullptr, 0);
    if (bStyleMenuPrincipal()) PrendStyleMenuPrincipal(pclMenu, this);
    pclMenu->vDiscardFontCache(vpiGetContextePoliceMenuContextuel());
    OuvreMenu(*this, pclMenu, nX, nY);
    return true;
}
