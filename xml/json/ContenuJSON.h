// The JSON content service behind the module's proxy 563: parses texts into
// trees, makes empty elements and direct writers, reformats JSON text. It
// keeps no state; each object is deleted by its Release.
#pragma once
#include "base/abi/IContenuJSON.h"
#include "base/abi/IJSON.h"

class CElementJSON;

class CContenuJSON final : public IContenuJSON {
public:
    int vnGetVersionIContenuJSON() override { return 1; }
    void Release() override { delete this; }
    IElementJSON* vpiAnalyse(const char* pszTexte, CXError* pclErreur) override;
    IElementJSON* vpiConstruitElementVide() override;
    IGenerateurJSON* vpiConstruitGenerateur(CXError* pclErreur) override;
    bool vbMetEnForme(const char* pszTexte, CXYString<char>& sResultat) override;

    // The root of the tree of a zero-terminated UTF-8 text (one count), or
    // null when the text is not a JSON document: message 40129 in pclErreur
    // when there is one.
    static CElementJSON* s_pclAnalyse(const char* pszTexte, CXError* pclErreur);
};
