/*
 * Turns JSON text into a tree and, for reformatting, writes such a tree back as text. Interface
 * parsing and reformatting share one static routine, which hands its caller one count on the root.
 * Reformatting drops that count itself before returning.
 */
#include "xml/json/ContenuJSON.h"

#include <cstdio>
#include <memory>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/json/ElementJSON.h"
#include "xml/json/GenerateurJSON.h"
#include "xml/json/ParserJSON.h"

CElementJSON* CContenuJSON::s_pclAnalyse(const char* pszTexte, CXError* pclErreur) {
    CElementJSON* pclRacine = nullptr;
    // Declared out here so the parser outlives the parse and its error can still be read below; it
    // stays null for a null text, which then gets the general error without details.
    std::unique_ptr<CParserJSON> pclParser;
    if (pszTexte) {
        pclParser.reset(CParserJSON::s_pclCree(pszTexte));
        if (pclParser->bParse()) pclRacine = pclParser->pclTakeValeur();
    }
    if (!pclRacine && pclErreur) {
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kXML_ERR_JSON_INVALIDE);
        if (pclParser && pclParser->pszGetErreur()) {
            // The parser's error and where it lies, for the debug details.
            char szDetail[160];
            std::snprintf(szDetail, sizeof szDetail, "JSON: %s at line %d, column %d (byte %zu)",
                          pclParser->pszGetErreur(), pclParser->nGetLigneErreur(), pclParser->nGetColonneErreur(),
                          pclParser->nGetPositionErreur());
            wchar_t szLarge[160];
            size_t i = 0;
            // snprintf leaves at most 159 characters and a zero, so both fit szLarge. The cast
            // keeps byte 0xE9 as 0xE9 where char is signed, instead of a sign-extended value.
            for (; szDetail[i]; ++i) szLarge[i] = static_cast<unsigned char>(szDetail[i]);
            szLarge[i] = 0;
            pclErreur->AddDebugMessageNoFormat(szLarge);
        }
    }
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
    // On failure sResultat keeps its previous content.
    if (bOk) sResultat = clGenerateur._sGetTexte();
    pclRacine->vRelease();
    return bOk;
}
