#include "connectors/google/Organization.h"

#include "connectors/google/Constante.h"

const stXmlPropriete COrganization::s_m_stTabXmlDescription__[] = {
    {"label", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"rel", &Ggl::CConstante::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"primary", &XmlObject::Booleen::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"gd:orgName", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gd:orgTitle", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
};
const unsigned int COrganization::s_stTabXmlDescriptionNbElt__ = 5;

CXYString<wchar_t> COrganization::GetNom(CCtxInfo*, CXError*) { return _sGetTexte("gd:orgName"); }
void COrganization::SetNom(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("gd:orgName", s); }
CXYString<wchar_t> COrganization::GetLibelle(CCtxInfo*, CXError*) { return _sGetTexte("label"); }
void COrganization::SetLibelle(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("label", s); }
int COrganization::GetPrincipal(CCtxInfo*, CXError*) { return _nGetEntier<XmlObject::Booleen>("primary"); }
void COrganization::SetPrincipal(CCtxInfo*, CXError*, int b) { _SetEntier<XmlObject::Booleen>("primary", b); }
CXYString<wchar_t> COrganization::GetTitre(CCtxInfo*, CXError*) { return _sGetTexte("gd:orgTitle"); }
void COrganization::SetTitre(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("gd:orgTitle", s); }
int COrganization::GetType(CCtxInfo*, CXError*) { return _nGetEntier<Ggl::CConstante>("rel"); }
void COrganization::SetType(CCtxInfo*, CXError*, int n) { _SetEntier<Ggl::CConstante>("rel", n); }
