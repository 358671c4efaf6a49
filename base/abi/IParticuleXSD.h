// The views of the components of a compiled XML schema that the XML module
// hands to its own code and to other modules: one counted particle object per
// component (element declaration or wildcard, attribute, type, sequence,
// choice, all) and the facets of simple types. The slot order is shared with
// every module that calls them: never reorder, insert or remove an operation.
#pragma once
#include <cstdint>

class IElementXSD;
class IAttributXSD;
class ITypeXSD;
class IRestrictionXSD;

// The kind of a particle: libxml2's number for the schema component it
// stands for.
enum eTYPE_PARTICULE_XSD : int {
    eXSD_AUCUN = -1,
    eXSD_TYPE_PREDEFINI = 1,   // built-in type
    eXSD_ELEMENT_ANY = 2,      // element wildcard
    eXSD_TYPE_SIMPLE = 4,
    eXSD_TYPE_COMPLEXE = 5,
    eXSD_SEQUENCE = 6,
    eXSD_CHOICE = 7,
    eXSD_ALL = 8,
    eXSD_ELEMENT = 14,         // element declaration
    eXSD_ATTRIBUT_ANY = 21,    // attribute wildcard
    eXSD_ATTRIBUT = 26,        // attribute use
};

// libxml2's value for an unbounded maxOccurs.
inline constexpr int kXSD_BORNE_ILLIMITEE = 1073741824;

class IParticuleXSD {
public:
    virtual uint32_t dwGetVersion() const = 0;  // 6
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    virtual eTYPE_PARTICULE_XSD eGetType() const = 0;
    // The index-th child particle (one reference), or null.
    virtual IParticuleXSD* piGetSousParticule(unsigned nIndice) = 0;
    virtual int bEstComposeTypesSimples(int bStrict) = 0;
    virtual int bEstEquivalentTypeSimple(int bStrict) = 0;
    // The index-th simple part (one reference), or null.
    virtual IParticuleXSD* piGetParticuleSimple(unsigned nIndice) = 0;
    virtual void SetPointeurOpaque(void* p) = 0;
    virtual void* pGetPointeurOpaque() const = 0;
    // The particle the schema declares (one reference): itself except for an
    // element retyped by xsi:type.
    virtual IParticuleXSD* vpiGetParticuleFromSchema() = 0;
    virtual void m568EmptyMethodIParticuleXSD() = 0;
    virtual void m569EmptyMethodIParticuleXSD() = 0;
    virtual void m570EmptyMethodIParticuleXSD() = 0;
    virtual void m571EmptyMethodIParticuleXSD() = 0;

protected:
    ~IParticuleXSD() = default;
};

class IElementXSD : public IParticuleXSD {
public:
    virtual const char* pszGetNom() const = 0;
    virtual ITypeXSD* piGetType() = 0;
    virtual int nGetBorneMin() const = 0;
    virtual int nGetBorneMax() const = 0;
    virtual const char* pszGetTargetNamespace() const = 0;
    virtual int bEstSubstituablePar(const IElementXSD* piAutre) const = 0;
    virtual int vbNomVariable() const = 0;

protected:
    ~IElementXSD() = default;
};

class IAttributXSD : public IParticuleXSD {
public:
    virtual const char* pszGetNom() const = 0;
    virtual ITypeXSD* piGetType() = 0;
    virtual const char* pszGetTargetNamespace() const = 0;

protected:
    ~IAttributXSD() = default;
};

class ITypeXSD : public IParticuleXSD {
public:
    virtual const char* pszGetNom() const = 0;
    virtual IAttributXSD* piGetAttribut(unsigned nIndice) = 0;
    virtual int eGetTypeValeur() const = 0;
    virtual ITypeXSD* piGetTypeBase() = 0;
    virtual IRestrictionXSD* piGetRestriction(unsigned nIndice) = 0;
    virtual int eGetTypeDetail() const = 0;
    virtual const char* pszGetTargetNamespace() const = 0;
    virtual int eGetTypeContenu() const = 0;
    virtual int vbIsDerivedFrom(const char* pszNom, const char* pszNamespace) = 0;

protected:
    ~ITypeXSD() = default;
};

class IIndicateurOrdreXSD : public IParticuleXSD {
protected:
    ~IIndicateurOrdreXSD() = default;
};

// A facet of a simple type; not a particle.
class IRestrictionXSD {
public:
    virtual uint32_t dwGetVersion() const = 0;  // 2
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    // libxml2's facet number (1000 minInclusive ... 1011 minLength), -1 without facet.
    virtual int eGetTypeRestriction() const = 0;
    virtual void SetPointeurOpaque(void* p) = 0;
    virtual void* pGetPointeurOpaque() const = 0;

protected:
    ~IRestrictionXSD() = default;
};

namespace ParticuleXSDSlot {
enum : int {
    dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, eGetType = 3, piGetSousParticule = 4,
    bEstComposeTypesSimples = 5, bEstEquivalentTypeSimple = 6, piGetParticuleSimple = 7, SetPointeurOpaque = 8,
    pGetPointeurOpaque = 9, vpiGetParticuleFromSchema = 10, Reserve568 = 11, Reserve571 = 14,
    // IElementXSD
    Element_pszGetNom = 15, Element_piGetType = 16, Element_nGetBorneMin = 17, Element_nGetBorneMax = 18,
    Element_pszGetTargetNamespace = 19, Element_bEstSubstituablePar = 20, Element_vbNomVariable = 21,
    // IAttributXSD
    Attribut_pszGetNom = 15, Attribut_piGetType = 16, Attribut_pszGetTargetNamespace = 17,
    // ITypeXSD
    Type_pszGetNom = 15, Type_piGetAttribut = 16, Type_eGetTypeValeur = 17, Type_piGetTypeBase = 18,
    Type_piGetRestriction = 19, Type_eGetTypeDetail = 20, Type_pszGetTargetNamespace = 21,
    Type_eGetTypeContenu = 22, Type_vbIsDerivedFrom = 23,
};
}
namespace RestrictionXSDSlot {
enum : int {
    dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, eGetTypeRestriction = 3, SetPointeurOpaque = 4,
    pGetPointeurOpaque = 5
};
}
