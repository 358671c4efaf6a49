#include "connectors/google/VisiteurJSONSetPropriete.h"

#include "base/strings/NomStandard.h"
#include "base/values/Any.h"

bool CVisiteurJSONSetPropriete::s_bEstTexte(const CAny& clValeur) {
    return clValeur.nGetTypeCode() == 16 && !clValeur.bIsNull();
}

CXYString<wchar_t> CVisiteurJSONSetPropriete::_sNomComplet() const {
    if (m_sChemin.nGetLength() == 0) return m_sMembre;
    CXYString<wchar_t> s = m_sChemin;
    s.nConcat(L".", 1);
    s.nConcat(m_sMembre);
    return s;
}

template <class F>
int CVisiteurJSONSetPropriete::_eDescend(F fnParcours) {
    if (m_nProfondeur >= nPROFONDEUR_MAX) return JSONPARCOURS_SUIVANT;
    const CXYString<wchar_t> sChemin = m_sChemin, sMembre = m_sMembre;
    if (m_sChemin.nGetLength() > 0) m_sChemin.nConcat(L".", 1);
    m_sChemin.nConcat(m_sMembre);
    m_sMembre = CXYString<wchar_t>();
    ++m_nProfondeur;
    try {
        fnParcours();
    } catch (...) {
        --m_nProfondeur;
        m_sChemin = sChemin;
        m_sMembre = sMembre;
        throw;
    }
    --m_nProfondeur;
    m_sChemin = sChemin;
    m_sMembre = sMembre;
    return JSONPARCOURS_SUIVANT;
}

int CVisiteurJSONSetPropriete::veVisiteMembre(const CNomStandard& clNom, IElementJSON&) {
    m_sMembre = clNom.pszGetNom() ? clNom.pszGetNom() : L"";
    return JSONPARCOURS_ENTRE;
}

int CVisiteurJSONSetPropriete::veVisiteObjet(IObjetJSON& clObjet) {
    return _eDescend([&] { clObjet.veParcourtMembre(*this); });
}

int CVisiteurJSONSetPropriete::veVisiteElement(IElementJSON& clElement) {
    // The element's own walk: an object in it extends the path once, through
    // veVisiteObjet (extending it here too would name "a..b").
    if (m_nProfondeur >= nPROFONDEUR_MAX) return JSONPARCOURS_SUIVANT;
    ++m_nProfondeur;
    try {
        clElement.veParcourt(*this);
    } catch (...) {
        --m_nProfondeur;
        throw;
    }
    --m_nProfondeur;
    return JSONPARCOURS_SUIVANT;
}

int CVisiteurJSONSetPropriete::veVisiteValeur(CAny& clValeur) {
    _vSetProprieteFromJSON(_sNomComplet(), clValeur);
    return JSONPARCOURS_SUIVANT;
}

int CVisiteurJSONSetPropriete::veVisiteTableau(ITableauJSON& clTableau) {
    _vSetTableauFromJSON(_sNomComplet(), clTableau);
    return JSONPARCOURS_SUIVANT;
}
