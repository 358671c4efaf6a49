// The attribute interface of the XML module: one attribute of an element (or
// a free-standing one) as the schema, WSDL and data-binding code see it. The
// slot order is shared with every module that calls it: never reorder,
// insert or remove an operation.
#pragma once

template <class T>
class CXYString;
class INamespaceXML;

class IAttributXML {
public:
    virtual int dwGetVersion() = 0;  // 3
    virtual int AddRef() = 0;
    virtual int ReleaseRef() = 0;
    // The UTF-8 name, or null without attribute.
    virtual const char* pszGetNom() = 0;
    // The name as wide text (empty without attribute).
    virtual CXYString<wchar_t> csGetNom() = 0;
    // The whole content as wide text (empty without attribute).
    virtual CXYString<wchar_t> csGetValeur() = 0;
    // The content of the first text or CDATA child, or null.
    virtual const char* pszGetValeur() = 0;
    virtual void SetValeur(const wchar_t* pszValeur) = 0;
    virtual void SetValeur(const char* pszValeurUTF8) = 0;
    // The namespace object of the attribute's namespace (one reference).
    virtual INamespaceXML* piGetNamespace() = 0;

protected:
    ~IAttributXML() = default;
};

namespace AttributXMLSlot {
enum : int {
    dwGetVersion = 0, AddRef = 1, ReleaseRef = 2, pszGetNom = 3, csGetNom = 4, csGetValeur = 5, pszGetValeur = 6,
    SetValeurW = 7, SetValeurA = 8, piGetNamespace = 9
};
}
