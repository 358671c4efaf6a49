// The language functions on documents named by a string (XMLDocument,
// XMLTermine, the moves, searches, reads and changes, XMLLit and XMLEcrit)
// and the three functions on XML held as text (XMLExtraitChaine,
// XMLVersTexte, TexteVersXML).
//
// Every function with a document name looks the name up (error 40003 when
// absent) and works under the document's lock. Texts cross in the
// application's string mode: in modes 1 and 2 (ANSI compatibility) 8-bit
// arguments are read in the document's encoding and texts come back as
// 8-bit strings in that encoding; otherwise texts are wide strings.
#include <libxml/encoding.h>

#include <cstring>
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "base/text/xEmulUnicode.h"
#include "base/values/Any.h"
#include "xml/classique/ErreursClassiques.h"
#include "xml/classique/TableDocumentXML.h"
#include "xml/classique/TexteXML.h"

// Names the module whose error table holds the messages for the kXMLC_ERR codes; both forms of
// CAppel::Erreur pass it along.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// Result kinds given to nStockeResultat. The kind must agree with what the pointer designates: an
// int for the first two, a CAny for the third.
constexpr int kBOOLEEN = 1, kENTIER = 8, kVALEUR = 31;
// The information request of the virtual machine that answers its string mode.

using PContexte = std::shared_ptr<CXMLDocContexte>;

// The argument slot holds a pointer to the text, hence the double indirection. A missing array, a
// missing slot and a null text all give null.
const wchar_t* pszArg(void** pp, int i) { return pp && pp[i] ? *static_cast<const wchar_t* const*>(pp[i]) : nullptr; }
// An absent integer reads as 0, so functions whose default is another number test the argument
// count before calling this.
int nArg(void** pp, int i) { return pp && pp[i] ? *static_cast<const int*>(pp[i]) : 0; }
// A descriptor without data is treated like an absent argument, so callers have a single null case
// to handle.
const STManipAUB* pstArg(void** pp, int i) {
    const auto* p = pp ? static_cast<const STManipAUB*>(pp[i]) : nullptr;
    return p && p->pData ? p : nullptr;
}

unsigned nCodePageCourante() {
    const int n = STR_nGetCurrentCodePage();
    // Falls back on code page 1252 when the locale reports no usable number.
    return n > 0 ? static_cast<unsigned>(n) : 1252;
}

std::string sUTF8(const wchar_t* psz, size_t n) {
    if (!psz || n == 0) return std::string();
    // A first pass measures and a second one writes, so the buffer has the exact size. The length
    // is given in wide characters and no terminator is needed; a count of 0 or below gives an
    // empty string.
    const int nOctets = UTF8_nEncodedLength(psz, static_cast<int>(n));
    std::string s(static_cast<size_t>(nOctets > 0 ? nOctets : 0), '\0');
    if (nOctets > 0) UTF8_nEncode(psz, static_cast<int>(n), s.data(), nOctets);
    return s;
}
// Stops at the first zero character, unlike the form that takes a length.
std::string sUTF8(const wchar_t* psz) { return psz ? sUTF8(psz, std::wcslen(psz)) : std::string(); }
// The way back from sUTF8, with the same measuring pass before the decoding.
std::wstring sLarge(const std::string& s) {
    if (s.empty()) return std::wstring();
    const int n = UTF8_nDecodedLength(s.data(), static_cast<int>(s.size()));
    std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) UTF8_nDecode(s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}
// An 8-bit text of a code page to UTF-8.
std::string sUTF8DeCodePage(const char* p, size_t n, unsigned nCodePage) {
    if (!p || n == 0) return std::string();
    // 65001 is the number of UTF-8 itself, so the bytes are taken as they are, without conversion.
    if (nCodePage == 65001) return std::string(p, n);
    // Four bytes per source byte, the longest UTF-8 form of a character, plus one for the end: 10
    // bytes get a buffer of 41. The zero filling lets strlen find the end below, so the result
    // stops at the first zero byte.
    std::string s(n * 4 + 1, '\0');
    const int nOut = MultiByteToUTF8(nCodePage, p, static_cast<unsigned long>(n), s.data(),
                                     static_cast<unsigned long>(s.size()), 0);
    s.resize(nOut > 0 ? std::strlen(s.c_str()) : 0);
    return s;
}
// A wide text to the code page.
std::string sCodePage(const std::wstring& w, unsigned nCodePage) {
    // The conversion goes through UTF-8, which is also the final answer when the code page is
    // 65001.
    const std::string s = sUTF8(w.c_str(), w.size());
    if (nCodePage == 65001 || s.empty()) return s;
    // Room for two bytes per UTF-8 byte plus the end; as above, strlen on the zero-filled buffer
    // gives the final length.
    std::string r(s.size() * 2 + 1, '\0');
    const int n = UTF8ToMultiByte(nCodePage, s.data(), static_cast<unsigned long>(s.size()), r.data(),
                                  static_cast<unsigned long>(r.size()), 0, nullptr, nullptr);
    r.resize(n > 0 ? std::strlen(r.c_str()) : 0);
    return r;
}

// One call of a language function: its result slot, the module object that
// raises its error, the string mode.
class CAppel {
public:
    // An answer outside 1 to 3, or no virtual machine at all, leaves the string mode at its
    // initial 3. The cast requires that the library object really be a CKLLibrary.
    CAppel(STKLAppel* pst, IKLLibrary* piLib) : m_pst(pst), m_pLib(static_cast<CKLLibrary*>(piLib)) {
        IVM* piVM = pst ? pst->piVM : nullptr;
        if (piVM) {
            const intptr_t n = piVM->nGetInfo(IVM::INFO_MODE_CHAINE, 0, piVM);
            if (n >= 1 && n <= 3) m_nMode = static_cast<int>(n);
        }
    }
    // The error recorded during the call is raised here, after the result has been stored. The
    // functions declare their CAppel before the document and its lock, so both are released by the
    // time the error goes out. Keep that order of declaration.
    ~CAppel() {
        if (m_err.bEstErreur() && m_pLib) m_pLib->RaiseError(&m_err);
    }
    // Document methods write their errors into this same object, so they are raised at the end of
    // the call like those recorded by Erreur.
    CXError* Err() { return &m_err; }
    bool bAnsi() const { return m_nMode == 1 || m_nMode == 2; }
    int nMode() const { return m_nMode; }

    void Erreur(unsigned nCode, const std::wstring& s) {
        // The first error wins: a later one never replaces the cause already recorded.
        if (!m_err.bEstErreur()) m_err.SetUserError(&gstMyModuleInfo4, nCode, s.c_str());
    }
    void Erreur(unsigned nCode) {
        if (!m_err.bEstErreur()) m_err.SetUserError(&gstMyModuleInfo4, nCode);
    }

    // The pointer usually designates a local variable of the caller and is valid only during this
    // call. Without a virtual machine the result is dropped.
    void Stocke(const void* p, int nCode) {
        if (m_pst && m_pst->piVM) m_pst->piVM->nStockeResultat(m_pst->nSlotResultat, p, nCode);
    }
    // The language sees the value put in the result slot. The C++ return value is 0 whatever the
    // answer, here and in the other storing methods.
    int Booleen(bool b) {
        int n = b ? 1 : 0;
        Stocke(&n, kBOOLEEN);
        return 0;
    }
    int Entier(int n) {
        Stocke(&n, kENTIER);
        return 0;
    }
    int Valeur(const CAny& a) {
        Stocke(&a, kVALEUR);
        return 0;
    }
    int TexteW(const std::wstring& s, int nCode) {
        CXYString<wchar_t> x(s.c_str());
        Stocke(&x, nCode);
        return 0;
    }

    // The named document, or null after error 40003.
    PContexte Document(const wchar_t* pszNom) {
        // The shared pointer keeps the context alive for the whole call, even if another call
        // removes the name from the table meanwhile. The caller still has to take the document's
        // lock.
        PContexte p = CTableDocumentXML::s_Table().pclGetDocument(pszNom);
        if (!p) Erreur(kXMLC_ERR_NOM_INCONNU, pszNom ? pszNom : L"");
        return p;
    }
    // To be called with the lock held, so that the position cannot change between the test and the
    // work that follows.
    bool bPosition(CXMLDocContexte& d) {
        if (d.bAUnePositionCourante()) return true;
        Erreur(kXMLC_ERR_SANS_POSITION, d.sNom());
        return false;
    }

    // A text argument for the tree (UTF-8); false when absent. bOctets tells
    // that an 8-bit text went the ANSI way.
    bool bTexte(const STManipAUB* pst, CXMLDocContexte& d, std::string& s, bool* pbOctets = nullptr) const {
        // Cleared before anything else, so callers that ignore the result work with an empty text
        // when the argument is absent.
        s.clear();
        if (pbOctets) *pbOctets = false;
        if (!pst) return false;
        unsigned long n = 0;
        const unsigned char* p = pst->pbyGetContenuUtile(n);
        if (pst->nType == STManipAUB::TYPE_CHAINE_UNICODE) {
            // The length comes in bytes: with 4-byte wide characters, 12 bytes make 3 characters.
            s = sUTF8(reinterpret_cast<const wchar_t*>(p), n / sizeof(wchar_t));
            return true;
        }
        // In modes 1 and 2 the document does the conversion, and the flag tells bNomValide to have
        // the name checked as one that came from bytes.
        if (bAnsi()) {
            if (pbOctets) *pbOctets = true;
            d.Document().bEncodeVersXML_Compat(reinterpret_cast<const char*>(p), n, nCodePageCourante(), s);
            return true;
        }
        // An 8-bit text in mode 3 is read in the current code page, with no regard to the
        // document's encoding.
        s = sUTF8DeCodePage(reinterpret_cast<const char*>(p), n, nCodePageCourante());
        return true;
    }

    // A UTF-8 text of the tree as a language value.
    void VersValeur(CXMLDocContexte& d, const char* pszUTF8, CAny& a) const {
        const std::string s = pszUTF8 ? pszUTF8 : "";
        if (bAnsi()) {
            const char* pszEnc = d.Document().pszEncodage();
            // A document in UTF-16LE has no 8-bit form to offer, so even in modes 1 and 2 its
            // texts go on to the wide string below. A document with no named encoding stays on the
            // 8-bit way.
            const bool bUTF16 =
                pszEnc && xmlParseCharEncoding(pszEnc) == XML_CHAR_ENCODING_UTF16LE;
            if (!bUTF16) {
                std::string sOut;
                // An empty text is not sent to the decoder; it becomes an empty 8-bit string
                // directly.
                if (!s.empty()) d.Document().bDecodeXML_Compat(s.c_str(), sOut);
                a.__SetType(ANYTYPE_KLDSTRA);
                a.SetValueFromANSI(sOut.c_str(), static_cast<TAILLEANY>(sOut.size()));
                a.EffaceFlags();
                return;
            }
        }
        const std::wstring w = sLarge(s);
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetValueFromUNICODE(w.c_str());
        a.EffaceFlags();
    }
    int Texte(CXMLDocContexte& d, const std::string& sUTF8Texte) {
        CAny a;
        VersValeur(d, sUTF8Texte.c_str(), a);
        return Valeur(a);
    }
    // Depends on the string mode alone and needs no document, so it can answer when the lookup
    // itself has failed.
    int TexteVide() {
        CAny a;
        if (bAnsi()) {
            a.__SetType(ANYTYPE_KLDSTRA);
            a.SetValueFromANSI("");
        } else {
            a.__SetType(ANYTYPE_KLDSTRW);
            a.SetValueFromUNICODE(L"");
        }
        return Valeur(a);
    }

private:
    STKLAppel* m_pst;
    CKLLibrary* m_pLib;
    CXErrorModule m_err;
    // The mode kept when the virtual machine gives no usable answer: wide strings, and binary
    // strings from ConstruitChaine.
    int m_nMode = 3;
};

using Verrou = std::lock_guard<std::recursive_mutex>;

// ---- Creating a named document ----
bool bXMLDocument(CAppel& a, const wchar_t* pszNom, const unsigned char* p, size_t n, unsigned nOptions,
                  const char* pszEncodage = nullptr) {
    CTableDocumentXML& t = CTableDocumentXML::s_Table();
    // A name already in use is refused and the existing document is left untouched.
    if (t.pclGetDocument(pszNom)) {
        a.Erreur(kXMLC_ERR_NOM_EXISTANT, pszNom ? pszNom : L"");
        return false;
    }
    PContexte d = t.pclAjouteDocument(pszNom);
    // Taken before parsing, since the entry is already in the table and another call could find it
    // half loaded.
    Verrou v(d->Verrou());
    if (!d->bSetContenuXML(p, n, nOptions, pszEncodage)) {
        // Takes the entry back out, so the name is free again after a failed parse. The local
        // pointer still owns the context, and is declared before the lock, so the mutex is
        // unlocked before it can be destroyed.
        t.bSupprimeDocument(pszNom);
        a.Erreur(kXMLC_ERR_SOURCE_INVALIDE);
        return false;
    }
    // Places the document on its root. The answer is ignored, so having no root does not make the
    // creation fail.
    d->bXMLRacine();
    return !a.Err()->bEstErreur();
}

int XMLDocumentSource(STKLAppel* pst, IKLLibrary* piLib, void** pp, unsigned nOptions) {
    CAppel a(pst, piLib);
    const STManipAUB* pSource = pstArg(pp, 1);
    unsigned long n = 0;
    // Without a source the pointer stays null and the length 0, and bXMLDocument receives an empty
    // content.
    const unsigned char* p = pSource ? pSource->pbyGetContenuUtile(n) : nullptr;
    // A wide text holds 4-byte characters: named "UTF-32LE" (iconv reads
    // "UCS-4", which libxml2 would guess, as big-endian).
    const bool bLarge = pSource && pSource->nType == STManipAUB::TYPE_CHAINE_UNICODE;
    // Bit 4 is added to whatever options the caller gave: 3 becomes 7. For 8-bit sources no
    // encoding is named.
    return a.Booleen(bXMLDocument(a, pszArg(pp, 0), p, n, nOptions | 4, bLarge ? "UTF-32LE" : nullptr));
}

// ---- Common forms ----
template <typename F>
int Booleen(STKLAppel* pst, IKLLibrary* piLib, void** pp, bool bPosition, F f) {
    // The frame shared by most functions that answer yes or no: lookup, lock, position test if
    // asked for, then the work. Each early exit answers false with its error recorded, and the
    // work runs entirely under the lock.
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) return a.Booleen(false);
    Verrou v(d->Verrou());
    if (bPosition && !a.bPosition(*d)) return a.Booleen(false);
    return a.Booleen(f(a, *d));
}

// The same frame for functions that answer a text. A current position is required here, and a
// failure gives an empty text of the string mode's kind. The work must return UTF-8.
template <typename F>
int Nom(STKLAppel* pst, IKLLibrary* piLib, void** pp, F f) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) return a.TexteVide();
    Verrou v(d->Verrou());
    if (!a.bPosition(*d)) return a.TexteVide();
    return a.Texte(*d, f(*d));
}

// An element or attribute name argument, checked; false after error 40008.
bool bNomValide(CAppel& a, CXMLDocContexte& d, const STManipAUB* pst, std::string& sNom) {
    bool bOctets = false;
    // The result is ignored: an absent name becomes an empty one and is judged by the same
    // validity test as the others.
    a.bTexte(pst, d, sNom, &bOctets);
    if (CXMLDocContexte::s_bValideNomBalise(sNom.c_str(), bOctets ? 1 : 0)) return true;
    a.Erreur(kXMLC_ERR_NOM_INVALIDE, sLarge(sNom));
    return false;
}

int AjouteFils(STKLAppel* pst, IKLLibrary* piLib, void** pp, int nArgs) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) return a.Booleen(false);
    Verrou v(d->Verrou());
    // An empty document is let through without a position, so that its first element can be added.
    if (!d->bEstDocVide() && !a.bPosition(*d)) return a.Booleen(false);
    std::string sNom, sValeur;
    // The name is checked before the tree is touched, so a refused name leaves the document
    // unchanged.
    if (!bNomValide(a, *d, pstArg(pp, 1), sNom)) return a.Booleen(false);
    // nArgs counts the arguments of the language form, document name included, and slots beyond it
    // must not be read. With 4, the value and the move flag are read, while the literal flag keeps
    // its default of false.
    if (nArgs > 2) a.bTexte(pstArg(pp, 2), *d, sValeur);
    const bool bDeplace = nArgs > 3 && nArg(pp, 3) != 0;
    // Only the exact value 1 asks for literal text, whereas any nonzero value sets the move flag
    // above.
    const bool bLitteral = nArgs > 4 && nArg(pp, 4) == 1;
    return a.Booleen(d->bAjouteFils(sNom.c_str(), sValeur.c_str(), bDeplace, bLitteral));
}

int AjouteAttribut(STKLAppel* pst, IKLLibrary* piLib, void** pp, int nArgs) {
    // The position is required without the exception AjouteFils makes for an empty document.
    return Booleen(pst, piLib, pp, true, [&](CAppel& a, CXMLDocContexte& d) {
        std::string sNom, sValeur;
        if (!bNomValide(a, d, pstArg(pp, 1), sNom)) return false;
        if (nArgs > 2) a.bTexte(pstArg(pp, 2), d, sValeur);
        return d.bAjouteAttribut(sNom.c_str(), sValeur.c_str(), nArgs > 3 && nArg(pp, 3) != 0);
    });
}

int InsereElement(STKLAppel* pst, IKLLibrary* piLib, void** pp, int nArgs) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) return a.Booleen(false);
    Verrou v(d->Verrou());
    // As in AjouteFils, an empty document needs no current position.
    if (!d->bEstDocVide() && !a.bPosition(*d)) return a.Booleen(false);
    std::string sNom, sValeur;
    if (!bNomValide(a, *d, pstArg(pp, 1), sNom)) return a.Booleen(false);
    if (nArgs > 2) a.bTexte(pstArg(pp, 2), *d, sValeur);
    // The place is 2 when the caller gives none. An explicit 0 is passed on as it is.
    const int nOu = nArgs > 3 ? nArg(pp, 3) : 2;
    const bool bDeplace = nArgs > 4 && nArg(pp, 4) != 0;
    return a.Booleen(d->bInsereElement(sNom.c_str(), sValeur.c_str(), nOu, bDeplace));
}

int Donnee(STKLAppel* pst, IKLLibrary* piLib, void** pp, int nArgs) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) return a.TexteVide();
    Verrou v(d->Verrou());
    std::string sNom;
    // Without an attribute argument the name stays empty, and pszValeur receives an empty string,
    // not null.
    if (nArgs > 1) a.bTexte(pstArg(pp, 1), *d, sNom);
    const unsigned nComparaison = nArgs > 2 ? static_cast<unsigned>(nArg(pp, 2)) : 1;
    // There is no position test before this call; pszValeur gets the error object and can report a
    // failure itself.
    const char* psz = d->pszValeur(sNom.c_str(), nComparaison, a.Err());
    // Null and empty give the same answer, whose kind follows the string mode only, even for a
    // UTF-16LE document.
    if (!psz || !*psz) return a.TexteVide();
    return a.Texte(*d, psz);
}

int Recherche(STKLAppel* pst, IKLLibrary* piLib, void** pp, int nArgs) {
    return Booleen(pst, piLib, pp, false, [&](CAppel& a, CXMLDocContexte& d) {
        std::string sTexte;
        // An absent text is passed on as null, so the document can tell it from an empty one.
        const bool bTexte = a.bTexte(pstArg(pp, 1), d, sTexte);
        // The defaults 51 and 1 serve the shorter forms only. A 0 given explicitly is not replaced
        // by them.
        const unsigned nPortee = nArgs > 2 ? static_cast<unsigned>(nArg(pp, 2)) : 51;
        const unsigned nComparaison = nArgs > 3 ? static_cast<unsigned>(nArg(pp, 3)) : 1;
        return d.bXMLRecherche(bTexte ? sTexte.c_str() : nullptr, nPortee, nComparaison);
    });
}

int ConstruitChaine(STKLAppel* pst, IKLLibrary* piLib, void** pp, unsigned nOptions, int nEncodage) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    // Here a failure returns without storing anything in the result slot, unlike the functions
    // that answer false or an empty text.
    if (!d) return 0;
    Verrou v(d->Verrou());
    std::string s;
    // An empty output is treated like a failure: no result is stored.
    if (!d->bGetContenuDoc(s, nOptions, nEncodage, a.Err()) || s.empty()) return 0;
    CAny r;
    if (a.bAnsi()) {
        r.__SetType(ANYTYPE_KLDSTRA);
        r.SetValueFromANSI(s.data(), static_cast<TAILLEANY>(s.size()));
    } else if (a.nMode() == 3) {
        // Mode 3 hands the bytes over as a binary string with their length, because a document
        // written in UTF-16, for example, contains zero bytes.
        r.__SetType(ANYTYPE_KLBIN);
        r.SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
    } else {
        return 0;
    }
    return a.Valeur(r);
}

int Lit(STKLAppel* pst, IKLLibrary* piLib, void** pp, int nArgs) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) {
        // With no document the answer is an empty wide string, whatever the string mode.
        CAny x;
        x.__SetType(ANYTYPE_KLDSTRW);
        x.SetValueFromUNICODE(L"");
        return a.Valeur(x);
    }
    Verrou v(d->Verrou());
    // The default value, as a string of the string mode's kind.
    CAny r;
    const STManipAUB* pDefaut = nArgs > 2 ? pstArg(pp, 2) : nullptr;
    // The default value is prepared before the path is read, and used only if the read fails.
    if (pDefaut) {
        unsigned long n = 0;
        const unsigned char* p = pDefaut->pbyGetContenuUtile(n);
        const bool bLarge = pDefaut->nType == STManipAUB::TYPE_CHAINE_UNICODE;
        if (bLarge && !a.bAnsi()) {
            r.__SetType(ANYTYPE_KLDSTRW);
            // Copied through a wstring because the argument comes with a length in bytes and may
            // have no terminator; SetValueFromUNICODE is given a terminated text.
            r.SetValueFromUNICODE(std::wstring(reinterpret_cast<const wchar_t*>(p), n / sizeof(wchar_t)).c_str());
        } else if (bLarge) {
            // In modes 1 and 2 a wide default is brought to the current code page, so the answer
            // is an 8-bit string. An 8-bit default keeps its bytes in all modes.
            const std::string s8 = sCodePage(std::wstring(reinterpret_cast<const wchar_t*>(p), n / sizeof(wchar_t)),
                                             nCodePageCourante());
            r.__SetType(ANYTYPE_KLDSTRA);
            r.SetValueFromANSI(s8.c_str(), static_cast<TAILLEANY>(s8.size()));
        } else {
            r.__SetType(ANYTYPE_KLDSTRA);
            r.SetValueFromANSI(reinterpret_cast<const char*>(p), static_cast<TAILLEANY>(n));
        }
    } else if (a.bAnsi()) {
        r.__SetType(ANYTYPE_KLDSTRA);
        r.SetValueFromANSI("");
    } else {
        r.__SetType(ANYTYPE_KLDSTRW);
        r.SetValueFromUNICODE(L"");
    }
    std::string sChemin, sValeur;
    a.bTexte(pstArg(pp, 1), *d, sChemin);
    // On success the value goes through VersValeur and the default is discarded. On failure the
    // default is returned, and an error left by bXMLLit is still raised at the end of the call.
    if (d->bXMLLit(sChemin.c_str(), sValeur, a.Err())) {
        CAny t;
        a.VersValeur(*d, sValeur.c_str(), t);
        return a.Valeur(t);
    }
    r.EffaceFlags();
    return a.Valeur(r);
}

int ExtraitChaine(STKLAppel* pst, IKLLibrary* piLib, void** pp, int nOccurrence, unsigned nOptions) {
    CAppel a(pst, piLib);
    // Occurrences count from 1, so 0 or a negative number records error 40005 and gives an empty
    // text. No document or lock is involved: the function works on its two text arguments.
    if (nOccurrence < 1) {
        a.Erreur(kXMLC_ERR_OCCURRENCE);
        return a.TexteW(L"", 121);
    }
    const wchar_t* t = pszArg(pp, 0);
    const wchar_t* b = pszArg(pp, 1);
    return a.TexteW(kvxmlc::XMLExtraitChaine(t ? t : L"", b ? b : L"", nOccurrence, nOptions), 121);
}

}  // namespace

extern "C" {

// ---- XMLDocument(name [, source [, options]]) ----
int KLL_XMLDocument_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return XMLDocumentSource(pst, piLib, pp, 0); }
// The form with a name alone: it passes no content, and options 0 without the bit that
// XMLDocumentSource adds.
int KLL_XMLDocument_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    return a.Booleen(bXMLDocument(a, pszArg(pp, 0), nullptr, 0, 0));
}
int KLL_XMLDocument_2(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return XMLDocumentSource(pst, piLib, pp, static_cast<unsigned>(nArg(pp, 2)));
}

int KLL_XMLTermine_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    // Goes straight to the table without the lookup of Document, so error 40003 is not recorded
    // here. A call already working on the document keeps it alive through its own pointer.
    return a.Booleen(CTableDocumentXML::s_Table().bSupprimeDocument(pszArg(pp, 0)));
}

// ---- Names ----
int KLL_XMLNomElement_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Nom(pst, piLib, pp, [](CXMLDocContexte& d) { return d.GetNomBaliseCourante(); });
}
int KLL_XMLNomParent_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Nom(pst, piLib, pp, [](CXMLDocContexte& d) { return d.GetNomParent(); });
}
int KLL_XMLNamespace_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Nom(pst, piLib, pp, [](CXMLDocContexte& d) { return d.GetNamespace(); });
}
int KLL_XMLNamespaceURI_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Nom(pst, piLib, pp, [](CXMLDocContexte& d) { return d.GetNamespaceURI(); });
}
int KLL_XMLPosition_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Nom(pst, piLib, pp, [](CXMLDocContexte& d) {
        std::string s;
        // The answer is ignored: if the path cannot be built and nothing is written, the result is
        // an empty text.
        d.bGetXPATHPosition(s);
        return s;
    });
}

// ---- XMLDonnee(name [, attribute [, comparison]]) ----
int KLL_XMLDonnee_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return Donnee(pst, piLib, pp, 1); }
// The number passed is how many arguments this form has, document name included: 2 here means the
// name and the attribute, and the comparison takes its default.
int KLL_XMLDonnee_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return Donnee(pst, piLib, pp, 2); }
int KLL_XMLDonnee_2(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return Donnee(pst, piLib, pp, 3); }

// ---- Moves ----
int KLL_XMLPremier_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    // No position is demanded for this move, nor for the others except XMLParent; the document's
    // own method decides what happens without one.
    return Booleen(pst, piLib, pp, false, [](CAppel&, CXMLDocContexte& d) { return d.bXMLPremier(); });
}
int KLL_XMLDernier_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, false, [](CAppel&, CXMLDocContexte& d) { return d.bXMLDernier(); });
}
int KLL_XMLSuivant_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    // This move and XMLPrecedent receive the error object, so the document can report why a step
    // was impossible.
    return Booleen(pst, piLib, pp, false, [](CAppel& a, CXMLDocContexte& d) { return d.bXMLSuivant(a.Err()); });
}
int KLL_XMLPrecedent_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, false, [](CAppel& a, CXMLDocContexte& d) { return d.bXMLPrecedent(a.Err()); });
}
int KLL_XMLFils_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, false, [](CAppel&, CXMLDocContexte& d) { return d.bXMLFils(); });
}
int KLL_XMLRacine_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, false, [](CAppel&, CXMLDocContexte& d) { return d.bXMLRacine(); });
}
int KLL_XMLParent_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    // The position is tested first, so a document without one gives error 40004 before bXMLParent
    // is called.
    return Booleen(pst, piLib, pp, true, [](CAppel& a, CXMLDocContexte& d) { return d.bXMLParent(a.Err()); });
}

// ---- The outside flag ----
int KLL_XMLEnDehors_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    // An unknown document counts as outside, so a loop that runs until the outside flag is set
    // comes to an end.
    if (!d) return a.Booleen(true);
    Verrou v(d->Verrou());
    return a.Booleen(d->bEnDehors());
}
int KLL_XMLTrouve_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    // An unknown document answers true here as in XMLEnDehors; the error 40003 that is raised sets
    // the case apart.
    if (!d) return a.Booleen(true);
    Verrou v(d->Verrou());
    return a.Booleen(!d->bEnDehors());
}

// ---- Searches ----
int KLL_XMLRecherche_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return Recherche(pst, piLib, pp, 2); }
// The document name and the text are the first two arguments, so the count starts at 2 for the
// shortest form and is 3 here, with the scope given.
int KLL_XMLRecherche_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return Recherche(pst, piLib, pp, 3); }
int KLL_XMLRecherche_2(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return Recherche(pst, piLib, pp, 4); }
int KLL_XMLAnnuleRecherche_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    // This function has no result to store, not even for an unknown document; the error alone
    // reports it.
    if (!d) return 0;
    Verrou v(d->Verrou());
    d->AnnuleRecherche();
    return 0;
}
int KLL_XMLExecuteXPath_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, false, [&](CAppel& a, CXMLDocContexte& d) {
        std::string s;
        const bool b = a.bTexte(pstArg(pp, 1), d, s);
        // An absent expression is sent as null rather than as an empty text, a case the document
        // reports through the error object.
        return d.bXMLRechercheXPATH(b ? s.c_str() : nullptr, a.Err());
    });
}
int KLL_XMLResultat_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    CAny r;
    // The answer is null until a scalar has been read, so an unknown document or a failed
    // bXMLResultat, such as one on a node set, gives null.
    r.SetNull();
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) return a.Valeur(r);
    Verrou v(d->Verrou());
    CResultatXPathScalaire x;
    if (!d->bXMLResultat(x, a.Err())) return a.Valeur(r);
    switch (x.eGenre) {
        case CResultatXPathScalaire::BOOLEEN: {
            // The boolean goes through an int because the value is written from the address of a
            // 4-byte integer, not of a C++ bool.
            int b = x.b ? 1 : 0;
            r.__SetType(ANYTYPE_KLBOOL);
            r.SetValue(&b);
            break;
        }
        case CResultatXPathScalaire::NOMBRE:
            r.__SetType(ANYTYPE_KLR8);
            r.SetValue(&x.d);
            break;
        // Only texts depend on the string mode; booleans and numbers have the same kind in all
        // modes.
        case CResultatXPathScalaire::TEXTE: a.VersValeur(*d, x.sUTF8.c_str(), r); break;
    }
    r.EffaceFlags();
    return a.Valeur(r);
}

// ---- Reading ----
int KLL_XMLTypeElement_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    // -1 stands for no answer, whether the document is unknown or has no position; the recorded
    // error tells which.
    if (!d) return a.Entier(-1);
    Verrou v(d->Verrou());
    if (!a.bPosition(*d)) return a.Entier(-1);
    return a.Entier(d->nTypeElement());
}
int KLL_XMLFilsExiste_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    // The short form passes 3 where the longer one passes the caller's own number.
    return Booleen(pst, piLib, pp, true, [](CAppel& a, CXMLDocContexte& d) { return d.bXMLFilsExiste(3, a.Err()); });
}
int KLL_XMLFilsExiste_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, true, [&](CAppel& a, CXMLDocContexte& d) {
        return d.bXMLFilsExiste(static_cast<unsigned>(nArg(pp, 1)), a.Err());
    });
}

// ---- Changes ----
int KLL_XMLModifie_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, true, [&](CAppel& a, CXMLDocContexte& d) {
        std::string s;
        // An absent value reads as empty, so the call sets an empty content instead of being
        // refused.
        a.bTexte(pstArg(pp, 1), d, s);
        return d.bModifieValeur(s.c_str());
    });
}
int KLL_XMLRenomme_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, true, [&](CAppel& a, CXMLDocContexte& d) {
        std::string s;
        // Checked before the change, so an invalid name leaves the element or attribute as it was.
        if (!bNomValide(a, d, pstArg(pp, 1), s)) return false;
        return d.bRenomme(s.c_str());
    });
}
int KLL_XMLAjouteFils_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return AjouteFils(pst, piLib, pp, 2); }
int KLL_XMLAjouteFils_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return AjouteFils(pst, piLib, pp, 3); }
int KLL_XMLAjouteFils_2(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return AjouteFils(pst, piLib, pp, 4); }
int KLL_XMLAjouteFils_3(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return AjouteFils(pst, piLib, pp, 5); }
// XMLAjouteFils(name, kind, binary string): kind 4 appends a CDATA section.
int KLL_XMLAjouteFils_4(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, true, [&](CAppel& a, CXMLDocContexte& d) {
        // Any other kind is refused with error 40014 before the document is touched.
        if (nArg(pp, 1) != 4) {
            a.Erreur(kXMLC_ERR_GENRE);
            return false;
        }
        // The slot designates the binary string object itself, without the extra indirection of
        // pszArg. An absent argument gives a null pointer and a size of 0.
        const auto* b = pp && pp[2] ? static_cast<const CKLBIN*>(pp[2]) : nullptr;
        return d.bAjouteCData(b ? b->pGetData() : nullptr, b ? static_cast<size_t>(b->nGetSize()) : 0);
    });
}
int KLL_XMLAjouteAttribut_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return AjouteAttribut(pst, piLib, pp, 2); }
int KLL_XMLAjouteAttribut_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return AjouteAttribut(pst, piLib, pp, 3); }
int KLL_XMLAjouteAttribut_2(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return AjouteAttribut(pst, piLib, pp, 4); }
// The counts follow the scheme of XMLAjouteFils: 2 is the shortest form, and one more for each
// optional argument, up to 5.
int KLL_XMLInsereElement_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return InsereElement(pst, piLib, pp, 2); }
int KLL_XMLInsereElement_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return InsereElement(pst, piLib, pp, 3); }
int KLL_XMLInsereElement_2(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return InsereElement(pst, piLib, pp, 4); }
int KLL_XMLInsereElement_3(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return InsereElement(pst, piLib, pp, 5); }
int KLL_XMLSupprime_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, true, [](CAppel&, CXMLDocContexte& d) { return d.bSupprime(); });
}

// ---- Between documents ----
int KLL_XMLExtraitDocument_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) return a.Booleen(false);
    std::string s;
    unsigned nOptions = 0;
    {
        // The source is locked only while it is written out to a string. The lock is released
        // before the new document is created and locked, so this function never holds two locks at
        // once.
        Verrou v(d->Verrou());
        if (!d->bGetContenuDoc(s, 1, 1, a.Err())) return a.Booleen(false);
        // The opening options are carried over only when both low bits are set: 7 is passed on,
        // since 7 & 3 is 3, while 5 gives 1 and the new document opens with 0.
        if ((d->dwGetOptionsOuverture() & 3) == 3) nOptions = d->dwGetOptionsOuverture();
    }
    // An error may have been recorded even though the text was produced; no new document is
    // created then.
    if (a.Err()->bEstErreur()) return a.Booleen(false);
    return a.Booleen(bXMLDocument(a, pszArg(pp, 1), reinterpret_cast<const unsigned char*>(s.data()), s.size(), nOptions));
}
static int InsereDocument(STKLAppel* pst, IKLLibrary* piLib, void** pp, int nOu) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) return a.Booleen(false);
    PContexte s = a.Document(pszArg(pp, 1));
    if (!s) return a.Booleen(false);
    // Both locks are prepared without being taken, so that the choice below can take them
    // together.
    std::unique_lock<std::recursive_mutex> v1(d->Verrou(), std::defer_lock), v2(s->Verrou(), std::defer_lock);
    // Inserting a document into itself needs its lock just once. For two documents std::lock takes
    // both without deadlock, even if another thread is inserting the second into the first.
    if (d == s) v1.lock();
    else std::lock(v1, v2);
    // Both documents must have a current position; the target is tested first, so its error is the
    // one reported if both lack one.
    if (!a.bPosition(*d) || !a.bPosition(*s)) return a.Booleen(false);
    return a.Booleen(d->bInsereBranche(*s, nOu));
}
int KLL_XMLInsereDocument_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return InsereDocument(pst, piLib, pp, 16); }
int KLL_XMLInsereDocument_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return InsereDocument(pst, piLib, pp, nArg(pp, 2));
}

// ---- XMLConstruitChaine(name [, options [, encoding]]) ----
int KLL_XMLConstruitChaine_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return ConstruitChaine(pst, piLib, pp, 0, 1); }
int KLL_XMLConstruitChaine_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    // The options come from the caller, while the encoding choice stays at 1 as in the shortest
    // form.
    return ConstruitChaine(pst, piLib, pp, static_cast<unsigned>(nArg(pp, 1)), 1);
}
int KLL_XMLConstruitChaine_2(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return ConstruitChaine(pst, piLib, pp, static_cast<unsigned>(nArg(pp, 1)), nArg(pp, 2));
}

// ---- Saved positions ----
int KLL_XMLSauvePosition_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    PContexte d = a.Document(pszArg(pp, 0));
    if (!d) return a.Entier(-1);
    Verrou v(d->Verrou());
    if (!a.bPosition(*d)) return a.Entier(-1);
    // The number returned is what the caller later gives to XMLRetourPosition. Without a position
    // nothing is saved and the answer is -1.
    return a.Entier(d->nSauvePosition());
}
int KLL_XMLRetourPosition_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    // No current position is required: going back must work from a document that has lost its own.
    // The short form passes 4 where the longer one passes the caller's number.
    return Booleen(pst, piLib, pp, false,
                   [&](CAppel& a, CXMLDocContexte& d) { return d.bRetourPosition(nArg(pp, 1), 4, a.Err()); });
}
int KLL_XMLRetourPosition_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, false, [&](CAppel& a, CXMLDocContexte& d) {
        return d.bRetourPosition(nArg(pp, 1), static_cast<unsigned>(nArg(pp, 2)), a.Err());
    });
}

// ---- Paths ----
int KLL_XMLLit_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return Lit(pst, piLib, pp, 2); }
int KLL_XMLLit_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return Lit(pst, piLib, pp, 3); }
int KLL_XMLEcrit_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return Booleen(pst, piLib, pp, false, [&](CAppel& a, CXMLDocContexte& d) {
        std::string sChemin, sValeur;
        a.bTexte(pstArg(pp, 1), d, sChemin);
        // An absent value is passed as null and an empty one as an empty string, so the document
        // can tell the two apart. The path has no such distinction: if absent, it is empty.
        const bool bValeur = a.bTexte(pstArg(pp, 2), d, sValeur);
        return d.bXMLEcrit(sChemin.c_str(), bValeur ? sValeur.c_str() : nullptr, 0, a.Err());
    });
}

// ---- Texts ----
int KLL_XMLExtraitChaine_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) { return ExtraitChaine(pst, piLib, pp, 1, 1); }
int KLL_XMLExtraitChaine_1(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    // The occurrence is taken as given, so an absent or zero argument ends in error 40005.
    return ExtraitChaine(pst, piLib, pp, nArg(pp, 2), 1);
}
int KLL_XMLExtraitChaine_2(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    return ExtraitChaine(pst, piLib, pp, nArg(pp, 2), static_cast<unsigned>(nArg(pp, 3)));
}
int KLL_XMLVersTexte_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    // A null text is read as empty. As in TexteVersXML, no document is looked up and no lock is
    // taken.
    const wchar_t* t = pszArg(pp, 0);
    return a.TexteW(kvxmlc::XMLVersTexte(t ? t : L""), 130);
}
int KLL_TexteVersXML_0(STKLAppel* pst, IKLLibrary* piLib, void** pp) {
    CAppel a(pst, piLib);
    const wchar_t* t = pszArg(pp, 0);
    return a.TexteW(kvxmlc::TexteVersXML(t ? t : L""), 130);
}

}  // extern "C"
