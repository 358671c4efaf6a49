// The module object's window lookups and its language functions on the
// size, position, state, background image and automatic sizing of a named
// window. A window function that names no open window raises 10001 with
// the name and answers 0.
#include <QWidget>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/gate/Projet.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/fonctions/AppelFonction.h"

// Language calls that name a window turn the name into a CFenPrincipale, then read or change that
// window. Resolution starts from the object whose code is running and falls back on the
// application object gpclExe; either may be missing, so lookups can end in null. The size,
// position, image and sizing calls go through pclFenNommee or pWidgetFenNommee, which raise the
// error themselves and leave the caller only a null test. FenEtat skips those helpers and reports
// an unknown window as state 8, with no error. Calls without a window name act on the window of
// the running code.
extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_fen {
using appel_fonction::OBJERR_FENETRE_INCONNUE;
constexpr unsigned OBJERR_SANS_FENETRE = 10034;      // the call runs in no window
constexpr unsigned OBJERR_ETAT_FENETRE = 10059;      // a window state that cannot be set (the state)

using appel_fonction::pclObjetDeInterface;

// The main window of the object whose code runs, null outside window code.
CFenPrincipale* pclFenAppelante() {
    CObjetAPCodeOBJ* pcl = OBJ_pclGetObjetCodeEnCours();
    return pcl ? pcl->_vpclGetFenPrincipale() : nullptr;
}

// The state answered by FenEtat: 8 without a window or without a code
// context, 16 while parked off screen, else the window's state.
int nGetFenEtat(CFenPrincipale* pclFen) {
    // The null test comes first because FenEtat hands over its lookup result untested. The
    // off-screen test precedes the state, so a parked window reads 16 whatever state it holds.
    if (!pclFen || !pclFen->piGetVM()) return 8;
    if (pclFen->bHorsEcranEtat()) return 16;
    return static_cast<int>(pclFen->eGetState());
}

// Does nothing for a window that has no Qt widget.
void MontreFenetre(CFenPrincipale* pclFen, bool bVisible) {
    if (QWidget* p = pclFen->pGetFenetre()) p->setVisible(bVisible);
}
}  // namespace fonctions_fen

using namespace fonctions_fen;

// ---------------------------------------------------------------------------
// Lookups

CFenPrincipale* CComposanteOBJ::pclGetFenPrincipaleFromName(const wchar_t* pszNom, IObjetAPCode* piObjet) {
    // A null name finds nothing, whereas an empty one is a valid request for the reference window.
    if (!pszNom) return nullptr;
    // The reference window is that of piObjet when given, otherwise that of the running code. It
    // serves both the empty name and the first name comparison.
    CObjetAPCodeOBJ* pclObjet = piObjet ? pclObjetDeInterface(piObjet) : OBJ_pclGetObjetCodeEnCours();
    CFenPrincipale* pclReference = pclObjet ? pclObjet->_vpclGetFenPrincipale() : nullptr;
    // Empty name: the reference window, or the application's active window when the code belongs
    // to no window.
    if (!*pszNom) return pclReference ? pclReference : (gpclExe ? gpclExe->pclGetFenActive() : nullptr);
    // The reference window is compared before the application's list, so code that names its own
    // window gets that very window even if another open one has the same name.
    if (pclReference && pclReference->pszGetName() && STR_nCompareW(pclReference->pszGetName(), pszNom, 3) == 0)
        return pclReference;
    if (!gpclExe) return nullptr;
    STKLAppel* pstAppel = pstGetAppel();
    IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
    // The search is first narrowed with the VM of the current call, and only a miss widens it to
    // the name alone. The other order could return a namesake belonging to another component.
    if (CFenPrincipale* pcl = gpclExe->pclGetFenetreFromNameAndComponent(pszNom, piVM)) return pcl;
    return gpclExe->pclGetFenetreFromName(pszNom);
}

CFenCommun* CComposanteOBJ::pclGetFenCommunFromName(const wchar_t* pszNom) {
    if (!pszNom) return nullptr;
    CObjetAPCodeOBJ* pclAppelant = OBJ_pclGetObjetCodeEnCours();
    // A table column looks from its table.
    if (pclAppelant) {
        if (CObjetAPCodeOBJ* pclTable = CObjetAPCodeOBJ::s_Environnement().pclGetTableDeColonne(pclAppelant))
            pclAppelant = pclTable;
    }
    if (!pclAppelant) return nullptr;
    // An empty name means the caller itself, or its table when the caller is a column.
    if (!*pszNom) return pclAppelant->pclGetFenCommunBase();
    CObjetAPCodeOBJ* pclTrouve = pclAppelant->vpclGetObjetAPCodeOBJFromName(pszNom, 2);
    return pclTrouve ? pclTrouve->pclGetFenCommunBase() : nullptr;
}

// Gives the active window's alias and never null: no application, no active window or no alias all
// give an empty string, which pclGetFenPrincipaleFromName in turn accepts.
const wchar_t* CComposanteOBJ::_pszGetFenEnCours() {
    CFenPrincipale* pclFen = gpclExe ? gpclExe->pclGetFenActive() : nullptr;
    if (!pclFen) return L"";
    const wchar_t* psz = pclFen->pszGetAliasNonAuto();
    return psz ? psz : L"";
}

// Unlike pclFenAppelante, this also serves code of the project, which may have no window of its
// own: it then takes the active window. Other windowless code gets null.
CFenPrincipale* CComposanteOBJ::_pclGetFenCourante() {
    CObjetAPCodeOBJ* pclObjet = OBJ_pclGetObjetCodeEnCours();
    if (!pclObjet) return nullptr;
    if (CFenPrincipale* pcl = pclObjet->_vpclGetFenPrincipale()) return pcl;
    // With an empty alias the lookup still works: the project has no reference window at this
    // point, so the empty name leads to the active window itself.
    if (gpclExe && pclObjet == static_cast<CObjetAPCodeOBJ*>(gpclExe->pclGetProjet()))
        return pclGetFenPrincipaleFromName(_pszGetFenEnCours(), nullptr);
    return nullptr;
}

// Finds the object a popup is called for and returns its window. A given name that matches nothing
// leaves the caller null; it does not fall back on the running code, which is used only for a null
// or empty name. Both output pointers are optional, and the column is always set to null.
CFenPrincipale* CComposanteOBJ::_pclGetObjetAppelantPopUp(const wchar_t* pszChamp, CObjetAPCodeOBJ** ppclAppelant,
                                                          CObjetAPCodeOBJ** ppclColonne) {
    if (ppclColonne) *ppclColonne = nullptr;
    CObjetAPCodeOBJ* pclAppelant = nullptr;
    if (pszChamp && *pszChamp) {
        if (CFenCommun* pcl = pclGetFenCommunFromName(pszChamp)) pclAppelant = pcl;
    } else {
        pclAppelant = OBJ_pclGetObjetCodeEnCours();
    }
    if (ppclAppelant) *ppclAppelant = pclAppelant;
    return pclAppelant ? pclAppelant->_vpclGetFenPrincipale() : nullptr;
}

CFenPrincipale* CComposanteOBJ::_pclGetObjetAppelantPopUpColonneTable(const wchar_t*, CObjetAPCodeOBJ** ppclAppelant,
                                                                      CObjetAPCodeOBJ** ppclColonne) {
    if (ppclAppelant) *ppclAppelant = nullptr;
    if (ppclColonne) *ppclColonne = nullptr;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Size and position

namespace fonctions_fen {
// The named window, or 10001 raised on the module object and null.
CFenPrincipale* pclFenNommee(CComposanteOBJ* pclModule, const CXYString<wchar_t>& sFenetre) {
    // An empty name is not an error while a window can be found: in window code, FenExtLarg with
    // an empty name gives the width of that code's own window.
    CFenPrincipale* pcl = pclModule->pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
    if (!pcl) pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_FENETRE_INCONNUE, sFenetre.pszGet());
    return pcl;
}

// The window's Qt widget; without one, 10001 as for a missing window.
QWidget* pWidgetFenNommee(CComposanteOBJ* pclModule, const CXYString<wchar_t>& sFenetre) {
    CFenPrincipale* pcl = pclModule->pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
    QWidget* p = pcl ? pcl->pGetFenetre() : nullptr;
    if (!p) pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_FENETRE_INCONNUE, sFenetre.pszGet());
    return p;
}
}  // namespace fonctions_fen

void CComposanteOBJ::FenTaille(CXYString<wchar_t> sFenetre, int nLargeur, int nHauteur) {
    CFenPrincipale* pcl = pclFenNommee(this, sFenetre);
    if (!pcl) return;
    // Both sizes are converted here, while the overload with a position passes its sizes on as
    // received.
    pcl->SetFenTaille(pcl->nConvertCODEKLVersAPI(nLargeur, 0), pcl->nConvertCODEKLVersAPI(nHauteur, 0));
}

void CComposanteOBJ::FenTaille(CXYString<wchar_t> sFenetre, int nX, int nY, int nLargeur, int nHauteur) {
    CFenPrincipale* pcl = pclFenNommee(this, sFenetre);
    if (!pcl) return;
    // Position and size are tested separately, -1 in both values of a pair leaving that pair
    // alone. For a window 600 high, the values -1, -1, 800, -1 skip SetPosition and call
    // SetFenTaille(800, 600).
    if (nX != -1 || nY != -1) pcl->SetPosition(nX, nY);
    if (nLargeur != -1 || nHauteur != -1)
        pcl->SetFenTaille(nLargeur == -1 ? pcl->nGetLargeur() : nLargeur, nHauteur == -1 ? pcl->nGetHauteur() : nHauteur);
}

int CComposanteOBJ::FenTaille(CXYString<wchar_t> sFenetre, int) {
    pclFenNommee(this, sFenetre);
    return 0;
}

int CComposanteOBJ::FenExtLarg(CXYString<wchar_t> sFenetre) {
    CFenPrincipale* pcl = pclFenNommee(this, sFenetre);
    return pcl ? pcl->nGetLargeur() : 0;
}

int CComposanteOBJ::FenExtHaut(CXYString<wchar_t> sFenetre) {
    CFenPrincipale* pcl = pclFenNommee(this, sFenetre);
    return pcl ? pcl->nGetHauteur() : 0;
}

int CComposanteOBJ::FenIntLarg(CXYString<wchar_t> sFenetre) {
    CFenPrincipale* pcl = pclFenNommee(this, sFenetre);
    return pcl ? pcl->nGetLargeurInt() : 0;
}

int CComposanteOBJ::FenIntHaut(CXYString<wchar_t> sFenetre) {
    CFenPrincipale* pcl = pclFenNommee(this, sFenetre);
    return pcl ? pcl->nGetHauteurInt() : 0;
}

int CComposanteOBJ::FenExtPosH(CXYString<wchar_t> sFenetre) {
    QWidget* p = pWidgetFenNommee(this, sFenetre);
    // frameGeometry counts the window frame, so this is the outer left edge; FenIntPosH uses
    // geometry, which leaves the frame out. The two differ by the width of the left border.
    return p ? p->frameGeometry().x() : 0;
}

int CComposanteOBJ::FenExtPosV(CXYString<wchar_t> sFenetre) {
    QWidget* p = pWidgetFenNommee(this, sFenetre);
    return p ? p->frameGeometry().y() : 0;
}

int CComposanteOBJ::FenIntPosH(CXYString<wchar_t> sFenetre) {
    QWidget* p = pWidgetFenNommee(this, sFenetre);
    return p ? p->geometry().x() : 0;
}

int CComposanteOBJ::FenIntPosV(CXYString<wchar_t> sFenetre) {
    QWidget* p = pWidgetFenNommee(this, sFenetre);
    return p ? p->geometry().y() : 0;
}

// ---------------------------------------------------------------------------
// State

namespace fonctions_fen {
// Sets a state FenEtat accepts; any other raises 10059.
void SetFenEtat(CComposanteOBJ* pclModule, CFenPrincipale* pclFen, int nEtat) {
    switch (nEtat) {
        case 0:
            // While the off-screen mark is on, nGetFenEtat answers 16 whatever the state, so it is
            // removed before the window becomes active.
            if (pclFen->bHorsEcranEtat()) pclFen->SetHorsEcranEtat(false);
            pclFen->SetState(CFenCommun::FEN_ACTIF);
            MontreFenetre(pclFen, true);
            break;
        case 1:
        case 4:
            // These two numbers are also the values of the enumeration, hence the direct cast.
            pclFen->SetState(static_cast<CFenCommun::FEN_ETAT>(nEtat));
            MontreFenetre(pclFen, true);
            break;
        case 2:
            // The state is recorded and the widget hidden, where the other states that keep the
            // window open show it.
            pclFen->SetState(CFenCommun::FEN_ETAT_2);
            MontreFenetre(pclFen, false);
            break;
        case 8:
            // Setting state 8 closes the window, matching the 8 that is answered when no window is
            // found.
            pclFen->Ferme(pclModule);
            break;
        default:
            pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_ETAT_FENETRE, nEtat);
            break;
    }
}
}  // namespace fonctions_fen

int CComposanteOBJ::FenEtat(int nEtat) {
    CFenPrincipale* pclFen = pclFenAppelante();
    if (!pclFen) return 8;
    // Read before the change, because the answer is the previous state: setting 2 on a window in
    // state 1 answers 1.
    const int nAvant = nGetFenEtat(pclFen);
    SetFenEtat(this, pclFen, nEtat);
    return nAvant;
}

// An unknown window answers 8 and the requested state is dropped without an error.
int CComposanteOBJ::FenEtat(CXYString<wchar_t> sFenetre, int nEtat) {
    CFenPrincipale* pclFen = pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
    const int nAvant = nGetFenEtat(pclFen);
    if (pclFen) SetFenEtat(this, pclFen, nEtat);
    return nAvant;
}

int CComposanteOBJ::FenEtat(CXYString<wchar_t> sFenetre) {
    const wchar_t* psz = sFenetre.pszGet();
    // The one-character names of codes 2 and 1 ask for a state of the
    // current window.
    if (psz[0] == 2 && psz[1] == 0) return FenEtat(CXYString<wchar_t>(), 512);
    if (psz[0] == 1 && psz[1] == 0) return FenEtat(CXYString<wchar_t>(), 256);
    return nGetFenEtat(pclGetFenPrincipaleFromName(psz, nullptr));
}

// Any text other than the two one-character codes answers -1, and the window is not looked up.
int CComposanteOBJ::FenEtat(CXYString<wchar_t> sFenetre, const wchar_t* pszEtat) {
    if (pszEtat && pszEtat[0] == 2 && pszEtat[1] == 0) return FenEtat(sFenetre, 512);
    if (pszEtat && pszEtat[0] == 1 && pszEtat[1] == 0) return FenEtat(sFenetre, 256);
    return -1;
}

// ---------------------------------------------------------------------------
// Background image and automatic sizing

int CComposanteOBJ::FenImageFond(CXYString<wchar_t> sFenetre, const wchar_t* pszImage, int nMode) {
    CFenPrincipale* pcl = pclFenNommee(this, sFenetre);
    if (!pcl) return 0;
    // A mode may come as a letter's character code or directly as a number. The letter E arrives
    // as 69 and becomes 3, the same as passing 3; values outside the five letters go on unchanged.
    switch (nMode) {
        case L'C': nMode = 2; break;
        case L'E': nMode = 3; break;
        case L'H': nMode = 6; break;
        case L'M': nMode = 4; break;
        case L'N': nMode = 1; break;
        default: break;
    }
    // The answer 0 therefore has two meanings: the image was not changed, or no window was found,
    // and only the second raises the error here.
    return pcl->bChangeImageFond(pszImage, nMode) ? 1 : 0;
}

void CComposanteOBJ::FenAdapteTaille(CXYString<wchar_t> sFenetre) {
    // The second argument picks the dimensions to adapt: 0 here for the whole size, 1 for the
    // width and 2 for the height in the next two functions.
    if (CFenPrincipale* pcl = pclFenNommee(this, sFenetre)) pcl->AdapteTailleAuto(0, 0);
}

void CComposanteOBJ::FenAdapteLargeur(CXYString<wchar_t> sFenetre) {
    if (CFenPrincipale* pcl = pclFenNommee(this, sFenetre)) pcl->AdapteTailleAuto(0, 1);
}

void CComposanteOBJ::FenAdapteHauteur(CXYString<wchar_t> sFenetre) {
    if (CFenPrincipale* pcl = pclFenNommee(this, sFenetre)) pcl->AdapteTailleAuto(0, 2);
}

int CComposanteOBJ::FenDonneLargeurAdaptee(CXYString<wchar_t> sFenetre) {
    CFenPrincipale* pcl = pclFenNommee(this, sFenetre);
    if (!pcl) return 0;
    // Zeroed first, so the answer is 0 if the call fills nothing in. Only the dimension asked for
    // is read back: cx with 1, cy with 2.
    tagSIZE st{0, 0};
    pcl->GetTailleAdapteAuto(0, 1, &st);
    return st.cx;
}

int CComposanteOBJ::FenDonneHauteurAdaptee(CXYString<wchar_t> sFenetre) {
    CFenPrincipale* pcl = pclFenNommee(this, sFenetre);
    if (!pcl) return 0;
    tagSIZE st{0, 0};
    pcl->GetTailleAdapteAuto(0, 2, &st);
    return st.cy;
}

// CFenPrincipale::GetTailleAdapteAuto: gui/champ/FenPrincipaleTaille.cpp.

// ---------------------------------------------------------------------------
// The other window functions

int CComposanteOBJ::NombreFenetre() {
    if (!gpclExe) return 0;
    std::vector<CFenPrincipale*> tab;
    gpclExe->GetListeFenetreOuverte(tab, nullptr);
    return static_cast<int>(tab.size());
}

void CComposanteOBJ::PleinEcran(int) {}
void CComposanteOBJ::FenBoutonSysteme(CXYString<wchar_t>, int) {}
void CComposanteOBJ::FenDesactiveEffet(int) {}

// A null title is stored as an empty one.
void CComposanteOBJ::TitreSuivant(const wchar_t* pszTitre) { m_sTitreSuivant.Set(pszTitre ? pszTitre : L""); }

void CComposanteOBJ::InitFenetre(int nRaz) {
    CFenPrincipale* pclFen = pclFenAppelante();
    if (!pclFen) {
        RaiseError(&gstMyModuleInfo1, OBJERR_SANS_FENETRE);
        return;
    }
    // During a window opening the call is ignored without an error, and no control is reset.
    if (bOuvertureFenetreEnCours()) return;
    // Asked for, the window's controls are reset first (RAZ with 0), then
    // initialised again.
    if (nRaz) RAZ(0);
    pclFen->KLInitFenetre();
}

int CComposanteOBJ::FenInitialisee() {
    // Code that runs in no window gets 0, just like a window not yet initialised.
    CFenPrincipale* pclFen = pclFenAppelante();
    return pclFen && pclFen->bApresInit() ? 1 : 0;
}

void CComposanteOBJ::HandleParentSuivant(int64_t hParent) {
    // The handle travels through the language as a 64-bit integer and becomes a pointer again
    // here. Without an application object it is dropped.
    if (gpclExe) gpclExe->SetHandleParentSuivant(reinterpret_cast<void*>(hParent));
}

void CComposanteOBJ::Annulation() {
    CFenPrincipale* pclFen = pclFenAppelante();
    if (!pclFen) return;
    CObjetAPCodeOBJ* pclAppelant = OBJ_pclGetObjetCodeEnCours();
    // A cancel button of the window other than the caller runs its click.
    // (No control answers a button type yet: every caller looks for one.)
    if (CChamp* pclBouton = pclFen->pclFindBtnAnnulation()) {
        // When the cancel button's own click calls this function, running the click again would
        // recurse without end, so that case falls through to closing the window.
        if (static_cast<CObjetAPCodeOBJ*>(pclBouton) != pclAppelant) {
            // The VM is fetched once, before the click, so DebutAppel and FinAppel are paired on
            // the same VM without asking the button again after its code has run.
            IVM* piVM = pclBouton->piGetVM();
            if (piVM) piVM->DebutAppel();
            pclBouton->ExecutePCode(18);
            if (piVM) piVM->FinAppel();
            // Once the click has run, closing is left to that code: Ferme is not called as well.
            return;
        }
    }
    pclFen->Ferme(this);
}
