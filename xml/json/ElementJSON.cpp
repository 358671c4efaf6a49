#include "xml/json/ElementJSON.h"

#include <new>
#include <utility>

#include "base/text/STRLocale.h"

// ---------------------------------------------------------------------------
// Releases without recursion

namespace {
// The nodes waiting for their count to be dropped while a release is under
// way on this thread; null when none is.
thread_local std::vector<CAddRefRelease*>* tl_pEnAttente = nullptr;
}  // namespace

void JSON_LibereNoeud(CAddRefRelease* pclNoeud) {
    if (!pclNoeud) return;
    if (tl_pEnAttente) {
        // A destructor further up this thread's stack: leave it to its loop.
        tl_pEnAttente->push_back(pclNoeud);
        return;
    }
    std::vector<CAddRefRelease*> tabEnAttente;
    tl_pEnAttente = &tabEnAttente;
    pclNoeud->Release();
    while (!tabEnAttente.empty()) {
        CAddRefRelease* p = tabEnAttente.back();
        tabEnAttente.pop_back();
        p->Release();
    }
    tl_pEnAttente = nullptr;
}

// ---------------------------------------------------------------------------
// Walks without recursion

namespace {

// One open container of a walk: an object whose members or an array whose
// elements are being visited.
struct STCadreParcours {
    CObjetJSON* pclObjet;
    CTableauJSON* pclTableau;
    int nSuivant;
};

// The walk of a container whose visit answered 2, or of an element: runs
// the steps of the recursive definition with an explicit stack. bDepuisElement
// starts by visiting the element itself; otherwise the walk starts inside the
// given object or array.
class CParcoursJSON {
public:
    explicit CParcoursJSON(CVisiteurJSON& clVisiteur) : m_clVisiteur(clVisiteur) {}

    int eElement(CElementJSON& clElement) {
        int e = 0;
        if (!_bEntre(clElement, e)) return e;
        return _eBoucle();
    }
    int eMembres(CObjetJSON& clObjet) {
        m_tabCadres.push_back({&clObjet, nullptr, 0});
        return _eBoucle();
    }
    int eElements(CTableauJSON& clTableau) {
        m_tabCadres.push_back({nullptr, &clTableau, 0});
        return _eBoucle();
    }

private:
    // Visits an element: true when it is a container to enter (its frame
    // pushed), false with its walk's code otherwise.
    bool _bEntre(CElementJSON& clElement, int& eResultat) {
        if (CObjetJSON* pclObjet = clElement.pclGetObjet()) {
            eResultat = m_clVisiteur.veVisiteObjet(*pclObjet);
            if (eResultat != JSONPARCOURS_ENTRE) return false;
            m_tabCadres.push_back({pclObjet, nullptr, 0});
            return true;
        }
        if (CTableauJSON* pclTableau = clElement.pclGetTableau()) {
            eResultat = m_clVisiteur.veVisiteTableau(*pclTableau);
            if (eResultat != JSONPARCOURS_ENTRE) return false;
            m_tabCadres.push_back({nullptr, pclTableau, 0});
            return true;
        }
        eResultat = m_clVisiteur.veVisiteValeur(clElement.pclGetValeur());
        return false;
    }

    int _eBoucle() {
        while (!m_tabCadres.empty()) {
            STCadreParcours& c = m_tabCadres.back();
            CElementJSON* pclValeur = nullptr;
            int eVisite;
            if (c.pclObjet) {
                CMembreJSON* pclMembre = c.pclObjet->pclGetMembre(c.nSuivant);
                if (!pclMembre) {
                    // All members done: the container's walk gives 1.
                    m_tabCadres.pop_back();
                    if (!_bRemonte(JSONPARCOURS_SUIVANT)) return m_eFin;
                    continue;
                }
                ++c.nSuivant;
                eVisite = m_clVisiteur.veVisiteMembre(*pclMembre);
                pclValeur = pclMembre->pclGetValeur();
            } else {
                CElementJSON* pclElement = c.pclTableau->pclGetElement(c.nSuivant);
                if (!pclElement) {
                    m_tabCadres.pop_back();
                    if (!_bRemonte(JSONPARCOURS_SUIVANT)) return m_eFin;
                    continue;
                }
                ++c.nSuivant;
                eVisite = m_clVisiteur.veVisiteElement(*pclElement);
                pclValeur = pclElement;
            }
            if (eVisite == JSONPARCOURS_SUIVANT) continue;
            if (eVisite != JSONPARCOURS_ENTRE) {
                // 0 abandons; any other code stops.
                return eVisite == JSONPARCOURS_ABANDON ? JSONPARCOURS_ABANDON : JSONPARCOURS_STOP;
            }
            int e = 0;
            if (_bEntre(*pclValeur, e)) continue;
            if (!_bAppliqueAuParent(e)) return m_eFin;
        }
        return m_eFin;
    }

    // A container's walk ended with eResultat: it is the result of the walk
    // of the element that held it, handed to the enclosing container (or the
    // final result). False when the whole walk is over (m_eFin set).
    bool _bRemonte(int eResultat) {
        if (m_tabCadres.empty()) {
            m_eFin = eResultat;
            return false;
        }
        return _bAppliqueAuParent(eResultat);
    }

    // The walk of a member's value or an array's element gave eResultat:
    // 1 and 2 go on; 3 stops everything with 3; anything else with 0.
    bool _bAppliqueAuParent(int eResultat) {
        if (eResultat == JSONPARCOURS_SUIVANT || eResultat == JSONPARCOURS_ENTRE) return true;
        m_eFin = eResultat == JSONPARCOURS_STOP ? JSONPARCOURS_STOP : JSONPARCOURS_ABANDON;
        return false;
    }

    CVisiteurJSON& m_clVisiteur;
    std::vector<STCadreParcours> m_tabCadres;
    int m_eFin = JSONPARCOURS_SUIVANT;
};

}  // namespace

// ---------------------------------------------------------------------------
// CIVisiteurJSON

int CIVisiteurJSON::veVisiteValeur(CAny* pclValeur) {
    if (pclValeur) return m_piVisiteur->veVisiteValeur(*pclValeur);
    CAny clVide;
    return m_piVisiteur->veVisiteValeur(clVide);
}
int CIVisiteurJSON::veVisiteObjet(CObjetJSON& clObjet) { return m_piVisiteur->veVisiteObjet(clObjet); }
int CIVisiteurJSON::veVisiteMembre(CMembreJSON& clMembre) {
    return m_piVisiteur->veVisiteMembre(clMembre.clGetNom(), *clMembre.pclGetValeur());
}
int CIVisiteurJSON::veVisiteTableau(CTableauJSON& clTableau) { return m_piVisiteur->veVisiteTableau(clTableau); }
int CIVisiteurJSON::veVisiteElement(CElementJSON& clElement) { return m_piVisiteur->veVisiteElement(clElement); }

// ---------------------------------------------------------------------------
// CElementJSON

CElementJSON::CElementJSON(CObjetJSON* pclObjet) : m_eType(JSONTYPE_OBJET) { m_pclObjet = pclObjet; }
CElementJSON::CElementJSON(CTableauJSON* pclTableau) : m_eType(JSONTYPE_TABLEAU) { m_pclTableau = pclTableau; }

CElementJSON::~CElementJSON() { _LibereContenu(); }

void CElementJSON::_LibereContenu() {
    switch (m_eType) {
    case JSONTYPE_OBJET:
        JSON_LibereNoeud(m_pclObjet);
        break;
    case JSONTYPE_TABLEAU:
        JSON_LibereNoeud(m_pclTableau);
        break;
    default:
        if (m_pclValeur == &m_clValeurLocale) {
            // Emptied in place.
            m_clValeurLocale.~CAny();
            new (&m_clValeurLocale) CAny;
        } else {
            delete m_pclValeur;
        }
        break;
    }
    m_eType = JSONTYPE_VALEUR;
    m_pclValeur = nullptr;
}

void CElementJSON::vConstruitValeur(const CAny& clValeur) {
    CAny* pclCopie = nullptr;
    if (!clValeur.bIsNull()) {
        // Copied before the old content goes: the value may live in it.
        pclCopie = new CAny;
        clValeur.Duplique(pclCopie);
    }
    _LibereContenu();
    m_pclValeur = pclCopie;
}

IObjetJSON* CElementJSON::vpiGetObjet() {
    if (m_eType != JSONTYPE_OBJET) return nullptr;
    m_pclObjet->AddRef();
    return m_pclObjet;
}

IObjetJSON* CElementJSON::vpiConstruitObjet() {
    auto* pclObjet = new CObjetJSON;
    _LibereContenu();
    m_eType = JSONTYPE_OBJET;
    m_pclObjet = pclObjet;
    pclObjet->AddRef();
    return pclObjet;
}

ITableauJSON* CElementJSON::vpiGetTableau() {
    if (m_eType != JSONTYPE_TABLEAU) return nullptr;
    m_pclTableau->AddRef();
    return m_pclTableau;
}

ITableauJSON* CElementJSON::vpiConstruitTableau() {
    auto* pclTableau = new CTableauJSON;
    _LibereContenu();
    m_eType = JSONTYPE_TABLEAU;
    m_pclTableau = pclTableau;
    pclTableau->AddRef();
    return pclTableau;
}

bool CElementJSON::vbNull() {
    if (m_eType != JSONTYPE_VALEUR) return false;
    return !m_pclValeur || m_pclValeur->bIsNull();
}

int CElementJSON::eParcourt(CVisiteurJSON& clVisiteur) { return CParcoursJSON(clVisiteur).eElement(*this); }

int CElementJSON::veParcourt(IVisiteurJSON& clVisiteur) {
    CIVisiteurJSON clAdaptateur(&clVisiteur);
    return eParcourt(clAdaptateur);
}

// ---------------------------------------------------------------------------
// Names and members

CNomMembreJSON::CNomMembreJSON(const wchar_t* pszNom) : m_sNom(pszNom ? pszNom : L"") {
    m_pszNom = m_sNom.c_str();
}

void CNomMembreJSON::__vConstruitNomStandard() const {
    const int n = static_cast<int>(m_sNom.size());
    m_sNomStandard.clear();
    if (n > 0) {
        const int nTaille = STR_nMapStringEx(3, nullptr, 0, m_sNom.c_str(), n);
        if (nTaille > 0) {
            m_sNomStandard.resize(static_cast<size_t>(nTaille));
            const int k = STR_nMapStringEx(3, m_sNomStandard.data(), nTaille, m_sNom.c_str(), n);
            m_sNomStandard.resize(k > 0 && k <= nTaille ? static_cast<size_t>(k) : 0);
        }
        // Without the locale service the name stands for itself.
        if (m_sNomStandard.empty()) m_sNomStandard = m_sNom;
    }
    m_pszNomStandard = m_sNomStandard.c_str();
}

CMembreJSON::CMembreJSON(const wchar_t* pszNom, CElementJSON* pclValeur)
    : m_clNom(pszNom), m_pclValeur(pclValeur ? pclValeur : new CElementJSON) {}

CMembreJSON::~CMembreJSON() { JSON_LibereNoeud(m_pclValeur); }

// ---------------------------------------------------------------------------
// CObjetJSON

CObjetJSON::~CObjetJSON() {
    for (CMembreJSON* p : m_tabMembres) JSON_LibereNoeud(p);
}

void CObjetJSON::AjouteMembre(CMembreJSON* pclMembre) {
    try {
        m_tabMembres.push_back(pclMembre);
    } catch (...) {
        JSON_LibereNoeud(pclMembre);
        throw;
    }
}

void CObjetJSON::ReprendMembres(CAddRefRelease* const* ppMembres, size_t nNb) {
    m_tabMembres.reserve(m_tabMembres.size() + nNb);
    for (size_t i = 0; i < nNb; ++i) m_tabMembres.push_back(static_cast<CMembreJSON*>(ppMembres[i]));
}

const wchar_t* CObjetJSON::vpszGetNomMembre(int nIndice) {
    CMembreJSON* p = pclGetMembre(nIndice);
    return p ? p->pszGetNom() : nullptr;
}

IElementJSON* CObjetJSON::vpiGetValeurMembre(int nIndice) {
    CMembreJSON* p = pclGetMembre(nIndice);
    if (!p) return nullptr;
    p->pclGetValeur()->AddRef();
    return p->pclGetValeur();
}

IElementJSON* CObjetJSON::vpiGetValeurMembre(const CNomStandard& clNom) {
    const std::wstring_view sCherche = clNom.pszGetNomStandard();
    for (CMembreJSON* p : m_tabMembres) {
        if (sCherche == p->clGetNom().pszGetNomStandard()) {
            p->pclGetValeur()->AddRef();
            return p->pclGetValeur();
        }
    }
    return nullptr;
}

IElementJSON* CObjetJSON::vpiAjouteMembre(const wchar_t* pszNom) {
    auto* pclMembre = new CMembreJSON(pszNom, nullptr);
    AjouteMembre(pclMembre);
    pclMembre->pclGetValeur()->AddRef();
    return pclMembre->pclGetValeur();
}

int CObjetJSON::eParcourtMembre(CVisiteurJSON& clVisiteur) { return CParcoursJSON(clVisiteur).eMembres(*this); }

int CObjetJSON::veParcourtMembre(IVisiteurJSON& clVisiteur) {
    CIVisiteurJSON clAdaptateur(&clVisiteur);
    return eParcourtMembre(clAdaptateur);
}

// ---------------------------------------------------------------------------
// CTableauJSON

CTableauJSON::~CTableauJSON() {
    for (CElementJSON* p : m_tabElements) JSON_LibereNoeud(p);
}

void CTableauJSON::AjouteElement(CElementJSON* pclElement) {
    try {
        m_tabElements.push_back(pclElement);
    } catch (...) {
        JSON_LibereNoeud(pclElement);
        throw;
    }
}

void CTableauJSON::ReprendElements(CAddRefRelease* const* ppElements, size_t nNb) {
    m_tabElements.reserve(m_tabElements.size() + nNb);
    for (size_t i = 0; i < nNb; ++i) m_tabElements.push_back(static_cast<CElementJSON*>(ppElements[i]));
}

IElementJSON* CTableauJSON::vpiGetValeurElement(int nIndice) {
    CElementJSON* p = pclGetElement(nIndice);
    if (!p) return nullptr;
    p->AddRef();
    return p;
}

IElementJSON* CTableauJSON::vpiAjouteElement() {
    auto* pclElement = new CElementJSON;
    AjouteElement(pclElement);
    pclElement->AddRef();
    return pclElement;
}

int CTableauJSON::eParcourtElement(CVisiteurJSON& clVisiteur) { return CParcoursJSON(clVisiteur).eElements(*this); }

int CTableauJSON::veParcourtElement(IVisiteurJSON& clVisiteur) {
    CIVisiteurJSON clAdaptateur(&clVisiteur);
    return eParcourtElement(clAdaptateur);
}
