// CPhoneNumber (gglTéléphone): one "gd:phoneNumber" element of a contact entry.
#pragma once
#include "connectors/google/PartieGData.h"

// A phone number: the number is the element's text; label, primary flag,
// type code, and a "uri" attribute kept as read.
class CPhoneNumber final : public CPartieGData<CPhoneNumber, CXmlObjectMultiWithText<XmlObject::Texte>> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 14 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    CPhoneNumber(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CPhoneNumber& operator=(const CPhoneNumber& cl) {
        Assigne(&cl);
        return *this;
    }

    CXYString<wchar_t> GetLibelle(CCtxInfo*, CXError*);
    void SetLibelle(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    int GetPrincipal(CCtxInfo*, CXError*);
    void SetPrincipal(CCtxInfo*, CXError*, int b);
    CXYString<wchar_t> GetNumero(CCtxInfo*, CXError*);
    void SetNumero(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    int GetType(CCtxInfo*, CXError*);
    void SetType(CCtxInfo*, CXError*, int n);
};
