// Error codes and message numbers of documents and of the XML manager.
#pragma once

inline constexpr unsigned kXML_ERR_OCCURENCE_SANS_NOEUD = 40026;   // Occurence of an object without node
inline constexpr unsigned kXML_ERR_TYPE_INCONNU = 40028;          // a node kind without meaning
inline constexpr unsigned kXML_ERR_CHANGE_TYPE = 40029;           // changing the kind of an existing node
inline constexpr unsigned kXML_ERR_SANS_NOEUD = 40031;            // an operation that needs a node on an object without one
inline constexpr unsigned kXML_ERR_NAMESPACE_TEXTE = 40035;       // the namespace of a text or CDATA node
inline constexpr unsigned kXML_ERR_NAMESPACE_NON_DECLARE = 40036; // a namespace whose prefix is declared nowhere in scope
inline constexpr unsigned kXML_ERR_NOEUD_LIBERE = 40061;          // a property of a released node object
inline constexpr unsigned kXML_ERR_NAMESPACE_INTROUVABLE = 40075; // a namespace searched that is not in scope
inline constexpr unsigned kXML_ERR_AJOUT_RACINE = 40030;        // a node could not be appended at top level
inline constexpr unsigned kXML_ERR_SAUVEGARDE = 40040;          // the document could not be serialised
inline constexpr unsigned kXML_ERR_CHARGEMENT = 40057;          // a load from memory produced no tree
inline constexpr unsigned kXML_ERR_SANS_CHEMIN = 40059;         // XMLSauve without path nor document name
inline constexpr unsigned kXML_ERR_PLUSIEURS_RACINES = 40074;   // XMLSauve with several top-level nodes
inline constexpr unsigned kXML_ERR_WSDL = 40078;                // a WSDL description could not be loaded
inline constexpr unsigned kXML_ERR_SANS_SCHEMA = 40100;         // validation without any schema
inline constexpr unsigned kXML_ERR_VALIDATION = 40101;          // schema validation failed
inline constexpr unsigned kXML_ERR_SCHEMA_DESCRIPTION = 40131;  // a schema could not be loaded from a description

inline constexpr unsigned kXML_MSG_LIGNE_COLONNE = 6592;  // parser message with line and column
inline constexpr unsigned kXML_MSG_ENCODAGE_INCONNU = 9938;  // unknown output encoding
