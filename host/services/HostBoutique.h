// The library shop of the stand-in virtual machine: a registry of services
// (by proxy or interface number, component number and name, with a version)
// and of modules by number, whose own pQueryProxy answers what no service
// answers. Tests withdraw services to reach the paths where one is missing,
// and read the log of queries (numbers, versions and names asked). Also the
// global factory's types by their reference text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ILibShop;

namespace kvhost {

// Error the shop reports on a versioned query whose service is older than
// the caller's compatible-since version (values: the service's version and
// the compatible-since version asked).
constexpr int ERR_VM_VERSION_SERVICE = 120;

// Answers a query for a registered service (the pointer handed to the caller).
using FournisseurService = std::function<void*()>;
// A module's own query by proxy number.
using QueryModule = std::function<void*(int nProxy)>;

// The two forms of query reach two registers: proxies (plain query: proxy,
// component, name) and interfaces (versioned query: interface, component,
// version, compatible-since version, name, asking module).
enum class EFormeService { Proxy, Interface };

// Registers (or replaces) a service; an empty name accepts any name asked.
void AjouteService(EFormeService eForme, int nNumero, int nComposante, const std::wstring& sNom, int nVersion,
                   FournisseurService fournisseur);
// Withdraws a service (true) or puts it back (false); a withdrawn service is
// neither answered nor handed on to its module.
void RetireService(EFormeService eForme, int nNumero, int nComposante, bool bRetire = true);
void SupprimeService(EFormeService eForme, int nNumero, int nComposante);

// Registers a module by number: both forms of query for that component that
// no service answers go to its query by number. Null removes it.
void AjouteModuleBoutique(int nComposante, QueryModule query);
// ---- A component whose module is reported missing ----
// The error code of a query for such a component.
constexpr int ERR_MODULE_ABSENT = 140;
// While set, every plain query for the component answers null, with an error
// naming the component and the service (what a shop that cannot load the
// module reports), whatever is registered; false puts it back.
void SetModuleAbsentBoutique(int nComposante, bool bAbsent = true);

struct CRequeteBoutique {
    bool bVersionnee = false;
    int nProxy = 0;
    int nComposante = 0;
    int nVersion = 0;          // versioned queries only
    int nCompatSince = 0;
    int nModuleAppelant = 0;
    std::wstring sNom;
    bool bRepondue = false;
    // The keyed query (slot 7): the key given; nProxy stays 0. It answers
    // the persistence service (HostPersistance.h) to the virtual machine's
    // key, component 1 (the GUI module), 6 (the charts module) or 60 (the
    // connectors module) and the name "Persistance".
    bool bParCle = false;
    intptr_t nCle = 0;
};
std::vector<CRequeteBoutique> RequetesBoutique();
void EffaceRequetesBoutique();

// The shop itself, as handed to modules.
ILibShop* Boutique();
// The handle the shop gives for a component (its slot 10); null removes it.
void SetLibrairieBoutique(int nComposante, void* hLibrairie);
// The text the shop gives about a component (its slot 11); empty by default.
void SetTexteModuleBoutique(int nComposante, const std::wstring& sTexte);

// ---- Types of the global factory, by reference text ----
// The stand-in for the HTTP request type of module 10, registered from the
// start under "+:010:30:COM:httpRequête"; the painter's Image type
// (HostObjetImage.h) is registered from the start too.
struct CTypeHote {
    std::wstring sReference;
};
CTypeHote* TypeHTTPRequete();
void AjouteTypeGlobal(const std::wstring& sReference, void* pType);
void RetireTypeGlobal(const std::wstring& sReference);
// The type registered under the text, or null.
void* pTypeGlobal(const wchar_t* pszReference);

}  // namespace kvhost
