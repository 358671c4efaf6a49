// What the fuzz targets that read web-service answers for a fixed
// description share: its loading, the binding and operation "Op" of its
// first usable port, and a caller object that reads the content of each part
// element it is given.
#pragma once
#include <libxml/tree.h>

#include <string>

#include "base/abi/INoeudXML.h"
#include "base/abi/ISoapOperationCaller.h"
#include "base/errors/XError.h"
#include "fuzz/xml/FuzzServicesXML.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

namespace kvfuzzws {
inline CDocumentWSDL* pclChargeWSDL(const char* pszWSDL) {
    auto* pcl = new CDocumentWSDL();
    CXErrorModule clErreur;
    const std::string s = pszWSDL;
    if (!pcl->bOuvreContenu(s.data(), static_cast<int>(s.size()), nullptr, &clErreur, nullptr, 0)) {
        pcl->ReleaseRef();
        return nullptr;
    }
    return pcl;
}

// The operation "Op" of the first usable port of the first service, with its
// binding; null where the description has none.
inline COperationWSDL* pclOperationOp(CDocumentWSDL* pclWSDL, CBindingWSDL*& pclBinding) {
    pclBinding = nullptr;
    if (!pclWSDL || pclWSDL->tabServices().empty()) return nullptr;
    CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0]);
    pclBinding = pclPort ? pclPort->pclGetBinding() : nullptr;
    return pclBinding ? pclBinding->pclGetPortType()->pclTrouveOperation("Op") : nullptr;
}

// Fills nothing, reads the text of each result element (and, when asked, the
// parameter's name), no credentials.
struct CAppelant final : IPortWSDL::ISoapOperationCaller {
    int nParametres = 1;
    bool bLitNom = false;
    CAppelant(int n, bool bNom) : nParametres(n), bLitNom(bNom) {}
    bool vbRemplitParametre(IParametreWSDL*, INoeudXML*, CXError*) override { return true; }
    int vnGetNbParametre() override { return nParametres; }
    bool vbLitResultat(IParametreWSDL* pi, INoeudXML* piElement, CXError*) override {
        if (bLitNom) (void)pi->pszGetNomParametre();
        xmlChar* pv = xmlNodeGetContent(static_cast<CXMLNoeudMosa*>(piElement)->pstGetNoeud());
        xmlFree(pv);
        return true;
    }
    const wchar_t* vpszGetUtilisateur() override { return nullptr; }
    const wchar_t* vpszGetMotDePasse() override { return nullptr; }
    const wchar_t* vpszGetAdresse() override { return nullptr; }
};
}  // namespace kvfuzzws
