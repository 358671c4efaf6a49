#include "connectors/google/VisiteurJSONSetPropriete.h"

#include <cstring>
#include <cwchar>

#include "base/strings/NomStandard.h"
#include "base/values/Any.h"

bool CVisiteurJSONSetPropriete::s_bEstTexte(const CAny& clValeur) {
    return clValeur.nGetTypeCode() == 16 && !clValeur.bIsNull();
}

CXYString<wchar_t> CVisiteurJSONSetPropriete::s_sTexte(const CAny& clValeur) {
    CXYString<wchar_t> s;
    if (!s_bEstTexte(clValeur) || clValeur.nFillBuffer(&s) != 0) return CXYString<wchar_t>();
    const wchar_t* psz = s.pszGet();
    const int n = s.nGetLength();
    // A text with a zero character is cut there, as a copy of its start.
    if (static_cast<int>(std::wcslen(psz)) != n) return CXYString<wchar_t>(psz);
    return s;
}

CXYString<wchar_t> CVisiteurJSONSetPropriete::_sTexte(CAny& clValeur) const {
    // Only a plain wide string (no flag) is taken: its holder keeps the
    // buffer's handle, one count, in its storage (null: the empty string).
    // The value is left the empty string (a null handle).
    if (!m_bPrendTextes || clValeur.wGetType() != ANYTYPE_KLDSTRW) return s_sTexte(clValeur);
    wchar_t* pData = nullptr;
    std::memcpy(&pData, clValeur.pbyGetValeur(), sizeof pData);
    wchar_t* const pAucun = nullptr;
    std::memcpy(clValeur.pbyGetValeur(), &pAucun, sizeof pAucun);
    CXYString<wchar_t> s;
    s.Attache(pData);
    if (!pData) return s;
    // A text with a zero character is cut there, as a copy of its start.
    if (static_cast<int>(std::wcslen(s.pszGet())) != s.nGetLength()) return CXYString<wchar_t>(s.pszGet());
    return s;
}

const CXYString<wchar_t>& CVisiteurJSONSetPropriete::_sNomComplet() {
    const int nChemin = static_cast<int>(m_sChemin.size());
    // The member's name goes after the path and its dot.
    const int nDebut = nChemin > 0 ? nChemin + 1 : 0;
    const int nTotal = nDebut + m_nMembre;
    if (nTotal == 0) {
        m_sNom = CXYString<wchar_t>();
        m_bNomAvecChemin = false;
        return m_sNom;
    }
    // The name is written in place into the visitor's buffer, made private
    // first if the derived class shares the last name, and grown (its start
    // kept) if too short, with room for the usual longer names: grown name
    // by name, the buffer was reallocated several times per object.
    constexpr int kNOM_INITIAL = 32;
    if (m_sNom.nSetLength(nTotal > kNOM_INITIAL ? nTotal : kNOM_INITIAL) != 0 || !m_sNom.pGetData()) {
        m_sNom = CXYString<wchar_t>();
        m_bNomAvecChemin = false;
        return m_sNom;
    }
    wchar_t* p = m_sNom.pGetBuffer();
    // The path and its dot stay at the start of the buffer from one member
    // to the next of one object: only the member's name is written again.
    if (nChemin == 0) {
        m_bNomAvecChemin = false;
    } else if (!m_bNomAvecChemin) {
        std::wmemcpy(p, m_sChemin.data(), static_cast<size_t>(nChemin));
        p[nChemin] = L'.';
        m_bNomAvecChemin = true;
    }
    for (int i = 0; i < m_nMembre; ++i) p[nDebut + i] = m_pszMembre[i];
    m_sNom.SetUtilLength(nTotal);
    return m_sNom;
}

template <class F>
int CVisiteurJSONSetPropriete::_eDescend(F fnParcours) {
    if (m_nProfondeur >= nPROFONDEUR_MAX) return JSONPARCOURS_SUIVANT;
    // The path grows in place by the member's name and is cut back after.
    const size_t nChemin = m_sChemin.size();
    const wchar_t* pszMembre = m_pszMembre;
    const int nMembre = m_nMembre;
    try {
        if (nChemin > 0) m_sChemin.push_back(L'.');
        if (m_pszMembre) m_sChemin.append(m_pszMembre, static_cast<size_t>(m_nMembre));
    } catch (...) {
        m_sChemin.resize(nChemin);
        throw;
    }
    m_bNomAvecChemin = false;
    m_pszMembre = nullptr;
    m_nMembre = 0;
    ++m_nProfondeur;
    const auto Restaure = [&] {
        --m_nProfondeur;
        m_sChemin.resize(nChemin);
        m_pszMembre = pszMembre;
        m_nMembre = nMembre;
        m_bNomAvecChemin = false;
    };
    try {
        fnParcours();
    } catch (...) {
        Restaure();
        throw;
    }
    Restaure();
    return JSONPARCOURS_SUIVANT;
}

int CVisiteurJSONSetPropriete::veVisiteMembre(const CNomStandard& clNom, IElementJSON&) {
    m_pszMembre = clNom.pszGetNom();
    m_nMembre = m_pszMembre ? static_cast<int>(std::wcslen(m_pszMembre)) : 0;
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
