// kvrun: loads a module as the virtual machine does.
//   kvrun <module.so>                      prints the component descriptor
//   kvrun <module.so> <function> [args...] calls a language function; an
//                                          integer argument (decimal, or 0x hex)
//                                          must fit its parameter's type
#include <cstdio>
#include <string>
#include <vector>

#include "host/driver/ModuleHost.h"

using namespace kvhost;

namespace {

void Decrit(const CModule& m) {
    const STKLComposante* d = m.Descripteur();
    if (!d) {
        std::printf("no component descriptor\n");
        return;
    }
    std::printf("module %d: %d functions, %d constants, %d variables, %d properties, %d control types, "
                "%d type references, %d classes, %d callbacks\n",
                d->nModule, d->nNbFonction, d->nNbConstante, d->nNbVariable, d->nNbPropriete, d->nNbChamp,
                d->nNbTypeRef, d->nNbClasse, d->nNbCallback);
    for (const CFonctionInfo& f : m.Fonctions()) {
        for (size_t s = 0; s < f.syntaxes.size(); ++s) {
            const CSyntaxeInfo& sx = f.syntaxes[s];
            std::printf("  function %u %s, syntax %zu:", f.nElement, f.sNom.c_str(), s);
            for (size_t k = 1; k < sx.signature.size(); ++k) std::printf(" 0x%X", sx.signature[k]);
            std::printf(" -> 0x%X\n", sx.signature.empty() ? 0 : sx.signature[0]);
        }
    }
    std::vector<CElementInfo> noms = LitBlocNom(d);
    auto nom = [&](char genre, uint32_t element) {
        for (const CElementInfo& e : noms)
            if (e.cGenre == genre && e.nElement == element) return e.sNom;
        return std::string("?");
    };
    for (int i = 0; i < d->nNbConstante; ++i) {
        const STKLConstante& c = d->pstConstantes[i];
        std::printf("  constant %u %s = %llu (type 0x%X)\n", c.nElement, nom('C', c.nElement).c_str(),
                    static_cast<unsigned long long>(c.nValeur), (c.nTypeWord >> 8) & 0xFF);
    }
    for (int i = 0; i < d->nNbVariable; ++i) {
        const STKLVariable& v = d->pstVariables[i];
        std::printf("  variable %u %s (type 0x%X)\n", v.nElement, nom('V', v.nElement).c_str(), v.nType);
    }
}

void Affiche(const CHostResultat& r) {
    switch (r.nCode & 0xFFFF) {
        case 0: std::printf("(no result)\n"); break;
        case 1: std::printf("%s\n", r.nEntier ? "Vrai" : "Faux"); break;
        case 12: std::printf("%.17g\n", r.dReel); break;
        case 121:
        case 130: std::printf("%s\n", sVersUTF8(r.sTexte).c_str()); break;
        default: std::printf("%lld\n", static_cast<long long>(r.nEntier)); break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <module.so> [function [arguments...]]\n", argv[0]);
        return 2;
    }
    std::string erreur;
    std::unique_ptr<CModule> m = CModule::Charge(argv[1], erreur);
    if (!m) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], erreur.c_str());
        return 1;
    }
    if (argc == 2) {
        Decrit(*m);
        return 0;
    }
    std::vector<std::string> args(argv + 3, argv + argc);
    CHostResultat r;
    if (!m->bAppelle(argv[2], args, r, erreur)) {
        std::fprintf(stderr, "%s\n", erreur.c_str());
        return 1;
    }
    Affiche(r);
    return 0;
}
