#include "connectors/salesforce/SoapParametres.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstrConversion.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "xml/lie/XmlObject.h"

namespace {
// A character XML 1.0 can carry (raw or as a reference): tab, line feed,
// carriage return, and the planes outside the C0 controls, the surrogates
// and U+FFFE/U+FFFF.
bool bCaractereXML(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The text a writer produced holds only characters XML 1.0 can carry, raw
// and as character references ("&#1;" is as malformed as the raw control).
bool bTexteXMLPortable(const wchar_t* psz) {
    for (const wchar_t* p = psz; p && *p; ++p) {
        if (!bCaractereXML(static_cast<uint32_t>(*p))) return false;
        if (p[0] != L'&' || p[1] != L'#') continue;
        const bool bHexa = p[2] == L'x';
        const wchar_t* q = p + (bHexa ? 3 : 2);
        uint64_t n = 0;
        for (; *q && *q != L';' && n <= 0x10FFFF; ++q) {
            const wchar_t c = *q;
            int d = -1;
            if (c >= L'0' && c <= L'9') d = c - L'0';
            else if (bHexa && c >= L'a' && c <= L'f') d = c - L'a' + 10;
            else if (bHexa && c >= L'A' && c <= L'F') d = c - L'A' + 10;
            if (d < 0) return false;
            n = n * (bHexa ? 16 : 10) + static_cast<uint64_t>(d);
        }
        if (n > 0x10FFFF || !bCaractereXML(static_cast<uint32_t>(n))) return false;
    }
    return true;
}
}  // namespace

bool CSoapParametres::s_bAjouteTexteXML(std::wstring& s, const wchar_t* pszTexte) {
    if (!pszTexte) return true;
    const size_t nAvant = s.size();
    // Runs of plain characters go in one append each.
    const wchar_t* pDebut = pszTexte;
    for (const wchar_t* p = pszTexte;; ++p) {
        const uint32_t c = static_cast<uint32_t>(*p);
        if (c != 0 && c != L'&' && c != L'<' && c != L'>' && c != L'\r' && bCaractereXML(c)) continue;
        s.append(pDebut, static_cast<size_t>(p - pDebut));
        if (c == 0) return true;
        if (c >= 0xD800 && c <= 0xDBFF && static_cast<uint32_t>(p[1]) >= 0xDC00 && static_cast<uint32_t>(p[1]) <= 0xDFFF) {
            // A pair of UTF-16 units left in a wide text: the one character
            // they stand for.
            s += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(p[1]) - 0xDC00));
            ++p;
        } else if (!bCaractereXML(c)) {
            // A control character, a lone surrogate, U+FFFE, U+FFFF or a value
            // beyond Unicode: no XML 1.0 document can hold it, not even as a
            // reference.
            s.resize(nAvant);
            return false;
        } else {
            s.append(c == L'&' ? L"&amp;" : c == L'<' ? L"&lt;" : c == L'>' ? L"&gt;" : L"&#13;");
        }
        pDebut = p + 1;
    }
}

void CSoapParametres::_Refuse(const wchar_t* pszNom) {
    if (m_bRefuse) return;
    m_bRefuse = true;
    m_sRefus = pszNom;
}

void CSoapParametres::_AjouteElement(const wchar_t* pszNom, const wchar_t* pszContenuEchappe) {
    const wchar_t* pszN = pszNom ? pszNom : L"";
    m_sCorps += L'<';
    m_sCorps += pszN;
    m_sCorps += L'>';
    m_sCorps += pszContenuEchappe;
    m_sCorps += L"</";
    m_sCorps += pszN;
    m_sCorps += L'>';
}

void CSoapParametres::Ajoute(const wchar_t* pszNom, const wchar_t* pszTexte) {
    const wchar_t* pszN = pszNom ? pszNom : L"";
    m_sCorps += L'<';
    m_sCorps += pszN;
    m_sCorps += L'>';
    if (!s_bAjouteTexteXML(m_sCorps, pszTexte)) _Refuse(pszN);
    m_sCorps += L"</";
    m_sCorps += pszN;
    m_sCorps += L'>';
}

void CSoapParametres::Ajoute(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte) { Ajoute(pszNom, sTexte.pszGet()); }

void CSoapParametres::Ajoute(const wchar_t* pszNom, int n) { _AjouteElement(pszNom, std::to_wstring(n).c_str()); }

void CSoapParametres::Ajoute(const wchar_t* pszNom, long n) { _AjouteElement(pszNom, std::to_wstring(n).c_str()); }

void CSoapParametres::Ajoute(const wchar_t* pszNom, const CDateTime& dt) {
    wchar_t sz[32];
    std::swprintf(sz, 32, L"%d-%d-%d", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour());
    _AjouteElement(pszNom, sz);
}

void CSoapParametres::AjouteDateHeure(const wchar_t* pszNom, const CDateTime& dt) {
    const unsigned ms = dt.m_dwHeure;
    wchar_t sz[48];
    std::swprintf(sz, 48, L"%04d-%02d-%02dT%02d:%02d:%02d", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour(), ms / 3600000,
                  (ms % 3600000) / 60000, (ms % 60000) / 1000);
    _AjouteElement(pszNom, sz);
}

void CSoapParametres::Ajoute(const wchar_t* pszNom, CXmlObjectMulti* pclObjet) {
    if (!pclObjet) return;
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(nullptr);
    if (!piDoc) return;
    piDoc->bSetEncodage("UTF-8");
    const CXYString<char> sNom = CWString_To_UTF8(CXYString<wchar_t>(pszNom ? pszNom : L""));
    INoeudXML* piRacine = nullptr;
    if (piDoc->bAjouteRacine(sNom.pszGet() ? sNom.pszGet() : "", &piRacine) && piRacine) {
        _CXErrorModule60 clErreur;
        if (pclObjet->vbCreateXml(piRacine, 0, clErreur)) {
            CXYString<char> sXml;
            CComposanteGGL::s_GetChaineXml(piRacine, sXml, &clErreur);
            if (sXml.pszGet()) {
                // The document's serialisation ends with a line break: the
                // envelope keeps no white space between its elements.
                int n = static_cast<int>(sXml.nGetLength());
                while (n > 0 && (sXml.pszGet()[n - 1] == '\n' || sXml.pszGet()[n - 1] == '\r')) --n;
                CXYString<wchar_t> s;
                if (n > 0) s.nAffecteUTF8(sXml.pszGet(), n);
                // The writer escapes markup but may write a control
                // character of a field raw or as a reference.
                if (s.pszGet() && !bTexteXMLPortable(s.pszGet())) _Refuse(pszNom ? pszNom : L"");
                else if (s.pszGet()) m_sCorps += s.pszGet();
            }
        }
    }
    if (piRacine) piRacine->ReleaseRef();
    piDoc->ReleaseRef();
}
