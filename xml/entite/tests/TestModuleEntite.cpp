// The XML module's information record as the entities see it in the
// tests: the error codes of the entities and of the nodes under them, no
// messages.
#include "base/runtime/MyModuleInfo.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/entite/ErreursEntiteXSD.h"
#include "xml/typesxsd/ConversionXSD.h"

namespace {
const STErrorDef gstErreursTestEntite[] = {
    {kXSD_ERR_NOEUD_NUL, 40065, 0, 3},       {kXSD_ERR_SANS_VALEUR, 40068, 0, 3},
    {kXSD_ERR_TYPE_NON_LU, 40069, 0, 3},     {kXSD_ERR_TEXTE_INVALIDE, 40070, 0, 3},
    {kXSD_ERR_VALEUR_NON_ECRITE, 40071, 0, 3}, {kXSD_ERR_NOEUD_INATTENDU, 40093, 0, 3},
    // The node objects' own.
    {kXML_ERR_NOEUD_LIBERE, 40061, 0, 3},       {kXML_ERR_DESERIALISE_VIDE, 40095, 0, 3},
    {kXML_ERR_NOEUD_SANS_PARTICULE, 40102, 0, 3}, {kXML_ERR_NOEUD_INVALIDE, 40103, 0, 2},
    {kXML_ERR_INNERXML, 40137, 0, 2},
    // The entities' own.
    {kXSDE_ERR_MEMBRE, 40050, 0, 3}, {kXSDE_ERR_INCOMPATIBLE, 40067, 0, 3}, {kXSDE_ERR_AJOUT, 40077, 0, 3},
    {kXSDE_ERR_DECLARATION, 40046, 0, 3}, {kXSDE_ERR_TABLEAU, 40073, 0, 3}, {kXSDE_ERR_OCCURRENCE, 40076, 0, 3},
    {kXSDE_ERR_ENTETE, 40097, 0, 3}, {kXSDE_ERR_SUPPRESSION, 40104, 0, 3}, {kXSDE_ERR_ATTRIBUT, 40115, 0, 3},
    {kXSDE_ERR_NON_LIE, 40128, 0, 3},
};
}  // namespace

extern const _stMyModuleInfo gstMyModuleInfo4;
const _stMyModuleInfo gstMyModuleInfo4 = {
    nullptr, nullptr, 0, gstErreursTestEntite, sizeof(gstErreursTestEntite) / sizeof(gstErreursTestEntite[0]),
    4, L"kv250xml64.so", L""};
