// The request and answer records of every connector of the module: a
// CHTTPRequete is built by an operation (service, address, query
// parameters, extra headers, content type, body blocks) and handed to an
// OAuth connection (ConnexionOAuthBase.h); a CHTTPResponse comes back (the
// status line with the headers as one text, the body as a value of any
// type). With them, the module's small tables: service codes, content
// types, file extensions, image MIME types and status labels.
#pragma once
#include <string>
#include <vector>

#include "base/strings/KLBIN.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

class CXError;
class IEntetesHTTP;
class IVM;

// The Google service a request is for (the connection chooses the access
// token by it).
enum eSERVICESGOOGLE : int {
    eSERVICE_AUCUN = 0,
    eSERVICE_CALENDAR = 1,
    eSERVICE_CONTACT = 2,
    eSERVICE_DOCUMENTLIST = 3,
    eSERVICE_STATICMAPS = 4,
    eSERVICE_PICASA = 5,
};

// The method code that requests carry and that the host's HTTP client
// receives unchanged in its request record (0 there: POST with a body,
// else GET). 5 and codes above 6 are never executed.
enum HTTPMethod : int {
    HTTPMETHOD_GET = 1,
    HTTPMETHOD_POST = 2,
    HTTPMETHOD_PUT = 3,
    HTTPMETHOD_DELETE = 4,
    HTTPMETHOD_PATCH = 6,
};

// An index into CHTTPRequete::s_szTabMIMEType.
enum eHTTPCONTENTTYPE : int {
    eCT_INCONNU = 0,
    eCT_FORMULAIRE = 1,      // application/x-www-form-urlencoded
    eCT_ATOM = 2,
    eCT_MULTIPART_FORM = 3,
    eCT_TEXTE = 4,
    eCT_CSV = 5,
    eCT_TSV = 6,
    eCT_HTML = 7,
    eCT_MSWORD = 8,
    eCT_ODS = 9,
    eCT_ODT = 10,
    eCT_RTF = 11,
    eCT_SXW = 12,
    eCT_EXCEL = 13,
    eCT_POWERPOINT = 14,
    eCT_GIF = 15,
    eCT_PNG = 16,
    eCT_JPEG = 17,
    eCT_MULTIPART_RELATED = 18,  // carries the boundary of the photo upload
    eCT_BMP = 19,
    eCT_PDF = 20,
    eCT_JSON = 21,
    eCT_DOCX = 22,
    eCT_XLSX = 23,
    eCT_PPTX = 24,
    eCT_ODP = 25,
    eCT_NOMBRE = 26,
};

// A status code; -1 for an answer without a status line.
using eHTTPCODE = int;
constexpr eHTTPCODE eHTTPCODE_INVALIDE = -1;

// Texts of the exchanges: UTF-8 both ways (a bad sequence reads as U+FFFD),
// and the form encoding of application/x-www-form-urlencoded values
// (unreserved characters kept, space "+", every other byte %XX), which the
// token requests use for every value.
struct COAuthTexte {
    static std::string s_sVersUTF8(const wchar_t* psz);
    static std::wstring s_sDepuisUTF8(const char* p, size_t n);
    static std::wstring s_sEncodeFormulaire(const wchar_t* psz);
};

class CHTTPRequete {
public:
    static const wchar_t* const s_stTabIdServices[6];
    static const wchar_t* const s_szTabMIMEType[eCT_NOMBRE];
    struct STExtensionMIME {
        const wchar_t* pszExtension;
        eHTTPCONTENTTYPE eType;
    };
    static const STExtensionMIME s_stTabMIME[24];

    // For service 2 (contact) the header "GData-Version: 3.0" is added.
    CHTTPRequete(eSERVICESGOOGLE eService, const wchar_t* pszURL, eHTTPCONTENTTYPE eType);
    // A full, independent copy (address, content type, service, blocks,
    // headers, parameters).
    CHTTPRequete(const CHTTPRequete& cl);
    CHTTPRequete& operator=(const CHTTPRequete&) = delete;
    virtual ~CHTTPRequete() = default;

    // "name=text" as given (encoded when sent).
    void AjouteParametre(const wchar_t* pszNom, const wchar_t* pszTexte);
    void AjouteParametre(const wchar_t* pszNom, int nValeur);
    void AjouteHeader(const wchar_t* pszNom, const wchar_t* pszValeur);
    void AjouteDonnees(const void* pDonnees, size_t nTaille);

    void SetURL(const wchar_t* psz) { m_sURL = psz ? psz : L""; }
    const wchar_t* pszGetURL() const { return m_sURL.c_str(); }
    // Null or empty: no content type.
    void SetContentType(const wchar_t* psz) { m_sContentType = psz ? psz : L""; }
    const wchar_t* pszGetContentType() const { return m_sContentType.c_str(); }
    eSERVICESGOOGLE eGetService() const { return m_eService; }

    size_t nGetTailleDonnees() const;
    // The blocks joined, valid until the next call or the request's end;
    // null for an empty body (the length then 0).
    const unsigned char* pGetDonnees(size_t* pnTaille);

    // The parameters joined by "&"; with bEncode each name and value is
    // URL-encoded through the virtual machine (an "&" left by the encoder
    // becomes "%26"). An entry the encoder refuses is sent empty.
    std::wstring csGetParametres(bool bEncode, IVM* piVM, CXError* pclErreur) const;
    int nGetNbParametres() const { return static_cast<int>(m_tabParametres.size()); }
    const std::vector<std::wstring>& tabGetParametres() const { return m_tabParametres; }
    const std::vector<std::wstring>& tabGetNomsEntetes() const { return m_tabNomsEntetes; }
    const std::vector<std::wstring>& tabGetValeursEntetes() const { return m_tabValeursEntetes; }

    // Every name and value, in order, to the set's add operation (nothing
    // when the arrays differ in count).
    void RemplitEntetesHTTP(IEntetesHTTP* piEntetes) const;

    // Extension with its dot, case ignored; 0 for an empty or unknown one.
    static eHTTPCONTENTTYPE s_eGetContentType(const wchar_t* pszExtension);
    // The content type of a code; the empty text for a code out of range.
    static const wchar_t* s_pszGetMIMEType(int nCode);
    // Image types of the image module: 1 bmp, 2 jpeg, 3 gif, 8 png; null
    // for any other.
    static const char* s_pszGetMIME(int nTypeImage);

private:
    std::vector<std::wstring> m_tabParametres;
    std::vector<std::wstring> m_tabNomsEntetes;
    std::vector<std::wstring> m_tabValeursEntetes;
    std::vector<std::string> m_tabBlocs;
    std::wstring m_sURL;
    std::wstring m_sContentType;
    eSERVICESGOOGLE m_eService = eSERVICE_AUCUN;
    std::string m_sDonneesJointes;
};

class CHTTPResponse {
public:
    CHTTPResponse() = default;
    CHTTPResponse(const CHTTPResponse& cl) = default;
    CHTTPResponse& operator=(const CHTTPResponse& cl) = default;
    virtual ~CHTTPResponse() = default;

    // The value converted to a wide text (an untyped value: empty).
    void SetEntete(const CAny& clValeur);
    void SetEnteteTexte(const wchar_t* psz) { m_sEntete = psz ? psz : L""; }
    // A copy with its type; untyped stays untyped.
    void SetMessage(const CAny& clValeur);

    bool bGetEntete(CTString& s) const {
        s.Set(m_sEntete.c_str());
        return true;
    }
    const wchar_t* pszGetEntete() const { return m_sEntete.c_str(); }
    // The number after the first space of the header text; -1 without it.
    eHTTPCODE eGetCodeRetour() const;

    bool bGetMessage(CAny& cl) const;
    bool bGetMessage(CXYString<char>& s) const;
    bool bGetMessage(CXYString<wchar_t>& s) const;  // the 8-bit form read as UTF-8
    bool bGetMessage(CKLBIN& cl) const;

    // The value of a header, its name compared without case, the spaces
    // after the colon skipped; false when absent.
    bool bExtraitEntete(const wchar_t* pszNom, CTString& sValeur) const;
    bool bExtraitEntete(const wchar_t* pszNom, std::wstring& sValeur) const;
    // The value of a "name=value" line of the body.
    bool bExtraitMessage(const wchar_t* pszNom, CAny& clValeur) const;

    static const wchar_t* s_pszGetLibelle(int nCode);

    // The header text's status, separate from any body (-1 without one):
    // the shared reader of status lines (also fuzzed).
    static eHTTPCODE s_eCodeDepuisEntete(const wchar_t* pszEntete);

private:
    std::wstring m_sEntete;
    CAny m_clCorps;
};
