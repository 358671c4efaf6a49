// The module's gate (proxy 18): the virtual machine and the other modules
// read and write properties of windows and controls by number through it,
// check versions against this module, create its objects by type id and
// obtain a few services. Objects pass as CObjetAPCodeOBJ pointers. The
// availability of a property and its names come from the module's language
// tables (its descriptor: the property table and the access matrix) and from
// the virtual machine's component information.
#pragma once
#include <cstdint>

#include "base/abi/IObjGate.h"

class CNomStandard;
class CObjetAPCodeOBJ;
struct STKLComposante;

// What the gate needs of the application object, which comes with the
// window code and sets itself here (CObjGate::s_SetApplication); until then
// the gate answers as a module without one.
class IApplicationGate {
public:
    // The object of a standard name in the application, or null.
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) = 0;
    // Keeps the first library shop handed to it.
    virtual void vGivLibShop(ILibShop* piLibShop) = 0;
    // Closes every window of the application.
    virtual void vFermeTout() = 0;
    // Drops the gate's reference on the application object.
    virtual void vRelease() = 0;
    virtual void* vpiCreeSystemTimer() = 0;
    virtual void* vpiGetDessinChampImage() = 0;

protected:
    ~IApplicationGate() = default;
};

class CObjGate final : public IObjGate {
public:
    // The module's version text.
    static constexpr const wchar_t* kVERSION_MODULE = L"25.0.462.18";
    // Object types in the access matrix.
    static constexpr int kNB_TYPE_OBJET = 134;

    void Release() override { delete this; }
    int bCree(int nType, void** ppObjet, CXError* pclErreur) override;
    void Delete(void* pObjet) override;
    void xSetPropriete(void* pObjet, int nPropriete, const CAny& clValeur) override;
    CAny xGetPropriete(void* pObjet, int nPropriete) override;
    const wchar_t* pszGetModuleVersion() override { return kVERSION_MODULE; }
    int bCheckVersion(const wchar_t* pszFichier, const wchar_t* pszVersion) override;
    void GivLibShop(ILibShop* piLibShop) override;
    void Terminate() override;
    void GetInfoVersion(const wchar_t* pszFichier, STVersionDLL* pstVersion) override;
    int bSetPropriete(void* pObjet, int nPropriete, const CAny& clValeur, CXError* pclErreur) override;
    int bGetPropriete(void* pObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur) override;
    void* pclGetObjectFromName(const wchar_t* pszNom, void* pContexte) override;
    int bCreeInterface(int nType, void** ppInterface, void* pObjet) override;
    int bPropAvailable(int nType, int nPropriete, int bA, int bB) override {
        return bPropAvailableEx(nType, nPropriete, bA, bB, 0);
    }
    int nGetNbProp() override { return nGetNbPropObj(); }
    const wchar_t* pszGetNomProp_OBSOLETE(int nPropriete, int bVariante12) override;
    // The trace window does not exist on this platform.
    int bOuvreFenTrace(const wchar_t*, STInitTrace*) override { return 0; }
    void AjouteLigneFenTrace(const wchar_t*) override {}
    void FermeFenTrace() override {}
    void xGetPropriete_Editeur(void*, int, CAny*) override {}
    void* vpiGetDessinChampImage() override;
    // A new Qt file selector (CSelecteurFichierQT) as an ISelecteurFichier*,
    // with one reference for the caller.
    void* vpiSelecteurFichier() override;
    void* vpiGetObjetAPCodeOBJFromHwnd(void*) override { return nullptr; }
    int bGetNomProp(int nPropriete, int eLangue, CTString* pclNom) override;
    void LibereSiObjetTemp(void* pObjet) override;
    int bPropAvailableEx(int nType, int nPropriete, int bA, int bB, int nFlag) override;
    void* InitFenTraceSiTalmek(ILibShop* piLibShop) override;
    void* vpiCreeChampEditeurImage_OBSOLETE(void* pParent, int nX, int nY, int nLargeur, int nHauteur) override;
    void* vpiCreeSystemTimer() override;
    void* vpiCreeChampEditeurImage(const STCreationEditeurImage*) override { return nullptr; }
    void* vpiGetFaaExportSecurite() override { return nullptr; }
    void* vpiGetInfoSimulateurMobile() override { return nullptr; }

    // ---- Properties by number ----
    static int nGetNbPropObj();
    // The access byte of the property for the object type; 0 out of range,
    // for a property hidden by its flags (bit 0, but for 183; both bits of
    // 0x2000200 when nFlag is set).
    static uint16_t wGetPropAvailable(int nType, int nPropriete, int nFlag);
    // The property's language type; 0 out of range.
    static uint16_t wGetTypeKLPropriete(int nPropriete);
    // Whether the property cannot be written at run time on that object.
    static bool _bPropEcritureExecInterdite(CObjetAPCodeOBJ* pclObjet, int nPropriete);

    // ---- Names ----
    // The name variant of a language: 9 for languages 2 and 8, 4 for 35, 12
    // otherwise.
    static int s_nVarianteLangue(int eLangue);
    // The property's name in a variant (12, 9 or 4) from the virtual
    // machine's component information: "" out of range or without it; null
    // when it gave no name.
    static const wchar_t* _spszGetNomPropLangW(int nPropriete, int nVariante);
    // The name in the framework language's variant ("" when none).
    static void GetNomPropLangInterne(int nPropriete, CTString& clNom);
    // The smallest property number whose name in variant 12, 9 or 4 equals
    // the text ignoring case; 0xFFFFFFFF when none.
    static uint32_t eGetNumPropFromName(const wchar_t* pszNom);

    // ---- Application and trace ----
    static void s_SetApplication(IApplicationGate* piApplication);
    static IApplicationGate* s_piApplication();
    // Clears the record's output word.
    static void _SetParamOutSelonFenTrace(int bTrace, STInitTrace* pstInit);

    // The language tables read: the descriptor of module 1 in the module's
    // list, or the one a test sets (null gives the list's back).
    static const STKLComposante* s_pstDescripteur();
    static void s_SetDescripteur(const STKLComposante* pst);

private:
    ~CObjGate() = default;
};

// A new gate, freed by its Release (the module's proxy 18).
IObjGate* OBJ_piCreeObjGate();
