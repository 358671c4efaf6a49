// Fuzzes the input history text an edit control reads back from the user's
// configuration (entries separated by line feeds, newest first). Input: a
// first byte (the filter mode), then three texts of one byte a character
// separated by the byte 1: the typed text, the history, a text to leave with
// (its line feeds dropped: a control with a history has one line). The
// entries the filters "begins with, without case" and "does not begin with"
// let through are, together, every entry in order; the first filter
// narrowed one typed character at a time gives what it gives at once; the
// history without a text holds no entry equal to it and keeps the others in
// order; leaving with a new text puts it first.
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/VueControleurSaisieAssisteeSurChamp.h"

namespace {

using CVue = CVueControleurSaisieAssisteeSurChamp;

std::vector<std::wstring> tabEntrees(const std::wstring& sHistorique, const wchar_t* pszTexte, int nMode) {
    std::vector<std::wstring> tab;
    CVue::sPourEntreesFiltrees(sHistorique, pszTexte, nMode, [&](const wchar_t* p, size_t n) {
        tab.emplace_back(p, n);
        return true;
    });
    return tab;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    std::wstring as[3];
    FuzzParties(pbyDonnees + 1, nTaille - 1, as, 3);
    const std::wstring& sTape = as[0];
    const std::wstring& sHistorique = as[1];
    // A control that keeps a history holds one line: no line feed.
    std::wstring sSortie = as[2];
    std::erase(sSortie, L'\n');

    const std::vector<std::wstring> tabTout = tabEntrees(sHistorique, nullptr, pbyDonnees[0] % 4);
    const std::vector<std::wstring> tabDebut = tabEntrees(sHistorique, sTape.c_str(), 1);
    const std::vector<std::wstring> tabAutres = tabEntrees(sHistorique, sTape.c_str(), 2);
    VerifieFuzz(tabDebut.size() + tabAutres.size() == tabTout.size());
    size_t iD = 0, iA = 0;
    for (const std::wstring& s : tabTout) {
        const bool bDebut = s.size() >= sTape.size() && ::wcsncasecmp(s.c_str(), sTape.c_str(), sTape.size()) == 0;
        VerifieFuzz(bDebut ? iD < tabDebut.size() && tabDebut[iD++] == s
                           : iA < tabAutres.size() && tabAutres[iA++] == s);
    }

    // Typed one character at a time, each text filtered among the entries
    // the one before let through: the same entries as a filtering of all.
    CVue::STFiltreHistorique stFiltre;
    for (size_t k = 0; k <= sTape.size(); ++k) {
        const std::wstring s = sTape.substr(0, k);
        CVue::_FiltreParDebut(sHistorique, s.c_str(), &stFiltre, 1);
        std::vector<std::wstring> tab;
        for (const auto& [nDebut, n] : stFiltre.tabEntrees) tab.emplace_back(sHistorique, nDebut, n);
        VerifieFuzz(tab == tabEntrees(sHistorique, s.c_str(), 1));
    }

    std::wstring sSans(sHistorique);
    CVue::ssSansEntree(&sSans, sSortie);
    std::vector<std::wstring> tabAttendu;
    for (const std::wstring& s : tabTout)
        if (s != sSortie) tabAttendu.push_back(s);
    const std::vector<std::wstring> tabSans = tabEntrees(sSans, nullptr, 0);
    VerifieFuzz(tabSans == tabAttendu);
    // An empty entry is none: no entry is ever empty.
    for (const std::wstring& s : tabTout) VerifieFuzz(!s.empty());

    std::wstring sApres(sHistorique);
    CChampCombo::_InsereDansListeSaisieSuccesives(sSortie, &sApres);
    const std::vector<std::wstring> tabApres = tabEntrees(sApres, nullptr, 0);
    if (!sSortie.empty() && CChampCombo::_nChercherStrDansListeSaisieSuccesives(sSortie, sHistorique) < 0)
        VerifieFuzz(!tabApres.empty() && tabApres[0] == sSortie && tabApres.size() == tabTout.size() + 1);
    else
        VerifieFuzz(sApres == sHistorique);
    return 0;
}
