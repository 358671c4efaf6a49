// The visitors that extract the translatable texts of a window into a
// builder, or replace them by the translations of a block.
#include "gui/objet/VisiteurTraduction.h"

#include <string>

#include "base/abi/IBlocTraduction.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// "full name:number"; false when the full name is empty.
bool bIdentifiantTraduction(CObjetAPCodeOBJ* pclObjet, int nNumero, CTString* psIdentifiant) {
    CTString sNom;
    pclObjet->vGetNomCompletPourTrad(sNom);
    // Without a name the identifier would be only ":" and a number, which every unnamed object
    // would share.
    if (!sNom.pszGet() || !*sNom.pszGet()) return false;
    // For an object named FEN.CHAMP and number 16 this gives "FEN.CHAMP:16".
    const std::wstring s = std::wstring(sNom.pszGet()) + L":" + std::to_wstring(nNumero);
    psIdentifiant->Set(s.c_str());
    return true;
}

}  // namespace

bool _bGetIdentPropEtVal(CObjetAPCodeOBJ* pclObjet, int nPropriete, CTString* psIdentifiant, CTString* psTexte) {
    // Both outputs are emptied first and filled only after the last test, so a caller never sees
    // an identifier without its text.
    psIdentifiant->Set(L"");
    psTexte->Set(L"");
    if (!pclObjet) return false;
    CTString sIdentifiant;
    if (!bIdentifiantTraduction(pclObjet, nPropriete, &sIdentifiant)) return false;
    CAny clValeur;
    // A property the object does not have only ends the extraction with false; another error
    // thrown by its getter passes through to the visitor's caller.
    if (!pclObjet->bGetPropriete(nPropriete, &clValeur, nullptr)) return false;
    // Work area for the conversion. psz may point into it or into clValeur, so both stay alive
    // until psTexte has taken the text.
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    if (!nOk || !psz || !*psz) return false;
    psIdentifiant->Set(sIdentifiant.pszGet());
    psTexte->Set(psz);
    return true;
}

bool _bGetIdentAttEtVal(CObjetAPCodeOBJ* pclObjet, ISetGetLibML* piAttribut, CTString* psIdentifiant,
                        CTString* psTexte) {
    psIdentifiant->Set(L"");
    psTexte->Set(L"");
    if (!pclObjet || !piAttribut) return false;
    // The text is tested before the name is built, so an empty attribute costs no name lookup.
    const wchar_t* psz = piAttribut->pszGetChaine();
    if (!psz || !*psz) return false;
    CTString sIdentifiant;
    if (!bIdentifiantTraduction(pclObjet, piAttribut->nGetIdentifant(), &sIdentifiant)) return false;
    psIdentifiant->Set(sIdentifiant.pszGet());
    psTexte->Set(psz);
    return true;
}

// ---------------------------------------------------------------------------

CVisiteurTradExtration::CVisiteurTradExtration(IConstruitBlocTraduction* piConstructeur)
    : m_piConstructeur(piConstructeur) {
    // A null builder is accepted: no reference is taken and the visits do nothing.
    if (m_piConstructeur) m_piConstructeur->AddRef();
}

CVisiteurTradExtration::~CVisiteurTradExtration() {
    if (m_piConstructeur) m_piConstructeur->Release();
}

void CVisiteurTradExtration::vVisite(CObjetAPCodeOBJ* pclObjet, int nPropriete) {
    CTString sIdentifiant, sTexte;
    // The builder is tested first, so without one the property is not even read.
    if (m_piConstructeur && _bGetIdentPropEtVal(pclObjet, nPropriete, &sIdentifiant, &sTexte))
        m_piConstructeur->AjouteTraduction(sIdentifiant.pszGet(), sTexte.pszGet());
}

void CVisiteurTradExtration::vVisiteAtt(CObjetAPCodeOBJ* pclObjet, ISetGetLibML* piAttribut) {
    CTString sIdentifiant, sTexte;
    if (m_piConstructeur && _bGetIdentAttEtVal(pclObjet, piAttribut, &sIdentifiant, &sTexte))
        m_piConstructeur->AjouteTraduction(sIdentifiant.pszGet(), sTexte.pszGet());
}

CVisiteurTradModifieFen::CVisiteurTradModifieFen(IBlocTraduction* piBloc) : m_piBloc(piBloc) {
    if (m_piBloc) m_piBloc->AddRef();
}

CVisiteurTradModifieFen::~CVisiteurTradModifieFen() {
    if (m_piBloc) m_piBloc->Release();
}

void CVisiteurTradModifieFen::vVisite(CObjetAPCodeOBJ* pclObjet, int nPropriete) {
    CTString sIdentifiant, sTexte;
    if (!m_piBloc || !_bGetIdentPropEtVal(pclObjet, nPropriete, &sIdentifiant, &sTexte)) return;
    const wchar_t* pszTraduit = nullptr;
    // No translation, or a null one, leaves the property with its current text.
    if (!m_piBloc->bTraduit(sIdentifiant.pszGet(), sTexte.pszGet(), &pszTraduit) || !pszTraduit) return;
    CAny clValeur;
    SetCAnyTexte(&clValeur, pszTraduit);
    // The result is ignored, so a property that refuses the write keeps its text and the visit of
    // the others can go on. pclObjet cannot be null here, because _bGetIdentPropEtVal returned
    // true.
    pclObjet->bSetPropriete(nPropriete, clValeur, nullptr);
}

void CVisiteurTradModifieFen::vVisiteAtt(CObjetAPCodeOBJ* pclObjet, ISetGetLibML* piAttribut) {
    CTString sIdentifiant, sTexte;
    if (!m_piBloc || !_bGetIdentAttEtVal(pclObjet, piAttribut, &sIdentifiant, &sTexte)) return;
    const wchar_t* pszTraduit = nullptr;
    // The attribute takes the text directly, without a CAny or a property number. piAttribut was
    // already checked by _bGetIdentAttEtVal.
    if (m_piBloc->bTraduit(sIdentifiant.pszGet(), sTexte.pszGet(), &pszTraduit) && pszTraduit)
        piAttribut->SetChaine(pszTraduit);
}
