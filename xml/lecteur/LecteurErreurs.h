// Error codes of the streaming XML reader.
#pragma once

inline constexpr unsigned kXML_ERR_LECTEUR_TYPE = 40134;     // a cursor on a node without children to walk (%s: its type)
inline constexpr unsigned kXML_ERR_LECTEUR_DETACHE = 40135;  // a cursor on a reader kept beyond its step
inline constexpr unsigned kXML_ERR_LECTEUR_FERME = 40136;    // a member of a reader that is not open
