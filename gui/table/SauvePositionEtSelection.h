// Where a table is scrolled and what is selected in it, saved to be put back
// later, also across runs through a text form that the application or the
// saved user values give back:
//   "<POS & SEL YQ>" CR LF
//   first visible row "," horizontal offset "," pixel position CR LF
//   selected rows separated by "," CR LF
//   selected cells separated by ",", each row ":" column
// (decimal numbers; the pixel position written as an integer, read as a
// real). A text read back is checked whole before anything is taken from
// it: a missing marker or required field, or a number too large for its
// field, refuses the text and leaves the saved state as it was.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/strings/Tstring.h"

class CChampTable;

class CSauvePositionEtSelection {
public:
    static constexpr const wchar_t* pszMARQUEUR = L"<POS & SEL YQ>";

    struct STCellule {
        int64_t nLigne;
        int32_t nCol;
        bool operator==(const STCellule&) const = default;
    };

    // The first visible row, its pixel position and the horizontal offset,
    // then every selected row and cell in the table's order, appended to
    // those already held.
    void Sauve(CChampTable& clTable);
    // Puts it back with the table's window updates locked: the background
    // count is finished up to the saved first row, the table scrolls to it
    // (to the exact pixel when the pixel position still falls on that row),
    // the selection is restored (rows and cells the table does not have are
    // skipped), then the horizontal offset; the table and its scroll bars
    // are repainted.
    void Restaure(CChampTable& clTable);

    void VersChaine(CTString& sTexte) const;
    // False, nothing changed, for a text that is not the form above.
    bool bDepuisChaine(const wchar_t* pszTexte);

    int64_t nGetPremierVisible() const { return m_nPremierVisible; }
    double dGetPosPixel() const { return m_dPosPixel; }
    int32_t nGetDecalageHorizontal() const { return m_nDecalageHorizontal; }
    const std::vector<int64_t>& tabGetLignes() const { return m_tabLignes; }
    const std::vector<STCellule>& tabGetCellules() const { return m_tabCellules; }

private:
    void _SauveSelection(CChampTable& clTable);
    void _RestaureSelection(CChampTable& clTable);

    int64_t m_nPremierVisible = 0;
    double m_dPosPixel = 0;  // 0 when not known
    int32_t m_nDecalageHorizontal = 0;
    std::vector<int64_t> m_tabLignes;  // in selection order
    std::vector<STCellule> m_tabCellules;
};

// The parts of a saved text between the separators (an empty text is one
// empty part): the saved position and the saved filters read their lines
// and fields with it.
std::vector<std::wstring_view> tabDecoupeTexteSauve(std::wstring_view s, std::wstring_view sSeparateur);
