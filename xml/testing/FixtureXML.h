// What the XML module's area tests share: the host's string allocator handed
// to the module's code, libxml2 configured as the module does it, a private
// temporary folder, and xmllint as the peer that checks written documents.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "xml/libxml/ReglagesLibXML.h"

class FixtureXML : public ::testing::Test {
protected:
    void SetUp() override {
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        m_piShop = CInformationDLL::ms_piLibShop;
        m_piLocale = CInformationDLL::ms_piInfoLocale;
        CInformationDLL::ms_piInfoLocale = &m_locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        CReglagesLibXML::s_bApplique();
        char szModele[] = "/tmp/kvxmlXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDossier = szModele;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_sDossier, ec);
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
        CInformationDLL::ms_piLibShop = m_piShop;
        CInformationDLL::ms_piInfoLocale = m_piLocale;
    }

    std::string Chemin(const std::string& sNom) const { return m_sDossier + "/" + sNom; }
    static std::string Lit(const std::string& sChemin) {
        std::ifstream f(sChemin, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    static void Ecrit(const std::string& sChemin, const std::string& s) {
        std::ofstream f(sChemin, std::ios::binary);
        f << s;
    }
    static std::string Texte(const CKLBIN& b) {
        return b.pGetData() ? std::string(reinterpret_cast<const char*>(b.pGetData()), static_cast<size_t>(b.nGetSize()))
                            : std::string();
    }
    // xmllint's canonical form of a document (empty when it refuses it).
    std::string Canonique(const std::string& sXML) const {
        const std::string sFichier = Chemin("c14n.xml");
        Ecrit(sFichier, sXML);
        std::string sSortie;
        FILE* p = popen((std::string(KV_XMLLINT) + " --nonet --c14n " + sFichier + " 2>/dev/null").c_str(), "r");
        if (!p) return {};
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) sSortie.append(buf, n);
        return pclose(p) == 0 ? sSortie : std::string();
    }
    // Whether xmllint finds the text well-formed.
    bool bBienForme(const std::string& sXML) const {
        const std::string sFichier = Chemin("wf.xml");
        Ecrit(sFichier, sXML);
        return system((std::string(KV_XMLLINT) + " --nonet --noout " + sFichier + " 2>/dev/null").c_str()) == 0;
    }

    // Every element and attribute of a document as lxml (python3) reads it:
    // "{uri}local" per line in document order, attributes sorted and marked
    // "@"; "<lxml failed>" and the message when it refuses the text.
    std::string NomsLxml(const std::string& sXML) const {
        const std::string sFichier = Chemin("lxml.xml");
        Ecrit(sFichier, sXML);
        const std::string sCommande =
            "/usr/bin/python3 -c \"import sys\nfrom lxml import etree\n"
            "for e in etree.parse(sys.argv[1]).getroot().iter():\n"
            "    print(e.tag)\n"
            "    for k in sorted(e.attrib.keys()): print('@' + k)\n\" " + sFichier + " 2>&1";
        std::string sSortie;
        FILE* p = popen(sCommande.c_str(), "r");
        if (!p) return "<popen>";
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) sSortie.append(buf, n);
        return pclose(p) == 0 ? sSortie : "<lxml failed> " + sSortie;
    }

    std::string m_sDossier;

private:
    IStrMemAlloc* m_piAlloc = nullptr;
    ILibShop* m_piShop = nullptr;
    IInfoLocale* m_piLocale = nullptr;
    CHostInfoLocale m_locale;
};
