// The module errors of the SOAP side.
#pragma once

inline constexpr unsigned kSOAP_ERR_AJOUT = 40052;  // an element, namespace, attribute or copy cannot be added
inline constexpr unsigned kSOAP_ERR_SANS_ENVELOPPE = 40053;      // the binding has no envelope for the operation
inline constexpr unsigned kSOAP_ERR_MESSAGE = 40054;             // no message, or a part's element is missing
inline constexpr unsigned kSOAP_ERR_PARAMETRE_ABSENT = 40089;    // a complex parameter's element is missing
inline constexpr unsigned kSOAP_ERR_GENRE_PARAMETRE = 40090;     // a particle kind that cannot be a parameter
inline constexpr unsigned kSOAP_ERR_NS_WRAPPER = 40091;          // rpc: the wrapper is not in the expected namespace
inline constexpr unsigned kSOAP_ERR_SANS_WRAPPER = 40092;        // rpc: no wrapper named after the operation
