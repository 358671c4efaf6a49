// Writing one parameter of a SOAP call as XML under a parent element of the
// request: the element, the namespaces its element and type need (declared
// where missing, with prefixes made from "ns%d"), for the encoded use its
// xsi:type, and for SOAP-encoding arrays their arrayType.
#pragma once
#include <string>

class CXError;
class INoeudXML;
class IParticuleXSD;

class CSerialiseUnParametreWSDL {
public:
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
    // name defaults to pszDefaut. Anything else adds nothing.
    static bool __s_bSerialiseInfosSoapArray(INoeudXML* piNoeud, IParticuleXSD* piParticule, const char* pszDefaut,
                                             CXError* pclErreur);

    // The namespace declaration in scope of the node for the URI; declared
    // with a prefix made from "ns%d" when missing. The prefix (empty for a
    // default declaration), false when it cannot be declared.
    static bool s_bPrefixePourURI(INoeudXML* piNoeud, const char* pszURI, std::string& sPrefixe,
                                  bool bAffecteAuNoeud);
};
