// Conversions between the XML text of a schema-typed node and a language
// value (CAny), over one libxml2 schema type: the built-in value type a type
// reaches, the language type of a built-in type, reading a text into a value
// and writing a value as a text checked against the type. The type objects
// (CTypeXSD) and the particle entries (CValideurContrainteXSD) call these.
//
// Texts are UTF-8. Output texts are allocated with malloc and freed by the
// caller with free. Time-zone designators are read but never applied.
#pragma once
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

class CAny;
class CXError;

// Error codes of the conversions and node checks.
inline constexpr unsigned kXSD_ERR_NOEUD_NUL = 40065;         // a node check without node
inline constexpr unsigned kXSD_ERR_SANS_VALEUR = 40068;       // the particle cannot hold a value (node or type name)
inline constexpr unsigned kXSD_ERR_TYPE_NON_LU = 40069;       // the value type cannot be read (type number, text)
inline constexpr unsigned kXSD_ERR_TEXTE_INVALIDE = 40070;    // the text is not valid for the type (text)
inline constexpr unsigned kXSD_ERR_VALEUR_NON_ECRITE = 40071; // the language value cannot be written (type name or code)
inline constexpr unsigned kXSD_ERR_NOEUD_INATTENDU = 40093;   // a node that is not the one expected (4 texts)

class CConversionXSD {
public:
    // The built-in type number (1 string ... 46 anySimpleType) a type reaches:
    // built-in and simple types walk their base types (a list goes to its
    // item type), a complex type only when its content is simple or built-in,
    // from its base type. 0 when none is reached.
    static int s_eGetTypeValeur(xmlSchemaTypePtr pType);

    // The language value type of a built-in type number; 0 when it has none.
    static int s_eConvertiTypeXMLVersTypeKL(int eTypeXML);

    // Reads `pszTexte` (UTF-8, null read as empty) into `pclValeur` by the
    // type's value type. On failure the value holds the raw text as a wide
    // string and `pclErreur` receives 40070 (text not valid) or 40069 (value
    // type without language type).
    static bool s_bXMLVersCAny(xmlSchemaTypePtr pType, xmlNodePtr pNoeud, const unsigned char* pszTexte,
                               CAny* pclValeur, CXError* pclErreur);

    // Writes `clValeur` as a text of the type, checked against it (`pSchema`
    // is the schema of a type that is not built in). On failure *ppszTexte
    // is null and `pclErreur` receives 40071 (no text for that value) or
    // 40070 (the text is not valid for the type).
    static bool s_bCAnyVersXML(xmlSchemaTypePtr pType, xmlSchemaPtr pSchema, xmlNodePtr pNoeud, const CAny* pclValeur,
                               char** ppszTexte, CXError* pclErreur);

    // The text of a value for a value type (no check), or null when the
    // value cannot be written for it.
    static char* s_pszProduitTexte(int eTypeValeur, const CAny& clValeur);

    // The text of a value as it stands (mixed content): strings in UTF-8
    // (8-bit strings read in the current code page), other values through
    // the language's text form; null when it has none.
    static char* s_pszTexteLibre(const CAny& clValeur);

    // Whether a text is valid for the type: a built-in type through
    // libxml2's predefined-type check, another through the simple-type
    // check on a fresh validation context of the schema.
    static bool s_bValideValeur(xmlSchemaTypePtr pType, xmlSchemaPtr pSchema, xmlNodePtr pNoeud, const char* pszTexte);

    // A text of the duration (milliseconds) "P%luY%luM%luDT%luH%luM%.14gS",
    // years of 360 days and months of 30 days, "-" first when negative.
    static char* s_pszTexteDuree(long long llMillisecondes);
    // The milliseconds of an XML duration text (a year counts 12 months of
    // 30 days); false when the text is no duration or does not fit.
    static bool s_bLitDuree(const char* pszTexte, long long* pllMillisecondes);
};
