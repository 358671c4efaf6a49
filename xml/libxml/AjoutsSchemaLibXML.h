// The module's schema operations over libxml2's public API and the private
// layouts of SchemaInterneLibXML.h: global type and attribute look-ups, the
// check of a value against a simple type, and the validation of one element
// sub-tree against a given declaration (through a small wrapper schema).
#pragma once
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>

#include <memory>

class CCompilateurSchemaXML;

// The global type of that name and namespace (built-in types for the XML
// Schema namespace first), or null.
xmlSchemaTypePtr xmlSchemaGetTypeZTA(xmlSchemaPtr schema, const xmlChar* pszNom, const xmlChar* pszNamespace);
// The global attribute declaration of that name and namespace, or null.
xmlSchemaAttributePtr xmlSchemaGetAttributeDeclZTA(xmlSchemaPtr schema, const xmlChar* pszNom,
                                                   const xmlChar* pszNamespace);
// The global element declaration of that name and namespace, or null.
xmlSchemaElementPtr xmlSchemaGetElementDeclZTA(xmlSchemaPtr schema, const xmlChar* pszNom,
                                               const xmlChar* pszNamespace);

// Checks `value` (null: empty) against a simple type: 0 valid, a positive
// libxml2 validity code (XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1/2/3), -1 on an
// internal error or a type that is not simple. `node` resolves the prefixes
// of QName and NOTATION values. On success *retVal (when given) receives
// the computed value, which the caller frees (xmlSchemaFreeValue). With
// `fireErrors` an invalid value is reported through the context's error
// callbacks (`vctxt` may be null); `normalize` forces whitespace
// normalisation, `isNormalized` says it was done.
int xmlSchemaVCheckCVCSimpleTypeZTA(xmlSchemaValidCtxtPtr vctxt, xmlNodePtr node, xmlSchemaTypePtr type,
                                    const xmlChar* value, xmlSchemaValPtr* retVal, int fireErrors, int normalize,
                                    int isNormalized);

// Validates the sub-tree of `node` with the element declaration `decl`
// (whose type may be replaced by `type`), or with `type` alone: -1 when the
// context, its schema or the node is missing, the node is no element, both
// `decl` and `type` are null, or on an internal error (entity references in
// the sub-tree are one); otherwise 0 when valid, else the code of the first
// error, reported through the context's error callbacks.
int xmlSchemaValideNoeudCourant(xmlSchemaValidCtxtPtr vctxt, xmlNodePtr node, xmlSchemaElementPtr decl,
                                xmlSchemaTypePtr type);

// The wrapper schema xmlSchemaValideNoeudCourant validates against: one
// global element named as `node`, built from `decl` (or declared of `type`),
// next to the declaration's schema document (included when it has the
// node's namespace, else imported). Null when it cannot be built, for
// instance when a global element of the node's name already exists in that
// namespace; compile errors go to the given callbacks. The result can be
// kept and reused for every element of that name and declaration.
std::unique_ptr<CCompilateurSchemaXML> pCompileEnveloppeSchema(xmlSchemaPtr schema, xmlNodePtr node,
                                                              xmlSchemaElementPtr decl, xmlSchemaTypePtr type,
                                                              xmlSchemaValidityErrorFunc pfnErreur,
                                                              xmlSchemaValidityWarningFunc pfnWarning, void* pCtx);
