// The language's schema-typed variables: xsdEntité (CEntiteXSD), a variable
// over an element entity, reached by member and attribute name; xsdAttribut
// (CEntiteAttributXSD), a variable over an attribute entity; and the
// collection of a repeated element's occurrences (CAccesseurEntiteHomonyme).
// A variable holds its entity with one reference and shares its node with
// every variable made from it.
#pragma once
#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/objects/ObjetComposante.h"
#include "xml/document/TObjetCollectionXML.h"
#include "xml/entite/EntiteXSD.h"

class CCtxInfo;
class CDocumentWSDL;
class IListeAttribut;
class ITypeDescription;
class IVM;

class CEntiteXSD final : public CObjetComposante, public IObjetSousElement, public IObjetAttribut {
public:
    static ITypeDescription* ms_piType;

    // An unbound variable, one reference.
    CEntiteXSD();
    // A variable over an entity (a reference is taken on it).
    explicit CEntiteXSD(IEntiteXSD* piEntite);
    // The language's constructor: binds the variable from the declaration's
    // attributes in the call context; null when that fails.
    static CEntiteXSD* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // Binds to the node (which receives the particle) or, without node, to a
    // new node typed by the particle.
    bool bInitialise(IParticuleXSD* piParticule, CXMLNoeudMosa* pclNoeud);
    // Binds from the declaration's attributes: 10 (a type) or 20 (an
    // element) names what 8 (the WSDL) and 9 (the namespace) hold.
    bool bInitialise(IListeAttribut* piListe, IVM* piVM, CXError* pclErreur);
    bool bInitialiseFromChaine(const wchar_t* pszNom, const wchar_t* pszNS, CDocumentWSDL* pclWSDL, int bTypeDabord,
                               CXError* pclErreur);

    // ---- The language type ----
    void Affecte(const CEntiteXSD* pclSource, int bAutoriseUnique, CXError* pclErreur);
    void CopieObjet(const CEntiteXSD* pclSource, CXError* pclErreur) { Affecte(pclSource, 0, pclErreur); }
    void RAZObjet();
    void GetValeur(CAny* pclValeur, CXError* pclErreur);
    void SetValeur(const CAny* pclValeur, CXError* pclErreur);
    bool GetExiste() const { return m_piEntite && m_piEntite->vbExiste(); }
    void SetExiste(bool b);
    int GetOccurrence() const { return m_piEntite ? m_piEntite->vnGetNbHomonyme(0) : 0; }
    CXYString<wchar_t> GetType() const;
    CXYString<wchar_t> GetInnerXML(CXError* pclErreur);
    void SetInnerXML(const wchar_t* pszTexte, CXError* pclErreur);
    // The collection of occurrences (one reference), or null with error 40073.
    IObjetCollection* GetTableau(CXError* pclErreur);
    void SOAPAjouteAttribut(const wchar_t* pszNom, const wchar_t* pszValeur);

    // ---- For the other parts ----
    IEntiteXSD* piGetEntite() const { return m_piEntite; }
    const char* pszGetNom() const { return m_piEntite ? m_piEntite->vpszGetNom() : nullptr; }
    const char* pszGetURI() const { return m_piEntite ? m_piEntite->vpszGetURI() : nullptr; }
    CXMLNoeudMosa* pclGetNoeudXMLAssocie() const;
    CEntiteXSD* pclGetSousEntite(unsigned nIndice) const;
    CEntiteXSD* pclGetSousEntiteUnique() const;
    CEntiteXSD* pclGetEntiteHomonyme(int nIndice) const;
    bool bIsAccesseurTableau() const { return m_piEntite && m_piEntite->vbIsAccesseurTableau(); }
    bool bEstCompatible(IParticuleXSD* piParticule, int bStrict, CXError* pclErreur);
    void SetAccesSousEntiteUnique(bool b) { m_bAccesSousEntiteUnique = b ? 1 : 0; }
    bool bGetAccesSousEntiteUnique() const { return m_bAccesSousEntiteUnique != 0; }

    // ---- IObjetComposante / IObjetBase ----
    int vAddRef() override { return CObjetComposante::vAddRef(); }
    int vRelease() override { return CObjetComposante::vRelease(); }
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        CObjetComposante::vAddRef();
        return pGetIObjetBase();
    }
    IObjetSousElement* vpiGetIObjetSousElement() override;
    IObjetAttribut* vpiGetIObjetAttribut() override;
    IObjetCollection* vpiGetIObjetCollection() override { return GetTableau(nullptr); }
    bool vbAutoriseCopieCollectionVersTableau() override;
    bool vbSerialisationSpecifique(ISerialiseObjetComposante::EFormat eFormat) override;
    bool vbSerialise(ISerialiseObjetComposante* piSerialiseur, CXError* pclErreur) override;
    bool vbDeserialise(ISerialiseObjetComposante* piSerialiseur, CXError* pclErreur) override;

    // ---- Members and attributes ----
    IObjetBase* vpiGetSousElement(const wchar_t* pszNom, int nFlags, CCtxInfo* pclCtx, CXError* pclErreur) override;
    int veParcourtSousElement(IVisiteurSousElement* piVisiteur, CCtxInfo* pclCtx, CXError* pclErreur) override;
    int vePossedeSousElement(bool& bPossede, CCtxInfo*, CXError*) override;
    IObjetBase* vpiGetAttribut(const wchar_t* pszNom, int nFlags, CCtxInfo* pclCtx, CXError* pclErreur) override;
    int veParcourtAttribut(IVisiteurSousElement* piVisiteur, CCtxInfo* pclCtx, CXError* pclErreur) override;
    int vePossedeAttribut(bool& bPossede, CCtxInfo*, CXError*) override;

private:
    ~CEntiteXSD() override;
    // Replaces the entity (takes over the caller's reference).
    void _SetEntite(IEntiteXSD* piEntite);
    // The member or attribute look-up with the unique sub-entity step.
    IEntiteXSD* _piCherche(const wchar_t* pszNom, int nFlags, CXError* pclErreur);
    IEntiteAttributXSD* _piChercheAttribut(const wchar_t* pszNom, int nFlags, CXError* pclErreur);

    IEntiteXSD* m_piEntite = nullptr;
    int32_t m_bAccesSousEntiteUnique = 0;
};

class CEntiteAttributXSD final : public CObjetComposante {
public:
    static ITypeDescription* ms_piType;

    CEntiteAttributXSD() : CObjetComposante(1) {}
    // Over an attribute entity (a reference is taken on it).
    explicit CEntiteAttributXSD(IEntiteAttributXSD* piEntite);
    static CEntiteAttributXSD* s_pclCreeObjet() { return new CEntiteAttributXSD(); }

    void Affecte(const CEntiteAttributXSD* pclSource, CXError* pclErreur);
    void RAZObjet() {
        if (m_piEntite) m_piEntite->vRAZ();
    }
    void GetValeur(CAny* pclValeur, CXError* pclErreur);
    void SetValeur(const CAny* pclValeur, CXError* pclErreur);
    bool GetExiste() const { return m_piEntite && m_piEntite->vbExiste(); }
    IEntiteAttributXSD* piGetEntite() const { return m_piEntite; }

    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo*, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return 48; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

private:
    ~CEntiteAttributXSD() override;
    IEntiteAttributXSD* m_piEntite = nullptr;
};

// The occurrences of a repeated element, as a modifiable collection.
class CAccesseurEntiteHomonyme final : public CObjetBaseCollection, public IObjetCollectionModifiable {
public:
    // Takes a reference on the variable.
    explicit CAccesseurEntiteHomonyme(CEntiteXSD* pclVariable);

    int vAddRef() override { return ++m_nRef; }
    int vRelease() override;
    IObjetBase* vpiGetObjetBase() override { return CObjetBaseCollection::vpiGetObjetBase(); }
    IObjetCollectionModifiable* vpiGetIObjetCollectionModifiable() override {
        vAddRef();
        return this;
    }
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override;
    IObjetBase* vpiGetElementCollection(int nPosition, CCtxInfo*, CXError* pclErreur) override;
    int veAjouteElementCollection(IObjetBase* piObjet, int& nIndice, CCtxInfo*, CXError* pclErreur) override;
    int veAjouteElementCollectionVide(int& nIndice, CCtxInfo*, CXError* pclErreur) override;
    int veSupprimeToutElementCollection(CCtxInfo*, CXError* pclErreur) override;

private:
    ~CAccesseurEntiteHomonyme();
    std::atomic<int> m_nRef{1};
    CEntiteXSD* m_pclVariable;
};
