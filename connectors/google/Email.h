// CEmail (gglEmail): one "gd:email" element of a contact entry.
#pragma once
#include "connectors/google/PartieGData.h"

// An e-mail address of a contact: address, label, primary flag and type code.
class CEmail final : public CPartieGData<CEmail, CXmlObjectMulti> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 11 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    CEmail(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CEmail& operator=(const CEmail& cl) {
        Assigne(&cl);
        return *this;
    }

    CXYString<wchar_t> GetAdresse(CCtxInfo*, CXError*);
    void SetAdresse(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    CXYString<wchar_t> GetLibelle(CCtxInfo*, CXError*);
    void SetLibelle(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    int GetPrincipal(CCtxInfo*, CXError*);
    void SetPrincipal(CCtxInfo*, CXError*, int b);
    int GetType(CCtxInfo*, CXError*);
    void SetType(CCtxInfo*, CXError*, int n);
};
