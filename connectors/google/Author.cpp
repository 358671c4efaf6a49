#include "connectors/google/Author.h"

// Names without a prefix: the Atom children match whatever prefix the feed
// gives them.
const stXmlPropriete CAuthor::s_m_stTabXmlDescription__[] = {
    {"name", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"email", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
};
const unsigned int CAuthor::s_stTabXmlDescriptionNbElt__ = 2;

CXYString<wchar_t> CAuthor::GetNom(CCtxInfo*, CXError*) { return _sGetTexte("name"); }
void CAuthor::ForceSetNom(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("name", s); }
CXYString<wchar_t> CAuthor::GetEmail(CCtxInfo*, CXError*) { return _sGetTexte("email"); }
void CAuthor::ForceSetEmail(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("email", s); }
