// The language type xpathRésultat: what an XPath query on an xmlDocument
// gives the language. It holds either one scalar value (boolean, number or
// text) or two collections: the xmlNoeud objects and the xmlAttribut
// objects of a node-set, each holding one reference.
#pragma once
#include <atomic>
#include <vector>

#include "base/objects/ObjetComposante.h"
#include "base/values/Any.h"
#include "xml/document/TObjetCollectionXML.h"

class CCtxInfo;
class CXError;
class ITypeDescription;
class CXPathExpression;
class CXMLNoeudMosa;
class CXMLAttributMosa;

// An array of counted objects with its own reference count, offered to the
// virtual machine as a collection: positions 0 to count - 1, each element
// handed out with one more reference.
template <class T>
class CTObjetCollection final : public CObjetBaseCollection {
public:
    CTObjetCollection() { m_apcl.reserve(20); }
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override { return static_cast<int>(m_apcl.size()); }
    IObjetBase* vpiGetElementCollection(int nPosition, CCtxInfo*, CXError*) override {
        if (nPosition < 0 || static_cast<size_t>(nPosition) >= m_apcl.size()) return nullptr;
        return m_apcl[static_cast<size_t>(nPosition)]->vpiGetObjetBase();
    }
    // Takes over the caller's reference.
    void Ajoute(T* pcl) { m_apcl.push_back(pcl); }
    // Releases every element.
    void Vide() {
        std::vector<T*> apcl;
        apcl.swap(m_apcl);
        for (T* pcl : apcl) pcl->vRelease();
    }
    size_t nTaille() const { return m_apcl.size(); }
    T* pclGet(size_t n) const { return m_apcl[n]; }

private:
    ~CTObjetCollection() { Vide(); }
    std::atomic<int> m_nRef{1};
    std::vector<T*> m_apcl;
};

class CXPathResultatMosa : public CObjetComposante {
public:
    static ITypeDescription* ms_piType;

    CXPathResultatMosa();
    ~CXPathResultatMosa() override;

    static CXPathResultatMosa* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- IObjetComposante ----
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    int vnGetTypeAccesseur() override { return 0; }

    // Fills the object from an evaluated expression: its scalar, or its
    // nodes and attributes.
    void Initialise(CXPathExpression* pclExpression);
    void _RAZ();
    void RAZObjet(CCtxInfo*, CXError*) { _RAZ(); }
    // Becomes a copy of the source: its value, and new node and attribute
    // objects that are copies of the source's.
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, CXPathResultatMosa* pclSource);

    // ---- Language members ----
    const CAny& GetValeur() const { return m_clValeur; }
    void SetValeur(const CAny& clValeur) { m_clValeur = clValeur; }
    bool GetEstValeur() const { return (m_clValeur.wGetType() & 0xFF) != 0; }
    // The collections, one more reference for the caller.
    IObjetCollection* piGetNoeuds();
    IObjetCollection* piGetAttributs();

    const CTObjetCollection<CXMLNoeudMosa>& clGetNoeuds() const { return *m_pclNoeuds; }
    const CTObjetCollection<CXMLAttributMosa>& clGetAttributs() const { return *m_pclAttributs; }

private:
    CAny m_clValeur;
    CTObjetCollection<CXMLNoeudMosa>* m_pclNoeuds;
    CTObjetCollection<CXMLAttributMosa>* m_pclAttributs;
};
