#include "connectors/google/IM.h"

#include "connectors/google/Constante.h"

const stXmlPropriete CIM::s_m_stTabXmlDescription__[] = {
    {"address", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"label", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"rel", &Ggl::CConstante::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"protocol", &Ggl::CConstante::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"primary", &XmlObject::Booleen::s_pclCreate, eTYPEPROP_ATTRIBUT},
};
const unsigned int CIM::s_stTabXmlDescriptionNbElt__ = 5;

CXYString<wchar_t> CIM::GetAdresse(CCtxInfo*, CXError*) { return _sGetTexte("address"); }
void CIM::SetAdresse(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("address", s); }
CXYString<wchar_t> CIM::GetLibelle(CCtxInfo*, CXError*) { return _sGetTexte("label"); }
void CIM::SetLibelle(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("label", s); }
int CIM::GetPrincipal(CCtxInfo*, CXError*) { return _nGetEntier<XmlObject::Booleen>("primary"); }
void CIM::SetPrincipal(CCtxInfo*, CXError*, int b) { _SetEntier<XmlObject::Booleen>("primary", b); }
int CIM::GetType(CCtxInfo*, CXError*) { return _nGetEntier<Ggl::CConstante>("rel"); }
void CIM::SetType(CCtxInfo*, CXError*, int n) { _SetEntier<Ggl::CConstante>("rel", n); }
int CIM::GetMessagerie(CCtxInfo*, CXError*) { return _nGetEntier<Ggl::CConstante>("protocol"); }
void CIM::SetMessagerie(CCtxInfo*, CXError*, int n) { _SetEntier<Ggl::CConstante>("protocol", n); }
