/*
 * Supplies the attribute tables that the CElementGData constructor hands to each class's XML base,
 * together with their row counts. Every attribute here is created as a plain text, the "rel" of a
 * link included.
 */
#include "connectors/google/ElementGData.h"

namespace Ggl {

#define KV_ATTRIBUT(Nom) {Nom, &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT}
const stXmlPropriete CCategory::s_m_stTabXmlDescription__[] = {KV_ATTRIBUT("scheme"), KV_ATTRIBUT("term"),
                                                               KV_ATTRIBUT("label")};
// The constructor receives the table as a bare pointer, so this count must change with the rows:
// three attributes above, hence 3.
const unsigned int CCategory::s_stTabXmlDescriptionNbElt__ = 3;
const stXmlPropriete CLink::s_m_stTabXmlDescription__[] = {KV_ATTRIBUT("rel"), KV_ATTRIBUT("type"), KV_ATTRIBUT("href")};
const unsigned int CLink::s_stTabXmlDescriptionNbElt__ = 3;
const stXmlPropriete CContent::s_m_stTabXmlDescription__[] = {KV_ATTRIBUT("type"), KV_ATTRIBUT("src")};
const unsigned int CContent::s_stTabXmlDescriptionNbElt__ = 2;
const stXmlPropriete CGenerator::s_m_stTabXmlDescription__[] = {KV_ATTRIBUT("version"), KV_ATTRIBUT("uri")};
const unsigned int CGenerator::s_stTabXmlDescriptionNbElt__ = 2;
const stXmlPropriete CTitre::s_m_stTabXmlDescription__[] = {KV_ATTRIBUT("type")};
const unsigned int CTitre::s_stTabXmlDescriptionNbElt__ = 1;
#undef KV_ATTRIBUT

}  // namespace Ggl
