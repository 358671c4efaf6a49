// The module errors of the SOAP side.
#pragma once

inline constexpr unsigned kSOAP_ERR_SERVICE_UNIQUE = 40043;     // the description has no single service
inline constexpr unsigned kSOAP_ERR_SANS_PORT = 40044;          // the service has no SOAP port
inline constexpr unsigned kSOAP_ERR_BINDING_HTTP = 40051;       // the binding is not a SOAP binding
inline constexpr unsigned kSOAP_ERR_AJOUT = 40052;  // an element, namespace, attribute or copy cannot be added
inline constexpr unsigned kSOAP_ERR_SANS_ENVELOPPE = 40053;      // the binding has no envelope for the operation
inline constexpr unsigned kSOAP_ERR_MESSAGE = 40054;             // no message, or a part's element is missing
inline constexpr unsigned kSOAP_ERR_PARAMETRE_ABSENT = 40089;    // a complex parameter's element is missing
inline constexpr unsigned kSOAP_ERR_GENRE_PARAMETRE = 40090;     // a particle kind that cannot be a parameter
inline constexpr unsigned kSOAP_ERR_NS_WRAPPER = 40091;          // rpc: the wrapper is not in the expected namespace
inline constexpr unsigned kSOAP_ERR_SANS_WRAPPER = 40092;        // rpc: no wrapper named after the operation
inline constexpr unsigned kSOAP_ERR_REPONSE = 40056;             // no output message, no node, or a response part missing
inline constexpr unsigned kSOAP_ERR_SANS_PARTIE = 40114;         // Valeur of a response without parts
inline constexpr unsigned kSOAP_ERR_ACTION_WSA = 40113;          // WS-Addressing: the response's action is not the expected one
inline constexpr unsigned kSOAP_ERR_ENVELOPPE_REPONSE = 40055;  // the answer is not XML, or lacks Envelope or Body
inline constexpr unsigned kSOAP_ERR_FAULT = 40066;             // the answer is a SOAP fault
