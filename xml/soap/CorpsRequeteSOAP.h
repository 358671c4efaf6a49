// The body of a SOAP request filled from a call's values: which parts of the
// operation's input go into the body, under which element names, directly
// (document style) or in the operation's wrapper element (rpc style).
#pragma once
#include <string>

#include "xml/wsdl/ModeleWSDL.h"

class CDateTime;
template <typename T>
class CXYString;

class CParametreAppelWebService;
class CXError;
class INoeudXML;

class CCorpsRequeteSOAP {
public:
    // The element name of a part: its name for rpc; for document style the
    // name of its element when it is one, else its name.
    static std::string s_ExtraitNomBalise(const CPartieMessageWSDL& clPartie, int eStyle);
    // Whether a part name goes into the body: always without a parts list or
    // for a null or empty name; else when the list names it as a whole word.
    static bool s_bIsPartMessageDansBody(const CEnveloppeEntreeSortieWSDL& clES, const char* pszNom);
    // A built-in or simple type, or an element of such a type.
    static bool s_bEstParticuleTypeSimple(IParticuleXSD* piParticule);

    // Writes the operation's input (or output) under the body: the rpc
    // wrapper when the effective style is rpc, then the parts.
    static bool bInitialiseParametresMethode(INoeudXML* piCorps, const CEnveloppeOperationWSDL& clEnveloppe,
                                             int eStyleBinding, CParametreAppelWebService& clAppel,
                                             CEntreeSortieWSDL::eTypeEntreeSortie eType, CXError* pclErreur);
    // The parts of the input/output's message under the parent.
    static bool bInitialiseParametresAppelMethode(const CEnveloppeEntreeSortieWSDL& clES, INoeudXML* piParent,
                                                  CParametreAppelWebService& clAppel, int eStyle, CXError* pclErreur);

    // The header parts of the input/output's own message: each written under
    // the header from the value at its index (element name by the document
    // rule), then put in the description's namespace when not already in it
    // (prefix "nhs"). What cannot be written is dropped: the request goes on.
    // Header parts of other messages come from the call's header variables.
    static void s_InitialiseEnteteSoap(INoeudXML* piHeader, const CEnveloppeEntreeSortieWSDL& clES,
                                       const COperationWSDL* pclOperation, CParametreAppelWebService& clAppel);
    // Puts a header element in the URI (prefix "nhs" declared on it) unless
    // it already is in a namespace of that very URI; nothing for an empty URI.
    static void s_ModifieNamespaceSiNecessaire(INoeudXML* piElement, const std::string& sURI);

    // Text forms of the WS-Security header: a UTC date-time as
    // "YYYY-MM-DDThh:mm:ssZ" (milliseconds dropped, no conversion), and a new
    // GUID's text after an optional prefix.
    static void s_InitDateHeure(const CDateTime& clDate, CXYString<char>& s);
    static void s_InitAttGUID(CXYString<char>& s, const char* pszPrefixe);

private:
    // Declares the operation's namespace on the wrapper with the prefix the
    // description gives it, and puts the wrapper in it.
    static bool _bDeclareNamespaceOperation(INoeudXML* piWrapper, const COperationWSDL& clOperation);
    // One part given by simple parameters: a simple part from the first
    // value, or the members of a single wrapper element as separate values.
    static bool _bSerialiseParametresTypesSimples(const CEnveloppeEntreeSortieWSDL& clES, CMessageWSDL& clMessage,
                                                  int eStyle, bool bDequalifie, INoeudXML* piParent,
                                                  CParametreAppelWebService& clAppel, CXError* pclErreur);
};
