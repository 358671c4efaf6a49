// The namespace of the XML Schema language, as libxml2's texts compare it.
#pragma once
#include <libxml/xmlstring.h>

inline const xmlChar* const pszNS_XSD = BAD_CAST "http://www.w3.org/2001/XMLSchema";
