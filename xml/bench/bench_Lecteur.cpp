// The streaming reader xmlLecteur (a recursive cursor over every node, each
// node's type, name and value read through its snapshot) against libxml2's
// text reader used alone (xmlReaderForMemory, xmlTextReaderRead and the same
// node's type, local name and value) on the same 10 MB document: elements,
// attributes, text, some accented text. Argument 1 reads the attributes too
// (the attribute collection and each attribute's name and value, against
// xmlTextReaderMoveToNextAttribute). The reader opens a file, so the
// document is written once to a temporary file; both parse with the
// reader's options. The gap is the module's own cost (a snapshot per node,
// names and values decoded to wide text, attributes copied under a holder
// element and wrapped in language objects).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/lecteur/XMLLecteurMOSA.h"
#include "xml/libxml/ReglagesLibXML.h"

namespace {

// The document of about nMo megabytes (2, 10 or 20: about 0.2, 1 and 2
// million nodes with the attributes).
std::string sFabriqueDocument(size_t nMo) {
    {
        std::string r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue>\n";
        for (int i = 0; r.size() < (nMo << 20); ++i) {
            const std::string n = std::to_string(i);
            r += "  <article ref=\"A" + n + "\" prix=\"12.50\" origine=\"" +
                 (i % 4 ? std::string("Lyon") : std::string("Orl\xc3\xa9" "ans")) + "\"><nom>Stylo " + n +
                 "</nom><description>" +
                 (i % 4 ? std::string("Encre bleue, pointe fine")
                        : std::string("Cr\xc3\xa8me l\xc3\xa9g\xc3\xa8re, \xc3\xa9t\xc3\xa9 \xc3\xa0 "
                                      "Besan\xc3\xa7on")) +
                 "</description><stock lieu=\"d" + std::to_string(i % 7) + "\">" + std::to_string(i % 997) +
                 "</stock><remise/></article>\n";
        }
        return r + "</catalogue>\n";
    }
}

int nIndiceTaille(size_t nMo) { return nMo <= 2 ? 0 : nMo <= 10 ? 1 : 2; }

const std::string& sDocumentLecteur(size_t nMo = 10) {
    static const std::string s[3] = {sFabriqueDocument(2), sFabriqueDocument(10), sFabriqueDocument(20)};
    return s[nIndiceTaille(nMo)];
}

// The document in a temporary file, removed at exit; the host's string
// allocator and libxml2 set up as the module sets them (the node hook that
// frees the language objects of attributes, the entity loader).
struct SFichierLecteur {
    std::string sChemin;
    std::wstring wChemin;
    explicit SFichierLecteur(size_t nMo) {
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CReglagesLibXML::s_bApplique();
        char szModele[] = "/tmp/kvxml_lecteurXXXXXX";
        const int fd = mkstemp(szModele);
        if (fd < 0) return;
        const std::string& s = sDocumentLecteur(nMo);
        const bool bEcrit = write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size());
        close(fd);
        if (!bEcrit) return;
        sChemin = szModele;
        wChemin.assign(sChemin.begin(), sChemin.end());
    }
    ~SFichierLecteur() {
        if (!sChemin.empty()) std::remove(sChemin.c_str());
    }
};

const SFichierLecteur& FichierLecteur(size_t nMo = 10) {
    static const SFichierLecteur s[3] = {SFichierLecteur(2), SFichierLecteur(10), SFichierLecteur(20)};
    return s[nIndiceTaille(nMo)];
}

constexpr int kOPTIONS_LECTEUR = XML_PARSE_NOENT | XML_PARSE_NONET;

// What a walk saw: nodes and attributes visited, characters of the names
// and values read (wide characters for the module, bytes for libxml2).
struct SParcoursLecteur {
    int64_t nNoeuds = 0;
    int64_t nCaracteres = 0;
    bool bOuvert = false;
};

CXMLReaderMOSA* pclLecteurDe(IObjetBase* pi) {
    return static_cast<CXMLReaderMOSA*>(static_cast<CObjetComposanteBase*>(pi)->vpGetObjetC());
}

SParcoursLecteur stParcoursModule(const std::wstring& wChemin, bool bAttributs) {
    SParcoursLecteur st;
    CXErrorModule clErreur;
    CXMLReaderMOSA* pclLecteur = CXMLReaderMOSA::s_pclOpen(nullptr, wChemin.c_str(), &clErreur);
    IObjetCurseurSimple* piCurseur = pclLecteur->GetCurseur(true, &clErreur);
    if (piCurseur == nullptr) {
        pclLecteur->vRelease();
        return st;
    }
    st.bOuvert = true;
    for (int e = piCurseur->veGetPremier(nullptr, &clErreur); e == 0; e = piCurseur->veGetSuivant(nullptr, &clErreur)) {
        IObjetBase* piObjet = nullptr;
        if (piCurseur->veGetCourant(&piObjet, nullptr, &clErreur) != 0 || piObjet == nullptr) break;
        CXMLReaderMOSA* pcl = pclLecteurDe(piObjet);
        const int nType = pcl->GetType(&clErreur);
        st.nCaracteres += pcl->GetName(&clErreur).nGetLength() + pcl->GetValue(&clErreur).nGetLength();
        ++st.nNoeuds;
        if (bAttributs && (nType == CXMLReaderMOSA::eTYPE_ELEMENT || nType == CXMLReaderMOSA::eTYPE_ELEMENT_VIDE)) {
            IObjetCollectionCle* piAttributs = pcl->GetAttribut(&clErreur);
            const int n = piAttributs->vnGetNbElementCollectionCle(nullptr, &clErreur);
            for (int i = 0; i < n; ++i) {
                IObjetBase* piA = piAttributs->vpiGetElementCollectionCle(i, nullptr, &clErreur);
                auto* pclA = static_cast<CXMLAttributMosa*>(static_cast<CObjetComposanteBase*>(piA)->vpGetObjetC());
                st.nCaracteres += pclA->GetNom(&clErreur).nGetLength() + pclA->GetValeur(&clErreur).nGetLength();
                ++st.nNoeuds;
                piA->vRelease();
            }
            piAttributs->vRelease();
        }
        pcl->vRelease();
    }
    piCurseur->vRelease();
    pclLecteur->vRelease();
    return st;
}

int64_t nLongueurLecteur(const xmlChar* psz) {
    return psz ? static_cast<int64_t>(std::strlen(reinterpret_cast<const char*>(psz))) : 0;
}

SParcoursLecteur stParcoursLibXML(const std::string& s, bool bAttributs) {
    SParcoursLecteur st;
    xmlTextReaderPtr r = xmlReaderForMemory(s.data(), static_cast<int>(s.size()), "catalogue.xml", nullptr,
                                            kOPTIONS_LECTEUR);
    if (r == nullptr) return st;
    st.bOuvert = true;
    while (xmlTextReaderRead(r) == 1) {
        const int nType = xmlTextReaderNodeType(r);
        benchmark::DoNotOptimize(xmlTextReaderDepth(r));
        st.nCaracteres += nLongueurLecteur(xmlTextReaderConstLocalName(r)) + nLongueurLecteur(xmlTextReaderConstValue(r));
        ++st.nNoeuds;
        if (bAttributs && nType == XML_READER_TYPE_ELEMENT) {
            while (xmlTextReaderMoveToNextAttribute(r) == 1) {
                st.nCaracteres +=
                    nLongueurLecteur(xmlTextReaderConstLocalName(r)) + nLongueurLecteur(xmlTextReaderConstValue(r));
                ++st.nNoeuds;
            }
            xmlTextReaderMoveToElement(r);
        }
    }
    xmlFreeTextReader(r);
    return st;
}

// Seconds per walk of the module's rows, without and with the attributes,
// by size; they run first, and libxml2's rows carry "ratio": the module's
// time over libxml2's (above 1: the module is slower). Every row carries
// "ns_per_node", whose growth from size to size shows whether the cost is
// linear.
double gadNotreLecteur[2][3] = {};

double dParParcours(const benchmark::State& st, std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
           static_cast<double>(st.iterations());
}

void BM_Lecteur_xmlLecteur(benchmark::State& state) {
    const size_t nMo = static_cast<size_t>(state.range(1));
    const SFichierLecteur& f = FichierLecteur(nMo);
    if (f.sChemin.empty()) {
        state.SkipWithError("cannot write the document");
        return;
    }
    const bool bAttributs = state.range(0) != 0;
    SParcoursLecteur st;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        st = stParcoursModule(f.wChemin, bAttributs);
        benchmark::DoNotOptimize(st.nCaracteres);
    }
    const double d = dParParcours(state, t0);
    gadNotreLecteur[state.range(0)][nIndiceTaille(nMo)] = d;
    if (!st.bOuvert) state.SkipWithError("the reader did not open");
    state.counters["nodes"] = static_cast<double>(st.nNoeuds);
    if (st.nNoeuds) state.counters["ns_per_node"] = d * 1e9 / static_cast<double>(st.nNoeuds);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sDocumentLecteur(nMo).size()));
}
BENCHMARK(BM_Lecteur_xmlLecteur)->ArgsProduct({{0, 1}, {2, 10, 20}})->Unit(benchmark::kMillisecond);

void BM_Lecteur_libxml2(benchmark::State& state) {
    FichierLecteur();  // the same libxml2 settings
    const size_t nMo = static_cast<size_t>(state.range(1));
    const std::string& s = sDocumentLecteur(nMo);
    const bool bAttributs = state.range(0) != 0;
    SParcoursLecteur st;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        st = stParcoursLibXML(s, bAttributs);
        benchmark::DoNotOptimize(st.nCaracteres);
    }
    const double d = dParParcours(state, t0);
    if (!st.bOuvert) state.SkipWithError("xmlReaderForMemory failed");
    state.counters["nodes"] = static_cast<double>(st.nNoeuds);
    if (st.nNoeuds) state.counters["ns_per_node"] = d * 1e9 / static_cast<double>(st.nNoeuds);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.size()));
    const double dNotre = gadNotreLecteur[state.range(0)][nIndiceTaille(nMo)];
    if (dNotre > 0) state.counters["ratio"] = dNotre / d;
}
BENCHMARK(BM_Lecteur_libxml2)->ArgsProduct({{0, 1}, {2, 10, 20}})->Unit(benchmark::kMillisecond);

}  // namespace
