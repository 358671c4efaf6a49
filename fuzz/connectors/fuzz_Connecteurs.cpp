// Fuzzes the two readers of outside data of the connectors module. The first
// byte chooses: bit 1 clear, the message lookup over an arbitrary buffer of
// message entries (the number asked in the second and third bytes, the
// buffer from the fourth byte on); bit 1 set, the cutting of a CR LF text
// into the elements of a mapped XML list (sFuzzTexteSelonPremierOctet: bit 0
// for wide characters).
//
// A lookup reads nothing outside its buffer (the buffer is a heap copy of
// exactly its size) and a text it finds lies inside it; every offset of the
// index lies inside the buffer, in increasing order. A cut text gives one
// element per piece, whose texts joined by CR LF give the text again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "base/resources/RessourceModule.h"
#include "base/strings/kldstr.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ResAnsi60.h"
#include "xml/lie/XmlObject.h"
#include "xml/lie/XmlObjectSimple.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

uint16_t wLit16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void FuzzMessages(const uint8_t* p, size_t n) {
    if (n < 3) return;
    const uint32_t nNumero = wLit16(p + 1);
    const size_t nTaille = n - 3;
    std::unique_ptr<uint8_t[]> pBuffer(new uint8_t[nTaille ? nTaille : 1]);
    if (nTaille) std::memcpy(pBuffer.get(), p + 3, nTaille);
    const uint8_t* const pDebut = nTaille ? pBuffer.get() : nullptr;
    const CResAnsi60::CLangue cl(pDebut, nTaille);
    const int nNb = cl.nGetNbEntree();
    Verifie(nNb >= 0);
    int64_t nPrecedent = -1;
    for (int i = 0; i <= nNb; ++i) {
        const int64_t o = cl.nGetOffset(i);
        Verifie(o > nPrecedent && static_cast<uint64_t>(o) <= nTaille);
        nPrecedent = o;
    }
    Verifie(cl.nGetOffset(-1) == -1 && cl.nGetOffset(nNb + 1) == -1);
    // The number asked, then the number of every entry walked.
    auto Cherche = [&](uint32_t nCherche) {
        STRessourceModule st{};
        st.nNumero = nCherche;
        if (!cl.bCherche(&st)) {
            Verifie(st.pbyDonnees == nullptr);
            return;
        }
        Verifie(pDebut && st.pbyDonnees >= pDebut && st.pbyDonnees + st.nTaille <= pDebut + nTaille);
        Verifie(st.nEncodage == RES_ENCODAGE_UTF8 || st.nEncodage == RES_ENCODAGE_UTF16LE);
    };
    Cherche(nNumero);
    Cherche(nNumero | 0x10000);  // above 16 bits: never found
    for (int i = 1; i < nNb && i < 64; ++i) Cherche(wLit16(pDebut + cl.nGetOffset(i) + 2));
}

void FuzzListe(const uint8_t* p, size_t n) {
    const std::wstring s = sFuzzTexteSelonPremierOctet(p, n);
    const CXYString<wchar_t> sTexte(s.c_str());
    CXmlObjectListe clListe("t");
    CComposanteGGL::s_ChaineRC2Liste(sTexte, &clListe, XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT);
    int nPieces = 0;
    if (!s.empty()) {
        nPieces = 1;
        for (size_t i = 0; (i = s.find(L"\r\n", i)) != std::wstring::npos; i += 2) ++nPieces;
    }
    Verifie(clListe.nGetNbElement() == nPieces);
    CXYString<wchar_t> sRetour;
    CComposanteGGL::s_Liste2ChaineRC(&clListe, sRetour);
    Verifie(std::wstring(sRetour.pszGet()) == s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    (void)gbServicesFuzz;
    if (n == 0) return 0;
    if (p[0] & 2)
        FuzzListe(p, n);
    else
        FuzzMessages(p, n);
    return 0;
}
