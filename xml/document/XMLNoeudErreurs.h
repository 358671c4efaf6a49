// Error codes of the node, attribute and namespace collections and of the
// attribute and namespace objects (message numbers in the module's table).
#pragma once
#include "xml/document/XMLDocumentErreurs.h"

// 40030 (the library refused a link) is kXML_ERR_AJOUT_RACINE of XMLDocumentErreurs.h.

inline constexpr unsigned kXML_ERR_DOCUMENT_IMPOSSIBLE = 40024;   // a document collection whose document cannot be created
inline constexpr unsigned kXML_ERR_POSITION = 40025;              // a position or integer key without item
inline constexpr unsigned kXML_ERR_NOM_ABSENT = kXML_ERR_OCCURENCE_SANS_NOEUD;  // 40026: a name without item under a node
inline constexpr unsigned kXML_ERR_SANS_ATTRIBUT = 40032;         // an attribute object without attribute
inline constexpr unsigned kXML_ERR_AJOUT_DANS_TEXTE = 40033;      // adding into a text or CDATA node
inline constexpr unsigned kXML_ERR_ATTRIBUT_EXISTANT = 40034;     // adding an attribute the node already has
inline constexpr unsigned kXML_ERR_PREFIXE_INCONNU = kXML_ERR_NAMESPACE_NON_DECLARE;  // 40036: a prefix declared nowhere in scope
inline constexpr unsigned kXML_ERR_SANS_DECLARATION = 40037;      // a namespace object without declaration
inline constexpr unsigned kXML_ERR_NS_ATTRIBUT = 40038;           // an attribute's namespace not declared in scope with that URI
inline constexpr unsigned kXML_ERR_DECLARATION_REFUSEE = 40039;   // the node refuses the new namespace declaration
inline constexpr unsigned kXML_ERR_NOM_ABSENT_DOCUMENT = 40041;   // a name without item at document level
inline constexpr unsigned kXML_ERR_ATTRIBUT_LIBERE = 40060;       // a property of a released attribute
inline constexpr unsigned kXML_ERR_NOM_MEMBRE = 40063;            // a member name that does not convert
inline constexpr unsigned kXML_ERR_CLE = 40064;                   // a key that does not convert to a name
inline constexpr unsigned kXML_ERR_PARCOURS_SANS_NOEUD = 40065;   // walking a collection whose owner has no node
inline constexpr unsigned kXML_ERR_ATTRIBUT_NOMME = 40098;        // an attribute by name missing and not created
inline constexpr unsigned kXML_ERR_NOEUD_SANS_PARTICULE = 40102;  // validation of a node without particle
inline constexpr unsigned kXML_ERR_NOEUD_INVALIDE = 40103;        // the node does not match its particle
inline constexpr unsigned kXML_ERR_DESERIALISE_VIDE = 40095;      // a deserialised text whose document has no child
inline constexpr unsigned kXML_ERR_INNERXML = 40137;              // an inner XML text that does not parse
