// The second test module as a client of the XML module's manager: it
// reaches it only through the library shop and the shared interfaces.
#include <cstring>
#include <string>

#include "base/abi/IGestionnaireXML.h"
#include "base/abi/IWriterPushXML.h"
#include "base/runtime/DLLExecution.h"
#include "host/tests/partage/TestXMLProxy.h"

namespace {

// Asks the shop at each call and keeps nothing, so each caller releases what it gets. Null when
// there is no shop.
IGestionnaireXML* piGestionnaire() {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    return piShop ? static_cast<IGestionnaireXML*>(
                        piShop->pQueryInterface(10, 4, 10, 1, L"GestionnaireXML", KV_MODULE_NUMBER, nullptr))
                  : nullptr;
}

// A null pointer must not reach std::string's constructor; the dash also tells an absent prefix or
// address from an empty one.
std::string S(const char* p) { return p ? p : "-"; }

// Turns the parser's events into text, one entry per callback in the order they come, so that a
// test can compare a whole parse with one string.
class CJournal final : public ICallbackParsingXML {
public:
    // An element a with neither prefix nor namespace gives "start -:a {-} 0".
    void vDebutElement(const char* n, const char* p, const char* u, int nNs, const char**) override {
        s += "start " + S(p) + ":" + S(n) + " {" + S(u) + "} " + std::to_string(nNs) + "\n";
    }
    void vFinElement(const char* n, const char* p, const char* u) override {
        s += "end " + S(p) + ":" + S(n) + " {" + S(u) + "}\n";
    }
    void vNamespace(const char* p, const char* u) override { s += "ns " + S(p) + "=" + S(u) + "\n"; }
    void vAttribut(const char* n, const char* p, const char* u, const char* v) override {
        s += "attr " + S(p) + ":" + S(n) + " {" + S(u) + "}=" + v + "\n";
    }
    // The length comes from n; the text is not assumed to end with a zero.
    void vCaracteres(const char* p, int n) override { s += "text " + std::string(p, static_cast<size_t>(n)) + "\n"; }
    void vErreur(const wchar_t*) override { s += "error\n"; }
    void vAvertissement(const wchar_t*) override { s += "warning\n"; }
    std::string s;
};

class CSortie final : public ICallbackSauvegardeXML {
public:
    int nEcrit(const char* p, int n) override {
        s.append(p, static_cast<size_t>(n));
        return n;
    }
    std::string s;
};

// Returns the full length even when the copy is cut, so a caller can see that its buffer was
// short: "abcdef" into 4 bytes stores "abc" and returns 6. With no capacity nothing is written.
int nCopie(const std::string& s, char* psz, int nCapacite) {
    if (nCapacite <= 0) return static_cast<int>(s.size());
    const size_t n = std::min(s.size(), static_cast<size_t>(nCapacite - 1));
    std::memcpy(psz, s.data(), n);
    psz[n] = '\0';
    return static_cast<int>(s.size());
}

// Returns -1 without a manager, else 1 or 0 for the parse. The journal is copied in both cases, so
// a failed parse still shows the events that came before the failure.
int nParse(const char* pData, unsigned nTaille, unsigned nOptions, char* pszJournal, int nCapacite) {
    IGestionnaireXML* pi = piGestionnaire();
    if (!pi) return -1;
    CJournal clJournal;
    // The parser takes a writable buffer, so it works on a copy and the caller's constant data
    // stays untouched.
    std::string sTexte(pData, nTaille);
    const bool b = pi->bParseDocumentXML(reinterpret_cast<unsigned char*>(sTexte.data()), nTaille, &clJournal,
                                         nOptions, nullptr);
    pi->Release();
    nCopie(clJournal.s, pszJournal, nCapacite);
    return b ? 1 : 0;
}

int nEcrit(char* pszSortie, int nCapacite) {
    IGestionnaireXML* pi = piGestionnaire();
    if (!pi) return -1;
    CSortie clSortie;
    // The writer sends its output to clSortie, which must therefore outlive it. The manager is
    // released at once; the writer has its own release below.
    IWriterPushXML* w = pi->piGetWriterPushXML(clSortie);
    pi->Release();
    if (!w) return -1;
    // The chain stops at the first call that fails. Both elements are still open when the document
    // is ended, which puts that case to the writer as well.
    const bool b = w->vbEcritDebutDocument("UTF-8", nullptr, "1.0", IWriterPushXML::eModeStandAlone_Non) &&
                   w->vbEcritDebutBalise("commande", nullptr, "c", "urn:commande") &&
                   w->vbEcritDeclarationNamespace("x", "urn:x", nullptr) &&
                   w->vbEcritAttribut("id", "42", nullptr, nullptr, nullptr) &&
                   w->vbEcritValeur(L"caf\u00e9 & th\u00e9", nullptr) && w->vbEcritCommentaire(L"fin", nullptr) &&
                   w->vbEcritDebutBalise("ouvert", nullptr, nullptr, nullptr) && w->vbEcritFinDocument(nullptr);
    // Reached after a failed chain too, and before the collected output is read.
    w->vRelease();
    return b ? nCopie(clSortie.s, pszSortie, nCapacite) : -1;
}

const STTestXML gstTestXML = {nParse, nEcrit};

}  // namespace

const STTestXML* pstGetTestXML() { return &gstTestXML; }
