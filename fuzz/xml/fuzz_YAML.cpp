// Fuzzes the XML module's YAML reader: its checks before the library, its
// own reading of block, quoted and flow plain scalars, yaml-cpp's parser with the module's
// node builder and its scan of comments and blank lines, the typing of
// scalars, the kept comments, and the writer. Any input may only fail (no
// document): never a crash, a read outside the input or a leak. A document
// that comes out is walked whole, each node entered once (a node met again
// through an alias is known by the pointer kept on it, so alias bombs stay
// linear), written with its comments, anchors and aliases, and the written
// text read again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IYAML.h"
#include "base/values/Any.h"
#include "xml/yaml/ContenuYAML.h"
#include "xml/yaml/GenerateurYAML.h"

namespace {

void VerifieYAML(bool b) {
    if (!b) abort();
}

class CEcritureFuzzYAML final : public IVisiteurYAML {
public:
    explicit CEcritureFuzzYAML(IGenerateurYAML* pi) : m_pi(pi) {}
    int vnGetVersionIVisiteurYAML() override { return 1; }
    int veVisiteValeur(CAny* p) override {
        VerifieYAML(p != nullptr);
        m_pi->vbGenereValeur(p);
        ++m_nNoeuds;
        return 1;
    }
    int veVisiteObjet(IObjetYAML* p) override {
        Commentaires(p->vpiGetPresentationAvant());
        m_pi->vPreGenereObjet();
        p->veParcourtMembre(*this);
        m_pi->vPostGenereObjet(0);
        Commentaires(p->vpiGetPresentationApres());
        return 1;
    }
    int veVisiteMembre(const CNomStandard& clNom, IElementYAML* p) override {
        VerifieYAML(clNom.pszGetNom() != nullptr);
        clNom.pszGetNomStandard();
        Commentaires(p->vpiGetPresentationAvant());
        m_pi->vPreGenereMembre(clNom.pszGetNom());
        Commentaires(p->vpiGetPresentationInterne());
        Valeur(p);
        Commentaires(p->vpiGetPresentationApres());
        m_pi->vPostGenereMembre(0);
        return 1;
    }
    int veVisiteTableau(ITableauYAML* p) override {
        VerifieYAML(p->vnGetNbElement() >= 0);
        m_pi->vPreGenereTableau();
        p->veParcourtElement(*this);
        m_pi->vPostGenereTableau(0);
        return 1;
    }
    int veVisiteElement(IElementYAML* p) override {
        m_pi->vPreGenereElement();
        Valeur(p);
        m_pi->vPostGenereElement(0);
        return 1;
    }
    void Commentaires(IPresentationYAML* p) {
        if (!p) return;
        p->vcszGetPresentation();
        m_pi->vGenereCommentaire(p, false);
        p->Release();
    }
    size_t m_nNoeuds = 0;

private:
    // A node met before is written as an alias of the anchor given the
    // first time.
    void Valeur(IElementYAML* p) {
        p->vcszGetTag();
        p->vcszGetNomAlias();
        if (void* pVu = p->vpGetPointeurOpaque()) {
            m_pi->vGenereAlias((L"n" + std::to_wstring(reinterpret_cast<uintptr_t>(pVu))).c_str());
            return;
        }
        const uintptr_t n = ++m_nAncres;
        p->vSetPointeurOpaque(reinterpret_cast<void*>(n));
        VerifieYAML(p->vpGetPointeurOpaque() == reinterpret_cast<void*>(n));
        m_pi->vGenereAncre((L"n" + std::to_wstring(n)).c_str());
        p->veParcourt(*this);
    }
    IGenerateurYAML* m_pi;
    uintptr_t m_nAncres = 0;
};

size_t nEcritYAML(IElementYAML* piDocument, std::string& sTexte) {
    IGenerateurYAML* pi = piGetFactoryYAML()->vpiConstruitGenerateur(nullptr);
    CEcritureFuzzYAML clEcriture(pi);
    clEcriture.Commentaires(piDocument->vpiGetPresentationAvant());
    VerifieYAML(piDocument->veParcourt(clEcriture) == 1);
    clEcriture.Commentaires(piDocument->vpiGetPresentationApres());
    const CXYString<char> s = pi->vcszGetYAML();
    sTexte.assign(s.pszGet(), static_cast<size_t>(s.nGetLength()));
    pi->vRelease();
    return clEcriture.m_nNoeuds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    const std::string sEntree(reinterpret_cast<const char*>(pData), nTaille);
    IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse(sEntree.c_str(), nullptr);
    if (!pi) return 0;
    std::string sEcrit;
    nEcritYAML(pi, sEcrit);
    pi->vRelease();
    if (IElementYAML* pi2 = piGetFactoryYAML()->vpiAnalyse(sEcrit.c_str(), nullptr)) {
        std::string sEncore;
        nEcritYAML(pi2, sEncore);
        pi2->vRelease();
    }
    return 0;
}
