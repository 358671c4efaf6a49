#include "xml/soap/ParametresPrototypeKL.h"

#include <libxml/schemasInternals.h>
#include <libxml/tree.h>

#include <cstring>

#include "base/abi/INoeudXML.h"
#include "base/abi/IParticuleXSD.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/lang/StubsXML.h"
#include "xml/soap/CorpsRequeteSOAP.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/typesxsd/TypeXSD.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"
#include "base/abi/IValeurRetourDepuisKL.h"
#include "base/abi/INamespaceXML.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/SerialiseUnParametreWSDL.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
bool bEstType(int e) { return e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE || e == eXSD_TYPE_COMPLEXE; }

bool bErreur(CXError& clErreur, unsigned nCode, const char* pszTexte) {
    const CXYString<wchar_t> s = UTF8_To_CWString(pszTexte ? pszTexte : "");
    clErreur.SetUserError(&gstMyModuleInfo4, nCode, s.pszGet() ? s.pszGet() : L"");
    return false;
}

// The first element child of that name (local name, exact), or null.
xmlNodePtr pFils(xmlNodePtr p, const char* pszNom) {
    for (xmlNodePtr c = p ? p->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && pszNom && std::strcmp(reinterpret_cast<const char*>(c->name), pszNom) == 0)
            return c;
    return nullptr;
}

const char* pszURI(xmlNodePtr p) { return p && p->ns && p->ns->href ? reinterpret_cast<const char*>(p->ns->href) : nullptr; }
}  // namespace

bool CParametresPrototypeKL::s_bGetNomCompletKL(ITypeXSD* piType, std::wstring* psNom) {
    if (!piType || !bEstType(piType->eGetType())) return false;
    xmlSchemaTypePtr pType = static_cast<CTypeXSD*>(piType)->pGetTypeXML();
    if (!pType || !pType->node) return false;
    const char* pszNS = piType->pszGetTargetNamespace();
    for (xmlAttrPtr a = pType->node->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char*>(a->name), "nomcomplet") != 0) continue;
        const char* pszA = a->ns ? reinterpret_cast<const char*>(a->ns->href) : nullptr;
        const bool bMemeNS = (!pszA && (!pszNS || !*pszNS)) || (pszA && pszNS && std::strcmp(pszA, pszNS) == 0);
        if (!bMemeNS) continue;
        if (psNom) {
            xmlChar* pv = xmlNodeListGetString(pType->node->doc, a->children, 1);
            const CXYString<wchar_t> s = UTF8_To_CWString(pv ? reinterpret_cast<const char*>(pv) : "");
            *psNom = s.pszGet() ? s.pszGet() : L"";
            xmlFree(pv);
        }
        return true;
    }
    return false;
}

int CParametresPrototypeKL::s_nGetNbParametres(const COperationWSDL& clOperation, bool bTypee) {
    CEntreeSortieWSDL* pclES = pclGetPremiereESWSDL(clOperation, CEntreeSortieWSDL::eES_ENTREE);
    CMessageWSDL* pclMessage = pclES ? pclES->pclGetMessage() : nullptr;
    if (!pclMessage) return 0;
    const int n = static_cast<int>(pclMessage->nGetNbParties());
    if (bTypee || n != 1) return n;
    CPartieMessageWSDL* pclPartie = pclMessage->pclGetPartie(size_t{0});
    IParticuleXSD* pi = pclPartie->piGetParticule();
    if (pi && bEstType(pi->eGetType()) && s_bGetNomCompletKL(static_cast<ITypeXSD*>(pi), nullptr)) return 1;
    return nGetNbParticulesWSDL(*pclPartie);
}

bool CParametresPrototypeKL::s_bGetParametre(xmlNodePtr pNoeud, IParticuleXSD* piParticule, const char* pszNom,
                                             bool bHaut, IOperationWSDL::IParametresPourKL& clSink,
                                             CXError& clErreur) {
    const int e = piParticule ? piParticule->eGetType() : -1;
    switch (e) {
        case eXSD_TYPE_PREDEFINI:
        case eXSD_TYPE_SIMPLE: {
            auto* piType = static_cast<ITypeXSD*>(piParticule);
            const char* psz = pszNom ? pszNom : piType->pszGetNom();
            xmlNodePtr p = pFils(pNoeud, psz);
            CAny clValeur;
            if (p) {
                xmlChar* pv = xmlNodeGetContent(p);
                const bool b = CValideurContrainteXSD::s_bConvertiValeurXMLVersCAny(piParticule, p, pv, &clValeur, &clErreur);
                xmlFree(pv);
                if (!b) return false;
            }
            return clSink.vbAjouteParametre(psz ? psz : "", &clValeur, &clErreur);
        }
        case eXSD_ELEMENT:
        case eXSD_ELEMENT_ANY: {
            const char* psz = pszNom ? pszNom : CValideurContrainteXSD::s_pszGetNomNoeud(piParticule, 1);
            if (e == eXSD_ELEMENT && !bHaut && static_cast<IElementXSD*>(piParticule)->nGetBorneMax() >= 2) {
                // Arrays are made as language variables by the virtual machine.
                clErreur.SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
                return false;
            }
            ITypeXSD* piType = CValideurContrainteXSD::s_piGetTypeAssocie(piParticule);
            const bool b = s_bGetParametre(pNoeud, piType, psz, bHaut, clSink, clErreur);
            if (piType) piType->ReleaseRef();
            return b;
        }
        case eXSD_TYPE_COMPLEXE: {
            auto* piType = static_cast<ITypeXSD*>(piParticule);
            const char* psz = pszNom ? pszNom : piType->pszGetNom();
            xmlNodePtr p = pFils(pNoeud, psz);
            if (!p) return bErreur(clErreur, kSOAP_ERR_PARAMETRE_ABSENT, psz);
            if (!bHaut || s_bGetNomCompletKL(piType, nullptr)) {
                // Structures are made as language variables by the virtual machine.
                clErreur.SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
                return false;
            }
            // A top-level wrapper is flattened into its members.
            IParticuleXSD* piContenu = piType->piGetSousParticule(0);
            if (!piContenu) return true;
            const bool b = s_bGetParametre(p, piContenu, nullptr, false, clSink, clErreur);
            piContenu->ReleaseRef();
            return b;
        }
        case eXSD_SEQUENCE:
        case eXSD_CHOICE:
        case eXSD_ALL:
            for (unsigned i = 0;; ++i) {
                IParticuleXSD* pi = piParticule->piGetSousParticule(i);
                if (!pi) return true;
                const bool b = s_bGetParametre(pNoeud, pi, nullptr, bHaut, clSink, clErreur);
                pi->ReleaseRef();
                if (!b) return false;
            }
        default: {
            clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_GENRE_PARAMETRE, e);
            return false;
        }
    }
}

bool CParametresPrototypeKL::s_bGetParametres(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                              INoeudXML* piCorps, IOperationWSDL::IParametresPourKL& clSink,
                                              CXError& clErreur, bool bTypee) {
    CEnveloppeOperationWSDL* pclEnveloppe = pclTrouveEnveloppeOperationWSDL(clBinding, &clOperation);
    if (!pclEnveloppe) {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_ENVELOPPE);
        return false;
    }
    CEnveloppeEntreeSortieWSDL* pclES = pclGetPremiereEnveloppeWSDL(*pclEnveloppe, CEntreeSortieWSDL::eES_ENTREE);
    if (!pclES) return true;
    const int eStyle = nGetStyleOperationWSDL(clBinding, *pclEnveloppe);
    xmlNodePtr pCorps = piCorps ? static_cast<CXMLNoeudMosa*>(piCorps)->pstGetNoeud() : nullptr;
    xmlNodePtr pNoeud = pCorps;
    if (eStyle == CBindingWSDL::eSTYLE_RPC) {
        pNoeud = pFils(pCorps, clOperation.pszGetNomOperation());
        if (!pNoeud) return bErreur(clErreur, kSOAP_ERR_SANS_WRAPPER, clOperation.pszGetNomOperation());
        // The wrapper must be in the input's body namespace; without one, in
        // the operation's for the literal use, in none for the encoded use
        // (which then always fails).
        std::string sAttendu = pclES->sGetNamespace();
        if (sAttendu.empty() && pclES->eGetUse() != CEnveloppeEntreeSortieWSDL::eUSE_ENCODED && clOperation.bAvecNS())
            sAttendu = clOperation.sGetURI();
        const char* pszActuel = pszURI(pNoeud);
        if (sAttendu.empty() || !pszActuel || sAttendu != pszActuel)
            return bErreur(clErreur, kSOAP_ERR_NS_WRAPPER, clOperation.pszGetNomOperation());
    }
    CMessageWSDL* pclMessage = pclES->pclGetES() ? pclES->pclGetES()->pclGetMessage() : nullptr;
    if (!pclMessage) return bErreur(clErreur, kSOAP_ERR_MESSAGE, "");
    if (bTypee && pclMessage->nGetNbParties() > 0) {
        // Each part as a schema-typed variable over a copy of its element.
        clErreur.SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
        return false;
    }
    for (size_t i = 0; i < pclMessage->nGetNbParties(); ++i) {
        CPartieMessageWSDL* pclPartie = pclMessage->pclGetPartie(i);
        const std::string sNom = CCorpsRequeteSOAP::s_ExtraitNomBalise(*pclPartie, eStyle);
        if (!s_bGetParametre(pNoeud, pclPartie->piGetParticule(), sNom.c_str(), true, clSink, clErreur)) return false;
    }
    return true;
}

namespace {
constexpr unsigned kOUVRE_TYPEE = CDocumentWSDL::eOUVRE_DESCRIPTION;

// The model asks this area for the language side of its operations.
const COperationWSDL::STPrototypeKL gstPrototypeKL = {
    &CParametresPrototypeKL::s_nGetNbParametresPrototypePourKL,
    &CParametresPrototypeKL::s_bGetParametrePrototypePourKL,
    &CParametresPrototypeKL::s_bSetValeurRetourDepuisKL,
};
struct CInstallePrototypeKL {
    CInstallePrototypeKL() { COperationWSDL::s_SetPrototypeKL(&gstPrototypeKL); }
} gclInstallePrototypeKL;

bool bTypee(const COperationWSDL& clOperation) {
    const CDocumentWSDL* pcl = clOperation.pclGetDocument();
    return pcl && (pcl->nGetFlags() & kOUVRE_TYPEE) != 0;
}

// The envelope's "Header" child (local name, exact), with a reference; with
// bCree, inserted as the envelope's first child in its namespace when
// missing.
INoeudXML* piGetHeader(INoeudXML* piCorps, bool bCree) {
    INoeudXML* piEnveloppe = piCorps ? piCorps->piGetParent() : nullptr;
    if (!piEnveloppe) return nullptr;
    xmlNodePtr pEnveloppe = static_cast<CXMLNoeudMosa*>(piEnveloppe)->pstGetNoeud();
    INoeudXML* piHeader = nullptr;
    if (xmlNodePtr p = pFils(pEnveloppe, "Header")) {
        piHeader = CXMLNoeudMosa::s_piGetInterface(static_cast<CXMLNoeudMosa*>(piEnveloppe), p, 0);
    } else if (bCree && piEnveloppe->vbInsereFils("Header", nullptr, 0, &piHeader) && piHeader) {
        if (INamespaceXML* piNs = piEnveloppe->piGetNamespace()) {
            piHeader->bSetNamespace(piNs);
            piNs->ReleaseRef();
        }
    }
    piEnveloppe->ReleaseRef();
    return piHeader;
}
}  // namespace

CBindingWSDL* CParametresPrototypeKL::s_pclGetBindingUnique(const COperationWSDL& clOperation, CXError& clErreur) {
    CDocumentWSDL* pclDocument = clOperation.pclGetDocument();
    CServiceWSDL* pclService = pclDocument ? pclDocument->pclGetUniqueService() : nullptr;
    if (!pclService) {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SERVICE_UNIQUE);
        return nullptr;
    }
    // The document keeps the service and its ports alive.
    CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*pclService);
    pclService->ReleaseRef();
    CBindingWSDL* pclBinding = pclPort ? pclPort->pclGetBinding() : nullptr;
    if (!pclBinding) {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_PORT);
        return nullptr;
    }
    if (pclBinding->eGetTransport() != CBindingWSDL::eTRANSPORT_SOAP11 &&
        pclBinding->eGetTransport() != CBindingWSDL::eTRANSPORT_SOAP12) {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_BINDING_HTTP);
        return nullptr;
    }
    return pclBinding;
}

int CParametresPrototypeKL::s_nGetNbParametresPrototypePourKL(COperationWSDL& clOperation, CXError&) {
    return s_nGetNbParametres(clOperation, bTypee(clOperation));
}

bool CParametresPrototypeKL::s_bGetParametrePrototypePourKL(COperationWSDL& clOperation, INoeudXML* piCorps,
                                                           IOperationWSDL::IParametresPourKL& clSink,
                                                           CXError& clErreur) {
    CBindingWSDL* pclBinding = s_pclGetBindingUnique(clOperation, clErreur);
    if (!pclBinding) return false;
    return s_bGetParametres(*pclBinding, clOperation, piCorps, clSink, clErreur, bTypee(clOperation));
}

bool CParametresPrototypeKL::s_bSetValeurRetourDepuisKL(COperationWSDL& clOperation, INoeudXML* piCorps,
                                                       const IOperationWSDL::IValeurRetourDepuisKL& clValeurs,
                                                       CXError& clErreur) {
    CBindingWSDL* pclBinding = s_pclGetBindingUnique(clOperation, clErreur);
    if (!pclBinding) return false;
    INoeudXML* piHeader = piGetHeader(piCorps, true);
    bool bOk = true;
    CEnveloppeOperationWSDL* pclEnveloppe = pclTrouveEnveloppeOperationWSDL(*pclBinding, &clOperation);
    if (!pclEnveloppe) {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_ENVELOPPE);
        bOk = false;
    }
    CParametreAppelWebService clAppel(clOperation.pszGetNomOperation());
    clAppel.Initialise(clValeurs);
    CEnveloppeEntreeSortieWSDL* pclES =
        bOk ? pclGetPremiereEnveloppeWSDL(*pclEnveloppe, CEntreeSortieWSDL::eES_SORTIE) : nullptr;
    if (pclES) CCorpsRequeteSOAP::s_InitialiseEnteteSoap(piHeader, *pclES, &clOperation, clAppel);
    if (bOk)
        bOk = CCorpsRequeteSOAP::bInitialiseParametresMethode(piCorps, *pclEnveloppe, pclBinding->eGetStyle(), clAppel,
                                                              CEntreeSortieWSDL::eES_SORTIE, &clErreur);
    if (piHeader) piHeader->ReleaseRef();
    return bOk;
}
