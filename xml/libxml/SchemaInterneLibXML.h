// libxml2 2.9.14's private structures of its schema module that the module
// reads: the import buckets of a compiled schema (with their relations and
// item lists) and the head of a validation context. libxml2 is called as
// packaged, never patched; these layouts are read only, compiled against
// 2.9.14 alone and refused at run time (bDispositionConnue) when the loaded
// library is another version.
#pragma once
#include <libxml/schemasInternals.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlversion.h>

#include <cstddef>

#if LIBXML_VERSION != 20914
#error "the private schema layouts below are those of libxml2 2.9.14"
#endif

namespace kvlibxml {

// Bucket kinds (the `type` field of a bucket and of a relation).
enum eTYPE_BUCKET { eBUCKET_PRINCIPAL = 0, eBUCKET_IMPORT = 1, eBUCKET_INCLUDE = 2, eBUCKET_REDEFINE = 3 };

// The key under which an import without target namespace is filed.
inline constexpr const char szCLE_SANS_NAMESPACE[] = "##";

// xmlSchemaItemList.
struct STListeItemsSchema {
    void** items;
    int nbItems;
    int sizeItems;
};

struct STBucketSchema;

// xmlSchemaSchemaRelation: a schema document's link to a document it
// imports, includes or redefines.
struct STRelationSchema {
    STRelationSchema* next;
    int type;
    const xmlChar* importNamespace;
    STBucketSchema* bucket;
};

// xmlSchemaBucket: one schema document of a compiled schema.
struct STBucketSchema {
    int type;
    int flags;
    const xmlChar* schemaLocation;
    const xmlChar* origTargetNamespace;
    const xmlChar* targetNamespace;
    xmlDocPtr doc;
    STRelationSchema* relations;
    int located;
    int parsed;
    int imported;
    int preserveDoc;
    STListeItemsSchema* globals;
    STListeItemsSchema* locals;
};

// xmlSchemaImport: the main document's or an imported document's bucket,
// filed in xmlSchema::schemasImports under its target namespace; `schema`
// holds the global components of that namespace (the main schema itself for
// the main bucket).
struct STImportSchema {
    STBucketSchema bucket;
    xmlSchemaPtr schema;
};

// xmlSchemaInclude: an included or redefined document's bucket.
struct STIncludeSchema {
    STBucketSchema bucket;
    STImportSchema* ownerImport;
};

// The head of xmlSchemaValidCtxt, up to the schema it validates against.
struct STTeteContexteValidation {
    int type;
    void* errCtxt;
    xmlSchemaValidityErrorFunc error;
    xmlSchemaValidityWarningFunc warning;
    xmlStructuredErrorFunc serror;
    xmlSchemaPtr schema;
};

static_assert(offsetof(STBucketSchema, doc) == 32);
static_assert(offsetof(STBucketSchema, globals) == 64);
static_assert(sizeof(STBucketSchema) == 80);
static_assert(offsetof(STImportSchema, schema) == 80);
static_assert(offsetof(STIncludeSchema, ownerImport) == 80);
static_assert(offsetof(STTeteContexteValidation, schema) == 40);

// Whether the loaded libxml2 is the one these layouts describe: its version
// (xmlParserVersion) is checked once, and a validation context is probed.
// Everything that reads the layouts answers "nothing" when false.
bool bDispositionConnue();

// The import bucket of a namespace (null: no namespace) in a compiled schema, or null.
const STImportSchema* pstGetImport(const xmlSchema* schema, const xmlChar* pszNamespace);

// The validation context's schema, or null.
xmlSchemaPtr pGetSchemaValidation(xmlSchemaValidCtxtPtr vctxt);

}  // namespace kvlibxml

// The component structures of libxml2 2.9.14's schema module that
// schemasInternals.h does not publish: particles, model groups, attribute
// uses and their prohibitions, QName references. Read only.
namespace kvlibxml {

// Extra component kinds of the schema module.
enum : int { eEXTRA_QNAMEREF = 2000, eEXTRA_ATTR_USE_PROHIB = 2001 };

// xmlSchemaTreeItem: the common head of particles and model groups.
struct STItemArbreSchema {
    xmlSchemaTypeType type;
    xmlSchemaAnnotPtr annot;
    STItemArbreSchema* next;
    STItemArbreSchema* children;
};

// xmlSchemaParticle (kind 25): `children` is its term.
struct STParticuleSchema {
    xmlSchemaTypeType type;
    xmlSchemaAnnotPtr annot;
    STItemArbreSchema* next;
    STItemArbreSchema* children;
    int minOccurs;
    int maxOccurs;
    xmlNodePtr node;
};

// xmlSchemaModelGroup (kinds 6, 7, 8): `children` is its first particle.
struct STGroupeModeleSchema {
    xmlSchemaTypeType type;
    xmlSchemaAnnotPtr annot;
    STItemArbreSchema* next;
    STItemArbreSchema* children;
    xmlNodePtr node;
};

// xmlSchemaAttributeUse (kind 26): `attrDecl` is a declaration (15) or a
// QName reference (2000).
struct STUtilisationAttributSchema {
    xmlSchemaTypeType type;
    xmlSchemaAnnotPtr annot;
    STUtilisationAttributSchema* next;
    xmlSchemaAttributePtr attrDecl;
    int flags;
    xmlNodePtr node;
    int occurs;
    const xmlChar* defValue;
    xmlSchemaValPtr defVal;
};

// xmlSchemaAttributeUseProhib (kind 2001).
struct STProhibitionAttributSchema {
    xmlSchemaTypeType type;
    xmlNodePtr node;
    const xmlChar* name;
    const xmlChar* targetNamespace;
    int isRef;
};

// xmlSchemaQNameRef (kind 2000).
struct STReferenceQNameSchema {
    xmlSchemaTypeType type;
    void* item;
    xmlSchemaTypeType itemType;
    const xmlChar* name;
    const xmlChar* targetNamespace;
    xmlNodePtr node;
};

static_assert(offsetof(STParticuleSchema, minOccurs) == 32);
static_assert(offsetof(STParticuleSchema, node) == 40);
static_assert(offsetof(STGroupeModeleSchema, node) == 32);
static_assert(offsetof(STUtilisationAttributSchema, attrDecl) == 24);
static_assert(offsetof(STReferenceQNameSchema, name) == 24);
static_assert(offsetof(STProhibitionAttributSchema, targetNamespace) == 24);

}  // namespace kvlibxml
