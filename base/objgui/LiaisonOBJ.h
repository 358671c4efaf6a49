// The binding of a module to the GUI objects module, shared by every module
// that uses it (bar codes, connectors, replication): the GUI module's gate
// ("ObjGate", proxy 18 of module 1), obtained once per module and counted,
// the registration of the module with the gate and the check of the GUI
// module's version, and the gate's application object on demand. Each module
// describes itself (file name, version, messages) in an STModuleOBJ.
#pragma once

class CXError;
class ILibShop;
class IObjGate;
class IObjetApplicationOBJ;
struct _stMyModuleInfo;

struct STModuleOBJ {
    // The module's information record: its messages 28567 (the GUI module is
    // too old) and 28117 (the gate refused the module) are reported.
    const _stMyModuleInfo* pstInfo;
    const wchar_t* pszFichier;     // the module's file name
    const wchar_t* pszVersion;     // the module's version
    const wchar_t* pszFichierOBJ;  // the GUI module's file name, for the messages
    const wchar_t* pszVersionMin;  // the lowest GUI module version accepted ("9.00A")
};

// Messages of the registration (the same numbers in every module).
constexpr unsigned OBJMSG_VERSION_OBJ = 28567;
constexpr unsigned OBJMSG_REFUSE = 28117;

// Binds the module to the GUI module. Counted: a call after the first only
// answers whether the gate is held. The first asks the library shop for the
// gate and the GUI module's library handle, then registers (_OBJ_PostInit).
// False when the running product does not use the GUI module, when there is
// no gate, or when the registration fails (the error then says why).
bool OBJ_bInit(ILibShop* piLibShop, CXError* pclErreur, const STModuleOBJ& stModule);
// Registers the module with the gate already obtained: the gate must accept
// the module's file and version, and the GUI module must be at least
// pszVersionMin; the library shop is then handed to the gate. Otherwise
// message 28567 or 28117 at error level 3 (when an error is given) and false.
bool _OBJ_PostInit(ILibShop* piLibShop, CXError* pclErreur, void* hModuleOBJ, const STModuleOBJ& stModule);
// Uncounts OBJ_bInit; the last call releases the gate and forgets it.
void OBJ_Term();

// The gate held, or null; the GUI module's library handle.
IObjGate* OBJ_piGetGate();
void* OBJ_hGetModuleOBJ();

// The gate's application object on demand: when *ppObjet is null, binds
// the GUI module and asks the gate to create its object 0, kept in
// *ppObjet. True when an object is held.
bool bInitialiseOBJ(ILibShop* piLibShop, CXError* pclErreur, const STModuleOBJ& stModule,
                    IObjetApplicationOBJ** ppObjet);
