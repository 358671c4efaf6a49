/*
 * Gives a contact its full name through the one child listed in s_tab, "gd:fullName". Reading
 * looks the child up and leaves the element as it is, while writing creates it when missing,
 * stores the text and its flag, then sends the change notice. Both reach the text by passing a
 * CVisiteur to the child instead of casting it directly.
 */
#include "connectors/google/GDataName.h"

#include "connectors/entry/ErreurModule60.h"

const stXmlPropriete CGDataName::s_tab[] = {{"gd:fullName", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT}};

CGDataName::CGDataName(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom), CXmlObjectMulti(piNoeud, eType, pclParent, s_tab, 1, pszNom) {}

CXmlObject* CGDataName::s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                    const char* pszNom) {
    auto* p = new CGDataName(piNoeud, eType, pclParent, pszNom);
    XmlObjectDetail::CErreurLecture clErreur;
    p->vInit(clErreur.clGet());
    return p->vpclGetXmlObject();
}

void CGDataName::vAccepte(CVisiteur* pclVisiteur) {
    if (pclVisiteur) pclVisiteur->Pose(this);
}

CXmlObject* CGDataName::vpclClone(CXmlObjectMulti* pclParent) {
    // The null node keeps the clone apart from this element's XML; the content comes from the
    // assignment, made once vInit has run.
    auto* p = new CGDataName(nullptr, eTYPEPROP_ELEMENT, pclParent, pszGetNom());
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    *p = *this;
    return p->vpclGetXmlObject();
}

CGDataName& CGDataName::operator=(const CGDataName& cl) {
    if (&cl != this) vAssign(const_cast<CGDataName*>(&cl));
    return *this;
}

namespace {
// The text property behind a bound object, or null.
XmlObject::Texte* pclTexte(CXmlObject* pcl) {
    if (!pcl) return nullptr;
    CVisiteur clVisiteur;
    pcl->vAccepte(&clVisiteur);
    return static_cast<XmlObject::Texte*>(clVisiteur.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
}
}  // namespace

CXYString<wchar_t> CGDataName::GetNomComplet() {
    if (XmlObject::Texte* pcl = pclTexte(pclGetPropriete("gd:fullName", 0))) return pcl->m_Valeur;
    return CXYString<wchar_t>();
}

void CGDataName::SetNomComplet(const CXYString<wchar_t>& sNom) {
    XmlObject::Texte* pcl = pclTexte(pclGetCreatePropriete("gd:fullName", 0));
    // Without a text child (its creation failed) there is nothing to set.
    if (!pcl) return;
    // Value and flag are both set before the notice, so whoever is told of the change finds them
    // in place.
    pcl->m_Valeur = sNom;
    pcl->m_bAValeur = 1;
    vNotifieModif();
}
