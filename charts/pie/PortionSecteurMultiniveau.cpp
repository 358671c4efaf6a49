// The portion tree of the multi-level pie. Every walk here is iterative (the
// parent and sibling links, or an explicit stack): a category label may hold
// thousands of levels.
#include "charts/pie/PortionSecteurMultiniveau.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/text/STRLocale.h"
#include "charts/model/Graphe.h"
#include "charts/model/Palette.h"

namespace kvsmn_portion {
constexpr uint32_t COULEUR_NON_DEFINIE = 0xFBADC0DE;
// The lightening of each ring below the second, in HSL lightness.
constexpr double ECLAIRCISSEMENT_NIVEAU = 0.075;
// A lightened colour lighter than this keeps its parent's colour.
constexpr unsigned LUMIERE_MAX = 250;
constexpr wchar_t SEPARATEUR = L'\t';

// The next portion of a pre-order walk of the subtree of pclRacine.
CPortionSecteurMultiniveau* pclSuivantPrefixe(CPortionSecteurMultiniveau* p, const CPortionSecteurMultiniveau* pclRacine) {
    if (p->pclPremierFils) return p->pclPremierFils;
    while (p != pclRacine) {
        if (p->pclSuivant) return p->pclSuivant;
        p = p->pclParent;
    }
    return nullptr;
}

// Calls fn on every portion of the subtree, the root first, parents before
// their children.
template <typename F>
void ParcoursPrefixe(CPortionSecteurMultiniveau* pclRacine, F&& fn) {
    for (CPortionSecteurMultiniveau* p = pclRacine; p; p = pclSuivantPrefixe(p, pclRacine)) fn(p);
}

// The fields of a TAB-separated path, in order ("" gives one empty field).
std::vector<std::wstring> asChamps(const wchar_t* pszChemin) {
    std::vector<std::wstring> as;
    std::wstring s;
    for (const wchar_t* q = pszChemin; *q; ++q) {
        if (*q == SEPARATEUR) {
            as.push_back(std::move(s));
            s.clear();
        } else {
            s.push_back(*q);
        }
    }
    as.push_back(std::move(s));
    return as;
}
}  // namespace kvsmn_portion

// ---- Portion ----

CPortionSecteurMultiniveau::~CPortionSecteurMultiniveau() {
    // The descendants are detached and deleted one by one, so that no
    // destructor recurses.
    std::vector<CPortionSecteurMultiniveau*> apcl;
    for (CPortionSecteurMultiniveau* c = pclPremierFils; c; c = c->pclSuivant) apcl.push_back(c);
    pclPremierFils = pclDernierFils = nullptr;
    m_mapFils.clear();
    while (!apcl.empty()) {
        CPortionSecteurMultiniveau* p = apcl.back();
        apcl.pop_back();
        for (CPortionSecteurMultiniveau* c = p->pclPremierFils; c; c = c->pclSuivant) apcl.push_back(c);
        p->pclPremierFils = p->pclDernierFils = nullptr;
        p->m_mapFils.clear();
        delete p;
    }
}

std::wstring CPortionSecteurMultiniveau::s_sCle(const wchar_t* pszNom) {
    // Lower case as the base library folds it (the module's other
    // comparisons without regard to case go through the same service).
    std::wstring s = pszNom ? pszNom : L"";
    if (!s.empty()) STR_ToLower(s.data());
    return s;
}

std::wstring CPortionSecteurMultiniveau::s_sCleSansNom(int nCategorie) {
    // A TAB never appears in a name: this key cannot meet a named child.
    return std::wstring(1, kvsmn_portion::SEPARATEUR) + std::to_wstring(nCategorie);
}

void CPortionSecteurMultiniveau::AddFils(CPortionSecteurMultiniveau* pclFils) {
    if (pclFils == nullptr) return;
    pclFils->pclParent = this;
    pclFils->pclSuivant = nullptr;
    pclFils->pclPrecedent = pclDernierFils;
    if (pclDernierFils)
        pclDernierFils->pclSuivant = pclFils;
    else
        pclPremierFils = pclFils;
    pclDernierFils = pclFils;
    const wchar_t* pszNom = pclFils->sNom.pszGet();
    const bool bSansNom = pszNom == nullptr || pszNom[0] == 0;
    // The first child of a key stays the one found.
    m_mapFils.emplace(bSansNom ? s_sCleSansNom(pclFils->nCategorie) : s_sCle(pszNom), pclFils);
}

CPortionSecteurMultiniveau* CPortionSecteurMultiniveau::pclGetFilsParNom(const wchar_t* pszNom) const {
    if (pszNom == nullptr || pszNom[0] == 0 || m_mapFils.empty()) return nullptr;
    const auto it = m_mapFils.find(s_sCle(pszNom));
    return it == m_mapFils.end() ? nullptr : it->second;
}

CPortionSecteurMultiniveau* CPortionSecteurMultiniveau::pclGetFilsSansNom(int nCategorie) const {
    const auto it = m_mapFils.find(s_sCleSansNom(nCategorie));
    return it == m_mapFils.end() ? nullptr : it->second;
}

void CPortionSecteurMultiniveau::GetChemin(CTString& sChemin) const {
    std::vector<const CPortionSecteurMultiniveau*> apcl;
    for (const CPortionSecteurMultiniveau* p = this; p && p->pclParent; p = p->pclParent) apcl.push_back(p);
    std::wstring s;
    for (auto it = apcl.rbegin(); it != apcl.rend(); ++it) {
        const wchar_t* psz = (*it)->sNom.pszGet();
        if (psz == nullptr || psz[0] == 0) continue;
        if (!s.empty()) s.push_back(kvsmn_portion::SEPARATEUR);
        s += psz;
    }
    sChemin.Set(s.c_str());
}

void CPortionSecteurMultiniveau::CalculeValeurPortion() {
    // Children before parents: the pre-order walk read backwards.
    std::vector<CPortionSecteurMultiniveau*> apcl;
    kvsmn_portion::ParcoursPrefixe(this, [&](CPortionSecteurMultiniveau* p) { apcl.push_back(p); });
    for (auto it = apcl.rbegin(); it != apcl.rend(); ++it) {
        CPortionSecteurMultiniveau* p = *it;
        double s = 0;
        for (CPortionSecteurMultiniveau* c = p->pclPremierFils; c; c = c->pclSuivant) s += c->dValeur;
        if (!(p->dValeur > 0 && p->dValeur >= s)) p->dValeur = s;
    }
}

bool CPortionSecteurMultiniveau::bGetComplementPortion(Graphe* pclGraphe, int eComplement) const {
    if (pclGraphe == nullptr) return false;
    if (pclGraphe->clGetParamDessin().eSunburstComplement == SMN_POURCENTAGE_PARENT) {
        if (nNiveau == 1 && eComplement == SMN_COMPLEMENT_POURCENTAGE) return false;
        if (nNiveau == 2 && eComplement == SMN_COMPLEMENT_LABEL) return false;
    }
    return pclGraphe->bGetComplement(-1, eComplement);
}

void CPortionSecteurMultiniveau::__CalculeUne(STInfoGraphe& stInfo, uint32_t crParent, double dReference,
                                              int nIndice) {
    Graphe* g = stInfo.pclGraphe;
    sLabel.Vide();
    sValeur.Vide();
    sPourcentage.Vide();
    if (g) {
        if (bGetComplementPortion(g, SMN_COMPLEMENT_LABEL)) sLabel.Set(sNom.pszGet());
        if (bGetComplementPortion(g, SMN_COMPLEMENT_VALEUR))
            g->ConstruitEtFormateValeur(dValeur, &sValeur, stInfo.pclMasqueValeur, -1);
        if (bGetComplementPortion(g, SMN_COMPLEMENT_POURCENTAGE)) {
            // A reference of 0 (everything empty) gives 0 %, not a division by zero.
            const double d = dReference != 0 ? dValeur / dReference * 100 : 0;
            g->ConstruitEtFormateValeur(d, &sPourcentage, stInfo.pclMasquePourcentage, -1);
        }
    }
    if (crCouleur != kvsmn_portion::COULEUR_NON_DEFINIE) return;
    if (nNiveau <= 1) {
        IPaletteCouleurGraphe* pi = g ? g->piGetPaletteCouleur(PROVENANCE_DESSIN) : nullptr;
        crCouleur = pi ? pi->vcrGetCouleur(nIndice) : 0;
        return;
    }
    const unsigned int cr = nRGB_ChangeLight(crParent, kvsmn_portion::ECLAIRCISSEMENT_NIVEAU);
    crCouleur = ((nRGB_To_HSL(cr) >> 16) & 0xFF) > kvsmn_portion::LUMIERE_MAX ? crParent : cr;
}

void CPortionSecteurMultiniveau::CalculeLabelEtCouleurPortion(STInfoGraphe& stInfo, uint32_t crParent,
                                                              double dReference, int nIndice) {
    struct STEtape {
        CPortionSecteurMultiniveau* p;
        uint32_t crParent;
        double dReference;
        int nIndice;
    };
    const bool bParParent = stInfo.eModePourcentage == SMN_POURCENTAGE_PARENT ||
                            stInfo.eModePourcentage == SMN_POURCENTAGE_PARENT2;
    std::vector<STEtape> ast{{this, crParent, dReference, nIndice}};
    std::vector<STEtape> astFils;
    while (!ast.empty()) {
        const STEtape e = ast.back();
        ast.pop_back();
        e.p->__CalculeUne(stInfo, e.crParent, e.dReference, e.nIndice);
        const double dRefFils = bParParent ? e.p->dValeur : e.dReference;
        astFils.clear();
        int i = 0;
        for (CPortionSecteurMultiniveau* c = e.p->pclPremierFils; c; c = c->pclSuivant)
            astFils.push_back({c, e.p->crCouleur, dRefFils, i++});
        ast.insert(ast.end(), astFils.rbegin(), astFils.rend());
    }
}

void CPortionSecteurMultiniveau::_AppliqueFacteurPortionRecursif(double dFacteur) {
    kvsmn_portion::ParcoursPrefixe(this, [&](CPortionSecteurMultiniveau* p) { p->dValeur *= dFacteur; });
}

void CPortionSecteurMultiniveau::AugmenteTaillePortion(double t) {
    // From the portion just below the top of the chain down to this one:
    // each grows after its parent did.
    // Each portion's subtree is scaled when it grows, which scales the rest
    // of the chain too: the factor is carried down the chain (F) and applied
    // once to each subtree that leaves it, so a chain of any length costs one
    // pass over the tree.
    std::vector<CPortionSecteurMultiniveau*> apcl;
    for (CPortionSecteurMultiniveau* p = this; p && p->pclParent; p = p->pclParent) apcl.push_back(p);
    double F = 1;
    for (auto it = apcl.rbegin(); it != apcl.rend(); ++it) {
        CPortionSecteurMultiniveau* q = *it;
        const double v = q->dValeur * F;
        const double p = q->pclParent->dValeur;
        const double d = p - v;
        const double n = t * d + v;
        // Siblings: their scaling by the chain so far and by their share of
        // what the portion leaves (none when it already fills its parent).
        const double f = d == 0 ? 0 : F * ((p - n) / d);
        for (CPortionSecteurMultiniveau* s = q->pclParent->pclPremierFils; s; s = s->pclSuivant)
            if (s != q) s->_AppliqueFacteurPortionRecursif(f);
        // A portion of 0 has only portions of 0 below it.
        F = v != 0 ? F * (n / v) : 0;
        q->dValeur = n;
    }
    // Below this portion: the whole chain's factor.
    for (CPortionSecteurMultiniveau* c = pclPremierFils; c; c = c->pclSuivant) c->_AppliqueFacteurPortionRecursif(F);
}

int CPortionSecteurMultiniveau::nGetExcentrageCumule() const {
    int64_t n = 0;
    for (const CPortionSecteurMultiniveau* p = this; p; p = p->pclParent) {
        n += p->nExcentrage;
        if (n > INT32_MAX / 2) return INT32_MAX / 2;
    }
    return static_cast<int>(n);
}

// ---- Tree ----

void CArbreSecteurMultiniveau::AddPortionChemin(const wchar_t* pszChemin, uint32_t crCouleurPortion, int nCat,
                                                int nExc, double dVal) {
    if (pszChemin == nullptr) pszChemin = L"";
    const std::vector<std::wstring> as = kvsmn_portion::asChamps(pszChemin);
    CPortionSecteurMultiniveau* p = this;
    for (size_t k = 0; k < as.size(); ++k) {
        // Empty names are matched among the empty portions made from paths
        // (indexed under category -1 when they were made), so that a path
        // seen twice reaches the same portion.
        CPortionSecteurMultiniveau* c = as[k].empty() ? p->pclGetFilsSansNom(-1) : p->pclGetFilsParNom(as[k].c_str());
        if (c == nullptr) {
            c = new CPortionSecteurMultiniveau();
            c->sNom.Set(as[k].c_str());
            c->nNiveau = static_cast<int32_t>(k + 1 > INT32_MAX ? INT32_MAX : k + 1);
            p->AddFils(c);
        }
        p = c;
    }
    if (crCouleurPortion != kvsmn_portion::COULEUR_NON_DEFINIE) p->crCouleur = crCouleurPortion;
    p->dValeur = dVal;
    p->nCategorie = nCat;
    p->nExcentrage = nExc;
    const int64_t n = static_cast<int64_t>(as.size());
    if (n > m_nNbNiveau) m_nNbNiveau = static_cast<int32_t>(n > INT32_MAX ? INT32_MAX : n);
}

void CArbreSecteurMultiniveau::AddPortionSimple(const wchar_t* pszLabel, uint32_t crCouleurPortion, int nCat,
                                                int nExc, double dVal) {
    auto* c = new CPortionSecteurMultiniveau();
    c->sNom.Set(pszLabel ? pszLabel : L"");
    c->nNiveau = 1;
    c->dValeur = dVal;
    c->nCategorie = nCat;
    c->nExcentrage = nExc;
    if (crCouleurPortion != kvsmn_portion::COULEUR_NON_DEFINIE) c->crCouleur = crCouleurPortion;
    AddFils(c);
}

CPortionSecteurMultiniveau* CArbreSecteurMultiniveau::pclFindPortion(const wchar_t* pszChemin) const {
    if (pszChemin == nullptr || pszChemin[0] == 0) return nullptr;
    const std::vector<std::wstring> as = kvsmn_portion::asChamps(pszChemin);
    bool bNom = false;
    for (const std::wstring& s : as) bNom = bNom || !s.empty();
    if (!bNom) return nullptr;
    const CPortionSecteurMultiniveau* p = this;
    for (const std::wstring& s : as) {
        p = s.empty() ? p->pclGetFilsSansNom(-1) : p->pclGetFilsParNom(s.c_str());
        if (p == nullptr) return nullptr;
    }
    return const_cast<CPortionSecteurMultiniveau*>(p);
}

void CArbreSecteurMultiniveau::CalculeLabelsEtCouleurs(Graphe* pclGraphe, CPortionSecteurMultiniveau* pclRacineCourante) {
    STInfoGraphe st;
    st.pclGraphe = pclGraphe;
    Graphe::CGrapheMasqueAuto* pclMasqueValeur = pclGraphe ? pclGraphe->pclNouveauMasqueAuto(GRF_TEXTE_MASQUE_VALEURS) : nullptr;
    Graphe::CGrapheMasqueAuto* pclMasquePourcentage = pclGraphe ? pclGraphe->pclNouveauMasqueAuto(8) : nullptr;
    st.pclMasqueValeur = Graphe::s_pclGetMasque(pclMasqueValeur);
    st.pclMasquePourcentage = Graphe::s_pclGetMasque(pclMasquePourcentage);
    st.eModePourcentage = pclGraphe ? pclGraphe->clGetParamDessin().eSunburstComplement : 0;
    CalculeLabelEtCouleurPortion(st, kvsmn_portion::COULEUR_NON_DEFINIE, dValeur, 0);
    if (pclRacineCourante && pclRacineCourante != this) {
        CTString sPourcentageRacine(pclRacineCourante->sPourcentage);
        int nIndice = 0;
        for (CPortionSecteurMultiniveau* s = pclRacineCourante->pclPrecedent; s; s = s->pclPrecedent) ++nIndice;
        const uint32_t crParent =
            pclRacineCourante->pclParent ? pclRacineCourante->pclParent->crCouleur : kvsmn_portion::COULEUR_NON_DEFINIE;
        pclRacineCourante->CalculeLabelEtCouleurPortion(st, crParent, pclRacineCourante->dValeur, nIndice);
        pclRacineCourante->sPourcentage = sPourcentageRacine;
    }
    Graphe::s_LibereMasqueAuto(pclMasqueValeur);
    Graphe::s_LibereMasqueAuto(pclMasquePourcentage);
}
