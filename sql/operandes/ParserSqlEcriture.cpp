// The grammar actions of INSERT, UPDATE and DELETE (the inserted rows, the
// INSERT column list, the UPDATE assignments) and of the transaction
// statements. The tables and the WHERE clause go through the FROM and
// clause actions, as for SELECT.
#include <cwchar>

#include "sql/analyse/ParserSql.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/RequetesEcriture.h"

namespace {

template <class T>
T* pclSommet(const CParserSql& clParser) {
    return dynamic_cast<T*>(clParser.pclRequeteCourante());
}

}  // namespace

bool CParserSql::bAjouteColonne(const SQLLTYPE& stNom) {
    auto* pcl = pclComme<CCommandeSqlRub>(pclRequeteCourante());
    if (!pcl) return true;
    const CXYString<wchar_t> sNom = sNomPurge(stNom);
    CInfoToken clPosition = __CreateToken(stNom);
    // The column keeps its token so that a name the target lacks is
    // reported where it is written.
    auto* pclColonne = new CColonne(L"", sNom.pszGet() ? sNom.pszGet() : L"", -1, CInfoToken(), clPosition);
    pcl->AjouteColonneSelect(pclColonne, nullptr, &clPosition, nullptr, 0);
    return true;
}

bool CParserSql::bTraiteInsertion(const SQLLTYPE* pValeur, const SQLLTYPE& stPosition) {
    auto* pcl = pclSommet<CRequeteInsert>(*this);
    COpExpression* pclValeur = pValeur ? pclNoeudDe(*pValeur) : nullptr;
    if (!pcl) return true;
    const CInfoToken clPosition = __CreateToken(stPosition);
    if (!pValeur) {
        pcl->xAjouteInsertion(nullptr, clPosition);
        return true;
    }
    if (!pclValeur) {
        // An expression whose operators build no node yet: the statement
        // cannot be run, and says so at its check.
        pcl->SetClauseSansNoeud();
        pcl->xAjouteInsertion(nullptr, clPosition);
        return true;
    }
    pclValeur->SetRequete(pcl);
    pcl->xAjouteInsertion(pclValeur, clPosition);
    OpExpression_IN(pclValeur);
    return true;
}

bool CParserSql::bNouvelleListeInsertion() {
    if (auto* pcl = pclSommet<CRequeteInsert>(*this)) pcl->xNouvelleListeInsertion();
    return true;
}

bool CParserSql::bPositionValeurs(const SQLLTYPE& stValues, const SQLLTYPE& stDernier) {
    if (auto* pcl = pclSommet<CRequeteInsert>(*this)) pcl->SetPositionValeurs(__CreateToken(stValues, stDernier));
    return true;
}

bool CParserSql::bSourceInsert(const SQLLTYPE& stSelect) {
    return bFinSousRequete(stSelect) && bSousRequeteFrom(nullptr);
}

bool CParserSql::bInsertTokenValue(const SQLLTYPE& stTable) {
    if (auto* pcl = pclSommet<CRequeteInsert>(*this)) pcl->SetPositionCible(__CreateToken(stTable));
    return true;
}

bool CParserSql::bTraiteAffectation(void* pColonne, const SQLLTYPE& stColonne, const SQLLTYPE& stValeur) {
    auto* pclOp = static_cast<COpColonne*>(pColonne);
    COpExpression* pclValeur = pclNoeudDe(stValeur);
    auto* pcl = pclComme<CCommandeSqlRub>(pclRequeteCourante());
    if (!pcl || !pclOp) return true;
    CInfoToken clPosition = __CreateToken(stColonne);
    // The statement's column list holds the column; the assignment its own
    // copy.
    pcl->AjouteColonneSelect(new CColonne(*pclOp->pclGetColonne()), nullptr, &clPosition, nullptr, 0);
    auto* pclUpdate = dynamic_cast<CRequeteUpdate*>(pcl);
    if (pclUpdate) {
        if (!pclValeur) {
            pclUpdate->SetClauseSansNoeud();
        } else {
            pclValeur->SetRequete(pclUpdate);
            pclUpdate->xAjouteAffectation(new CColonne(*pclOp->pclGetColonne()), pclValeur, &clPosition);
            OpExpression_IN(pclValeur);
        }
    }
    // The column operand itself is not kept.
    OpExpression_IN(pclOp);
    return true;
}

bool CParserSql::bBegin(int eIsolation) {
    if (auto* pcl = pclSommet<CRequeteTransaction>(*this)) pcl->SetBegin(eIsolation);
    return true;
}

bool CParserSql::bSetIsolationLevel(int eIsolation) {
    if (auto* pcl = pclSommet<CRequeteTransaction>(*this)) pcl->SetIsolation(eIsolation);
    return true;
}

bool CParserSql::bCommit(int nChaine) {
    if (auto* pcl = pclSommet<CRequeteTransaction>(*this)) pcl->SetCommit(nChaine);
    return true;
}

bool CParserSql::bRollback(int nChaine) {
    if (auto* pcl = pclSommet<CRequeteTransaction>(*this)) pcl->SetRollback(nChaine);
    return true;
}
