// The entry of a module: its component descriptor filled from the module's
// generated language tables, the module's policy of the base library put in
// force and the descriptor chained into the module's list as the library
// loads, and the exports every module answers alike. A module's Main.cpp
// expands KLL_DEFINE_ENTREE_MODULE once with its number, its module class,
// its tables and its policy, then adds the exports it answers otherwise.
#pragma once
#include <cstdint>

#include "base/component/KLLComposante.h"
#include "base/platform/PolitiqueModule.h"

// Three empty texts and the terminating null: the description and the help
// of a module whose tables carry none.
inline constexpr const wchar_t* gapszKLLTexteVide[] = {L"", L"", L"", nullptr};

// Every table the descriptor takes, with its count: the record of a module
// whose tables are not generated as a record of their own.
struct STKLTablesModule {
    const STKLFonction* pstFonctions = nullptr;
    int32_t nNbFonction = 0;
    const STKLConstante* pstConstantes = nullptr;
    int32_t nNbConstante = 0;
    const STKLVariable* pstVariables = nullptr;
    int32_t nNbVariable = 0;
    const char* const* ppszTypeRef = nullptr;
    int32_t nNbTypeRef = 0;
    const STKLOClasse* const* ppstClasses = nullptr;
    int32_t nNbClasse = 0;
    const STKLFonction* pstCallbacks = nullptr;
    int32_t nNbCallback = 0;
    const uint8_t* pbyBlocNom = nullptr;
    int32_t nTailleBlocNom = 0;
};

// Copies a table and its count from the tables record t into the descriptor
// d when the record has that table.
#define KLL_COPIE_TABLE(TABLE, NOMBRE)                                                              \
    if constexpr (requires { t.TABLE; }) {                                                          \
        d.TABLE = t.TABLE;                                                                          \
        d.NOMBRE = t.NOMBRE;                                                                        \
    }

// The descriptor of module nModule, with the generation numbers the
// development environment checks and the factory of its module object. Each
// table, and its count, is taken from the tables record when the record has
// it (the records of the modules differ: each carries exactly what its
// generator wrote); a table the record lacks stays null with a count of 0.
// The names block's length is the one actually packed, whatever size another
// packing had. The access table of the properties has one row per control
// kind.
template <typename T>
STKLComposante KLL_stDescripteurModule(int32_t nModule, int32_t nGenere1, int32_t nGenere2,
                                       PFN_KLLFactory pfnFactory, const T& t) {
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.pfnFactory = pfnFactory;
    d.nModule = nModule;
    d.nDeux = 2;
    d.nGenere1 = nGenere1;
    d.nGenere2 = nGenere2;
    d.nSeize = 16;
    d.ppszDescription = gapszKLLTexteVide;
    d.ppszAide = gapszKLLTexteVide;
    if constexpr (requires { t.ppszDescription; }) d.ppszDescription = t.ppszDescription;
    if constexpr (requires { t.ppszAide; }) d.ppszAide = t.ppszAide;
    KLL_COPIE_TABLE(pstFonctions, nNbFonction)
    KLL_COPIE_TABLE(pstConstantes, nNbConstante)
    KLL_COPIE_TABLE(pstVariables, nNbVariable)
    KLL_COPIE_TABLE(pstProprietes, nNbPropriete)
    KLL_COPIE_TABLE(ppstChamps, nNbChamp)
    KLL_COPIE_TABLE(ppszTypeRef, nNbTypeRef)
    KLL_COPIE_TABLE(ppstClasses, nNbClasse)
    KLL_COPIE_TABLE(pstCallbacks, nNbCallback)
    KLL_COPIE_TABLE(pbyBlocNom, nTailleBlocNom)
    if constexpr (requires { t.pbyAccesPropriete; }) {
        d.pbyAccesPropriete = t.pbyAccesPropriete;
        d.nNbLigneAcces = t.nNbChamp;
    }
    return d;
}
#undef KLL_COPIE_TABLE

// The module's policy of the base library (POLITIQUE names the function
// answering it), in force from the library's load on, before the virtual
// machine calls anything.
#define KLL_DEFINE_POLITIQUE_MODULE(N, POLITIQUE)                                                   \
    namespace {                                                                                     \
    struct CInstallePolitique##N {                                                                  \
        CInstallePolitique##N() { KV_InstallePolitiqueModule(POLITIQUE()); }                        \
    } gclPolitique##N;                                                                              \
    }

// The entry of module N (a number written out: it names the descriptor
// __KLL_COMPOSANTE<N>, its factory and the list head gpstListeComposante<N>):
// CLASSE is the module object's class, TABLES an expression giving its tables
// record, POLITIQUE the function answering its policy, GENERE1 and GENERE2
// the generation numbers. The descriptor is filled first, then the policy is
// put in force, then the descriptor is chained in front of the module's list
// (which InfoComposante reads), which then points to it.
#define KLL_DEFINE_ENTREE_MODULE(N, CLASSE, TABLES, POLITIQUE, GENERE1, GENERE2)                   \
    IKLLibrary* __KLL_COMPOSANTE_FACTORY_##N() { return new CLASSE(); }                            \
    STKLComposante* gpstListeComposante##N = nullptr;                                               \
    STKLComposante __KLL_COMPOSANTE##N =                                                            \
        KLL_stDescripteurModule(N, GENERE1, GENERE2, __KLL_COMPOSANTE_FACTORY_##N, TABLES);         \
    KLL_DEFINE_POLITIQUE_MODULE(N, POLITIQUE)                                                       \
    namespace {                                                                                     \
    struct CEnregistre##N {                                                                         \
        CEnregistre##N() {                                                                          \
            KLL_EnregistreComposante(&__KLL_COMPOSANTE##N);                                         \
            gpstListeComposante##N = gpstListeComposante;                                           \
        }                                                                                           \
    } gclEnregistre##N;                                                                             \
    }                                                                                               \
    KLL_DEFINE_COMMON_EXPORTS()
