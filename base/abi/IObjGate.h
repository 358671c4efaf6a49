// The gate of the GUI objects module ("ObjGate", proxy 18 of module 1): the
// door through which other modules register with the GUI module and create
// its objects. Slot order chosen once: the versioned root's six slots, then
// the gate's own operations.
#pragma once
#include "base/abi/VMServices.h"

class CXError;

// The gate's version record for a module file: the GUI module's own
// version and the lowest version it requires of that file, two texts of 18
// characters (terminated within them).
struct STVersionDLL {
    wchar_t szVersionObj[18];
    wchar_t szVersionRequise[18];
};

// The GUI module's application object (object 0 of the gate): counted, with
// a busy cursor that nests.
class IObjetApplicationOBJ {
public:
    virtual int AddRef() = 0;                // slot 0
    virtual int Release() = 0;               // slot 1
    virtual void DebutSablier() = 0;         // slot 2: shows the busy cursor (nested)
    virtual void FinSablier() = 0;           // slot 3

protected:
    ~IObjetApplicationOBJ() = default;
};

class IObjGate : public IStdVersion {
public:
    // Slot 6: accepts (1) or refuses (0) a module file in its version.
    virtual int bCheckVersion(const wchar_t* pszFichier, const wchar_t* pszVersion) = 0;
    // Slot 7: the GUI module's version text.
    virtual const wchar_t* pszGetModuleVersion() = 0;
    // Slot 8: hands the library shop of the calling module to the GUI module.
    virtual void GivLibShop(ILibShop* piLibShop) = 0;
    // Slot 9: the version record the gate holds for a module file.
    virtual void GetInfoVersion(const wchar_t* pszFichier, STVersionDLL* pstVersion) = 0;
    // Slot 10: creates the gate's object of that number (0: the application
    // object, a new reference for the caller); 0 with the error set when it
    // cannot.
    virtual int bCree(int nObjet, void** ppObjet, CXError* pclErreur) = 0;

protected:
    ~IObjGate() = default;
};

// Numbers of the gate in the library shop.
constexpr int OBJGATE_PROXY = 18;
constexpr int OBJGATE_COMPOSANTE = 1;
constexpr const wchar_t* OBJGATE_NOM = L"ObjGate";
