// A Facebook session as other modules see it (interface version 2): set the
// application's id and secret, open the session (synchronously, or with a
// procedure called back), close it, read the user's e-mail address and
// name. The connectors module's identity service (proxy 1 of module 60)
// creates the sessions. The order of the operations is the table other
// modules call through; never reorder them.
#pragma once

#include "base/abi/IObjetBase.h"

template <typename T>
class CXYString;

class CXError;
class IAppelMethode;
class IObjetComposante;
class IVM;

class IFacebookSession : public IInterfaceObjetBase {
public:
    // 0-5: vAddRef, vRelease, vpiGetObjetBase, vbDisponible and the two
    // empty operations of IInterfaceObjetBase.
    // 6: the session's component interface, without a reference.
    virtual IObjetComposante* vpiGetIObjetComposanteDirect() = 0;
    // 7: 2.
    virtual int vnGetVersion_IFacebookSession() { return 2; }
    // 8: the application's id and secret, and the permissions "email" and
    // "public_profile"; true when both permissions were set.
    virtual bool vbSetID(IVM* piVM, const wchar_t* pszID, const wchar_t* pszSecret, CXError* pclErreur) = 0;
    // 9: the synchronous opening.
    virtual bool vbOuvreSession_OBSOLETE(IVM* piVM, CXError* pclErreur) = 0;
    // 10: removes the saved connection and empties the token.
    virtual void vFermeSession(IVM* piVM, CXError* pclErreur) = 0;
    // 11, 12: the user's "email" and "name"; false when the error object
    // holds an error afterwards.
    virtual bool vbGetEmail(CXYString<wchar_t>& sSortie, IVM* piVM, CXError* pclErreur) = 0;
    virtual bool vbGetNom(CXYString<wchar_t>& sSortie, IVM* piVM, CXError* pclErreur) = 0;
    // 13: without a procedure the synchronous opening; with one the
    // asynchronous opening (true while the error object holds no error).
    virtual bool vbOuvreSession(IVM* piVM, CXError* pclErreur, IAppelMethode* piProcedure) = 0;

protected:
    ~IFacebookSession() = default;
};
