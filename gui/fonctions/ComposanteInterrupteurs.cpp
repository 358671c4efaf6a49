// The language's functions on the options of check boxes and radio buttons:
// adding, inserting, deleting and counting options at run time. The radio
// buttons share the check box's option list, so both families run the same
// path over CInterrupteur; they differ only in the error a wrong control
// raises (10644 for the check box functions, 10645 for the radio button
// ones), and both accept both kinds of control. Options count from 1 in the
// language and from 0 in the control.
#include <algorithm>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Interrupteur.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace fonctions_interrupteurs {
constexpr unsigned OBJERR_HORS_LIMITES = 10015;        // an option number outside 1..count (number, name, count)
constexpr unsigned OBJERR_PAS_INTERRUPTEUR = 10644;    // a check box function on another control (name, type)
constexpr unsigned OBJERR_PAS_SELECTEUR = 10645;       // a radio button function on another control (name, type)
constexpr unsigned OBJERR_DERNIERE_OPTION = 10646;     // the only option deleted (type, options kept)

// Check boxes (5) and radio buttons (6).
constexpr int kID_INTERRUPTEUR = 5;
constexpr int kID_SELECTEUR = 6;

CObjetAPCodeOBJ* pclObjetDe(CFenCommunQT* pclObjet) {
    return pclObjet ? dynamic_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(pclObjet)) : nullptr;
}

const wchar_t* pszNom(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}
}  // namespace fonctions_interrupteurs

namespace fint = fonctions_interrupteurs;

// ---------------------------------------------------------------------------
// The shared path

CInterrupteur* CComposanteOBJ::_pclGetInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur) {
    CObjetAPCodeOBJ* pcl = fint::pclObjetDe(pclObjet);
    const int nId = pcl ? pcl->nGetIDObjet() : 0;
    CInterrupteur* pclInterrupteur = nullptr;
    if (nId == fint::kID_INTERRUPTEUR || nId == fint::kID_SELECTEUR) pclInterrupteur = pcl->vpclCastToChampInterrupteur();
    if (pclInterrupteur) return pclInterrupteur;
    const CTString sType = pcl ? pcl->clGetNomType() : CTString();
    RaiseError(&gstMyModuleInfo1, nErreur, fint::pszNom(pcl), sType.pszGet() ? sType.pszGet() : L"");
    return nullptr;
}

int CComposanteOBJ::_nAjouteOptionInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur, const wchar_t* pszLibelle,
                                               const wchar_t* pszSousLibelle, const wchar_t* pszImage) {
    CInterrupteur* pcl = _pclGetInterrupteur(pclObjet, nErreur);
    if (!pcl) return -1;
    pcl->AjouteOptionEtendue(pszLibelle, pszSousLibelle, pszImage);
    return pcl->nGetNbOption();
}

int CComposanteOBJ::_nInsereOptionInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur, int nPosition,
                                               const wchar_t* pszLibelle, const wchar_t* pszSousLibelle,
                                               const wchar_t* pszImage) {
    CInterrupteur* pcl = _pclGetInterrupteur(pclObjet, nErreur);
    if (!pcl) return -1;
    // Position - 1, kept within 0..count (a position past the end appends);
    // compared before subtracting so that the lowest integer cannot wrap.
    const int nIndice = nPosition < 1 ? 0 : std::min(nPosition - 1, pcl->nGetNbOption());
    pcl->InsereOptionEtendue(nIndice, true, pszLibelle, pszSousLibelle, pszImage);
    return nIndice + 1;
}

void CComposanteOBJ::_SupprimeOptionInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur, int nPosition) {
    CInterrupteur* pcl = _pclGetInterrupteur(pclObjet, nErreur);
    if (!pcl) return;
    const int nOptions = pcl->nGetNbOption();
    if (nPosition < 1 || nPosition > nOptions) {
        pclGetError()->SetUserError(&gstMyModuleInfo1, fint::OBJERR_HORS_LIMITES, nPosition, fint::pszNom(pcl),
                                    nOptions);
        return;
    }
    if (nOptions < 2) {
        const CTString sType = pcl->clGetNomType();
        pclGetError()->SetUserError(&gstMyModuleInfo1, fint::OBJERR_DERNIERE_OPTION,
                                    sType.pszGet() ? sType.pszGet() : L"", 1);
        return;
    }
    // Hidden first (radio buttons move their choice off it), then removed,
    // the others renumbered and the control laid out again.
    pcl->bSupprimeOption(nPosition - 1, true);
}

int CComposanteOBJ::_nOccurrenceInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur) {
    CInterrupteur* pcl = _pclGetInterrupteur(pclObjet, nErreur);
    return pcl ? pcl->nGetNbOption() : -1;
}

// ---------------------------------------------------------------------------
// Check box functions

int CComposanteOBJ::InterrupteurAjoute(CFenCommunQT* pclObjet, const wchar_t* pszLibelle,
                                       const wchar_t* pszSousLibelle, const wchar_t* pszImage) {
    return _nAjouteOptionInterrupteur(pclObjet, fint::OBJERR_PAS_INTERRUPTEUR, pszLibelle, pszSousLibelle, pszImage);
}

int CComposanteOBJ::InterrupteurInsere(CFenCommunQT* pclObjet, int nPosition, const wchar_t* pszLibelle,
                                       const wchar_t* pszSousLibelle, const wchar_t* pszImage) {
    return _nInsereOptionInterrupteur(pclObjet, fint::OBJERR_PAS_INTERRUPTEUR, nPosition, pszLibelle, pszSousLibelle,
                                      pszImage);
}

void CComposanteOBJ::InterrupteurSupprime(CFenCommunQT* pclObjet, int nPosition) {
    _SupprimeOptionInterrupteur(pclObjet, fint::OBJERR_PAS_INTERRUPTEUR, nPosition);
}

int CComposanteOBJ::InterrupteurOccurrence(CFenCommunQT* pclObjet) {
    return _nOccurrenceInterrupteur(pclObjet, fint::OBJERR_PAS_INTERRUPTEUR);
}

// ---------------------------------------------------------------------------
// Radio button functions

int CComposanteOBJ::SelecteurAjoute(CFenCommunQT* pclObjet, const wchar_t* pszLibelle, const wchar_t* pszSousLibelle,
                                    CXYString<wchar_t> sImage) {
    return _nAjouteOptionInterrupteur(pclObjet, fint::OBJERR_PAS_SELECTEUR, pszLibelle, pszSousLibelle,
                                      sImage.pszGet());
}

int CComposanteOBJ::SelecteurInsere(CFenCommunQT* pclObjet, int nPosition, const wchar_t* pszLibelle,
                                    const wchar_t* pszSousLibelle, const wchar_t* pszImage) {
    return _nInsereOptionInterrupteur(pclObjet, fint::OBJERR_PAS_SELECTEUR, nPosition, pszLibelle, pszSousLibelle,
                                      pszImage);
}

void CComposanteOBJ::SelecteurSupprime(CFenCommunQT* pclObjet, int nPosition) {
    _SupprimeOptionInterrupteur(pclObjet, fint::OBJERR_PAS_SELECTEUR, nPosition);
}

int CComposanteOBJ::SelecteurOccurrence(CFenCommunQT* pclObjet) {
    return _nOccurrenceInterrupteur(pclObjet, fint::OBJERR_PAS_SELECTEUR);
}
