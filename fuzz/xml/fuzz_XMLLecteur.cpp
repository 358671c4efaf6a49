// Fuzzes the streaming reader: the first byte drives the walk (each bit in
// turn: keep the step's snapshot, and whether to open a nested cursor on an
// element; bit 0x40 keeps attribute objects beyond their step), the rest is
// the file, written to a temporary file and walked to the end by a cursor
// (recursive when bit 0x80 is set), reading each node's data, attributes
// (names and values) and namespaces. Errors end the walk; never a crash or a
// leak.
#include <libxml/parser.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "fuzz/xml/FuzzModuleXML.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/lecteur/XMLLecteurMOSA.h"

namespace {

CXMLAttributMosa* pclAttribut(IObjetBase* pi) {
    return static_cast<CXMLAttributMosa*>(static_cast<CObjetComposanteBase*>(pi)->vpGetObjetC());
}

void LitAttribut(CXMLAttributMosa* pcl, CXError* pclErreur) {
    pcl->GetNom(pclErreur);
    pcl->GetValeur(pclErreur);
    pclErreur->RAZ();
}

// Attribute objects are read and let go of, or kept in vAttributs (every
// other one when bGarde) to be read after the reader moved on.
void Lit(CXMLReaderMOSA* pcl, CXError* pclErreur, std::vector<IObjetBase*>* pvAttributs = nullptr, bool bGarde = false) {
    pcl->GetType(pclErreur);
    pcl->GetName(pclErreur);
    pcl->GetValue(pclErreur);
    if (IObjetComposante* pi = pcl->GetNamespace(pclErreur)) pi->vRelease();
    if (IObjetCollectionCle* pi = pcl->GetAttribut(pclErreur)) {
        const int n = pi->vnGetNbElementCollectionCle(nullptr, pclErreur);
        for (int i = 0; i <= n; ++i) {
            IObjetBase* piA = pi->vpiGetElementCollectionCle(i, nullptr, pclErreur);
            if (!piA) continue;
            LitAttribut(pclAttribut(piA), pclErreur);
            if (bGarde && pvAttributs && i % 2 == 0 && pvAttributs->size() < 64)
                pvAttributs->push_back(piA);
            else
                piA->vRelease();
        }
        pi->vRelease();
    }
    if (IObjetCollection* pi = pcl->GetDeclaredNamespace(pclErreur)) {
        const int n = pi->vnGetNbElementCollection(nullptr, pclErreur);
        for (int i = 0; i < n; ++i)
            if (IObjetBase* piN = pi->vpiGetElementCollection(i, nullptr, pclErreur)) piN->vRelease();
        pi->vRelease();
    }
}

void Parcourt(IObjetCurseurSimple* pi, uint8_t byPilote, int nProfondeur, std::vector<CXMLReaderMOSA*>& vGardes,
              std::vector<IObjetBase*>& vAttributs, int& nEtape) {
    CXErrorModule clErreur;
    for (int e = pi->veGetPremier(nullptr, &clErreur); e == 0 && nEtape < 100000;
         e = pi->veGetSuivant(nullptr, &clErreur)) {
        IObjetBase* piObjet = nullptr;
        if (pi->veGetCourant(&piObjet, nullptr, &clErreur) != 0 || !piObjet) break;
        auto* pcl = static_cast<CXMLReaderMOSA*>(static_cast<CObjetComposanteBase*>(piObjet)->vpGetObjetC());
        Lit(pcl, &clErreur, &vAttributs, (byPilote & 0x40) != 0);
        const bool bBit = (byPilote >> (nEtape++ % 7)) & 1;
        if (bBit && nProfondeur < 8) {
            if (IObjetCurseurSimple* piFils = pcl->GetCurseur(false, &clErreur)) {
                Parcourt(piFils, byPilote, nProfondeur + 1, vGardes, vAttributs, nEtape);
                piFils->vRelease();
            }
        }
        if (bBit && vGardes.size() < 64)
            vGardes.push_back(pcl);
        else
            pcl->vRelease();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzxml::DemarreXML(true);
    if (nTaille < 1) return 0;
    static const std::string s_sChemin = "/tmp/fuzz_XMLLecteur." + std::to_string(getpid()) + ".xml";
    FILE* pf = std::fopen(s_sChemin.c_str(), "wb");
    if (!pf) return 0;
    std::fwrite(pData + 1, 1, nTaille - 1, pf);
    std::fclose(pf);
    const std::wstring wChemin(s_sChemin.begin(), s_sChemin.end());
    CXErrorModule clErreur;
    CXMLReaderMOSA* pclLecteur = CXMLReaderMOSA::s_pclOpen(nullptr, wChemin.c_str(), &clErreur);
    std::vector<CXMLReaderMOSA*> vGardes;
    std::vector<IObjetBase*> vAttributs;
    if (IObjetCurseurSimple* pi = pclLecteur->GetCurseur((pData[0] & 0x80) != 0, &clErreur)) {
        int nEtape = 0;
        Parcourt(pi, pData[0], 0, vGardes, vAttributs, nEtape);
        pi->vRelease();
    }
    // The attribute objects kept beyond their step: let go of, or reading
    // the copy of their kept snapshot.
    for (IObjetBase* piA : vAttributs) {
        LitAttribut(pclAttribut(piA), &clErreur);
        piA->vRelease();
    }
    // The kept snapshots still read their copies, and a copy of one.
    for (CXMLReaderMOSA* pcl : vGardes) {
        Lit(pcl, &clErreur);
        auto* pclCopie = new CXMLReaderMOSA();
        pclCopie->CopieObjet(pcl);
        Lit(pclCopie, &clErreur);
        pclCopie->vRelease();
        pcl->vRelease();
    }
    pclLecteur->vRelease();
    std::remove(s_sChemin.c_str());
    return 0;
}
