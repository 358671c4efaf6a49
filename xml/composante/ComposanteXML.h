// The XML module's component object (proxy 60) and the module-wide services
// the rest of the module reaches through it: the lifecycle of libxml2's
// settings and the services of the virtual machine (HTTP, data).
#pragma once
#include <cstdint>

#include "base/component/KLL.h"

class CGestionnaireXML;
class CKLBIN;
class IHTTP;
class IObjetComposante;
class IVMData;

class CComposanteXML final : public CKLLibrary {
public:
    CComposanteXML() = default;
    ~CComposanteXML() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 4; }

    // Counts the object; the first one puts the module-wide state in place.
    int bFinInit() override;
    // Uncounts the object; the last one releases the module-wide state of
    // the component objects (libxml2 itself stays configured: see Term).
    void TermCompo() override;

    // First initialisation of the library: configures libxml2.
    static int bInit();
    // Last termination of the library: cleans libxml2 up when no component
    // object is counted.
    static void Term();

    // The HTTP service, owned by the caller (s_LibereIHTTP); null with error
    // 40023 set when the shop has none and reported nothing.
    static IHTTP* s_piGetIHTTP(CXError* pclErreur);
    static void s_LibereIHTTP(IHTTP* piHTTP);
    // The virtual machine's data service, or null (no error reported).
    static IVMData* s_piGetIVMDataGlobal();
    static void s_LibereIVMData(IVMData*) {}

    // The XML manager (created on first demand; no reference for the caller).
    static CGestionnaireXML* s_pclGetGestionnaireXML();
    // Drops the module's reference on the manager.
    static void s_LibereGestionnaireXML();

    // ---- Web-service requests made without sending them ----
    // The language functions of the same names (CClientWS::s_SOAPPrepare,
    // CClientWS::s_piSOAPVersHTTP): the request's bytes, or a new HTTP
    // request object of the language filled with it.
    CKLBIN SOAPPrepare(const wchar_t* pszProcedure);
    IObjetComposante* SOAPVersHTTP(const wchar_t* pszProcedure);

    static uint32_t ms_dwComRefCount;
};

// The module's error codes.
enum : unsigned {
    XMLERR_ORIGINE_INCONNUE = 40022,   // a content source's unknown origin
    XMLERR_HTTP_INDISPONIBLE = 40023,
};
