// A compiled XML schema as the XML module hands it out (interface version 4):
// its root elements and types as particles (IParticuleXSD.h), its target
// namespace and the locations of the documents it imports or includes. The
// slot order is shared with every module that calls it.
#pragma once
#include <cstdint>

#include "base/abi/IParticuleXSD.h"

template <typename T>
class CXYStringArray;

class IDocumentXSD {
public:
    virtual uint32_t dwGetVersion() const = 0;  // 4
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    // The index-th root element / type (one reference), or null.
    virtual IElementXSD* piGetElementRacine(unsigned nIndice) = 0;
    virtual ITypeXSD* piGetTypeRacine(unsigned nIndice) = 0;
    // UTF-8, or null without schema or target namespace.
    virtual const char* pszGetTargetNamespace() const = 0;
    // Appends the locations of the imported and included schema documents.
    virtual void GetListeImports(CXYStringArray<wchar_t>* ptabImports) = 0;

protected:
    ~IDocumentXSD() = default;
};

namespace DocumentXSDSlot {
enum : int {
    dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, piGetElementRacine = 3, piGetTypeRacine = 4,
    pszGetTargetNamespace = 5, GetListeImports = 6
};
}
