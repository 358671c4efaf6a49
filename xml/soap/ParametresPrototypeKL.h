// The parameters of an operation for the language procedure that implements
// it, read from the SOAP request the server received: how many there are,
// and each one handed to the caller's sink, the parts converted into
// language values with a single wrapper element flattened into its members.
#pragma once
#include <string>

#include "base/abi/IParametresPourKL.h"
#include "xml/wsdl/ModeleWSDL.h"

class CAny;
class CXMLNoeudMosa;
class INoeudXML;
class ITypeXSD;
class IVM;
typedef struct _xmlNode* xmlNodePtr;

class CParametresPrototypeKL {
public:
    // The number of parameters: with the typed form, the parts of the first
    // input's message; otherwise one for a single part whose type carries
    // "nomcomplet", else the simple sub-particles of a single part, else the
    // parts.
    static int s_nGetNbParametres(const COperationWSDL& clOperation, bool bTypee);
    // The "nomcomplet" attribute of the type's definition, in the type's own
    // namespace: the language structure that stands for the type.
    static bool s_bGetNomCompletKL(ITypeXSD* piType, std::wstring* psNom);

    // Reads the input's parameters from the body of a request (converted
    // form) through the binding's envelope of the operation.
    // With bTypee, every part is handed as one schema-typed object.
    static bool s_bGetParametres(const CBindingWSDL& clBinding, const COperationWSDL& clOperation, INoeudXML* piCorps,
                                 IOperationWSDL::IParametresPourKL& clSink, CXError& clErreur, bool bTypee = false);
    // The operations of IOperationWSDL for the language side, reached through
    // the description's single service and its first SOAP port; installed
    // into the model by this area.
    static int s_nGetNbParametresPrototypePourKL(COperationWSDL& clOperation, CXError& clErreur);
    static bool s_bGetParametrePrototypePourKL(COperationWSDL& clOperation, INoeudXML* piCorps,
                                               IOperationWSDL::IParametresPourKL& clSink, CXError& clErreur);
    static bool s_bSetValeurRetourDepuisKL(COperationWSDL& clOperation, INoeudXML* piCorps,
                                           const IOperationWSDL::IValeurRetourDepuisKL& clValeurs,
                                           CXError& clErreur);
    // The binding of the description's single service's first SOAP port:
    // 40043 without a single service, 40044 without a SOAP port, 40051 for
    // a binding that is not SOAP. Borrowed from the model.
    static CBindingWSDL* s_pclGetBindingUnique(const COperationWSDL& clOperation, CXError& clErreur);

    // One particle on a node (recursive); bHaut for the part itself. Node
    // objects made on the way are reached from pclOrigine (the body's).
    static bool s_bGetParametre(xmlNodePtr pNoeud, IParticuleXSD* piParticule, const char* pszNom, bool bHaut,
                                IOperationWSDL::IParametresPourKL& clSink, CXError& clErreur,
                                CXMLNoeudMosa* pclOrigine = nullptr);
    // One structure parameter: a variable of the type's "nomcomplet" (else
    // of the parameter's name) made by the sink's virtual machine and
    // assigned from a schema-typed variable over the element.
    static bool s_bGetStructure(xmlNodePtr pNoeud, ITypeXSD* piType, const char* pszNom,
                                IOperationWSDL::IParametresPourKL& clSink, CXMLNoeudMosa* pclOrigine,
                                CXError& clErreur);
    // Fills a language variable from the element, the element typed by the
    // type when it has no particle yet.
    static bool s_bRemplitStructure(xmlNodePtr pNoeud, ITypeXSD* piType, IVM* piVM, CAny& clVariable,
                                    CXMLNoeudMosa* pclOrigine, CXError& clErreur);
    // One array parameter: every same-named occurrence of the first child of
    // that name (the type's name by default) as an element, simple values
    // read by the type, structures filled as above.
    static bool s_bGetTableau(xmlNodePtr pNoeud, ITypeXSD* piType, const char* pszNom,
                              IOperationWSDL::IParametresPourKL& clSink, CXMLNoeudMosa* pclOrigine,
                              CXError& clErreur);

private:
    // The typed form of one part: a copy of its element (in the body, or
    // in the header for a part outside it; 40054 when missing) bound to a
    // schema-typed variable, handed as a dynamic object under the part's name.
    static bool _bGetParametreType(xmlNodePtr pNoeud, xmlNodePtr pHeader, const CEnveloppeEntreeSortieWSDL& clES,
                                   CPartieMessageWSDL& clPartie, const CMessageWSDL& clMessage, int eStyle,
                                   IOperationWSDL::IParametresPourKL& clSink, CXMLNoeudMosa* pclOrigine,
                                   CXError& clErreur);
};
