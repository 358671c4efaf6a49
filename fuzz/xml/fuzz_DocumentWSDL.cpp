// Fuzzes the WSDL documents: the input is a main WSDL text followed by the
// texts of files it may import, each after a line "--"; the files are served
// from an import description as /fuzz/f1.xml, /fuzz/f2.xml ... (the main
// file is /fuzz/main.wsdl). A document that opens is walked through its
// interfaces and saved through a patcher that drops what it is given. Errors,
// never a crash or a leak. The module's own information record and messages
// are linked (the manager's language tables name every area of the module).
#include <libxml/parser.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/ICallBackWSDLPatcher.h"
#include "base/abi/IDocumentXSD.h"
#include "base/abi/IParticuleXSD.h"
#include "base/errors/XError.h"
#include "fuzz/xml/FuzzServicesXML.h"
#include "xml/document/XMLDocumentMosa.h"
#include "base/strings/XYStringArray.h"
#include "xml/contenu/DescriptionImportWS.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/wsdl/DocumentWSDL.h"

namespace {
struct CPatcherNul final : ICallBackWSDLPatcher {
    void vReserve0() override {}
    void vNotifieOperation(int, IOperationWSDL* pi) override { (void)pi->pszGetNomOperation(); }
    const wchar_t* vpszGetAdressePort() override { return nullptr; }
    bool vbDocument(IDocumentXML*, const wchar_t*, eTypeFichier, CXError*) override { return true; }
    void vLocalisation(const wchar_t*, eTypeFichier, CXYString<wchar_t>* ps) override { *ps = L"x.xml"; }
};

void Parcours(CDocumentWSDL* pcl) {
    ITTableau<IServiceWSDL*>* piServices = pcl->piGetEnumerateurService();
    for (int i = 0; i < piServices->vnGetNbElement(); ++i) {
        IServiceWSDL* piService = piServices->vGetElement(i);
        (void)piService->pszGetNomService();
        ITTableau<IPortWSDL*>* piPorts = piService->piGetEnumerateurPort();
        for (int j = 0; j < piPorts->vnGetNbElement(); ++j) {
            IPortWSDL* piPort = piPorts->vGetElement(j);
            (void)piPort->vpwzGetLocation();
            (void)piPort->vpiGetOperationFromSoapAction(L"\"a\"");
            ITTableau<IOperationWSDL*>* piOps = piPort->piGetEnumerateurOperation();
            for (int k = 0; k < piOps->vnGetNbElement(); ++k) {
                IOperationWSDL* piOp = piOps->vGetElement(k);
                for (int bSous = 0; bSous < 2; ++bSous)
                    for (ITTableau<IParametreWSDL*>* piParams :
                         {piOp->piGetEnumerateurEntree(bSous), piOp->piGetEnumerateurSortie(bSous)}) {
                        for (int m = 0; m < piParams->vnGetNbElement(); ++m) {
                            IParametreWSDL* piParam = piParams->vGetElement(m);
                            (void)piParam->pszGetNomParametre();
                            if (IParticuleXSD* pi = piParam->piGetType()) pi->ReleaseRef();
                        }
                        piParams->vRelease();
                    }
            }
            piOps->vRelease();
        }
    }
    ITTableau<IDocumentXSD*>* piSchemas = pcl->piGetEnumerateurSchema();
    piSchemas->vRelease();
    CWStringCollection tab;
    pcl->GetListeImports(&tab);
    CPatcherNul clPatcher;
    CXErrorModule clErreur;
    (void)pcl->vbSauveWSDLs(clPatcher, &clErreur);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzws::DemarreServicesXML();
    const std::string s(reinterpret_cast<const char*>(pData), nTaille);
    // Imports that the description does not hold are read from disk: keep
    // the run off escapes and special files.
    if (s.find('%') != std::string::npos || s.find("dev/") != std::string::npos ||
        s.find("proc/") != std::string::npos || s.find("sys/") != std::string::npos)
        return 0;
    CDescriptionImportSchema clDescription;
    size_t nDebut = 0;
    int nFichier = 0;
    for (;;) {
        const size_t nFin = s.find("\n--\n", nDebut);
        const std::string sTexte = s.substr(nDebut, nFin == std::string::npos ? std::string::npos : nFin - nDebut);
        CFichierImport* pcl = nFichier == 0 ? &clDescription.m_clFichier : new CFichierImport();
        const std::wstring sURI = nFichier == 0 ? L"/fuzz/main.wsdl" : L"/fuzz/f" + std::to_wstring(nFichier) + L".xml";
        pcl->m_sURI = sURI.c_str();
        pcl->m_clContenu.Set(sTexte.data(), sTexte.size());
        if (nFichier) clDescription.m_tabDependance.push_back(pcl);
        ++nFichier;
        if (nFin == std::string::npos || nFichier > 8) break;
        nDebut = nFin + 4;
    }
    auto* pcl = new CDocumentWSDL();
    CXErrorModule clErreur;
    CGestionnaireXML::s_SetDescriptionCourante(&clDescription);
    CPatcherNul clPatcher;
    if (pcl->bOuvreContenu(&clDescription, &clErreur, &clPatcher, (nTaille & 1) ? 1u : 0u)) Parcours(pcl);
    CGestionnaireXML::s_SetDescriptionCourante(nullptr);
    pcl->ReleaseRef();
    return 0;
}
