// A set of HTTP headers (name, value) whose names compare without regard to
// letter case: the headers of a web-service request that the virtual
// machine's HTTP service reads, and the headers of an answer that it hands
// back. Version 2. Used by position: each operation sits at exactly its
// slot, counted from 0.
#pragma once
#include <cstdint>

template <class T>
class CXYString;

class IEntetesHTTP {
public:
    // 0: one more reference.
    virtual int vAddRef() = 0;
    // 1: one reference less; the set is destroyed at 0.
    virtual int vRelease() = 0;
    // 2: 2.
    virtual uint32_t dwGetVersionIEnteteHTTP() const = 0;
    // 3: the header of that name takes the value (null: empty); added when
    // there is none.
    virtual void vSetEntete(const wchar_t* pszNom, const wchar_t* pszValeur) = 0;
    // 4: the value of the header of that name, or pszAbsent itself.
    virtual const wchar_t* vpszGetEntete(const wchar_t* pszNom, const wchar_t* pszAbsent) const = 0;
    // 5: the walk: from *pnPosition (0 to begin) the next header; false at
    // the end; pclNom may be null.
    virtual bool vbParcoursEntetes(unsigned* pnPosition, CXYString<wchar_t>* pclValeur,
                                   CXYString<wchar_t>* pclNom) const = 0;
    // 6: whether a header of that name exists.
    virtual bool vbEntetePresente(const wchar_t* pszNom) = 0;
    // 7: removes the header of that name, if any.
    virtual void vSupprimeEntete(const wchar_t* pszNom) = 0;
    // 8: appends every header of the other set, in its order, replacing none.
    virtual void vCopieEntetes(const IEntetesHTTP& clAutre) = 0;
    // 9: removes every header.
    virtual void vSupprimeTout() = 0;
    // 10, 11: the destructors.
    virtual ~IEntetesHTTP() = default;
};
