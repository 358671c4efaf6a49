// The language type xmlAttribut: one attribute of an element, or a
// free-standing one, held as a libxml2 attribute, with its name, value and
// namespace. It is also the IAttributXML of the schema, WSDL and
// data-binding code. The static operations work on an element's attribute
// list for the collections.
//
// States: 0 attached (or empty), 1 created automatically by a collection (the
// object owns the attribute until the first change makes it real), 2
// released (the attribute was freed or let go; properties refuse with 40060).
// While the object stands for an attribute, the attribute's _private holds
// the object. A free-standing attribute (without element) belongs to its
// object and is freed when the object lets go of it.
#pragma once
#include <libxml/tree.h>

#include <cstdint>

#include "base/abi/IAttributXML.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/kldstr.h"

class CAny;
class CCtxInfo;
class CXError;
class INoeudXML;
class IAttributXSD;
class ITypeDescription;
class CXMLNameSpaceMosa;

class CXMLAttributMosa : public CObjetComposante, public IAttributXML {
public:
    enum : uint16_t { eETAT_NORMAL = 0, eETAT_TEMPORAIRE = 1, eETAT_LIBERE = 2 };

    static ITypeDescription* ms_piType;

    CXMLAttributMosa();
    // Stands for pAttribut of the parent node (one reference taken on it).
    CXMLAttributMosa(xmlAttrPtr pAttribut, INoeudXML* piParent);
    ~CXMLAttributMosa() override;

    // ---- IObjetComposante ----
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    // ---- IAttributXML ----
    int dwGetVersion() override { return 3; }
    int AddRef() override { return vAddRef(); }
    int ReleaseRef() override { return vRelease(); }
    const char* pszGetNom() override;
    CXYString<wchar_t> csGetNom() override;
    CXYString<wchar_t> csGetValeur() override;
    const char* pszGetValeur() override;
    void SetValeur(const wchar_t* pszValeur) override;
    void SetValeur(const char* pszValeurUTF8) override;
    INamespaceXML* piGetNamespace() override;

    // ---- Identity ----
    // The object of a libxml2 attribute with one more reference, or a new
    // object over it (with piParent as parent); a new empty object for null
    // or another kind of structure.
    static CXMLAttributMosa* s_piGetInterface(INoeudXML* piParent, xmlAttrPtr pAttribut);
    static CXMLAttributMosa* s_pclCreeObjet() { return new CXMLAttributMosa(); }
    // A placeholder: a new empty object marked released.
    static CXMLAttributMosa* s_pclCreeLibere();
    // libxml2 frees the attribute: its object lets go of it (state 2).
    static void s_OnStructureLiberee(xmlAttrPtr pAttribut);

    // ---- The attribute ----
    xmlAttrPtr pstGetStructureXML(CXError* pclErreur) const;
    xmlAttrPtr pstGetAttribut() const { return m_pAttribut; }
    uint16_t nGetEtat() const { return m_nEtat; }
    void SetEtat(uint16_t n) { m_nEtat = n; }
    INoeudXML* piGetParent() const { return m_piParent; }
    // Stands for pAttribut from now on (the object that stood for it lets
    // go of it first), in state 0; the parent is replaced when given.
    void SetStructureXML(xmlAttrPtr pAttribut, INoeudXML* piParent);
    // In state 1: makes the parent element real, then state 0.
    void ValideCreationAutomatique();
    // The wide form of the attribute's name, decoded by the caller (a reader
    // shares one buffer per name): used while the object stands for the same
    // attribute with the same name, instead of decoding it again.
    void SetNomLarge(const CXYString<wchar_t>& sNom);
    // Whether SetNomLarge's name shares sNom's buffer.
    bool bNomLarge(const CXYString<wchar_t>& sNom) const { return m_sNomLarge.pGetData() == sNom.pGetData(); }

    // ---- Language properties ----
    // The name and the value (as text: attributes without schema
    // declaration) are decoded into buffers of the object, written again by
    // the next call when no copy holds them: the reference lasts until then.
    const CXYString<wchar_t>& GetNom(CXError* pclErreur);
    void SetNom(const wchar_t* pszNom, CXError* pclErreur);
    const CXYString<wchar_t>& GetValeur(CXError* pclErreur);
    void SetValeurAny(const CAny& clValeur, CXError* pclErreur);
    void SetValeurTexte(const wchar_t* pszValeur, CXError* pclErreur);
    // Null for state 1; error 40060 and null for state 2.
    CXMLNameSpaceMosa* GetNamespace(CXError* pclErreur);
    void SetNamespace(CXMLNameSpaceMosa* pclNamespace, CXError* pclErreur);
    bool GetVide() const { return m_nEtat != eETAT_NORMAL || !m_pAttribut; }
    void RAZ();
    // Becomes a copy of the source's attribute (in place when it belongs to an element).
    void Affecte(CXMLAttributMosa* pclSource, bool bGardeDeclaration);
    void CopieObjet(CXMLAttributMosa* pclSource) { Affecte(pclSource, false); }

    // Gives pNs to the attribute: the declaration of the same prefix in scope
    // of its element, or a copy of its own for a free-standing attribute;
    // error 40036 when the element has none in scope. Null removes it.
    bool _bSetNamespace(xmlNsPtr pNs, CXError* pclErreur);

    // ---- The attribute list of an element ----
    static bool s_bEchangeElement(xmlAttrPtr pA, xmlAttrPtr pB);
    static void s_DeplaceElement(xmlAttrPtr pA, xmlAttrPtr pB, bool bAvant);
    static void s_SupprimeElement(xmlAttrPtr pA);
    static void s_SupprimeToutElement(xmlNodePtr pElement);

    // Replaces an attribute's content with a literal text (no entity
    // references are read into it); null or empty: no content.
    static void s_SetContenu(xmlAttrPtr pAttribut, const char* pszUTF8);

private:
    bool _bVerifieLibere(CXError* pclErreur) const;
    // Lets go of the attribute (see the states); frees it when the object owns it.
    void _LibereAttribut();
    void _Lie(xmlAttrPtr pAttribut);
    void _LibereNsCopie();
    // The attribute, created free-standing with an empty name when there is none.
    xmlAttrPtr _pstAttributOuNouveau();

    xmlAttrPtr m_pAttribut = nullptr;
    uint16_t m_nEtat = eETAT_NORMAL;
    INoeudXML* m_piParent = nullptr;
    IAttributXSD* m_piDeclaration = nullptr;  // schema declarations come with the schemas
    xmlNsPtr m_pNsCopie = nullptr;            // the namespace of a free-standing attribute
    // SetNomLarge's name and the name bytes of the attribute it was given
    // for (null: the buffer only holds GetNom's last answer); GetValeur's.
    CXYString<wchar_t> m_sNomLarge;
    const xmlChar* m_pszNomLarge = nullptr;
    CXYString<wchar_t> m_sValeurLarge;
};
