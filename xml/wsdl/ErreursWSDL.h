// The module errors of the WSDL documents and their model.
#pragma once

// Error numbers of the WSDL documents.
inline constexpr unsigned kWSDL_ERR_SCHEMA_1999 = 40072;     // the root declares the 1999 XML Schema namespace
inline constexpr unsigned kWSDL_ERR_SANS_RACINE = 40078;     // no root element
inline constexpr unsigned kWSDL_ERR_SCHEMAS = 40079;         // the schemas of the description do not load
inline constexpr unsigned kWSDL_ERR_ENVELOPPE = 40081;       // operation envelope not resolved
inline constexpr unsigned kWSDL_ERR_MESSAGE_ES = 40082;      // an input/output names a missing message
inline constexpr unsigned kWSDL_ERR_BINDING_PORT = 40083;    // a port names a missing binding
inline constexpr unsigned kWSDL_ERR_PARTIE = 40084;          // a message part not resolved
inline constexpr unsigned kWSDL_ERR_PORTTYPE = 40085;        // a binding names a missing port type
inline constexpr unsigned kWSDL_ERR_SANS_SERVICE = 40112;    // no service left
