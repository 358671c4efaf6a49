// The collections that node and document objects give the language: their
// children (Fils), sub-elements by name (FilsParNom), same-named siblings
// (Homonyme), attributes (Attribut), attribute by name (AttributParNom) and
// namespace declarations (DeclarationNamespace). One template family over
// the libxml2 lists of the owner's node. The collections are members of
// their owner (no allocation of their own) and share its reference count;
// they answer node, attribute and namespace objects through the identity
// rules of those classes.
//
// Status answers: 0 done, KV_E_ECHEC (0x80000001) failed with the error
// set or the element missing, 0x80000002 / 0x80000003 not offered (the
// additions and insertions of an empty element answer 0x80000003 here).
// Positions count from 0 and a missing one is reported as position + 1;
// integer keys count from 1; text keys are names matched by the key rule
// (split at the first colon; no colon: any namespace; an empty prefix: no
// namespace; otherwise the prefix of the item's namespace must be equal).
#pragma once
#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"

class CXMLNoeudMosa;
class CXMLDocumentMosa;
class CXMLAttributMosa;
class CXMLNameSpaceMosa;

// A collection key read from a language value.
struct SCleCollectionXML {
    enum EType { eAUTRE, eENTIER, eTEXTE, eINCONVERTIBLE } eType = eAUTRE;
    int nEntier = 0;
    std::string sNom;     // UTF-8, text keys
    std::string sPrefixe;  // before the first colon
    std::string sLocal;    // after it, or the whole name
    bool bAvecPrefixe = false;
    // Integer keys (value types 2 to 9 and 14); text keys (110, 81, 134, 16
    // to 23; 8-bit texts read as Windows-1252); anything else is no key.
    static SCleCollectionXML s_Lit(const CAny& clCle);
    static SCleCollectionXML s_DepuisNom(const std::string& sNomUTF8);
    // Whether a name in a namespace matches the key (text keys only).
    bool bCorrespond(const xmlChar* pszNom, const xmlNs* pNs) const;
};

// The base of collections that are dynamic objects by themselves.
class CObjetBaseCollection : public IObjetBase, public IObjetCollection {
public:
    int veGetFamille() override { return 14; }
    int vnGetTypeAccesseur() override { return 4; }
    IObjetBase* vpiGetObjetBase() override {
        static_cast<IObjetBase*>(this)->vAddRef();
        return static_cast<IObjetBase*>(this);
    }
    IObjetCollection* vpiGetIObjetCollection() override {
        static_cast<IObjetBase*>(this)->vAddRef();
        return static_cast<IObjetCollection*>(this);
    }

protected:
    ~CObjetBaseCollection() = default;
};

// The children of a node or of a document (Item _xmlNode, Object
// CXMLNoeudMosa) and the attributes of a node (Item _xmlAttr, Object
// CXMLAttributMosa): keyed, modifiable.
template <class Owner, class Item, class Object>
class CTObjetCollectionCleModifiableXML : public IObjetCollectionCle, public IObjetCollectionCleModifiable {
public:
    explicit CTObjetCollectionCleModifiableXML(Owner* pOwner) : m_pOwner(pOwner) {}
    ~CTObjetCollectionCleModifiableXML() = default;
    CTObjetCollectionCleModifiableXML(const CTObjetCollectionCleModifiableXML&) = delete;
    CTObjetCollectionCleModifiableXML& operator=(const CTObjetCollectionCleModifiableXML&) = delete;

    int vAddRef() override;
    int vRelease() override;

    // ---- IObjetCollectionCle ----
    int vnGetNbElementCollectionCle(CCtxInfo*, CXError*) override;
    IObjetBase* vpiGetElementCollectionCle(int nPosition, CCtxInfo*, CXError* pclErreur) override;
    bool vbRemplitCleElementCollectionCle(int nPosition, CAny& clCle, CCtxInfo*, CXError* pclErreur) override;
    IObjetBase* vpiGetElementCollectionCle(const CAny& clCle, CCtxInfo*, CXError* pclErreur) override;
    IObjetCollectionCleModifiable* vpiGetIObjetCollectionCleModifiable() override {
        vAddRef();
        return this;
    }
    bool vbAutoriseFiltreCle() override;
    IObjetBase* vpiPoseFiltreCle(const CAny& clCle, CCtxInfo*, CXError* pclErreur) override;

    // ---- IObjetCollectionCleModifiable ----
    int veAjouteElementCollectionCle(IObjetBase* piObjet, int& nNb, CAny& clCle, CCtxInfo*, CXError* pclErreur) override;
    int veAjouteElementCollectionCleVide(int&, CAny&, CCtxInfo*, CXError*) override { return KV_E_NON_IMPLEMENTE; }
    int veInsereElementCollectionCle(const CAny& clCle, IObjetBase* piObjet, CCtxInfo*, CXError* pclErreur) override;
    int veInsereElementCollectionCleVide(const CAny&, CCtxInfo*, CXError*) override { return KV_E_NON_IMPLEMENTE; }
    int veSupprimeElementCollectionCle(const CAny& clCle, CCtxInfo*, CXError* pclErreur) override;
    int veSupprimeToutElementCollectionCle(CCtxInfo*, CXError* pclErreur) override;
    int veEchangeElementCollectionCle(const CAny& clCle1, const CAny& clCle2, CCtxInfo*, CXError* pclErreur) override;
    int veDeplaceElementCollectionCle(const CAny& clCle1, const CAny& clCle2, CCtxInfo*, CXError* pclErreur) override;

    // ---- The walking base ----
    // The first item of the owner's list (false with error 40065 when the
    // owner has no node).
    bool vbGetElementBaseXML(Item*& pPremier, CXError* pclErreur);
    bool _vbCompatible(Item* p) const;
    // The item at a 0-based position, or null.
    Item* pstGetElementIndice(int nPosition);
    // The item of a key (integer: position k - 1; text: first match), or
    // null with 40025 / 40026 / 40041 / 40064.
    Item* _pstGetElementCle(const SCleCollectionXML& stCle, CXError* pclErreur);
    Item* _pstGetElementCle(const CAny& clCle, CXError* pclErreur) {
        return _pstGetElementCle(SCleCollectionXML::s_Lit(clCle), pclErreur);
    }
    // The node-kind filter of the children (bits 1, 2, 4; -1 all three).
    int32_t nGetFiltre() const { return m_nFiltre; }
    void SetFiltre(int32_t n) { m_nFiltre = n; }

private:
    Owner* m_pOwner;
    int32_t m_nFiltre = -1;
};

// Sub-elements by name (FilsParNom) of a node or of a document.
template <class Owner>
class CTObjetSousElementNoeud : public IObjetSousElement {
public:
    explicit CTObjetSousElementNoeud(Owner* pOwner) : m_pOwner(pOwner) {}
    ~CTObjetSousElementNoeud() = default;
    int vAddRef() override;
    int vRelease() override;
    IObjetBase* vpiGetSousElement(const wchar_t* pszNom, int nFlags, CCtxInfo*, CXError* pclErreur) override;

private:
    Owner* m_pOwner;
};

// The same-named siblings of a node (Homonyme; also the node as a collection).
template <class Owner>
class CTObjetCollectionNoeudHomonyme : public CObjetBaseCollection {
public:
    explicit CTObjetCollectionNoeudHomonyme(Owner* pOwner) : m_pOwner(pOwner) {}
    ~CTObjetCollectionNoeudHomonyme() = default;
    int vAddRef() override;
    int vRelease() override;
    int vnGetNbElementCollection(CCtxInfo*, CXError* pclErreur) override;
    IObjetBase* vpiGetElementCollection(int nPosition, CCtxInfo*, CXError* pclErreur) override;
    int veCollectionAutoAgrandissement() override { return 2; }
    // The homonym at a position; past the last, a twin (placeholder answered
    // when none can be made and the level allows).
    IObjetBase* vpiGetElementIndice(int nPosition, bool bPlaceholder, CXError* pclErreur);

private:
    Owner* m_pOwner;
};

// The namespace declarations of a node (DeclarationNamespace): positional.
template <class Owner, class Item, class Object>
class CTObjetCollectionModifiableXML : public CObjetBaseCollection, public IObjetCollectionModifiable {
public:
    explicit CTObjetCollectionModifiableXML(Owner* pOwner) : m_pOwner(pOwner) {}
    ~CTObjetCollectionModifiableXML() = default;
    int vAddRef() override;
    int vRelease() override;
    IObjetBase* vpiGetObjetBase() override { return CObjetBaseCollection::vpiGetObjetBase(); }
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override;
    IObjetBase* vpiGetElementCollection(int nPosition, CCtxInfo*, CXError* pclErreur) override;
    IObjetCollectionModifiable* vpiGetIObjetCollectionModifiable() override {
        static_cast<IObjetBase*>(this)->vAddRef();
        return this;
    }
    int veAjouteElementCollection(IObjetBase* piObjet, int& nNb, CCtxInfo*, CXError* pclErreur) override;
    int veAjouteElementCollectionVide(int&, CCtxInfo*, CXError*) override { return KV_E_NON_IMPLEMENTE; }
    int veInsereElementCollection(int nPosition, IObjetBase* piObjet, CCtxInfo*, CXError* pclErreur) override;
    int veInsereElementCollectionVide(int, CCtxInfo*, CXError*) override { return KV_E_NON_IMPLEMENTE; }
    int veSupprimeElementCollection(int nPosition, CCtxInfo*, CXError* pclErreur) override;
    int veSupprimeToutElementCollection(CCtxInfo*, CXError* pclErreur) override;
    int veEchangeElementCollection(int n1, int n2, CCtxInfo*, CXError* pclErreur) override;
    int veDeplaceElementCollection(int n1, int n2, CCtxInfo*, CXError* pclErreur) override;
    Item* pstGetElementIndice(int nPosition, CXError* pclErreur);
    // Adds a declaration with the object's prefix and URI, before pAvant when given.
    bool bAjouteElement(Object* pclObjet, CXError* pclErreur, Item* pAvant);

private:
    Owner* m_pOwner;
};

// The attribute of a node by name (AttributParNom).
class CEnumerateurAttributNomme : public IObjetAttribut {
public:
    explicit CEnumerateurAttributNomme(CXMLNoeudMosa* pOwner) : m_pOwner(pOwner) {}
    ~CEnumerateurAttributNomme() = default;
    int vAddRef() override;
    int vRelease() override;
    IObjetBase* vpiGetAttribut(const wchar_t* pszNom, int nFlags, CCtxInfo*, CXError* pclErreur) override;
    // The attribute of that name, created as a temporary attribute unless
    // bSansCreation; null (or, with bToujours and a level below 3, a new
    // empty attribute object) when there is none.
    CXMLAttributMosa* piGetAttribut(const wchar_t* pszNom, bool bSansCreation, bool bSansErreur, bool bToujours,
                                    CXError* pclErreur);

private:
    CXMLNoeudMosa* m_pOwner;
};

using CEnumerateurCleModifiableFilsNoeud = CTObjetCollectionCleModifiableXML<CXMLNoeudMosa, _xmlNode, CXMLNoeudMosa>;
using CEnumerateurCleModifiableFilsDoc = CTObjetCollectionCleModifiableXML<CXMLDocumentMosa, _xmlNode, CXMLNoeudMosa>;
using CEnumerateurModifiableAttributNoeud = CTObjetCollectionCleModifiableXML<CXMLNoeudMosa, _xmlAttr, CXMLAttributMosa>;
using CEnumerateurSousElementNoeud = CTObjetSousElementNoeud<CXMLNoeudMosa>;
using CEnumerateurSousElementDoc = CTObjetSousElementNoeud<CXMLDocumentMosa>;
using CEnumerateurHomonymeNoeud = CTObjetCollectionNoeudHomonyme<CXMLNoeudMosa>;
using CEnumerateurModifiableNsDefNoeud = CTObjetCollectionModifiableXML<CXMLNoeudMosa, _xmlNs, CXMLNameSpaceMosa>;

// Automatic creation without schema particle (the schema-aware forms come
// with the schemas): a temporary element of pOwner's node, appended, in the
// declaration pNs; a temporary empty text child; a temporary attribute.
// The object (state 1) is handed out with one reference.
bool bAjouteElementTemporaire(CXMLNoeudMosa* pOwner, const char* pszNom, xmlNsPtr pNs, CXMLNoeudMosa** ppclNoeud);
bool bAjouteElementTemporaire(CXMLDocumentMosa* pOwner, const char* pszNom, xmlNsPtr pNs, CXMLNoeudMosa** ppclNoeud);
bool bAjouteElementTemporaireVide(CXMLNoeudMosa* pOwner, CXMLNoeudMosa** ppclNoeud);
bool bAjouteElementTemporaire(CXMLNoeudMosa* pOwner, const char* pszNom, xmlNsPtr pNs, CXMLAttributMosa** ppclAttribut);
