// The language's functions on menus: the options of a window designated by
// their ID or by a path of access letters (MenuEtat, MenuSelectPlus,
// MenuSelectMoins, MenuInvisible, MenuMarque, MenuDemarque, MenuMarquage,
// MenuLibelle), the functions over the application's menu and option
// objects (adding, inserting, cloning, copying, removing options, submenus
// and separators, MenuExiste), and opening a context menu.
#include <QtGui/QCursor>
#include <QtWidgets/QWidget>

#include <cwchar>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_menus {
using appel_fonction::OBJERR_FENETRE_INCONNUE;
constexpr unsigned OBJERR_OPTION_ID_ABSENTE = 10002;    // no option of that ID, or ID 0 (ID, window)
constexpr unsigned OBJERR_ARGUMENT_NON_ENTIER = 10054;  // a further ID that is no integer (position)
constexpr unsigned OBJERR_CHEMIN_ABSENT = 10073;        // no option at that access-letter path (path, window)
constexpr unsigned OBJERR_NOM_AVEC_POINT = 10125;       // a clone's name holds a point (name)
constexpr unsigned OBJERR_NOM_EXISTE = 10407;           // an entry of that name already exists (name, menu)
constexpr unsigned OBJERR_PAS_DANS_MENU = 10408;        // the option to insert before is not in the menu (option, menu)
constexpr unsigned OBJERR_PAS_OPTION = 10409;           // the object is no menu option (name, type)
constexpr unsigned OBJERR_POSITION = 10410;             // an invalid position (position, entries)
constexpr unsigned OBJERR_SANS_PARENT = 10411;          // an option without parent takes no options (name)
constexpr unsigned OBJERR_MENU_INVISIBLE = 10738;       // the context menu to open is invisible (name)

// The index before which an entry goes when it goes last.
constexpr int kINDEX_FIN = 0x7FFFFFFE;
// Option IDs are 16-bit numbers below this.
constexpr int kID_MAX = 32768;
// Kinds of entry added.
enum EGenre { eOPTION = 0, eSEPARATEUR = 1, eSOUS_MENU = 2 };
// The state setter's bit that also makes the option visible.
constexpr int kETAT_ET_VISIBLE = 0x4000;

const wchar_t* pszNomObjet(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}
const wchar_t* psz(const wchar_t* p) { return p ? p : L""; }
const wchar_t* psz(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

// The window the running code belongs to, null when none.
CFenPrincipale* pclFenOwner(CComposanteOBJ& clModule) { return clModule._pclGetFenCourante(); }

// Lowers the error just raised to the non-fatal level.
void AbaisseErreur(CComposanteOBJ& clModule) {
    if (CXError* pcl = clModule.pclGetError()) pcl->SetErrorLevel(ERRORLEVEL_NONFATALE);
}
// Bit 0 of the application's error-handling mode: options not found are
// reported as non-fatal.
bool bModeErreurAbaissee() { return gpclExe && (gpclExe->nGetModeGestionErreur() & 1) != 0; }

// No error is pending on the module object.
bool bSansErreur(CComposanteOBJ& clModule) {
    CXError* pcl = clModule.pclGetError();
    return !pcl || pcl->eGetErrorLevel() == ERRORLEVEL_AUCUNE;
}

// The window of that name (empty: the current window); 10001 and null
// when it is not open.
CFenPrincipale* pclFenNommee(CComposanteOBJ& clModule, const wchar_t* pszFenetre) {
    CFenPrincipale* pcl = clModule.pclGetFenPrincipaleFromName(psz(pszFenetre), nullptr);
    if (!pcl) clModule.RaiseError(&gstMyModuleInfo1, OBJERR_FENETRE_INCONNUE, psz(pszFenetre));
    return pcl;
}

// The option of that ID in the window's main menu, then in its context
// menus; null with the error raised.
COptionMenu* pclFindOptionDansFen(CComposanteOBJ& clModule, CFenPrincipale* pclFen, const wchar_t* pszFenetre,
                                  int nID) {
    if (nID == 0) {
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_OPTION_ID_ABSENTE, 0, psz(pszFenetre));
        AbaisseErreur(clModule);
        return nullptr;
    }
    // Option IDs are 16-bit: a larger or negative number designates none
    // rather than wrapping onto a small ID (65536 would find a menu's 0).
    const bool bIDValide = nID > 0 && nID <= 0xFFFF;
    if (bIDValide) {
        if (COptionMenu* pcl = pclFen->pclFindMenuFromID(static_cast<uint16_t>(nID))) return pcl;
    }
    clModule.RaiseError(&gstMyModuleInfo1, OBJERR_OPTION_ID_ABSENTE, nID, psz(pszFenetre));
    if (bModeErreurAbaissee()) AbaisseErreur(clModule);
    return nullptr;
}

COptionMenu* pclFindOption(CComposanteOBJ& clModule, const wchar_t* pszFenetre, int nID) {
    CFenPrincipale* pclFen = pclFenNommee(clModule, pszFenetre);
    return pclFen ? pclFindOptionDansFen(clModule, pclFen, pszFenetre, nID) : nullptr;
}

// The option whose access letters, one per menu level, spell the path.
COptionMenu* pclFindOptionFromSTR(CComposanteOBJ& clModule, const wchar_t* pszFenetre, const wchar_t* pszChemin) {
    CFenPrincipale* pclFen = pclFenNommee(clModule, pszFenetre);
    if (!pclFen) return nullptr;
    if (COptionMenu* pcl = pclFen->pclFindOptionFromShortcutSTR(psz(pszChemin))) return pcl;
    clModule.RaiseError(&gstMyModuleInfo1, OBJERR_CHEMIN_ABSENT, psz(pszChemin), psz(pszFenetre));
    if (bModeErreurAbaissee()) AbaisseErreur(clModule);
    return nullptr;
}

// The option (or menu) behind an object of the application; null for a
// null object; for any other object, null with 10409 raised when bLeve.
COptionMenu* pclOptionDeObjet(CComposanteOBJ& clModule, IObjetAPCode* piObjet, bool bLeve) {
    CObjetAPCodeOBJ* pcl = appel_fonction::pclObjetDeInterface(piObjet);
    if (!pcl) return nullptr;
    if (COptionMenu* pclOption = pcl->pclGetoptionMenu()) return pclOption;
    if (bLeve) {
        const CTString sType = pcl->clGetNomType();
        const wchar_t* pszType = sType.pszGet() && *sType.pszGet() ? sType.pszGet() : L"Inconnu";
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_PAS_OPTION, pszNomObjet(pcl), pszType);
    }
    return nullptr;
}

// The menu behind an object, null when it designates no menu.
CMenu* pclMenuDeObjet(CComposanteOBJ& clModule, IObjetAPCode* piObjet) {
    COptionMenu* pcl = pclOptionDeObjet(clModule, piObjet, false);
    return pcl ? pcl->vpclGetMenu() : nullptr;
}

// The state setter of the older functions: 2 hides the option, any other
// state is set with the option made visible.
void SetMenuEtat(COptionMenu* pclOption, int nEtat) {
    CAny clValeur;
    SetCAnyEntier(&clValeur, nEtat == COptionMenu::ETAT_INVISIBLE_ANCIEN ? nEtat : (nEtat | kETAT_ET_VISIBLE));
    pclOption->xSet_PropEtat(clValeur, nullptr);
}
// The path forms: an option that has no such state is left alone.
void SetMenuEtatChemin(COptionMenu* pclOption, int nEtat) {
    try {
        SetMenuEtat(pclOption, nEtat);
    } catch (const CXPropNomImplemente&) {
    }
}

int nMenuEtat(COptionMenu* pcl) {
    if (!pcl) return 0;
    return pcl->nGetVisible() ? pcl->nGetEtat() : COptionMenu::ETAT_INVISIBLE_ANCIEN;
}

void SetCoche(COptionMenu* pcl, bool b) {
    if (!pcl) return;
    CAny clValeur;
    SetCAnyBooleen(&clValeur, b);
    pcl->xSet_PropCochee(clValeur, nullptr);
}

// The value types the further IDs may have: the integers.
bool bTypeEntier(int nType) { return (nType >= ANYTYPE_KLUI1 && nType <= ANYTYPE_KLI8) || nType == ANYTYPE_KLUIX; }

// The further IDs of MenuSelectPlus / MenuSelectMoins, read from the running
// call from nPremier on, each given the state, in the same window; the first
// argument that is no integer raises 10054 with its position and stops.
void EtatIDsSuivants(CComposanteOBJ& clModule, CFenPrincipale* pclFen, const wchar_t* pszFenetre, int nPremier,
                     int nEtat) {
    STKLAppel* pst = clModule.pstGetAppel();
    if (!pst || !pst->piVM || !pclFen) return;
    for (int i = nPremier;; ++i) {
        CAny clValeur;
        CXErrorModule clErreur;
        if (!pst->piVM->bLitArgument(i, pst->nSlotResultat, &clValeur, &clErreur)) return;
        if (!bTypeEntier(clValeur.nGetTypeCode())) {
            clModule.RaiseError(&gstMyModuleInfo1, OBJERR_ARGUMENT_NON_ENTIER, i);
            return;
        }
        if (COptionMenu* pcl = pclFindOptionDansFen(clModule, pclFen, pszFenetre, nGetINTFromCAny(clValeur)))
            SetMenuEtat(pcl, nEtat);
    }
}

// The first family's state change by ID with any further IDs: nPremier is
// the position of the first further argument.
void MenuEtatXXXElipsis(CComposanteOBJ& clModule, const wchar_t* pszFenetre, int nID, int nEtat, int nPremier,
                        bool bSauteIDZero) {
    CFenPrincipale* pclFen = pclFenNommee(clModule, pszFenetre);
    if (!pclFen) return;
    if (!(bSauteIDZero && nID == 0)) {
        if (COptionMenu* pcl = pclFindOptionDansFen(clModule, pclFen, pszFenetre, nID)) SetMenuEtat(pcl, nEtat);
    }
    if (bSansErreur(clModule)) EtatIDsSuivants(clModule, pclFen, pszFenetre, nPremier, nEtat);
}

// The label and message of an option from a text "label[:message]": the
// first colon not preceded by a backslash splits them; "\:" in the label
// stands for ":". Without such a colon the message is left unchanged.
void SetMenuLibelle(COptionMenu* pclOption, const wchar_t* pszTexte) {
    const wchar_t* p = psz(pszTexte);
    const wchar_t* pszDeuxPoints = nullptr;
    for (const wchar_t* q = p; *q; ++q) {
        if (*q == L':' && (q == p || q[-1] != L'\\')) {
            pszDeuxPoints = q;
            break;
        }
    }
    const wchar_t* pszFinLibelle = pszDeuxPoints ? pszDeuxPoints : p + std::wcslen(p);
    CTString sLibelle;
    for (const wchar_t* q = p; q < pszFinLibelle; ++q) {
        if (q[0] == L'\\' && q + 1 < pszFinLibelle && q[1] == L':') continue;
        sLibelle.Add(*q);
    }
    CAny clValeur;
    SetCAnyTexte(&clValeur, sLibelle.pszGet());
    pclOption->xSet_PropLibelle(clValeur, nullptr);
    if (pszDeuxPoints) pclOption->SetMessage(pszDeuxPoints + 1);
}

CXYString<wchar_t> sLibelleEtChange(COptionMenu* pcl, const wchar_t* pszTexte, bool bChange) {
    if (!pcl) return CXYString<wchar_t>(L"");
    CXYString<wchar_t> sAvant(psz(pcl->sGetLibelle().pszGet()));
    if (bChange) SetMenuLibelle(pcl, pszTexte);
    return sAvant;
}

// ---------------------------------------------------------------------------
// Menu and option objects

// Shows a new entry in its menu's Qt side: it was created hidden, so the
// visibility setter adds it at its place among the visible entries.
void MontreNouvelleEntree(COptionMenu* pcl) {
    CAny clUn;
    SetCAnyEntier(&clUn, 1);
    pcl->xSet_PropVisible(clUn, nullptr);
}

// Where an entry goes in pclMenu, as an index before which it is inserted
// (kINDEX_FIN: the end), from a position (1-based; -1 and -2 the end; -3
// the end of pclReference's group, before the next separator): -1 with
// 10410 raised for a position that is none of these.
int nCalculeIndexInsertionMenu(CComposanteOBJ& clModule, CMenu* pclMenu, int nPosition, COptionMenu* pclReference) {
    if (nPosition == -1 || nPosition == -2) return kINDEX_FIN;
    if (nPosition == -3) {
        if (!pclReference) return kINDEX_FIN;
        const int nIndex = pclMenu->nGetPositionProchainSeparateur(pclMenu->nGetIndexOptionFromPointer(pclReference));
        return nIndex >= 0 ? nIndex : kINDEX_FIN;
    }
    if (nPosition > 0) return nPosition - 1;
    clModule.RaiseError(&gstMyModuleInfo1, OBJERR_POSITION, nPosition, pclMenu->nGetNbOption());
    return -1;
}

// The same from an option to insert before, when one is given: its index
// in the menu (10408 when it is not one of its entries, 10409 when the
// object is no option, -1 either way).
int nDetermineIndexInsertionMenu(CComposanteOBJ& clModule, CMenu* pclMenu, IObjetAPCode* piAvant, bool bAvant,
                                 int nPosition, COptionMenu* pclReference) {
    if (!bAvant) return nCalculeIndexInsertionMenu(clModule, pclMenu, nPosition, pclReference);
    COptionMenu* pclAvant = pclOptionDeObjet(clModule, piAvant, true);
    if (!pclAvant) return -1;
    const int nIndex = pclMenu->nGetIndexOptionFromPointer(pclAvant);
    if (nIndex < 0) {
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_PAS_DANS_MENU, pszNomObjet(pclAvant), pszNomObjet(pclMenu));
        return -1;
    }
    return nIndex;
}

// Creates an entry hidden at the index (kINDEX_FIN: last).
COptionMenu* pclCreeEntree(CMenu* pclMenu, int nIndex, const wchar_t* pszLibelle, uint16_t wID, bool bSousMenu) {
    const int nPosition = nIndex >= pclMenu->nGetNbOption() ? pclMenu->nGetNbOption() : nIndex - 1;
    COptionMenu* pcl = pclMenu->pclAjouteOption(psz(pszLibelle), wID, nPosition, bSousMenu ? 1 : 0, true);
    if (pcl) pcl->SetVisible(0);
    return pcl;
}

// The machine of the running call, else the application's.
IVM* piVMAppel(CComposanteOBJ& clModule) { return appel_fonction::piVMAppelOuExe(clModule.pstGetAppel()); }

// Attaches the procedure of that name to the option as its run-time
// procedure (with a copy of the parameter when one is given); false when
// the machine does not find it.
bool bMenuAjouteProcedureDynamique(CComposanteOBJ& clModule, COptionMenu* pclOption, const wchar_t* pszProcedure,
                                   const CAny* pclParametre) {
    IVM* piVM = piVMAppel(clModule);
    if (!piVM || !pszProcedure || !*pszProcedure) return false;
    CXErrorModule clErreur;
    IAppelMethode* pi = piVM->piTrouveProcedure(pszProcedure, nullptr, &clErreur);
    if (!pi) return false;
    pclOption->SetMethodeDynamique(pi);
    pi->nRelease();  // the option holds its own reference
    pclOption->SetParamMethodeDynamique(pclParametre);
    return true;
}

// Adds an option, a separator or a submenu to the menu an object
// designates (a plain option with a parent first becomes a submenu): its
// 1-based position, or -1.
int nMenuAjouteX(CComposanteOBJ& clModule, IObjetAPCode* piMenu, const wchar_t* pszNom, const wchar_t* pszLibelle,
                 IObjetAPCode* piAvant, bool bAvant, int nPosition, const wchar_t* pszProcedure,
                 const CAny* pclParametre, EGenre eGenre) {
    COptionMenu* pclOption = pclOptionDeObjet(clModule, piMenu, true);
    if (!pclOption) return -1;
    CMenu* pclMenu = pclOption->vpclGetMenu();
    if (!pclMenu) {
        if (!pclOption->pclGetParent()) {
            clModule.RaiseError(&gstMyModuleInfo1, OBJERR_SANS_PARENT, pszNomObjet(pclOption));
            return -1;
        }
        // The machine may keep the option under its name: it is replaced.
        if (CFenPrincipale* pclFen = pclOption->pclGetFenPrincipale()) pclFen->VideChacheVM();
        pclMenu = pclOption->pclTransformeEnMenu();
        if (!pclMenu) return -1;
    }
    if (eGenre != eSEPARATEUR) {
        if (pclMenu->pclFindOptionFromNameX(CNomStandardPile(psz(pszNom)), 0)) {
            clModule.RaiseError(&gstMyModuleInfo1, OBJERR_NOM_EXISTE, psz(pszNom), pszNomObjet(pclMenu));
            return -1;
        }
    }
    CFenPrincipale* pclOwner = pclFenOwner(clModule);
    if (!pclOwner) return -1;
    CFenPrincipale* pclFen = pclMenu->pclGetFenPrincipale() ? pclMenu->pclGetFenPrincipale() : pclOwner;
    const int nID = pclFen->wGetMaxIDMenu() + 1;
    if (nID >= kID_MAX) return -1;
    const int nIndex = nDetermineIndexInsertionMenu(clModule, pclMenu, piAvant, bAvant, nPosition, nullptr);
    if (nIndex < 0) return -1;
    COptionMenu* pclEntree = pclCreeEntree(pclMenu, nIndex, eGenre == eSEPARATEUR ? L"" : pszLibelle,
                                           static_cast<uint16_t>(nID), eGenre == eSOUS_MENU);
    if (!pclEntree) return -1;
    pclEntree->vSetFenPrincipale(pclFen, COptionMenu::MODE_LANGAGE);
    if (eGenre == eSEPARATEUR) {
        pclEntree->SetSeparateur(1);
        wchar_t szNom[32];
        std::swprintf(szNom, sizeof(szNom) / sizeof(szNom[0]), L"_sep_%d_", nID);
        pclEntree->SetName(szNom);
    } else {
        pclEntree->SetName(psz(pszNom));
    }
    if (eGenre == eOPTION && !bMenuAjouteProcedureDynamique(clModule, pclEntree, pszProcedure, pclParametre)) {
        // Never shown: the menu is as it was.
        pclMenu->SupprimeOption(pclMenu->nGetIndexOptionFromPointer(pclEntree));
        return -1;
    }
    MontreNouvelleEntree(pclEntree);
    return pclMenu->nGetIndexOptionFromPointer(pclEntree) + 1;
}

// MenuClone: a copy of the option (or submenu, with its entries) in the
// same menu under a new name and label; its 1-based position, or -1.
int nCloneMenu(CComposanteOBJ& clModule, IObjetAPCode* piSource, const wchar_t* pszNom, const wchar_t* pszLibelle,
               int nPosition, IObjetAPCode* piAvant, bool bAvant) {
    if (pszNom && std::wcschr(pszNom, L'.')) {
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_NOM_AVEC_POINT, pszNom);
        return -1;
    }
    CFenPrincipale* pclOwner = pclFenOwner(clModule);
    if (!pclOwner) return -1;
    CObjetAPCodeOBJ* pclObjet = appel_fonction::pclObjetDeInterface(piSource);
    if (!pclObjet) {
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_PAS_OPTION, L"", L"Inconnu");
        return -1;
    }
    COptionMenu* pclSource = pclOptionDeObjet(clModule, piSource, true);
    if (!pclSource) return -1;
    CMenu* pclParent = pclSource->pclGetParent();
    if (!pclParent) return -1;
    const int nID = pclOwner->wGetMaxIDMenu() + 1;
    if (nID >= kID_MAX) return -1;
    if (pclParent->pclFindOptionFromNameX(CNomStandardPile(psz(pszNom)), 0)) {
        clModule.RaiseError(&gstMyModuleInfo1, OBJERR_NOM_EXISTE, psz(pszNom), pszNomObjet(pclParent));
        return -1;
    }
    const int nIndex = nDetermineIndexInsertionMenu(clModule, pclParent, piAvant, bAvant, nPosition, pclSource);
    if (nIndex < 0) return -1;
    CFenPrincipale* pclFen = pclSource->pclGetFenPrincipale() ? pclSource->pclGetFenPrincipale() : pclOwner;
    COptionMenu* pclClone = pclCreeEntree(pclParent, nIndex, pszLibelle, static_cast<uint16_t>(nID), pclSource->bMenu());
    if (!pclClone) return -1;
    pclClone->vSetFenPrincipale(pclFen, COptionMenu::MODE_LANGAGE);
    if (CMenu* pclMenuSource = pclSource->vpclGetMenu()) {
        uint16_t wCompteur = static_cast<uint16_t>(nID + 1);
        pclClone->vpclGetMenu()->AjouteLesOptionsDuMenuAt(pclMenuSource, 0, COptionMenu::MODE_LANGAGE, &wCompteur);
    }
    // The record, name and identifier included: the clone runs the
    // source's compiled code.
    pclSource->COptionMenu::CopieMenuTo(pclClone, 0);
    pclClone->SetID(static_cast<uint16_t>(nID));
    pclClone->SetTexte(psz(pszLibelle));
    pclClone->SetName(psz(pszNom));
    pclSource->vCopieTo_MethodeDynamique(pclClone);
    pclClone->SetVisible(0);
    MontreNouvelleEntree(pclClone);
    return pclParent->nGetIndexOptionFromPointer(pclClone) + 1;
}

}  // namespace fonctions_menus

namespace fmn = fonctions_menus;

// ---------------------------------------------------------------------------
// Options by window and ID or access-letter path

int CComposanteOBJ::MenuEtat(int nID) { return fmn::nMenuEtat(fmn::pclFindOption(*this, L"", nID)); }
int CComposanteOBJ::MenuEtat(CXYString<wchar_t> sFenetre, int nID) {
    return fmn::nMenuEtat(fmn::pclFindOption(*this, fmn::psz(sFenetre), nID));
}
int CComposanteOBJ::MenuEtat(const wchar_t* pszChemin) {
    return fmn::nMenuEtat(fmn::pclFindOptionFromSTR(*this, L"", pszChemin));
}
int CComposanteOBJ::MenuEtat(CXYString<wchar_t> sFenetre, const wchar_t* pszChemin) {
    return fmn::nMenuEtat(fmn::pclFindOptionFromSTR(*this, fmn::psz(sFenetre), pszChemin));
}

void CComposanteOBJ::MenuSelectPlus(int nID) {
    fmn::MenuEtatXXXElipsis(*this, L"", nID, COptionMenu::ETAT_ACTIF, 2, false);
}
void CComposanteOBJ::MenuSelectPlus(CXYString<wchar_t> sFenetre, int nID) {
    fmn::MenuEtatXXXElipsis(*this, fmn::psz(sFenetre), nID, COptionMenu::ETAT_ACTIF, 3, false);
}
void CComposanteOBJ::MenuSelectPlus(const wchar_t* pszChemin) {
    if (COptionMenu* pcl = fmn::pclFindOptionFromSTR(*this, L"", pszChemin))
        fmn::SetMenuEtatChemin(pcl, COptionMenu::ETAT_ACTIF);
}
void CComposanteOBJ::MenuSelectPlus(CXYString<wchar_t> sFenetre, const wchar_t* pszChemin) {
    if (COptionMenu* pcl = fmn::pclFindOptionFromSTR(*this, fmn::psz(sFenetre), pszChemin))
        fmn::SetMenuEtatChemin(pcl, COptionMenu::ETAT_ACTIF);
}

void CComposanteOBJ::MenuSelectMoins(int nID) {
    fmn::MenuEtatXXXElipsis(*this, L"", nID, COptionMenu::ETAT_GRISE, 2, true);
}
void CComposanteOBJ::MenuSelectMoins(CXYString<wchar_t> sFenetre, int nID) {
    fmn::MenuEtatXXXElipsis(*this, fmn::psz(sFenetre), nID, COptionMenu::ETAT_GRISE, 3, false);
}
void CComposanteOBJ::MenuSelectMoins(const wchar_t* pszChemin) {
    if (COptionMenu* pcl = fmn::pclFindOptionFromSTR(*this, L"", pszChemin))
        fmn::SetMenuEtatChemin(pcl, COptionMenu::ETAT_GRISE);
}
void CComposanteOBJ::MenuSelectMoins(CXYString<wchar_t> sFenetre, const wchar_t* pszChemin) {
    if (COptionMenu* pcl = fmn::pclFindOptionFromSTR(*this, fmn::psz(sFenetre), pszChemin))
        fmn::SetMenuEtatChemin(pcl, COptionMenu::ETAT_GRISE);
}

void CComposanteOBJ::MenuInvisible(int nID) {
    if (COptionMenu* pcl = fmn::pclFindOption(*this, L"", nID))
        fmn::SetMenuEtat(pcl, COptionMenu::ETAT_INVISIBLE_ANCIEN);
}
void CComposanteOBJ::MenuInvisible(CXYString<wchar_t> sFenetre, int nID) {
    if (COptionMenu* pcl = fmn::pclFindOption(*this, fmn::psz(sFenetre), nID))
        fmn::SetMenuEtat(pcl, COptionMenu::ETAT_INVISIBLE_ANCIEN);
}
void CComposanteOBJ::MenuInvisible(const wchar_t* pszChemin) {
    if (COptionMenu* pcl = fmn::pclFindOptionFromSTR(*this, L"", pszChemin))
        fmn::SetMenuEtatChemin(pcl, COptionMenu::ETAT_INVISIBLE_ANCIEN);
}
void CComposanteOBJ::MenuInvisible(CXYString<wchar_t> sFenetre, const wchar_t* pszChemin) {
    if (COptionMenu* pcl = fmn::pclFindOptionFromSTR(*this, fmn::psz(sFenetre), pszChemin))
        fmn::SetMenuEtatChemin(pcl, COptionMenu::ETAT_INVISIBLE_ANCIEN);
}

void CComposanteOBJ::MenuMarque(int nID) { fmn::SetCoche(fmn::pclFindOption(*this, L"", nID), true); }
void CComposanteOBJ::MenuMarque(CXYString<wchar_t> sFenetre, int nID) {
    fmn::SetCoche(fmn::pclFindOption(*this, fmn::psz(sFenetre), nID), true);
}
void CComposanteOBJ::MenuMarque(const wchar_t* pszChemin) {
    fmn::SetCoche(fmn::pclFindOptionFromSTR(*this, L"", pszChemin), true);
}
void CComposanteOBJ::MenuMarque(CXYString<wchar_t> sFenetre, const wchar_t* pszChemin) {
    fmn::SetCoche(fmn::pclFindOptionFromSTR(*this, fmn::psz(sFenetre), pszChemin), true);
}

void CComposanteOBJ::MenuDemarque(int nID) { fmn::SetCoche(fmn::pclFindOption(*this, L"", nID), false); }
void CComposanteOBJ::MenuDemarque(CXYString<wchar_t> sFenetre, int nID) {
    fmn::SetCoche(fmn::pclFindOption(*this, fmn::psz(sFenetre), nID), false);
}
void CComposanteOBJ::MenuDemarque(const wchar_t* pszChemin) {
    fmn::SetCoche(fmn::pclFindOptionFromSTR(*this, L"", pszChemin), false);
}
void CComposanteOBJ::MenuDemarque(CXYString<wchar_t> sFenetre, const wchar_t* pszChemin) {
    fmn::SetCoche(fmn::pclFindOptionFromSTR(*this, fmn::psz(sFenetre), pszChemin), false);
}

int CComposanteOBJ::MenuMarquage(int nID) {
    COptionMenu* pcl = fmn::pclFindOption(*this, L"", nID);
    return pcl && pcl->bEstCochee() ? 1 : 0;
}
int CComposanteOBJ::MenuMarquage(CXYString<wchar_t> sFenetre, int nID) {
    COptionMenu* pcl = fmn::pclFindOption(*this, fmn::psz(sFenetre), nID);
    return pcl && pcl->bEstCochee() ? 1 : 0;
}
int CComposanteOBJ::MenuMarquage(const wchar_t* pszChemin) {
    COptionMenu* pcl = fmn::pclFindOptionFromSTR(*this, L"", pszChemin);
    return pcl && pcl->bEstCochee() ? 1 : 0;
}
int CComposanteOBJ::MenuMarquage(CXYString<wchar_t> sFenetre, const wchar_t* pszChemin) {
    COptionMenu* pcl = fmn::pclFindOptionFromSTR(*this, fmn::psz(sFenetre), pszChemin);
    return pcl && pcl->bEstCochee() ? 1 : 0;
}

CXYString<wchar_t> CComposanteOBJ::MenuLibelle(CXYString<wchar_t> sFenetre, int nID) {
    return fmn::sLibelleEtChange(fmn::pclFindOption(*this, fmn::psz(sFenetre), nID), nullptr, false);
}
CXYString<wchar_t> CComposanteOBJ::MenuLibelle(CXYString<wchar_t> sFenetre, int nID, const wchar_t* pszTexte) {
    return fmn::sLibelleEtChange(fmn::pclFindOption(*this, fmn::psz(sFenetre), nID), pszTexte, true);
}
CXYString<wchar_t> CComposanteOBJ::MenuLibelle(int nID) {
    return fmn::sLibelleEtChange(fmn::pclFindOption(*this, L"", nID), nullptr, false);
}
CXYString<wchar_t> CComposanteOBJ::MenuLibelle(int nID, const wchar_t* pszTexte) {
    return fmn::sLibelleEtChange(fmn::pclFindOption(*this, L"", nID), pszTexte, true);
}
CXYString<wchar_t> CComposanteOBJ::MenuLibelle(CXYString<wchar_t> sFenetre, const wchar_t* pszChemin,
                                               const wchar_t* pszTexte) {
    return fmn::sLibelleEtChange(fmn::pclFindOptionFromSTR(*this, fmn::psz(sFenetre), pszChemin), pszTexte, true);
}

// ---------------------------------------------------------------------------
// Menu and option objects

int CComposanteOBJ::MenuAjouteOption(IObjetAPCode* piMenu, const wchar_t* pszNom, const wchar_t* pszLibelle,
                                     const wchar_t* pszProcedure, CAny* pclParametre) {
    return fmn::nMenuAjouteX(*this, piMenu, pszNom, pszLibelle, nullptr, false, -1, pszProcedure, pclParametre,
                             fmn::eOPTION);
}

int CComposanteOBJ::MenuInsereOption(IObjetAPCode* piMenu, IObjetAPCode* piAvant, const wchar_t* pszNom,
                                     const wchar_t* pszLibelle, const wchar_t* pszProcedure, CAny* pclParametre) {
    return fmn::nMenuAjouteX(*this, piMenu, pszNom, pszLibelle, piAvant, true, -1, pszProcedure, pclParametre,
                             fmn::eOPTION);
}

int CComposanteOBJ::MenuInsereOption(IObjetAPCode* piMenu, int nPosition, const wchar_t* pszNom,
                                     const wchar_t* pszLibelle, const wchar_t* pszProcedure, CAny* pclParametre) {
    return fmn::nMenuAjouteX(*this, piMenu, pszNom, pszLibelle, nullptr, false, nPosition, pszProcedure,
                             pclParametre, fmn::eOPTION);
}

int CComposanteOBJ::MenuAjouteMenu(IObjetAPCode* piMenu, const wchar_t* pszNom, const wchar_t* pszLibelle) {
    return fmn::nMenuAjouteX(*this, piMenu, pszNom, pszLibelle, nullptr, false, -1, nullptr, nullptr,
                             fmn::eSOUS_MENU);
}

int CComposanteOBJ::MenuInsereMenu(IObjetAPCode* piMenu, IObjetAPCode* piAvant, const wchar_t* pszNom,
                                   const wchar_t* pszLibelle) {
    return fmn::nMenuAjouteX(*this, piMenu, pszNom, pszLibelle, piAvant, true, -1, nullptr, nullptr,
                             fmn::eSOUS_MENU);
}

int CComposanteOBJ::MenuInsereMenu(IObjetAPCode* piMenu, int nPosition, const wchar_t* pszNom,
                                   const wchar_t* pszLibelle) {
    return fmn::nMenuAjouteX(*this, piMenu, pszNom, pszLibelle, nullptr, false, nPosition, nullptr, nullptr,
                             fmn::eSOUS_MENU);
}

int CComposanteOBJ::MenuAjouteSeparateur(IObjetAPCode* piMenu) {
    return fmn::nMenuAjouteX(*this, piMenu, nullptr, nullptr, nullptr, false, -1, nullptr, nullptr,
                             fmn::eSEPARATEUR);
}

void CComposanteOBJ::MenuInsereSeparateur(IObjetAPCode* piMenu, IObjetAPCode* piAvant) {
    fmn::nMenuAjouteX(*this, piMenu, nullptr, nullptr, piAvant, true, -1, nullptr, nullptr, fmn::eSEPARATEUR);
}

void CComposanteOBJ::MenuInsereSeparateur(IObjetAPCode* piMenu, int nPosition) {
    fmn::nMenuAjouteX(*this, piMenu, nullptr, nullptr, nullptr, false, nPosition, nullptr, nullptr,
                      fmn::eSEPARATEUR);
}

int CComposanteOBJ::MenuClone(IObjetAPCode* piOption, const wchar_t* pszNom, const wchar_t* pszLibelle) {
    return fmn::nCloneMenu(*this, piOption, pszNom, pszLibelle, -3, nullptr, false);
}

int CComposanteOBJ::MenuClone(IObjetAPCode* piOption, const wchar_t* pszNom, const wchar_t* pszLibelle,
                              int nPosition) {
    return fmn::nCloneMenu(*this, piOption, pszNom, pszLibelle, nPosition, nullptr, false);
}

int CComposanteOBJ::MenuClone(IObjetAPCode* piOption, const wchar_t* pszNom, const wchar_t* pszLibelle,
                              IObjetAPCode* piAvant) {
    return fmn::nCloneMenu(*this, piOption, pszNom, pszLibelle, -3, piAvant, true);
}

// The options of the source menu copied into the target (a menu, a plain
// option turned into a submenu, or the window's main menu when the target
// is the window of the running code); any failure ends the call silently.
void CComposanteOBJ::MenuAjoute(IObjetAPCode* piCible, IObjetAPCode* piSource, int nPosition) {
    CFenPrincipale* pclOwner = fmn::pclFenOwner(*this);
    if (!pclOwner) return;
    uint16_t wCompteur = static_cast<uint16_t>(pclOwner->wGetMaxIDMenu() + 1);
    CObjetAPCodeOBJ* pclObjetCible = appel_fonction::pclObjetDeInterface(piCible);
    CMenu* pclCible = nullptr;
    if (pclObjetCible && pclObjetCible != static_cast<CObjetAPCodeOBJ*>(pclOwner)) {
        COptionMenu* pclOption = fmn::pclOptionDeObjet(*this, piCible, false);
        if (!pclOption) return;
        pclCible = pclOption->vpclGetMenu();
        if (!pclCible) {
            // A plain option without parent would become a menu nobody holds.
            if (!pclOption->pclGetParent()) return;
            CFenPrincipale* pclFen = pclOption->pclGetFenPrincipale();
            pclCible = pclOption->pclTransformeEnMenu();
            if (!pclCible) return;
            pclCible->vSetFenPrincipale(pclFen ? pclFen : pclOwner, COptionMenu::MODE_LANGAGE);
            if (pclFen) pclFen->VideChacheVM();
            pclOwner->VideChacheVM();
        }
    } else {
        pclCible = pclOwner->pclGetMenuPrincipal();
    }
    CMenu* pclSource = fmn::pclMenuDeObjet(*this, piSource);
    if (!pclCible || !pclSource) return;
    const int nNb = pclCible->nGetNbOption();
    if (nPosition < -1) nPosition = nNb > 0 ? 0 : -1;
    if (nPosition >= nNb) nPosition = -1;
    COptionMenu* pclSeparateur = nullptr;
    if (nPosition > 0 && pclCible->bEstPopup()) {
        pclCible->AjouteSeparateur(nNb);
        pclSeparateur = pclCible->pclGetOption(pclCible->nGetNbOption() - 1);
        pclSeparateur->SetVisible(0);
    }
    pclCible->AjouteLesOptionsDuMenuAt(pclSource, nPosition, COptionMenu::MODE_LANGAGE, &wCompteur);
    if (pclSeparateur) {
        // The Qt side finds an entry by its ID: the separator takes the ID
        // after the copies', so that it never stands for another entry of
        // ID 0 (an earlier separator) when it is shown or removed.
        pclSeparateur->SetID(wCompteur);
        fmn::MontreNouvelleEntree(pclSeparateur);
    }
}

namespace fonctions_menus {
// Removes the entry at the index of the menu (its Qt entry goes with it),
// then flushes the machine's caches of the running window and of the
// entry's window.
void SupprimeEntree(CFenPrincipale* pclOwner, CMenu* pclMenu, int nIndex) {
    COptionMenu* pclEntree = pclMenu->pclGetOption(nIndex);
    if (!pclEntree) return;
    CFenPrincipale* pclFen = pclEntree->pclGetFenPrincipale();
    pclMenu->SupprimeOption(nIndex);
    pclOwner->VideChacheVM();
    if (pclFen && pclFen != pclOwner) pclFen->VideChacheVM();
}
}  // namespace fonctions_menus

void CComposanteOBJ::MenuSupprime(IObjetAPCode* piOption) {
    CFenPrincipale* pclOwner = fmn::pclFenOwner(*this);
    if (!pclOwner) return;
    COptionMenu* pclOption = fmn::pclOptionDeObjet(*this, piOption, false);
    CMenu* pclParent = pclOption ? pclOption->pclGetParent() : nullptr;
    if (!pclParent) return;
    const int nIndex = pclParent->nGetIndexOptionFromPointer(pclOption);
    if (nIndex >= 0) fmn::SupprimeEntree(pclOwner, pclParent, nIndex);
}

void CComposanteOBJ::MenuSupprime(IObjetAPCode* piMenu, int nPosition) {
    CFenPrincipale* pclOwner = fmn::pclFenOwner(*this);
    if (!pclOwner) return;
    CMenu* pclMenu = fmn::pclMenuDeObjet(*this, piMenu);
    if (!pclMenu || nPosition < 1 || nPosition > pclMenu->nGetNbOption()) return;
    fmn::SupprimeEntree(pclOwner, pclMenu, nPosition - 1);
}

int CComposanteOBJ::MenuOptionExiste(IObjetAPCode* piMenu, const wchar_t* pszNom) {
    COptionMenu* pcl = fmn::pclOptionDeObjet(*this, piMenu, false);
    return pcl && pcl->pclFindOptionFromName(CNomStandardPile(fmn::psz(pszNom))) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Opening menus

// Opens the menu given (else the running object's own context menu) for
// the object whose code runs, at (x, y) in the language's units in the
// window's client area, or at the mouse when both are -1.
void CComposanteOBJ::OuvreMenuContextuel(IObjetAPCode* piMenu, int nX, int nY) {
    CFenPrincipale* pclFen = fmn::pclFenOwner(*this);
    if (!pclFen) return;
    CObjetAPCodeOBJ* pclObjet = OBJ_pclGetObjetCodeEnCours();
    CFenCommun* pclExec = pclObjet ? pclObjet->pclGetFenCommunBase() : nullptr;
    if (!pclExec) pclExec = pclFen;
    CChamp* pclChamp = pclExec != static_cast<CFenCommun*>(pclFen) ? dynamic_cast<CChamp*>(pclExec) : nullptr;
    if (pclChamp) pclFen->SetChampMenuContextuel(pclChamp);

    // When nothing opens, the control recorded above goes again: a later
    // choice in another menu would be taken for this control's.
    auto Abandonne = [&] {
        if (pclChamp) pclFen->SetChampMenuContextuel(nullptr);
    };
    CMenu* pclMenu = nullptr;
    if (piMenu) {
        pclMenu = fmn::pclMenuDeObjet(*this, piMenu);
        if (!pclMenu) return Abandonne();
        pclMenu->vAddRef();
    } else {
        // The object's own menu comes with a reference for the caller.
        pclMenu = pclExec->vpclGetMenuContextuel();
        if (!pclMenu) return Abandonne();
    }
    if (!pclMenu->nGetVisible()) {
        RaiseError(&gstMyModuleInfo1, fmn::OBJERR_MENU_INVISIBLE, fmn::pszNomObjet(pclMenu));
        pclMenu->vRelease();
        return Abandonne();
    }
    tagPOINT st{nX, nY};
    if (nX == -1 && nY == -1) {
        const QPoint pt = QCursor::pos();
        st = tagPOINT{pt.x(), pt.y()};
    } else {
        CFenCommun* pclConvertit = pclChamp ? static_cast<CFenCommun*>(pclChamp) : pclFen;
        st.x = pclConvertit->nConvertCODEKLVersAPI(nX, 0);
        st.y = pclConvertit->nConvertCODEKLVersAPI(nY, 1);
        OBJ_CoordonneesClientVersEcran(pclFen->pGetFenetre(), &st);
    }
    if (!pclMenu->bBackendVivant()) pclMenu->bCreateEx(nullptr, 0);
    if (pclChamp)
        pclChamp->_InitStyleMenContextuelAvvantOuverture(pclMenu, 0);
    else
        pclMenu->vDiscardFontCache(pclFen->vpiGetContextePoliceMenuContextuel());
    // The window stays while the popup is open: an option's code may close it.
    CFenCommun* pclFenCommun = pclFen;
    const bool bTenue = pclFenCommun->nGetRefFen() != 0;
    if (bTenue) pclFenCommun->AddRef();
    pclExec->_vSetChampContextuel();
    pclMenu->TrackPopupMenuKV(pclExec, st.x, st.y);
    // A popup closed without a choice leaves no contextual control behind for
    // a later choice in another menu.
    if (bTenue) {
        pclFen->SetChampMenuContextuel(nullptr);
        pclFenCommun->nRelease();
    }
    pclMenu->vRelease();
}

// The main menu opens with the window on this platform.
void CComposanteOBJ::OuvreMenuPrincipal() {}
