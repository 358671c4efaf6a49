// Compiles a fuzzed XML schema and walks every root element and root type:
// particles, types, base types, attributes, facets and simple parts, all read
// from libxml2's compiled (partly private) structures. An input whose first
// byte is 1 is the rest handed to the schema loader as a buffer value, the
// way the language loads a schema from its content: an import description
// (the schema and the files it imports, as the application's files store
// them) is compiled with its imports, any other content as a schema.
#include <libxml/parser.h>

#include <cstdint>
#include <set>

#include "base/errors/XError.h"
#include "fuzz/xml/FuzzModuleXML.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/libxml/CompilateurSchemaXML.h"
#include "base/values/Any.h"
#include "xml/schema/ChargeurSchemaXSD.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/typesxsd/TypeXSD.h"

namespace {

struct CVisite {
    std::set<const void*> vus;
    unsigned nPas = 0;
};

void Parcours(IParticuleXSD* pi, CVisite& v, int nProfondeur);

void ParcoursType(ITypeXSD* pi, CVisite& v, int nProfondeur) {
    if (!pi) return;
    (void)pi->pszGetNom();
    (void)pi->pszGetTargetNamespace();
    (void)pi->eGetTypeContenu();
    (void)pi->eGetTypeDetail();
    for (unsigned i = 0; i < 64; ++i) {
        IAttributXSD* piAttr = pi->piGetAttribut(i);
        if (!piAttr) break;
        (void)piAttr->pszGetNom();
        (void)piAttr->pszGetTargetNamespace();
        if (ITypeXSD* piT = piAttr->piGetType()) {
            (void)piT->pszGetNom();
            piT->ReleaseRef();
        }
        piAttr->ReleaseRef();
    }
    for (unsigned i = 0; i < 64; ++i) {
        IRestrictionXSD* piR = pi->piGetRestriction(i);
        if (!piR) break;
        (void)piR->eGetTypeRestriction();
        piR->ReleaseRef();
    }
    if (ITypeXSD* piBase = pi->piGetTypeBase()) {
        Parcours(piBase, v, nProfondeur + 1);
        piBase->ReleaseRef();
    }
}

void Parcours(IParticuleXSD* pi, CVisite& v, int nProfondeur) {
    if (!pi || nProfondeur > 24 || ++v.nPas > 20000) return;
    const int n = pi->eGetType();
    (void)pi->bEstEquivalentTypeSimple(1);
    (void)pi->bEstComposeTypesSimples(0);
    if (IParticuleXSD* piS = pi->piGetParticuleSimple(0)) piS->ReleaseRef();
    if (n == eXSD_ELEMENT || n == eXSD_ELEMENT_ANY) {
        auto* piE = static_cast<IElementXSD*>(pi);
        (void)piE->pszGetNom();
        (void)piE->nGetBorneMax();
        if (ITypeXSD* piT = piE->piGetType()) {
            Parcours(piT, v, nProfondeur + 1);
            piT->ReleaseRef();
        }
        return;
    }
    // A component met again (recursive content models) is not walked twice.
    CGestionContenuXSD::s_GetStructureXML(pi, nullptr, nullptr);
    if (n == eXSD_TYPE_PREDEFINI || n == eXSD_TYPE_SIMPLE || n == eXSD_TYPE_COMPLEXE) {
        xmlSchemaTypePtr pType = nullptr;
        CGestionContenuXSD::s_GetStructureXML(pi, &pType, nullptr);
        if (!v.vus.insert(pType).second) return;
        ParcoursType(static_cast<ITypeXSD*>(pi), v, nProfondeur);
    }
    for (unsigned i = 0; i < 256; ++i) {
        IParticuleXSD* piSous = pi->piGetSousParticule(i);
        if (!piSous) break;
        Parcours(piSous, v, nProfondeur + 1);
        piSous->ReleaseRef();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    static const bool bInit = [] {
        xmlInitParser();
        // Only the import description being loaded and the schemas made in
        // memory are served, in the module's order; nothing is read from the
        // network or the disk.
        xmlRegisterInputCallbacks(CGestionnaireXML::s_nIODescriptionImportMatch,
                                  CGestionnaireXML::s_pIODescriptionImportOuvre,
                                  CGestionnaireXML::s_nIODescriptionImportLit,
                                  CGestionnaireXML::s_nIODescriptionImportFerme);
        xmlRegisterInputCallbacks(CCompilateurSchemaXML::s_nMatch, CCompilateurSchemaXML::s_pOuvre,
                                  CCompilateurSchemaXML::s_nLit, CCompilateurSchemaXML::s_nFerme);
        CTypeXSD::s_InstalleFabrique();
        return true;
    }();
    (void)bInit;
    if (nTaille > 1 << 16) return 0;
    CXErrorModule clErreur;
    CDocumentXSD* pDoc = nullptr;
    if (nTaille > 0 && pData[0] == 1) {
        CAny clValeur;
        clValeur.__SetType(ANYTYPE_KLBIN);
        clValeur.SetValue(pData + 1, static_cast<TAILLEANY>(nTaille - 1));
        pDoc = CChargeurSchemaXSD::s_pclCharge(clValeur, IGestionnaireXML::eSourceXML_Contenu, nullptr, 8, &clErreur);
        if (!pDoc) return 0;
    } else {
        pDoc = new CDocumentXSD;
        if (!pDoc->bOuvreContenu(pData, static_cast<int>(nTaille), &clErreur, 8, L"/kvxsd-memoire/fuzz.xsd")) {
            pDoc->ReleaseRef();
            return 0;
        }
    }
    {
        CVisite v;
        for (unsigned i = 0; i < 256; ++i) {
            IElementXSD* pi = pDoc->piGetElementRacine(i);
            if (!pi) break;
            Parcours(pi, v, 0);
            IParticuleXSD* piSous = nullptr;
            CGestionContenuXSD::s_bTrouveSousParticule(pi, "a", &piSous);
            if (piSous) piSous->ReleaseRef();
            IAttributXSD* piAttr = nullptr;
            CGestionContenuXSD::s_bTrouveParticuleAttribut(pi, "a", &piAttr);
            if (piAttr) piAttr->ReleaseRef();
            pi->ReleaseRef();
        }
        for (unsigned i = 0; i < 256; ++i) {
            ITypeXSD* pi = pDoc->piGetTypeRacine(i);
            if (!pi) break;
            Parcours(pi, v, 0);
            pi->ReleaseRef();
        }
    }
    pDoc->ReleaseRef();
    return 0;
}
