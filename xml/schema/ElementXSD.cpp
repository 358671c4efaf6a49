#include "xml/schema/ElementXSD.h"

#include <libxml/tree.h>

#include <cstring>

#include "xml/libxml/AjoutsSchemaLibXML.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/schema/RegistreParticules.h"

namespace {

// The kind of a libxml2 schema component: the first field of every one.
int nGenre(const void* p) { return p ? static_cast<int>(*static_cast<const xmlSchemaTypeType*>(p)) : -1; }

// Releases a counted interface at the end of a scope.
template <class I>
struct CRef {
    I* pi;
    explicit CRef(I* p) : pi(p) {}
    ~CRef() {
        if (pi) pi->ReleaseRef();
    }
    CRef(const CRef&) = delete;
    CRef& operator=(const CRef&) = delete;
};

}  // namespace

// ---- CElementXSD ----

void CElementXSD::_FixeElement(const void* pComposant) {
    m_pParticule = nullptr;
    m_pComposant = nullptr;
    if (nGenre(pComposant) == XML_SCHEMA_TYPE_PARTICLE) {
        m_pParticule = static_cast<const kvlibxml::STParticuleSchema*>(pComposant);
        pComposant = m_pParticule->children;
    }
    const int n = nGenre(pComposant);
    if (n == XML_SCHEMA_TYPE_ELEMENT || n == XML_SCHEMA_TYPE_ANY)
        m_pComposant = static_cast<xmlSchemaTypePtr>(const_cast<void*>(pComposant));
}

IElementXSD* CElementXSD::s_piGetInterface(CDocumentXSD* pclDocument, const void* pComposant) {
    if (!pComposant) return nullptr;
    auto fnCree = [&]() {
        auto* pcl = new CElementXSD(pclDocument);
        pcl->_FixeElement(pComposant);
        return pcl;
    };
    if (!pclDocument) return fnCree();
    return pclGetParticuleRegistre<CElementXSD>(pclDocument, pComposant, fnCree);
}

eTYPE_PARTICULE_XSD CElementXSD::eGetType() const {
    if (!m_pComposant) return eXSD_AUCUN;
    return m_pComposant->type == XML_SCHEMA_TYPE_ANY ? eXSD_ELEMENT_ANY : eXSD_ELEMENT;
}

const char* CElementXSD::pszGetNom() const {
    const xmlSchemaElementPtr p = pGetDeclaration();
    return p ? reinterpret_cast<const char*>(p->name) : nullptr;
}

const char* CElementXSD::pszGetTargetNamespace() const {
    const xmlSchemaElementPtr p = pGetDeclaration();
    return p ? reinterpret_cast<const char*>(p->targetNamespace) : nullptr;
}

int CElementXSD::nGetBorneMin() const { return m_pParticule ? m_pParticule->minOccurs : 1; }
int CElementXSD::nGetBorneMax() const { return m_pParticule ? m_pParticule->maxOccurs : 1; }

ITypeXSD* CElementXSD::piGetType() {
    const xmlSchemaElementPtr p = pGetDeclaration();
    if (!p) return nullptr;
    if (p->namedType && pclGetDocument())
        return CDocumentXSD::s_piGetTypeXSD(pclGetDocument(), reinterpret_cast<const char*>(p->namedType),
                                            reinterpret_cast<const char*>(p->namedTypeNs));
    return p->subtypes ? CDocumentXSD::s_piGetTypeXSD(pclGetDocument(), p->subtypes) : nullptr;
}

int CElementXSD::bEstEquivalentTypeSimple(int bStrict) {
    if ((bStrict && nGetBorneMin() < 1) || nGetBorneMax() > 1 || eGetType() == eXSD_ELEMENT_ANY) return 0;
    CRef<ITypeXSD> type(piGetType());
    return type.pi ? type.pi->bEstEquivalentTypeSimple(bStrict) : 0;
}

int CElementXSD::bEstComposeTypesSimples(int bStrict) {
    if ((bStrict && nGetBorneMin() < 1) || nGetBorneMax() > 1) return 0;
    CRef<ITypeXSD> type(piGetType());
    return type.pi ? type.pi->bEstComposeTypesSimples(bStrict) : 0;
}

IParticuleXSD* CElementXSD::piGetParticuleSimple(unsigned nIndice) {
    if (nGetBorneMax() > 1) return nullptr;
    CRef<ITypeXSD> type(piGetType());
    return type.pi ? type.pi->piGetParticuleSimple(nIndice) : nullptr;
}

int CElementXSD::bEstSubstituablePar(const IElementXSD* piAutre) const {
    const auto* pclAutre = dynamic_cast<const CElementXSD*>(piAutre);
    const xmlSchemaElementPtr p = pGetDeclaration();
    const xmlSchemaElementPtr pAutre = pclAutre ? pclAutre->pGetDeclaration() : nullptr;
    return p && pAutre && pAutre->refDecl == p ? 1 : 0;
}

// ---- CElementAnyXSD ----

CElementAnyXSD::CElementAnyXSD(CDocumentXSD* pclDocument, const char* pszNom)
    : CElementXSD(pclDocument), m_sNom(pszNom ? pszNom : ""), m_bNom(pszNom && *pszNom) {}

IElementXSD* CElementAnyXSD::s_piGetInterface(CDocumentXSD* pclDocument, const char* pszNom) {
    return new CElementAnyXSD(pclDocument, pszNom);
}

// ---- Elements built inside the object ----

CElementConstruitXSD::CElementConstruitXSD(CDocumentXSD* pclDocument) : CElementXSD(pclDocument) {}
CElementConstruitXSD::~CElementConstruitXSD() = default;

void CElementConstruitXSD::_Construit(int nMin, int nMax, const char* pszNom, const char* pszNamespace,
                                      xmlSchemaTypePtr pType, const char* pszNomType, const char* pszNamespaceType) {
    m_sNom = pszNom ? pszNom : "";
    m_sNamespace = pszNamespace ? pszNamespace : "";
    m_sNomType = pszNomType ? pszNomType : "";
    m_sNamespaceType = pszNamespaceType ? pszNamespaceType : "";
    m_stParticule = {};
    m_stParticule.type = XML_SCHEMA_TYPE_PARTICLE;
    m_stParticule.minOccurs = nMin;
    m_stParticule.maxOccurs = nMax;
    m_stParticule.children = reinterpret_cast<kvlibxml::STItemArbreSchema*>(&m_stElement);
    m_stElement = {};
    m_stElement.type = XML_SCHEMA_TYPE_ELEMENT;
    // libxml2's internally-resolved and internally-checked bits.
    m_stElement.flags = 0x40100;
    m_stElement.name = BAD_CAST m_sNom.c_str();
    m_stElement.targetNamespace = pszNamespace ? BAD_CAST m_sNamespace.c_str() : nullptr;
    m_stElement.subtypes = pType;
    m_stElement.namedType = pszNomType ? BAD_CAST m_sNomType.c_str() : nullptr;
    m_stElement.namedTypeNs = pszNamespaceType ? BAD_CAST m_sNamespaceType.c_str() : nullptr;
    _FixeElement(&m_stParticule);
}

// ---- CElementSOAPArray ----

CElementSOAPArray::CElementSOAPArray(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType)
    : CElementConstruitXSD(pclDocument), m_pTypeItem(pType) {
    _Construit(0, kXSD_BORNE_ILLIMITEE, pType ? reinterpret_cast<const char*>(pType->name) : nullptr, nullptr, pType,
               pType ? reinterpret_cast<const char*>(pType->name) : nullptr,
               pType ? reinterpret_cast<const char*>(pType->targetNamespace) : nullptr);
}

IElementXSD* CElementSOAPArray::s_piGetInterface(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType) {
    return new CElementSOAPArray(pclDocument, pType);
}

const char* CElementSOAPArray::pszGetNom() const {
    if (m_pTypeItem && m_pTypeItem->type == XML_SCHEMA_TYPE_COMPLEX) return reinterpret_cast<const char*>(m_pTypeItem->name);
    return "item";
}

void CElementSOAPArray::s_ExtraitTypeElementSoapArray(const std::string& sValeur, std::string& sPrefixe,
                                                      std::string& sType) {
    const size_t nDeux = sValeur.find(':');
    sPrefixe = nDeux == std::string::npos ? std::string() : sValeur.substr(0, nDeux);
    const std::string sReste = nDeux == std::string::npos ? sValeur : sValeur.substr(nDeux + 1);
    const size_t nCrochet = sReste.find('[');
    sType = nCrochet == std::string::npos ? sReste : sReste.substr(0, nCrochet);
}

xmlSchemaTypePtr CElementSOAPArray::s_pstGetTypeElementSoap(CDocumentXSD* pclDocument, xmlSchemaTypePtr pTypeTableau) {
    if (!pclDocument || !pTypeTableau || !pTypeTableau->attrUses || !kvlibxml::bDispositionConnue()) return nullptr;
    const auto* pListe = static_cast<const kvlibxml::STListeItemsSchema*>(pTypeTableau->attrUses);
    for (int i = 0; i < pListe->nbItems; ++i) {
        const auto* pUse = static_cast<const kvlibxml::STUtilisationAttributSchema*>(pListe->items[i]);
        if (!pUse || pUse->type != XML_SCHEMA_TYPE_ATTRIBUTE_USE || !pUse->attrDecl) continue;
        const xmlChar* pszNom = nGenre(pUse->attrDecl) == kvlibxml::eEXTRA_QNAMEREF
                                    ? reinterpret_cast<const kvlibxml::STReferenceQNameSchema*>(pUse->attrDecl)->name
                                    : pUse->attrDecl->name;
        if (!xmlStrEqual(pszNom, BAD_CAST "arrayType")) continue;
        // The first `arrayType` use decides.
        if (!pUse->node) return nullptr;
        xmlChar* pszValeur = xmlGetNsProp(pUse->node, BAD_CAST "arrayType", BAD_CAST szXSD_NAMESPACE_WSDL);
        if (!pszValeur) return nullptr;
        std::string sPrefixe, sType;
        s_ExtraitTypeElementSoapArray(reinterpret_cast<const char*>(pszValeur), sPrefixe, sType);
        xmlFree(pszValeur);
        if (sType.empty()) return nullptr;
        xmlNsPtr ns = xmlSearchNs(pUse->node->doc, pUse->node, sPrefixe.empty() ? nullptr : BAD_CAST sPrefixe.c_str());
        if (!ns) return nullptr;
        return xmlSchemaGetTypeZTA(pclDocument->pGetSchema(), BAD_CAST sType.c_str(), ns->href);
    }
    return nullptr;
}

// ---- CElementXSIType ----

CElementXSIType::CElementXSIType(CDocumentXSD* pclDocument, ITypeXSD* piTypeXSI, IParticuleXSD* piDeclare)
    : CElementConstruitXSD(pclDocument), m_piTypeXSI(piTypeXSI), m_piDeclare(piDeclare) {
    if (m_piTypeXSI) m_piTypeXSI->AddRef();
    if (m_piDeclare) m_piDeclare->AddRef();
    int nMin = 0, nMax = 1;
    CGestionContenuXSD::s_DetermineBornesParticule(piDeclare, &nMin, &nMax);
    const char* pszNom = nullptr;
    const char* pszNS = nullptr;
    if (piDeclare && (piDeclare->eGetType() == eXSD_ELEMENT || piDeclare->eGetType() == eXSD_ELEMENT_ANY)) {
        auto* piElement = static_cast<IElementXSD*>(piDeclare);
        pszNom = piElement->pszGetNom();
        if (piDeclare->eGetType() == eXSD_ELEMENT) pszNS = piElement->pszGetTargetNamespace();
    }
    xmlSchemaTypePtr pType = nullptr;
    CGestionContenuXSD::s_GetStructureXML(piTypeXSI, &pType, nullptr);
    _Construit(nMin, nMax, pszNom, pszNS, pType, piTypeXSI ? piTypeXSI->pszGetNom() : nullptr,
               piTypeXSI ? piTypeXSI->pszGetTargetNamespace() : nullptr);
}

CElementXSIType::~CElementXSIType() {
    if (m_piTypeXSI) m_piTypeXSI->ReleaseRef();
    if (m_piDeclare) m_piDeclare->ReleaseRef();
}

IElementXSD* CElementXSIType::s_piGetInterface(CDocumentXSD* pclDocument, ITypeXSD* piTypeXSI, IParticuleXSD* piDeclare) {
    return new CElementXSIType(pclDocument, piTypeXSI, piDeclare);
}

ITypeXSD* CElementXSIType::piGetType() {
    if (m_piTypeXSI) m_piTypeXSI->AddRef();
    return m_piTypeXSI;
}

IParticuleXSD* CElementXSIType::vpiGetParticuleFromSchema() {
    if (m_piDeclare) m_piDeclare->AddRef();
    return m_piDeclare;
}

// ---- The wrapper schema of a local declaration ----

xmlSchemaPtr CElementXSD::pGetSchemaEnveloppe(xmlNodePtr pNoeud, xmlSchemaValidityErrorFunc pfnErreur, void* pCtx) {
    CDocumentXSD* pclDocument = pclGetDocument();
    xmlSchemaElementPtr pDecl = pGetDeclaration();
    if (!pclDocument || !pDecl || !pNoeud || pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    xmlSchemaTypePtr pType = nullptr;
    if (ITypeXSD* piType = piGetType()) {
        CGestionContenuXSD::s_GetStructureXML(piType, &pType, nullptr);
        piType->ReleaseRef();
    }
    // A declaration built inside the object (an xsi:type element, an array
    // item) has no schema node of its own: the wrapper declares the element
    // with its type alone.
    xmlSchemaElementPtr pDeclEnveloppe = pDecl->node ? pDecl : nullptr;
    if (!pDeclEnveloppe && !pType) return nullptr;
    const std::string sCle = std::string(pNoeud->ns && pNoeud->ns->href ? reinterpret_cast<const char*>(pNoeud->ns->href) : "") +
                             "}" + reinterpret_cast<const char*>(pNoeud->name);
    std::lock_guard<std::mutex> verrou(m_mutexEnveloppes);
    auto it = m_tabEnveloppes.find(sCle);
    if (it == m_tabEnveloppes.end())
        it = m_tabEnveloppes
                 .emplace(sCle, pCompileEnveloppeSchema(pclDocument->pGetSchema(), pNoeud, pDeclEnveloppe, pType, pfnErreur,
                                                        pfnErreur, pCtx))
                 .first;
    return it->second ? it->second->pGetSchema() : nullptr;
}
