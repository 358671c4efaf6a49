// What the test modules' entry code has in common: a component descriptor
// with the fields every test module fills the same way, and its
// registration when the module is loaded.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/component/KLLComposante.h"

// A descriptor of this module (KV_MODULE_NUMBER) over its function table,
// texts (description and help), name block and factory; the module adds
// its constants and variables.
template <size_t nNbFonction, size_t nTailleBlocNom>
STKLComposante stComposanteTest(const wchar_t* const* ppszTexte, const STKLFonction (&astFonctions)[nNbFonction],
                                const char (&szBlocNom)[nTailleBlocNom], PFN_KLLFactory pfnFactory) {
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.ppszDescription = ppszTexte;
    d.ppszAide = ppszTexte;
    d.pstFonctions = astFonctions;
    d.pbyBlocNom = reinterpret_cast<const uint8_t*>(szBlocNom);
    d.pfnFactory = pfnFactory;
    d.nModule = KV_MODULE_NUMBER;
    d.nDeux = 2;
    d.nGenere1 = 4;
    d.nGenere2 = 1;
    d.nNbFonction = static_cast<int32_t>(nNbFonction);
    d.nTailleBlocNom = static_cast<int32_t>(nTailleBlocNom);
    d.nSeize = 16;
    return d;
}

// Links a descriptor into the module's list as the module loads.
struct CEnregistreComposante {
    explicit CEnregistreComposante(STKLComposante* pstDescripteur) { KLL_EnregistreComposante(pstDescripteur); }
};
