// The context menu of a control: the MenuContextuel setting and its special
// values, the choice between the named menu, the automatic menu of the
// control's automatic features and the two merged, the automatic options
// with their captions from the module's resources, and the opening of the
// menu at a point.
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/menu/Menu.h"
#include "gui/style/StyleMenu.h"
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

// The caption's "%1!s!", "%1", "%1$s" and "%s" replaced by the argument in
// one pass, so that an argument holding them itself is left as it is (the
// module's own texts write "%s" or "%1$s", the forms its message packer
// checks); "%%" is a percent sign, never a mark.
void RemplaceArgument(std::wstring& s, const std::wstring& sPar) {
    static const wchar_t* const apszCle[] = {L"%1!s!", L"%1$s", L"%1", L"%s"};
    for (size_t i = s.find(L'%'); i != std::wstring::npos;) {
        if (s.compare(i, 2, L"%%") == 0) {
            i = s.find(L'%', i + 2);
            continue;
        }
        size_t nCle = 0;
        for (const wchar_t* pszCle : apszCle) {
            const size_t n = std::wcslen(pszCle);
            if (s.compare(i, n, pszCle) == 0) {
                nCle = n;
                break;
            }
        }
        if (!nCle) {
            i = s.find(L'%', i + 1);
            continue;
        }
        s.replace(i, nCle, sPar);
        i = s.find(L'%', i + sPar.size());
    }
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

// The menus of the window loaded in the internal window control pclFI were
// moved to the host with that control as their source: the control part
// of it, found among those sources; null when none came from it.
CChamp* pclSourceFenInterne(CFenPrincipale& clFen, CChampFenetreInterne* pclFI) {
    for (int i = 0; i < clFen.nGetNbMenuContextuel(); ++i) {
        CMenu* pclMenu = clFen.pclGetMenuContextuel(i);
        CObjetAPCodeOBJ* pclSource = pclMenu ? pclMenu->pclGetFenInterneSource() : nullptr;
        if (pclSource && pclSource->vpclCastToFenetreInterne() == pclFI) return pclSource->pclCastToChamp();
    }
    return nullptr;
}

// The Office XP look of a context menu of an object of that main window.
bool bLookOfficeXP(CFenPrincipale* pclFen) {
    if (!pclFen) return false;
    CMenu* pclPrincipal = pclFen->pclGetMenuPrincipal();
    if (pclPrincipal && !pclPrincipal->bEstVide()) return pclPrincipal->clGetStyle().bGetStyleXP() != 0;
    return true;
}

// The look of a context menu before it opens, for the object (its main
// window pclFen); option 1 also sets its Office XP look.
void PrepareLookMenu(CFenCommun& clObjet, CFenPrincipale* pclFen, CMenu* pclMenu, int nOption) {
    if (gpclExe) {
        const bool bStylePrincipal = bStyleMenuPrincipal();
        if (bStylePrincipal) PrendStyleMenuPrincipal(pclMenu, pclFen);
        pclMenu->vDiscardFontCache(clObjet.vpiGetContextePoliceMenuContextuel());
        if (bStylePrincipal) {
            pclMenu->vReporteStyleXP(0);
            return;
        }
    } else {
        pclMenu->vDiscardFontCache(clObjet.vpiGetContextePoliceMenuContextuel());
    }
    if (nOption == 1) pclMenu->vReporteStyleXP(clObjet.vbMenuContextuelAuLookOfficeXP() ? 1 : 0);
}

// The image of an automatic option: from the module's resources, of the
// type given or, without one, the type the image id calls for.
void ChargeImageOptionAuto(COptionMenu* pclOption, int nIdImage, const wchar_t* pszTypeImage) {
    if (!nIdImage) return;
    if (!pszTypeImage) pszTypeImage = CChamp::spszGetTypeImageRessource(nIdImage);
    pclOption->ChargeImageOptionFromRessource(KLL_pstGetMyModuleInfo(), nIdImage, pszTypeImage);
}

// The MenuContextuel setting of a window or a control (rsReglage), pclFen
// its main window; pclChamp the control (null: the window), whose lookup
// takes its internal window's menus first.
void RegleMenuContextuel(CObjetAPCodeOBJ& clObjet, CFenPrincipale* pclFen, CChamp* pclChamp, CTString& rsReglage,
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
        std::wcscmp(pszTexte, kSANS_MENU_FAA) != 0 &&
        !(pclChamp ? pclChamp->pclGetMenuContextuelFromName(pszTexte) : pclFen->pclFindCtxMenuFromNamePlus(pszTexte))) {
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

// Opens the object's context menu at the point (false when it has none):
// the object becomes the contextual object while the popup is open. The
// option chosen runs inside the popup, so the window's record of the
// control goes once it closes: a later choice in another menu is never
// taken for this control's. The window is held for that, since the
// option's code may close it.
bool bOuvreMenu(CFenCommun& clObjet, CFenPrincipale* pclFen, int nX, int nY) {
    // The keyboard's context-menu key: the object says where.
    if (nX == -1 && nY == -1) {
        tagPOINT st{-1, -1};
        clObjet._vGetPosOuvertureMenuContextuelClavier(&st);
        nX = st.x;
        nY = st.y;
    }
    CMenu* pclMenu = clObjet.vpclGetMenuContextuel();
    if (!pclMenu) return false;
    if (!pclMenu->bBackendVivant()) pclMenu->bCreateEx(nullptr, 0);
    PrepareLookMenu(clObjet, pclFen, pclMenu, 0);
    if (!pclMenu->vbEstGrise()) {
        CFenCommun* pclFenCommun = pclFen;
        const bool bTenue = pclFenCommun && pclFenCommun->nGetRefFen() != 0;
        if (bTenue) pclFenCommun->AddRef();
        clObjet._vSetChampContextuel();
        if (gpclExe) gpclExe->SetOuvertureMenuContextuel(true);
        pclMenu->TrackPopupMenuKV(&clObjet, nX, nY);
        if (gpclExe) gpclExe->SetOuvertureMenuContextuel(false);
        if (bTenue) {
            pclFen->SetChampMenuContextuel(nullptr);
            pclFenCommun->nRelease();
        }
    }
    pclMenu->vRelease();
    return true;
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
    RegleMenuContextuel(*this, pclGetFenPrincipale(), this, m_sMenuContextuel, clValeur);
}

CMenu* CChamp::pclGetMenuContextuelFromName(const wchar_t* pszNom) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen) return nullptr;
    // The menus of the window shown in the internal window holding the
    // control come first.
    CChampFenetreInterne* pclFI = nullptr;
    if (bDansFenetreInterne(0, &pclFI) && pclFI)
        if (CChamp* pclSource = pclSourceFenInterne(*pclFen, pclFI))
            if (CMenu* pclMenu = pclFen->pclFindCtxMenuFromNamePlus(pszNom, pclSource)) return pclMenu;
    return pclFen->pclFindCtxMenuFromNamePlus(pszNom);
}

void CChamp::_vSetChampContextuel() {
    CFenCommunQT::_vSetChampContextuel();
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) pclFen->SetChampMenuContextuel(this);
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
    pclMenu->vReporteStyleXP(vbMenuContextuelAuLookOfficeXP() ? 1 : 0);
    pclMenu->vSetFenPrincipale(pclFen, COptionMenu::MODE_MIROIR);
    return pclMenu;
}

const wchar_t* CChamp::spszGetTypeImageRessource(int nIdImage) {
    return nIdImage >= 6838 && nIdImage <= 6841 ? L"RT_IIMAGE" : L"__RT_BITMAP__";
}

COptionMenu* CChamp::_pclCreateOptionMenuPopup(CMenu* pclMenu, unsigned nIdRessource, int nIdFaa, bool bActif,
                                               int nIdImage, bool bCoche, const wchar_t* pszTypeImage) {
    if (!pclMenu || !bFaaEstActive(nIdFaa)) return nullptr;
    CTString sLibelle;
    _GetLibelleMenuFaaGestSubtitution(nIdRessource, nIdFaa, &sLibelle);
    COptionMenu* pclOption =
        pclMenu->pclAjouteOption(sLibelle.pszGet(), static_cast<uint16_t>(nIdFaa), nPOSITION_FIN, 0, true);
    if (!pclOption) return nullptr;
    pclOption->vSetFenPrincipale(pclGetFenPrincipale(), COptionMenu::MODE_MIROIR);
    if (!bActif) pclOption->SetState(COptionMenu::ETAT_GRISE);
    ChargeImageOptionAuto(pclOption, nIdImage, pszTypeImage);
    if (bCoche) pclOption->SetCochee(1);
    return pclOption;
}

COptionMenu* CChamp::_pclCreateSousMenuPopup(CMenu* pclMenu, unsigned nIdRessource, int nIdFaa, bool bActif,
                                             int nIdImage, bool bCoche) {
    if (!pclMenu) return nullptr;
    CTString sLibelle;
    _GetLibelleMenuFaaGestSubtitution(nIdRessource, nIdFaa, &sLibelle);
    COptionMenu* pclOption =
        pclMenu->pclAjouteOption(sLibelle.pszGet(), static_cast<uint16_t>(nIdFaa), nPOSITION_FIN, 1, true);
    if (!pclOption) return nullptr;
    if (!bActif) pclOption->SetState(COptionMenu::ETAT_GRISE);
    ChargeImageOptionAuto(pclOption, nIdImage, L"__RT_BITMAP__");
    if (bCoche) pclOption->SetCochee(1);
    return pclOption;
}

COptionMenu* CChamp::_CreateOptionMenuPopup_WithArgSTR(CMenu* pclMenu, unsigned nIdRessource, const wchar_t* pszArg,
                                                       int nIdFaa, bool bActif, int nIdImage, bool bCoche) {
    if (!pclMenu || !bFaaEstActive(nIdFaa)) return nullptr;
    std::wstring sArg(pszArg ? pszArg : L"");
    if (sArg.size() > nLONGUEUR_ARG_MAX) sArg = sArg.substr(0, nLONGUEUR_ARG_MAX) + L"...";
    CTString sRessource;
    _GetLibelleMenuFaaGestSubtitution(nIdRessource, nIdFaa, &sRessource);
    std::wstring sLibelle(sRessource.pszGet() ? sRessource.pszGet() : L"");
    RemplaceArgument(sLibelle, sArg);
    COptionMenu* pclOption =
        pclMenu->pclAjouteOption(sLibelle.c_str(), static_cast<uint16_t>(nIdFaa), nPOSITION_FIN, 0, true);
    if (!pclOption) return nullptr;
    if (!bActif) pclOption->SetState(COptionMenu::ETAT_GRISE);
    ChargeImageOptionAuto(pclOption, nIdImage, nullptr);
    if (bCoche) pclOption->SetCochee(1);
    return pclOption;
}

// ---------------------------------------------------------------------------
// Look and opening

void CChamp::_InitStyleMenContextuelAvvantOuverture(CMenu* pclMenu, int nOption) {
    if (pclMenu) PrepareLookMenu(*this, pclGetFenPrincipale(), pclMenu, nOption);
}

bool CChamp::vbMenuContextuelAuLookOfficeXP() { return bLookOfficeXP(pclGetFenPrincipale()); }

bool CChamp::bOuvertureMenuContextuel(int nX, int nY, int /*nCause*/) {
    return bOuvreMenu(*this, pclGetFenPrincipale(), nX, nY);
}

// ---------------------------------------------------------------------------
// The window's own context menu

void CFenPrincipale::xSet_PropMenuContextuel(const CAny& clValeur, const STProp*) {
    RegleMenuContextuel(*this, this, nullptr, m_sMenuContextuel, clValeur);
}

CMenu* CFenPrincipale::vpclGetMenuContextuel() {
    const wchar_t* pszSetting = sGetMenuContextuel().pszGet();
    if (!pszSetting || !*pszSetting || std::wcscmp(pszSetting, kSANS_MENU_FAA) == 0) return nullptr;
    CMenu* pclMenu = pclFindCtxMenuFromNamePlus(pszSetting);
    if (!pclMenu) return nullptr;
    pclMenu->vAddRef();
    return pclMenuAMontrer(pclMenu, this);
}

bool CFenPrincipale::vbMenuContextuelAuLookOfficeXP() { return bLookOfficeXP(this); }

void CFenPrincipale::_vSetChampContextuel() {
    m_pclChampMenuContextuel = nullptr;
    CFenCommunQT::_vSetChampContextuel();
}

bool CFenPrincipale::bOuvertureMenuContextuel(int nX, int nY, int /*nCause*/) {
    return bOuvreMenu(*this, this, nX, nY);
}
