// Fuzzes the column configuration a table reads back from the saved user
// values (checksum, table width, then for each of three columns its display
// position, width, initial width, creation index, anchoring reference,
// fixed state, visibility and initial visibility). Input: a first byte
// (bit 0: the text as 16-bit little-endian characters, else one byte a
// character), then the values in that order separated by line feeds; a
// value that is the single character 0x7F is not stored. An accepted
// configuration holds distinct positions within the table, widths within
// their bounds and the creation indexes of the table; written again it
// reads back to the same values.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "gui/table/ChampTableConfig.h"

namespace {

namespace ct = config_table;

constexpr int NB_COLONNES = 3;
const wchar_t* const tabNomsColonne[] = {ct::NOM_INDICE_AFFICHAGE,  ct::NOM_LARGEUR_OUVERTURE, ct::NOM_LARGEUR_INITIALE,
                                         ct::NOM_INDICE_CREATION,   ct::NOM_LARGEUR_REF_ANCRAGE, ct::NOM_FIXE_A_GAUCHE,
                                         ct::NOM_VISIBLE,           ct::NOM_VISIBLE_INITIAL};

using Valeurs = std::map<std::pair<int, std::wstring>, std::wstring>;

ct::STTableActuelle stTable() {
    ct::STTableActuelle st;
    st.sCheckSum = L"1234";
    st.nLargeur = 300;
    st.nNbPositions = 4;  // three columns and an attribute
    st.bVerifieRefAncrage = true;
    st.nLargeurRefAncrage = 400;
    for (int i = 0; i < NB_COLONNES; ++i) {
        ct::STColonneActuelle c;
        c.nIndiceCreation = i;
        c.nLargeurInitiale = c.nLargeurInitiale96 = i == 2 ? 10 : 100;  // the last below its minimum
        c.nLargeurMin96 = 14;
        st.tabColonnes.push_back(c);
    }
    return st;
}

ct::FnLitValeur fnLecteur(const Valeurs& v) {
    return [&v](int nCol, const wchar_t* pszNom, std::wstring& s) {
        auto it = v.find({nCol, pszNom});
        if (it == v.end()) return false;
        s = it->second;
        return true;
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const std::wstring sTexte = sFuzzTexteSelonPremierOctet(pbyDonnees, nTaille);
    std::vector<std::wstring> tabParties;
    size_t nDebut = 0;
    for (;;) {
        const size_t n = sTexte.find(L'\n', nDebut);
        tabParties.push_back(sTexte.substr(nDebut, n == std::wstring::npos ? std::wstring::npos : n - nDebut));
        if (n == std::wstring::npos) break;
        nDebut = n + 1;
    }
    Valeurs v;
    size_t k = 0;
    auto Pose = [&](int nCol, const wchar_t* pszNom) {
        if (k < tabParties.size() && tabParties[k] != L"\x7F") v[{nCol, pszNom}] = tabParties[k];
        ++k;
    };
    Pose(-1, ct::NOM_CHECKSUM);
    Pose(-1, ct::NOM_LARGEUR);
    for (int i = 0; i < NB_COLONNES; ++i)
        for (const wchar_t* psz : tabNomsColonne) Pose(i, psz);

    const ct::STTableActuelle stActuelle = stTable();
    ct::STConfigTable st;
    if (!ct::bLitConfigTable(fnLecteur(v), stActuelle, &st)) {
        VerifieFuzz(st.tabColonnes.empty());
        return 0;
    }
    VerifieFuzz(st.sCheckSum == stActuelle.sCheckSum && st.nLargeur == stActuelle.nLargeur);
    VerifieFuzz(st.tabColonnes.size() == NB_COLONNES);
    std::vector<bool> tabPrise(stActuelle.nNbPositions, false);
    for (size_t i = 0; i < st.tabColonnes.size(); ++i) {
        const ct::STConfigColonne& c = st.tabColonnes[i];
        const ct::STColonneActuelle& a = stActuelle.tabColonnes[i];
        VerifieFuzz(c.nIndiceAffichage >= 0 && c.nIndiceAffichage < stActuelle.nNbPositions);
        VerifieFuzz(!tabPrise[static_cast<size_t>(c.nIndiceAffichage)]);
        tabPrise[static_cast<size_t>(c.nIndiceAffichage)] = true;
        VerifieFuzz(c.nLargeurOuverture == 0 || c.nLargeurOuverture == a.nLargeurInitiale96 ||
                    (c.nLargeurOuverture >= a.nLargeurMin96 && c.nLargeurOuverture <= ct::LARGEUR_MAX));
        VerifieFuzz(c.nLargeurInitiale == a.nLargeurInitiale && c.nIndiceCreation == a.nIndiceCreation);
        VerifieFuzz(c.nLargeurRefAncrage >= 0 && c.nLargeurRefAncrage <= ct::LARGEUR_MAX);
        if (i == 0) VerifieFuzz(c.nLargeurRefAncrage <= stActuelle.nLargeurRefAncrage);
        for (int32_t n : {c.nFixeAGauche, c.nVisible, c.nVisibleInitial}) VerifieFuzz(n >= -1 && n <= 1);
    }

    // Written again, it reads back to the same.
    Valeurs vEcrites;
    ct::EcritConfigTable(st, [&](int nCol, const wchar_t* pszNom, const std::wstring& s) { vEcrites[{nCol, pszNom}] = s; });
    ct::STConfigTable stRelue;
    VerifieFuzz(ct::bLitConfigTable(fnLecteur(vEcrites), stActuelle, &stRelue));
    VerifieFuzz(stRelue.tabColonnes.size() == st.tabColonnes.size());
    for (size_t i = 0; i < st.tabColonnes.size(); ++i) {
        const ct::STConfigColonne &a = st.tabColonnes[i], &b = stRelue.tabColonnes[i];
        VerifieFuzz(a.nIndiceAffichage == b.nIndiceAffichage && a.nLargeurOuverture == b.nLargeurOuverture &&
                    a.nLargeurRefAncrage == b.nLargeurRefAncrage && a.nFixeAGauche == b.nFixeAGauche &&
                    a.nVisible == b.nVisible && a.nVisibleInitial == b.nVisibleInitial);
    }
    return 0;
}
