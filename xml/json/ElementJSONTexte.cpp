// The element's JSON text through the module's element writer, and that
// writer's walk.
#include "xml/json/ElementJSON.h"
#include "xml/json/GenerateurJSON.h"

// Answers false only when the walk ends with code 3; sTexte then keeps the text it had before the
// call.
bool CElementJSON::vbGetJSON(CXYString<char>& sTexte, CXError* pclErreur) {
    CGenerateurElementJSON clGenerateur(pclErreur, false);
    if (clGenerateur.eEcrit(*this) == 3) return false;
    sTexte = clGenerateur._sGetTexte();
    return true;
}

int CGenerateurElementJSON::veVisiteObjet(CObjetJSON& clObjet) {
    // _nOuvre writes the bracket and answers the first-item flag of the surrounding container,
    // kept in the entry until the closing. The members are not visited here: eEcrit takes them
    // from the stack, so a deep tree does not deepen the calls.
    m_tabOuverts.push_back({&clObjet, nullptr, 0, _nOuvre('{')});
    return 2;
}

int CGenerateurElementJSON::veVisiteTableau(CTableauJSON& clTableau) {
    m_tabOuverts.push_back({nullptr, &clTableau, 0, _nOuvre('[')});
    return 2;
}

int CGenerateurElementJSON::veVisiteMembre(CMembreJSON& clMembre) {
    _AjouteMembre(clMembre.pszGetNom(), clMembre.nGetLongueurNom());
    return 2;
}

int CGenerateurElementJSON::veVisiteElement(CElementJSON&) {
    _AjouteElement();
    return 2;
}

int CGenerateurElementJSON::_eVisite(CElementJSON& clElement) {
    if (CObjetJSON* pclObjet = clElement.pclGetObjet()) return veVisiteObjet(*pclObjet);
    if (CTableauJSON* pclTableau = clElement.pclGetTableau()) return veVisiteTableau(*pclTableau);
    return veVisiteValeur(clElement.pclGetValeur());
}

int CGenerateurElementJSON::eEcrit(CElementJSON& clElement) {
    m_tabOuverts.clear();
    if (_eVisite(clElement) == 3) return 3;
    // Each turn writes one item of the innermost open container, or closes that container when
    // pclGetMembre or pclGetElement answers null past its last item. An empty container is thus
    // closed on its first turn.
    while (!m_tabOuverts.empty()) {
        STOuvert& o = m_tabOuverts.back();
        CElementJSON* pclSuivant = nullptr;
        if (o.pclObjet) {
            if (CMembreJSON* pclMembre = o.pclObjet->pclGetMembre(o.nSuivant)) {
                veVisiteMembre(*pclMembre);
                pclSuivant = pclMembre->pclGetValeur();
            }
        } else if ((pclSuivant = o.pclTableau->pclGetElement(o.nSuivant)) != nullptr) {
            veVisiteElement(*pclSuivant);
        }
        if (!pclSuivant) {
            // pop_back ends the life of the entry o refers to, so the bracket and the flag are
            // copied out first.
            const char cFerme = o.pclObjet ? '}' : ']';
            const uint32_t nPremier = o.nPremier;
            m_tabOuverts.pop_back();
            _Ferme(cFerme, nPremier);
            continue;
        }
        ++o.nSuivant;  // before the visit: it may grow the stack and move o
        if (_eVisite(*pclSuivant) == 3) return 3;
    }
    return 1;
}
