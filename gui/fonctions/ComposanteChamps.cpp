// The language's functions on controls as such: which object the call means,
// giving the focus (EcranPremier, RepriseSaisie, DonneFocus), the current
// control and index, enumerating the controls of a window, pane, group or
// container, existence and occurrences, switching automatic features (FAA)
// off and on, and the small switches (separators, cursor, identifiers).
#include <QtWidgets/QWidget>

#include <atomic>
#include <cwchar>

#include "base/objects/Tenue.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/masks/MasqueNumerique.h"
#include "gui/application/Exe.h"
#include "gui/application/FaaApplication.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/GroupeChamp.h"
#include "gui/champ/VoletBase.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/SuperChamp.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/menu/Menu.h"
#include "gui/table/ChampTable.h"
#include "gui/menu/OptionMenu.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/fonctions/AppelFonction.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_champs {
using appel_fonction::OBJERR_FENETRE_INCONNUE;
constexpr unsigned OBJERR_PARAMETRE = 10042;         // a code or parameter not accepted (the value)
constexpr unsigned OBJERR_RANG = 10055;              // a rank out of range (argument, value, min, max)
constexpr unsigned OBJERR_NON_ENUMERABLE = 10056;    // an object whose controls cannot be enumerated (name)
constexpr unsigned OBJERR_NI_FENETRE_NI_CHAMP = 10063;  // not a window, control or column (name, type)
constexpr unsigned OBJERR_SANS_INDICE = 10074;       // no indexed object of that name (name, index)
constexpr unsigned OBJERR_PAS_SUPER_CHAMP = 10142;   // not a super control (name, type)

// The VM's request that ends the code running now (the object it runs for
// takes the focus instead).
constexpr int kFIN_CODE_EN_COURS = 12;

// Modes of the last input-resumption parameters of the application object.
constexpr int kREPRISE_SAISIE = 1;
constexpr int kECRAN_PREMIER = 2;
constexpr int kDONNE_FOCUS = 3;

constexpr int kID_FENETRE = CObjFactory::KLL_C_ID_FENPRINCIPALE;
constexpr int kID_SAISIE = CObjFactory::KLL_C_ID_SAISIE;
constexpr int kID_INTERRUPTEUR = CObjFactory::KLL_C_ID_INTERRUPTEUR;
constexpr int kID_SELECTEUR = CObjFactory::KLL_C_ID_SELECTEUR;
constexpr int kID_COMBO = CObjFactory::KLL_C_ID_COMBO;
constexpr int kID_GRAPHE = CObjFactory::KLL_C_ID_GRAPHE;

// The object the call means: the interface given, else the object whose
// code runs.
CObjetAPCodeOBJ* pclObjetAppel(IObjetAPCode* pi) {
    return pi ? appel_fonction::pclObjetDeInterface(pi) : OBJ_pclGetObjetCodeEnCours();
}

const wchar_t* pszNom(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// The index a language name carries: the number after its last "[", else
// after its last "_", else 0.
int nIndiceDuNom(const wchar_t* psz) {
    if (!psz) return 0;
    const wchar_t* p = std::wcsrchr(psz, L'[');
    if (!p) p = std::wcsrchr(psz, L'_');
    if (!p) return 0;
    return static_cast<int>(std::wcstol(p + 1, nullptr, 10));
}

// The control of a widget: the control bound to it or to one of its parents
// up to its top-level widget; null when none is.
CChamp* pclChampDuWidget(QWidget* pWidget) {
    for (QWidget* p = pWidget; p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (CFenQT* pclFen = CFenQT::pclGetWindowFromWidget(p)) return dynamic_cast<CChamp*>(pclFen);
    return nullptr;
}

bool bEstTableau(int nId) { return nId == 9 || nId == 30 || nId == 19 || nId == 35 || nId == 114 || nId == 102; }

// The code lists of DesactiveFAA: where each code switches the feature off.
enum class ECibleFaa { Champ, ChampSinonErreur, ChampEn32071, Saisie, Tableau, Interrupteur, Fenetre, Graphe,
                       MotFenetre, Inconnue };
ECibleFaa eCibleFaa(int nFaa) {
    switch (nFaa) {
        case 31901: case 31911: case 31921: case 31923: case 31947: case 31973: case 31975: case 32008:
        case 32009: case 32010: case 32020: case 32033: case 32056: case 32076: case 32112: case 32113:
        case 32115: case 32128: case 32132: case 32162: case 32163: case 32199: case 32206:
            return ECibleFaa::Champ;
        case 32077: case 32078: case 32081: case 32155: case 32198: return ECibleFaa::ChampSinonErreur;
        case 32071: case 32075: return ECibleFaa::ChampEn32071;
        case 31939: case 31996: case 32014: case 32034: case 32035: case 32045: return ECibleFaa::Saisie;
        case 30000: case 31904: case 31905: case 31906: case 31922: case 31924: case 31931: case 31940:
        case 31970: case 31976: case 32037: case 32053: case 32054: case 32110: case 32196: case 32197:
            return ECibleFaa::Tableau;
        case 32153: case 32154: return ECibleFaa::Interrupteur;
        case 32105: return ECibleFaa::Fenetre;
        case 32002: return ECibleFaa::Graphe;
        case 31925: case 31926: case 32001: return ECibleFaa::MotFenetre;
        default: return ECibleFaa::Inconnue;
    }
}

// The bits of the window-level word that 31925, 31926 and 32001 switch off.
uint32_t dwMotFaaFenetre(int nFaa) { return nFaa == 31925 ? 0x39u : nFaa == 31926 ? 0x2u : 0x800000u; }

// A feature code the table gives no disable mask is not a feature.
bool bMasqueFaaVide(int nFaa) {
    const CBitOptionFaa& clMasque = FAA_snGetMaqueFAAFromID(nFaa);
    return !clMasque.bBitMis(clMasque);
}

void _DonneFocusObjetEnProgrammation_Apres(CObjetAPCodeOBJ* pclObjet);
IEnumereChamp* _piGetIEnumereChamp(CObjetAPCodeOBJ* pclObjet);
CVoletOnglet* _pclGetVoletOngletObjet(CObjetAPCodeOBJ* pclObjet);
void DonneFocusParProgramme(CObjetAPCodeOBJ* pclObjet, IObjetAPCode* piAppelant);
}  // namespace fonctions_champs

namespace fch = fonctions_champs;

// ---------------------------------------------------------------------------
// Results

namespace fonctions_champs {
// The pair (name, object) handed to the machine as a multiple value of the
// call: the name as a string (121), the object's interface (57, null for
// none). The interface's reference is given back once the machine holds it.
CFenCommunQT* _pRenvoieMutliStrEtChamp(CComposanteOBJ* pclModule, const wchar_t* pszNomObjet,
                                       CObjetAPCodeOBJ* pclObjet) {
    STKLAppel* pstAppel = pclModule->pstGetAppel();
    if (pstAppel && pstAppel->piVM) {
        IVM* piVM = pstAppel->piVM;
        if (void* pMultiple = piVM->piNouveauMultiple(pstAppel->nSlotResultat, 2)) {
            CXYString<wchar_t> sNom(pszNomObjet ? pszNomObjet : L"");
            piVM->bSetValeurMultiple(pMultiple, 0, &sNom, 121);
            void* pi = pclObjet ? pclObjet->PIGetInterface() : nullptr;
            piVM->bSetValeurMultiple(pMultiple, 1, &pi, 57);
            if (pi) pclObjet->nRelease();
        }
    }
    CFenCommun* pclBase = pclObjet ? pclObjet->pclGetFenCommunBase() : nullptr;
    return pclBase ? dynamic_cast<CFenCommunQT*>(pclBase) : nullptr;
}
}  // namespace fonctions_champs

// ---------------------------------------------------------------------------
// Focus

namespace fonctions_champs {
// The object a focus function acts on: null (silently) when the call names
// none and no code runs; 10063 for an object that is neither a window or
// control nor a table column.
CObjetAPCodeOBJ* _pclObjetDeFocus(CComposanteOBJ* pclModule, IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pcl = pclObjetAppel(piObjet);
    if (!pcl) {
        if (piObjet) pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_NI_FENETRE_NI_CHAMP, L"", L"?");
        return nullptr;
    }
    if (!pcl->pclGetFenCommunBase() && !pcl->pclCastToColonneDeTable()) {
        const CTString sType = pcl->clGetNomType();
        pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_NI_FENETRE_NI_CHAMP, pszNom(pcl), sType.pszGet());
        return nullptr;
    }
    return pcl;
}
}  // namespace fonctions_champs

namespace fonctions_champs {
// The object of the indexed name: "prefix[n]" when the object's name holds
// a "[" (the prefix before its last one), else "name_n"; null when neither
// exists.
CObjetAPCodeOBJ* _pclObjetIndice(CObjetAPCodeOBJ* pclObjet, int nIndice) {
    const wchar_t* psz = pszNom(pclObjet);
    if (const wchar_t* pCrochet = std::wcsrchr(psz, L'[')) {
        CTString sPrefixe;
        sPrefixe.Set(psz, static_cast<unsigned long>(pCrochet - psz));
        const CTStringFormat sNom(L"%s[%d]", sPrefixe.pszGet(), nIndice);
        CNomStandardPile clNom(sNom.pszGet());
        if (CObjetAPCodeOBJ* pcl = pclObjet->vpclGetObjetAPCodeObjParNomStandard(clNom, 2)) return pcl;
    }
    const CTStringFormat sNom(L"%s_%d", psz, nIndice);
    CNomStandardPile clNom(sNom.pszGet());
    return pclObjet->vpclGetObjetAPCodeObjParNomStandard(clNom, 2);
}
}  // namespace fonctions_champs

void CComposanteOBJ::EcranPremier(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pcl = fch::_pclObjetDeFocus(this, piObjet);
    if (!pcl || !gpclExe) return;
    gpclExe->SetLastParamRepriseSaisie(pcl, fch::kECRAN_PREMIER);
    fch::_DonneFocusObjetEnProgrammation_Apres(pcl);
}

void CComposanteOBJ::EcranPremier(IObjetAPCode* piObjet, int nIndice) {
    CObjetAPCodeOBJ* pcl = fch::pclObjetAppel(piObjet);
    if (!pcl) {
        if (piObjet) RaiseError(&gstMyModuleInfo1, fch::OBJERR_NI_FENETRE_NI_CHAMP, L"", L"?");
        return;
    }
    if (CObjetAPCodeOBJ* pclIndice = fch::_pclObjetIndice(pcl, nIndice)) {
        void* pi = pclIndice->PIGetInterface();
        EcranPremier(static_cast<IObjetAPCode*>(pi));
        if (pi) pclIndice->nRelease();
        return;
    }
    RaiseError(&gstMyModuleInfo1, fch::OBJERR_SANS_INDICE, fch::pszNom(pcl), nIndice);
}

void CComposanteOBJ::RepriseSaisie(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pcl = fch::_pclObjetDeFocus(this, piObjet);
    if (!pcl || !gpclExe) return;
    gpclExe->SetLastParamRepriseSaisie(pcl, fch::kREPRISE_SAISIE);
    fch::DonneFocusParProgramme(pcl, piObjet);
    STKLAppel* pstAppel = pstGetAppel();
    if (pstAppel && pstAppel->piVM) pstAppel->piVM->NotifieFin(fch::kFIN_CODE_EN_COURS);
}

void CComposanteOBJ::RepriseSaisie(IObjetAPCode* piObjet, int nIndice) {
    CObjetAPCodeOBJ* pcl = fch::pclObjetAppel(piObjet);
    if (!pcl) {
        if (piObjet) RaiseError(&gstMyModuleInfo1, fch::OBJERR_NI_FENETRE_NI_CHAMP, L"", L"?");
        return;
    }
    // Without an indexed object the function acts on the object itself.
    CObjetAPCodeOBJ* pclCible = fch::_pclObjetIndice(pcl, nIndice);
    if (!pclCible) pclCible = pcl;
    void* pi = pclCible->PIGetInterface();
    RepriseSaisie(static_cast<IObjetAPCode*>(pi));
    if (pi) pclCible->nRelease();
}

void CComposanteOBJ::DonneFocus(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pcl = fch::_pclObjetDeFocus(this, piObjet);
    if (!pcl || !gpclExe) return;
    gpclExe->SetLastParamRepriseSaisie(pcl, fch::kDONNE_FOCUS);
    fch::DonneFocusParProgramme(pcl, piObjet);
}

namespace fonctions_champs {

// Gives the focus by program to a window or control: its tab pane made
// active first; a window is activated; a control whose widget is hidden in
// a shown window passes the focus to the next control in tab order after
// it; the focus moves as a program move (cause 4) with the exit and entry
// codes, then the controls that lost and gained it are told.
void DonneFocusParProgramme(CObjetAPCodeOBJ* pclObjet, IObjetAPCode* piAppelant) {
    if (!pclObjet) return;
    if (gpclExe) gpclExe->SetObjetFocusParCode(nullptr);
    if (CVoletOnglet* pclVolet = _pclGetVoletOngletObjet(pclObjet))
        if (CChampAVoletBase* pclOnglet = pclVolet->pclGetChampAVoletParent();
            pclOnglet && pclOnglet->nGetNumVoletActif() != pclVolet->nGetIndice())
            pclOnglet->vSetVoletActif(pclVolet->nGetIndice(), 6);
    if (pclObjet->nGetIDObjet() == kID_FENETRE) {
        CFenPrincipale* pclFen = pclObjet->vpclCastToFenPrincipale();
        QWidget* pWidget = pclFen ? pclFen->pGetFenetre() : nullptr;
        if (pWidget && pWidget->isVisible()) pWidget->activateWindow();
        return;
    }
    CObjetAPCodeOBJ* pclAppelant = piAppelant ? pclObjetAppel(piAppelant) : nullptr;
    if (!pclAppelant) pclAppelant = OBJ_pclGetObjetCodeEnCours();
    CChamp* pclChamp = pclObjet->pclCastToChamp();
    CFenPrincipale* pclFen = pclObjet->_vpclGetFenPrincipale();
    CChamp* pclPrecedent = pclFen ? pclFen->pclGetChampFocus() : nullptr;
    CFenCommun* pclBase = pclObjet->pclGetFenCommunBase();
    QWidget* pWidget = pclChamp ? pclChamp->vpclGetWidgetPourTabulation() : pclBase ? pclBase->pGetFenetre() : nullptr;
    if (!pWidget) return;
    // The exit and entry codes may close the window or delete the controls.
    CTenue<CChamp> clRefPrecedent(pclPrecedent);
    CTenue<CChamp> clRefChamp(pclChamp);
    if (pclFen) pclFen->AddRef();
    struct SRelache {
        CFenPrincipale* p;
        ~SRelache() {
            if (p) p->nRelease();
        }
    } clRefFen{pclFen};
    if (pclChamp && pclFen && pclFen->bIsVisible() && !pWidget->isVisibleTo(pWidget->window())) {
        CConteneurChamp* pclConteneur = pclChamp->pclGetConteneur();
        CChamp* pclSuivant = pclConteneur ? pclConteneur->_pclGetNextInTabOrder(pclChamp->nGetTabOrder()) : nullptr;
        if (!pclSuivant || pclSuivant == pclChamp || !pclSuivant->vpclGetWidgetPourTabulation()) return;
        CTenue<CChamp> clRefSuivant(pclSuivant);
        if (pclSuivant->bSetFocusObjet(4, pclSuivant->vpclGetWidgetPourTabulation(), pclPrecedent, pclAppelant) &&
            pclSuivant->bVivant() && pclFen->pclGetChampFocusDirect() == pclPrecedent)
            pclFen->SetChampFocusEnCours(pclSuivant);
        return;
    }
    if (!pclObjet->bSetFocusObjet(4, pWidget, pclPrecedent, pclAppelant)) return;
    if (!pclChamp || !pclChamp->bVivant()) return;
    // The window records its new focus control (as its focus event would
    // when the widget is shown), unless a code moved the focus elsewhere.
    if (pclFen && pclFen->pclGetChampFocusDirect() == pclPrecedent) pclFen->SetChampFocusEnCours(pclChamp);
    if (pclPrecedent && pclPrecedent != pclChamp && pclPrecedent->bVivant()) pclPrecedent->vOnPostPerteFocus();
    pclChamp->vOnPostGainFocus();
}

// The object gets the focus when the running code ends.
void _DonneFocusObjetEnProgrammation_Apres(CObjetAPCodeOBJ* pclObjet) {
    if (gpclExe) gpclExe->SetObjetFocusParCode(pclObjet);
}
}  // namespace fonctions_champs

// ---------------------------------------------------------------------------
// Current control and index

namespace fonctions_champs {
// The control that has the focus: the one that owns the Qt focus widget,
// else the focus control of the running object's window (the widget is that
// window's own, or belongs to no control), else of the active window.
CChamp* pclGetChampEnCours(CComposanteOBJ* pclModule) {
    QWidget* pFocus = OBJ_pGetFenetreFocus();
    CFenPrincipale* pclFenActive = gpclExe ? gpclExe->pclGetFenActive() : nullptr;
    if (!pFocus) return pclFenActive ? pclFenActive->pclGetChampFocus() : nullptr;
    if (CChamp* pcl = pclChampDuWidget(pFocus)) return pcl;
    CFenPrincipale* pclFen = pclModule->_pclGetFenCourante();
    if (!pclFen) pclFen = pclFenActive;
    return pclFen ? pclFen->pclGetChampFocus() : nullptr;
}
}  // namespace fonctions_champs

namespace fonctions_champs {
// The language name of a control: a combo box's inner part answers as its
// combo box; a control of a super control is "owner.name"; a control of
// another window than the current one gets that window's name in front.
void _GetNomKLChampEnCours(CComposanteOBJ* pclModule, CChamp* pclChamp, CTString* psNom) {
    psNom->Vide();
    if (!pclChamp) return;
    CChamp* pcl = pclChamp;
    if (CChamp* pclParent = pcl->pclGetChampParent();
        pclParent && pclParent != pcl && (pclParent->nGetIDObjet() == kID_COMBO || pclParent->nGetIDObjet() == 70))
        pcl = pclParent;
    psNom->Set(pszNom(pcl));
    if (CSuperChamp* pclSuper = pcl->pclGetSuperChampOwner();
        pclSuper && static_cast<CObjetAPCodeOBJ*>(static_cast<CChamp*>(pclSuper)) != pcl) {
        const CTStringFormat s(L"%s.%s", pszNom(static_cast<CChamp*>(pclSuper)), psNom->pszGet());
        *psNom = s;
    }
    CFenPrincipale* pclCourante = pclModule->_pclGetFenCourante();
    if (!pclCourante) pclCourante = gpclExe ? gpclExe->pclGetFenActive() : nullptr;
    if (!pclCourante) {
        psNom->Vide();
        return;
    }
    CFenPrincipale* pclFen = pcl->pclGetFenPrincipale();
    if (pclFen && pclFen != pclCourante) {
        const CTStringFormat s(L"%s.%s", pszNom(pclFen), psNom->pszGet());
        *psNom = s;
    }
}
}  // namespace fonctions_champs

CFenCommunQT* CComposanteOBJ::ChampEnCours() {
    CChamp* pcl = fch::pclGetChampEnCours(this);
    CTString sNom;
    fch::_GetNomKLChampEnCours(this, pcl, &sNom);
    return fch::_pRenvoieMutliStrEtChamp(this, sNom.pszGet(), pcl);
}

CFenCommunQT* CComposanteOBJ::ChampEnCours(CXYString<wchar_t> sFenetre) {
    CFenPrincipale* pclFen = pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
    CChamp* pcl = pclFen ? pclFen->pclGetChampFocus() : nullptr;
    if (!pcl) return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
    return fch::_pRenvoieMutliStrEtChamp(this, fch::pszNom(pcl), pcl);
}

CFenCommunQT* CComposanteOBJ::ChampPrecedent() {
    CFenPrincipale* pclFen = _pclGetFenCourante();
    CChamp* pcl = pclFen ? pclFen->pclGetChampFocusPrecedent() : nullptr;
    if (!pcl || !pcl->bVivant()) return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
    return fch::_pRenvoieMutliStrEtChamp(this, fch::pszNom(pcl), pcl);
}

CXYString<wchar_t> CComposanteOBJ::ChampSuivant() {
    CFenPrincipale* pclFen = _pclGetFenCourante();
    return CXYString<wchar_t>(pclFen ? pclFen->pszGetChampSuivant() : L"");
}

CXYString<wchar_t> CComposanteOBJ::ChampPremier(CXYString<wchar_t> sFenetre) {
    CFenPrincipale* pclFen = pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
    if (!pclFen) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_FENETRE_INCONNUE, sFenetre.pszGet() ? sFenetre.pszGet() : L"");
        return CXYString<wchar_t>(L"");
    }
    CChamp* pcl = pclFen->pclGetFirstInTabOrder();
    return CXYString<wchar_t>(fch::pszNom(pcl));
}

// The row that a row-display code runs for and a table's selected row come
// with tables and loopers; check boxes and radio buttons answer their
// focused option (from 1, 0 for none); every other control answers the
// index in its language name.
int CComposanteOBJ::IndiceEnCours() {
    CChamp* pcl = fch::pclGetChampEnCours(this);
    if (!pcl) return 0;
    if (pcl->nGetIDObjet() == fch::kID_INTERRUPTEUR || pcl->nGetIDObjet() == fch::kID_SELECTEUR) {
        auto* pclChoix = dynamic_cast<CInterrupteur*>(pcl);
        for (int i = 0; pclChoix && i < pclChoix->nGetNbOption(); ++i)
            if (pclChoix->bOptionFocus(i)) return i + 1;
        if (pclChoix) return 0;
    }
    CTString sNom;
    fch::_GetNomKLChampEnCours(this, pcl, &sNom);
    if (sNom.nTaille() == 0) sNom.Set(fch::pszNom(pcl));
    return fch::nIndiceDuNom(sNom.pszGet());
}

// The next index: a table's pending row comes with tables; otherwise the
// index of the control that takes the focus next, when the name before it
// is an old-style indexed control (21) or an edit control of the current
// window.
int CComposanteOBJ::IndiceSuivant() {
    const CXYString<wchar_t> sSuivant = ChampSuivant();
    const wchar_t* psz = sSuivant.pszGet();
    CFenPrincipale* pclFen = _pclGetFenCourante();
    if (!psz || !*psz || !pclFen) return 0;
    const wchar_t* p = std::wcsrchr(psz, L'[');
    if (!p) p = std::wcsrchr(psz, L'_');
    if (!p) return 0;
    CTString sPrefixe;
    sPrefixe.Set(psz, static_cast<unsigned long>(p - psz));
    CNomStandardPile clNom(sPrefixe.pszGet());
    CObjetAPCodeOBJ* pcl = pclFen->vpclGetObjetAPCodeObjParNomStandard(clNom, 4);
    if (!pcl || (pcl->nGetIDObjet() != 21 && pcl->nGetIDObjet() != fch::kID_SAISIE)) return 0;
    return static_cast<int>(std::wcstol(p + 1, nullptr, 10));
}

// The current column: -1 unless the current control is a table column of
// the current window; then the index in its name, 1 without one.
int CComposanteOBJ::ColonneEnCours() {
    CChamp* pcl = fch::pclGetChampEnCours(this);
    CFenPrincipale* pclFen = _pclGetFenCourante();
    if (!pcl || !pclFen) return -1;
    CNomStandardPile clNom(fch::pszNom(pcl));
    CObjetAPCodeOBJ* pclColonne = pclFen->vpclGetObjetAPCodeObjParNomStandard(clNom, 4);
    if (!pclColonne || !pclColonne->vbEstColonneDeTable()) return -1;
    const wchar_t* psz = fch::pszNom(pcl);
    if (!std::wcsrchr(psz, L'[') && !std::wcsrchr(psz, L'_')) return 1;
    return fch::nIndiceDuNom(psz);
}

// A table's (or hierarchical table's) current column as its display number
// from 1; 0 when no column is current (no cell being edited); -1 for any
// other object.
int CComposanteOBJ::ColonneEnCours(CFenCommunQT* pclObjet) {
    const int nId = pclObjet ? pclObjet->nGetIDObjet() : -1;
    CChampTable* pclTable = (nId == 9 || nId == 35) ? pclObjet->vpclCastToTable() : nullptr;
    if (!pclTable) return -1;
    const int nCreation = pclTable->nGetNumColFocus();
    if (nCreation < 0 || !pclTable->pclGetColonneSure(nCreation)) return 0;
    return pclTable->nGetNumAffColFromNumCreation(nCreation) + 1;
}

// ---------------------------------------------------------------------------
// Enumeration

CFenCommunQT* CComposanteOBJ::EnumereChamp(IObjetAPCode* piObjet, int nRang, int nType) {
    CObjetAPCodeOBJ* pcl = fch::pclObjetAppel(piObjet);
    if (!pcl) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_NON_ENUMERABLE, L"");
        return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
    }
    // A group answers the names of its controls, with no object.
    if (CGroupeChamp* pclGroupe = pcl->pclCastToGroupeChamp()) {
        const int nNb = pclGroupe->nGetNbChamp();
        if (nRang - 1 == nNb) return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
        if (nRang < 1 || nRang > nNb + 1) {
            RaiseError(&gstMyModuleInfo1, fch::OBJERR_RANG, 2, nRang, 1, nNb);
            return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
        }
        CObjetAPCodeOBJ* pclElement = nType == 0   ? pclGroupe->pclGetObjet(nRang - 1)
                                      : nType == 1 ? pclGroupe->pclGetChamp_ParTabOrder(nRang - 1)
                                      : nType == 2 ? pclGroupe->pclGetChamp_ParZOrder(nRang - 1)
                                                   : nullptr;
        return fch::_pRenvoieMutliStrEtChamp(this, pclElement ? pclElement->vpszGetNameEnumereChamp() : L"", nullptr);
    }
    IEnumereChamp* piEnumere = fch::_piGetIEnumereChamp(pcl);
    if (!piEnumere) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_NON_ENUMERABLE, fch::pszNom(pcl));
        return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
    }
    const int nNb = piEnumere->vnGetNbChampAEnumerer();
    if (nRang - 1 == nNb) return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
    if (nRang < 1 || nRang > nNb + 1) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_RANG, 2, nRang, 1, nNb);
        return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
    }
    CObjetAPCodeOBJ* pclElement = nType == 0   ? piEnumere->vpclEnumereChamp_ParOrdreDeCreation(nRang - 1)
                                  : nType == 1 ? piEnumere->vpclEnumereChamp_ParTabOrder(nRang - 1)
                                  : nType == 2 ? piEnumere->vpclEnumereChamp_ParZOrder(nRang - 1)
                                               : nullptr;
    if (!pclElement) return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
    return fch::_pRenvoieMutliStrEtChamp(this, pclElement->vpszGetNameEnumereChamp(), pclElement);
}

namespace fonctions_champs {
// What enumerates an object's controls: a window's container, a pane, a
// tab control's panes, a control's own container (super controls,
// containers, loopers); null for anything else.
IEnumereChamp* _piGetIEnumereChamp(CObjetAPCodeOBJ* pclObjet) {
    if (!pclObjet) return nullptr;
    if (CFenPrincipale* pclFen = pclObjet->vpclCastToFenPrincipale())
        return static_cast<CConteneurChamp*>(pclFen);
    if (CVoletBase* pclVolet = pclObjet->vpclCastToVoletBase()) return static_cast<CConteneurChamp*>(pclVolet);
    if (CChampAVoletBase* pclAVolet = pclObjet->vpclCastToChampAVoletBase())
        return static_cast<IEnumereChamp*>(pclAVolet);
    if (CChamp* pclChamp = pclObjet->pclCastToChamp())
        if (CConteneurChamp* pclConteneur = pclChamp->vpclGetConteneurFils()) return pclConteneur;
    return nullptr;
}
}  // namespace fonctions_champs

CFenCommunQT* CComposanteOBJ::ParentObjet(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pcl = fch::pclObjetAppel(piObjet);
    if (!pcl) return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
    if (CFenPrincipale* pclFen = pcl->vpclCastToFenPrincipale()) {
        CFenPrincipale* pclParente = pclFen->pclGetFenParente();
        return fch::_pRenvoieMutliStrEtChamp(this, pclParente ? pclParente->pszGetAlias() : L"", pclParente);
    }
    if (CChamp* pclChamp = pcl->pclCastToChamp()) {
        CFenPrincipale* pclFen = pclChamp->pclGetFenPrincipale();
        return fch::_pRenvoieMutliStrEtChamp(this, pclFen ? fch::pszNom(pclFen) : L"", pclFen);
    }
    // Table columns answer their table with the tables.
    return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
}

// The name of an option of a window's main menu or of a menu's options;
// the rank just past the end gives an empty name, others out of range 10055.
CXYString<wchar_t> CComposanteOBJ::EnumereMenu(IObjetAPCode* piObjet, int nRang) {
    CObjetAPCodeOBJ* pcl = fch::pclObjetAppel(piObjet);
    CMenu* pclMenu = nullptr;
    if (CFenPrincipale* pclFen = pcl ? pcl->vpclCastToFenPrincipale() : nullptr)
        pclMenu = pclFen->pclGetMenuPrincipal();
    else if (COptionMenu* pclOption = pcl ? pcl->pclGetoptionMenu() : nullptr)
        pclMenu = pclOption->bMenu() ? static_cast<CMenu*>(pclOption) : nullptr;
    if (!pclMenu) return CXYString<wchar_t>(L"");
    const int nNb = pclMenu->nGetNbOption();
    if (nRang == nNb + 1) return CXYString<wchar_t>(L"");
    if (nRang < 1 || nRang > nNb) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_RANG, 2, nRang, 1, nNb);
        return CXYString<wchar_t>(L"");
    }
    COptionMenu* pclOption = pclMenu->pclGetOption(nRang - 1);
    return CXYString<wchar_t>(fch::pszNom(pclOption));
}

// The description of the automatic context menu of a window or control.
CXYString<wchar_t> CComposanteOBJ::FaaMenuContextuelVerschaine(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pcl = fch::pclObjetAppel(piObjet);
    CFenCommun* pclBase = pcl ? pcl->pclGetFenCommunBase() : nullptr;
    CMenu* pclMenu = pclBase ? pclBase->vpclGetMenuContextuel() : nullptr;
    if (!pclMenu) return CXYString<wchar_t>(L"");
    CTString sDescription;
    pclMenu->GetDescrptionChaine(sDescription);
    pclMenu->vRelease();  // the menu comes with a reference for the caller
    return CXYString<wchar_t>(sDescription.pszGet() ? sDescription.pszGet() : L"");
}

namespace fonctions_champs {
// The tab pane that holds the control, else null.
CVoletOnglet* _pclGetVoletOngletObjet(CObjetAPCodeOBJ* pclObjet) {
    CChamp* pcl = pclObjet ? pclObjet->pclCastToChamp() : nullptr;
    if (!pcl) return nullptr;
    CVoletBase* pclVolet = nullptr;
    if (!pcl->bEstDansVoletBase(1, &pclVolet) || !pclVolet) return nullptr;
    return pclVolet->pclCastToVoletOnglet();
}
}  // namespace fonctions_champs

CFenCommunQT* CComposanteOBJ::VoletDuChamp(CFenCommunQT* pclObjet) {
    CObjetAPCodeOBJ* pcl = pclObjet ? dynamic_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(pclObjet)) : nullptr;
    CVoletOnglet* pclVolet = fch::_pclGetVoletOngletObjet(pcl);
    if (!pclVolet) return fch::_pRenvoieMutliStrEtChamp(this, L"", nullptr);
    return fch::_pRenvoieMutliStrEtChamp(this, pclVolet->pszGetAlias(), pclVolet);
}

CXYString<wchar_t> CComposanteOBJ::OngletDuChamp(CFenCommunQT* pclObjet) {
    CObjetAPCodeOBJ* pcl = pclObjet ? dynamic_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(pclObjet)) : nullptr;
    if (!pcl || !bEstIDChamp(static_cast<unsigned>(pcl->nGetIDObjet()))) return CXYString<wchar_t>(L"");
    CVoletOnglet* pclVolet = fch::_pclGetVoletOngletObjet(pcl);
    CChampAVoletBase* pclOnglet = pclVolet ? pclVolet->pclGetChampAVoletParent() : nullptr;
    return CXYString<wchar_t>(pclOnglet ? fch::pszNom(pclOnglet) : L"");
}

// ---------------------------------------------------------------------------
// Existence

namespace fonctions_champs {
// The object of that name seen from the current window (the active window
// when no window code runs): a control, group or pane of it, or an open window.
CObjetAPCodeOBJ* _pclObjetDeNom(CComposanteOBJ* pclModule, const wchar_t* pszNomObjet) {
    if (!pszNomObjet || !*pszNomObjet) return nullptr;
    CFenPrincipale* pclFen = pclModule->_pclGetFenCourante();
    if (!pclFen && gpclExe) pclFen = gpclExe->pclGetFenActive();
    if (pclFen) {
        CNomStandardPile clNom(pszNomObjet);
        if (CObjetAPCodeOBJ* pcl = pclFen->vpclGetObjetAPCodeObjParNomStandard(clNom, 2)) return pcl;
    }
    return pclModule->pclGetFenPrincipaleFromName(pszNomObjet, nullptr);
}
}  // namespace fonctions_champs

int CComposanteOBJ::ChampExiste(const wchar_t* pszNomObjet) { return fch::_pclObjetDeNom(this, pszNomObjet) ? 1 : 0; }

int CComposanteOBJ::Occurrence(const wchar_t* pszNomObjet) {
    if (!_pclGetFenCourante() && !(gpclExe && gpclExe->pclGetFenActive())) return 0;
    CObjetAPCodeOBJ* pcl = fch::_pclObjetDeNom(this, pszNomObjet);
    if (!pcl) return 0;
    if (CGroupeChamp* pclGroupe = pcl->pclCastToGroupeChamp()) return pclGroupe->nGetNbChamp();
    return pcl->pclGetFenCommunBase() ? 1 : 0;
}

int CComposanteOBJ::gImageExiste(int) { return 0; }

// ---------------------------------------------------------------------------
// Automatic application features

void CComposanteOBJ::DesactiveFAA(int nFaa) {
    if (fch::bMasqueFaaVide(nFaa)) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_PARAMETRE, nFaa);
        return;
    }
    if (gpclExe) gpclExe->SetFaaActifFromIdPop(nFaa, 0);
}

void CComposanteOBJ::FaaActive(int nFaa) {
    if (fch::bMasqueFaaVide(nFaa)) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_PARAMETRE, nFaa);
        return;
    }
    if (gpclExe) gpclExe->SetFaaActifFromIdPop(nFaa, 1);
}

// The feature switched off on the target its code names; table columns come
// with their owners.
void CComposanteOBJ::DesactiveFAA(IObjetAPCode* piObjet, int nFaa) {
    CObjetAPCodeOBJ* pcl = fch::pclObjetAppel(piObjet);
    if (!pcl) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_NI_FENETRE_NI_CHAMP, L"", L"?");
        return;
    }
    CChamp* pclChamp = pcl->pclCastToChamp();
    const int nId = pcl->nGetIDObjet();
    switch (fch::eCibleFaa(nFaa)) {
        case fch::ECibleFaa::Champ:
            if (pclChamp) pclChamp->vSetFaaActifFromIdPop(nFaa, 0);
            return;
        case fch::ECibleFaa::MotFenetre:
            // A control takes the code as any other; a window switches its
            // window-level word.
            if (pclChamp) {
                pclChamp->vSetFaaActifFromIdPop(nFaa, 0);
            } else if (nId == fch::kID_FENETRE) {
                if (CFenPrincipale* pclFen = pcl->vpclCastToFenPrincipale())
                    pclFen->AjouteFaaFenetre(fch::dwMotFaaFenetre(nFaa));
            }
            return;
        case fch::ECibleFaa::ChampSinonErreur:
            if (pclChamp)
                pclChamp->vSetFaaActifFromIdPop(nFaa, 0);
            else
                RaiseError(&gstMyModuleInfo1, fch::OBJERR_PARAMETRE, nFaa);
            return;
        case fch::ECibleFaa::ChampEn32071:
            if (pclChamp)
                pclChamp->vSetFaaActifFromIdPop(32071, 0);
            else
                RaiseError(&gstMyModuleInfo1, fch::OBJERR_PARAMETRE, nFaa);
            return;
        case fch::ECibleFaa::Saisie:
            if (pclChamp && nId == fch::kID_SAISIE) pclChamp->vSetFaaActifFromIdPop(nFaa, 0);
            return;
        case fch::ECibleFaa::Interrupteur:
            if (pclChamp && nId == fch::kID_INTERRUPTEUR) {
                pclChamp->vSetFaaActifFromIdPop(nFaa, 0);
                return;
            }
            [[fallthrough]];
        case fch::ECibleFaa::Tableau:
            if (pclChamp && fch::bEstTableau(nId)) pclChamp->vSetFaaActifFromIdPop(nFaa, 0);
            return;
        case fch::ECibleFaa::Fenetre:
            if (nId == fch::kID_FENETRE) {
                if (CFenPrincipale* pclFen = pcl->vpclCastToFenPrincipale()) pclFen->vSetFaaActifFromIdPop(nFaa, 0);
            } else if (pclChamp && fch::bEstTableau(nId)) {
                pclChamp->vSetFaaActifFromIdPop(nFaa, 0);
            }
            return;
        case fch::ECibleFaa::Graphe:
            if (pclChamp && nId == fch::kID_GRAPHE) pclChamp->vSetFaaActifFromIdPop(nFaa, 0);
            return;
        case fch::ECibleFaa::Inconnue: RaiseError(&gstMyModuleInfo1, fch::OBJERR_PARAMETRE, nFaa); return;
    }
}

void CComposanteOBJ::FaaActive(IObjetAPCode* piObjet, int nFaa) {
    CObjetAPCodeOBJ* pcl = fch::pclObjetAppel(piObjet);
    if (!pcl) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_NI_FENETRE_NI_CHAMP, L"", L"?");
        return;
    }
    if (CFenPrincipale* pclFen = pcl->vpclCastToFenPrincipale()) {
        pclFen->vSetFaaActifFromIdPop(nFaa, 1);
        return;
    }
    if (CChamp* pclChamp = pcl->pclCastToChamp()) {
        pclChamp->vSetFaaActifFromIdPop(nFaa, 1);
        return;
    }
    RaiseError(&gstMyModuleInfo1, fch::OBJERR_PARAMETRE, nFaa);
}

void CComposanteOBJ::ChangeLibelleFaa(int nFaa, const wchar_t* pszLibelle) {
    if (!FAA_bEstDansPlageIdFaa(nFaa)) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_PARAMETRE, nFaa);
        return;
    }
    if (!gpclExe) return;
    if (!pszLibelle || !*pszLibelle)
        gpclExe->SupprimeLibelleFaaPerso(nFaa);
    else
        gpclExe->AjouteLibelleFaaPerso(nFaa, pszLibelle);
}

void CComposanteOBJ::ChangeLibelleFaa(IObjetAPCode* piObjet, int nFaa, const wchar_t* pszLibelle) {
    CObjetAPCodeOBJ* pcl = fch::pclObjetAppel(piObjet);
    CFenCommun* pclBase = pcl ? pcl->pclGetFenCommunBase() : nullptr;
    if (!pclBase) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_NI_FENETRE_NI_CHAMP, fch::pszNom(pcl), L"?");
        return;
    }
    if (!FAA_bEstDansPlageIdFaa(nFaa)) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_PARAMETRE, nFaa);
        return;
    }
    if (!pszLibelle || !*pszLibelle)
        pclBase->SupprimeLibelleFaaPerso(nFaa);
    else
        pclBase->AjouteLibelleFaaPerso(nFaa, pszLibelle);
}

// ---------------------------------------------------------------------------
// Small functions

// Separators 0 (decimal) and 1 (thousands) take one character, 2 (the
// currency) any text; an empty value changes nothing.
void CComposanteOBJ::ChangeSeparateur(int nSeparateur, const wchar_t* pszValeur) {
    if (!pszValeur || !*pszValeur) return;
    const size_t nLongueur = std::wcslen(pszValeur);
    const bool bAccepte = ((nSeparateur == 0 || nSeparateur == 1) && nLongueur == 1) || nSeparateur == 2;
    if (!bAccepte) {
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_PARAMETRE, nSeparateur);
        return;
    }
    CMasqueNumerique::SetInternationnalParam(static_cast<CMasqueNumerique::ePARAMETREINT_NUMERIQUE>(nSeparateur),
                                             pszValeur);
}

void CComposanteOBJ::SaisieCurseur(const wchar_t* pszCurseur) {
    if (gpclExe) gpclExe->SetCurseurSurvoleSaisie(pszCurseur);
}

// The application's removal of trailing spaces from displayed values: the
// new flag stored, the previous one answered.
int CComposanteOBJ::ChampSansEspace(int bSansEspace) {
    if (!gpclExe) return 0;
    const bool bAvant = gpclExe->m_bSupprimeEspacesColonnes;
    gpclExe->m_bSupprimeEspacesColonnes = bSansEspace != 0;
    return bAvant ? 1 : 0;
}

void CComposanteOBJ::FenDbg(int, int64_t) {}

int CComposanteOBJ::GesteTypePointeur(int nType) { return nType == -1 || nType == 1 ? 2 : -1; }

int CComposanteOBJ::iDonneIdentifiant() {
    return std::atomic_ref<int>(m_gnValiDonneIdentifiant).fetch_add(1) + 1;
}

void CComposanteOBJ::FenTailleUtile(CFenCommunQT* pclObjet, int nLargeur, int nHauteur) {
    CObjetAPCodeOBJ* pcl = pclObjet ? dynamic_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(pclObjet)) : nullptr;
    CSuperChamp* pclSuper = pcl ? pcl->pclCastToSuperChamp() : nullptr;
    if (!pclSuper) {
        const CTString sType = pcl ? pcl->clGetNomType() : CTString();
        RaiseError(&gstMyModuleInfo1, fch::OBJERR_PAS_SUPER_CHAMP, fch::pszNom(pcl),
                   sType.pszGet() ? sType.pszGet() : L"");
        return;
    }
    pclSuper->SetTailleZoneTotaleAscAuto(nLargeur, nHauteur);
}

void CComposanteOBJ::ChampExecuteModification(CFenCommunQT* pclObjet) {
    CObjetAPCodeOBJ* pcl = pclObjet ? dynamic_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(pclObjet)) : nullptr;
    if (CChamp* pclChamp = pcl ? pcl->pclCastToChamp() : nullptr) pclChamp->vChampExecuteModificationUtilisateur();
}
