// The portion tree of the multi-level pie (CSecteurMultiniveau): each
// category label of series 1 is a path of names separated by TAB
// characters, one name per level; a portion is one name under its parent,
// and its angular size is its share of its parent's value.
//
// The tree is built, walked and destroyed without recursion (an explicit
// stack, or the parent links), so a label of any depth never exhausts the
// call stack.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/strings/Tstring.h"

class Graphe;
class CMasqueNumerique;

// What the percentage setting of the multi-level pie means: 0 relative to
// the current root, 1 and 2 relative to the parent (1 also hides the
// percentage of the first ring and the label of the second).
enum : int { SMN_POURCENTAGE_RACINE = 0, SMN_POURCENTAGE_PARENT = 1, SMN_POURCENTAGE_PARENT2 = 2 };

// The complements a portion may show (the chart's complements 0..2).
enum eComplementPortion : int { SMN_COMPLEMENT_VALEUR = 0, SMN_COMPLEMENT_POURCENTAGE = 1, SMN_COMPLEMENT_LABEL = 2 };

class CPortionSecteurMultiniveau {
public:
    // What the label and colour computation reads of the chart.
    struct STInfoGraphe {
        Graphe* pclGraphe = nullptr;
        const CMasqueNumerique* pclMasqueValeur = nullptr;
        const CMasqueNumerique* pclMasquePourcentage = nullptr;
        int eModePourcentage = SMN_POURCENTAGE_RACINE;
    };

    CPortionSecteurMultiniveau() = default;
    CPortionSecteurMultiniveau(const CPortionSecteurMultiniveau&) = delete;
    CPortionSecteurMultiniveau& operator=(const CPortionSecteurMultiniveau&) = delete;
    // Deletes every portion below (iteratively).
    ~CPortionSecteurMultiniveau();

    // Appends the child at the end of the children, sets its parent and
    // indexes it under its name (case-insensitive), or, for an empty name,
    // under its category (a key no name can take: names never hold a TAB).
    void AddFils(CPortionSecteurMultiniveau* pclFils);
    // The child of that name (whole name, case-insensitive), or null.
    CPortionSecteurMultiniveau* pclGetFilsParNom(const wchar_t* pszNom) const;
    // The child with an empty name indexed under category nCategorie, or null.
    CPortionSecteurMultiniveau* pclGetFilsSansNom(int nCategorie) const;
    // The names from the first level down to this portion, separated by TAB;
    // empty names add nothing (no separator); the root gives "".
    void GetChemin(CTString& sChemin) const;
    // Depth first: a portion keeps its own value when it is above 0 and at
    // least the sum of its children's, otherwise it becomes that sum.
    void CalculeValeurPortion();
    // Texts and colours of this portion and everything below (iterative).
    void CalculeLabelEtCouleurPortion(STInfoGraphe& stInfo, uint32_t crParent, double dReference, int nIndice);
    // Whether the portion shows complement eComplement.
    bool bGetComplementPortion(Graphe* pclGraphe, int eComplement) const;
    // Multiplies the value of this portion and of every portion below by f.
    void _AppliqueFacteurPortionRecursif(double dFacteur);
    // Grows the portion (and its ancestors) towards its parent's size:
    // t = 0 leaves the values, t = 1 gives it the parent's whole value.
    void AugmenteTaillePortion(double t);
    // The explosion of this portion plus those of its ancestors.
    int nGetExcentrageCumule() const;

    // Fields.
    CTString sNom;
    double dValeur = -1;
    uint32_t crCouleur = 0xFBADC0DE;
    CTString sLabel;
    CTString sValeur;
    CTString sPourcentage;
    double dDebut = 0;    // degrees, set when drawn
    double dBalayage = 0; // degrees, set when drawn
    int32_t nNiveau = 0;
    CPortionSecteurMultiniveau* pclPremierFils = nullptr;
    CPortionSecteurMultiniveau* pclSuivant = nullptr;
    CPortionSecteurMultiniveau* pclPrecedent = nullptr;
    CPortionSecteurMultiniveau* pclDernierFils = nullptr;
    CPortionSecteurMultiniveau* pclParent = nullptr;
    int32_t nExcentrage = 0;
    int32_t nCategorie = -1;

private:
    static std::wstring s_sCle(const wchar_t* pszNom);
    static std::wstring s_sCleSansNom(int nCategorie);
    // One portion's texts and colour (CalculeLabelEtCouleurPortion walks).
    void __CalculeUne(STInfoGraphe& stInfo, uint32_t crParent, double dReference, int nIndice);
    std::unordered_map<std::wstring, CPortionSecteurMultiniveau*> m_mapFils;
};

class CArbreSecteurMultiniveau : public CPortionSecteurMultiniveau {
public:
    CArbreSecteurMultiniveau() = default;
    // The number of levels, 1 when none was recorded.
    int nGetNbNiveau() const { return m_nNbNiveau < 1 ? 1 : m_nNbNiveau; }
    int nGetNbNiveauBrut() const { return m_nNbNiveau; }
    // The portion of a TAB-separated path, made with its missing ancestors;
    // the last one takes the colour (unless unset), value, category and
    // explosion. A path seen twice updates the same portion.
    void AddPortionChemin(const wchar_t* pszChemin, uint32_t crCouleur, int nCategorie, int nExcentrage,
                          double dValeur);
    // A new first-level portion with that (empty) name, indexed under its
    // category.
    void AddPortionSimple(const wchar_t* pszLabel, uint32_t crCouleur, int nCategorie, int nExcentrage,
                          double dValeur);
    // The portion reached by the names of the path, or null (a missing
    // name, or a path with no name at all).
    CPortionSecteurMultiniveau* pclFindPortion(const wchar_t* pszChemin) const;
    // Texts and colours from the root; again for the subtree of a current
    // root other than the root, relative to the current root's value.
    void CalculeLabelsEtCouleurs(Graphe* pclGraphe, CPortionSecteurMultiniveau* pclRacineCourante);

private:
    int32_t m_nNbNiveau = 0;
};
