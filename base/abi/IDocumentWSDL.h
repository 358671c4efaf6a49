// The views of a loaded WSDL 1.1 description that the XML module hands to
// other modules and to the host: the document itself, its services, ports,
// operations, messages and message parts, and the enumerator through which
// each list is read. The slot order is shared with every caller compiled
// elsewhere: never reorder, insert or remove an operation.
#pragma once
#include <cstdint>

class CXError;
class IDocumentXSD;
class INoeudXML;
class IVM;
class ICallBackWSDLPatcher;
template <typename T>
class CXYStringArray;

// A list of model objects: elements are handed out without a reference and
// the caller keeps to 0 .. count - 1.
template <typename T>
class ITTableau {
public:
    virtual int vnGetVersionITTableau() const = 0;  // 1
    // Ends the caller's use: an owned enumerator deletes itself, a view
    // embedded in its owner does nothing.
    virtual void vRelease() = 0;
    virtual int vnGetNbElement() const = 0;
    virtual T vGetElement(int nIndice) const = 0;

protected:
    ~ITTableau() = default;
};

class IParametreWSDL {
public:
    virtual uint32_t dwGetVersion() const = 0;  // 2
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    // The part's schema particle (one reference), or null.
    virtual class IParticuleXSD* piGetType() = 0;
    virtual const char* pszGetNomParametre() const = 0;
    virtual const char* pszGetDocumentation() const = 0;

protected:
    ~IParametreWSDL() = default;
};

class IMessageWSDL {
public:
    virtual uint32_t dwGetVersion() const = 0;  // 1
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    virtual const char* pszGetNomMessage() const = 0;

protected:
    ~IMessageWSDL() = default;
};

class IOperationWSDL {
public:
    // The receivers of the language-side description of an operation's
    // parameters and return value (filled by the web-service parts).
    class IParametresPourKL;
    class IValeurRetourDepuisKL;

    virtual uint32_t dwGetVersion() const = 0;  // 4
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    virtual const char* pszGetNomOperation() const = 0;
    virtual const char* pszGetDocumentation() const = 0;
    virtual int vnGetNbParametresPrototypePourKL(CXError& clErreur) = 0;
    virtual bool vbGetParametrePrototypePourKL(INoeudXML* piNoeud, IParametresPourKL& clParametres,
                                               CXError& clErreur) = 0;
    virtual bool vbSetValeurRetourDepuisKL(INoeudXML* piNoeud, const IValeurRetourDepuisKL& clValeur,
                                           CXError& clErreur) = 0;
    // New enumerators of the parts of the first input / output message; the
    // caller releases them.
    virtual ITTableau<IParametreWSDL*>* piGetEnumerateurEntree(int bSousParties) = 0;
    virtual ITTableau<IParametreWSDL*>* piGetEnumerateurSortie(int bSousParties) = 0;

protected:
    ~IOperationWSDL() = default;
};

class IPortWSDL {
public:
    // The object of another module that supplies a call's parameters and
    // reads its results (base/abi/ISoapOperationCaller.h).
    class ISoapOperationCaller;

    virtual uint32_t dwGetVersion() const = 0;  // 4
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    // A new enumerator of the operations of the port's binding (the caller
    // releases it).
    virtual ITTableau<IOperationWSDL*>* piGetEnumerateurOperation() = 0;
    virtual const char* pszGetNomPort() const = 0;
    virtual const char* pszGetDocumentation() const = 0;
    // The port's address; an empty text when it has none, never null.
    virtual const wchar_t* vpwzGetLocation() const = 0;
    // Calls the operation of that name (UTF-8) for another module: the
    // caller gives the parameters, the credentials and the address (the
    // port's location when it gives none) and reads the results.
    virtual bool vbAppelOperation(IVM* piVM, const char* pszOperation, ISoapOperationCaller* piAppelant,
                                  CXError* pclErreur) = 0;
    virtual IOperationWSDL* vpiGetOperationFromSoapAction(const wchar_t* pszAction) = 0;

protected:
    ~IPortWSDL() = default;
};

class IServiceWSDL {
public:
    virtual uint32_t dwGetVersion() const = 0;  // 1
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    virtual const char* pszGetNomService() const = 0;
    // A view embedded in the service, valid while it lives.
    virtual ITTableau<IPortWSDL*>* piGetEnumerateurPort() = 0;

protected:
    ~IServiceWSDL() = default;
};

class IDocumentWSDL {
public:
    virtual uint32_t dwGetVersion() const = 0;  // 4
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    // A new list of the loaded schemas (one reference each; vRelease drops them).
    virtual ITTableau<IDocumentXSD*>* piGetEnumerateurSchema() = 0;
    // Views embedded in the document.
    virtual ITTableau<IServiceWSDL*>* piGetEnumerateurService() = 0;
    virtual ITTableau<IMessageWSDL*>* piGetEnumerateurMessage() = 0;
    virtual const char* vpszGetTargetNamespaceRacine() const = 0;
    virtual void GetListeImports(CXYStringArray<wchar_t>* ptabImports) = 0;

protected:
    ~IDocumentWSDL() = default;
};

// The empty first base of the patcher interface: only its destructor pair
// (the same shape as the component objects' CClasseVideInterface).
class CClasseVideInterfacePatcher {
public:
    virtual ~CClasseVideInterfacePatcher() = default;
};

// The patcher interface: its primary table (through the empty first base)
// holds the destructor pair and its two operations; the IDocumentWSDL
// operations are reached through the IDocumentWSDL sub-object.
class IDocumentWSDLPatcher : public CClasseVideInterfacePatcher, public IDocumentWSDL {
public:
    virtual ~IDocumentWSDLPatcher() = default;
    virtual uint32_t vdwGetVersionDocumentWSDLPatcher() const = 0;  // 1
    // Hands the description and every document it imported to the patcher.
    virtual bool vbSauveWSDLs(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur) = 0;
};

namespace TTableauSlot {
enum : int { vnGetVersionITTableau = 0, vRelease = 1, vnGetNbElement = 2, vGetElement = 3 };
}
namespace ParametreWSDLSlot {
enum : int { dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, piGetType = 3, pszGetNomParametre = 4, pszGetDocumentation = 5 };
}
namespace MessageWSDLSlot {
enum : int { dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, pszGetNomMessage = 3 };
}
namespace OperationWSDLSlot {
enum : int {
    dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, pszGetNomOperation = 3, pszGetDocumentation = 4,
    vnGetNbParametresPrototypePourKL = 5, vbGetParametrePrototypePourKL = 6, vbSetValeurRetourDepuisKL = 7,
    piGetEnumerateurEntree = 8, piGetEnumerateurSortie = 9
};
}
namespace PortWSDLSlot {
enum : int {
    dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, piGetEnumerateurOperation = 3, pszGetNomPort = 4,
    pszGetDocumentation = 5, vpwzGetLocation = 6, vbAppelOperation = 7, vpiGetOperationFromSoapAction = 8
};
}
namespace ServiceWSDLSlot {
enum : int { dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, pszGetNomService = 3, piGetEnumerateurPort = 4 };
}
namespace DocumentWSDLSlot {
enum : int {
    dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, piGetEnumerateurSchema = 3, piGetEnumerateurService = 4,
    piGetEnumerateurMessage = 5, vpszGetTargetNamespaceRacine = 6, GetListeImports = 7
};
}
// The patcher interface's own table.
namespace DocumentWSDLPatcherSlot {
enum : int { Destructeur = 0, vdwGetVersionDocumentWSDLPatcher = 2, vbSauveWSDLs = 3 };
}
