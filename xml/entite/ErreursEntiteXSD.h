// Module errors of the schema-typed variables.
#pragma once

inline constexpr unsigned kXSDE_ERR_DECLARATION = 40046;  // declaration attributes not usable, or no such element or type
inline constexpr unsigned kXSDE_ERR_MEMBRE = 40050;        // unknown member, or a member of an unbound variable
inline constexpr unsigned kXSDE_ERR_SANS_PARTICULE = 40065;  // compatibility check without particle or node
inline constexpr unsigned kXSDE_ERR_INCOMPATIBLE = 40067;  // incompatible assignment or parameter (two names)
inline constexpr unsigned kXSDE_ERR_AJOUT = 40077;         // an occurrence cannot be added
inline constexpr unsigned kXSDE_ERR_TABLEAU = 40073;       // Tableau on an element that is not repeated
inline constexpr unsigned kXSDE_ERR_OCCURRENCE = 40076;    // occurrence not reachable
inline constexpr unsigned kXSDE_ERR_ENTETE = 40097;        // serialised variable with a wrong header
inline constexpr unsigned kXSDE_ERR_SUPPRESSION = 40104;   // occurrences cannot be deleted
inline constexpr unsigned kXSDE_ERR_ATTRIBUT = 40115;      // unknown attribute
inline constexpr unsigned kXSDE_ERR_NON_LIE = 40128;       // value or element of an unbound variable
