/*
 * Describes the four attributes of an e-mail element and implements its accessors, which hold no
 * data of their own: each passes an attribute name to the inherited helpers. That name must match
 * a row of the table.
 */
#include "connectors/google/Email.h"

#include "connectors/google/Constante.h"

// The class creating each row is also the one its integer accessors give as template argument, so
// change both together.
const stXmlPropriete CEmail::s_m_stTabXmlDescription__[] = {
    {"address", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"label", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"rel", &Ggl::CConstante::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"primary", &XmlObject::Booleen::s_pclCreate, eTYPEPROP_ATTRIBUT},
};
const unsigned int CEmail::s_stTabXmlDescriptionNbElt__ = 4;

CXYString<wchar_t> CEmail::GetAdresse(CCtxInfo*, CXError*) { return _sGetTexte("address"); }
void CEmail::SetAdresse(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("address", s); }
CXYString<wchar_t> CEmail::GetLibelle(CCtxInfo*, CXError*) { return _sGetTexte("label"); }
void CEmail::SetLibelle(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("label", s); }
int CEmail::GetPrincipal(CCtxInfo*, CXError*) { return _nGetEntier<XmlObject::Booleen>("primary"); }
void CEmail::SetPrincipal(CCtxInfo*, CXError*, int b) { _SetEntier<XmlObject::Booleen>("primary", b); }
// The code is an index into CConstante's table: 1 is "#home", 6 is "#mobile".
int CEmail::GetType(CCtxInfo*, CXError*) { return _nGetEntier<Ggl::CConstante>("rel"); }
void CEmail::SetType(CCtxInfo*, CXError*, int n) { _SetEntier<Ggl::CConstante>("rel", n); }
