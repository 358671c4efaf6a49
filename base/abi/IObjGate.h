// The gate of the GUI objects module ("ObjGate", proxy 18 of module 1): the
// door through which the virtual machine and the other modules read and
// write properties of windows and controls by number, check versions
// against the GUI module, create its objects by type id and obtain a few of
// its services. The slot order below is a calling contract shared with the
// modules compiled elsewhere; objects pass as the GUI module's own object
// pointers (void* here: the other modules never look inside).
#pragma once
#include <cstddef>

class CAny;
class CObjet;
class CXError;
class CTString;
class ILibShop;

// The gate's version record for a module file: the GUI module's own
// version and the lowest version it requires of that file, two texts of 18
// characters (terminated within them).
struct STVersionDLL {
    wchar_t szVersionObj[18];
    wchar_t szVersionRequise[18];
};
static_assert(sizeof(STVersionDLL) == 144);
static_assert(offsetof(STVersionDLL, szVersionRequise) == 72);

// The record of a trace window request: only its output word (at byte 32)
// is written by the gate.
struct STInitTrace {
    unsigned char abyEntree[32];
    int nSortie;
    int nReserve;
};
static_assert(sizeof(STInitTrace) == 40);
static_assert(offsetof(STInitTrace, nSortie) == 32);

// The creation record of an image editor control (not available on this
// platform: the gate never creates one).
struct STCreationEditeurImage {
    void* pParent;
    int nX;
    int nY;
    int nLargeur;
    int nHauteur;
    int nOptions;
    int nReserve;
};
static_assert(sizeof(STCreationEditeurImage) == 32);

// The GUI module's application object (object 0 of the gate), as the other
// modules hold it: the interface of its aggregate, whose order belongs to
// the GUI module (gui/application/Exe.h, IExe). Only what other modules call
// is named here, at its slot; the fillers between keep the positions and are
// never called.
#define KV_APP_R(n) virtual void IObjetApplicationOBJReserved##n() {}
class IObjetApplicationOBJ {
public:
    virtual void DestroyAgregat() = 0;       // 0: the GUI module's own
    virtual int AddRef() = 0;                // 1: the new count
    virtual int Release() = 0;               // 2: the new count; 0 frees the object
    virtual CObjet* pclGetObjet() = 0;       // 3: the object behind, for the GUI module only
    KV_APP_R(4) KV_APP_R(5) KV_APP_R(6) KV_APP_R(7) KV_APP_R(8) KV_APP_R(9) KV_APP_R(10) KV_APP_R(11)
    KV_APP_R(12) KV_APP_R(13) KV_APP_R(14) KV_APP_R(15) KV_APP_R(16) KV_APP_R(17) KV_APP_R(18) KV_APP_R(19)
    KV_APP_R(20) KV_APP_R(21) KV_APP_R(22) KV_APP_R(23) KV_APP_R(24) KV_APP_R(25) KV_APP_R(26) KV_APP_R(27)
    KV_APP_R(28) KV_APP_R(29) KV_APP_R(30) KV_APP_R(31) KV_APP_R(32) KV_APP_R(33) KV_APP_R(34) KV_APP_R(35)
    KV_APP_R(36) KV_APP_R(37) KV_APP_R(38) KV_APP_R(39) KV_APP_R(40)
    virtual void SablierVrai() = 0;          // 41: shows the busy cursor (nested)
    virtual void SablierFaux() = 0;          // 42: one level off; the last takes it away

    static constexpr int SLOT_SABLIER_VRAI = 41;
    static constexpr int SLOT_SABLIER_FAUX = 42;

protected:
    ~IObjetApplicationOBJ() = default;
};
#undef KV_APP_R

class IObjGate {
public:
    // 0: frees the gate (each query of proxy 18 gives a new one).
    virtual void Release() = 0;
    // 1: a new object of the control factory by type id (0: the application
    // object), through *ppObjet; 0 when it cannot be made.
    virtual int bCree(int nType, void** ppObjet, CXError* pclErreur) = 0;
    // 2: destroys an object of the module.
    virtual void Delete(void* pObjet) = 0;
    // 3, 4: the property's accessors called directly; their exceptions pass.
    virtual void xSetPropriete(void* pObjet, int nPropriete, const CAny& clValeur) = 0;
    virtual CAny xGetPropriete(void* pObjet, int nPropriete) = 0;
    // 5: the GUI module's version text.
    virtual const wchar_t* pszGetModuleVersion() = 0;
    // 6: accepts (1) or refuses (0) a module file in its version.
    virtual int bCheckVersion(const wchar_t* pszFichier, const wchar_t* pszVersion) = 0;
    // 7: hands the library shop of the calling module to the GUI module.
    virtual void GivLibShop(ILibShop* piLibShop) = 0;
    // 8: closes every window and releases the application object.
    virtual void Terminate() = 0;
    // 9: the version record the gate holds for a module file.
    virtual void GetInfoVersion(const wchar_t* pszFichier, STVersionDLL* pstVersion) = 0;
    // 10, 11: a property written or read by number: 1, or 0 with the error
    // filled (when given).
    virtual int bSetPropriete(void* pObjet, int nPropriete, const CAny& clValeur, CXError* pclErreur) = 0;
    virtual int bGetPropriete(void* pObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur) = 0;
    // 12: an object found by name, in a context object or in the application.
    virtual void* pclGetObjectFromName(const wchar_t* pszNom, void* pContexte) = 0;
    // 13: the interface aggregate of a type id, of pObjet or of a new object.
    virtual int bCreeInterface(int nType, void** ppInterface, void* pObjet) = 0;
    // 14: whether an object type offers the property (access kinds a and b).
    virtual int bPropAvailable(int nType, int nPropriete, int bA, int bB) = 0;
    // 15: the number of properties.
    virtual int nGetNbProp() = 0;
    // 16: a property's name (12 with bVariante12, else 9); never null.
    virtual const wchar_t* pszGetNomProp_OBSOLETE(int nPropriete, int bVariante12) = 0;
    // 17 to 20: the trace window, not on this platform.
    virtual int bOuvreFenTrace(const wchar_t* pszTitre, STInitTrace* pstInit) = 0;
    virtual void AjouteLigneFenTrace(const wchar_t* pszLigne) = 0;
    virtual void FermeFenTrace() = 0;
    virtual void xGetPropriete_Editeur(void* pObjet, int nPropriete, CAny* pclValeur) = 0;
    // 21: the application's drawer of image controls, or null.
    virtual void* vpiGetDessinChampImage() = 0;
    // 22: a new file selector (an ISelecteurFichier*, ISelecteurFichier.h)
    // with one reference, or null.
    virtual void* vpiSelecteurFichier() = 0;
    // 23: the object of a native window handle; null on this platform.
    virtual void* vpiGetObjetAPCodeOBJFromHwnd(void* hWnd) = 0;
    // 24: a property's name in a language into *pclNom; 0 only when no name
    // came back.
    virtual int bGetNomProp(int nPropriete, int eLangue, CTString* pclNom) = 0;
    // 25: takes and drops one reference, which frees an object nobody holds.
    virtual void LibereSiObjetTemp(void* pObjet) = 0;
    // 26: the access bit asked of a property for an object type.
    virtual int bPropAvailableEx(int nType, int nPropriete, int bA, int bB, int nFlag) = 0;
    // 27: the address of the application object's pointer.
    virtual void* InitFenTraceSiTalmek(ILibShop* piLibShop) = 0;
    // 28 to 32: image editor, system timer and the other services.
    virtual void* vpiCreeChampEditeurImage_OBSOLETE(void* pParent, int nX, int nY, int nLargeur, int nHauteur) = 0;
    virtual void* vpiCreeSystemTimer() = 0;
    virtual void* vpiCreeChampEditeurImage(const STCreationEditeurImage* pstCreation) = 0;
    virtual void* vpiGetFaaExportSecurite() = 0;
    virtual void* vpiGetInfoSimulateurMobile() = 0;

protected:
    ~IObjGate() = default;
};

// Numbers of the gate in the library shop.
constexpr int OBJGATE_PROXY = 18;
constexpr int OBJGATE_COMPOSANTE = 1;
constexpr const wchar_t* OBJGATE_NOM = L"ObjGate";
