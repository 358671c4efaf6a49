/*
 * Wraps a libxml2 model group (sequence, choice or all) as a particle object whose children are
 * built on demand, and judges whether the group amounts to simple types. Those judgements reach
 * the children through the virtual piGetSousParticule, so the SOAP array variant, which puts its
 * item in front of the declared children, changes their answers without redefining them.
 */
#include "xml/schema/IndicateurOrdreXSD.h"

#include "xml/schema/DocumentXSD.h"
#include "xml/schema/ElementXSD.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/schema/RegistreParticules.h"
#include "xml/schema/detail/OutilsSchema.h"

namespace {
bool bGroupe(const void* p) {
    const int n = nGenreComposant(p);
    return n == XML_SCHEMA_TYPE_SEQUENCE || n == XML_SCHEMA_TYPE_CHOICE || n == XML_SCHEMA_TYPE_ALL;
}
// The model group of a component: itself, or a particle's term.
const void* pGroupeDe(const void* p) {
    if (nGenreComposant(p) == XML_SCHEMA_TYPE_PARTICLE) p = static_cast<const kvlibxml::STParticuleSchema*>(p)->children;
    return bGroupe(p) ? p : nullptr;
}
}  // namespace

// Accepts a particle or a bare group. For anything else the group stays null, and the object then
// reports eXSD_AUCUN and has no children.
void CIndicateurOrdreXSD::_FixeIndicateur(const void* pComposant) {
    m_pParticule = nullptr;
    m_pGroupe = nullptr;
    if (nGenreComposant(pComposant) == XML_SCHEMA_TYPE_PARTICLE)
        m_pParticule = static_cast<const kvlibxml::STParticuleSchema*>(pComposant);
    m_pGroupe = static_cast<const kvlibxml::STGroupeModeleSchema*>(pGroupeDe(pComposant));
}

IIndicateurOrdreXSD* CIndicateurOrdreXSD::s_piGetInterface(CDocumentXSD* pclDocument, const void* pComposant) {
    if (!pclDocument || !pComposant) return nullptr;
    // The key is the group and not the particle around it, so both forms lead to the same registry
    // entry.
    const void* pCle = pGroupeDe(pComposant);
    if (!pCle) pCle = pComposant;
    return pclGetParticuleRegistre<CIndicateurOrdreXSD>(pclDocument, pCle, [&]() {
        auto* pcl = new CIndicateurOrdreXSD(pclDocument);
        pcl->_FixeIndicateur(pComposant);
        return pcl;
    });
}

eTYPE_PARTICULE_XSD CIndicateurOrdreXSD::eGetType() const {
    // The libxml2 kind is cast directly, which relies on both enumerations sharing their values.
    return m_pGroupe ? static_cast<eTYPE_PARTICULE_XSD>(m_pGroupe->type) : eXSD_AUCUN;
}

IParticuleXSD* CIndicateurOrdreXSD::piGetSousParticule(unsigned nIndice) {
    if (!m_pGroupe) return nullptr;
    return CGestionContenuXSD::s_piGetIemeParticule(pclGetDocument(), m_pGroupe->children, nIndice);
}

int CIndicateurOrdreXSD::bEstEquivalentTypeSimple(int bStrict) {
    // A group is equivalent to a simple type only when it holds exactly one child that is so
    // itself; an empty group or one with two children gives 0. Strict mode also refuses a choice.
    if (!m_pGroupe || (bStrict && eGetType() == eXSD_CHOICE)) return 0;
    IParticuleXSD* piPremier = piGetSousParticule(0);
    if (!piPremier) return 0;
    IParticuleXSD* piSecond = piGetSousParticule(1);
    int b = 0;
    if (!piSecond) b = piPremier->bEstEquivalentTypeSimple(bStrict);
    else piSecond->ReleaseRef();
    piPremier->ReleaseRef();
    return b;
}

int CIndicateurOrdreXSD::bEstComposeTypesSimples(int bStrict) {
    if (bStrict && eGetType() == eXSD_CHOICE) return 0;
    for (unsigned i = 0;; ++i) {
        IParticuleXSD* pi = piGetSousParticule(i);
        // Reaching the end means no child failed, so an empty group answers 1 here although it is
        // not equivalent to a simple type.
        if (!pi) return 1;
        const int b = pi->bEstEquivalentTypeSimple(bStrict);
        pi->ReleaseRef();
        if (!b) return 0;
    }
}

IParticuleXSD* CIndicateurOrdreXSD::piGetParticuleSimple(unsigned nIndice) {
    // A choice is refused whether strict or not. Otherwise the child at that index is asked for
    // its own first simple particle, which passes through nested groups.
    if (!m_pGroupe || eGetType() == eXSD_CHOICE) return nullptr;
    IParticuleXSD* pi = piGetSousParticule(nIndice);
    if (!pi) return nullptr;
    IParticuleXSD* piSimple = pi->piGetParticuleSimple(0);
    pi->ReleaseRef();
    return piSimple;
}

// ---- CSequenceSOAPArray ----

CSequenceSOAPArray::CSequenceSOAPArray(CDocumentXSD* pclDocument, const void* pSequence, xmlSchemaTypePtr pTypeTableau)
    : CIndicateurOrdreXSD(pclDocument) {
    _FixeIndicateur(pSequence);
    // Without a known item type no item is made, and the object behaves as a plain sequence.
    if (xmlSchemaTypePtr pItem = CElementSOAPArray::s_pstGetTypeElementSoap(pclDocument, pTypeTableau))
        m_piItem = CElementSOAPArray::s_piGetInterface(pclDocument, pItem);
}

CSequenceSOAPArray::~CSequenceSOAPArray() {
    if (m_piItem) m_piItem->ReleaseRef();
}

IIndicateurOrdreXSD* CSequenceSOAPArray::s_piGetInterface(CDocumentXSD* pclDocument, const void* pSequence,
                                                          xmlSchemaTypePtr pTypeTableau) {
    // Built anew on each call, outside the registry: the item depends on pTypeTableau, which a key
    // made of the group alone would not distinguish.
    return new CSequenceSOAPArray(pclDocument, pSequence, pTypeTableau);
}

IParticuleXSD* CSequenceSOAPArray::piGetSousParticule(unsigned nIndice) {
    if (!m_piItem) return CIndicateurOrdreXSD::piGetSousParticule(nIndice);
    if (nIndice == 0) {
        // The object keeps its own reference to the item until destruction; this one is for the
        // caller to release.
        m_piItem->AddRef();
        return m_piItem;
    }
    // The item takes index 0 and shifts the declared children by one, so index 1 gives declared
    // child 0 and index 2 gives child 1.
    return CIndicateurOrdreXSD::piGetSousParticule(nIndice - 1);
}
