#include "host/services/HostHTTP.h"

// The calls go through pointers bound when the first request is made, not
// through the type-checking macros.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <cwchar>
#include <type_traits>
#include <utility>
#include <mutex>

#include "base/abi/IEntetesHTTP.h"
#include "base/abi/IFormulaireHTTP.h"
#include "base/abi/IHTTP.h"
#include "base/abi/IInterfaceCOM.h"
#include "base/platform/UTF8.h"
#include "base/values/ParametresHTTPRequete.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "host/services/HostServices.h"
#include "host/services/detail/AllocateurHote.h"

namespace kvhost {
namespace {

// ---- Fixture schemas of the published addresses ----

const char kSCHEMA_XML[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="http://www.w3.org/XML/1998/namespace"
           xml:lang="en">
  <xs:attribute name="lang" type="xs:language"/>
  <xs:attribute name="space">
    <xs:simpleType>
      <xs:restriction base="xs:NCName">
        <xs:enumeration value="default"/>
        <xs:enumeration value="preserve"/>
      </xs:restriction>
    </xs:simpleType>
  </xs:attribute>
  <xs:attribute name="base" type="xs:anyURI"/>
  <xs:attribute name="id" type="xs:ID"/>
  <xs:attributeGroup name="specialAttrs">
    <xs:attribute ref="xml:base"/>
    <xs:attribute ref="xml:lang"/>
    <xs:attribute ref="xml:space"/>
    <xs:attribute ref="xml:id"/>
  </xs:attributeGroup>
</xs:schema>
)";

// A reduced schema: it declares only the documentation element, with mixed content and lax
// children, so a reference to another name of this namespace finds nothing here.
const char kSCHEMA_XSD[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="http://www.w3.org/2001/XMLSchema"
           elementFormDefault="qualified">
  <xs:element name="documentation">
    <xs:complexType mixed="true">
      <xs:sequence><xs:any processContents="lax" minOccurs="0" maxOccurs="unbounded"/></xs:sequence>
      <xs:attribute name="source" type="xs:anyURI"/>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

// Array and Struct take elements of any namespace with lax processing, so their content need not
// have a known declaration; root is a boolean narrowed to the spellings 0 and 1.
const char kSCHEMA_SOAP_ENC[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:tns="http://schemas.xmlsoap.org/soap/encoding/"
           targetNamespace="http://schemas.xmlsoap.org/soap/encoding/">
  <xs:attribute name="root">
    <xs:simpleType>
      <xs:restriction base="xs:boolean"><xs:pattern value="0|1"/></xs:restriction>
    </xs:simpleType>
  </xs:attribute>
  <xs:attributeGroup name="commonAttributes">
    <xs:attribute name="id" type="xs:ID"/>
    <xs:attribute name="href" type="xs:anyURI"/>
    <xs:anyAttribute namespace="##other" processContents="lax"/>
  </xs:attributeGroup>
  <xs:attribute name="arrayType" type="xs:string"/>
  <xs:attribute name="offset" type="xs:string"/>
  <xs:attribute name="position" type="xs:string"/>
  <xs:attributeGroup name="arrayAttributes">
    <xs:attribute ref="tns:arrayType"/>
    <xs:attribute ref="tns:offset"/>
  </xs:attributeGroup>
  <xs:complexType name="Array">
    <xs:sequence><xs:any namespace="##any" minOccurs="0" maxOccurs="unbounded" processContents="lax"/></xs:sequence>
    <xs:attributeGroup ref="tns:arrayAttributes"/>
    <xs:attributeGroup ref="tns:commonAttributes"/>
  </xs:complexType>
  <xs:complexType name="Struct">
    <xs:sequence><xs:any namespace="##any" minOccurs="0" maxOccurs="unbounded" processContents="lax"/></xs:sequence>
    <xs:attributeGroup ref="tns:commonAttributes"/>
  </xs:complexType>
</xs:schema>
)";

// One built-in answer. The address is held without its scheme so that http and https find the same
// entry.
struct STSchemaPublie {
    const char* pszChemin;  // the address without its scheme
    const char* pszSchema;
};
// pszSchemaPublie compares the whole remainder of the address, letter case and final slash
// included, so an entry must be written exactly as the modules ask for it.
const STSchemaPublie kSCHEMAS[] = {
    {"www.w3.org/2001/xml.xsd", kSCHEMA_XML},
    {"www.w3.org/2001/XMLSchema.xsd", kSCHEMA_XSD},
    {"schemas.xmlsoap.org/soap/encoding/", kSCHEMA_SOAP_ENC},
};

// ---- Texts ----

std::string sEnUTF8(const wchar_t* psz) { return UTF8_sEncodeValide(psz); }

// The address as it goes on the wire: spaces, controls, non-ASCII bytes and
// the characters an address may not hold are escaped; escapes already
// there are kept as they are.
std::string sEchappeAdresse(const std::string& s) {
    static const char kHEXA[] = "0123456789ABCDEF";
    std::string r;
    // The loop variable is unsigned so that bytes from 0x80 up compare as large values and index
    // kHEXA correctly; as a signed char they would be negative.
    for (unsigned char c : s) {
        // The percent sign is not in the list, which is what keeps existing escapes: "a b%20c"
        // becomes "a%20b%20c", and an "é", the bytes C3 A9, becomes "%C3%A9". A zero byte is
        // caught by the first test, before strchr could match it with its own terminator.
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c)) {
            r += '%';
            r += kHEXA[c >> 4];
            r += kHEXA[c & 15];
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

// Strictly: an overlong form reads as U+FFFD, never as U+0000 or '<'.
std::wstring sLargeDepuisUTF8(const std::string& s) { return UTF8_sDecodeValide(s.data(), s.size()); }

// The content of the first element of that local name (any prefix), or
// false; enough for the answers of the stand-in's tests.
bool bContenuElement(const std::string& s, const std::string& sNom, std::string& sContenu) {
    // Each '<' is tried in turn. For an end tag or a declaration the name read starts with '/',
    // '?' or '!' or is empty, so it does not equal a plain local name and the search goes on.
    for (size_t n = s.find('<'); n != std::string::npos; n = s.find('<', n + 1)) {
        size_t f = n + 1;
        while (f < s.size() && !std::strchr(" \t\r\n/>", s[f])) ++f;
        std::string sQualifie = s.substr(n + 1, f - n - 1);
        const size_t c = sQualifie.find(':');
        // Only the part after the prefix is compared: "soap:Fault" and "Fault" both answer to
        // "Fault".
        if ((c == std::string::npos ? sQualifie : sQualifie.substr(c + 1)) != sNom) continue;
        const size_t nFinDebut = s.find('>', f);
        if (nFinDebut == std::string::npos) return false;
        // A self-closed element such as <detail/> is found with empty content, which callers can
        // tell from an element that is absent.
        if (s[nFinDebut - 1] == '/') {
            sContenu.clear();
            return true;
        }
        // The end tag is searched with the prefix of the start tag, so "<s:Code>" is closed by
        // "</s:Code" and not by the same local name under another prefix.
        const size_t nFin = s.find("</" + sQualifie, nFinDebut);
        if (nFin == std::string::npos) return false;
        sContenu = s.substr(nFinDebut + 1, nFin - nFinDebut - 1);
        return true;
    }
    return false;
}

// Decodes the five predefined XML entities in one pass over the input. Decoded characters are not
// read again, so "&amp;lt;" gives the text "&lt;" and not "<". Numeric references and unknown
// entities stay as they are.
std::string sSansEntites(const std::string& s) {
    static const std::pair<const char*, char> kENTITES[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    std::string r;
    for (size_t i = 0; i < s.size();) {
        bool bEntite = false;
        for (const auto& e : kENTITES)
            if (s.compare(i, std::strlen(e.first), e.first) == 0) {
                r += e.second;
                i += std::strlen(e.first);
                bEntite = true;
                break;
            }
        if (!bEntite) r += s[i++];
    }
    return r;
}

// The double quote is escaped too because the result is also placed inside a double-quoted xmlns
// attribute; the apostrophe can stay since no attribute here is delimited by it.
std::string sEchappeXML(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else if (c == '&') r += "&amp;";
        else if (c == '"') r += "&quot;";
        else r += c;
    }
    return r;
}

// The envelope with the headers added at the start of its Header element
// (one is made after the Envelope's start tag, in its prefix, when it has
// none); unchanged without headers or without an Envelope.
std::string sAjouteEntetesSoap(const std::string& sEnveloppe, const std::vector<CEnteteSoap>& tab) {
    if (tab.empty()) return sEnveloppe;
    std::string sEntetes;
    for (const CEnteteSoap& e : tab) {
        const std::string sNom = sEchappeXML(sEnUTF8(e.sNom.c_str()));
        // The namespace is declared as the default on the header element itself, so the name needs
        // no prefix and the envelope's own prefixes are left alone. A header "Jeton" with value
        // "a<b" and no namespace gives <Jeton>a&lt;b</Jeton>.
        sEntetes += "<" + sNom;
        if (!e.sNamespace.empty()) sEntetes += " xmlns=\"" + sEchappeXML(sEnUTF8(e.sNamespace.c_str())) + "\"";
        sEntetes += ">" + sEchappeXML(sEnUTF8(e.sValeur.c_str())) + "</" + sNom + ">";
    }
    std::string sContenu;
    // Walks the tags in document order and stops at the first Header or Body. A Header therefore
    // has to be looked for before the Body is reached, and elements inside the Body are not
    // mistaken for it.
    for (size_t n = sEnveloppe.find('<'); n != std::string::npos; n = sEnveloppe.find('<', n + 1)) {
        size_t f = n + 1;
        while (f < sEnveloppe.size() && !std::strchr(" \t\r\n/>", sEnveloppe[f])) ++f;
        const std::string sQualifie = sEnveloppe.substr(n + 1, f - n - 1);
        const size_t c = sQualifie.find(':');
        const std::string sLocal = c == std::string::npos ? sQualifie : sQualifie.substr(c + 1);
        const size_t nFinDebut = sEnveloppe.find('>', f);
        if (nFinDebut == std::string::npos) break;
        if (sLocal == "Header") {
            // A self-closed Header has no inside to insert into, so its "/>" is replaced by ">",
            // the new headers and a full end tag.
            if (sEnveloppe[nFinDebut - 1] == '/')
                return sEnveloppe.substr(0, nFinDebut - 1) + ">" + sEntetes + "</" + sQualifie + ">" +
                       sEnveloppe.substr(nFinDebut + 1);
            return sEnveloppe.substr(0, nFinDebut + 1) + sEntetes + sEnveloppe.substr(nFinDebut + 1);
        }
        // Reaching Body first means there is no Header. One is inserted directly before the Body
        // tag and takes the Body's prefix: with "<s:Body>" the substring up to and including the
        // colon gives "s:", hence "<s:Header>".
        if (sLocal == "Body") {
            const std::string sPrefixe = c == std::string::npos ? "" : sQualifie.substr(0, c + 1);
            return sEnveloppe.substr(0, n) + "<" + sPrefixe + "Header>" + sEntetes + "</" + sPrefixe + "Header>" +
                   sEnveloppe.substr(n);
        }
    }
    return sEnveloppe;
}

bool bCommencePar(const std::string& s, const char* pszDebut) {
    const size_t n = std::strlen(pszDebut);
    return s.size() >= n && strncasecmp(s.c_str(), pszDebut, n) == 0;
}

// ---- Begin, header sets, headers as text, record methods ----
IEntetesHTTP* piCreeEntetesHote();

// ---- The journal ----

std::mutex gMutexJournal;
// Shared by the services and forms of the process; each read or write here happens under
// gMutexJournal.
CJournalHTTP gJournal;

// libcurl is opened on the first request, not linked: every program that
// holds this library (a module run by the command kvsql, each test) would
// otherwise load and relocate libcurl and the thirty libraries it needs at
// start-up, most of its start-up time, for a service few of them use.
struct SCurlHote {
    // Stays false unless the library was opened and each pointer below was found, so one flag
    // tells whether the whole table can be called.
    bool bCharge = false;
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// The bound functions, libcurl initialised once; null when libcurl cannot
// be loaded (no request can then be made).
const SCurlHote* pCurlHote() {
    // A function-local static is initialised once even when several threads arrive together, so
    // libcurl's global initialisation runs a single time. A failed load is remembered as well:
    // later requests do not try again.
    static const SCurlHote curl = [] {
        SCurlHote c;
        // RTLD_LOCAL keeps libcurl's symbols out of the lookup for libraries loaded later, and
        // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a request.
        void* h = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!h) return c;
        // Takes the pointer by reference and casts to its declared type, which comes from the curl
        // header, so the signatures need not be repeated by hand.
        auto Lie = [h](auto& pfn, const char* pszNom) {
            pfn = reinterpret_cast<std::remove_reference_t<decltype(pfn)>>(::dlsym(h, pszNom));
            return pfn != nullptr;
        };
        // The chain stops at the first missing name and leaves bCharge false; global_init is
        // called only after the full set is bound.
        c.bCharge = Lie(c.global_init, "curl_global_init") && Lie(c.url, "curl_url") &&
                    Lie(c.url_set, "curl_url_set") && Lie(c.url_get, "curl_url_get") &&
                    Lie(c.url_cleanup, "curl_url_cleanup") && Lie(c.free, "curl_free") &&
                    Lie(c.easy_init, "curl_easy_init") && Lie(c.easy_setopt, "curl_easy_setopt") &&
                    Lie(c.easy_perform, "curl_easy_perform") && Lie(c.easy_getinfo, "curl_easy_getinfo") &&
                    Lie(c.easy_strerror, "curl_easy_strerror") && Lie(c.easy_cleanup, "curl_easy_cleanup") &&
                    Lie(c.slist_append, "curl_slist_append") && Lie(c.slist_free_all, "curl_slist_free_all");
        if (c.bCharge) c.global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return curl.bCharge ? &curl : nullptr;
}

// Header callback: libcurl calls it with one header line at a time, the status line included, and
// the target string collects them in order. Returning a number other than the bytes offered would
// abort the transfer.
size_t nRecoit(char* p, size_t nTaille, size_t n, void* pCible) {
    static_cast<std::string*>(pCible)->append(p, nTaille * n);
    return nTaille * n;
}

// ---- Bounded bodies ----
// The body being received and its bound (0: none); past the bound the
// transfer stops (a short count ends it with a write error).
struct SCorpsBorne {
    // Points at the service's m_sCorps. The structure lives on the stack of bEnvoie, which is
    // enough because the callback runs only inside easy_perform.
    std::string* psCorps = nullptr;
    size_t nMax = 0;
    bool bTropGrand = false;
};
size_t nRecoitCorps(char* p, size_t nTaille, size_t n, void* pCible) {
    auto* pst = static_cast<SCorpsBorne*>(pCible);
    const size_t nOctets = nTaille * n;
    // The order of the two tests keeps the subtraction from wrapping below zero. With nMax 10 and
    // 8 bytes stored, a block of 3 is refused since 8 > 7, a block of 2 is taken since 8 > 8 is
    // false, and a block of 11 is stopped by the first test. The bound itself is thus still
    // allowed.
    if (pst->nMax > 0 && (nOctets > pst->nMax || pst->psCorps->size() > pst->nMax - nOctets)) {
        // Lets bEnvoie tell this stop from an ordinary write failure, since libcurl reports both
        // with the same code.
        pst->bTropGrand = true;
        return 0;
    }
    pst->psCorps->append(p, nOctets);
    return nOctets;
}

// the header block as received (bytes read as Latin-1).
std::wstring sLatin1Entetes(const std::string& s) {
    std::wstring r;
    for (unsigned char c : s) r += static_cast<wchar_t>(c);
    return r;
}

// ---- "FormulaireHTTP": multipart forms ----

// A form: its parameters and files in the order added, turned into a
// multipart/form-data body when the HTTP service sends it.
class CHostFormulaireHTTP final : public IFormulaireHTTP {
public:
    // Counts the form as alive until Release, so that tests can see forms that were not released.
    CHostFormulaireHTTP() {
        std::lock_guard<std::mutex> lock(gMutexJournal);
        ++gJournal.nFormulairesVivants;
    }
    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 10; }

    int bAjouteParametre(const wchar_t* pszNom, const void* pValeur, unsigned nTaille, CXError* pclErreur) override {
        // A null value is accepted when its size is 0 and stands for an empty field; a null value
        // with a size is refused. The value is raw bytes of the given length, so it may hold zero
        // bytes.
        if (!pszNom || !*pszNom || (!pValeur && nTaille)) return bErreur(pclErreur, L"A form parameter needs a name.");
        m_tab.push_back({false, sEnUTF8(pszNom), std::string(static_cast<const char*>(pValeur), nTaille), {}, {}});
        return 1;
    }
    int bAjouteFichier(const wchar_t* pszNom, const wchar_t* pszChemin, const wchar_t* pszTypeContenu,
                       CXError* pclErreur) override {
        if (!pszNom || !*pszNom || !pszChemin || !*pszChemin)
            return bErreur(pclErreur, L"A form file needs a field name and a path.");
        const std::string sChemin = sEnUTF8(pszChemin);
        // The file is read completely when it is added. A missing file is thus reported to the
        // caller at once, and a later change to it does not alter the form.
        std::ifstream f(sChemin, std::ios::binary);
        if (!f) return bErreur(pclErreur, L"The form's file cannot be read.");
        std::ostringstream o;
        o << f.rdbuf();
        if (f.bad()) return bErreur(pclErreur, L"The form's file cannot be read.");
        // Only the last path component is kept as the file name of the part: "/tmp/a/b.txt" is
        // announced as "b.txt".
        const size_t nBarre = sChemin.find_last_of('/');
        m_tab.push_back({true, sEnUTF8(pszNom), o.str(), nBarre == std::string::npos ? sChemin : sChemin.substr(nBarre + 1),
                         sEnUTF8(pszTypeContenu)});
        return 1;
    }
    void Release() override {
        {
            // The inner block ends the lock before the object deletes itself, so the global mutex
            // is not held during destruction.
            std::lock_guard<std::mutex> lock(gMutexJournal);
            --gJournal.nFormulairesVivants;
        }
        delete this;
    }

    // The body and its content type; the boundary is chosen so that no part
    // holds it.
    void Corps(std::string& sCorps, std::string& sTypeContenu) const {
        std::string sBorne = "----kvformulaire";
        // Tries "----kvformulaire0", then "...1" and so on until no part's value contains the
        // candidate. sBorne keeps the bare stem until a free number is found, so the digits do not
        // pile up.
        for (unsigned n = 0;; ++n) {
            const std::string s = sBorne + std::to_string(n);
            bool bLibre = true;
            for (const auto& p : m_tab) bLibre = bLibre && p.sValeur.find(s) == std::string::npos;
            if (bLibre) {
                sBorne = s;
                break;
            }
        }
        sCorps.clear();
        for (const auto& p : m_tab) {
            // Each part is a "--" boundary line, its header lines, an empty line, then the value
            // and a line end. The boundary announced in the content type has no such leading "--",
            // and the last line of the body carries two more dashes at its end.
            sCorps += "--" + sBorne + "\r\nContent-Disposition: form-data; name=\"" + p.sNom + "\"";
            if (p.bFichier) sCorps += "; filename=\"" + p.sNomFichier + "\"";
            sCorps += "\r\n";
            if (p.bFichier && !p.sTypeContenu.empty()) sCorps += "Content-Type: " + p.sTypeContenu + "\r\n";
            sCorps += "\r\n" + p.sValeur + "\r\n";
        }
        sCorps += "--" + sBorne + "--\r\n";
        sTypeContenu = "multipart/form-data; boundary=" + sBorne;
    }

private:
    // Private, so a form can be neither placed on the stack nor deleted from outside; Release is
    // the way to end it.
    ~CHostFormulaireHTTP() = default;
    // Returns 0 so that a caller can report and fail in one statement. A null error object is
    // accepted and the failure is then known from the result alone.
    static int bErreur(CXError* pclErreur, const wchar_t* pszTexte) {
        if (pclErreur) {
            pclErreur->RAZ();
            pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
            pclErreur->SetUserErrorCode(VMERR_HTTP_FORMULAIRE);
            pclErreur->AddUserMessageNoFormat(pszTexte);
        }
        return 0;
    }
    // One field or file of the form. The file name and content type stay empty for a plain
    // parameter, and bFichier decides whether they are written.
    struct CPartie {
        bool bFichier;
        std::string sNom, sValeur, sNomFichier, sTypeContenu;
    };
    std::vector<CPartie> m_tab;
};

// The service object holds the settings for coming requests and the answer of the last one. These
// members have no lock of their own, since the mutex covers the journal only, so one object is
// meant for one request at a time.
class CHostHTTP final : public IHTTP {
public:
    CHostHTTP() {
        InitialiseAllocateur();
        std::lock_guard<std::mutex> lock(gMutexJournal);
        ++gJournal.nServicesVivants;
    }

    int nGetVersion() override { return 5; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 10; }

    void Release() override {
        {
            std::lock_guard<std::mutex> lock(gMutexJournal);
            --gJournal.nServicesVivants;
        }
        delete this;
    }

    // The error object belongs to the service: the caller must not release it, and its content is
    // replaced by the next request or failure.
    CXError* pclGetDerniereErreur() override { return &m_clErreur; }

    int bRequeteAdresse(const wchar_t* pszAdresse, const unsigned char* pbyDonnees, unsigned nTailleDonnees,
                        const wchar_t* pszTypeContenu, const wchar_t* pszEntetes, int eMethode, int eAuthentification,
                        const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse) override {
        // Wipes the previous answer before anything can fail, so a refused request does not leave
        // the body or status of an earlier one to be read as its own.
        m_clErreur.RAZ();
        m_bReponse = false;
        m_sCorps.clear();
        m_sEntetes.clear();
        m_sTypeContenu.clear();
        m_nStatut = 0;
        {
            // Addresses are journalled before they are checked, in the caller's spelling, so
            // refused ones appear too. The block drops the lock before the exchange, which may
            // last until the time-out.
            std::lock_guard<std::mutex> lock(gMutexJournal);
            gJournal.tabAdresses.emplace_back(pszAdresse ? pszAdresse : L"");
        }
        const std::string sAdresse = sEchappeAdresse(sEnUTF8(pszAdresse));
        // Built-in schemas are looked up before the address check because their hosts would be
        // refused by it. Method, body and credentials play no part in this answer, and a header
        // block is made up so that the readers of results work as after a real exchange.
        if (const char* pszSchema = pszSchemaPublie(sAdresse)) {
            m_bReponse = true;
            m_nStatut = 200;
            m_sCorps = pszSchema;
            m_sTypeContenu = "text/xml";
            m_sEntetes = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n";
            return 1;
        }
        if (!bAdresseAcceptee(sAdresse)) {
            Erreur(VMERR_HTTP_ADRESSE_REFUSEE, L"The stand-in HTTP service only reaches 127.0.0.1.");
            return 0;
        }
        return bEnvoie(sAdresse, pbyDonnees, nTailleDonnees, pszTypeContenu, pszEntetes, eMethode, eAuthentification,
                       pszUtilisateur, pszMotDePasse);
    }

    int bGetResultat(CAny* pclResultat, int eResultat) override {
        if (!pclResultat) return 0;
        // Results exist only after a successful request; this test keeps a status of 0 or an empty
        // body from passing for an answer.
        if (!m_bReponse) {
            Erreur(VMERR_HTTP_SANS_REPONSE, L"No answer was received.");
            return 0;
        }
        switch (eResultat) {
        case eRESULTAT_ENTETES_TEXTE: {
            const std::wstring s = sLatin1Entetes(m_sEntetes);
            pclResultat->__SetType(ANYTYPE_KLDSTRW);
            // The size is given in bytes, not characters: with a wchar_t of 4 bytes, 10 characters
            // are announced as 40.
            pclResultat->SetValue(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
            return 1;
        }
        case eRESULTAT_CORPS: {
            // The body goes out as binary with its length, untouched by any text conversion, so it
            // may hold zero bytes.
            CKLBIN clCorps(reinterpret_cast<const unsigned char*>(m_sCorps.data()), static_cast<int>(m_sCorps.size()));
            pclResultat->__SetType(ANYTYPE_KLBIN);
            pclResultat->SetValue(&clCorps);
            return 1;
        }
        case eRESULTAT_STATUT: {
            const int n = m_nStatut;
            pclResultat->__SetType(ANYTYPE_KLI4);
            pclResultat->SetValue(&n);
            return 1;
        }
        case eRESULTAT_ENTETES:
            pclResultat->__SetType(ANYTYPE_KLDSTRA);
            pclResultat->SetValue(m_sEntetes.c_str(), static_cast<TAILLEANY>(m_sEntetes.size()));
            return 1;
        case eRESULTAT_TYPE_CONTENU: {
            // Content types are ASCII.
            const std::wstring s(m_sTypeContenu.begin(), m_sTypeContenu.end());
            pclResultat->__SetType(ANYTYPE_KLDSTRW);
            pclResultat->SetValue(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
            return 1;
        }
        default:
            Erreur(VMERR_HTTP_NON_DISPONIBLE, L"Unknown kind of result.");
            return 0;
        }
    }

    // The envelope (an 8-bit or binary value, UTF-8) is posted as
    // "text/xml; charset=utf-8" with the SOAP action between double quotes;
    // the headers added since the last SOAP call go first into its header.
    int bSoapExecute(const wchar_t* pszAdresse, const CAny& clEnveloppe, const wchar_t* pszAction) override {
        std::string sEnveloppe;
        const int nType = clEnveloppe.nGetTypeCode();
        // Only 8-bit texts and binary values are read. Another type leaves the envelope empty, and
        // the call is refused further down.
        if (nType == ANYTYPE_KLDSTRA || nType == ANYTYPE_KLBIN) {
            STManipAUB st{};
            clEnveloppe.nGetManipAUB(&st);
            unsigned long n = 0;
            if (const unsigned char* p = st.pbyGetContenuUtile(n)) sEnveloppe.assign(reinterpret_cast<const char*>(p), n);
        }
        // The pending headers are taken before the envelope is checked, so even a refused call
        // uses them up. The explicit clear is needed because a moved-from vector is only known to
        // be in some valid state.
        const std::vector<CEnteteSoap> tabEntetes = std::move(m_tabEntetesSoap);
        m_tabEntetesSoap.clear();
        {
            std::lock_guard<std::mutex> lock(gMutexJournal);
            // The envelope is journalled as the caller gave it, before the pending headers are
            // inserted.
            gJournal.tabSoap.push_back({pszAdresse ? pszAdresse : L"", sEnveloppe, pszAction ? pszAction : L""});
        }
        if (sEnveloppe.empty()) {
            Erreur(VMERR_HTTP_SOAP_ENVELOPPE, L"The SOAP envelope is empty or not a text.");
            return 0;
        }
        sEnveloppe = sAjouteEntetesSoap(sEnveloppe, tabEntetes);
        // The action is sent even when it is null, as an empty pair of quotes.
        const std::wstring sEntetes = L"SOAPAction: \"" + std::wstring(pszAction ? pszAction : L"") + L"\"";
        return bRequeteAdresse(pszAdresse, reinterpret_cast<const unsigned char*>(sEnveloppe.data()),
                               static_cast<unsigned>(sEnveloppe.size()), L"text/xml; charset=utf-8", sEntetes.c_str(),
                               eMETHODE_POST, eAUTH_AUCUNE, nullptr, nullptr);
    }

    // Kind 1, the answer of the last call: its bytes (binary) with option
    // 1, else its text read as UTF-8; kind 2, its HTTP status.
    int bSoapDonneResultat(CAny& clResultat, int eResultat, int nOption) override {
        if (!m_bReponse) {
            Erreur(VMERR_HTTP_SANS_REPONSE, L"No answer was received.");
            return 0;
        }
        // The option is tested first, since the next branch matches the same kind of result for
        // each other option value.
        if (eResultat == eSOAPRESULTAT_REPONSE && nOption == 1) return bGetResultat(&clResultat, eRESULTAT_CORPS);
        if (eResultat == eSOAPRESULTAT_REPONSE) {
            const std::wstring s = sLargeDepuisUTF8(m_sCorps);
            clResultat.__SetType(ANYTYPE_KLDSTRW);
            clResultat.SetValue(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
            return 1;
        }
        if (eResultat == eSOAPRESULTAT_STATUT) return bGetResultat(&clResultat, eRESULTAT_STATUT);
        Erreur(VMERR_HTTP_NON_DISPONIBLE, L"Unknown kind of SOAP result.");
        return 0;
    }

    // The fault of the last answer (SOAP 1.1 or 1.2): kind 1 its code, 2
    // its text, 3 its detail's content; false when the answer holds no
    // fault or no such part.
    int bSoapErreur(int eErreur, CAny& clTexte) override {
        if (!m_bReponse) {
            Erreur(VMERR_HTTP_SANS_REPONSE, L"No answer was received.");
            return 0;
        }
        std::string sFaute;
        // A fault is found by local name, so the SOAP prefix does not matter. The parts are then
        // searched inside the fault only, which keeps a "detail" element elsewhere in the answer
        // from being taken for it.
        if (!bContenuElement(m_sCorps, "Fault", sFaute)) {
            Erreur(VMERR_HTTP_SANS_FAUTE, L"The last answer holds no SOAP fault.");
            return 0;
        }
        std::string s, sCode;
        bool bTrouve = false;
        switch (eErreur) {
        case eSOAPERREUR_CODE:
            // SOAP 1.1 faultcode, or SOAP 1.2 Code/Value.
            bTrouve = bContenuElement(sFaute, "faultcode", s) ||
                      (bContenuElement(sFaute, "Code", sCode) && bContenuElement(sCode, "Value", s));
            break;
        case eSOAPERREUR_TEXTE:
            bTrouve = bContenuElement(sFaute, "faultstring", s) ||
                      (bContenuElement(sFaute, "Reason", sCode) && bContenuElement(sCode, "Text", s));
            break;
        case eSOAPERREUR_DETAIL:
            bTrouve = bContenuElement(sFaute, "detail", s) || bContenuElement(sFaute, "Detail", s);
            break;
        default:
            break;
        }
        if (!bTrouve) {
            Erreur(VMERR_HTTP_SANS_FAUTE, L"The SOAP fault has no such part.");
            return 0;
        }
        // Code and text are character data, so their entities are decoded. The detail may contain
        // child elements and is returned as markup; decoding it could turn escaped text into tags.
        const std::wstring sw = sLargeDepuisUTF8(eErreur == eSOAPERREUR_DETAIL ? s : sSansEntites(s));
        clTexte.__SetType(ANYTYPE_KLDSTRW);
        clTexte.SetValue(sw.c_str(), static_cast<TAILLEANY>(sw.size() * sizeof(wchar_t)));
        return 1;
    }

    // Kept for the next SOAP call only: an element of that name (in the
    // namespace when one is given) holding the value as text.
    int bSoapAjouteEntete(const wchar_t* pszNom, const wchar_t* pszValeur, const wchar_t* pszNamespace,
                          int nOption) override {
        if (!pszNom || !*pszNom) {
            Erreur(VMERR_HTTP_SOAP_ENVELOPPE, L"A SOAP header needs a name.");
            return 0;
        }
        // Null value and namespace become empty texts here, so sAjouteEntetesSoap can test for an
        // empty namespace without meeting null pointers.
        CEnteteSoap e{pszNom, pszValeur ? pszValeur : L"", pszNamespace ? pszNamespace : L"", nOption};
        {
            std::lock_guard<std::mutex> lock(gMutexJournal);
            gJournal.tabEntetesSoap.push_back(e);
        }
        // The journal received its copy first, because the move empties e.
        m_tabEntetesSoap.push_back(std::move(e));
        return 1;
    }

    void SetOption(int nOption) override {
        m_nOption = nOption;
        std::lock_guard<std::mutex> lock(gMutexJournal);
        gJournal.tabOptions.push_back(nOption);
    }

    int bRequete(const wchar_t* pszAdresse, int, const wchar_t* pszEntetes, int, int) override {
        return bVersFichier(bRequeteAdresse(pszAdresse, nullptr, 0, nullptr, pszEntetes, eMETHODE_GET, eAUTH_AUCUNE,
                                            nullptr, nullptr));
    }

    int bRequeteContenu(const wchar_t* pszAdresse, int, const wchar_t* pszEntetes, const CAny* pclContenu,
                        const wchar_t* pszTypeContenu, int, int) override {
        // p stays null for a missing content or one of another type; the POST below then goes out
        // with an empty body instead of being refused.
        const unsigned char* p = nullptr;
        unsigned long n = 0;
        if (pclContenu && (pclContenu->nGetTypeCode() == ANYTYPE_KLBIN || pclContenu->nGetTypeCode() == ANYTYPE_KLDSTRA)) {
            STManipAUB st{};
            pclContenu->nGetManipAUB(&st);
            p = st.pbyGetContenuUtile(n);
        }
        return bVersFichier(bRequeteAdresse(pszAdresse, p ? p : reinterpret_cast<const unsigned char*>(""),
                                            static_cast<unsigned>(n), pszTypeContenu, pszEntetes, eMETHODE_POST,
                                            eAUTH_AUCUNE, nullptr, nullptr));
    }

    int bRequeteFormulaire(const wchar_t* pszAdresse, int, const wchar_t* pszEntetes, IFormulaireHTTP* piFormulaire,
                           int, int, int, int) override {
        // The body is built by a method the interface does not have, so only a form made by
        // piCreeFormulaireHTTP can be sent. A null form fails the cast too and gets the same
        // error.
        auto* pclFormulaire = dynamic_cast<CHostFormulaireHTTP*>(piFormulaire);
        if (!pclFormulaire) {
            m_bReponse = false;
            Erreur(VMERR_HTTP_FORMULAIRE, L"The form was not made by this service.");
            return 0;
        }
        std::string sCorps, sType;
        pclFormulaire->Corps(sCorps, sType);
        // Widening character by character is enough: the type is a fixed ASCII text with a number
        // at its end.
        const std::wstring sTypeW(sType.begin(), sType.end());
        // sCorps is not copied on the way to libcurl; it has to live until this call returns,
        // which it does as a local.
        return bVersFichier(bRequeteAdresse(pszAdresse, reinterpret_cast<const unsigned char*>(sCorps.data()),
                                            static_cast<unsigned>(sCorps.size()), sTypeW.c_str(), pszEntetes,
                                            eMETHODE_POST, eAUTH_AUCUNE, nullptr, nullptr));
    }

    int bSetFichierTelechargement(const wchar_t* pszChemin) override {
        // Takes effect at the next request that passes through bVersFichier; requests by address,
        // SOAP calls and request records leave it pending.
        m_sFichier = sEnUTF8(pszChemin);
        return 1;
    }

    void SetIgnoreErreur(int nIgnoreErreur) override {
        m_nIgnoreErreur = nIgnoreErreur;
        std::lock_guard<std::mutex> lock(gMutexJournal);
        gJournal.tabIgnoreErreur.push_back(nIgnoreErreur);
    }
    void SetTimeOut(int nTimeOut) override {
        m_nTimeOut = nTimeOut;
        std::lock_guard<std::mutex> lock(gMutexJournal);
        gJournal.tabTimeOut.push_back(nTimeOut);
    }

    // The record's headers go out as lines, in the set's order (a repeated
    // name repeated); its content type, body, method, authentication and
    // credentials as for a request by address.
    // Begin, header sets, record methods.
    void vDebutRequete(IVM*, int) override {
        std::lock_guard<std::mutex> lock(gMutexJournal);
        ++gJournal.nDebuts;
    }
    IEntetesHTTP* piNouvellesEntetes() override { return piCreeEntetesHote(); }

    // The record's method codes (IHTTP.h): 0 the default, 1 GET, 2 POST,
    // 3 PUT, 4 DELETE, 6 PATCH; any other is refused.
    int bExecuteRequete(CParametresHTTPRequete& clRequete, int, IVM*) override {
        int eMethode = eMETHODE_DEFAUT;
        // Cleared before the switch, so codes 1 and 2 and a refused code leave no custom verb
        // behind.
        m_sVerbe.clear();
        switch (clRequete.m_nMethode) {
        case 0: break;
        case 1: eMethode = eMETHODE_GET; break;
        case 2: eMethode = eMETHODE_POST; break;
        // PUT and PATCH travel as a POST so that the record's body is sent, with only the verb
        // replaced. DELETE is built on GET in the same way and carries no body.
        case 3: eMethode = eMETHODE_POST; m_sVerbe = "PUT"; break;
        case 4: eMethode = eMETHODE_GET; m_sVerbe = "DELETE"; break;
        case 6: eMethode = eMETHODE_POST; m_sVerbe = "PATCH"; break;
        default:
            m_bReponse = false;
            Erreur(VMERR_HTTP_NON_DISPONIBLE, L"Unknown method code in the request record.");
            return 0;
        }
        std::wstring sEntetes;
        // The walk position n starts at 0 and is advanced by the set itself until it answers
        // false. Each entry becomes a line such as "Accept: text/xml" followed by a line end, the
        // form that bEnvoie splits again.
        if (IEntetesHTTP* pi = clRequete.piGetEntetes()) {
            unsigned n = 0;
            CXYString<wchar_t> sNom, sValeur;
            while (pi->vbParcoursEntetes(&n, &sValeur, &sNom)) {
                sEntetes += sNom.pszGet();
                sEntetes += L": ";
                sEntetes += sValeur.pszGet();
                sEntetes += L"\r\n";
            }
        }
        const int n = bRequeteAdresse(clRequete.m_sAdresse.c_str(), clRequete.m_clCorps.pGetData(),
                               static_cast<unsigned>(clRequete.m_clCorps.nGetSize()), clRequete.m_sTypeContenu.c_str(),
                               sEntetes.c_str(), eMethode,
                               static_cast<int>(clRequete.m_nAuthentification), clRequete.m_sUtilisateur.c_str(),
                               clRequete.m_sMotDePasse.c_str());
        // Without this reset the next plain GET or POST of the service would go out under the
        // record's verb.
        m_sVerbe.clear();
        return n;
    }

private:
    ~CHostHTTP() = default;

    // Replaces the previous error completely, so messages do not add up over several failures. It
    // does not touch m_bReponse: a caller that must withdraw an answer does so itself.
    void Erreur(int nCode, const wchar_t* pszTexte) {
        m_clErreur.RAZ();
        m_clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
        m_clErreur.SetUserErrorCode(static_cast<unsigned>(nCode));
        m_clErreur.AddUserMessageNoFormat(pszTexte);
    }

    // Only http and https on 127.0.0.1 (no user part that could hide
    // another host: the host is what the address parser reads).
    static bool bAdresseAcceptee(const std::string& sAdresse) {
        // The scheme is tested before pCurlHote, so another kind of address is refused without
        // loading libcurl.
        if (!bCommencePar(sAdresse, "http://") && !bCommencePar(sAdresse, "https://")) return false;
        const SCurlHote* pCurl = pCurlHote();
        if (!pCurl) return false;
        CURLU* pURL = pCurl->url();
        bool bOk = pCurl->url_set(pURL, CURLUPART_URL, sAdresse.c_str(), 0) == CURLUE_OK;
        char* pszHote = nullptr;
        bOk = bOk && pCurl->url_get(pURL, CURLUPART_HOST, &pszHote, 0) == CURLUE_OK && pszHote &&
              std::strcmp(pszHote, "127.0.0.1") == 0;
        // Reached on each path after the handle was made; curl_free accepts the null left by a
        // failed read of the host.
        pCurl->free(pszHote);
        pCurl->url_cleanup(pURL);
        return bOk;
    }

    int bEnvoie(const std::string& sAdresse, const unsigned char* pbyDonnees, unsigned nTailleDonnees,
                const wchar_t* pszTypeContenu, const wchar_t* pszEntetes, int eMethode, int eAuthentification,
                const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse) {
        const SCurlHote* pCurl = pCurlHote();
        CURL* p = pCurl ? pCurl->easy_init() : nullptr;
        if (!p) {
            Erreur(VMERR_HTTP_TRANSPORT, L"libcurl could not start a request.");
            return 0;
        }
        // Starts as an empty text, so that an empty buffer after the transfer means libcurl gave
        // no detail. It must outlive the handle that points to it.
        char szErreur[CURL_ERROR_SIZE] = {};
        pCurl->easy_setopt(p, CURLOPT_URL, sAdresse.c_str());
        pCurl->easy_setopt(p, CURLOPT_ERRORBUFFER, szErreur);
        pCurl->easy_setopt(p, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are not followed: a 302 comes back as the answer itself. Following one could
        // lead to a host that bAdresseAcceptee has not seen.
        pCurl->easy_setopt(p, CURLOPT_FOLLOWLOCATION, 0L);
        // The star switches proxies off for each host, so proxy settings in the environment cannot
        // send a local request elsewhere.
        pCurl->easy_setopt(p, CURLOPT_NOPROXY, "*");
        // Keeps libcurl from using signals for its time-outs, which would not suit a program with
        // several threads.
        pCurl->easy_setopt(p, CURLOPT_NOSIGNAL, 1L);
        // Bounded bodies.
        SCorpsBorne stCorps{&m_sCorps, m_nTailleMaxCorps, false};
        pCurl->easy_setopt(p, CURLOPT_WRITEFUNCTION, nRecoitCorps);
        pCurl->easy_setopt(p, CURLOPT_WRITEDATA, &stCorps);
        // A larger body announced by its length is refused before it is read.
        if (m_nTailleMaxCorps > 0)
            pCurl->easy_setopt(p, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_nTailleMaxCorps));
        pCurl->easy_setopt(p, CURLOPT_HEADERFUNCTION, nRecoit);
        pCurl->easy_setopt(p, CURLOPT_HEADERDATA, &m_sEntetes);
        // The time-out is in milliseconds and covers the whole transfer; a zero or negative
        // setting, like the initial -1, gives 30 seconds.
        pCurl->easy_setopt(p, CURLOPT_TIMEOUT_MS, m_nTimeOut > 0 ? static_cast<long>(m_nTimeOut) : 30000L);
        // With the default method, the body decides: data with a size above 0 makes a POST,
        // otherwise a GET. An explicit GET ignores any data passed with it.
        const bool bPost = eMethode == eMETHODE_POST || (eMethode == eMETHODE_DEFAUT && pbyDonnees && nTailleDonnees);
        if (bPost) {
            pCurl->easy_setopt(p, CURLOPT_POST, 1L);
            // The size is stated because the body may hold zero bytes; left out, libcurl would
            // measure it with strlen. It also does not copy the data of CURLOPT_POSTFIELDS, so the
            // caller's buffer must last through easy_perform.
            pCurl->easy_setopt(p, CURLOPT_POSTFIELDSIZE, static_cast<long>(pbyDonnees ? nTailleDonnees : 0));
            pCurl->easy_setopt(p, CURLOPT_POSTFIELDS, pbyDonnees ? reinterpret_cast<const char*>(pbyDonnees) : "");
        } else {
            pCurl->easy_setopt(p, CURLOPT_HTTPGET, 1L);
        }
        // PUT, DELETE and PATCH of a request record.
        if (!m_sVerbe.empty()) pCurl->easy_setopt(p, CURLOPT_CUSTOMREQUEST, m_sVerbe.c_str());
        curl_slist* pEntetes = nullptr;
        if (pszTypeContenu && *pszTypeContenu)
            pEntetes = pCurl->slist_append(pEntetes, ("Content-Type: " + sEnUTF8(pszTypeContenu)).c_str());
        if (pszEntetes && *pszEntetes) {
            const std::string s = sEnUTF8(pszEntetes);
            size_t nDebut = 0;
            // Cuts the header text into one list entry per line, whichever line ends are used. In
            // "A: 1\r\nB: 2" the first cut is at 4; the next search finds the line feed at 5, an
            // empty piece that is skipped, and the second entry starts at 6.
            while (nDebut < s.size()) {
                size_t nFin = s.find_first_of("\r\n", nDebut);
                if (nFin == std::string::npos) nFin = s.size();
                if (nFin > nDebut) pEntetes = pCurl->slist_append(pEntetes, s.substr(nDebut, nFin - nDebut).c_str());
                nDebut = nFin + 1;
            }
        }
        // libcurl keeps a pointer to this list rather than a copy, so it is freed only after the
        // transfer.
        if (pEntetes) pCurl->easy_setopt(p, CURLOPT_HTTPHEADER, pEntetes);
        const std::string sUtilisateur = sEnUTF8(pszUtilisateur), sMotDePasse = sEnUTF8(pszMotDePasse);
        // Basic only with credentials: mode 16 without them sends none of
        // its own (the caller's "Authorization" header goes as it is).
        if (eAuthentification == eAUTH_BASIQUE && (!sUtilisateur.empty() || !sMotDePasse.empty())) {
            pCurl->easy_setopt(p, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
            pCurl->easy_setopt(p, CURLOPT_USERNAME, sUtilisateur.c_str());
            pCurl->easy_setopt(p, CURLOPT_PASSWORD, sMotDePasse.c_str());
        }
        const CURLcode nCode = pCurl->easy_perform(p);
        // Success means an answer arrived, whatever its status: a 404 or 500 also returns 1 and
        // can be read. SOAP depends on this, as faults usually come with status 500.
        if (nCode == CURLE_OK) {
            long nStatut = 0;
            pCurl->easy_getinfo(p, CURLINFO_RESPONSE_CODE, &nStatut);
            char* pszType = nullptr;
            pCurl->easy_getinfo(p, CURLINFO_CONTENT_TYPE, &pszType);
            m_nStatut = static_cast<int>(nStatut);
            // The pointer belongs to the handle and is null when no type was sent, so it is copied
            // before easy_cleanup.
            m_sTypeContenu = pszType ? pszType : "";
            m_bReponse = true;
        } else if (stCorps.bTropGrand || nCode == CURLE_FILESIZE_EXCEEDED) {  // bounded bodies
            Erreur(VMERR_HTTP_CORPS_TROP_GRAND,
                   (L"The answer's body exceeds " + std::to_wstring(m_nTailleMaxCorps) + L" bytes.").c_str());
            m_sCorps.clear();
            m_sEntetes.clear();
        } else {
            // The detailed text is preferred, and the general one for the code serves when the
            // buffer stayed empty.
            const std::string s = *szErreur ? szErreur : pCurl->easy_strerror(nCode);
            Erreur(VMERR_HTTP_TRANSPORT, std::wstring(s.begin(), s.end()).c_str());
            // Removes whatever part of the body and headers arrived before the failure.
            m_sCorps.clear();
            m_sEntetes.clear();
        }
        // A null list is accepted, so requests without headers need no test of their own.
        pCurl->slist_free_all(pEntetes);
        pCurl->easy_cleanup(p);
        return m_bReponse ? 1 : 0;
    }

    // After an exchange of slots 17 to 19: the body goes to the download
    // file when one is set (then forgotten); failing to write it fails the
    // request.
    int bVersFichier(int bRecu) {
        // The setting serves the next request only.
        const std::string sFichier = std::move(m_sFichier);
        // Done before the early return below, so a failed request uses up the setting as well and
        // the following one does not write to that file.
        m_sFichier.clear();
        if (!bRecu || sFichier.empty()) return bRecu;
        std::ofstream f(sFichier, std::ios::binary | std::ios::trunc);
        if (f) f.write(m_sCorps.data(), static_cast<std::streamsize>(m_sCorps.size()));
        if (!f) {
            // The exchange succeeded, but the answer is withdrawn so that the result methods agree
            // with the 0 returned here.
            m_bReponse = false;
            Erreur(VMERR_HTTP_FICHIER, L"The answer cannot be written to the download file.");
            return 0;
        }
        return 1;
    }

public:
    void SetTailleMaxCorps(size_t n) { m_nTailleMaxCorps = n; }  // bounded bodies

private:
    size_t m_nTailleMaxCorps = 0;  // bounded bodies (0: none)
    std::string m_sVerbe;
    std::string m_sFichier;  // download file (UTF-8), empty for none
    int m_nOption = 0;
    CXErrorModule m_clErreur;
    std::vector<CEnteteSoap> m_tabEntetesSoap;
    int m_nIgnoreErreur = 0;
    int m_nTimeOut = -1;
    bool m_bReponse = false;
    int m_nStatut = 0;
    std::string m_sCorps;
    std::string m_sEntetes;
    std::string m_sTypeContenu;
};

// ---- "InterfaceCOM": answers read from their header block ----

// A header set in the order given, names compared without letter case.
class CEntetesHote final : public IEntetesHTTP {
public:
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    uint32_t dwGetVersionIEnteteHTTP() const override { return 2; }
    void vSetEntete(const wchar_t* pszNom, const wchar_t* pszValeur) override {
        // Changes the first entry of that name or adds one at the end. Ajoute does not look for an
        // existing entry, which is how a set can hold a repeated name such as Set-Cookie.
        for (auto& e : m_tab)
            if (wcscasecmp(e.first.c_str(), pszNom ? pszNom : L"") == 0) {
                e.second = pszValeur ? pszValeur : L"";
                return;
            }
        Ajoute(pszNom, pszValeur);
    }
    const wchar_t* vpszGetEntete(const wchar_t* pszNom, const wchar_t* pszAbsent) const override {
        // The first match wins. The text returned lies inside the set and is valid only until the
        // set is changed or destroyed; pszAbsent comes back as it was given, null included.
        for (const auto& e : m_tab)
            if (wcscasecmp(e.first.c_str(), pszNom ? pszNom : L"") == 0) return e.second.c_str();
        return pszAbsent;
    }
    bool vbParcoursEntetes(unsigned* pn, CXYString<wchar_t>* pclValeur, CXYString<wchar_t>* pclNom) const override {
        // The position is the index of the next entry. Past the end the outputs and the position
        // stay unchanged, so a loop that starts at 0 sees each entry once, provided the set is not
        // altered meanwhile.
        if (!pn || *pn >= m_tab.size()) return false;
        const auto& e = m_tab[*pn];
        if (pclValeur) *pclValeur = e.second.c_str();
        if (pclNom) *pclNom = e.first.c_str();
        ++*pn;
        return true;
    }
    bool vbEntetePresente(const wchar_t* pszNom) override { return vpszGetEntete(pszNom, nullptr) != nullptr; }
    void vSupprimeEntete(const wchar_t* pszNom) override {
        for (size_t i = 0; i < m_tab.size(); ++i)
            if (wcscasecmp(m_tab[i].first.c_str(), pszNom ? pszNom : L"") == 0) {
                // Removes the first match and stops, so later entries of a repeated name stay.
                m_tab.erase(m_tab.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void vCopieEntetes(const IEntetesHTTP& cl) override {
        // Entries are added to those already present: nothing is replaced and repeated names are
        // kept.
        unsigned n = 0;
        CXYString<wchar_t> sNom, sValeur;
        while (cl.vbParcoursEntetes(&n, &sValeur, &sNom)) Ajoute(sNom.pszGet(), sValeur.pszGet());
    }
    void vSupprimeTout() override { m_tab.clear(); }
    void Ajoute(const wchar_t* pszNom, const wchar_t* pszValeur) {
        m_tab.emplace_back(pszNom ? pszNom : L"", pszValeur ? pszValeur : L"");
    }

private:
    ~CEntetesHote() override = default;
    std::atomic<int> m_nRef{1};
    std::vector<std::pair<std::wstring, std::wstring>> m_tab;
};

std::wstring sLatin1(const std::string& s) {
    std::wstring r;
    for (unsigned char c : s) r += static_cast<wchar_t>(c);
    return r;
}

class CReponseHTTPCOM final : public IReponseHTTPCOM {
public:
    // Every "Name: value" line of the block, status lines left out.
    explicit CReponseHTTPCOM(const std::string& sBloc) : m_pclEntetes(new CEntetesHote) {
        size_t nDebut = 0;
        while (nDebut < sBloc.size()) {
            size_t nFin = sBloc.find_first_of("\r\n", nDebut);
            if (nFin == std::string::npos) nFin = sBloc.size();
            const std::string sLigne = sBloc.substr(nDebut, nFin - nDebut);
            nDebut = nFin + 1;
            const size_t n = sLigne.find(':');
            // Lines without a colon, or starting with one, are left out. The separate test for
            // "HTTP/" is needed because the reason phrase of a status line may itself contain a
            // colon.
            if (n == std::string::npos || n == 0 || bCommencePar(sLigne, "HTTP/")) continue;
            // Blanks around the value are trimmed: "Content-Type:  text/html " gives the value
            // "text/html". The test f > v stops the backward loop on a value made only of blanks,
            // which becomes empty.
            size_t v = n + 1;
            while (v < sLigne.size() && (sLigne[v] == ' ' || sLigne[v] == '\t')) ++v;
            size_t f = sLigne.size();
            while (f > v && (sLigne[f - 1] == ' ' || sLigne[f - 1] == '\t')) --f;
            m_pclEntetes->Ajoute(sLatin1(sLigne.substr(0, n)).c_str(), sLatin1(sLigne.substr(v, f - v)).c_str());
        }
    }
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    IEntetesHTTP* piGetEntetes() override {
        // The caller gets a reference of its own and has to release it; the set can then outlive
        // the answer it came from.
        m_pclEntetes->vAddRef();
        return m_pclEntetes;
    }

private:
    ~CReponseHTTPCOM() {
        // Gives back the reference the set was created with; it is deleted here only if no caller
        // still holds one.
        m_pclEntetes->vRelease();
    }
    std::atomic<int> m_nRef{1};
    CEntetesHote* m_pclEntetes;
};

class CInterfaceCOM final : public IInterfaceCOM {
public:
    // The single instance is static, so references are not counted and releasing it destroys
    // nothing.
    int vAddRef() override { return 1; }
    int vRelease() override { return 1; }
    IReponseHTTPCOM* piLitEntetesReponse(const char* pszBloc, int nTaille) override {
        // A size of 0 is allowed and gives an answer with an empty header set; the size rules, so
        // the block needs no terminator. The object returned has one reference, owned by the
        // caller.
        if (!pszBloc || nTaille < 0) return nullptr;
        return new CReponseHTTPCOM(std::string(pszBloc, static_cast<size_t>(nTaille)));
    }
};

// ---- Begin, header sets ----
IEntetesHTTP* piCreeEntetesHote() { return new CEntetesHote; }

}  // namespace

IHTTP* piCreeServiceHTTP() { return new CHostHTTP; }
IFormulaireHTTP* piCreeFormulaireHTTP() { return new CHostFormulaireHTTP; }

// ---- Bounded bodies ----
bool SetTailleMaxCorpsHTTP(IHTTP* piService, size_t nOctets) {
    // The interface has no such setting, so the concrete class is needed; a null or foreign
    // service gives false.
    auto* p = dynamic_cast<CHostHTTP*>(piService);
    if (!p) return false;
    p->SetTailleMaxCorps(nOctets);
    return true;
}

IInterfaceCOM* piServiceInterfaceCOM() {
    // Prepares the host's string allocator here because header texts can be used without a
    // CHostHTTP having been created, whose constructor does the same.
    InitialiseAllocateur();
    static CInterfaceCOM s_cl;
    return &s_cl;
}

CJournalHTTP JournalHTTP() {
    std::lock_guard<std::mutex> lock(gMutexJournal);
    // Returns a copy made under the lock, so a test can examine it while requests continue.
    return gJournal;
}

void EffaceJournalHTTP() {
    std::lock_guard<std::mutex> lock(gMutexJournal);
    // Carried over because services still alive will each subtract one from this count when
    // released.
    const int n = gJournal.nServicesVivants;
    gJournal = CJournalHTTP();
    gJournal.nServicesVivants = n;
}

const char* pszSchemaPublie(const std::string& sAdresse) {
    size_t nSchema = 0;
    if (bCommencePar(sAdresse, "http://")) nSchema = 7;
    else if (bCommencePar(sAdresse, "https://")) nSchema = 8;
    else return nullptr;
    const std::string sReste = sAdresse.substr(nSchema);
    for (const STSchemaPublie& st : kSCHEMAS)
        if (sReste == st.pszChemin) return st.pszSchema;
    return nullptr;
}

}  // namespace kvhost
