// The module object's language functions on a window that is already open:
// repainting it, resetting its controls, its title, choosing its layout,
// copying between the screen and the bound data, and changing the source
// window of an internal-window control. (Closing with a return value is in
// ComposanteFermeture.cpp.) The window or control whose code runs is the
// owner of the call.
#include <QWidget>

#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/GroupeChamp.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/controles/SuperChamp.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/objet/IObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/fonctions/AppelFonction.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_fen_ouvertes {
using appel_fonction::OBJERR_FENETRE_INCONNUE;
constexpr unsigned OBJERR_SANS_FENETRE = 10034;        // the call runs in no window
constexpr unsigned OBJERR_NI_FENETRE_NI_FI = 10142;    // neither a window nor an internal window (name, type)
constexpr unsigned OBJERR_RAZ_OBJET = 10144;           // RAZ on an object it cannot reset (name[, type])
constexpr unsigned OBJERR_SANS_AGENCEMENT = 10665;     // the target has no layouts
constexpr unsigned OBJERR_AGENCEMENT_INVALIDE = 10666; // no layout of that number (number, target's name)

constexpr int kID_FENETRE_INTERNE = 31;
constexpr int kID_SUPER_CHAMP = 40;
constexpr int kID_GROUPE = 58;
constexpr unsigned kRAZ_TOUT = 3;          // reset every value
constexpr unsigned kRAZ_GARDE = 2;         // the keep flag was given
constexpr unsigned kFICHIER_VERS_ECRAN = 0;
constexpr unsigned kSOURCE_VERS_ECRAN = 1;
constexpr int kPROP_TITRE = 35;          // property Titre

using appel_fonction::pclObjetDeInterface;

const wchar_t* pszNomDe(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// The object's type as the user reads it, in the framework's language.
CTString sTypeEnClair(CObjetAPCodeOBJ* pcl) {
    CTString s;
    if (pcl) pcl->vGetNomTypeEnClairPourLangue(s, CInformationModule::s_nGetLangueFramework());
    if (!s.pszGet()) s = L"";
    return s;
}

// The window of the object whose code runs, null outside window code.
CFenPrincipale* pclFenOwner() {
    CObjetAPCodeOBJ* pcl = OBJ_pclGetObjetCodeEnCours();
    return pcl ? pcl->_vpclGetFenPrincipale() : nullptr;
}

// A layout target: a window or an internal-window control, each with its
// own layout operations.
struct STCibleAgencement {
    CFenPrincipale* pclFen = nullptr;
    CChampFenetreInterne* pclFI = nullptr;
    bool bValide() const { return pclFen || pclFI; }
    bool bPossedeAgencements() const { return pclFen ? pclFen->bPossedeAgencements() : pclFI->bPossedeAgencements(); }
    bool bAgencementValide(int n) const { return pclFen ? pclFen->bAgencementValide(n) : pclFI->bAgencementValide(n); }
    int nCourant() const { return pclFen ? pclFen->nGetAgencementCourant() : pclFI->nGetAgencementCourant(); }
    void Applique(int n) const {
        if (pclFen)
            pclFen->AppliqueAgencement(n, 2, nullptr);
        else
            pclFI->AppliqueAgencement(n, 2, nullptr);
    }
    const wchar_t* pszNom() const {
        const wchar_t* psz = pclFen ? pclFen->pszGetName() : pclFI->pszGetName();
        return psz ? psz : L"";
    }
};
}  // namespace fonctions_fen_ouvertes

namespace fouv = fonctions_fen_ouvertes;

// ---------------------------------------------------------------------------
// Repainting

void CComposanteOBJ::FenRepeint(CXYString<wchar_t> sFenetre) {
    const wchar_t* pszNom = sFenetre.pszGet();
    if (!pszNom || !*pszNom) return;
    CFenPrincipale* pclFen = pclGetFenPrincipaleFromName(pszNom, nullptr);
    if (!pclFen) {
        RaiseError(&gstMyModuleInfo1, fouv::OBJERR_FENETRE_INCONNUE, pszNom);
        return;
    }
    // A window not shown yet has nothing on screen to repaint.
    QWidget* pWidget = pclFen->pGetFenetre();
    if (!pWidget || !pWidget->isVisible()) return;
    // The window's drawing code knows it is painted at once meanwhile.
    pclFen->SetRepeintEnCours(true);
    pWidget->repaint();
    pclFen->SetRepeintEnCours(false);
}

// ---------------------------------------------------------------------------
// Resetting

void CComposanteOBJ::RAZ(int bGarde) {
    CFenPrincipale* pclFen = _pclGetFenCourante();
    if (!pclFen) {
        RaiseError(&gstMyModuleInfo1, fouv::OBJERR_SANS_FENETRE);
        if (CXError* pcl = pclGetError()) pcl->SetErrorLevel(static_cast<eERRORLEVEL>(2));
        return;
    }
    pclFen->ResetValueAllChamp(bGarde ? fouv::kRAZ_GARDE : fouv::kRAZ_TOUT);
}

void CComposanteOBJ::RAZ(IObjetAPCode* piObjet, int bGarde) {
    const unsigned nMode = bGarde ? fouv::kRAZ_GARDE : fouv::kRAZ_TOUT;
    CObjetAPCodeOBJ* pcl = fouv::pclObjetDeInterface(piObjet);
    if (!pcl) {
        const wchar_t* psz = piObjet ? piObjet->pszGetName() : nullptr;
        RaiseError(&gstMyModuleInfo1, fouv::OBJERR_RAZ_OBJET, psz ? psz : L"", L"");
        return;
    }
    const int nId = pcl->nGetIDObjet();
    if (nId == fouv::kID_FENETRE_INTERNE || nId == fouv::kID_SUPER_CHAMP) {
        if (CSuperChamp* pclSuper = pcl->pclCastToSuperChamp()) {
            pclSuper->ResetValueAllChamp(static_cast<int>(nMode));
            return;
        }
    } else if (nId == fouv::kID_GROUPE) {
        if (CFenPrincipale* pclFen = pcl->_vpclGetFenPrincipale()) {
            pclFen->ResetValueAllChampGroupe(pcl->pszGetName(), static_cast<int>(nMode));
            return;
        }
    }
    RaiseError(&gstMyModuleInfo1, fouv::OBJERR_RAZ_OBJET, fouv::pszNomDe(pcl), fouv::sTypeEnClair(pcl).pszGet());
}

// ---------------------------------------------------------------------------
// Title

void CComposanteOBJ::TitreEnCours(const wchar_t* pszTitre) {
    CFenPrincipale* pclFen = _pclGetFenCourante();
    if (!pclFen) return;
    const wchar_t* psz = pszTitre ? pszTitre : L"";
    if (_bModifImageFond(psz, pclFen)) return;
    // Character 4 first: the rest is the title as it stands (SetTitre keeps
    // the window's copy of its given title with it).
    if (psz[0] == L'\x04') {
        pclFen->SetTitre(psz + 1);
        return;
    }
    CAny clTitre;
    clTitre.__SetType(ANYTYPE_KLPSTRW);
    clTitre.SetValueFromUNICODE(psz);
    _CXErrorModule<1> clErreur;
    if (!pclFen->bSetPropriete(fouv::kPROP_TITRE, clTitre, &clErreur) && clErreur.bEstErreur()) RaiseError(&clErreur);
}

// ---------------------------------------------------------------------------
// Layouts

namespace fonctions_fen_ouvertes {
// The target of a layout function given an object: a window, or an
// internal-window control; 10142 raised for any other control.
STCibleAgencement stCiblePourAgencement(CComposanteOBJ* pclModule, CFenCommunQT* pclObjet) {
    STCibleAgencement st;
    if (!pclObjet) return st;
    if (CFenPrincipale* pclFen = pclObjet->vpclCastToFenPrincipale()) {
        st.pclFen = pclFen;
    } else if (CChampFenetreInterne* pclFI = pclObjet->vpclCastToFenetreInterne()) {
        st.pclFI = pclFI;
    } else {
        pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_NI_FENETRE_NI_FI, pszNomDe(pclObjet),
                              sTypeEnClair(pclObjet).pszGet());
    }
    return st;
}

int nAgencementEnCours(CComposanteOBJ* pclModule, const STCibleAgencement& st) {
    if (!st.bValide()) return 0;
    if (!st.bPossedeAgencements()) {
        pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_SANS_AGENCEMENT);
        return 0;
    }
    return st.nCourant() + 1;
}

void ChangeAgencement(CComposanteOBJ* pclModule, const STCibleAgencement& st, int n) {
    if (!st.bValide()) return;
    if (!st.bPossedeAgencements()) {
        pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_SANS_AGENCEMENT);
        return;
    }
    if (!st.bAgencementValide(n - 1)) {
        pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_AGENCEMENT_INVALIDE, n, st.pszNom());
        return;
    }
    if (n != st.nCourant() + 1) st.Applique(n - 1);
}
}  // namespace fonctions_fen_ouvertes

int CComposanteOBJ::FenAgencementEnCours() {
    fouv::STCibleAgencement st;
    st.pclFen = fouv::pclFenOwner();
    return fouv::nAgencementEnCours(this, st);
}

int CComposanteOBJ::FenAgencementEnCours(CFenCommunQT* pclObjet) {
    return fouv::nAgencementEnCours(this, fouv::stCiblePourAgencement(this, pclObjet));
}

void CComposanteOBJ::FenChangeAgencement(int n) {
    fouv::STCibleAgencement st;
    CObjetAPCodeOBJ* pclAppelant = OBJ_pclGetObjetCodeEnCours();
    CChampFenetreInterne* pclFI = nullptr;
    if (CChamp* pclChamp = pclAppelant ? pclAppelant->pclCastToChamp() : nullptr)
        pclChamp->bDansFenetreInterne(0, &pclFI);
    if (pclFI)
        st.pclFI = pclFI;
    else
        st.pclFen = fouv::pclFenOwner();
    fouv::ChangeAgencement(this, st, n);
}

void CComposanteOBJ::FenChangeAgencement(CFenCommunQT* pclObjet, int n) {
    fouv::ChangeAgencement(this, fouv::stCiblePourAgencement(this, pclObjet), n);
}

// ---------------------------------------------------------------------------
// Data transfer between the screen and the bound data

namespace fonctions_fen_ouvertes {
CFenPrincipale* pclFenNommee(CComposanteOBJ* pclModule, const CXYString<wchar_t>& sFenetre) {
    CFenPrincipale* pcl = pclModule->pclGetFenPrincipaleFromName(sFenetre.pszGet(), nullptr);
    if (!pcl) pclModule->RaiseError(&gstMyModuleInfo1, OBJERR_FENETRE_INCONNUE, sFenetre.pszGet() ? sFenetre.pszGet() : L"");
    return pcl;
}
}  // namespace fonctions_fen_ouvertes

void CComposanteOBJ::EcranVersFichier(CXYString<wchar_t> sFenetre, const wchar_t* pszChamp) {
    if (CFenPrincipale* pclFen = fouv::pclFenNommee(this, sFenetre))
        pclFen->bEcranVersFichier(pszChamp ? pszChamp : L"", pclGetError());
}

void CComposanteOBJ::FichierVersEcran(CXYString<wchar_t> sFenetre, const wchar_t* pszChamp) {
    if (CFenPrincipale* pclFen = fouv::pclFenNommee(this, sFenetre))
        pclFen->bFichierVersEcran(pszChamp ? pszChamp : L"", pclGetError(), fouv::kFICHIER_VERS_ECRAN);
}

void CComposanteOBJ::SourceVersEcran(CXYString<wchar_t> sFenetre, const wchar_t* pszChamp) {
    if (CFenPrincipale* pclFen = fouv::pclFenNommee(this, sFenetre))
        pclFen->bFichierVersEcran(pszChamp ? pszChamp : L"", pclGetError(), fouv::kSOURCE_VERS_ECRAN);
}

void CComposanteOBJ::ChampVersSource(CFenCommunQT* pclObjet) {
    CObjetAPCodeOBJ* pcl = pclObjet ? static_cast<CObjetAPCodeOBJ*>(pclObjet) : OBJ_pclGetObjetCodeEnCours();
    if (!pcl) return;
    if (CChamp* pclChamp = pcl->pclCastToChamp()) pclChamp->vbChampVersRubrique(0, pclGetError());
}

// ---------------------------------------------------------------------------
// The source window of an internal-window control

void CComposanteOBJ::ChangeFenetreSource(IObjetAPCode* piObjet, const wchar_t* pszFenetre) {
    CObjetAPCodeOBJ* pcl = fouv::pclObjetDeInterface(piObjet);
    CChampFenetreInterne* pclFI = pcl ? pcl->vpclCastToFenetreInterne() : nullptr;
    // A source-mode control is the source itself: it cannot show another.
    if (pclFI && !pclFI->bGetModeSource()) {
        pclFI->bChangeFenBaseExec(pszFenetre ? pszFenetre : L"", this, nullptr, pclGetError());
        return;
    }
    const wchar_t* pszNom = pcl ? fouv::pszNomDe(pcl) : (piObjet && piObjet->pszGetName() ? piObjet->pszGetName() : L"");
    RaiseError(&gstMyModuleInfo1, fouv::OBJERR_NI_FENETRE_NI_FI, pszNom, fouv::sTypeEnClair(pcl).pszGet());
}
