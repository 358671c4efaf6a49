/*
 * Turns a received SOAP request into parameters for the application's procedure, and the values it
 * returns into the answer. A static object registers three entry points with COperationWSDL, and
 * these find the binding through the document's single service. Reading goes from the input
 * envelope to the message parts, then recursively down the schema particles, and passes each
 * parameter to the sink. The typed form, chosen by a document flag, hands over each part whole as
 * an object bound to its schema particle. Returned values travel through a
 * CParametreAppelWebService record to CCorpsRequeteSOAP.
 */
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
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/lang/StubsXML.h"
#include "xml/soap/CorpsRequeteSOAP.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/typesxsd/TypeXSD.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"
#include "base/abi/IValeurRetourDepuisKL.h"
#include "base/abi/INamespaceXML.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/SerialiseUnParametreWSDL.h"
#include "xml/soap/detail/OutilsSOAP.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
// The result is false in every case, so that a caller can set the error and leave in one return
// statement.
bool bErreur(CXError& clErreur, unsigned nCode, const char* pszTexte) {
    const CXYString<wchar_t> s = UTF8_To_CWString(pszTexte ? pszTexte : "");
    clErreur.SetUserError(&gstMyModuleInfo4, nCode, s.pszGet() ? s.pszGet() : L"");
    return false;
}

// The first element child of that name (local name, exact), or null.
xmlNodePtr pFils(xmlNodePtr p, const char* pszNom) {
    // A null parent or name gives null, so lookups can be chained without tests. Namespaces are
    // not compared here.
    for (xmlNodePtr c = p ? p->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && pszNom && std::strcmp(reinterpret_cast<const char*>(c->name), pszNom) == 0)
            return c;
    return nullptr;
}

const char* pszURI(xmlNodePtr p) { return p && p->ns && p->ns->href ? reinterpret_cast<const char*>(p->ns->href) : nullptr; }
}  // namespace

// Looks for a "nomcomplet" attribute on the type's node in the schema. With a null psNom it only
// answers whether the type has one, which the callers use to tell a language structure from a
// plain wrapper.
bool CParametresPrototypeKL::s_bGetNomCompletKL(ITypeXSD* piType, std::wstring* psNom) {
    if (!piType || !bEstType(piType->eGetType())) return false;
    xmlSchemaTypePtr pType = static_cast<CTypeXSD*>(piType)->pGetTypeXML();
    // A type without a schema node has nowhere to carry the attribute.
    if (!pType || !pType->node) return false;
    const char* pszNS = piType->pszGetTargetNamespace();
    for (xmlAttrPtr a = pType->node->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char*>(a->name), "nomcomplet") != 0) continue;
        const char* pszA = a->ns ? reinterpret_cast<const char*>(a->ns->href) : nullptr;
        // The attribute counts only in the schema's target namespace. An attribute without a
        // namespace matches a null or empty target.
        const bool bMemeNS = (!pszA && (!pszNS || !*pszNS)) || (pszA && pszNS && std::strcmp(pszA, pszNS) == 0);
        if (!bMemeNS) continue;
        if (psNom) {
            // libxml2 allocates this string, so it is freed once converted. An attribute without
            // content gives an empty name, and the result is still true.
            xmlChar* pv = xmlNodeListGetString(pType->node->doc, a->children, 1);
            const CXYString<wchar_t> s = UTF8_To_CWString(pv ? reinterpret_cast<const char*>(pv) : "");
            *psNom = s.pszGet() ? s.pszGet() : L"";
            xmlFree(pv);
        }
        return true;
    }
    return false;
}

// The count has to agree with what s_bGetParametres passes to the sink: one parameter per part in
// the typed form, the members of the wrapper when a single part is flattened.
int CParametresPrototypeKL::s_nGetNbParametres(const COperationWSDL& clOperation, bool bTypee) {
    CEntreeSortieWSDL* pclES = pclGetPremiereESWSDL(clOperation, CEntreeSortieWSDL::eES_ENTREE);
    CMessageWSDL* pclMessage = pclES ? pclES->pclGetMessage() : nullptr;
    if (!pclMessage) return 0;
    const int n = static_cast<int>(pclMessage->nGetNbParties());
    if (bTypee || n != 1) return n;
    CPartieMessageWSDL* pclPartie = pclMessage->pclGetPartie(size_t{0});
    IParticuleXSD* pi = pclPartie->piGetParticule();
    // A type with a complete name is passed as one structure, not flattened, so it counts as one.
    if (pi && bEstType(pi->eGetType()) && s_bGetNomCompletKL(static_cast<ITypeXSD*>(pi), nullptr)) return 1;
    return nGetNbParticulesWSDL(*pclPartie);
}

namespace {
// A simple value read from the element (none: the value stays empty).
bool bLitValeurSimple(xmlNodePtr p, IParticuleXSD* piParticule, CAny& clValeur, CXError& clErreur) {
    // The kind is tested before the node, so a particle that is not a simple type fails even when
    // its element is absent.
    const int e = piParticule ? piParticule->eGetType() : -1;
    if (e != eXSD_TYPE_PREDEFINI && e != eXSD_TYPE_SIMPLE) {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_GENRE_PARAMETRE, e);
        return false;
    }
    if (!p) return true;
    xmlChar* pv = xmlNodeGetContent(p);
    // The text belongs to this function and is freed whether or not the conversion succeeds.
    const bool b = CValideurContrainteXSD::s_bConvertiValeurXMLVersCAny(piParticule, p, pv, &clValeur, &clErreur);
    xmlFree(pv);
    return b;
}

}  // namespace

// Fills a variable that the virtual machine has already created: the XML node is wrapped in an
// entity, the entity in an object value, and the machine assigns that value to the variable.
bool CParametresPrototypeKL::s_bRemplitStructure(xmlNodePtr pNoeud, ITypeXSD* piType, IVM* piVM, CAny& clVariable,
                                                 CXMLNoeudMosa* pclOrigine, CXError& clErreur) {
    if (!piVM) {
        clErreur.SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
        return false;
    }
    CXMLNoeudMosa* pclNoeud = CXMLNoeudMosa::s_piGetInterface(pclOrigine, pNoeud, 0);
    // A particle already tied to the node is kept, and the type given is only the fallback.
    if (!pclNoeud->piGetParticule()) pclNoeud->SetParticuleAssociee(piType);
    auto* pclVariable = new CEntiteXSD();
    pclVariable->bInitialise(pclNoeud->piGetParticule(), pclNoeud);
    // The local reference is dropped as soon as the entity is bound to the node. The same is done
    // below with the entity once clSource holds it.
    pclNoeud->vRelease();
    CAny clSource;
    clSource.__SetType(CParametreAppelWebService::kTYPE_OBJET);
    clSource.SetValue(static_cast<IObjetBase*>(pclVariable->pGetIObjetBase()));
    pclVariable->vRelease();
    return piVM->bAffecteVariable(&clVariable, &clSource, &clErreur) != 0;
}

// Creates a variable of the structure's type, fills it and passes it on. The type name is the
// schema's complete name, else the parameter's own name.
bool CParametresPrototypeKL::s_bGetStructure(xmlNodePtr pNoeud, ITypeXSD* piType, const char* pszNom,
                                             IOperationWSDL::IParametresPourKL& clSink, CXMLNoeudMosa* pclOrigine,
                                             CXError& clErreur) {
    std::wstring sType;
    if (!s_bGetNomCompletKL(piType, &sType)) {
        const CXYString<wchar_t> s = sLarge(pszNom);
        sType = s.pszGet() ? s.pszGet() : L"";
    }
    IVM* piVM = clSink.vpiGetVM();
    CAny clVariable;
    STDescriptionVariableVM st;
    // The description only points at sType and clVariable, so both must outlive the call to
    // bCreeVariable.
    st.pszNomType = sType.c_str();
    st.pclVariable = &clVariable;
    if (!piVM || !piVM->bCreeVariable(&st, &clErreur)) {
        // The machine's own error is kept when it set one, and the general code covers the cases
        // without any.
        if (!clErreur.bEstErreur()) clErreur.SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
        return false;
    }
    if (!s_bRemplitStructure(pNoeud, piType, piVM, clVariable, pclOrigine, clErreur)) return false;
    return clSink.vbAjouteParametre(pszNom ? pszNom : "", &clVariable, &clErreur);
}

// Reads a repeated element as one array parameter: the variable is created first, then the
// occurrences are collected, the array is sized to their number, and each one is converted into
// its place.
bool CParametresPrototypeKL::s_bGetTableau(xmlNodePtr pNoeud, ITypeXSD* piType, const char* pszNom,
                                           IOperationWSDL::IParametresPourKL& clSink, CXMLNoeudMosa* pclOrigine,
                                           CXError& clErreur) {
    const char* psz = pszNom ? pszNom : (piType ? piType->pszGetNom() : nullptr);
    const int e = piType ? piType->eGetType() : -1;
    STDescriptionVariableVM st;
    // Declared outside the branches because st.pszNomType points into it until the variable is
    // created.
    std::wstring sStructure;
    if (e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE) {
        st.nType = CTypeXSD::s_eConvertiTypeXMLVersTypeKL(piType->eGetTypeValeur());
    } else if (e == eXSD_TYPE_COMPLEXE) {
        if (!s_bGetNomCompletKL(piType, &sStructure)) {
            const CXYString<wchar_t> s = sLarge(psz);
            sStructure = s.pszGet() ? s.pszGet() : L"";
        }
        st.pszNomType = sStructure.c_str();
    } else {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_GENRE_PARAMETRE, e);
        return false;
    }
    IVM* piVM = clSink.vpiGetVM();
    CAny clTableau;
    st.pclVariable = &clTableau;
    st.bTableau = 1;
    if (!piVM || !piVM->bCreeVariable(&st, &clErreur)) {
        if (!clErreur.bEstErreur()) clErreur.SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
        return false;
    }
    IObjetBase* piObjet = nullptr;
    // The buffer is read as an object pointer only after the type code has been checked. Any other
    // type leaves piObjet null and ends in the error below.
    if (clTableau.nGetTypeCode() == CParametreAppelWebService::kTYPE_OBJET_VM) clTableau.nFillBuffer(&piObjet);
    IKLTableau* piTableau = piObjet ? piObjet->vpiGetIKLTableau() : nullptr;
    if (!piTableau) {
        clErreur.SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
        return false;
    }
    // The occurrences: the first child of that name and its same-named
    // siblings.
    std::vector<xmlNodePtr> occurrences;
    if (xmlNodePtr pPremier = pFils(pNoeud, psz))
        for (xmlNodePtr p = pPremier; p; p = p->next)
            if (p->type == XML_ELEMENT_NODE && CXMLNoeudMosa::s_bHomonyme(p, pPremier)) occurrences.push_back(p);
    // No occurrence is not an error: n is 0 and the procedure receives an array without elements.
    const int n = static_cast<int>(occurrences.size());
    // Allocation comes before the loop because both branches address the elements by index.
    if (!piTableau->bAlloueElements(static_cast<uint16_t>(st.nType), n, piVM, &clErreur)) return false;
    for (int i = 0; i < n; ++i) {
        if (e == eXSD_TYPE_COMPLEXE) {
            CAny clElement;
            // A structure is filled through the element obtained from the array, while a simple
            // value is converted first and then stored with bSetElement.
            if (!piTableau->bGetElement(i, &clElement, &clErreur) ||
                !s_bRemplitStructure(occurrences[static_cast<size_t>(i)], piType, piVM, clElement, pclOrigine, clErreur))
                return false;
        } else {
            CAny clValeur;
            if (!bLitValeurSimple(occurrences[static_cast<size_t>(i)], piType, clValeur, clErreur) ||
                !piTableau->bSetElement(i, &clValeur, &clErreur))
                return false;
        }
    }
    return clSink.vbAjouteParametre(psz ? psz : "", &clTableau, &clErreur);
}

// Walks one schema particle and passes on the parameters it stands for. pNoeud is the parent in
// which the element is searched, a null pszNom means the particle's own name, and bHaut is true
// for a message part. Take a part whose element Add holds a sequence of an integer a and an
// element b with a maximum of 5. Add is looked up and flattened, then a gives one value and b one
// array.
bool CParametresPrototypeKL::s_bGetParametre(xmlNodePtr pNoeud, IParticuleXSD* piParticule, const char* pszNom,
                                             bool bHaut, IOperationWSDL::IParametresPourKL& clSink,
                                             CXError& clErreur, CXMLNoeudMosa* pclOrigine) {
    const int e = piParticule ? piParticule->eGetType() : -1;
    switch (e) {
        case eXSD_TYPE_PREDEFINI:
        case eXSD_TYPE_SIMPLE: {
            auto* piType = static_cast<ITypeXSD*>(piParticule);
            const char* psz = pszNom ? pszNom : piType->pszGetNom();
            CAny clValeur;
            // A missing simple element still gives a parameter, with an empty value, so that the
            // following ones keep their positions.
            if (!bLitValeurSimple(pFils(pNoeud, psz), piParticule, clValeur, clErreur)) return false;
            return clSink.vbAjouteParametre(psz ? psz : "", &clValeur, &clErreur);
        }
        case eXSD_ELEMENT:
        case eXSD_ELEMENT_ANY: {
            const char* psz = pszNom ? pszNom : CValideurContrainteXSD::s_pszGetNomNoeud(piParticule, 1);
            ITypeXSD* piType = CValideurContrainteXSD::s_piGetTypeAssocie(piParticule);
            // A top-level element is not read as an array. Below it, a maximum of 2 or more makes
            // one even if the message holds a single occurrence.
            const bool bTableau =
                e == eXSD_ELEMENT && !bHaut && static_cast<IElementXSD*>(piParticule)->nGetBorneMax() >= 2;
            const bool b = bTableau ? s_bGetTableau(pNoeud, piType, psz, clSink, pclOrigine, clErreur)
                                    : s_bGetParametre(pNoeud, piType, psz, bHaut, clSink, clErreur, pclOrigine);
            // The associated type comes with a reference, which has to last until the recursive
            // call is over.
            if (piType) piType->ReleaseRef();
            return b;
        }
        case eXSD_TYPE_COMPLEXE: {
            auto* piType = static_cast<ITypeXSD*>(piParticule);
            const char* psz = pszNom ? pszNom : piType->pszGetNom();
            xmlNodePtr p = pFils(pNoeud, psz);
            // Unlike a simple value, a complex parameter must be present in the message.
            if (!p) return bErreur(clErreur, kSOAP_ERR_PARAMETRE_ABSENT, psz);
            // Below the top level a complex type becomes a structure in any case. At the top it
            // does so only with a complete name.
            if (!bHaut || s_bGetNomCompletKL(piType, nullptr))
                return s_bGetStructure(p, piType, psz, clSink, pclOrigine, clErreur);
            // A top-level wrapper is flattened into its members.
            IParticuleXSD* piContenu = piType->piGetSousParticule(0);
            // A wrapper without content stands for an operation without parameters, which is a
            // success.
            if (!piContenu) return true;
            // bHaut becomes false here, so nested complex members stay structures and repeated
            // members become arrays.
            const bool b = s_bGetParametre(p, piContenu, nullptr, false, clSink, clErreur, pclOrigine);
            piContenu->ReleaseRef();
            return b;
        }
        case eXSD_SEQUENCE:
        case eXSD_CHOICE:
        case eXSD_ALL:
            // Members are read in schema order, which sets the order of the parameters. A choice
            // is walked like a sequence, so a simple branch that is absent gives an empty value.
            for (unsigned i = 0;; ++i) {
                IParticuleXSD* pi = piParticule->piGetSousParticule(i);
                if (!pi) return true;
                const bool b = s_bGetParametre(pNoeud, pi, nullptr, bHaut, clSink, clErreur, pclOrigine);
                // The member's reference is given back before the result is tested, so a failure
                // does not leak it.
                pi->ReleaseRef();
                if (!b) return false;
            }
        // Also reached with -1, when there is no particle at all.
        default: {
            clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_GENRE_PARAMETRE, e);
            return false;
        }
    }
}

bool CParametresPrototypeKL::_bGetParametreType(xmlNodePtr pNoeud, xmlNodePtr pHeader,
                                                const CEnveloppeEntreeSortieWSDL& clES, CPartieMessageWSDL& clPartie,
                                                const CMessageWSDL& clMessage, int eStyle,
                                                IOperationWSDL::IParametresPourKL& clSink, CXMLNoeudMosa* pclOrigine,
                                                CXError& clErreur) {
    // The part's element, as for a response part: in the body by the
    // style's name, otherwise in the header by the document rule.
    const bool bCorps = CCorpsRequeteSOAP::s_bIsPartMessageDansBody(clES, clPartie.pszGetNomParametre());
    const std::string sNom =
        CCorpsRequeteSOAP::s_ExtraitNomBalise(clPartie, bCorps ? eStyle : CBindingWSDL::eSTYLE_DOCUMENT);
    // In rpc style pNoeud is the wrapper and otherwise the body, so a body part is searched one
    // level deeper for rpc.
    xmlNodePtr pElement = pFils(bCorps ? pNoeud : pHeader, sNom.c_str());
    if (!pElement) return bErreur(clErreur, kSOAP_ERR_MESSAGE, clMessage.pszGetNomMessage());
    // A copy in a language node of its own, bound to a schema-typed variable.
    CXMLNoeudMosa* pclElement = CXMLNoeudMosa::s_piGetInterface(pclOrigine, pElement, 0);
    auto* pclCopie = new CXMLNoeudMosa();
    pclCopie->Affecte(pclElement, 0, &clErreur);
    pclElement->vRelease();
    // Success is judged by whether the copy holds a node. The error, if any, is the one Affecte
    // put in clErreur.
    if (!pclCopie->pstGetNoeud()) {
        pclCopie->vRelease();
        return false;
    }
    auto* pclVariable = new CEntiteXSD();
    pclVariable->bInitialise(clPartie.piGetParticule(), pclCopie);
    pclVariable->SetAccesSousEntiteUnique(true);
    pclCopie->vRelease();
    CAny clValeur;
    clValeur.__SetType(CParametreAppelWebService::kTYPE_OBJET);
    clValeur.SetValue(static_cast<IObjetBase*>(pclVariable->pGetIObjetBase()));
    // The value holds the entity from here on, so the local reference can go before the sink is
    // called.
    pclVariable->vRelease();
    return clSink.vbAjouteParametre(clPartie.pszGetNomParametre(), &clValeur, &clErreur);
}

// Finds the element under which the parts stand, checks the rpc wrapper, then passes the parts to
// the sink in message order. The first failure stops the loop, and parameters added before it stay
// in the sink.
bool CParametresPrototypeKL::s_bGetParametres(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                              INoeudXML* piCorps, IOperationWSDL::IParametresPourKL& clSink,
                                              CXError& clErreur, bool bTypee) {
    CEnveloppeOperationWSDL* pclEnveloppe = pclTrouveEnveloppeOperationWSDL(clBinding, &clOperation);
    if (!pclEnveloppe) {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_ENVELOPPE);
        return false;
    }
    CEnveloppeEntreeSortieWSDL* pclES = pclGetPremiereEnveloppeWSDL(*pclEnveloppe, CEntreeSortieWSDL::eES_ENTREE);
    // An operation without an input envelope simply has no parameters.
    if (!pclES) return true;
    const int eStyle = nGetStyleOperationWSDL(clBinding, *pclEnveloppe);
    xmlNodePtr pCorps = piCorps ? static_cast<CXMLNoeudMosa*>(piCorps)->pstGetNoeud() : nullptr;
    xmlNodePtr pNoeud = pCorps;
    // The envelope's header, for the typed form's header parts.
    xmlNodePtr pHeader = pFils(pCorps ? pCorps->parent : nullptr, "Header");
    if (eStyle == CBindingWSDL::eSTYLE_RPC) {
        // The rpc style puts the parts inside an element named after the operation, while the
        // document style has them directly in the body.
        pNoeud = pFils(pCorps, clOperation.pszGetNomOperation());
        if (!pNoeud) return bErreur(clErreur, kSOAP_ERR_SANS_WRAPPER, clOperation.pszGetNomOperation());
        // The wrapper must be in the input's body namespace; without one, in
        // the operation's for the literal use, in none for the encoded use
        // (which then always fails).
        std::string sAttendu = pclES->sGetNamespace();
        if (sAttendu.empty() && pclES->eGetUse() != CEnveloppeEntreeSortieWSDL::eUSE_ENCODED && clOperation.bAvecNS())
            sAttendu = clOperation.sGetURI();
        const char* pszActuel = pszURI(pNoeud);
        // An empty expected namespace is refused before the comparison, so it does not match a
        // wrapper without a namespace either.
        if (sAttendu.empty() || !pszActuel || sAttendu != pszActuel)
            return bErreur(clErreur, kSOAP_ERR_NS_WRAPPER, clOperation.pszGetNomOperation());
    }
    CMessageWSDL* pclMessage = pclES->pclGetES() ? pclES->pclGetES()->pclGetMessage() : nullptr;
    if (!pclMessage) return bErreur(clErreur, kSOAP_ERR_MESSAGE, "");
    // Kept as the origin of each language node made from the body.
    auto* pclOrigine = static_cast<CXMLNoeudMosa*>(piCorps);
    for (size_t i = 0; i < pclMessage->nGetNbParties(); ++i) {
        CPartieMessageWSDL* pclPartie = pclMessage->pclGetPartie(i);
        if (bTypee) {
            if (!_bGetParametreType(pNoeud, pHeader, *pclES, *pclPartie, *pclMessage, eStyle, clSink, pclOrigine,
                                    clErreur))
                return false;
            continue;
        }
        const std::string sNom = CCorpsRequeteSOAP::s_ExtraitNomBalise(*pclPartie, eStyle);
        // Each part starts at the top level, under the name that the style gives it.
        if (!s_bGetParametre(pNoeud, pclPartie->piGetParticule(), sNom.c_str(), true, clSink, clErreur, pclOrigine))
            return false;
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
    // Runs during static initialisation, so no explicit call is needed. The table has static
    // storage, so its address stays valid after the constructor.
    CInstallePrototypeKL() { COperationWSDL::s_SetPrototypeKL(&gstPrototypeKL); }
} gclInstallePrototypeKL;

// An operation without a document is read in the plain form.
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
        // Header belongs to the SOAP namespace, so the new element takes over the one its envelope
        // uses.
        if (INamespaceXML* piNs = piEnveloppe->piGetNamespace()) {
            piHeader->bSetNamespace(piNs);
            piNs->ReleaseRef();
        }
    }
    // The parent came with a reference, given back on the path that creates the header as well as
    // on the one that finds it.
    piEnveloppe->ReleaseRef();
    return piHeader;
}
}  // namespace

// Goes from the operation's document to its single service, then to the first valid port and its
// binding. Each missing step sets its own error and gives null. The binding returned carries no
// reference for the caller.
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
    // The code here reads and writes SOAP envelopes, so a binding with any other transport is
    // refused.
    if (pclBinding->eGetTransport() != CBindingWSDL::eTRANSPORT_SOAP11 &&
        pclBinding->eGetTransport() != CBindingWSDL::eTRANSPORT_SOAP12) {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_BINDING_HTTP);
        return nullptr;
    }
    return pclBinding;
}

int CParametresPrototypeKL::s_nGetNbParametresPrototypePourKL(COperationWSDL& clOperation, CXError&) {
    // Uses the same flag as the reading of the parameters, so the announced count and the values
    // come from the same form.
    return s_nGetNbParametres(clOperation, bTypee(clOperation));
}

bool CParametresPrototypeKL::s_bGetParametrePrototypePourKL(COperationWSDL& clOperation, INoeudXML* piCorps,
                                                           IOperationWSDL::IParametresPourKL& clSink,
                                                           CXError& clErreur) {
    CBindingWSDL* pclBinding = s_pclGetBindingUnique(clOperation, clErreur);
    if (!pclBinding) return false;
    return s_bGetParametres(*pclBinding, clOperation, piCorps, clSink, clErreur, bTypee(clOperation));
}

// Writes the procedure's returned values into the answer's body and its header parts into the
// header, which is created when missing.
bool CParametresPrototypeKL::s_bSetValeurRetourDepuisKL(COperationWSDL& clOperation, INoeudXML* piCorps,
                                                       const IOperationWSDL::IValeurRetourDepuisKL& clValeurs,
                                                       CXError& clErreur) {
    CBindingWSDL* pclBinding = s_pclGetBindingUnique(clOperation, clErreur);
    if (!pclBinding) return false;
    INoeudXML* piHeader = piGetHeader(piCorps, true);
    // Failures are carried in bOk instead of returned at once, so that the header's reference is
    // given back in one place at the end.
    bool bOk = true;
    CEnveloppeOperationWSDL* pclEnveloppe = pclTrouveEnveloppeOperationWSDL(*pclBinding, &clOperation);
    if (!pclEnveloppe) {
        clErreur.SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_ENVELOPPE);
        bOk = false;
    }
    // Returned values go through the same record as the parameters of an outgoing call, so the
    // body writer needs no second path for them.
    CParametreAppelWebService clAppel(clOperation.pszGetNomOperation());
    clAppel.Initialise(clValeurs);
    CEnveloppeEntreeSortieWSDL* pclES =
        bOk ? pclGetPremiereEnveloppeWSDL(*pclEnveloppe, CEntreeSortieWSDL::eES_SORTIE) : nullptr;
    // Without an output envelope the header parts are skipped, but the body writer still runs and
    // decides the result.
    if (pclES) CCorpsRequeteSOAP::s_InitialiseEnteteSoap(piHeader, *pclES, &clOperation, clAppel);
    if (bOk)
        bOk = CCorpsRequeteSOAP::bInitialiseParametresMethode(piCorps, *pclEnveloppe, pclBinding->eGetStyle(), clAppel,
                                                              CEntreeSortieWSDL::eES_SORTIE, &clErreur);
    if (piHeader) piHeader->ReleaseRef();
    return bOk;
}
