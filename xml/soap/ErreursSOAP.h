// The module errors of the SOAP side.
#pragma once

inline constexpr unsigned kSOAP_ERR_AJOUT = 40052;  // an element, namespace, attribute or copy cannot be added
