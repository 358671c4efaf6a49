// The grammar's SQL/JSON actions, installed into the parser's builder when
// this area is loaded: JSON_OBJECT and JSON_ARRAY over their arguments or a
// sub-query, JSON_EXISTS, JSON_VALUE and JSON_QUERY with PASSING and their
// clauses. Each node is placed at its function word and spans the call; its
// operands are placed at their own locations and taken in.
#include <memory>

#include "sql/analyse/ActionsJSON.h"
#include "sql/analyse/Litteral.h"
#include "sql/fonctions/ArgumentsFonction.h"
#include "sql/fonctionsjson/FonctionJSONArrayQuery.h"
#include "sql/fonctionsjson/FonctionJSONExists.h"
#include "sql/fonctionsjson/FonctionJSONObject.h"
#include "sql/fonctionsjson/FonctionJSONQuery.h"
#include "sql/fonctionsjson/FonctionJSONValue.h"
#include "sql/requetes/CommandeSql.h"

namespace {

void Place(COpExpression* pcl, const SQLLTYPE& st) {
    pcl->SetPosition(CInfoToken(0, st.first_column, 0, st.last_column));
}

// The argument list off the object list, deleted with the holder.
std::unique_ptr<CArgumentsFonction> pListe(CParserSql& p, void* pv) {
    auto* pcl = static_cast<CArgumentsFonction*>(pv);
    if (pcl) p.ZObject_IN(pcl);
    return std::unique_ptr<CArgumentsFonction>(pcl);
}

// A DEFAULT literal of JSON_VALUE, once its value is copied.
void Libere(CParserSql& p, void* pv) {
    auto* pcl = static_cast<CLitteral*>(pv);
    if (!pcl) return;
    p.ZObject_IN(pcl);
    delete pcl;
}

// The new node in the expression array with its positions.
void Publie(CParserSql& p, COpExpression* pcl, const SQLLTYPE& stMot, const SQLLTYPE& stFin) {
    p.OpExpression_OUT(pcl);
    pcl->SetPosition(__CreateToken(stMot));
    pcl->SetTokenExpression(__CreateToken(stMot, stFin));
}

class CActionsJSONSql final : public CActionsJSON {
public:
    bool bObjet(CParserSql& p, void* pMembres, int eOnNull, const SQLLTYPE& stMot, const SQLLTYPE& stFin) override {
        const auto pclMembres = pListe(p, pMembres);
        if (pclMembres && !pclMembres->bComplet()) return true;
        auto* pcl = new CFonctionJSONObject(nullptr);
        Publie(p, pcl, stMot, stFin);
        for (int i = 0; pclMembres && i + 1 < pclMembres->nGetNb(); i += 2) {
            COpExpression* pclCle = pclMembres->pclGet(i);
            COpExpression* pclValeur = pclMembres->pclGet(i + 1);
            Place(pclCle, pclMembres->clGet(i).stPosition);
            Place(pclValeur, pclMembres->clGet(i + 1).stPosition);
            pcl->AddMember(pclCle, pclValeur);
            p.OpExpression_IN(pclCle);
            p.OpExpression_IN(pclValeur);
        }
        pcl->SetOnNull(static_cast<EJSON_OBJECT_ON_NULL>(eOnNull));
        return true;
    }

    bool bTableau(CParserSql& p, void* pElements, int eOnNull, const SQLLTYPE& stMot, const SQLLTYPE& stFin) override {
        const auto pclElements = pListe(p, pElements);
        if (pclElements && !pclElements->bComplet()) return true;
        auto* pcl = new CFonctionJSONArray(nullptr);
        Publie(p, pcl, stMot, stFin);
        for (int i = 0; pclElements && i < pclElements->nGetNb(); ++i) {
            COpExpression* pclElement = pclElements->pclGet(i);
            Place(pclElement, pclElements->clGet(i).stPosition);
            pcl->AddElement(pclElement);
            p.OpExpression_IN(pclElement);
        }
        pcl->SetOnNull(static_cast<EJSON_OBJECT_ON_NULL>(eOnNull));
        return true;
    }

    bool bTableauRequete(CParserSql& p, int eOnNull, const SQLLTYPE& stMot, const SQLLTYPE& stFin) override {
        const int n = p.nGetNbSousRequete();
        auto* pclSelect = n > 0 ? dynamic_cast<CRequeteSelect*>(p.pclGetSousRequete(n - 1)) : nullptr;
        if (!pclSelect) return true;
        // The statement the call belongs to sees the sub-query's outer
        // columns; a lone expression has none.
        auto* pclEnglobante = dynamic_cast<CCommandeSqlRub*>(p.pclRequeteCourante());
        auto* pcl = new CFonctionJSONArrayQuery(pclSelect, static_cast<EJSON_OBJECT_ON_NULL>(eOnNull),
                                                pclEnglobante ? static_cast<ICommandeForOp*>(pclEnglobante) : nullptr);
        Publie(p, pcl, stMot, stFin);
        return true;
    }

    bool bRequete(CParserSql& p, int eOp, const SQLLTYPE& stMot, const SQLLTYPE& stValeur, const SQLLTYPE& stChemin,
                  void* pPassing, const STClausesJSON& st, const SQLLTYPE& stFin) override {
        const auto pclPassing = pListe(p, pPassing);
        COpExpression* pclValeur = pclNoeudCouvrant(p, stValeur);
        COpExpression* pclChemin = pclNoeudCouvrant(p, stChemin);
        if (!pclValeur || !pclChemin) return true;
        // PASSING: expression, name, ...; the names have no node.
        for (int i = 0; pclPassing && i < pclPassing->nGetNb(); i += 2)
            if (!pclPassing->pclGet(i)) return true;
        Place(pclValeur, stValeur);
        Place(pclChemin, stChemin);
        CFonctionJSONBaseQuery* pcl = nullptr;
        if (eOp == CFonctionJSONBaseQuery::OPJSON_EXISTS) {
            auto* pclExists = new CFonctionJSONExists(pclValeur, pclChemin, nullptr);
            pclExists->SetOnError(st.nErreur);
            pcl = pclExists;
        } else if (eOp == CFonctionJSONBaseQuery::OPJSON_VALUE) {
            auto* pclValue = new CFonctionJSONValue(pclValeur, pclChemin, nullptr);
            pclValue->SetBehavior(st.nType >= 0, static_cast<_eHITEMTYPE>(st.nType >= 0 ? st.nType : 0), st.nTaille,
                                  st.nDecimales, st.nVide, static_cast<const CLitteral*>(st.pDefautVide), st.nErreur,
                                  static_cast<const CLitteral*>(st.pDefautErreur));
            Libere(p, st.pDefautVide);
            Libere(p, st.pDefautErreur);
            pcl = pclValue;
        } else {
            auto* pclQuery = new CFonctionJSONQuery(pclValeur, pclChemin, nullptr);
            pclQuery->SetBehavior(st.nWrapper, st.nVide, st.nErreur);
            pcl = pclQuery;
        }
        Publie(p, pcl, stMot, stFin);
        p.OpExpression_IN(pclValeur);
        p.OpExpression_IN(pclChemin);
        for (int i = 0; pclPassing && i + 1 < pclPassing->nGetNb(); i += 2) {
            COpExpression* pclExpression = pclPassing->pclGet(i);
            const SQLLTYPE& stNom = pclPassing->clGet(i + 1).stPosition;
            Place(pclExpression, pclPassing->clGet(i).stPosition);
            const CXYString<wchar_t> sNom(p.__CreateTokenTexte(stNom).sGetTexte());
            // A name passed twice: error 94 at the name, and the parse ends.
            if (!pcl->bAddParameter(sNom.pszGet(), pclExpression, &p, __CreateToken(stNom))) return false;
            p.OpExpression_IN(pclExpression);
        }
        return true;
    }
};

CActionsJSONSql& s_rclActions() {
    static CActionsJSONSql s_cl;
    return s_cl;
}

[[maybe_unused]] const bool s_bInstalle = (CActionsJSON::s_Installe(&s_rclActions()), true);

}  // namespace
