// What the RSS tests share: the XML fixture, feeds loaded from text, the
// feed written as text, python3-feedparser and email.utils as peers, and a
// virtual machine that records what the RSS functions hand it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/ISortieDocument.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "xml/rss/RSSFlux.h"
#include "xml/rss/RSSFonctions.h"
#include "xml/testing/FixtureXML.h"

// A virtual machine that keeps the results of calls and answers the output
// interface of information query 14.
class CVMEssaiRSS final : public IVM {
public:
    intptr_t nGetInfo(int nInfo, int nItem, IVM*) override {
        if (nInfo == IVM::INFO_MODE_CHAINE) return m_nModeChaine;
        return nInfo == IVM::INFO_SORTIE && nItem == 0 ? reinterpret_cast<intptr_t>(m_piSortie) : 0;
    }
    int nStockeResultat(uint32_t, const void* pValeur, int nCode) override {
        m_nCode = nCode;
        if (nCode == 28) {
            const auto* p = static_cast<const CKLBIN*>(pValeur);
            m_sOctets.assign(reinterpret_cast<const char*>(p->pGetData()), static_cast<size_t>(p->nGetSize()));
        } else if (nCode == 16) {
            const auto* p = static_cast<const CXYString<wchar_t>*>(pValeur);
            m_sTexte.assign(p->pszGet(), static_cast<size_t>(p->nGetLength()));
        } else if ((nCode & 0xFF) == 111) {
            m_piObjet = *static_cast<IObjetComposante* const*>(pValeur);
        }
        return 0;
    }
    ISortieDocument* m_piSortie = nullptr;
    int m_nModeChaine = 0;  // not answered
    int m_nCode = 0;
    std::string m_sOctets;
    std::wstring m_sTexte;
    IObjetComposante* m_piObjet = nullptr;
};

class FixtureRSS : public FixtureXML {
protected:
    // A feed loaded from a text (origin 1), with no error.
    static CRSSFlux* pclCharge(const std::string& sXML) {
        STManipAUB st{};
        CKLBIN clOctets;
        clOctets.nAssign(reinterpret_cast<const unsigned char*>(sXML.data()), static_cast<int>(sXML.size()));
        st.pData = clOctets.pGetData();
        st.nType = STManipAUB::TYPE_BINAIRE;
        CXErrorModule clErreur;
        CRSSFlux* p = rss::pclInitialise(st, 1, nullptr, &clErreur);
        EXPECT_FALSE(clErreur.bEstErreur()) << sXML;
        return p;
    }
    // The feed as text in an encoding number.
    static std::string sTexte(CRSSFlux* pclFlux, int nEncodage = 2) {
        CKLBIN clSortie;
        CXErrorModule clErreur;
        EXPECT_TRUE(rss::bRSSVersBuffer(pclFlux, rss::eGetEncodageKL2Enum(nEncodage), clSortie, &clErreur));
        return Texte(clSortie);
    }
    // The object of class T behind a bound object, through the visitor.
    template <class T>
    static T* pclVisite(CXmlObject* pcl) {
        CVisiteur clVisiteur;
        if (pcl) pcl->vAccepte(&clVisiteur);
        return clVisiteur.pGet<T>();
    }
    static CXYString<wchar_t> W(const wchar_t* psz) { return CXYString<wchar_t>(psz); }
    static std::wstring S(const CXYString<wchar_t>& s) { return std::wstring(s.pszGet(), static_cast<size_t>(s.nGetLength())); }

    // What feedparser reads from the bytes: one line per field.
    static std::string sFeedparser(const std::string& sOctets) {
        std::string out;
        const bool b = bPeerPythonEntree(
            "import sys, feedparser, calendar\n"
            "d = feedparser.parse(sys.stdin.buffer.read())\n"
            "print('bozo', int(d.bozo))\n"
            "f = d.feed\n"
            "print('feed', f.get('title',''), '|', f.get('link',''), '|', f.get('language',''))\n"
            "for t in f.get('tags', []): print('ftag', t.term)\n"
            "if f.get('published_parsed'): print('fdate', calendar.timegm(f.published_parsed))\n"
            "for e in d.entries:\n"
            "    print('item', e.get('title',''), '|', e.get('link',''), '|', e.get('id',''))\n"
            "    if e.get('published_parsed'): print('date', calendar.timegm(e.published_parsed))\n"
            "    for t in e.get('tags', []): print('tag', t.term)\n"
            "    for n in e.get('enclosures', []): print('encl', n.get('href'), n.get('type'), n.get('length'))\n",
            sOctets, out);
        return b ? out : "ERROR: python3";
    }
};
