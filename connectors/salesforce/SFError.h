// The language type sfErreur: one error of a failed record operation, read
// from one "errors" element of a result: its message, its status code and
// the names of the fields concerned (the "fields" elements, shown as one
// text of CR LF-separated lines).
#pragma once
#include "connectors/salesforce/XmlObjectAutonomeRacineSalesforce.h"

class CSFError final : public CTEnregistrementSF<CSFError> {
#include "connectors/salesforce/SFError.acces.h"

public:
    CSFError(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFError& operator=(const CSFError& cl) {
        Assigne(&cl);
        return *this;
    }
    // The texts of the "fields" elements, one a line.
    CXYString<wchar_t> Getfields(CCtxInfo*, CXError*);
    // Replaces the "fields" elements by one per line of the text.
    void ForceSetfields(CCtxInfo*, CXError*, CXYString<wchar_t> v);

private:
    friend class CPartieGData<CSFError, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFError() override = default;
};
