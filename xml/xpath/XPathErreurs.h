// Error codes of XPath expressions and results.
#pragma once

inline constexpr unsigned kXML_ERR_XPATH_VIDE = 40010;         // an empty expression text
inline constexpr unsigned kXML_ERR_XPATH_COMPILATION = 40108;  // the expression does not compile (%s: the XPath error)
inline constexpr unsigned kXML_ERR_XPATH_EVALUATION = 40109;   // the evaluation failed (%s: libxml2's message)
