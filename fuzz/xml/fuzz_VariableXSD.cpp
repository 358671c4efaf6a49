// Fuzzes the serialised form of schema-typed variables: the input is read
// back as format 2 (the main header, then the marked section with the
// node's bytes) and as format 1 (the node's bytes alone) into a variable
// bound to a node, which is then walked, written again and read back.
// Errors, never a crash or a leak. The module's own information record is
// linked (the language tables name every area of the module).
#include <libxml/parser.h>

#include <cstdint>
#include <string>

#include "base/abi/IObjetCollectionModifiable.h"
#include "base/errors/XError.h"
#include "fuzz/xml/FuzzServicesXML.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ObjetEntiteXSD.h"

namespace {
struct CSerialiseur final : ISerialiseObjetComposante {
    int nFormat = 2;
    std::string octets;
    EFormat veGetFormat() const override { return static_cast<EFormat>(nFormat); }
    bool vbEcritOctets(const void* p, size_t n) override {
        octets.append(static_cast<const char*>(p), n);
        return true;
    }
    const void* vpGetOctets(size_t* pn) const override {
        *pn = octets.size();
        return octets.data();
    }
};

struct CVisiteur final : IVisiteurSousElement {
    int veVisite(const wchar_t*, IObjetBase*, CCtxInfo*, CXError*) override { return 0; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzws::DemarreServicesXML();
    for (int nFormat : {2, 1}) {
        auto* pclNoeud = new CXMLNoeudMosa();
        CXErrorModule clErreur;
        pclNoeud->SetNom(L"racine", &clErreur);
        auto* pclVariable = new CEntiteXSD();
        pclVariable->bInitialise(nullptr, pclNoeud);
        pclNoeud->vRelease();
        CSerialiseur clLu;
        clLu.nFormat = nFormat;
        clLu.octets.assign(reinterpret_cast<const char*>(pData), nTaille);
        if (pclVariable->vbDeserialise(&clLu, &clErreur)) {
            CVisiteur clVisiteur;
            pclVariable->veParcourtSousElement(&clVisiteur, nullptr, nullptr);
            pclVariable->veParcourtAttribut(&clVisiteur, nullptr, nullptr);
            CSerialiseur clEcrit;
            clEcrit.nFormat = nFormat;
            pclVariable->vbSerialise(&clEcrit, nullptr);
            pclVariable->vbDeserialise(&clEcrit, &clErreur);
        }
        pclVariable->vRelease();
    }
    return 0;
}
