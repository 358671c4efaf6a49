// The engine stand-in's link description (library-shop proxy 77
// "NQLinkDescription" of component 7): a counted object a module fills by
// position (base/abi/INQLinkDescription.h) and hands to the context's
// position 763, which keeps what it was given.
#pragma once
#include <string>
#include <vector>

#include "base/abi/INQLinkDescription.h"

namespace kvdb {

class CDescriptionLiaisonDB final : public INQLinkDescription {
public:
    void vAddRef() override { ++m_nReferences; }
    void vRelease() override {
        if (--m_nReferences <= 0) delete this;
    }
    bool vbSetNom(const wchar_t* psz) override { return bTexte(&sNom, psz); }
    bool vbSetFichierSource(const wchar_t* psz) override { return bTexte(&sSource, psz); }
    bool vbSetFichierLie(const wchar_t* psz) override { return bTexte(&sLie, psz); }
    bool vbSetRubriqueSource(const wchar_t* psz) override { return bTexte(&sRubriqueSource, psz); }
    bool vbSetRubriqueLiee(const wchar_t* psz) override { return bTexte(&sRubriqueLiee, psz); }
    // The settings in the order they were given, each with its number.
    bool vbSetReglage1(int n) override { return Note(1, n); }
    bool vbSetReglage2(int n) override { return Note(2, n); }
    bool vbSetReglage3(int n) override { return Note(3, n); }
    bool vbSetReglage4(int n) override { return Note(4, n); }
    bool vbSetReglage5(int n) override { return Note(5, n); }
    bool vbSetReglage6(int n) override { return Note(6, n); }

    std::wstring sNom, sSource, sLie, sRubriqueSource, sRubriqueLiee;
    std::vector<std::pair<int, int>> tabReglages;  // (operation 1-6, value)

private:
    ~CDescriptionLiaisonDB() = default;
    static bool bTexte(std::wstring* ps, const wchar_t* psz) {
        if (!psz || !*psz) return false;
        *ps = psz;
        return true;
    }
    bool Note(int nOperation, int n) { return tabReglages.emplace_back(nOperation, n), true; }
    int m_nReferences = 0;
};

// A new link description for the library shop's answer, without a
// reference (the asker takes one).
INQLinkDescription* pNouvelleDescriptionLiaisonDB();

}  // namespace kvdb
