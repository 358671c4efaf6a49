/*
 * Finds global components in a compiled schema, checks text against simple types, and validates
 * one element sub-tree on its own. The simple-type check normalises the text, computes a value,
 * then applies facets, calling itself for list items and union members; the notation look-up
 * shares the component search. Sub-tree validation uses the context's own schema when the
 * declaration fits the node, and otherwise compiles a small wrapper schema and runs a second
 * context that reports to the first one's callbacks. Reads through the private layouts depend on a
 * probe made once: if it fails, import buckets and the context's schema read as null.
 */
#include "xml/libxml/AjoutsSchemaLibXML.h"

#include <libxml/chvalid.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlregexp.h>

#include <cstring>
#include <string>

#include "xml/libxml/CompilateurSchemaXML.h"
#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/libxml/detail/EspaceNomsXSD.h"

namespace {

// Does nothing when called. The layout probe installs it so that its address can be recognised
// when the context is read back.
void ErreurMuette(void*, const char*, ...) {}

// The layouts are those of the loaded library: its version string, and a
// validation context whose error fields are read back where they were set.
bool bCalculeDisposition() {
    // The comparison is exact: a neighbouring number, or 20914 followed by a suffix, is refused.
    if (!xmlParserVersion || strcmp(xmlParserVersion, "20914") != 0) return false;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(nullptr);
    if (!v) return false;
    // Only the address of this local matters: no other live object has it, so finding it in
    // errCtxt shows that the field sits where the layout says.
    int nCtx = 0;
    xmlSchemaSetValidErrors(v, ErreurMuette, ErreurMuette, &nCtx);
    const auto* p = reinterpret_cast<const kvlibxml::STTeteContexteValidation*>(v);
    // The context was created without a schema and only the plain callbacks were set, so serror
    // and schema must read as null. A shifted field would break at least one of these equalities
    // in practice.
    const bool b = p->errCtxt == &nCtx && p->error == ErreurMuette && p->warning == ErreurMuette &&
                   p->serror == nullptr && p->schema == nullptr;
    xmlSchemaFreeValidCtxt(v);
    return b;
}

}  // namespace

namespace kvlibxml {

bool bDispositionConnue() {
    // Computed on the first call and kept for the life of the process, a negative answer included.
    static const bool b = bCalculeDisposition();
    return b;
}

const STImportSchema* pstGetImport(const xmlSchema* schema, const xmlChar* pszNamespace) {
    if (!schema || !schema->schemasImports || !bDispositionConnue()) return nullptr;
    // xmlHashLookup finds nothing for a null name, so components without a namespace are looked up
    // under a reserved key instead.
    return static_cast<const STImportSchema*>(xmlHashLookup(
        schema->schemasImports, pszNamespace ? pszNamespace : BAD_CAST szCLE_SANS_NAMESPACE));
}

xmlSchemaPtr pGetSchemaValidation(xmlSchemaValidCtxtPtr vctxt) {
    // Null stands for a missing context, a context without schema and an unknown layout alike. A
    // non-null result therefore also proves that the layout is known, which later casts of the
    // same context rely on.
    if (!vctxt || !bDispositionConnue()) return nullptr;
    return reinterpret_cast<const STTeteContexteValidation*>(vctxt)->schema;
}

}  // namespace kvlibxml

namespace {

using kvlibxml::pstGetImport;

// A global component: the schema's own when the namespace is its target
// namespace, else the one of the import bucket of that namespace (the main
// bucket counts as one, so a schema without import has one entry).
void* pTrouveGlobal(xmlSchemaPtr schema, xmlHashTablePtr xmlSchema::*pmTable, const xmlChar* pszNom,
                    const xmlChar* pszNamespace) {
    // The member pointer picks the table (types, attributes, elements or notations), so one search
    // serves them all. The result is untyped: each caller must cast it to the struct that its
    // table holds. It still belongs to the schema and must not be freed.
    if (!schema || !pszNom) return nullptr;
    // xmlStrEqual holds two nulls equal, so a null namespace matches a schema without target
    // namespace. A miss here is not final: the search goes on to the import bucket.
    if (xmlStrEqual(pszNamespace, schema->targetNamespace) && schema->*pmTable) {
        if (void* p = xmlHashLookup(schema->*pmTable, pszNom)) return p;
    }
    if (!schema->schemasImports || xmlHashSize(schema->schemasImports) <= 1) return nullptr;
    const kvlibxml::STImportSchema* imp = pstGetImport(schema, pszNamespace);
    if (!imp || !imp->schema || !(imp->schema->*pmTable)) return nullptr;
    return xmlHashLookup(imp->schema->*pmTable, pszNom);
}

// ---- The simple-type check ----

bool bAtomique(xmlSchemaTypePtr t) { return (t->flags & XML_SCHEMAS_TYPE_VARIETY_ATOMIC) != 0; }
bool bListe(xmlSchemaTypePtr t) { return (t->flags & XML_SCHEMAS_TYPE_VARIETY_LIST) != 0; }
bool bUnion(xmlSchemaTypePtr t) { return (t->flags & XML_SCHEMAS_TYPE_VARIETY_UNION) != 0; }
// nVerifieSimple tests this next to the atomic flag, so anySimpleType takes the atomic path
// whether or not it carries a variety flag.
bool bAnySimpleType(xmlSchemaTypePtr t) {
    return t->type == XML_SCHEMA_TYPE_BASIC && t->builtInType == XML_SCHEMAS_ANYSIMPLETYPE;
}

// The whiteSpace of a type: only types derived from string may choose it.
xmlSchemaWhitespaceValueType eEspaces(xmlSchemaTypePtr t) {
    if (t->type == XML_SCHEMA_TYPE_BASIC) {
        if (t->builtInType == XML_SCHEMAS_STRING || t->builtInType == XML_SCHEMAS_ANYSIMPLETYPE)
            return XML_SCHEMA_WHITESPACE_PRESERVE;
        if (t->builtInType == XML_SCHEMAS_NORMSTRING) return XML_SCHEMA_WHITESPACE_REPLACE;
        return XML_SCHEMA_WHITESPACE_COLLAPSE;
    }
    if (bListe(t)) return XML_SCHEMA_WHITESPACE_COLLAPSE;
    // A union has no whitespace rule of its own. UNKNOWN makes pszNormalise leave the text alone,
    // and the member that accepts the value decides instead.
    if (bUnion(t)) return XML_SCHEMA_WHITESPACE_UNKNOWN;
    if (t->flags & XML_SCHEMAS_TYPE_WHITESPACE_PRESERVE) return XML_SCHEMA_WHITESPACE_PRESERVE;
    if (t->flags & XML_SCHEMAS_TYPE_WHITESPACE_REPLACE) return XML_SCHEMA_WHITESPACE_REPLACE;
    // With neither flag set the rule is collapse, as for a type derived from a number or a date.
    return XML_SCHEMA_WHITESPACE_COLLAPSE;
}

// Null means "keep the text you have": either the type preserves blanks or libxml2 found nothing
// to change. Otherwise the caller owns the new string. For "a<tab><tab>b", replace gives two
// spaces between the letters and collapse gives one.
xmlChar* pszNormalise(xmlSchemaTypePtr t, const xmlChar* value) {
    switch (eEspaces(t)) {
    case XML_SCHEMA_WHITESPACE_COLLAPSE: return xmlSchemaCollapseString(value);
    case XML_SCHEMA_WHITESPACE_REPLACE: return xmlSchemaWhiteSpaceReplace(value);
    default: return nullptr;
    }
}

// Starts at the type itself and climbs its bases. Null when no step carries the primitive flag;
// the caller then falls back to collapse.
xmlSchemaTypePtr pPrimitif(xmlSchemaTypePtr t) {
    for (; t; t = t->baseType)
        if (t->flags & XML_SCHEMAS_TYPE_BUILTIN_PRIMITIVE) return t;
    return nullptr;
}

// The facets of a type: its own bounds, lengths and digits (inherited ones
// are in its facet set), then the nearest enumeration of the base axis,
// then the patterns of every step of it (ORed within a step, ANDed across).
int nValideFacettes(xmlSchemaTypePtr type, xmlSchemaValType eValType, const xmlChar* value, xmlSchemaValPtr val,
                    unsigned long nLongueurListe) {
    // Stays UNKNOWN for lists and unions, whose text goes to the enumeration comparison as it
    // stands.
    xmlSchemaWhitespaceValueType ws = XML_SCHEMA_WHITESPACE_UNKNOWN;
    if (type->facetSet && bAtomique(type)) {
        xmlSchemaTypePtr prim = pPrimitif(type);
        ws = (prim && (prim->builtInType == XML_SCHEMAS_STRING || bAnySimpleType(prim)))
                 ? eEspaces(type)
                 : XML_SCHEMA_WHITESPACE_COLLAPSE;
        // A computed value knows its own type, which takes precedence over the built-in type
        // passed by the caller. The caller's type serves only when there is no value.
        if (val) eValType = xmlSchemaGetValType(val);
        for (xmlSchemaFacetLinkPtr l = type->facetSet; l; l = l->next) {
            int r = 0;
            unsigned long nLongueur = 0;
            switch (l->facet->type) {
            // These three do not belong to this pass: blanks were dealt with before the call,
            // while patterns and enumerations need the grouping done by the loops below.
            case XML_SCHEMA_FACET_WHITESPACE:
            case XML_SCHEMA_FACET_PATTERN:
            case XML_SCHEMA_FACET_ENUMERATION: continue;
            case XML_SCHEMA_FACET_LENGTH:
            case XML_SCHEMA_FACET_MINLENGTH:
            case XML_SCHEMA_FACET_MAXLENGTH:
                r = xmlSchemaValidateLengthFacetWhtsp(l->facet, eValType, value, val, &nLongueur, ws);
                break;
            default: r = xmlSchemaValidateFacetWhtsp(l->facet, ws, eValType, value, val, ws); break;
            }
            // The first facet that fails ends the check. Negative results are folded into -1 so
            // that an internal error is never taken for an invalid value.
            if (r != 0) return r < 0 ? -1 : r;
        }
    } else if (type->facetSet && bListe(type)) {
        for (xmlSchemaFacetLinkPtr l = type->facetSet; l; l = l->next) {
            const int t = l->facet->type;
            // For a list, length counts items and not characters: "aa bb cc" has length 3, so
            // maxLength 2 rejects it and maxLength 3 accepts it.
            if (t != XML_SCHEMA_FACET_LENGTH && t != XML_SCHEMA_FACET_MINLENGTH && t != XML_SCHEMA_FACET_MAXLENGTH)
                continue;
            const int r = xmlSchemaValidateListSimpleTypeFacet(l->facet, value, nLongueurListe, nullptr);
            if (r != 0) return r < 0 ? -1 : r;
        }
    }
    // Only the first set of enumerations on the base axis counts: those
    // further up are restricted by it. Atomic values compare in their value
    // space; lists and unions by their normalised text.
    for (xmlSchemaTypePtr t = type; t && t->type != XML_SCHEMA_TYPE_BASIC; t = t->baseType) {
        bool bTrouve = false, bEgal = false;
        for (xmlSchemaFacetPtr f = t->facets; f && !bEgal; f = f->next) {
            if (f->type != XML_SCHEMA_FACET_ENUMERATION) continue;
            bTrouve = true;
            const int r = xmlSchemaValidateFacetWhtsp(f, ws, eValType, value, val, ws);
            if (r < 0) return -1;
            bEgal = r == 0;
        }
        if (bTrouve) {
            if (!bEgal) return XML_SCHEMAV_CVC_ENUMERATION_VALID;
            break;
        }
    }
    // Unlike the enumeration loop, this one does not stop at the first step with patterns. If the
    // base has [0-9]+ and the derived type has 1.* and 2.*, "25" passes both steps, "35" fails the
    // derived one and "2x" fails the base.
    for (xmlSchemaTypePtr t = type; t && t->type != XML_SCHEMA_TYPE_BASIC; t = t->baseType) {
        bool bTrouve = false, bCorrespond = false;
        for (xmlSchemaFacetPtr f = t->facets; f && !bCorrespond; f = f->next) {
            if (f->type != XML_SCHEMA_FACET_PATTERN) continue;
            bTrouve = true;
            // A pattern without compiled expression counts as an internal error, not as a
            // mismatch.
            const int r = f->regexp ? xmlRegexpExec(f->regexp, value) : -1;
            if (r < 0) return -1;
            bCorrespond = r == 1;
        }
        if (bTrouve && !bCorrespond) return XML_SCHEMAV_CVC_PATTERN_VALID;
    }
    return 0;
}

// A QName (or NOTATION name) whose prefix is resolved at `node`; the
// notation must be declared in the schema.
int nValideQName(xmlSchemaPtr schema, xmlNodePtr node, const xmlChar* value, xmlSchemaValPtr* pVal, bool bNotation) {
    // The second argument tolerates blanks around the name. A malformed name gives 1, which
    // nVerifieSimple turns into the atomic validity code.
    const int r = xmlValidateQName(value, 1);
    if (r != 0) return r < 0 ? -1 : 1;
    xmlChar* pszPrefixe = nullptr;
    xmlChar* pszLocal = xmlSplitQName2(value, &pszPrefixe);
    // xmlSplitQName2 returns null when there is no prefix, and the whole text is then the local
    // name: "p:T" splits into p and T, while "T" is copied as it is.
    if (!pszLocal) pszLocal = xmlStrdup(value);
    // With a null prefix this finds the default namespace in scope at the node. An unprefixed name
    // without default namespace is still valid, in no namespace; only a prefix that resolves to
    // nothing is rejected.
    xmlNsPtr ns = node && node->doc ? xmlSearchNs(node->doc, node, pszPrefixe) : nullptr;
    const xmlChar* pszNamespace = ns ? ns->href : nullptr;
    int nRes = 0;
    if (pszPrefixe && !pszNamespace) nRes = 1;
    if (nRes == 0 && bNotation && !pTrouveGlobal(schema, &xmlSchema::notaDecl, pszLocal, pszNamespace)) nRes = 1;
    if (nRes == 0 && pVal) {
        // The namespace is duplicated because the value will free it, while href belongs to the
        // tree. The two constructors below take their arguments in opposite orders.
        const xmlChar* pszNS = pszNamespace ? xmlStrdup(pszNamespace) : nullptr;
        *pVal = bNotation ? xmlSchemaNewNOTATIONValue(pszLocal, pszNS) : xmlSchemaNewQNameValue(pszNS, pszLocal);
        pszLocal = nullptr;  // the value owns both names
    }
    xmlFree(pszLocal);
    xmlFree(pszPrefixe);
    return nRes;
}

int nVerifieSimple(xmlSchemaPtr schema, xmlNodePtr node, xmlSchemaTypePtr type, const xmlChar* value,
                   xmlSchemaValPtr* retVal, bool bNormaliser, bool bNormalise) {
    // Cleared before any early return, so a failed check leaves no stale pointer. The union loop
    // depends on this when it reuses one variable from member to member.
    if (retVal) *retVal = nullptr;
    if (!type || (type->type != XML_SCHEMA_TYPE_BASIC && type->type != XML_SCHEMA_TYPE_SIMPLE)) return -1;
    if (!value) value = BAD_CAST "";
    xmlChar* pszNorme = nullptr;
    auto Normalise = [&](xmlSchemaTypePtr t) {
        // Runs at most once, since it sets bNormalise even when the text did not change. The need
        // is read from the checked type but the whitespace rule from t, which differs for a union.
        // From then on `value` may point into pszNorme, which must live until the end.
        if (!bNormalise && (bNormaliser || (type->flags & XML_SCHEMAS_TYPE_NORMVALUENEEDED))) {
            xmlChar* p = pszNormalise(t, value);
            if (p) {
                xmlFree(pszNorme);
                pszNorme = p;
                value = p;
            }
            bNormalise = true;
        }
    };
    xmlSchemaValPtr val = nullptr;
    int nRes = 0;
    if (bAnySimpleType(type) || bAtomique(type)) {
        Normalise(type);
        xmlSchemaTypePtr bi = type;
        while (bi && bi->type != XML_SCHEMA_TYPE_BASIC) bi = bi->baseType;
        if (!bi) {
            nRes = -1;
        } else if (bi->builtInType == XML_SCHEMAS_NOTATION || bi->builtInType == XML_SCHEMAS_QNAME) {
            nRes = nValideQName(schema, node, value, &val, bi->builtInType == XML_SCHEMAS_NOTATION);
        } else {
            // The NoNorm variant is used because Normalise has already treated the text.
            nRes = xmlSchemaValPredefTypeNodeNoNorm(bi, value, &val, node);
        }
        // Whatever positive code came back, the caller sees only the one for the variety: 1_2_1
        // for atomic, 1_2_2 for lists, 1_2_3 for unions. Negative results pass through unchanged.
        if (nRes > 0) nRes = XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1;
        if (nRes == 0 && (type->flags & XML_SCHEMAS_TYPE_HAS_FACETS)) {
            nRes = nValideFacettes(type, static_cast<xmlSchemaValType>(bi->builtInType), value, val, 0);
            if (nRes > 0) nRes = XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1;
        }
    } else if (bListe(type)) {
        Normalise(type);
        xmlSchemaTypePtr item = type->subtypes;
        unsigned long nItems = 0;
        xmlSchemaValPtr precedent = nullptr;
        // Cuts the text at blanks and stops at the first bad item. "1  2" gives items "1" and "2"
        // and a count of 2; an empty text gives 0 items and is valid unless a facet objects.
        for (const xmlChar* p = value; nRes == 0;) {
            while (IS_BLANK_CH(*p)) ++p;
            const xmlChar* fin = p;
            while (*fin && !IS_BLANK_CH(*fin)) ++fin;
            if (fin == p) break;
            xmlChar* pszItem = xmlStrndup(p, static_cast<int>(fin - p));
            ++nItems;
            xmlSchemaValPtr v = nullptr;
            // Items are passed as already normalised, since a token cut at blanks has none left to
            // treat. A list without item type is an internal error.
            nRes = item ? nVerifieSimple(schema, node, item, pszItem, &v, false, true) : -1;
            xmlFree(pszItem);
            if (v) {
                // The values form a chain: val keeps the head and precedent the tail, so freeing
                // val frees them all. An item that yields no value is still counted in nItems.
                if (!val)
                    val = v;
                else
                    xmlSchemaValueAppend(precedent, v);
                precedent = v;
            }
            if (nRes > 0) nRes = XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2;
            p = fin;
        }
        if (nRes == 0 && (type->flags & XML_SCHEMAS_TYPE_HAS_FACETS)) {
            nRes = nValideFacettes(type, XML_SCHEMAS_UNKNOWN, value, val, nItems);
            if (nRes > 0) nRes = XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2;
        }
    } else if (bUnion(type)) {
        xmlSchemaTypeLinkPtr membre = nullptr;
        // A restriction of a union may carry no members itself, so the nearest base that has some
        // supplies them.
        for (xmlSchemaTypePtr t = type; t && t->type == XML_SCHEMA_TYPE_SIMPLE && !membre; t = t->baseType)
            membre = t->memberTypes;
        if (!membre) nRes = -1;
        // The first member that accepts the value decides; the union's own
        // facets then see the value as that member normalises it.
        for (; membre; membre = membre->next) {
            // Each member gets the text as received and applies its own whitespace rule. For a
            // union of integer and string, " 7 " is accepted by the integer member, which reads it
            // as "7". An internal error also ends the loop, so later members cannot hide it.
            nRes = nVerifieSimple(schema, node, membre->type, value, &val, true, false);
            if (nRes <= 0) break;
        }
        if (nRes > 0) nRes = XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3;
        if (nRes == 0 && (type->flags & XML_SCHEMAS_TYPE_HAS_FACETS)) {
            // membre cannot be null here: a zero result is reached only by leaving the loop on the
            // member that accepted.
            Normalise(membre->type);
            nRes = nValideFacettes(type, XML_SCHEMAS_UNKNOWN, value, val, 0);
            if (nRes > 0) nRes = XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3;
        }
    } else {
        nRes = -1;
    }
    xmlFree(pszNorme);
    // The value goes to the caller on success only. In the other cases it is freed here, including
    // the partial chain of a list that failed midway.
    if (nRes == 0 && retVal)
        *retVal = val;
    else if (val)
        xmlSchemaFreeValue(val);
    return nRes;
}

void SignaleInvalide(xmlSchemaValidCtxtPtr vctxt, xmlNodePtr node, xmlSchemaTypePtr type, const xmlChar* value,
                     int nCode) {
    if (!vctxt || !kvlibxml::bDispositionConnue()) return;
    const auto* tete = reinterpret_cast<const kvlibxml::STTeteContexteValidation*>(vctxt);
    const char* pszVariete = bListe(type) ? "list" : bUnion(type) ? "union" : "atomic";
    std::string sMessage;
    if (node && node->type == XML_ELEMENT_NODE) sMessage = std::string("Element '") + (const char*)node->name + "': ";
    sMessage += std::string("'") + (const char*)value + "' is not a valid value of the " + pszVariete + " type";
    if (type->name) sMessage += std::string(" '") + (const char*)type->name + "'";
    sMessage += ".\n";
    // The structured callback wins when both are set, so an error is reported once. The error and
    // its message live on this stack frame: the callback must copy what it wants to keep.
    if (tete->serror) {
        xmlError err{};
        err.domain = XML_FROM_SCHEMASV;
        err.code = nCode;
        err.message = const_cast<char*>(sMessage.c_str());
        err.level = XML_ERR_ERROR;
        err.node = node;
        err.line = node ? node->line : 0;
        tete->serror(tete->errCtxt, &err);
    } else if (tete->error) {
        // The text goes through "%s" because it contains the value: a percent sign in it must
        // print as it is and not be read as a format.
        tete->error(tete->errCtxt, "%s", sMessage.c_str());
    }
}

}  // namespace

xmlSchemaTypePtr xmlSchemaGetTypeZTA(xmlSchemaPtr schema, const xmlChar* pszNom, const xmlChar* pszNamespace) {
    if (!pszNom) return nullptr;
    if (pszNamespace && xmlStrEqual(pszNamespace, pszNS_XSD)) {
        // A name that is not built in falls through to the schema's tables, where it is searched
        // like any other.
        if (xmlSchemaTypePtr t = xmlSchemaGetPredefinedType(pszNom, pszNamespace)) return t;
    }
    return static_cast<xmlSchemaTypePtr>(pTrouveGlobal(schema, &xmlSchema::typeDecl, pszNom, pszNamespace));
}

xmlSchemaAttributePtr xmlSchemaGetAttributeDeclZTA(xmlSchemaPtr schema, const xmlChar* pszNom,
                                                   const xmlChar* pszNamespace) {
    return static_cast<xmlSchemaAttributePtr>(pTrouveGlobal(schema, &xmlSchema::attrDecl, pszNom, pszNamespace));
}

xmlSchemaElementPtr xmlSchemaGetElementDeclZTA(xmlSchemaPtr schema, const xmlChar* pszNom,
                                               const xmlChar* pszNamespace) {
    return static_cast<xmlSchemaElementPtr>(pTrouveGlobal(schema, &xmlSchema::elemDecl, pszNom, pszNamespace));
}

int xmlSchemaVCheckCVCSimpleTypeZTA(xmlSchemaValidCtxtPtr vctxt, xmlNodePtr node, xmlSchemaTypePtr type,
                                    const xmlChar* value, xmlSchemaValPtr* retVal, int fireErrors, int normalize,
                                    int isNormalized) {
    // Whatever *retVal points to is freed first, so the caller must initialise it to null or to a
    // value it owns.
    if (retVal && *retVal) {
        xmlSchemaFreeValue(*retVal);
        *retVal = nullptr;
    }
    // The schema may be null here. Only NOTATION values need it, and without it their declaration
    // is not found, so they count as invalid.
    const int nRes = nVerifieSimple(kvlibxml::pGetSchemaValidation(vctxt), node, type, value, retVal, normalize != 0,
                                    isNormalized != 0);
    // Internal errors (-1) are returned without a message. The message quotes the text as
    // received, before normalisation.
    if (fireErrors && nRes > 0) SignaleInvalide(vctxt, node, type, value ? value : BAD_CAST "", nRes);
    return nRes;
}

// ---- Sub-tree validation ----

namespace {

// An absent attribute, an empty one and a null node all give an empty string.
std::string sAttribut(xmlNodePtr n, const char* pszNom) {
    xmlChar* p = n ? xmlGetNoNsProp(n, BAD_CAST pszNom) : nullptr;
    std::string s = p ? reinterpret_cast<const char*>(p) : "";
    xmlFree(p);
    return s;
}

// The schema document that holds a component's node: the top document of
// its namespace (the bucket under which the compiled schema files it), so
// that what the component's own document includes is there too; else the
// component's own document.
xmlDocPtr pDocumentSource(xmlSchemaPtr schema, xmlNodePtr noeudComposant, std::string& sNamespace, bool& bNamespace) {
    xmlDocPtr doc = noeudComposant->doc;
    xmlNodePtr racine = xmlDocGetRootElement(doc);
    xmlChar* p = racine ? xmlGetNoNsProp(racine, BAD_CAST "targetNamespace") : nullptr;
    // Kept apart from the string because an absent targetNamespace and an empty one both leave
    // sNamespace empty, yet they lead to different bucket keys.
    bNamespace = p != nullptr;
    sNamespace = p ? reinterpret_cast<const char*>(p) : "";
    xmlFree(p);
    const kvlibxml::STImportSchema* imp = pstGetImport(schema, bNamespace ? BAD_CAST sNamespace.c_str() : nullptr);
    if (imp && imp->bucket.doc) return imp->bucket.doc;
    return doc;
}

}  // namespace

std::unique_ptr<CCompilateurSchemaXML> pCompileEnveloppeSchema(xmlSchemaPtr schema, xmlNodePtr node,
                                                              xmlSchemaElementPtr decl, xmlSchemaTypePtr type,
                                                              xmlSchemaValidityErrorFunc pfnErreur,
                                                              xmlSchemaValidityWarningFunc pfnWarning, void* pCtx) {
    if (!schema || !node || node->type != XML_ELEMENT_NODE || (!decl && !type)) return nullptr;
    // A type that is the declaration's own replaces nothing. Dropping it selects the branch that
    // copies the declaration, which keeps its other attributes such as nillable or default.
    if (decl && type == decl->subtypes) type = nullptr;
    // The component whose schema document comes along: the declaration's,
    // or the type's (none for a built-in type).
    xmlNodePtr noeudSource = decl && !type ? decl->node : type ? type->node : nullptr;
    if (decl && !type && !noeudSource) return nullptr;
    const xmlChar* pszNS = node->ns ? node->ns->href : nullptr;
    std::string sNSSource;
    bool bNSSource = false;
    xmlDocPtr docSource = noeudSource ? pDocumentSource(schema, noeudSource, sNSSource, bNSSource) : nullptr;
    // Include requires the same namespace on both sides, or none on either. A node in urn:a with a
    // source for urn:a includes it; a node without namespace imports it.
    const bool bInclut = docSource && (bNSSource ? pszNS && sNSSource == (const char*)pszNS : !pszNS);
    // An element of that name already declared globally in the namespace
    // that the wrapper shares with the schema: its own would be a duplicate.
    if (bInclut && xmlSchemaGetElementDeclZTA(schema, node->name, pszNS)) return nullptr;

    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr racine = xmlNewDocNode(doc, nullptr, BAD_CAST "schema", nullptr);
    xmlDocSetRootElement(doc, racine);
    xmlNsPtr nsXS = xmlNewNs(racine, pszNS_XSD, BAD_CAST "xs");
    xmlSetNs(racine, nsXS);
    // Global elements belong to the target namespace, so this is what makes the wrapper's element
    // match the node.
    if (pszNS) xmlNewProp(racine, BAD_CAST "targetNamespace", pszNS);
    std::string sURISource;
    if (docSource) {
        // Local declarations inside the copied one keep their forms.
        xmlNodePtr racineSource = xmlDocGetRootElement(docSource);
        for (const char* pszAttr : {"elementFormDefault", "attributeFormDefault", "blockDefault", "finalDefault"}) {
            const std::string s = sAttribut(racineSource, pszAttr);
            if (!s.empty()) xmlNewProp(racine, BAD_CAST pszAttr, BAD_CAST s.c_str());
        }
        sURISource =
            CCompilateurSchemaXML::s_sPublie("", CCompilateurSchemaXML::s_sTexteAvecBase(docSource, docSource->URL));
        xmlNodePtr lien = xmlNewChild(racine, nsXS, BAD_CAST(bInclut ? "include" : "import"), nullptr);
        // An import without namespace attribute is how XML Schema brings in components that have
        // no namespace.
        if (!bInclut && bNSSource) xmlNewProp(lien, BAD_CAST "namespace", BAD_CAST sNSSource.c_str());
        xmlNewProp(lien, BAD_CAST "schemaLocation", BAD_CAST sURISource.c_str());
    }
    xmlNodePtr element = nullptr;
    if (!type) {
        // The declaration's own schema node, made global under the node's name.
        element = xmlDocCopyNode(decl->node, doc, 1);
        // minOccurs, maxOccurs, form and ref may not stand on a global element, so a copy keeping
        // one would not compile. Without substitutionGroup the copy joins no group.
        for (const char* pszAttr : {"minOccurs", "maxOccurs", "form", "ref", "substitutionGroup"}) {
            if (xmlAttrPtr a = xmlHasProp(element, BAD_CAST pszAttr)) xmlRemoveProp(a);
        }
        xmlSetProp(element, BAD_CAST "name", node->name);
        // The prefixes of QName values (type="p:T") resolve as in the source.
        if (xmlNsPtr* tab = xmlGetNsList(decl->node->doc, decl->node)) {
            for (xmlNsPtr* p = tab; *p; ++p) {
                bool bDeclare = false;
                // The copy may already declare some of these prefixes; declaring one twice on the
                // same element would not be well formed. Only the array is freed afterwards, as
                // its entries belong to the source tree.
                for (xmlNsPtr d = element->nsDef; d; d = d->next) bDeclare |= xmlStrEqual(d->prefix, (*p)->prefix);
                if (!bDeclare) xmlNewNs(element, (*p)->href, (*p)->prefix);
            }
            xmlFree(tab);
        }
    } else {
        element = xmlNewDocNode(doc, nsXS, BAD_CAST "element", nullptr);
        xmlNewProp(element, BAD_CAST "name", node->name);
        if (type->name && (type->type == XML_SCHEMA_TYPE_BASIC || (type->flags & XML_SCHEMAS_TYPE_GLOBAL))) {
            const xmlChar* pszNSType = type->type == XML_SCHEMA_TYPE_BASIC ? pszNS_XSD : type->targetNamespace;
            std::string sQName = reinterpret_cast<const char*>(type->name);
            // A type T with a namespace is written kvt:T. Without one it stays plain T, which
            // resolves to no namespace because the wrapper declares no default namespace.
            if (pszNSType) {
                xmlNewNs(element, pszNSType, BAD_CAST "kvt");
                sQName = "kvt:" + sQName;
            }
            xmlNewProp(element, BAD_CAST "type", BAD_CAST sQName.c_str());
        } else if (type->node) {
            // An anonymous type: its definition copied inside.
            xmlNodePtr def = xmlDocCopyNode(type->node, doc, 1);
            if (xmlNsPtr* tab = xmlGetNsList(type->node->doc, type->node)) {
                // Declared on the wrapper's element, the parent of the copied definition, so that
                // prefixes inside attribute values of the definition find them in scope.
                for (xmlNsPtr* p = tab; *p; ++p) xmlNewNs(element, (*p)->href, (*p)->prefix);
                xmlFree(tab);
            }
            xmlAddChild(element, def);
        } else {
            // No compiler object exists yet to adopt the published URI, so this exit must retire
            // it itself as well as free the document.
            xmlFreeDoc(doc);
            if (!sURISource.empty()) CCompilateurSchemaXML::s_Retire(sURISource);
            return nullptr;
        }
    }
    xmlAddChild(racine, element);
    // Must follow the attachment to the root: only then can the namespaces used by the copied
    // nodes be matched with those declared above them in the new tree.
    xmlReconciliateNs(doc, element);

    auto pEnveloppe = std::make_unique<CCompilateurSchemaXML>();
    // The callbacks and the URI are handed over before compiling, so that compile errors reach the
    // caller and the URI has an owner on every exit from here on.
    pEnveloppe->SetErreurs(pfnErreur, pfnWarning, pCtx);
    pEnveloppe->AdopteURI(sURISource);
    pEnveloppe->pCompileDocument(doc);
    xmlFreeDoc(doc);
    if (!pEnveloppe->pGetSchema()) return nullptr;
    return pEnveloppe;
}

int xmlSchemaValideNoeudCourant(xmlSchemaValidCtxtPtr vctxt, xmlNodePtr node, xmlSchemaElementPtr decl,
                                xmlSchemaTypePtr type) {
    if (!vctxt || !node || node->type != XML_ELEMENT_NODE || (!decl && !type)) return -1;
    xmlSchemaPtr schema = kvlibxml::pGetSchemaValidation(vctxt);
    if (!schema) return -1;
    // A global declaration of the node's own name and type: the schema itself.
    if (decl && (decl->flags & XML_SCHEMAS_ELEM_GLOBAL) && (!type || type == decl->subtypes) &&
        xmlStrEqual(decl->name, node->name) && xmlStrEqual(decl->targetNamespace, node->ns ? node->ns->href : nullptr))
        return xmlSchemaValidateOneElement(vctxt, node);
    // The cast relies on the schema found above: pGetSchemaValidation would have returned null for
    // an unknown layout.
    const auto* tete = reinterpret_cast<const kvlibxml::STTeteContexteValidation*>(vctxt);
    std::unique_ptr<CCompilateurSchemaXML> pEnveloppe =
        pCompileEnveloppeSchema(schema, node, decl, type, tete->error, tete->warning, tete->errCtxt);
    if (!pEnveloppe) return -1;
    // The context refers to the wrapper's schema without owning it, so pEnveloppe must outlive v.
    // Here v is freed explicitly before pEnveloppe goes out of scope.
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(pEnveloppe->pGetSchema());
    if (!v) return -1;
    // Follows the same priority as SignaleInvalide, and passes on the original user pointer, so
    // the caller's callbacks cannot tell that a second context is at work.
    if (tete->serror)
        xmlSchemaSetValidStructuredErrors(v, tete->serror, tete->errCtxt);
    else
        xmlSchemaSetValidErrors(v, tete->error, tete->warning, tete->errCtxt);
    // Options are not inherited by a new context; without this copy the sub-tree would be
    // validated under the defaults.
    xmlSchemaSetValidOptions(v, xmlSchemaValidCtxtGetOptions(vctxt));
    const int nRes = xmlSchemaValidateOneElement(v, node);
    xmlSchemaFreeValidCtxt(v);
    return nRes;
}
