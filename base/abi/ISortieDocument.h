// Two services of the virtual machine that a module hands documents and
// sources to: the output interface of the current call (IVM::nGetInfo code
// 14, item 0), which sends a value as a document of a MIME type and
// character set, and the resource collector (Execution request 10, kept in
// CInformationDLL::ms_piCollecteurTopo), which is told of each file (code 24)
// and address (code 23) from which an application loads content. Slot order
// chosen once: never reorder.
#pragma once
#include <cstdint>

class CAny;
class CXError;

class ISortieDocument {
public:
    // Slot 0: sends pclValeur as a document; nZero is always 0.
    virtual bool vbEnvoieDocument(const CAny* pclValeur, const wchar_t* pszTypeMIME, const wchar_t* pszEncodage,
                                  int nZero, CXError* pclErreur) = 0;

protected:
    ~ISortieDocument() = default;
};

class ICollecteurRessources {
public:
    enum : int { eRESSOURCE_ADRESSE = 23, eRESSOURCE_FICHIER = 24 };
    // Slot 0: nContexte is the virtual machine's value for the call (0 when
    // there is none).
    virtual void vSignaleRessource(intptr_t nContexte, int nCode, const wchar_t* pszSource) = 0;

protected:
    ~ICollecteurRessources() = default;
};

namespace SortieDocumentSlot {
enum : int { EnvoieDocument = 0 };
}
namespace CollecteurRessourcesSlot {
enum : int { SignaleRessource = 0 };
}
