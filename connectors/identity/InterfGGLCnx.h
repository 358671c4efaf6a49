// An identification in progress: the client identifier and secret, the
// authorisation address, the processing of the redirect that comes back,
// the redirect address, the mode and the application's procedure. The
// generic OAuth 2 client, the Facebook connection and the Google connection
// implement it; the browser step and the application's compiled code (the
// hidden function __AppelInterfaceGGL__) drive it. Compiled code reaches
// only the identifications registered with
// CComposanteGGL::s_EnregistreInterface: an implementation registers itself
// before its address is handed out and withdraws (s_RetireInterface) before
// it is destroyed.
#pragma once

#include "base/strings/kldstr.h"

class CXError;
class IAppelMethode;
class CInterfGGLOAuth2;

class IInterfGGLCnx {
public:
    // 1: only the authorisation code is wanted.
    enum EMode : int { eMODE_TOKEN = 0, eMODE_CODE = 1 };

    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual CXYString<wchar_t> sGetClientID() = 0;
    virtual CXYString<wchar_t> sGetClientSecret() = 0;
    virtual bool bGetParNavigateur() = 0;
    virtual CXYString<wchar_t> sGetURLLogin() = 0;
    virtual bool bProcessRedirectionHTTP(const CXYString<wchar_t>& sPremier, const CXYString<wchar_t>& sSecond,
                                         CXError* pclErreur) = 0;
    virtual CXYString<wchar_t> sGetURLRedirection() = 0;
    virtual void vSetMode(EMode eMode) = 0;
    virtual void vSetCallback(IAppelMethode* piProcedure) = 0;
    virtual IAppelMethode* vpiGetCallback() = 0;
    virtual CInterfGGLOAuth2* pclCastTo_CInterfGGLOAuth2() { return nullptr; }

protected:
    virtual ~IInterfGGLCnx() = default;
};
