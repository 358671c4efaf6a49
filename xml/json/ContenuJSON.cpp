#include "xml/json/ContenuJSON.h"

#include <memory>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/json/ElementJSON.h"
#include "xml/json/GenerateurJSON.h"
#include "xml/json/ParserJSON.h"

CElementJSON* CContenuJSON::s_pclAnalyse(const char* pszTexte, CXError* pclErreur) {
    CElementJSON* pclRacine = nullptr;
    if (pszTexte) {
        std::unique_ptr<CParserJSON> pclParser(CParserJSON::s_pclCree(pszTexte));
        if (pclParser && pclParser->bParse()) pclRacine = pclParser->pclTakeValeur();
    }
    if (!pclRacine && pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kXML_ERR_JSON_INVALIDE);
    return pclRacine;
}

IElementJSON* CContenuJSON::vpiAnalyse(const char* pszTexte, CXError* pclErreur) {
    return s_pclAnalyse(pszTexte, pclErreur);
}

IElementJSON* CContenuJSON::vpiConstruitElementVide() { return new CElementJSON(); }

IGenerateurJSON* CContenuJSON::vpiConstruitGenerateur(CXError* pclErreur) {
    return new CGenerateurDirectJSON(pclErreur);
}

bool CContenuJSON::vbMetEnForme(const char* pszTexte, CXYString<char>& sResultat) {
    CElementJSON* pclRacine = s_pclAnalyse(pszTexte, nullptr);
    if (!pclRacine) return false;
    CGenerateurElementJSON clGenerateur(nullptr, true);
    const bool bOk = clGenerateur.eEcrit(*pclRacine) == 1;
    if (bOk) sResultat = clGenerateur._sGetTexte();
    pclRacine->vRelease();
    return bOk;
}
