// The entity behind a schema-typed variable: an element of an xmlNoeud typed
// by a schema particle. A simple entity stands for one occurrence; an array
// accessor stands for a repeated element and reaches its same-named
// siblings. Entities are counted (one reference at creation) and hold their
// node with one reference.
#pragma once
#include <atomic>

#include "base/abi/IParticuleXSD.h"
#include "base/strings/kldstr.h"

class CAny;
class CXError;
class CXMLNoeudMosa;
class CXMLAttributMosa;
class IEntiteAttributXSD;

class IEntiteXSD {
public:
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // The element's typed value; with bUtiliseUnique, the value of its
    // single child when the element amounts to one simple value.
    virtual bool vbGetValeurFormate(CAny* pclValeur, int bUtiliseUnique, CXError* pclErreur) = 0;
    virtual bool vbSetValeurFormate(const CAny* pclValeur, CXError* pclErreur) = 0;
    // The element's text as it stands (UTF-8), or null without node.
    virtual const char* pszGetValeurNonFormate() const = 0;
    virtual const char* vpszGetNom() const = 0;
    virtual bool vbCopieObjet_Compatible(const IEntiteXSD* piSource, int bAutoriseUnique, CXError* pclErreur) = 0;
    virtual IEntiteXSD* vpiDuplique(CXError* pclErreur) = 0;
    virtual CXMLNoeudMosa* vpclGetNoeudXML() const = 0;
    // A new entity over the child of that name (created as a temporary
    // element when allowed), or null.
    virtual IEntiteXSD* vpiGetSousEntite(const wchar_t* pszNom, int bSansCreation, int bSilencieux,
                                         CXError* pclErreur) = 0;
    // A new entity over the index-th child element, or null.
    virtual IEntiteXSD* vpiGetSousEntite(unsigned nIndice) = 0;
    virtual bool vbIsAccesseurTableau() const = 0;
    virtual int vnGetNbHomonyme(int bTemporaireCompte) const = 0;
    virtual IEntiteXSD* vpiGetHomonyme(int nIndice) = 0;
    virtual bool vbEstCompatible(IParticuleXSD* piParticule, int bStrict, CXError* pclErreur) = 0;
    // A new occurrence after the element (a copy of piSource when given):
    // its index, and its node with a reference when ppclNoeud is given.
    virtual bool vbAjouteFrere(int* pnIndice, IEntiteXSD* piSource, CXMLNoeudMosa** ppclNoeud,
                               CXError* pclErreur) = 0;
    virtual bool vbPossedeSousEntite() const = 0;
    virtual bool vbExiste() const = 0;
    virtual void vSetExiste() = 0;
    // A new entity over the single child element, or null.
    virtual IEntiteXSD* vpiGetSousEntiteUnique() const = 0;
    virtual void vSetAttribut(const wchar_t* pszNom, const wchar_t* pszValeur) = 0;
    virtual void vRAZ() = 0;
    virtual bool vbSupprimeTout() = 0;
    // The type of the element's particle (one reference), or null.
    virtual ITypeXSD* vpiGetTypeAssocie() const = 0;
    // A new attribute entity over the attribute of that name (created as a
    // temporary attribute when allowed), or null.
    virtual IEntiteAttributXSD* vpiGetAttribut(const wchar_t* pszNom, int bSansCreation, int bSilencieux,
                                               CXError* pclErreur) = 0;
    // A new attribute entity over the index-th attribute, or null.
    virtual IEntiteAttributXSD* vpiGetAttribut(unsigned nIndice) = 0;
    virtual bool vbPossedeAttribut() const = 0;
    virtual const char* vpszGetURI() const = 0;
    virtual bool vbSetInnerXML(const wchar_t* pszTexte, CXError* pclErreur) = 0;
    virtual CXYString<wchar_t> vczGetInnerXML(CXError* pclErreur) = 0;

protected:
    ~IEntiteXSD() = default;
};

// What both entity kinds share, over the node.
class CEntiteXSDBase : public IEntiteXSD {
public:
    // The entity for an existing node (a reference is taken on it): an array
    // accessor when its particle allows more than one occurrence, unless
    // bSimpleSeul asks for a simple entity. Null for a null node.
    static IEntiteXSD* s_piAlloueEntite(CXMLNoeudMosa* pclNoeud, int bSimpleSeul);
    // The entity for a new node typed by the particle.
    static IEntiteXSD* s_piAlloueEntite(IParticuleXSD* piParticule);

    void vAddRef() override { ++m_nRef; }
    void vRelease() override;
    bool vbGetValeurFormate(CAny* pclValeur, int bUtiliseUnique, CXError* pclErreur) override;
    bool vbSetValeurFormate(const CAny* pclValeur, CXError* pclErreur) override;
    const char* pszGetValeurNonFormate() const override;
    const char* vpszGetNom() const override;
    bool vbCopieObjet_Compatible(const IEntiteXSD* piSource, int bAutoriseUnique, CXError* pclErreur) override;
    CXMLNoeudMosa* vpclGetNoeudXML() const override { return m_pclNoeud; }
    IEntiteXSD* vpiGetSousEntite(const wchar_t* pszNom, int bSansCreation, int bSilencieux,
                                 CXError* pclErreur) override;
    IEntiteXSD* vpiGetSousEntite(unsigned nIndice) override;
    bool vbIsAccesseurTableau() const override { return false; }
    bool vbEstCompatible(IParticuleXSD* piParticule, int bStrict, CXError* pclErreur) override;
    bool vbPossedeSousEntite() const override;
    bool vbExiste() const override;
    void vSetExiste() override;
    IEntiteXSD* vpiGetSousEntiteUnique() const override;
    void vSetAttribut(const wchar_t* pszNom, const wchar_t* pszValeur) override;
    void vRAZ() override;
    ITypeXSD* vpiGetTypeAssocie() const override;
    IEntiteAttributXSD* vpiGetAttribut(const wchar_t* pszNom, int bSansCreation, int bSilencieux,
                                       CXError* pclErreur) override;
    IEntiteAttributXSD* vpiGetAttribut(unsigned nIndice) override;
    bool vbPossedeAttribut() const override;
    const char* vpszGetURI() const override;
    bool vbSetInnerXML(const wchar_t* pszTexte, CXError* pclErreur) override;
    CXYString<wchar_t> vczGetInnerXML(CXError* pclErreur) override;

protected:
    // Takes a reference on the node.
    explicit CEntiteXSDBase(CXMLNoeudMosa* pclNoeud);
    virtual ~CEntiteXSDBase();
    // A new node typed by the same particle, holding a copy of the element.
    CXMLNoeudMosa* _pclDupliqueNoeud(CXError* pclErreur) const;
    // Copies piSource into a new occurrence pclNoeud (deleting it when the
    // copy fails) and hands the node out or releases it.
    static bool _s_bRempliFrere(CXMLNoeudMosa* pclNoeud, IEntiteXSD* piSource, CXMLNoeudMosa** ppclNoeud,
                                CXError* pclErreur);

    std::atomic<int> m_nRef{1};
    CXMLNoeudMosa* m_pclNoeud = nullptr;
};

// One occurrence of an element.
class CEntiteXSDSimple final : public CEntiteXSDBase {
public:
    explicit CEntiteXSDSimple(CXMLNoeudMosa* pclNoeud) : CEntiteXSDBase(pclNoeud) {}
    IEntiteXSD* vpiDuplique(CXError* pclErreur) override;
    int vnGetNbHomonyme(int bTemporaireCompte) const override;
    IEntiteXSD* vpiGetHomonyme(int) override { return nullptr; }
    bool vbAjouteFrere(int* pnIndice, IEntiteXSD* piSource, CXMLNoeudMosa** ppclNoeud, CXError* pclErreur) override;
    bool vbSupprimeTout() override { return false; }
};

// A repeated element: its occurrences are its same-named siblings.
class CEntiteXSDTableau final : public CEntiteXSDBase {
public:
    explicit CEntiteXSDTableau(CXMLNoeudMosa* pclNoeud) : CEntiteXSDBase(pclNoeud) {}
    IEntiteXSD* vpiDuplique(CXError* pclErreur) override;
    bool vbIsAccesseurTableau() const override { return true; }
    int vnGetNbHomonyme(int bTemporaireCompte) const override;
    IEntiteXSD* vpiGetHomonyme(int nIndice) override;
    bool vbAjouteFrere(int* pnIndice, IEntiteXSD* piSource, CXMLNoeudMosa** ppclNoeud, CXError* pclErreur) override;
    bool vbSupprimeTout() override;
};

// The entity behind an attribute variable: one attribute of an element,
// typed by its declaration in the element's particle when it has one.
class IEntiteAttributXSD {
public:
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    virtual bool vbGetValeurFormate(CAny* pclValeur, CXError* pclErreur) = 0;
    virtual bool vbSetValeurFormate(const CAny* pclValeur, CXError* pclErreur) = 0;
    virtual CXMLAttributMosa* vpclGetNoeudXML() const = 0;
    virtual bool vbExiste() const = 0;
    virtual const char* vpszGetNom() const = 0;
    virtual void vRAZ() = 0;
    virtual IEntiteAttributXSD* vpiDuplique(CXError* pclErreur) = 0;
    virtual bool vbCopieObjet_Compatible(const IEntiteAttributXSD* piSource, CXError* pclErreur) = 0;

protected:
    ~IEntiteAttributXSD() = default;
};

class CEntiteAttributXSDBase final : public IEntiteAttributXSD {
public:
    // Takes a reference on the attribute and on its declaration (either may be null).
    CEntiteAttributXSDBase(CXMLAttributMosa* pclAttribut, IAttributXSD* piDeclaration);
    // The entity for an attribute of an element node: its declaration is
    // looked up in the node's particle.
    static IEntiteAttributXSD* s_piAlloueEntite(CXMLNoeudMosa* pclNoeud, CXMLAttributMosa* pclAttribut);

    void vAddRef() override { ++m_nRef; }
    void vRelease() override;
    bool vbGetValeurFormate(CAny* pclValeur, CXError* pclErreur) override;
    bool vbSetValeurFormate(const CAny* pclValeur, CXError* pclErreur) override;
    CXMLAttributMosa* vpclGetNoeudXML() const override { return m_pclAttribut; }
    bool vbExiste() const override;
    const char* vpszGetNom() const override;
    void vRAZ() override;
    IEntiteAttributXSD* vpiDuplique(CXError* pclErreur) override;
    bool vbCopieObjet_Compatible(const IEntiteAttributXSD* piSource, CXError* pclErreur) override;
    IAttributXSD* piGetDeclaration() const { return m_piDeclaration; }

private:
    ~CEntiteAttributXSDBase();

    std::atomic<int> m_nRef{1};
    CXMLAttributMosa* m_pclAttribut = nullptr;
    IAttributXSD* m_piDeclaration = nullptr;
};
