/*
 * Finds an insertion place by moving a cursor over a parent's children while the schema's
 * particles are visited in order. Each visited name moves the cursor past its existing elements,
 * until the wanted name is reached or no child remains.
 */
#include "xml/typesxsd/TrouvePositionNoeud.h"

#include <cstring>

namespace {
bool bTexte(xmlNodePtr p) { return p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE; }
bool bNomme(xmlNodePtr p, const char* pszNom) {
    return p->type == XML_ELEMENT_NODE && p->name && std::strcmp(reinterpret_cast<const char*>(p->name), pszNom) == 0;
}
}  // namespace

CTrouvePositionNoeud::CTrouvePositionNoeud(xmlNodePtr pParent, const char* pszNom)
    : m_pCurseur(pParent ? s_pSauteTexte(pParent->children) : nullptr), m_pszNom(pszNom) {}

xmlNodePtr CTrouvePositionNoeud::s_pSauteTexte(xmlNodePtr pNoeud) {
    while (pNoeud && bTexte(pNoeud)) pNoeud = pNoeud->next;
    return pNoeud;
}

// Without an element of that name the cursor stays put. With children a, b, b, c and the cursor on
// a, passing b leaves it on c.
void CTrouvePositionNoeud::_PasseNom(const char* pszNom) {
    xmlNodePtr p = m_pCurseur;
    while (p && !bNomme(p, pszNom)) p = p->next;
    if (!p) return;
    // The run of that name; text between its members (the indentation of a
    // formatted document) does not end it.
    while (p && (bNomme(p, pszNom) || bTexte(p))) p = p->next;
    m_pCurseur = p;
}

// Returns 1 to continue and 0 to stop; a null name is ignored.
int CTrouvePositionNoeud::_eVisite(const char* pszNomVisite) {
    if (!pszNomVisite) return 1;
    if (m_pszNom && std::strcmp(pszNomVisite, m_pszNom) == 0) return 0;
    _PasseNom(pszNomVisite);
    return m_pCurseur ? 1 : 0;
}

int CTrouvePositionNoeud::veParcoursElementXSDAny(IElementXSD*) { return m_pCurseur ? 1 : 0; }

int CTrouvePositionNoeud::veParcoursTypeXSD(ITypeXSD* piType) {
    return _eVisite(piType ? piType->pszGetNom() : nullptr);
}

int CTrouvePositionNoeud::veParcoursElementXSD(IElementXSD* piElement) {
    return _eVisite(piElement ? piElement->pszGetNom() : nullptr);
}
