// Fuzzes the readers of a control's text in the external-language wrapper:
// the text (UTF-16 code units, little endian) comes back from the virtual
// machine as user or event code left it. pRecupPTR must answer null unless
// the text is the exact form of an address handed out on the same context,
// and RecupTexteLong must stay inside its buffer for every size.
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "base/vmlink/LangageExterneFonctions.h"

namespace {
std::wstring gsTexte;
int gnCible = 0;
const wchar_t* Texte(STKLEContexte*) { return gsTexte.c_str(); }
int Lit(STKLEContexte*, const wchar_t*, int) { return 0; }
int Empile(STKLEContexte*, const void*, int) { return 0; }
int Ecrit(STKLEContexte*, const wchar_t*, int) { return 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > 1 << 12) return 0;
    gsTexte.clear();
    for (size_t i = 0; i + 1 < nTaille; i += 2) {
        const wchar_t c = wchar_t(pbyDonnees[i] | (pbyDonnees[i + 1] << 8));
        if (c) gsTexte += c;
    }
    kvle::CRegistrePTR registre;
    kvle::CPorteKLE p;
    p.pfnEmpile = Empile;
    p.pfnEcritPropElem = Ecrit;
    p.pfnLitPropElem = Lit;
    p.pfnValeurTexte = Texte;
    p.pRegistre = &registre;
    const std::wstring sRecu = gsTexte;
    kvle::AffichePTR(p, L"C", &gnCible);  // registers the one valid address
    gsTexte = sRecu;
    void* pAdresse = kvle::pRecupPTR(p, L"C");
    if (pAdresse && pAdresse != &gnCible) std::abort();
    if (!pAdresse) {
        wchar_t sz[32];
        std::swprintf(sz, 32, L"%p", static_cast<void*>(&gnCible));
        if (gsTexte == sz) std::abort();
    }
    for (size_t n : {size_t(0), size_t(1), size_t(2), gsTexte.size(), gsTexte.size() + 1}) {
        std::vector<wchar_t> buf(n + 1, L'#');
        kvle::RecupTexteLong(p, L"C", buf.data(), n);
        if (buf[n] != L'#') std::abort();
    }
    return 0;
}
