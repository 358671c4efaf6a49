// Fuzzes MTOM patching as a web-service call prepares its request: a
// schema-typed variable of the operation's input element (mtom.wsdl's
// "Envoie": a name, a base64Binary value and an optional second one) gets
// the input's name and bytes, and the request is generated for the binding
// with the MTOM policy or the one without it. Each binary value goes inline
// as base64 text or, past 200 bytes on the MTOM binding, becomes a part of a
// multipart/related body whose root part points at it with an xop:Include.
// The body is read back as the other side reads it (the MTOM analyser, the
// root part's Includes given back to their nodes): every part holds the
// bytes of its value, and the values past the line are exactly the parts.
//
// Input: a flags byte (bit 0 the MTOM binding, bit 1 the second value), a
// byte giving the name's length, two bytes (little-endian) giving the first
// value's length (each cut to what is left), then the name, the
// first value and the second value (the rest); the name is read as 16-bit
// little-endian units.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IAppelProcedure.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "fuzz/FuzzTexte.h"
#include "fuzz/xml/FuzzServicesXML.h"
#include "xml/client/EntetesHTTP.h"
#include "xml/client/MTOMGenerator.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/mtom/MTOMAnalyser.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/typesxsd/SchemaNoeudXSD.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"
#include "xml/xop/XOPData.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

struct SEtat {
    CDocumentWSDL* pclWSDL = nullptr;
    CPortWSDL* tabPorts[2] = {};  // without MTOM, with MTOM
};

SEtat& Etat() {
    static SEtat* s_p = [] {
        kvfuzzws::DemarreServicesXML();
        CSchemaNoeudXSD::s_Installe();
        const std::string sChemin = KV_SOAP_FIXTURES "/mtom.wsdl";
        std::ifstream f(sChemin, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        const std::string s = o.str();
        auto* p = new SEtat;
        p->pclWSDL = new CDocumentWSDL();
        CXErrorModule clErreur;
        const std::wstring sAdresse(sChemin.begin(), sChemin.end());
        if (s.empty() ||
            !p->pclWSDL->bOuvreContenu(s.data(), static_cast<int>(s.size()), sAdresse.c_str(), &clErreur, nullptr, 0))
            std::abort();
        CServiceWSDL& clService = *p->pclWSDL->tabServices()[0];
        for (size_t i = 0; i < clService.tabPorts().size(); ++i) {
            const std::string sPort = clService.tabPorts()[i]->pszGetNomPort();
            if (sPort == "PortSansMTOM") p->tabPorts[0] = clService.tabPorts()[i];
            if (sPort == "PortMTOM") p->tabPorts[1] = clService.tabPorts()[i];
        }
        if (!p->tabPorts[0] || !p->tabPorts[1]) std::abort();
        return p;
    }();
    return *s_p;
}

struct CAppelObjet final : IAppelProcedure {
    std::vector<CAny> valeurs;
    IVM* piGetVM() override { return nullptr; }
    int nGetNbParametre() override { return static_cast<int>(valeurs.size()); }
    bool bGetParametre(int i, CAny* pcl) override {
        *pcl = valeurs[static_cast<size_t>(i)];
        return true;
    }
};

bool bAffecte(IEntiteXSD* pi, const wchar_t* pszNom, const CAny& cl) {
    CXErrorModule clErreur;
    IEntiteXSD* piSous = pi->vpiGetSousEntite(pszNom, 0, 0, &clErreur);
    if (!piSous) return false;
    const bool b = piSous->vbSetValeurFormate(&cl, &clErreur);
    piSous->vRelease();
    return b;
}

CAny Binaire(const std::string& s) {
    CAny a;
    a.__SetType(ANYTYPE_KLBIN);
    a.SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
    return a;
}

std::string Str(const CKLBIN& cl) {
    return std::string(reinterpret_cast<const char*>(cl.pGetData()), static_cast<size_t>(cl.nGetSize()));
}

// The body read back as the receiving side reads it: each part its value's
// bytes, and each Include of the root part gives them back to its node.
void Relit(const CWSEntetesHTTP& clEntetes, const CMTOMPatcher& clPatcher, const std::vector<std::string>& tabParts) {
    const std::wstring wType = clEntetes.m_sTypeContenu.pszGet() ? clEntetes.m_sTypeContenu.pszGet() : L"";
    const std::string sType(wType.begin(), wType.end());
    CMTOMAnalyser clAnalyseur;
    if (!clAnalyseur.bInitialise("Content-Type: " + sType, clEntetes.m_clCorps)) std::abort();
    if (clAnalyseur.nGetNbParties() != tabParts.size()) std::abort();
    for (size_t i = 0; i < tabParts.size(); ++i) {
        const CKLBIN* pcl = clAnalyseur.pclGetPartie(clPatcher.tabParts()[i].sId);
        if (!pcl || Str(*pcl) != tabParts[i]) std::abort();
    }
    const CKLBIN& clRacine = clAnalyseur.clGetRacine();
    xmlDocPtr pDoc = xmlReadMemory(reinterpret_cast<const char*>(clRacine.pGetData()), clRacine.nGetSize(), nullptr,
                                   nullptr, XML_PARSE_NONET);
    if (!pDoc) std::abort();
    // Body, then the operation's element, then its values.
    size_t nLus = 0;
    xmlNodePtr pEnveloppe = xmlDocGetRootElement(pDoc);
    xmlNodePtr pOperation = xmlFirstElementChild(xmlLastElementChild(pEnveloppe));
    for (xmlNodePtr p = pOperation ? xmlFirstElementChild(pOperation) : nullptr; p; p = xmlNextElementSibling(p)) {
        bool bInclude = false;
        for (xmlNodePtr q = p->children; q; q = q->next) bInclude |= q->name && xmlStrEqual(q->name, BAD_CAST "Include");
        if (!bInclude) continue;
        clAnalyseur.AssocieNoeud(p);
        CKLBIN cl;
        if (nLus >= tabParts.size() || !CXOPData::rclGetInstance().bGetData(p, cl) || Str(cl) != tabParts[nLus])
            std::abort();
        CXOPData::rclGetInstance().DeleteData(p);
        ++nLus;
    }
    if (nLus != tabParts.size()) std::abort();
    xmlFreeDoc(pDoc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    SEtat& e = Etat();
    if (nTaille < 4 || nTaille > 65536) return 0;
    const bool bMTOM = (pData[0] & 1) != 0, bAutre = (pData[0] & 2) != 0;
    size_t nReste = nTaille - 4;
    const size_t nNom = std::min<size_t>(pData[1], nReste);
    nReste -= nNom;
    const size_t nDonnees = std::min<size_t>(pData[2] | (pData[3] << 8), nReste);
    const char* p = reinterpret_cast<const char*>(pData + 4);
    const std::string sNom(p, nNom), sDonnees(p + nNom, nDonnees), sAutre(p + nNom + nDonnees, nReste - nDonnees);

    CXErrorModule clErreur;
    auto* pclVariable = new CEntiteXSD();
    if (!pclVariable->bInitialiseFromChaine(L"Envoie", L"urn:exemple:mtom", e.pclWSDL, 0, &clErreur)) std::abort();
    CAny clNom;
    clNom.SetPSTRX(sFuzzLarge(reinterpret_cast<const uint8_t*>(sNom.data()), sNom.size()).c_str());
    bAffecte(pclVariable->piGetEntite(), L"nom", clNom);
    if (!bAffecte(pclVariable->piGetEntite(), L"donnees", Binaire(sDonnees))) std::abort();
    if (bAutre && !bAffecte(pclVariable->piGetEntite(), L"autre", Binaire(sAutre))) std::abort();

    CAppelObjet appel;
    CAny a;
    a.__SetType(ANYTYPE_KLMOSA);
    a.SetValue(static_cast<const void*>(pclVariable->pGetIObjetBase()));
    appel.valeurs.push_back(a);
    CParametreAppelWebService clAppel("Envoie");
    if (!clAppel.bInitialise(&appel, &clErreur)) std::abort();
    CPortWSDL& clPort = *e.tabPorts[bMTOM ? 1 : 0];
    CBindingWSDL* pclBinding = clPort.pclGetBinding();
    COperationWSDL* pclOperation = pclBinding->pclGetPortType()->pclTrouveOperation("Envoie");
    if (!pclOperation) std::abort();
    {
        CMTOMGenerator clGenerateur(clAppel, nullptr);
        if (clGenerateur.bGenere(pclBinding, pclOperation, &clErreur)) {
            // The values past the line on the MTOM binding are the parts, in order.
            std::vector<std::string> tabParts;
            for (const std::string* ps : {&sDonnees, bAutre ? &sAutre : nullptr})
                if (ps && bMTOM && ps->size() > static_cast<size_t>(CMTOMPatcher::kTAILLE_INLINE_MAX))
                    tabParts.push_back(*ps);
            const CMTOMPatcher& clPatcher = clGenerateur.rclGetPatcher();
            if (clPatcher.tabParts().size() != tabParts.size()) std::abort();
            for (size_t i = 0; i < tabParts.size(); ++i)
                if (Str(clPatcher.tabParts()[i].clOctets) != tabParts[i]) std::abort();
            if (!tabParts.empty()) Relit(*clGenerateur.pclGetEntetes(), clPatcher, tabParts);
        } else if (!clErreur.bEstErreur()) {
            std::abort();
        }
    }
    pclVariable->vRelease();
    CXOPData::rclGetInstance().Term();
    return 0;
}
