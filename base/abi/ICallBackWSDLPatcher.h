// The callback a caller gives when it reads or saves a WSDL description and
// its schemas: it sees each operation read, may replace port addresses and
// import locations, and receives every document to store. Implemented by the
// caller; the slot order is the product's (slot 0 is reserved).
#pragma once

class IDocumentXML;
class IOperationWSDL;
class CXError;
template <typename T>
class CXYString;

class ICallBackWSDLPatcher {
public:
    // The kind of a file handed to the callback.
    enum eTypeFichier : int { eFICHIER_WSDL = 0, eFICHIER_SCHEMA = 1, eFICHIER_WSDL_IMPORTE = 2 };

    virtual void vReserve0() = 0;
    // After each operation of a port type is read (the first argument is 0).
    virtual void vNotifieOperation(int n, IOperationWSDL* piOperation) = 0;
    // A port's new address: null leaves it, empty empties it.
    virtual const wchar_t* vpszGetAdressePort() = 0;
    // A document to store; false stops the save of a WSDL document.
    virtual bool vbDocument(IDocumentXML* piDocument, const wchar_t* pszAdresse, eTypeFichier eType,
                            CXError* pclErreur) = 0;
    // The new location of an import.
    virtual void vLocalisation(const wchar_t* pszAdresse, eTypeFichier eType, CXYString<wchar_t>* psNouvelle) = 0;

protected:
    ~ICallBackWSDLPatcher() = default;
};

namespace CallBackWSDLPatcherSlot {
enum : int { Reserve0 = 0, vNotifieOperation = 1, vpszGetAdressePort = 2, vbDocument = 3, vLocalisation = 4 };
}
