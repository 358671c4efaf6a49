// Module errors of the schema-typed variables.
#pragma once

inline constexpr unsigned kXSDE_ERR_MEMBRE = 40050;        // unknown member, or a member of an unbound variable
inline constexpr unsigned kXSDE_ERR_SANS_PARTICULE = 40065;  // compatibility check without particle or node
inline constexpr unsigned kXSDE_ERR_INCOMPATIBLE = 40067;  // incompatible assignment or parameter (two names)
inline constexpr unsigned kXSDE_ERR_AJOUT = 40077;         // an occurrence cannot be added
