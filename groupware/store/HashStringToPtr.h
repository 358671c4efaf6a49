// Counted objects looked up by name: CHashStringToPtr maps element names,
// compared and hashed without regard to case and accents, to objects that
// share one reference-counting interface. The rights tables of the store and
// of the groupware interface keep their element states in it.
#pragma once
#include <cstdint>

#include "base/containers/HashTableBounce.h"

// The interface of the groupware's counted helper objects: add and drop a
// reference (the release that brings the count to 0 destroys the object),
// then the destructors.
class IInterfaceAddRefRelease {
public:
    virtual int vAddRef() = 0;   // 0
    virtual int vRelease() = 0;  // 1

protected:
    virtual ~IInterfaceAddRefRelease() = default;  // 2, 3
};

class CHashStringToPtr {
public:
    CHashStringToPtr();
    ~CHashStringToPtr();
    CHashStringToPtr(const CHashStringToPtr&) = delete;
    CHashStringToPtr& operator=(const CHashStringToPtr&) = delete;

    // Adds the pair without looking for an equal key: the key is copied into
    // a block of the process heap and p (when not null) gets one more
    // reference, held by the table. False, nothing added and no reference
    // kept, for a null key or when memory runs out.
    bool bAjoute(const wchar_t* pszCle, IInterfaceAddRefRelease* p);
    // The stored key copy of the entry with this name, *pp its object (pp
    // may be null); null when there is none.
    const wchar_t* pszCherche(const wchar_t* pszCle, IInterfaceAddRefRelease** pp) const;
    // Removes the entry: its key copy freed, its object released. False when
    // there is none.
    bool bSupprime(const wchar_t* pszCle);
    // Removes every entry, freeing each key copy and releasing each object.
    void SupprimeTout();
    uint32_t dwGetNumElement() const { return m_clTable.dwGetNumElement(); }

private:
    CHashTableBounce m_clTable;
};
