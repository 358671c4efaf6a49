// CPostalAddress (gglAdressePostale): one "gd:postalAddress" element of a contact entry.
#pragma once
#include "connectors/google/PartieGData.h"

// A postal address: the address is the element's text; label, primary
// flag and type code.
class CPostalAddress final : public CPartieGData<CPostalAddress, CXmlObjectMultiWithText<XmlObject::Texte>> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 15 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    CPostalAddress(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CPostalAddress& operator=(const CPostalAddress& cl) {
        Assigne(&cl);
        return *this;
    }

    CXYString<wchar_t> GetLibelle(CCtxInfo*, CXError*);
    void SetLibelle(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    int GetPrincipal(CCtxInfo*, CXError*);
    void SetPrincipal(CCtxInfo*, CXError*, int b);
    CXYString<wchar_t> GetValeur(CCtxInfo*, CXError*);
    void SetValeur(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    int GetType(CCtxInfo*, CXError*);
    void SetType(CCtxInfo*, CXError*, int n);
};
