// The XML module's information record as the conversions see it in the
// tests: the error codes of this area, no messages.
#include "base/runtime/MyModuleInfo.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/typesxsd/ConversionXSD.h"

namespace {
const STErrorDef gstErreursTestXSD[] = {
    {kXSD_ERR_NOEUD_NUL, 40065, 0, 3},       {kXSD_ERR_SANS_VALEUR, 40068, 0, 3},
    {kXSD_ERR_TYPE_NON_LU, 40069, 0, 3},     {kXSD_ERR_TEXTE_INVALIDE, 40070, 0, 3},
    {kXSD_ERR_VALEUR_NON_ECRITE, 40071, 0, 3}, {kXSD_ERR_NOEUD_INATTENDU, 40093, 0, 3},
    // The node objects' own.
    {kXML_ERR_NOEUD_LIBERE, 40061, 0, 3},       {kXML_ERR_DESERIALISE_VIDE, 40095, 0, 3},
    {kXML_ERR_NOEUD_SANS_PARTICULE, 40102, 0, 3}, {kXML_ERR_NOEUD_INVALIDE, 40103, 0, 2},
    {kXML_ERR_INNERXML, 40137, 0, 2},
};
}  // namespace

extern const _stMyModuleInfo gstMyModuleInfo4;
const _stMyModuleInfo gstMyModuleInfo4 = {
    nullptr, nullptr, 0, gstErreursTestXSD, sizeof(gstErreursTestXSD) / sizeof(gstErreursTestXSD[0]),
    4, L"kv250xml64.so", L""};
