#include "connectors/google/PostalAddress.h"

#include "connectors/google/Constante.h"

const stXmlPropriete CPostalAddress::s_m_stTabXmlDescription__[] = {
    {"label", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"rel", &Ggl::CConstante::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"primary", &XmlObject::Booleen::s_pclCreate, eTYPEPROP_ATTRIBUT},
};
const unsigned int CPostalAddress::s_stTabXmlDescriptionNbElt__ = 3;

CXYString<wchar_t> CPostalAddress::GetLibelle(CCtxInfo*, CXError*) { return _sGetTexte("label"); }
void CPostalAddress::SetLibelle(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("label", s); }
int CPostalAddress::GetPrincipal(CCtxInfo*, CXError*) { return _nGetEntier<XmlObject::Booleen>("primary"); }
void CPostalAddress::SetPrincipal(CCtxInfo*, CXError*, int b) { _SetEntier<XmlObject::Booleen>("primary", b); }
CXYString<wchar_t> CPostalAddress::GetValeur(CCtxInfo*, CXError*) { return _sGetTextePropre(); }
void CPostalAddress::SetValeur(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTextePropre(s); }
int CPostalAddress::GetType(CCtxInfo*, CXError*) { return _nGetEntier<Ggl::CConstante>("rel"); }
void CPostalAddress::SetType(CCtxInfo*, CXError*, int n) { _SetEntier<Ggl::CConstante>("rel", n); }
