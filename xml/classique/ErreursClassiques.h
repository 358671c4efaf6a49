// Error codes of the functions on named documents, with their messages in
// the module's error table.
#pragma once

inline constexpr unsigned kXMLC_ERR_NOM_EXISTANT = 40001;      // 3133: a document of that name exists
inline constexpr unsigned kXMLC_ERR_SOURCE_INVALIDE = 40002;   // 3134: the source does not parse
inline constexpr unsigned kXMLC_ERR_NOM_INCONNU = 40003;       // 3135: no document of that name
inline constexpr unsigned kXMLC_ERR_SANS_POSITION = 40004;     // 3138: the document has no current position
inline constexpr unsigned kXMLC_ERR_OCCURRENCE = 40005;        // 3144: occurrence below 1
inline constexpr unsigned kXMLC_ERR_ATTRIBUT_CONTENU = 40006;  // 3467: the text of an attribute
inline constexpr unsigned kXMLC_ERR_POSITION_SAUVEE = 40007;   // 3514: no saved position in that slot
inline constexpr unsigned kXMLC_ERR_NOM_INVALIDE = 40008;      // 3515: invalid element or attribute name
inline constexpr unsigned kXMLC_ERR_AUTRE_DOCUMENT = 40009;    // 3516: the saved position is in another document
inline constexpr unsigned kXMLC_ERR_XPATH = 40010;             // 3517 (shared with the XPath area): the expression is null or fails
inline constexpr unsigned kXMLC_ERR_SANS_XPATH = 40011;        // 3518: no XPath search
inline constexpr unsigned kXMLC_ERR_RESULTAT_NOEUDS = 40012;   // 3519: the XPath result is a node set
inline constexpr unsigned kXMLC_ERR_PARENT_RACINE = 40013;     // 3680: the root element has no parent
inline constexpr unsigned kXMLC_ERR_GENRE = 40014;             // 3914: unknown node kind
inline constexpr unsigned kXMLC_ERR_VALEUR_NOM = 40015;        // 3915: no attribute of that name here
inline constexpr unsigned kXMLC_ERR_INDICE_NUL = 40016;        // 5246: path index 0 or below
inline constexpr unsigned kXMLC_ERR_INDICE_TROU = 40017;       // 5247: path index past the existing elements
inline constexpr unsigned kXMLC_ERR_INDICE_TEXTE = 40018;      // 5248: path index not made of digits
inline constexpr unsigned kXMLC_ERR_CHEMIN_RACINE = 40019;     // 5249: absolute path not from the root
inline constexpr unsigned kXMLC_ERR_CHEMIN_RELATIF = 40020;    // 5251: relative path without root
inline constexpr unsigned kXMLC_ERR_ATTRIBUT_RACINE = 40021;   // 5252: attribute of a missing root
inline constexpr unsigned kXMLC_ERR_ENCODAGE = 40040;          // the document could not be written
