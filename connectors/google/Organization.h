// COrganization (gglSociété): one "gd:organization" element of a contact entry.
#pragma once
#include "connectors/google/PartieGData.h"

// An organisation: its name and title in the children "gd:orgName" and
// "gd:orgTitle", label, primary flag and type code.
class COrganization final : public CPartieGData<COrganization, CXmlObjectMulti> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 13 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    COrganization(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    COrganization& operator=(const COrganization& cl) {
        Assigne(&cl);
        return *this;
    }

    CXYString<wchar_t> GetNom(CCtxInfo*, CXError*);
    void SetNom(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    CXYString<wchar_t> GetLibelle(CCtxInfo*, CXError*);
    void SetLibelle(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    int GetPrincipal(CCtxInfo*, CXError*);
    void SetPrincipal(CCtxInfo*, CXError*, int b);
    CXYString<wchar_t> GetTitre(CCtxInfo*, CXError*);
    void SetTitre(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    int GetType(CCtxInfo*, CXError*);
    void SetType(CCtxInfo*, CXError*, int n);
};
