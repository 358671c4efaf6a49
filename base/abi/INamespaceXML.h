// The namespace interface that node and attribute objects of the XML module
// answer to the rest of the module and to other modules: one namespace
// declaration (a prefix and a URI). The slot order is shared with every
// module that calls it: never reorder, insert or remove an operation.
#pragma once

class INamespaceXML {
public:
    virtual int dwGetVersion() = 0;  // 1
    virtual int AddRef() = 0;
    // Drops one reference; the object is destroyed at zero.
    virtual int ReleaseRef() = 0;
    // The prefix (UTF-8), or null without declaration or for the default namespace.
    virtual const char* pszGetNom() = 0;
    // The URI (UTF-8), or null.
    virtual const char* pszGetURI() = 0;

protected:
    ~INamespaceXML() = default;
};

namespace NamespaceXMLSlot {
enum : int { dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, pszGetNom = 3, pszGetURI = 4 };
}
