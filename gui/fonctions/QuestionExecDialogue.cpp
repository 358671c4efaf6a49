// The execution-time question as the displaying code takes it: the dialog
// packed into one value object of the virtual machine for the project's own
// question window (CQuestionExec::InitParamVariantDialogue), and what the
// standard dialog needs for its input (GetInformationSaisie). Both rest on
// the input's kind and mask from the variable's type (gui/application/
// QuestionExec.cpp) and on the edit control a description may hold; they
// live here, beside the question window's code, because they use the edit
// control and the question window's context.
#include "gui/application/QuestionExec.h"

#include <cstdint>

#include "base/abi/IKLVariable.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "base/strings/kldstr.h"
#include "gui/application/Exe.h"
#include "gui/fonctions/QuestionKorvan.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

// A namespace of its own: the area may be compiled as one unit.
namespace kvquestionexec {

void _Texte16(CAny* pcl, const wchar_t* psz) {
    pcl->__SetType(ANYTYPE_KLDSTRW, 0);
    pcl->SetValueFromUNICODE(psz ? psz : L"");
}

// A member with a copy of the value. With a holder the member is handed to
// it (what it held is released); otherwise the member goes.
void _VarAddAny(IObjetAny* piObjet, const wchar_t* pszNom, const CAny& clValeur, IMembreObjetAny** ppiTenue) {
    if (!piObjet) return;
    CXErrorModule clErreur;
    IMembreObjetAny* pi = piObjet->vpiAjouteMembre(pszNom, &clErreur);
    if (!pi) return;
    pi->vbSetValeur(&clValeur, &clErreur);
    if (ppiTenue) {
        if (*ppiTenue) (*ppiTenue)->vRelease();
        *ppiTenue = pi;
    } else {
        pi->vRelease();
    }
}

void _VarAddStr(IObjetAny* piObjet, const wchar_t* pszNom, const wchar_t* pszValeur) {
    CAny cl;
    _Texte16(&cl, pszValeur);
    _VarAddAny(piObjet, pszNom, cl, nullptr);
}

void _VarAddInt(IObjetAny* piObjet, const wchar_t* pszNom, int32_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4, 0);
    cl.SetValue(&n);
    _VarAddAny(piObjet, pszNom, cl, nullptr);
}

// A member that is itself a new object, answered with one reference.
IObjetAny* _piVarAddMember(IObjetAny* piObjet, const wchar_t* pszNom) {
    if (!piObjet) return nullptr;
    CXErrorModule clErreur;
    IMembreObjetAny* pi = piObjet->vpiAjouteMembre(pszNom, &clErreur);
    if (!pi) return nullptr;
    IObjetAny* piNouveau = pi->vpiDevientObjet(&clErreur);
    pi->vRelease();
    return piNouveau;
}

// Appends an element to an array member and makes it a new object,
// answered with one reference.
IObjetAny* _piVarTableauAddLigne(IMembreObjetAny* piTableau) {
    if (!piTableau) return nullptr;
    CXErrorModule clErreur;
    IMembreObjetAny* piElement = piTableau->vpiAjouteElement(&clErreur);
    if (!piElement) return nullptr;
    IObjetAny* pi = piElement->vpiDevientObjet(&clErreur);
    piElement->vRelease();
    return pi;
}

// The variable's type code (low byte), 0 without a variable.
unsigned _nTypeVariable(IKLVariable* pi) { return pi ? static_cast<unsigned>(pi->wGetType() & 0xFF) : 0; }

}  // namespace kvquestionexec

using namespace kvquestionexec;

CSaisie* CQuestionExec::_pclCreeChampSaisie() const {
    if (m_clDescription.m_nTypeChampSaisie != 2 || m_clDescription.m_clDescriptionChampSaisie.nGetSize() == 0)
        return nullptr;
    auto* pcl = new CSaisie;
    if (pcl->hResInit() < 0) {
        pcl->nRelease();
        return nullptr;
    }
    try {
        pcl->xFromBuffer(&m_clDescription.m_clDescriptionChampSaisie);
    } catch (CXError&) {
        pcl->nRelease();
        return nullptr;
    }
    return pcl;
}

void CQuestionExec::GetInformationSaisie(IVM* piVM, const CAny* pclMasque, ETYPESAISIE* peType, CTString* psMasque,
                                         bool* pbMotDePasse, bool* pbOrthographe, int* pnBoutonEfface) const {
    const unsigned nType = _nTypeVariable(m_piVariable);
    *peType = eGetTypeSaisieFromTYpVar(nType, nullptr);
    psMasque->Set(L"");
    CAny clMasque;
    CTString sFormat;
    if (bAvecMasque(pclMasque, piVM, *peType, nType, &clMasque, &sFormat, nullptr)) {
        CXYString<wchar_t> s;
        if (clMasque.__nFillString(s, nullptr) < 100 && s.pszGet()) psMasque->Set(s.pszGet());
    }
    *pbMotDePasse = false;
    *pbOrthographe = false;
    *pnBoutonEfface = 0;
    if (CSaisie* pcl = _pclCreeChampSaisie()) {
        *pbMotDePasse = pcl->bPassword();
        *pbOrthographe = pcl->bGetVerifieOrthographe();
        *pnBoutonEfface = pcl->nGetBoutonSuppression();
        pcl->nRelease();
    }
}

void CQuestionExec::InitParamVariantDialogue(IVM* piVM, const STContexteKorvanQuestion* pstContexte, CAny* pclValeur,
                                             IMembreObjetAny** ppiValeur) const {
    IGlobalFactory* piFactory = CInformationDLL::ms_piGlobalFactory;
    CXErrorModule clErreur;
    IObjetAny* piDialogue = piFactory ? piFactory->piCreeObjetAny(&clErreur) : nullptr;
    if (!piDialogue) return;
    pclValeur->__SetType(ANYTYPE_KLOBJET_ANY, 0);
    pclValeur->SetValue(piDialogue);  // the value takes its own reference

    _VarAddStr(piDialogue, L"titre", m_clDescription.m_sTitre.pszGet());
    _VarAddStr(piDialogue, L"message", m_clDescription.m_sMessage.pszGet());
    _VarAddInt(piDialogue, L"boutonParDefaut", m_clDescription.m_nBoutonDefaut + 1);
    _VarAddInt(piDialogue, L"boutonAnnulation", m_clDescription.m_nBoutonAnnulation + 1);
    _VarAddInt(piDialogue, L"type", static_cast<int32_t>(dwGetType()));
    _VarAddStr(piDialogue, L"image", m_clDescription.m_sImage.pszGet());
    _VarAddInt(piDialogue, L"delaisAvantFermeture", CExe::snGetDelaiBoiteCourante());
    if (IMembreObjetAny* piTableau = piDialogue->vpiAjouteMembre(L"tabBouton", &clErreur)) {
        for (int i = 0; i < nGetNbBouton(); ++i) {
            IObjetAny* piBouton = _piVarTableauAddLigne(piTableau);
            if (!piBouton) break;
            _VarAddStr(piBouton, L"lib", pszGetLibelleBouton(i));
            _VarAddInt(piBouton, L"val", nGetValeurBouton(i));
            piBouton->vRelease();
        }
        piTableau->vRelease();
    }

    const bool bSaisieDemandee = pstContexte && pstContexte->bSaisieSansVariable;
    if (m_piVariable || bSaisieDemandee) {
        if (IObjetAny* piSaisie = _piVarAddMember(piDialogue, L"saisie")) {
            const unsigned nType = _nTypeVariable(m_piVariable);
            if (m_piVariable && nType == ANYTYPE_KLBOOL) {
                // A check box.
                _VarAddInt(piSaisie, L"type", 5);
                _VarAddStr(piSaisie, L"libelleOptionnel",
                           pstContexte ? pstContexte->sLibelleOptionnel.pszGet() : L"");
            } else {
                int bPleineLargeur = 1;
                const ETYPESAISIE eType = eGetTypeSaisieFromTYpVar(nType, &bPleineLargeur);
                _VarAddInt(piSaisie, L"type", eType);
                CAny clMasque;
                CTString sFormat;
                const bool bMasque = bAvecMasque(pstContexte ? pstContexte->pclMasqueSaisie : nullptr, piVM, eType,
                                                 nType, &clMasque, &sFormat, &bPleineLargeur);
                int bEffacementAuto = eType == TYPESAISIE_TEXTE ? 0 : 1;
                if (CSaisie* pclChamp = _pclCreeChampSaisie()) {
                    CAny clTaille;
                    int32_t nTaille = 0;
                    try {
                        pclChamp->xGet_PropTaille(&clTaille, nullptr);
                        nTaille = static_cast<int32_t>(nGetI8FromCAny(clTaille));
                    } catch (CXError&) {
                    }
                    if (nTaille > 0) {
                        _VarAddInt(piSaisie, L"tailleSaisie", nTaille);
                        bPleineLargeur = 0;
                    }
                    bEffacementAuto = pclChamp->bGetEffacementAuto() ? 1 : 0;
                    pclChamp->nRelease();
                }
                _VarAddInt(piSaisie, L"effacementAutomatique", bEffacementAuto);
                _VarAddInt(piSaisie, L"adapteLargeur", bPleineLargeur == 0 ? 1 : 0);
                if (bMasque) _VarAddAny(piSaisie, L"masqueSaisie", clMasque, nullptr);
                if (sFormat.nTaille() > 0) _VarAddStr(piSaisie, L"formatMemorise", sFormat.pszGet());
                _VarAddInt(piSaisie, L"utiliseTouteLaLargeur", bPleineLargeur);
            }
            if (ppiValeur && m_piVariable) {
                // The variable's value; an error reading it is dropped.
                CAny clValeurVariable;
                CXErrorModule clErreurLecture;
                try {
                    m_piVariable->bLitValeur(&clValeurVariable, &clErreurLecture);
                } catch (CXError&) {
                }
                _VarAddAny(piSaisie, L"valeur", clValeurVariable, ppiValeur);
            }
            piSaisie->vRelease();
        }
    }
    piDialogue->vRelease();
}
