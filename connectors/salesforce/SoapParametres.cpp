#include "connectors/salesforce/SoapParametres.h"

#include <cstdio>
#include <cwchar>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstrConversion.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "xml/lie/XmlObject.h"

void CSoapParametres::s_AjouteTexteXML(std::wstring& s, const wchar_t* pszTexte) {
    if (!pszTexte) return;
    // Runs of plain characters go in one append each.
    const wchar_t* pDebut = pszTexte;
    for (const wchar_t* p = pszTexte;; ++p) {
        const wchar_t c = *p;
        if (c != 0 && c != L'&' && c != L'<' && c != L'>' && c != L'\r') continue;
        s.append(pDebut, static_cast<size_t>(p - pDebut));
        if (c == 0) return;
        s.append(c == L'&' ? L"&amp;" : c == L'<' ? L"&lt;" : c == L'>' ? L"&gt;" : L"&#13;");
        pDebut = p + 1;
    }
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
    s_AjouteTexteXML(m_sCorps, pszTexte);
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
                if (s.pszGet()) m_sCorps += s.pszGet();
            }
        }
    }
    if (piRacine) piRacine->ReleaseRef();
    piDoc->ReleaseRef();
}
