// The main window's names: comparison in the standard form, the alias, the
// lookup of a named object inside the window, and the recognition of the
// windows the product itself supplies (message boxes, groupware login,
// error displays, automatic-feature windows) by their reserved names.
#include <cwchar>
#include <memory>

#include "base/text/STRLocale.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/GroupeChamp.h"  // GP
#include "gui/champ/PlanDeLaFenetre.h"  // PL
#include "gui/menu/Menu.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Whether the standard form psz is one of the reserved names (written in
// their standard form already, they are folded again so that both sides
// go through the same mapping).
template <size_t N>
bool bNomParmi(const wchar_t* psz, const wchar_t* const (&tab)[N]) {
    if (!psz || !*psz) return false;
    for (const wchar_t* pszReserve : tab) {
        const CNomStandardPile clReserve(pszReserve);
        if (std::wcscmp(psz, clReserve.pszGetNomStandard()) == 0) return true;
    }
    return false;
}

const wchar_t* const gtabMessageOuDialogue[] = {L"KORVANMESSAGEBOX", L"KORVANDIALOGBOX", L"KORVANQUESTIONDEFAUT",
                                                L"KORVANMOBILEMESSAGEBOX", L"KORVANMOBILEDIALOGBOX"};
const wchar_t* const gtabMessage[] = {L"KORVANMESSAGEBOX", L"KORVANMOBILEMESSAGEBOX"};
const wchar_t* const gtabPremiereGPU[] = {L"FEN_GPU_LOGIN", L"FEN_GPU_KM_LOGIN", L"WIN_GPU_LOGIN",
                                          L"WIN_GPU_KM_LOGIN"};
const wchar_t* const gtabErreurKL[] = {L"KV_AFFICHEASSERTION", L"KV_DISPLAYASSERT",   L"KV_AFFICHEERREUR",
                                       L"KV_DISPLAYERROR",     L"KV_AFFICHEEXCEPTION", L"KV_DISPLAYEXCEPTION"};
const wchar_t* const gtabHorsTelemetrie[] = {L"FENASSERT", L"FENETREEMULATEURCE", L"FEN_POPUPCHOIXDATETLM"};
const wchar_t* const gtabFaaConnue[] = {
    L"KORVANLOCKAPP",          L"KORVANFAA_MDPEXPORT",          L"KORVANFAA_RACCOURCIBTN",
    L"KORVANAAF_BTNSHORTCUT",  L"KORVANFAA_FENETREATTEINDRELIGNE", L"KORVANFAA_FENETREMINUTERIE",
    L"KORVANFAA_FENETREJOURNALNQ", L"KORVANAAF_NQLOGWINDOW",    L"KORVANFAA_ENTRE2BORNES",
    L"KORVANFAA_BETWEEN2BOUNDS", L"KORVANFAA_CALCULATRICE",     L"KORVANAAF_CALCULATOR",
    L"KORVANFAA_EDITTCD",      L"KORVANFAA_TCDSELPERIODE",      L"FEN_SELECTEURCOULEUR",
    L"KORVANFAA_PARAMIMPRESSIONTCD", L"KORVANFAA_RECHERCHERREMPLACER", L"KORVANFAA_SELINTERLIGNE"};

// The standard form of a name given by a caller ("" for none).
const wchar_t* pszStandardDe(const CNomStandard& clNom) {
    return clNom.pszGetNom() ? clNom.pszGetNomStandard() : L"";
}

}  // namespace

// ---------------------------------------------------------------------------
// Menus owned by the window

CFenPrincipale::CMenusFenetre::~CMenusFenetre() {
    // The window is going: the menus forget it before their last reference.
    for (CMenu* pcl : tabContextuels) {
        pcl->vSetFenPrincipale(nullptr, 0);
        pcl->vRelease();
    }
    tabContextuels.clear();
    if (pclPrincipal) {
        pclPrincipal->vSetFenPrincipale(nullptr, 0);
        pclPrincipal->vRelease();
        pclPrincipal = nullptr;
    }
}

void CFenPrincipale::SetMenuPrincipal(CMenu* pclMenu) {
    if (pclMenu == m_clMenus.pclPrincipal) return;
    CMenu* pclAncien = m_clMenus.pclPrincipal;
    m_clMenus.pclPrincipal = pclMenu;
    if (pclMenu) pclMenu->vSetFenPrincipale(this, 0);
    if (pclAncien) {
        pclAncien->vSetFenPrincipale(nullptr, 0);
        pclAncien->vRelease();
    }
}

void CFenPrincipale::AjouteMenuContextuel(CMenu* pclMenu) {
    if (!pclMenu) return;
    pclMenu->vSetFenPrincipale(this, 0);
    m_clMenus.tabContextuels.push_back(pclMenu);
}

// ---------------------------------------------------------------------------
// Names and alias

bool CFenPrincipale::bIsNamedStandard(const wchar_t* psz) const {
    return psz && std::wcscmp(pszStandardDe(clGetNomStandard()), psz) == 0;
}

bool CFenPrincipale::bIsAliasStandard(const CNomStandard& clNom) const {
    if (m_clAlias.bEstVide()) return false;
    return std::wcscmp(m_clAlias.pszGetNomStandard(), pszStandardDe(clNom)) == 0;
}

bool CFenPrincipale::vbIsNamedStandard(const CNomStandard& clNom) const {
    if (bIsAliasStandard(clNom)) return true;
    return std::wcscmp(pszStandardDe(clGetNomStandard()), pszStandardDe(clNom)) == 0;
}

void CFenPrincipale::SetAlias(const wchar_t* psz) {
    if (!psz || !*psz) {
        CFenCommun::s_SetNomStandard(m_clAlias, nullptr);
        return;
    }
    const size_t n = std::wcslen(psz);
    std::unique_ptr<wchar_t[]> sAlias(new wchar_t[n + 1]);
    for (size_t i = 0; i <= n; ++i) sAlias[i] = psz[i] == L'.' ? L'_' : psz[i];
    CFenCommun::s_SetNomStandard(m_clAlias, sAlias.get());
}

void CFenPrincipale::xSet_PropAlias(const CAny& clValeur, const STProp* /*pstProp*/) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    if (!nOk || !psz) psz = L"";
    // Compared with the alias as it would be stored.
    std::wstring sStocke(psz);
    for (wchar_t& c : sStocke)
        if (c == L'.') c = L'_';
    if (sStocke == m_clAlias.pszGet()) return;
    m_bAliasAuto = 0;
    SetAlias(psz);
}

// ---------------------------------------------------------------------------
// Lookup of a named object

CObjetAPCodeOBJ* CFenPrincipale::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) {
    // An empty name names nothing (an unnamed menu would answer to it).
    if (!*pszStandardDe(clNom)) return nullptr;
    const bool bSoiPossible = nGenre != 0 && nGenre != 4;
    // The controls: kind 2 asks the whole tree, kind 0 the direct level.
    const int nGenreChamps = nGenre == 2 ? 4 : nGenre == 0 ? 3 : nGenre;
    if (CObjetAPCodeOBJ* pcl = CConteneurChamp::vpclGetObjetAPCodeObjParNomStandard(clNom, nGenreChamps)) return pcl;
    // GP: a group of that name (the window keeps the object it makes).
    if (CGroupeChamp* pclGroupe = pclGetGroupeFromName(clNom)) return pclGroupe;
    for (CMenu* pclMenu : m_clMenus.tabContextuels)
        if (pclMenu->vbIsNamedStandard(clNom)) return pclMenu;
    if (CMenu* pclPrincipal = m_clMenus.pclPrincipal) {
        COptionMenu* pclOption = pclPrincipal->pclFindOptionFromName(clNom);
        // The main menu itself stands for the window.
        if (pclOption == pclPrincipal) {
            if (bSoiPossible && vbIsNamedStandard(clNom)) return this;
        } else if (pclOption) {
            return pclOption;
        }
    }
    if (bSoiPossible && vbIsNamedStandard(clNom)) return this;
    if (nGenre == 2) {
        if (gpclExe && clNom.pszGetNom())
            if (CFenPrincipale* pclFen = gpclExe->pclGetFenetreFromNameAndComponent(clNom.pszGetNom(), piGetVM()))
                return pclFen;
        for (CMenu* pclMenu : m_clMenus.tabContextuels)
            if (COptionMenu* pcl = pclMenu->pclFindOptionFromName(clNom)) return pcl;
    }
    if (STR_nCompareW(pszStandardDe(clNom), L"FI_MenuHKorvanHelp", 3) == 0) return this;
    if (nGenre == 0) return nullptr;
    for (CMenu* pclMenu : m_clMenus.tabContextuels)
        if (COptionMenu* pcl = pclMenu->pclFindOptionFromName(clNom)) return pcl;
    // PL: a plane of that name, as the plane object the window's table of
    // plane names keeps for that number (borrowed, like every answer here).
    if (m_pclPlans)
        if (CPlan* pclPlan = m_pclPlans->pclGetPlanDuNom(clNom.pszGetNom())) return pclPlan;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Special windows

bool CFenPrincipale::bEstFenMEssageBoxOuDialogueBox() const {
    return bNomParmi(pszStandardDe(clGetNomStandard()), gtabMessageOuDialogue);
}

bool CFenPrincipale::bEstFenMEssageBox() const { return bNomParmi(pszStandardDe(clGetNomStandard()), gtabMessage); }

bool CFenPrincipale::bEstPremiereFenetreDuGPU() const {
    return m_bFenGPU != 0 || bNomParmi(pszStandardDe(clGetNomStandard()), gtabPremiereGPU);
}

bool CFenPrincipale::bEstUneFenetreDuGPU() const {
    // Up the chain of parents; a chain that loops back stops.
    int nGarde = 0;
    for (const CFenPrincipale* pcl = this; pcl && nGarde < 4096; pcl = pcl->m_pclFenParente, ++nGarde) {
        if (pcl->bEstPremiereFenetreDuGPU()) return true;
        if (pcl->m_pclFenParente == this) break;
    }
    return false;
}

bool CFenPrincipale::vbEstFenErreurKL() const { return bNomParmi(pszStandardDe(clGetNomStandard()), gtabErreurKL); }

bool CFenPrincipale::vbTelemetrieOk() const {
    if (bNomParmi(pszStandardDe(clGetNomStandard()), gtabHorsTelemetrie)) return false;
    // The trace window: the application's, when it has one.
    if (gpclExe) {
        void* hTrace = gpclExe->hGetHwndFenTrace();
        if (hTrace && hTrace == const_cast<CFenPrincipale*>(this)->pGetFenetre()) return false;
    }
    if (vbEstFenErreurKL() || bEstFenMEssageBoxOuDialogueBox()) return false;
    if (m_bModeEdition) return false;
    return true;
}

bool CFenPrincipale::bEstFenetreFaaConnue() const {
    return bNomParmi(pszStandardDe(clGetNomStandard()), gtabFaaConnue);
}
