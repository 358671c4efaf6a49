#include "connectors/google/ListeContacts.h"

#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/Author.h"
#include "connectors/google/ElementGData.h"
#include "connectors/google/GglGroupeContact.h"
#include "connectors/google/GoogleContact.h"
#include "xml/lie/XmlObjectSimple.h"

// The rows both feeds share; only "entry" differs.
#define KVGGL_LIGNES_FLUX                                                   \
    {"id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},              \
    {"updated", &XmlObject::DateHeure::s_pclCreate, eTYPEPROP_ELEMENT},     \
    {"category", &Ggl::CCategory::s_pclCreate, eTYPEPROP_ELEMENT},          \
    {"title", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},                \
    {"link", &Ggl::CLink::s_pclCreate, eTYPEPROP_ELEMENT},                  \
    {"author", &CAuthor::s_pclCreate, eTYPEPROP_ELEMENT},                   \
    {"generator", &Ggl::CGenerator::s_pclCreate, eTYPEPROP_ELEMENT},        \
    {"openSearch:totalResults", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT}, \
    {"openSearch:startIndex", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT},   \
    {"openSearch:itemsPerPage", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT}

const stXmlPropriete CListeContacts::s_m_stTabXmlDescription__[kNB_LIGNES] = {
    KVGGL_LIGNES_FLUX, {"entry", &CGoogleContact::s_pclCreate, eTYPEPROP_ELEMENT}};
const stXmlPropriete CListeGroupesContacts::s_m_stTabXmlDescription__[kNB_LIGNES] = {
    KVGGL_LIGNES_FLUX, {"entry", &CGglGroupeContact::s_pclCreate, eTYPEPROP_ELEMENT}};
#undef KVGGL_LIGNES_FLUX

CListeContacts::CListeContacts(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom),
      CXmlObjectMulti(piNoeud, eType, pclParent, s_m_stTabXmlDescription__, kNB_LIGNES, pszNom) {}

CXmlObject* CListeContacts::s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                        const char* pszNom) {
    auto* p = new CListeContacts(piNoeud, eType, pclParent, pszNom);
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    return p->vpclGetXmlObject();
}

void CListeContacts::vAccepte(CVisiteur* pclVisiteur) {
    if (pclVisiteur) pclVisiteur->Pose(this);
}

CXmlObject* CListeContacts::vpclClone(CXmlObjectMulti* pclParent) {
    auto* p = new CListeContacts(nullptr, eTYPEPROP_ELEMENT, pclParent, pszGetNom());
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    *p = *this;
    return p->vpclGetXmlObject();
}

CListeContacts& CListeContacts::operator=(const CListeContacts& cl) {
    if (&cl != this) vAssign(const_cast<CListeContacts*>(&cl));
    return *this;
}

CListeGroupesContacts::CListeGroupesContacts(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                             const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom),
      CXmlObjectMulti(piNoeud, eType, pclParent, s_m_stTabXmlDescription__, kNB_LIGNES, pszNom) {}

CXmlObject* CListeGroupesContacts::s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                               const char* pszNom) {
    auto* p = new CListeGroupesContacts(piNoeud, eType, pclParent, pszNom);
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    return p->vpclGetXmlObject();
}

void CListeGroupesContacts::vAccepte(CVisiteur* pclVisiteur) {
    if (pclVisiteur) pclVisiteur->Pose(this);
}

CXmlObject* CListeGroupesContacts::vpclClone(CXmlObjectMulti* pclParent) {
    auto* p = new CListeGroupesContacts(nullptr, eTYPEPROP_ELEMENT, pclParent, pszGetNom());
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    *p = *this;
    return p->vpclGetXmlObject();
}

CListeGroupesContacts& CListeGroupesContacts::operator=(const CListeGroupesContacts& cl) {
    if (&cl != this) vAssign(const_cast<CListeGroupesContacts*>(&cl));
    return *this;
}
