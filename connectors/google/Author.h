// CAuthor (gglAuteur): the "author" element of an Atom feed or entry.
#pragma once
#include "connectors/google/PartieGData.h"

// The author's name and e-mail in the children "name" and "email" (of any
// prefix); read-only in the language: the setters are the forced ones.
class CAuthor final : public CPartieGData<CAuthor, CXmlObjectMulti> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 16 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    CAuthor(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CAuthor& operator=(const CAuthor& cl) {
        Assigne(&cl);
        return *this;
    }

    CXYString<wchar_t> GetNom(CCtxInfo*, CXError*);
    void ForceSetNom(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    CXYString<wchar_t> GetEmail(CCtxInfo*, CXError*);
    void ForceSetEmail(CCtxInfo*, CXError*, CXYString<wchar_t> s);
};
