// An element of the virtual machine's page context that lives from one page
// request to the next: the virtual machine saves its bytes (vbGetDonnees)
// at the end of a request and restores them into a new instance
// (vbSetDonnees) at the next one, on the server side. Slot order below is
// the interface's table; never reorder it.
#pragma once
#include <cstdint>

template <typename T>
class CXYString;
class CSimpleBuffer;
class CXError;

class ISessionQSxElement {
public:
    virtual int vAddRef() = 0;                                                    // slot 0
    virtual int vRelease() = 0;                                                   // slot 1
    virtual int vnGetVersionISessionQSxElement() = 0;                             // slot 2
    // The element's bytes into out; true when written.
    virtual bool vbGetDonnees(CSimpleBuffer& out) const = 0;                      // slot 3
    // Restores the element from in; false (reason in the error) when the
    // bytes are not a record of the element.
    virtual bool vbSetDonnees(const CSimpleBuffer& in, CXError& clErreur) = 0;    // slot 4
    // The element's context name and its file type (the virtual machine's).
    virtual void vGetContexte(CXYString<wchar_t>& sNom, int32_t& nType) const = 0;  // slot 5
    virtual void vGetNomCompletSansContexte(CXYString<wchar_t>& sNom) const = 0;  // slot 6
    virtual void vGetNomPourErreur(CXYString<wchar_t>& sNom) const = 0;          // slot 7
    virtual bool vbAccessible() const = 0;                                        // slot 8

protected:
    virtual ~ISessionQSxElement() = default;                                      // slots 9, 10
};
