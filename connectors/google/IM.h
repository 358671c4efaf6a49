// CIM (gglMessagerieInstantanée): one "gd:im" element of a contact entry.
#pragma once
#include "connectors/google/PartieGData.h"

// An instant-messaging address: address, label, primary flag, type and protocol codes.
class CIM final : public CPartieGData<CIM, CXmlObjectMulti> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 12 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    CIM(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CIM& operator=(const CIM& cl) {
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
    // The messaging service: the "protocol" code (9 AIM ... 16 Jabber).
    int GetMessagerie(CCtxInfo*, CXError*);
    void SetMessagerie(CCtxInfo*, CXError*, int n);
};
