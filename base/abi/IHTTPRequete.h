// The request interface of the language's HTTP request objects (httpRequête,
// "+:010:30:COM:httpRequête", a type of module 10). Modules make the object
// through IVM slot 207 on the type the global factory names; the object is
// an IObjetComposante whose native interface (slot 23, vpGetInterfaceC) is
// this one. A module fills the request without sending it: the record of
// the request (slot 8), then the time-out (9) and the errors to ignore (10).
//
// Only slots 8, 9 and 10 are named by the product; slots 0-7 are reserved
// here and never called.
#pragma once

class CParametresHTTPRequete;

class IHTTPRequete {
public:
    // The language type of HTTP request objects, found by the module at
    // dynamic-type initialisation (null until then).
    static void* ms_piType;

    virtual void HTTPRequeteReserved0() {}
    virtual void HTTPRequeteReserved1() {}
    virtual void HTTPRequeteReserved2() {}
    virtual void HTTPRequeteReserved3() {}
    virtual void HTTPRequeteReserved4() {}
    virtual void HTTPRequeteReserved5() {}
    virtual void HTTPRequeteReserved6() {}
    virtual void HTTPRequeteReserved7() {}
    // 8: the request becomes the one the record describes (address, body,
    // content type, credentials, method, authentication, headers, client
    // certificate); the record is only read.
    virtual void vRemplit(const CParametresHTTPRequete& clRequete) = 0;
    // 9: the time-out in milliseconds (-1 the service's default).
    virtual void vSetTimeOut(int nTimeOut) = 0;
    // 10: the errors to ignore (the HTTP service's bits).
    virtual void vSetIgnoreErreur(int nIgnoreErreur) = 0;

protected:
    ~IHTTPRequete() = default;
};
