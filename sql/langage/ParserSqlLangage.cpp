// The grammar's calls of application-language code: KL.name ( [arguments] )
// runs a procedure of the application, KL.name alone reads one of its
// constants.
#include <cwctype>
#include <memory>
#include <string>

#include "sql/analyse/ParserSql.h"
#include "sql/fonctions/ArgumentsFonction.h"
#include "sql/langage/ConstanteKL.h"
#include "sql/langage/KLFunction.h"
#include "sql/operandes/ListesAnalyse.h"

bool CParserSql::bAppelKL(const SQLLTYPE& stKL, const SQLLTYPE& stNom, int bMotSQL, int bAppel, void* pArguments,
                          const SQLLTYPE& stFin) {
    auto* pclArguments = static_cast<CArgumentsFonction*>(pArguments);
    std::unique_ptr<CArgumentsFonction> pGarde(pclArguments);
    if (pclArguments) ZObject_IN(pclArguments);
    // Arguments are conditions as well as values.
    if (pclArguments && !pclArguments->bComplet()) return true;
    // Each argument's node is placed at its argument's location.
    for (int i = 0; pclArguments && i < pclArguments->nGetNb(); ++i) {
        const SQLLTYPE& st = pclArguments->clGet(i).stPosition;
        pclArguments->pclGet(i)->SetPosition(CInfoToken(0, st.first_column, 0, st.last_column));
    }
    std::wstring sNom(__CreateTokenTexte(stNom).pszGetTexte());
    if (bMotSQL)
        for (wchar_t& c : sNom) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    COpExpression* pcl = nullptr;
    if (!bAppel) {
        pcl = CreateConstanteKL(sNom.c_str());
    } else {
        CParameterList* pclListe = nullptr;
        for (int i = 0; pclArguments && i < pclArguments->nGetNb(); ++i)
            pclListe = pclListe ? AddFunctionParameter(pclListe, pclArguments->pclGet(i))
                                : CreateFunctionParameter(pclArguments->pclGet(i));
        pcl = CreateFunctionKL(sNom.c_str(), pclListe);
    }
    pcl->SetPosition(__CreateToken(stNom));
    pcl->SetTokenExpression(__CreateToken(stKL, stFin));
    return true;
}

COpExpression* CParserSql::CreateFunctionKL(const wchar_t* pszNom, CParameterList* pclListe) {
    auto* pcl = new CKLFunction(pszNom, pclListe, nullptr);
    OpExpression_OUT(pcl);
    if (pclListe) ZObject_IN(pclListe);
    return pcl;
}

COpExpression* CParserSql::CreateConstanteKL(const wchar_t* pszNom) {
    auto* pcl = new CConstanteKL(pszNom, nullptr);
    OpExpression_OUT(pcl);
    return pcl;
}
