/*
 * Turns write events into XML bytes that a libxml2 text writer pushes to the caller's callback.
 * The libxml2 writer is made by the document start or the indentation call, whichever comes first,
 * and freed by the document end or the destructor, so one object can write several documents in
 * turn. Each event clears libxml2's last error, makes its call and lets _bResultat judge the
 * outcome. The value conversion at the end shares no state with the writer.
 */
#include "xml/ecriture/WriterPushXML.h"

#include <libxml/xmlerror.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// The tests compare this code with kXML_ERR_SAUVEGARDE, so the two must stay equal.
constexpr unsigned kERR_ECRITURE = 40040;

const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }

// A wide text as UTF-8; empty for a null or empty text (which libxml2 then
// refuses: the caller passes null).
std::string EnUTF8(const wchar_t* psz) {
    if (!psz || !*psz) return {};
    const CXYString<char> s = PCWSTR_To_UTF8(psz);
    return s.pszGet() ? std::string(s.pszGet(), static_cast<size_t>(s.nGetLength())) : std::string();
}
// The pointer leads into s, so the caller keeps the string in a local until libxml2 has returned.
const xmlChar* XouNul(const std::string& s) { return s.empty() ? nullptr : X(s.c_str()); }

}  // namespace

CWriterPushXML::~CWriterPushXML() { _LibereWriter(); }

int CWriterPushXML::s_nEcritSortie(void* pContexte, const char* pData, int nTaille) {
    auto* p = static_cast<CWriterPushXML*>(pContexte);
    const int n = p->m_rclCallback.nEcrit(pData, nTaille);
    // libxml2 buffers, so a refusal may surface during a later event than the one that produced
    // the bytes. The flag makes every following result fail until a new writer is made.
    if (n < 0) p->m_bSortieEnErreur = true;
    return n;
}
int CWriterPushXML::s_nFermeSortie(void*) { return 0; }

bool CWriterPushXML::_bCreeWriter() {
    // A writer made earlier by vSetIndentation is kept, and its setting with it.
    if (m_pWriter) return true;
    xmlOutputBufferPtr pSortie = xmlOutputBufferCreateIO(s_nEcritSortie, s_nFermeSortie, this, nullptr);
    if (!pSortie) return false;
    m_pWriter = xmlNewTextWriter(pSortie);
    if (!m_pWriter) {
        // A successful xmlNewTextWriter takes over the buffer; after a failure it is still ours to
        // close.
        xmlOutputBufferClose(pSortie);
        return false;
    }
    // Reset here and not in _LibereWriter, because vbEcritFinDocument reads the flag after freeing
    // the writer.
    m_bSortieEnErreur = false;
    return true;
}

void CWriterPushXML::_LibereWriter() {
    if (!m_pWriter) return;
    xmlFreeTextWriter(m_pWriter);  // flushes what is left to the callback
    m_pWriter = nullptr;
}

bool CWriterPushXML::_bResultat(int nResultat, CXError* pclErreur) {
    // -1 alone is libxml2's failure; 0 and byte counts pass. With the flag set, even a positive
    // count gives false.
    if (nResultat != -1 && !m_bSortieEnErreur) return true;
    if (pclErreur) {
        // The message reads "... cannot be saved." then libxml2's own
        // message on a line of its own when there is one.
        CXYString<wchar_t> sParametre;
        const xmlError* pErreur = xmlGetLastError();
        if (pErreur && pErreur->message && *pErreur->message) {
            // Works on a copy, since the message belongs to libxml2. "abc\n" becomes the parameter
            // "\nabc.".
            std::string s = pErreur->message;
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
            sParametre = L"\n";
            sParametre.nConcat(UTF8_To_CWString(s.c_str()));
            sParametre.nConcat(L".");
        }
        pclErreur->SetUserError(&gstMyModuleInfo4, kERR_ECRITURE, sParametre.pszGet() ? sParametre.pszGet() : L"");
    }
    return false;
}

bool CWriterPushXML::vbEcritDebutDocument(const char* pszEncodage, CXError* pclErreur, const char* pszVersion,
                                          int eMode) {
    if (!_bCreeWriter()) return false;
    const char* pszStandAlone = eMode == eModeStandAlone_Oui ? "yes" : eMode == eModeStandAlone_Non ? "no" : nullptr;
    xmlResetLastError();
    return _bResultat(xmlTextWriterStartDocument(m_pWriter, pszVersion, pszEncodage, pszStandAlone), pclErreur);
}

bool CWriterPushXML::vbEcritFinDocument(CXError* pclErreur) {
    xmlResetLastError();
    const int n = xmlTextWriterEndDocument(m_pWriter);
    // Freeing the writer flushes the rest; a refusal then still fails the end.
    _LibereWriter();
    return _bResultat(n, pclErreur);
}

bool CWriterPushXML::vbEcritDebutBalise(const char* pszNom, CXError* pclErreur, const char* pszPrefixe,
                                        const char* pszURI) {
    xmlResetLastError();
    return _bResultat(xmlTextWriterStartElementNS(m_pWriter, X(pszPrefixe), X(pszNom), X(pszURI)), pclErreur);
}

// The name is not used: libxml2 closes the innermost open element, which it remembers itself.
bool CWriterPushXML::vbEcritFinBalise(const char*, CXError* pclErreur, const char*, const char*) {
    xmlResetLastError();
    return _bResultat(xmlTextWriterEndElement(m_pWriter), pclErreur);
}

bool CWriterPushXML::vbEcritDeclarationNamespace(const char* pszPrefixe, const char* pszURI, CXError* pclErreur) {
    // The attribute name is built to its full length, however long the prefix.
    std::string sNom = "xmlns";
    // Prefix "p" gives xmlns:p; a null or empty prefix gives xmlns, the default namespace.
    if (pszPrefixe && *pszPrefixe) {
        sNom += ':';
        sNom += pszPrefixe;
    }
    xmlResetLastError();
    return _bResultat(xmlTextWriterWriteAttribute(m_pWriter, X(sNom.c_str()), X(pszURI)), pclErreur);
}

bool CWriterPushXML::vbEcritAttribut(const char* pszNom, const char* pszValeur, CXError* pclErreur,
                                     const char* pszPrefixe, const char* pszURI) {
    xmlResetLastError();
    // Given a URI, the NS call also makes libxml2 declare the prefix on the open element.
    const int n = (pszPrefixe || pszURI)
                      ? xmlTextWriterWriteAttributeNS(m_pWriter, X(pszPrefixe), X(pszNom), X(pszURI), X(pszValeur))
                      : xmlTextWriterWriteAttribute(m_pWriter, X(pszNom), X(pszValeur));
    return _bResultat(n, pclErreur);
}

bool CWriterPushXML::vbEcritValeur(const char* pszTexte, CXError* pclErreur) {
    xmlResetLastError();
    return _bResultat(xmlTextWriterWriteString(m_pWriter, X(pszTexte)), pclErreur);
}

bool CWriterPushXML::vbEcritValeur(const wchar_t* pszTexte, CXError* pclErreur) {
    // An empty wide text ends as null and is refused, whereas the char overload passes "" on and
    // succeeds.
    const std::string s = EnUTF8(pszTexte);
    xmlResetLastError();
    return _bResultat(xmlTextWriterWriteString(m_pWriter, XouNul(s)), pclErreur);
}

bool CWriterPushXML::vbEcritCommentaire(const wchar_t* pszTexte, CXError* pclErreur) {
    const std::string s = EnUTF8(pszTexte);
    xmlResetLastError();
    return _bResultat(xmlTextWriterWriteComment(m_pWriter, XouNul(s)), pclErreur);
}

bool CWriterPushXML::vbEcritValeurSansEncodage(const wchar_t* pszTexte, CXError* pclErreur) {
    const std::string s = EnUTF8(pszTexte);
    xmlResetLastError();
    // Raw output is not escaped: the caller answers for its markup.
    return _bResultat(xmlTextWriterWriteRaw(m_pWriter, XouNul(s)), pclErreur);
}

int CWriterPushXML::vSetIndentation(int nIndentation) {
    // The setting lives in the libxml2 writer, so it must be given again after each document end.
    if (!_bCreeWriter()) return -1;
    return xmlTextWriterSetIndent(m_pWriter, nIndentation);
}

char* s_szConvertiCAnytoUTF8(const CAny& clValeur, bool bWindows1252) {
    CXYString<wchar_t> sTexte;
    switch (clValeur.nGetTypeCode()) {
    case 17: case 18: case 19: case 21: case 22: case 23: case 134: {
        CXYString<char> sA;
        if (clValeur.__nFillString(sA, nullptr) != 0) return nullptr;
        // The bytes have no encoding of their own: 0xE9 read in 1252 is é, which leaves here as C3
        // A9.
        sTexte.nAffecteConversionExplicite(sA, bWindows1252 ? 1252 : STR_nGetCurrentCodePage());
        break;
    }
    case 16: case 20: case 81: case 110:
        if (clValeur.__nFillString(sTexte, nullptr) != 0) return nullptr;
        break;
    default: return nullptr;
    }
    const CXYString<char> s = CWString_To_UTF8(sTexte);
    // An empty text still yields an allocated "", so null is left for other types and failures.
    const size_t n = s.pszGet() ? static_cast<size_t>(s.nGetLength()) : 0;
    char* psz = static_cast<char*>(std::malloc(n + 1));
    if (!psz) return nullptr;
    if (n) std::memcpy(psz, s.pszGet(), n);
    psz[n] = '\0';
    return psz;
}
