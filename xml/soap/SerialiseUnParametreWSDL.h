// Writing one parameter of a SOAP call as XML under a parent element of the
// request: the element, the namespaces its element and type need (declared
// where missing, with prefixes made from "ns%d"), for the encoded use its
// xsi:type, and for SOAP-encoding arrays their arrayType.
#pragma once
#include <string>
#include <vector>

#include "base/abi/IDocumentWSDL.h"

class CAny;
class CEntiteXSD;
class CParametreAppelWebService;
class ITableauExterne;
class CXError;
class IEntiteXSD;
class INoeudXML;
class IParticuleXSD;
class ITypeXSD;
class IVM;

class CSerialiseUnParametreWSDL {
public:
    // Keeps the particle with a reference. pszNom empty: the particle's own
    // name; pszURI null: the particle decides the namespace. With
    // bDequalifie, an element in its parent's namespace is put in none.
    CSerialiseUnParametreWSDL(IParticuleXSD* piParticule, const char* pszNom, const char* pszURI, int bDequalifie,
                              CParametreAppelWebService& clAppel, int eUse);
    ~CSerialiseUnParametreWSDL();
    CSerialiseUnParametreWSDL(const CSerialiseUnParametreWSDL&) = delete;
    CSerialiseUnParametreWSDL& operator=(const CSerialiseUnParametreWSDL&) = delete;

    // Writes the parameter from a language value under the parent. A value
    // that converts to no text (no value at all among them) writes nothing
    // and succeeds. A schema-typed variable is copied as its element (literal
    // use), taken over by a new variable on the particle when of another
    // type; for the encoded use, every element typed. A language structure
    // is assigned into a new variable on the particle by the virtual
    // machine; a language array fills the occurrences of the particle's
    // repeated element (error 40073 when there is none, 40076 for an index
    // without occurrence).
    bool bSerialiseParametreAny(const CAny* pclValeur, INoeudXML* piParent, CXError* pclErreur);

    // Writes the parameter's element without text (name, namespaces,
    // xsi:type as for a value) and lets another module's caller object fill
    // it (its slot 1); the caller's answer is the result.
    bool bSerialiseParametreINoeudXML(IParametreWSDL* piPartie, IPortWSDL::ISoapOperationCaller* piAppelant,
                                      INoeudXML* piParent, CXError* pclErreur);

    // The SOAP encoding namespace, whose type "Array" marks arrays.
    static constexpr const char* kNS_SOAP_ENCODING = "http://schemas.xmlsoap.org/soap/encoding/";

    // Appends to the parent an element named pszNom holding pszTexte (UTF-8),
    // in pszURI (null: the particle's namespace, none for a built-in type);
    // for the encoded use (2) it carries xsi:type. The new element goes to
    // *ppiFils with a reference when asked for. Error 40052 when something
    // cannot be added.
    static bool s_bAjouteNoeudEtDeclareNS(INoeudXML* piParent, const char* pszNom, const char* pszURI,
                                          IParticuleXSD* piParticule, const char* pszTexte, int eUse,
                                          CXError* pclErreur, INoeudXML** ppiFils = nullptr);

    // The type's name and namespace of a particle; for an element, its type
    // and the element's own namespace. Other kinds leave the outputs alone.
    static void __s_GetTypeEtNamespaceFromParticule(IParticuleXSD* piParticule, std::string& sNomType,
                                                    std::string& sNSElement, std::string& sNSType);
    // For a type derived from the SOAP encoding "Array" (or an element of
    // such a type): true with the item type's name and namespace (the name
    // empty without an item particle).
    static bool __s_bGetInfoSoapArray(IParticuleXSD* piParticule, std::string& sNomItem, std::string& sNSItem);
    // Sets the arrayType attribute of such an array on the element; the item
    // name defaults to pszDefaut; the size goes between the brackets when
    // known (nNombre >= 0), else they stay empty. Anything else adds nothing.
    static bool __s_bSerialiseInfosSoapArray(INoeudXML* piNoeud, IParticuleXSD* piParticule, const char* pszDefaut,
                                             CXError* pclErreur, int nNombre = -1);
    // The item element of a SOAP-encoding array type (or of an element of
    // such a type), one reference; null for anything else.
    static IParticuleXSD* s_piGetItemSoapArray(IParticuleXSD* piParticule);

    // The namespace declaration in scope of the node for the URI; declared
    // with a prefix made from "ns%d" when missing. The prefix (empty for a
    // default declaration), false when it cannot be declared.
    static bool s_bPrefixePourURI(INoeudXML* piNoeud, const char* pszURI, std::string& sPrefixe,
                                  bool bAffecteAuNoeud);

    // Finishes a literal copy: SOAP-encoding array information on every
    // level of the value whose type is such an array. pszNom null: the
    // element's or type's own name. False for a model group.
    static bool __s_bFinaliseSerialiseParametre_Literal(IEntiteXSD* piEntite, IParticuleXSD* piParticule,
                                                        const char* pszNom, CXError* pclErreur);
    static bool __s_bFinaliseTypeComplexe_Literal(IEntiteXSD* piEntite, ITypeXSD* piType, const char* pszDefaut,
                                                  CXError* pclErreur);

    // The encoded form of a structured value: every element carries its
    // xsi:type; a member the type does not declare is error 40050. pszNom
    // null: the element's or type's own name.
    static bool __s_bSerialiseParametre_Encode(INoeudXML* piParent, IEntiteXSD* piEntite, IParticuleXSD* piParticule,
                                               int eUse, CXError* pclErreur, const char* pszNom);

private:
    CSerialiseUnParametreWSDL(IParticuleXSD* piParticule, const char* pszNom, const char* pszURI, int bDequalifie,
                              IVM* piVM, int eUse);
    // The entity to write for a dynamic-object value (one reference), or
    // null with the error.
    IEntiteXSD* _piEntiteDepuisObjet(const CAny* pclValeur, CXError* pclErreur) const;
    // The entities to write (one reference each) for an object of the
    // virtual machine: a language structure, or an array (one entity per
    // element for a repeated parameter, else the variable whose repeated
    // member the elements filled).
    bool _bEntitesDepuisObjetVM(const CAny* pclValeur, std::vector<IEntiteXSD*>& entites, CXError* pclErreur) const;
    bool _bEntitesDepuisTableau(ITableauExterne* piTableau, std::vector<IEntiteXSD*>& entites,
                                CXError* pclErreur) const;
    // A language array for a SOAP-encoding array type: the parameter's
    // element with its array type and size, then one item element per
    // array element, in order.
    bool _bSerialiseTableauSoap(ITableauExterne* piTableau, IParticuleXSD* piItem, INoeudXML* piParent,
                                CXError* pclErreur);
    // One element of a language array into an occurrence of the repeated
    // element.
    bool _bAffecteElement(CEntiteXSD* pclOccurrence, const CAny& clElement, CXError* pclErreur) const;
    // The virtual machine's value assignment of a language value into a
    // schema-typed variable.
    bool _bAffecteParVM(CEntiteXSD* pclCible, const CAny* pclSource, CXError* pclErreur) const;
    // Copies the entity's element under the parent, renamed, typed by the
    // particle and unqualified as asked.
    bool _bSerialiseLiteral(IEntiteXSD* piEntite, INoeudXML* piParent, CXError* pclErreur);
    // The element's namespace URI when it has one, else empty.
    static std::string s_sURI(INoeudXML* piNoeud);
    void _Dequalifie(INoeudXML* piFils, INoeudXML* piParent) const;
    // The parameter's element name: the one given, else the particle's.
    const char* _pszNomParametre() const;
    // The parameter's element added under the parent (with its text when
    // given), its namespace declared and unqualified as asked: one
    // reference, or null on an error.
    INoeudXML* _piAjouteElementParametre(INoeudXML* piParent, const char* pszTexte, CXError* pclErreur) const;

    IParticuleXSD* m_piParticule;
    std::string m_sNom;
    std::string m_sURI;
    bool m_bAvecURI;
    int m_bDequalifie;
    IVM* m_piVM;
    int m_eUse;
    char* m_pszTexte = nullptr;
};
