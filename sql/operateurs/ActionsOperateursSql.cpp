// The grammar's operator and predicate actions over the node classes (see
// sql/analyse/ActionsOperateurs.h): installed once when this area is linked.
#include <cwchar>
#include <memory>
#include <vector>

#include "base/text/STRLocale.h"
#include "sql/analyse/ActionsOperateurs.h"
#include "sql/expressions/OpExpression.h"
#include "sql/fonctions/FonctionBit.h"
#include "sql/fonctions/FonctionChaineExtraction.h"
#include "sql/fonctions/FonctionMath.h"
#include "sql/fonctions/FonctionPhonetique.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/predicats/OpBetween.h"
#include "sql/predicats/OpFullText.h"
#include "sql/predicats/OpIn.h"
#include "sql/predicats/OpIsJSON.h"
#include "sql/predicats/OpLike.h"
#include "sql/predicats/OpRegExp.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/sousrequetes/OpSRComp.h"
#include "sql/sousrequetes/OpSousRequete.h"

namespace {

constexpr int OPMOD = 66, OPSOUNDEX = 95, OPCONCATOP = 149;
constexpr int OPBIT_ET = 177, OPBIT_DECALAGE_DROITE = 182;

COpExpression* N(void* p) { return static_cast<COpExpression*>(p); }

CInfoToken clSpan(const SQLLTYPE& a, const SQLLTYPE& b) { return CInfoToken(0, a.first_column, 0, b.last_column); }

// An operand's own source span: line 0 and the columns of its location.
void Source(COpExpression* pcl, const SQLLTYPE& st) {
    if (pcl) pcl->SetPosition(CInfoToken(0, st.first_column, 0, st.last_column));
}

// The statement the node belongs to: the one being built, seen by its
// expressions (none for a lone expression).
ICommandeForOp* piRequeteEnglobante(CParserSql& p) {
    auto* pcl = dynamic_cast<CCommandeSqlRub*>(p.pclRequeteCourante());
    return pcl ? static_cast<ICommandeForOp*>(pcl) : nullptr;
}

// The sub-query the grammar has just closed.
CRequeteSelect* pclDerniereSousRequete(CParserSql& p) {
    const int n = p.nGetNbSousRequete();
    return n > 0 ? dynamic_cast<CRequeteSelect*>(p.pclGetSousRequete(n - 1)) : nullptr;
}

// The text of a value as a LIKE pattern body: each quote preceded by a
// backslash (the escape character of the LIKE built); "%" and "_" keep
// their wildcard meaning.
CXYString<wchar_t> sMotifDeValeur(COpExpression* pclLitteral) {
    CXYString<wchar_t> sValeur;
    if (CAny* pcl = static_cast<COpLitteral*>(pclLitteral)->pclGetValeur()) pcl->__nFillString(sValeur, nullptr);
    CXYString<wchar_t> s;
    const wchar_t* psz = sValeur.pszGet();
    for (int i = 0; psz && psz[i]; ++i) {
        if (psz[i] == L'\'') s.nConcat(L"\\", 1);
        s.nConcat(psz + i, 1);
    }
    return s;
}

class CActionsOperateursSql final : public CActionsOperateurs {
public:
    bool bOperateur(CParserSql& p, void*& pResultat, int eOp, void* pGauche, void* pDroite, const SQLLTYPE& stPremier,
                    const SQLLTYPE& stOp, const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        COpExpression* g = N(pGauche);
        COpExpression* d = N(pDroite);
        const bool bUnaire = eOp == OPNOT || eOp == OPPLUSUNAIRE || eOp == OPMOINSUNAIRE;
        if (!g || (!bUnaire && !d)) return true;
        Source(g, bUnaire ? stDernier : stPremier);
        if (d) Source(d, stDernier);
        const int bExecution = p.bModeExecution();
        COpExpression* pclNoeud = nullptr;
        bool bSuite = true;
        switch (eOp) {
            case OPCOMMENCEPAR:
            case OPNECOMMENCEPASPAR: bSuite = _bCommencePar(p, pclNoeud, eOp, g, d); break;
            case OPEGALSOUPLE:
            case OPEGALTRESSOUPLE:
                if (!bExecution) bSuite = _bCommencePar(p, pclNoeud, eOp, g, d);
                else pclNoeud = _pclOperateur(eOp, g, d, __CreateToken(stOp), bExecution);
                break;
            case OPCONTIENT:
            case OPNECONTIENTPAS:
            case OPCONTIENTSOUPLE: bSuite = _bContient(p, pclNoeud, eOp, g, d); break;
            default: pclNoeud = _pclOperateur(eOp, g, d, __CreateToken(stOp), bExecution); break;
        }
        // The left operand given back (NOT folded into it, error 45) is in
        // the array already: only its positions change.
        if (pclNoeud == g) {
            _Positions(pclNoeud, stPremier, stDernier);
        } else {
            if (pclNoeud) _Publie(p, pclNoeud, stPremier, stDernier);
            p.OpExpression_IN(g);
        }
        if (d && pclNoeud != d) p.OpExpression_IN(d);
        pResultat = pclNoeud;
        return bSuite;
    }

    bool bOperateurFonction(CParserSql& p, void*& pResultat, int eOp, void* pGauche, void* pDroite,
                            const SQLLTYPE& stPremier, const SQLLTYPE& stOp, const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        COpExpression* g = N(pGauche);
        COpExpression* d = N(pDroite);
        const bool bUnaire = eOp == 180;
        if (!g || (!bUnaire && !d)) return true;
        Source(g, bUnaire ? stDernier : stPremier);
        if (d) Source(d, stDernier);
        const auto e = static_cast<eOPEXPRESSION>(eOp);
        COpExpression* pclNoeud;
        if (eOp == OPCONCATOP)
            pclNoeud = new CFonctionChaineExtraction(e, g, d, nullptr, nullptr, nullptr);
        else if (eOp == OPMOD)
            pclNoeud = new CFonctionMath(e, g, d, nullptr);
        else if (eOp >= OPBIT_ET && eOp <= OPBIT_DECALAGE_DROITE)
            pclNoeud = new CFonctionBit(e, g, d, nullptr);
        else
            return true;
        pclNoeud->SetTokenOp(__CreateToken(stOp));
        _Publie(p, pclNoeud, stPremier, stDernier);
        p.OpExpression_IN(g);
        if (d) p.OpExpression_IN(d);
        pResultat = pclNoeud;
        return true;
    }

    bool bBetween(CParserSql& p, void*& pResultat, int bNegation, void* pValeur, void* pBas, void* pHaut,
                  const SQLLTYPE& stValeur, const SQLLTYPE& stBas, const SQLLTYPE& stHaut) override {
        pResultat = nullptr;
        COpExpression *x = N(pValeur), *bas = N(pBas), *haut = N(pHaut);
        if (!x || !bas || !haut) return true;
        Source(x, stValeur);
        Source(bas, stBas);
        Source(haut, stHaut);
        COpExpression* pclNoeud;
        if (p.bModeExecution()) {
            // Two comparisons: x >= bas AND x <= haut, or x < bas OR x > haut.
            COpExpression* x2 = x->Duplique(0, 0);
            if (bNegation)
                pclNoeud = new COpExpression(OPOR, new COpExpression(OPINFERIEUR, x2, bas, nullptr),
                                             new COpExpression(OPSUPERIEUR, x, haut, nullptr), nullptr);
            else
                pclNoeud = new COpExpression(OPAND, new COpExpression(OPSUPERIEUREGAL, x2, bas, nullptr),
                                             new COpExpression(OPINFERIEUREGAL, x, haut, nullptr), nullptr);
        } else {
            pclNoeud = new COpBetween(x, bas, haut, bNegation ? 1 : 0);
        }
        _Publie(p, pclNoeud, stValeur, stHaut);
        p.OpExpression_IN(x);
        p.OpExpression_IN(bas);
        p.OpExpression_IN(haut);
        pResultat = pclNoeud;
        return true;
    }

    bool bNull(CParserSql& p, void*& pResultat, void* pValeur, int bNegation, const SQLLTYPE& stValeur,
               const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        COpExpression* x = N(pValeur);
        if (!x) return true;
        Source(x, stValeur);
        COpExpression* pclNoeud = new COpNull(x, bNegation ? 1 : 0, nullptr);
        _Publie(p, pclNoeud, stValeur, stDernier);
        p.OpExpression_IN(x);
        pResultat = pclNoeud;
        return true;
    }

    bool bIsJSON(CParserSql& p, void*& pResultat, void* pValeur, int bNegation, int eType, const SQLLTYPE& stValeur,
                 const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        COpExpression* x = N(pValeur);
        if (!x) return true;
        Source(x, stValeur);
        COpExpression* pclNoeud = new COpIsJSON(x, bNegation, static_cast<eISJSON_TYPE>(eType), nullptr);
        _Publie(p, pclNoeud, stValeur, stDernier);
        p.OpExpression_IN(x);
        pResultat = pclNoeud;
        return true;
    }

    bool bLike(CParserSql& p, void*& pResultat, void* pValeur, int bPositif, const wchar_t* pszMotif, int nCasse,
               const wchar_t* pszEscape, const SQLLTYPE& stValeur, const SQLLTYPE& stMotif, const SQLLTYPE* pEscape,
               const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        COpExpression* x = N(pValeur);
        if (!x) return true;
        Source(x, stValeur);
        if (pszEscape == s_szEscapeNull) {
            // ESCAPE NULL: no pattern can be read, the match is unknown.
            auto* pclNul = COpLitteral::s_pclNull(*x);
            _Positions(pclNul, stMotif, stMotif);
            pResultat = _pclLikeInconnu(p, x, bPositif, pclNul, stValeur, stDernier);
            return true;
        }
        // The pattern: the token's text between its quotes, changed to upper
        // or lower case when written in UPPER( ) or LOWER( ).
        CXYString<wchar_t> sMotif;
        const int n = pszMotif ? static_cast<int>(std::wcslen(pszMotif)) : 0;
        if (n >= 3) sMotif.nConcat(pszMotif + 1, n - 2);
        if (nCasse && !sMotif.bEstVide() && sMotif.nUnshare() == 0) {
            if (nCasse == 1)
                STR_ToUpper(sMotif.pGetBuffer());
            else
                STR_ToLower(sMotif.pGetBuffer());
        }
        COpExpression* pclNoeud = _pclLike(x, bPositif, sMotif.pszGet(), cEscape(pszEscape), 0);
        _Publie(p, pclNoeud, stValeur, stDernier);
        pclNoeud->SetPositionFormat(__CreateToken(stMotif));
        if (pEscape) pclNoeud->SetPositionEscape(clEscape(*pEscape, pszEscape));
        p.OpExpression_IN(x);
        pResultat = pclNoeud;
        return true;
    }

    bool bLikeParametre(CParserSql& p, void*& pResultat, void* pValeur, int bPositif, void* pParametre,
                        const wchar_t* pszEscape, const SQLLTYPE& stValeur, const SQLLTYPE* pEscape,
                        const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        COpExpression *x = N(pValeur), *pclParametre = N(pParametre);
        if (!x || !pclParametre) return true;
        Source(x, stValeur);
        if (pclParametre->eGetOp() != OPPARAM || pszEscape == s_szEscapeNull) {
            // LIKE NULL; or a parameter with ESCAPE NULL, whose value can
            // match nothing: a NULL literal in its place, the parameter's
            // node goes (the parser's hold on it was its only one).
            COpExpression* pclNul = pclParametre;
            if (pclParametre->eGetOp() == OPPARAM) {
                pclNul = COpLitteral::s_pclNull(*pclParametre);
                pclNul->SetPosition(pclParametre->clGetPosition());
            }
            pResultat = _pclLikeInconnu(p, x, bPositif, pclNul, stValeur, stDernier);
            p.OpExpression_IN(pclParametre);
            return true;
        }
        const int eType = static_cast<COpParametre*>(pclParametre)->eGetTypeParam();
        COpExpression* pclNoeud = nullptr;
        if (p.pclGetSearchOptimContext() && (eType == 0 || eType == 4 || (eType == 1 && bPositif))) {
            // For a search: x = {p} and x <> {p} for a plain parameter; the
            // range x >= {p} AND x < {p} for {p}% (the parameter's kind gives
            // its two values their meaning).
            if (eType == 1)
                pclNoeud = new COpExpression(
                    OPAND, new COpExpression(OPSUPERIEUREGAL, x->Duplique(0, 0), pclParametre->Duplique(0, 0), nullptr),
                    new COpExpression(OPINFERIEUR, x, pclParametre, nullptr), nullptr);
            else if (bPositif)
                pclNoeud = new COpExpression(OPEGAL, x, pclParametre, nullptr);
            else
                pclNoeud = _pclOperateur(OPDIFFERENT, x, pclParametre, CInfoToken(), p.bModeExecution());
        } else {
            pclNoeud = new COpLike(x, bPositif, pclParametre, cEscape(pszEscape), nullptr, 0, OPLIKE);
        }
        _Publie(p, pclNoeud, stValeur, stDernier);
        if (pEscape) pclNoeud->SetPositionEscape(clEscape(*pEscape, pszEscape));
        p.OpExpression_IN(x);
        p.OpExpression_IN(pclParametre);
        pResultat = pclNoeud;
        return true;
    }

    bool bRegExp(CParserSql& p, void*& pResultat, int eOp, void* pGauche, void* pDroite, int bNegation,
                 const SQLLTYPE& stPremier, const SQLLTYPE& stOpPremier, const SQLLTYPE& stOpDernier,
                 const SQLLTYPE& stDernier) override {
        return _bBinaire(p, pResultat, pGauche, pDroite, stPremier, stOpPremier, stOpDernier, stDernier,
                         [&](COpExpression* g, COpExpression* d) -> COpExpression* {
                             return new COpRegExp(static_cast<eOPEXPRESSION>(eOp), g, d, bNegation != 0);
                         });
    }

    bool bSoundLike(CParserSql& p, void*& pResultat, int eOp, void* pGauche, void* pDroite, const SQLLTYPE& stPremier,
                    const SQLLTYPE& stOpPremier, const SQLLTYPE& stOpDernier, const SQLLTYPE& stDernier) override {
        // SOUNDEX(a) = SOUNDEX(b), or with SOUNDEX2.
        const auto e = static_cast<eOPEXPRESSION>(eOp == OPSOUNDEX ? OPSOUNDEX : OPSOUNDEX + 1);
        return _bBinaire(p, pResultat, pGauche, pDroite, stPremier, stOpPremier, stOpDernier, stDernier,
                         [e](COpExpression* g, COpExpression* d) -> COpExpression* {
                             return new COpExpression(OPEGAL, new CFonctionPhonetique(e, g, nullptr),
                                                      new CFonctionPhonetique(e, d, nullptr), nullptr);
                         });
    }

    bool bListe(CParserSql& p, void*& pResultat, int eOp, int bAll, void* pValeur, void* pListe, int,
                const SQLLTYPE& stValeur, const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        COpExpression* x = N(pValeur);
        auto* pclListe = static_cast<CTableauLitteral*>(pListe);
        // The list goes whatever happens: the parser's object list holds it
        // until then.
        std::unique_ptr<CTableauLitteral> pListeDetruite;
        if (pclListe) {
            p.ZObject_IN(pclListe);
            pListeDetruite.reset(pclListe);
        }
        if (!x || !pclListe) return true;
        Source(x, stValeur);
        COpExpression* pclNoeud = nullptr;
        if ((!bAll && eOp == OPEGAL) || (bAll && eOp == OPDIFFERENT)) {
            // IN, = ANY, = SOME; NOT IN, <> ALL.
            auto* pclIn = new COpIn(x->Duplique(0, 0), bAll ? 1 : 0, nullptr);
            for (int i = 0; i < pclListe->nGetNbElement(); ++i) pclIn->AjouteItem(_pclElement(pclListe->clGetElement(i)));
            pclNoeud = pclIn;
        } else {
            // Any other comparator quantified over a list: the comparison
            // with each value, joined by OR (ANY, SOME) or AND (ALL).
            if (eOp < OPEGAL || eOp > OPSUPERIEUREGAL) {
                p.ErreurSyntaxe(stDernier);
                return false;
            }
            std::vector<COpExpression*> tabComparaisons;
            for (int i = 0; i < pclListe->nGetNbElement(); ++i) {
                const CTableauLitteral::STElement& st = pclListe->clGetElement(i);
                auto* pclComparaison =
                    new COpExpression(static_cast<eOPEXPRESSION>(eOp), x->Duplique(0, 0), _pclElement(st), nullptr);
                pclComparaison->SetTokenExpression(st.clPosition);
                tabComparaisons.push_back(pclComparaison);
            }
            pclNoeud = pclJointEquilibre(tabComparaisons, 0, tabComparaisons.size(), bAll ? OPAND : OPOR);
            if (!pclNoeud) return true;
        }
        _Publie(p, pclNoeud, stValeur, stDernier);
        p.OpExpression_IN(x);
        pResultat = pclNoeud;
        return true;
    }

    bool bListeValeurs(CParserSql& p, void*& pResultat, int bNegation, void* pValeur, void* pListe,
                       const SQLLTYPE& stValeur, const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        COpExpression* x = N(pValeur);
        auto* pclListe = static_cast<CParameterList*>(static_cast<CZList*>(pListe));
        // The list goes whatever happens (its references with it); the
        // values' nodes stay on the parser's array until they are taken.
        std::unique_ptr<CParameterList> pListeDetruite;
        if (pclListe) {
            p.ZObject_IN(pclListe);
            pListeDetruite.reset(pclListe);
        }
        if (!x || !pclListe || pclListe->nGetNbElement() == 0) return true;
        for (int i = 0; i < pclListe->nGetNbElement(); ++i)
            if (!pclListe->pclGetElement(i)) return true;
        Source(x, stValeur);
        // x IN ((SELECT ...)): the sub-query's rows, as x IN (SELECT ...).
        if (pclListe->nGetNbElement() == 1) {
            if (auto* pclValeur = dynamic_cast<COpExpSousRequete*>(pclListe->pclGetElement(0))) {
                COpExpression* pclNoeud =
                    new COpSRCompAnyAll(x, bNegation ? OPDIFFERENT : OPEGAL, bNegation, 1,
                                        pclValeur->pclGetRequeteInterne(), piRequeteEnglobante(p));
                _Publie(p, pclNoeud, stValeur, stDernier);
                p.OpExpression_IN(x);
                p.OpExpression_IN(pclValeur);
                pResultat = pclNoeud;
                return true;
            }
        }
        // Literals and parameters only (a minus sign before a number is
        // part of its literal): the list node, whose values are looked up
        // in a set made once.
        bool bConstantes = true;
        for (int i = 0; i < pclListe->nGetNbElement() && bConstantes; ++i)
            bConstantes = bValeurConstante(pclListe->pclGetElement(i));
        COpExpression* pclNoeud = nullptr;
        if (bConstantes) {
            auto* pclIn = new COpIn(x->Duplique(0, 0), bNegation ? 1 : 0, nullptr);
            for (int i = 0; i < pclListe->nGetNbElement(); ++i) pclIn->AjouteItem(pclItemConstant(pclListe->pclGetElement(i)));
            pclNoeud = pclIn;
        } else {
            // Any other value may change from one record to the next: the
            // equality with each value joined by OR (IN), the difference
            // joined by AND (NOT IN), which keeps SQL's answer with NULLs.
            std::vector<COpExpression*> tabComparaisons;
            for (int i = 0; i < pclListe->nGetNbElement(); ++i) {
                COpExpression* pclElement = pclListe->pclGetElement(i);
                auto* pclComparaison = new COpExpression(bNegation ? OPDIFFERENT : OPEGAL, x->Duplique(0, 0),
                                                         pclElement, nullptr);
                pclComparaison->SetTokenExpression(pclElement->clGetTokenExpression());
                pclComparaison->SetPosition(pclElement->clGetTokenExpression());
                tabComparaisons.push_back(pclComparaison);
            }
            pclNoeud = pclJointEquilibre(tabComparaisons, 0, tabComparaisons.size(), bNegation ? OPAND : OPOR);
        }
        _Publie(p, pclNoeud, stValeur, stDernier);
        p.OpExpression_IN(x);
        for (int i = 0; i < pclListe->nGetNbElement(); ++i) p.OpExpression_IN(pclListe->pclGetElement(i));
        pResultat = pclNoeud;
        return true;
    }

    bool bSousRequeteAnyAll(CParserSql& p, void*& pResultat, int eOp, int bAll, void* pValeur, int bSyntaxeIn,
                            const SQLLTYPE& stValeur, const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        COpExpression* x = N(pValeur);
        CRequeteSelect* pclSous = pclDerniereSousRequete(p);
        if (!x || !pclSous) return true;
        Source(x, stValeur);
        COpExpression* pclNoeud = new COpSRCompAnyAll(x, static_cast<eOPEXPRESSION>(eOp), bAll, bSyntaxeIn, pclSous,
                                                      piRequeteEnglobante(p));
        _Publie(p, pclNoeud, stValeur, stDernier);
        p.OpExpression_IN(x);
        pResultat = pclNoeud;
        return true;
    }

    bool bExists(CParserSql& p, void*& pResultat, const SQLLTYPE& stPremier, const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        CRequeteSelect* pclSous = pclDerniereSousRequete(p);
        if (!pclSous) return true;
        COpExpression* pclNoeud = new COpSRExists(pclSous, piRequeteEnglobante(p));
        _Publie(p, pclNoeud, stPremier, stDernier);
        pResultat = pclNoeud;
        return true;
    }

    bool bSousRequeteValeur(CParserSql& p, void*& pResultat, const SQLLTYPE& stPremier, const SQLLTYPE& stSelect,
                            const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        CRequeteSelect* pclSous = pclDerniereSousRequete(p);
        if (!pclSous) return true;
        COpExpression* pclNoeud = new COpExpSousRequete(pclSous, piRequeteEnglobante(p), __CreateToken(stSelect));
        _Publie(p, pclNoeud, stPremier, stDernier);
        pResultat = pclNoeud;
        return true;
    }

    bool bFullText(CParserSql& p, void*& pResultat, void* pColonnes, void* pRecherche, int bTout,
                   const SQLLTYPE& stPremier, const SQLLTYPE& stDernier) override {
        pResultat = nullptr;
        auto* pclColonnes = static_cast<CListeOpColonne*>(pColonnes);
        COpExpression* pclRecherche = N(pRecherche);
        if (!pclColonnes || !pclRecherche) return true;
        p.ZObject_IN(pclColonnes);
        COpExpression* pclNoeud = new COpFullText(pclColonnes, pclRecherche, bTout, nullptr);
        _Publie(p, pclNoeud, stPremier, stDernier);
        p.OpExpression_IN(pclRecherche);
        pResultat = pclNoeud;
        return true;
    }

    void Parentheses(CParserSql&, void* pNoeud, const SQLLTYPE& stPremier, const SQLLTYPE& stDernier) override {
        if (COpExpression* pcl = N(pNoeud)) {
            pcl->SetTokenExpression(clSpan(stPremier, stDernier));
            pcl->SetPosition(clSpan(stPremier, stDernier));
        }
    }

private:
    // The new node joins the expression array with its positions.
    // A node over two operands, both required, that fabrique builds: the
    // operands take their own positions, the node the operator's and the
    // whole text's, and the parser's array trades the operands for the node.
    template <class F>
    static bool _bBinaire(CParserSql& p, void*& pResultat, void* pGauche, void* pDroite, const SQLLTYPE& stPremier,
                          const SQLLTYPE& stOpPremier, const SQLLTYPE& stOpDernier, const SQLLTYPE& stDernier,
                          F&& fabrique) {
        pResultat = nullptr;
        COpExpression *g = N(pGauche), *d = N(pDroite);
        if (!g || !d) return true;
        Source(g, stPremier);
        Source(d, stDernier);
        COpExpression* pclNoeud = fabrique(g, d);
        pclNoeud->SetTokenOp(__CreateToken(stOpPremier, stOpDernier));
        _Publie(p, pclNoeud, stPremier, stDernier);
        p.OpExpression_IN(g);
        p.OpExpression_IN(d);
        pResultat = pclNoeud;
        return true;
    }
    static void _Publie(CParserSql& p, COpExpression* pcl, const SQLLTYPE& stPremier, const SQLLTYPE& stDernier) {
        p.OpExpression_OUT(pcl);
        _Positions(pcl, stPremier, stDernier);
    }
    static void _Positions(COpExpression* pcl, const SQLLTYPE& stPremier, const SQLLTYPE& stDernier) {
        pcl->SetTokenExpression(clSpan(stPremier, stDernier));
        pcl->SetPosition(clSpan(stPremier, stDernier));
    }

    // The ESCAPE string's own location: the last characters of the clause's.
    static CInfoToken clEscape(const SQLLTYPE& st, const wchar_t* pszEscape) {
        const int n = pszEscape ? static_cast<int>(std::wcslen(pszEscape)) : 1;
        return CInfoToken(st.first_line, st.last_column - (n > 0 ? n - 1 : 0), st.last_line, st.last_column);
    }

    // The escape character: the second character of the ESCAPE string's
    // text (its first after the quote), backslash without ESCAPE.
    static wchar_t cEscape(const wchar_t* pszEscape) {
        return pszEscape && pszEscape[0] && pszEscape[1] ? pszEscape[1] : L'\\';
    }

    // x [NOT] LIKE NULL: the NULL literal pclNul as the pattern node, which
    // the LIKE matches as unknown (NULL for every row) and writes back as
    // NULL.
    static COpExpression* _pclLikeInconnu(CParserSql& p, COpExpression* x, int bPositif, COpExpression* pclNul,
                                          const SQLLTYPE& stValeur, const SQLLTYPE& stDernier) {
        COpExpression* pclNoeud = new COpLike(x, bPositif, pclNul, L'\\', nullptr, 0, OPLIKE);
        _Publie(p, pclNoeud, stValeur, stDernier);
        p.OpExpression_IN(x);
        return pclNoeud;
    }

    static COpExpression* _pclLike(COpExpression* x, int bPositif, const wchar_t* pszMotif, wchar_t cEscape,
                                   int nCaseSensitive) {
        return new COpLike(x, bPositif, pszMotif ? pszMotif : L"", cEscape, nullptr, nCaseSensitive, OPLIKE);
    }

    // A list value as a node: a literal at the value's position, or a copy
    // of the parameter.
    // The comparisons [nDebut, nFin) joined by AND or OR two by two, so that
    // the tree of a list of n values is log2(n) deep, not n (the later
    // passes walk trees recursively); null for none.
    static COpExpression* pclJointEquilibre(const std::vector<COpExpression*>& tab, size_t nDebut, size_t nFin,
                                            eOPEXPRESSION eOp) {
        if (nDebut >= nFin) return nullptr;
        if (nFin - nDebut == 1) return tab[nDebut];
        const size_t nMilieu = nDebut + (nFin - nDebut) / 2;
        COpExpression* g = pclJointEquilibre(tab, nDebut, nMilieu, eOp);
        COpExpression* d = pclJointEquilibre(tab, nMilieu, nFin, eOp);
        return new COpExpression(eOp, g, d, nullptr);
    }

    // A minus sign over a number literal: that literal, else null.
    static COpLitteral* pclNombreNegatif(COpExpression* pcl) {
        COpExpression* pclOperande = pcl->pclGetOperande1();
        if (pcl->eGetOp() != OPMOINSUNAIRE || !pclOperande || pclOperande->eGetOp() != OPLIT || pcl->pclGetOperande2())
            return nullptr;
        auto* pclLitteral = static_cast<COpLitteral*>(pclOperande);
        CAny* pclValeur = pclLitteral->pclGetValeur();
        if (!pclValeur) return nullptr;
        CAny cl(*pclValeur);
        return CParserSql::s_bNegationNombre(cl) ? pclLitteral : nullptr;
    }
    // Whether a value of an IN list is one of the list's constants: a
    // literal, a parameter, a minus sign over a number literal.
    static bool bValeurConstante(COpExpression* pcl) {
        return pcl->eGetOp() == OPLIT || pcl->eGetOp() == OPPARAM || pclNombreNegatif(pcl);
    }
    // The item a constant value gives: the literal or the parameter itself,
    // the negative literal of a minus sign over a number (a new node).
    static COpExpression* pclItemConstant(COpExpression* pcl) {
        COpLitteral* pclPositif = pclNombreNegatif(pcl);
        if (!pclPositif) return pcl;
        CAny cl(*pclPositif->pclGetValeur());
        CParserSql::s_bNegationNombre(cl);
        auto* pclLitteral = new COpLitteral(cl, 0, 0, nullptr);
        pclLitteral->SetPosition(pcl->clGetTokenExpression());
        pclLitteral->SetTokenExpression(pcl->clGetTokenExpression());
        return pclLitteral;
    }

    static COpExpression* _pclElement(const CTableauLitteral::STElement& st) {
        if (st.pclParametre) return st.pclParametre->Duplique(0, 0);
        auto* pcl = new COpLitteral(st.pclValeur ? *st.pclValeur : CAny(), 0, 0, nullptr);
        pcl->SetPosition(st.clPosition);
        pcl->SetTokenExpression(st.clPosition);
        return pcl;
    }

    // NOT in execution mode negates its operand in place; every other
    // operator is a plain node of its kind.
    static COpExpression* _pclOperateur(int eOp, COpExpression* g, COpExpression* d, const CInfoToken& clOp,
                                        int bExecution) {
        COpExpression* pcl;
        if (bExecution && eOp == OPNOT) {
            g->vNegation();
            pcl = g;
        } else {
            pcl = new COpExpression(static_cast<eOPEXPRESSION>(eOp), g, d, nullptr);
        }
        pcl->SetTokenOp(clOp);
        return pcl;
    }

    // ]= and !]= (and ~=, ~~ outside execution mode): a case-insensitive
    // LIKE 'value%' (without "%" for ~= and ~~). A right operand that is no
    // literal is error 45; the left operand is then the result.
    static bool _bCommencePar(CParserSql& p, COpExpression*& pclNoeud, int eOp, COpExpression* g, COpExpression* d) {
        if (d->eGetOp() != OPLIT) {
            pclNoeud = g;
            return p.bLeveErreur(45);
        }
        CXYString<wchar_t> s = sMotifDeValeur(d);
        if (eOp == OPCOMMENCEPAR || eOp == OPNECOMMENCEPASPAR) s.nConcat(L"%", 1);
        pclNoeud = _pclLike(g, eOp != OPNECOMMENCEPASPAR, s.pszGet(), L'\\', 0);
        if (!p.bModeExecution()) _DeplaceMotif(pclNoeud, g, d, 1);
        return true;
    }

    // ] and !] (case-sensitive) and ~] (case-insensitive): LIKE '%value%'.
    // A right operand that is no literal is error 44, and no node.
    static bool _bContient(CParserSql& p, COpExpression*& pclNoeud, int eOp, COpExpression* g, COpExpression* d) {
        if (d->eGetOp() != OPLIT) {
            pclNoeud = nullptr;
            return p.bLeveErreur(44);
        }
        CXYString<wchar_t> s(L"%");
        const CXYString<wchar_t> sValeur = sMotifDeValeur(d);
        s.nConcat(sValeur.pszGet(), sValeur.nGetLength());
        s.nConcat(L"%", 1);
        pclNoeud = _pclLike(g, eOp != OPNECONTIENTPAS, s.pszGet(), L'\\', eOp == OPCONTIENTSOUPLE ? 0 : 1);
        _DeplaceMotif(pclNoeud, g, d, 2);
        return true;
    }

    // The pattern stands where "left LIKE 'pattern'" would write it: 7
    // characters after the end of the left operand, nPlus characters longer
    // than the value written.
    static void _DeplaceMotif(COpExpression* pclLike, COpExpression* g, COpExpression* d, int nPlus) {
        const CInfoToken& clG = g->clGetPosition();
        const CInfoToken& clD = d->clGetPosition();
        const int nDebut = clG.m_nColonneFin + 7;
        pclLike->SetPositionFormat(CInfoToken(clD.m_nLigneDebut, nDebut, clD.m_nLigneFin,
                                              nDebut + (clD.m_nColonneFin - clD.m_nColonneDebut) + nPlus));
    }
};

CActionsOperateursSql& s_rclActions() {
    static CActionsOperateursSql s_cl;
    return s_cl;
}

[[maybe_unused]] const bool s_bInstalle = (CActionsOperateurs::s_Installe(&s_rclActions()), true);

}  // namespace
