// A fake XML element for vExplain: it keeps the elements and attributes
// the engine writes and prints them as "name(attr=value,...)[children]".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/abi/INoeudXML.h"
#include "base/strings/kldstr.h"

namespace kvdbtest {

// Keeps a tree of elements in memory and turns it into one line of text, so that a test can
// compare everything written with a single string. The writer adds an element with vbAjouteFils,
// sets attributes on the pointer it gets back, and releases it; sTexte then walks the tree from
// the top. Reference counts are kept apart from ownership: they free nothing, and
// nReferencesTenues sums them to show what was not given back. The other overrides return null,
// false, zero or empty values and record nothing.
class CFauxNoeud final : public INoeudXML {
public:
    explicit CFauxNoeud(std::string s) : sNom(std::move(s)) {}
    std::string sNom;
    // Both setters append, so the order of writing is kept and a name set twice shows up twice in
    // the text.
    std::vector<std::pair<std::string, std::wstring>> tabAttributs;
    // The parent owns its children. Holding them by unique_ptr keeps the address of each child
    // fixed while the vector grows, so a pointer handed out earlier stays valid until the parent
    // is destroyed.
    std::vector<std::unique_ptr<CFauxNoeud>> tabFils;
    // Starts at 0 for an element the test builds itself and at 1 for one made by vbAjouteFils.
    int nReferences = 0;

    // Works by recursion. An element A with x=1 and two bare children B and C gives
    // "A(x=1)[B(),C()]": the parentheses are printed even without attributes, the brackets only
    // when there are children.
    std::string sTexte() const {
        std::string s = sNom + "(";
        // Each wide character is narrowed to one char, so expected strings are best kept to ASCII
        // values.
        for (size_t i = 0; i < tabAttributs.size(); ++i)
            s += (i ? "," : "") + tabAttributs[i].first + "=" + std::string(tabAttributs[i].second.begin(), tabAttributs[i].second.end());
        s += ")";
        if (!tabFils.empty()) {
            s += "[";
            for (size_t i = 0; i < tabFils.size(); ++i) s += (i ? "," : "") + tabFils[i]->sTexte();
            s += "]";
        }
        return s;
    }

    int AddRef() override { return ++nReferences; }
    // Reaching 0 does not delete the element, so the test can still read it after the writer has
    // let go.
    int ReleaseRef() override { return --nReferences; }
    // The second argument, left unnamed, is not recorded and so does not appear in the text. With
    // a null ppiFils the child is still added.
    bool vbAjouteFils(const char* pszNom, const wchar_t*, INoeudXML** ppiFils) override {
        tabFils.push_back(std::make_unique<CFauxNoeud>(pszNom));
        // This is the reference the caller receives with the pointer and gives back through
        // ReleaseRef.
        tabFils.back()->nReferences = 1;
        if (ppiFils) *ppiFils = tabFils.back().get();
        return true;
    }
    // A null value is stored as an empty one and prints as "name=". Bytes are widened one by one,
    // with no UTF-8 decoding.
    bool vbSetAttribut(const char* pszNom, const char* pszValeur) override {
        std::string v = pszValeur ? pszValeur : "";
        tabAttributs.emplace_back(pszNom, std::wstring(v.begin(), v.end()));
        return true;
    }
    bool vbSetAttributW(const char* pszNom, const wchar_t* pszValeur) override {
        tabAttributs.emplace_back(pszNom, pszValeur ? pszValeur : L"");
        return true;
    }
    // References still held on the elements below (0 when every element
    // handed out was given back).
    int nReferencesTenues() const {
        int n = 0;
        // Counts the levels below and leaves out this element's own count. Children at 1 and 0,
        // with a grandchild at 1 under the first, give 2.
        for (const auto& p : tabFils) n += p->nReferences + p->nReferencesTenues();
        return n;
    }

    int dwGetVersion() override { return 0; }
    eTYPE_NOEUDXML eGetType() override { return eTYPE_ELEMENT; }
    // Reading back through the interface finds nothing, even after writes: this is null although
    // sNom is set. Tests read the public fields or sTexte instead.
    const char* pszGetNom() override { return nullptr; }
    CXYString<wchar_t> csGetNom() override { return {}; }
    CXYString<wchar_t> csGetContenu() override { return {}; }
    const char* pszGetContenu() override { return nullptr; }
    const char* pszGetValeurAttribut(const char*) override { return nullptr; }
    INoeudXML* piGetFils(int) override { return nullptr; }
    IAttributXML* piGetAttribut(int) override { return nullptr; }
    INoeudXML* piGetFilsAvecFiltre(int, int) override { return nullptr; }
    bool vbAjouteFils(INoeudXML*, INoeudXML**) override { return false; }
    INoeudXML* piGetFilsParNom(const char*, int) override { return nullptr; }
    CXYString<wchar_t> csGetValeurAttribut(const char*) override { return {}; }
    INamespaceXML* piGetNamespaceParURI(const char*) override { return nullptr; }
    INamespaceXML* piGetNamespaceParPrefixe(const char*) override { return nullptr; }
    INamespaceXML* piGetNamespace() override { return nullptr; }
    bool bSetNamespace(INamespaceXML*) override { return false; }
    bool bDeclareNamespace(const char*, const char*, INamespaceXML**) override { return false; }
    bool bSetContenu(const wchar_t*) override { return false; }
    CXYString<wchar_t> csGetSourceXML() override { return {}; }
    bool vbSetNom(const char*) override { return false; }
    bool vbSetNom(const wchar_t*) override { return false; }
    bool vbSupprimeFilsParNom(const char*, int) override { return false; }
    bool vbSupprimeFils(int) override { return false; }
    bool vbInsereFils(const char*, const wchar_t*, int, INoeudXML**) override { return false; }
    const char* vpszGetCommentaire(int) override { return nullptr; }
    bool vbAjouteCommentaire(const char*) override { return false; }
    bool vbAjouteCommentaire(const wchar_t*) override { return false; }
    bool vbSupprimeAttribut(const char*) override { return false; }
    bool vbNoeudAjouteFils(const char*, INoeudXML**) override { return false; }
    bool vbSupprime() override { return false; }
    INoeudXML* vpiClone(IDocumentXML*, CXError*) override { return nullptr; }
    bool vbMoveToNext(int, int) override { return false; }
    void vDetacheNoeud() override {}
    bool vbAjouteFilsUTF8(const char*, const char*, INoeudXML**) override { return false; }
    INoeudXML* piGetFilsParNomW(const wchar_t*, int) override { return nullptr; }
    bool vbSetAttributExW(const wchar_t*, const wchar_t*) override { return false; }
    bool vbAjouteFilsW(const wchar_t*, const wchar_t*, INoeudXML**) override { return false; }
    CXYString<wchar_t> csGetContenuEx(int) override { return {}; }
    const char* pszGetContenuDirectOuFils() override { return nullptr; }
    bool vbAjouteFilsEx(INoeudXML*, int, INoeudXML**) override { return false; }
    IAttributXML* vpiGetAttribut(const wchar_t*) override { return nullptr; }
    CXYString<wchar_t> csGetXPATH() override { return {}; }
    INoeudXML* piGetFrereSuivant(int, const wchar_t*) override { return nullptr; }
    INoeudXML* piGetFrerePrecedent(int, const wchar_t*) override { return nullptr; }
    INoeudXML* piGetFilsDernier() override { return nullptr; }
    INoeudXML* piGetParent() override { return nullptr; }
    INoeudXML* piGetFilsParNom_EgalSoupleW(const wchar_t*) override { return nullptr; }
    void vGenerePrefixeNamespaceUnique(const char*, CXYString<char>*) override {}
    char* pszGetValeurAttributNS(const char*, const char*) override { return nullptr; }
    IAttributXML* vpiGetAttributNS(const char*, const char*) override { return nullptr; }
    void vGetSourceXML(CKLBIN*) override {}
    IAttributXML* vpiGetAttributUTF8(const char*) override { return nullptr; }
    bool vbInsereFrere(INoeudXML*, int, INoeudXML**) override { return false; }
    INoeudXML* vpiGetFilsParNomComplet(const char*, const char*) override { return nullptr; }
    const char* vpszGetPrefixe() override { return nullptr; }
    const char* vpszGetNomAttribut(int, const char**) override { return nullptr; }
    const char* vpszGetValeurAttributNS(const char*, const char*) override { return nullptr; }
    const char* vpszGetTextePremierFils() override { return nullptr; }
};

}  // namespace kvdbtest
