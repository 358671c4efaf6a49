#include "connectors/google/PhoneNumber.h"

#include "connectors/google/Constante.h"

const stXmlPropriete CPhoneNumber::s_m_stTabXmlDescription__[] = {
    {"label", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"rel", &Ggl::CConstante::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"uri", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"primary", &XmlObject::Booleen::s_pclCreate, eTYPEPROP_ATTRIBUT},
};
const unsigned int CPhoneNumber::s_stTabXmlDescriptionNbElt__ = 4;

CXYString<wchar_t> CPhoneNumber::GetLibelle(CCtxInfo*, CXError*) { return _sGetTexte("label"); }
void CPhoneNumber::SetLibelle(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("label", s); }
int CPhoneNumber::GetPrincipal(CCtxInfo*, CXError*) { return _nGetEntier<XmlObject::Booleen>("primary"); }
void CPhoneNumber::SetPrincipal(CCtxInfo*, CXError*, int b) { _SetEntier<XmlObject::Booleen>("primary", b); }
CXYString<wchar_t> CPhoneNumber::GetNumero(CCtxInfo*, CXError*) { return _sGetTextePropre(); }
void CPhoneNumber::SetNumero(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTextePropre(s); }
int CPhoneNumber::GetType(CCtxInfo*, CXError*) { return _nGetEntier<Ggl::CConstante>("rel"); }
void CPhoneNumber::SetType(CCtxInfo*, CXError*, int n) { _SetEntier<Ggl::CConstante>("rel", n); }
