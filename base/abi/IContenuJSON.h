// The JSON content service of the XML module (its proxy 563, asked by the
// name "ContenuJSON"): parses texts into counted trees, makes empty elements
// and direct writers, reformats JSON text. No destructor: the first slot
// answers the interface version, 1; the service is given back with Release.
// The slot order is fixed.
#pragma once

class CXError;
class IElementJSON;
class IGenerateurJSON;
template <typename T>
class CXYString;

class IContenuJSON {
public:
    virtual int vnGetVersionIContenuJSON() = 0;                                        // slot 0
    virtual void Release() = 0;                                                        // slot 1
    // The root of the tree of text (one count for the caller), or null when
    // the text is not a JSON document (message 40129 of module 4 in pclErreur).
    virtual IElementJSON* vpiAnalyse(const char* pszTexte, CXError* pclErreur) = 0;    // slot 2
    // A new null value element, one count for the caller.
    virtual IElementJSON* vpiConstruitElementVide() = 0;                               // slot 3
    // A new direct writer, one count for the caller.
    virtual IGenerateurJSON* vpiConstruitGenerateur(CXError* pclErreur) = 0;           // slot 4
    // Writes text again in formatted layout into sResultat; false (sResultat
    // untouched) when text is not a JSON document.
    virtual bool vbMetEnForme(const char* pszTexte, CXYString<char>& sResultat) = 0;   // slot 5

protected:
    ~IContenuJSON() = default;
};

namespace ContenuJSONSlot {
enum : int {
    vnGetVersionIContenuJSON = 0,
    Release = 1,
    vpiAnalyse = 2,
    vpiConstruitElementVide = 3,
    vpiConstruitGenerateur = 4,
    vbMetEnForme = 5,
};
}  // namespace ContenuJSONSlot
