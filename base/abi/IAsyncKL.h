// The answer object of an asynchronous procedure of the virtual machine: a
// module pushes it as a pointer parameter (IVM slot 401) of a procedure that
// answers later, from any thread; the procedure keeps one reference until it
// has answered once, by 2 or 3. Order chosen once, here.
#pragma once

class IAsyncKL {
public:
    // 0, 1: one more and one less reference; the new count. The last
    // release destroys the object.
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    // 2: the procedure succeeded with that text (null reads as empty).
    virtual void vOnSucces(const wchar_t* pszResultat) = 0;
    // 3: the procedure failed with that text (null reads as empty).
    virtual void vOnFailure(const wchar_t* pszErreur) = 0;

protected:
    ~IAsyncKL() = default;
};
