/*
 * Stores what the user changed in a table (column widths, order, visibility, filter, sort, typed
 * values) under keys made from the table and column names, and puts it back later. The column
 * layout passes through config_table, which deals only in texts and two callbacks; CChampTable
 * supplies callbacks that turn a column's rank into a key and reach the persistent values. Saving
 * and reading rely on the same column list, keys and checksum, and a stored layout is applied only
 * if the whole of it fits the present table. Filter, sort, position and selection have their own
 * values and flags, outside that check.
 */
#include "gui/table/ChampTableConfig.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "base/containers/HashBase.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/table/FiltreTable.h"
#include "gui/table/SauvePositionEtSelection.h"
#include "gui/tablelogic/ColonneDeTable.h"

// ---------------------------------------------------------------------------
// The saved values as text

namespace config_table {

// Takes an optional minus sign followed by digits only: an empty text, a lone "-", a "+" or a
// space is refused. *pn is written only on success, so a caller's default survives a failure.
bool bLitEntierStrict(const std::wstring& s, int64_t nMin, int64_t nMax, int64_t* pn) {
    size_t i = 0;
    const bool bNegatif = !s.empty() && s[0] == L'-';
    if (bNegatif) i = 1;
    if (i >= s.size()) return false;
    // Accumulated as a negative number, which reaches the smallest 64-bit one.
    int64_t n = 0;
    constexpr int64_t nPlusPetit = std::numeric_limits<int64_t>::min();
    for (; i < s.size(); ++i) {
        if (s[i] < L'0' || s[i] > L'9') return false;
        const int nChiffre = s[i] - L'0';
        // Division truncates toward zero, so this refuses exactly the digits that would pass the
        // smallest value. With n at -922337203685477580, a digit 8 gives a limit of
        // -922337203685477580 and is accepted, while a digit 9 gives -922337203685477579 and is
        // refused.
        if (n < (nPlusPetit + nChiffre) / 10) return false;
        n = n * 10 - nChiffre;
    }
    if (!bNegatif) {
        // The smallest 64-bit number has no positive counterpart, so 9223372036854775808 without a
        // minus sign must be refused before the negation, which would overflow.
        if (n == nPlusPetit) return false;
        n = -n;
    }
    if (n < nMin || n > nMax) return false;
    *pn = n;
    return true;
}

namespace {

constexpr int64_t nMIN32 = std::numeric_limits<int32_t>::min();
constexpr int64_t nMAX32 = std::numeric_limits<int32_t>::max();

std::wstring sEntier(int64_t n) { return std::to_wstring(n); }

// A required value: stored, and a number within the range.
bool bLitRequis(const FnLitValeur& fnLit, int nCol, const wchar_t* pszNom, int64_t nMin, int64_t nMax, int32_t* pn) {
    std::wstring s;
    int64_t n = 0;
    // An empty stored text fails here too, since the strict reader refuses it. The narrowing that
    // follows keeps the value only as long as the caller's bounds lie within 32 bits.
    if (!fnLit(nCol, pszNom, s) || !bLitEntierStrict(s, nMin, nMax, &n)) return false;
    *pn = static_cast<int32_t>(n);
    return true;
}

// An optional value: absent or empty leaves *pn as it is; any other text
// must be a number within the range.
bool bLitOptionnel(const FnLitValeur& fnLit, int nCol, const wchar_t* pszNom, int64_t nMin, int64_t nMax, int32_t* pn) {
    std::wstring s;
    if (!fnLit(nCol, pszNom, s) || s.empty()) return true;
    int64_t n = 0;
    if (!bLitEntierStrict(s, nMin, nMax, &n)) return false;
    *pn = static_cast<int32_t>(n);
    return true;
}

}  // namespace

// Column -1 in the callback means the table itself; any other number is the column's rank in
// tabColonnes, not its creation number. bLitConfigTable uses the same numbering, so both sides
// must walk the columns in the same order.
void EcritConfigTable(const STConfigTable& st, const FnEcritValeur& fnEcrit) {
    fnEcrit(-1, NOM_CHECKSUM, st.sCheckSum);
    fnEcrit(-1, NOM_LARGEUR, sEntier(st.nLargeur));
    fnEcrit(-1, NOM_ZOOM, L"100");
    for (size_t i = 0; i < st.tabColonnes.size(); ++i) {
        const STConfigColonne& c = st.tabColonnes[i];
        const int n = static_cast<int>(i);
        fnEcrit(n, NOM_INDICE_AFFICHAGE, sEntier(c.nIndiceAffichage));
        // A width of zero or less is left out rather than written, because the reader accepts a
        // missing width but refuses the whole layout for one below 1.
        if (c.nLargeurOuverture > 0) fnEcrit(n, NOM_LARGEUR_OUVERTURE, sEntier(c.nLargeurOuverture));
        fnEcrit(n, NOM_LARGEUR_INITIALE, sEntier(c.nLargeurInitiale));
        fnEcrit(n, NOM_INDICE_CREATION, sEntier(c.nIndiceCreation));
        fnEcrit(n, NOM_LARGEUR_REF_ANCRAGE, sEntier(c.nLargeurRefAncrage));
        // A negative value stands for "not known" in these three fields. It must not be written,
        // as the reader takes only 0 or 1.
        if (c.nFixeAGauche >= 0) fnEcrit(n, NOM_FIXE_A_GAUCHE, sEntier(c.nFixeAGauche));
        if (c.nVisible >= 0) fnEcrit(n, NOM_VISIBLE, sEntier(c.nVisible));
        if (c.nVisibleInitial >= 0) fnEcrit(n, NOM_VISIBLE_INITIAL, sEntier(c.nVisibleInitial));
    }
}

// Works on a local structure and hands it over only at the end, so one bad value refuses the
// layout and leaves *pst untouched. On success the columns come out in the order of
// stActuelle.tabColonnes, which lets the caller pair them by index.
bool bLitConfigTable(const FnLitValeur& fnLit, const STTableActuelle& stActuelle, STConfigTable* pst) {
    STConfigTable st;
    // The checksum, compared as text.
    if (!fnLit(-1, NOM_CHECKSUM, st.sCheckSum) || st.sCheckSum != stActuelle.sCheckSum) return false;
    if (stActuelle.bVerifieLargeur) {
        if (!bLitRequis(fnLit, -1, NOM_LARGEUR, nMIN32, nMAX32, &st.nLargeur) || st.nLargeur != stActuelle.nLargeur)
            return false;
    } else {
        st.nLargeur = stActuelle.nLargeur;
    }
    // One mark per display position. The range test in the loop runs before the mark is looked up,
    // which keeps the index within this vector; with no positions the range 0 to -1 is empty and
    // any column is refused.
    std::vector<bool> tabPositionPrise(static_cast<size_t>(std::max(stActuelle.nNbPositions, 0)), false);
    for (size_t i = 0; i < stActuelle.tabColonnes.size(); ++i) {
        const STColonneActuelle& a = stActuelle.tabColonnes[i];
        const int n = static_cast<int>(i);
        STConfigColonne c;
        // A display position within the table, taken by no other column.
        if (!bLitRequis(fnLit, n, NOM_INDICE_AFFICHAGE, 0, int64_t{stActuelle.nNbPositions} - 1, &c.nIndiceAffichage) ||
            tabPositionPrise[static_cast<size_t>(c.nIndiceAffichage)])
            return false;
        tabPositionPrise[static_cast<size_t>(c.nIndiceAffichage)] = true;
        // The width in the design must be the one known at saving time: a column redesigned since
        // then makes the whole layout obsolete, not just its own width.
        if (!bLitRequis(fnLit, n, NOM_LARGEUR_INITIALE, nMIN32, nMAX32, &c.nLargeurInitiale) ||
            c.nLargeurInitiale != a.nLargeurInitiale)
            return false;
        if (!bLitRequis(fnLit, n, NOM_LARGEUR_REF_ANCRAGE, 0, LARGEUR_MAX, &c.nLargeurRefAncrage)) return false;
        // Only the first column is compared with the table's own anchoring reference, and only if
        // the caller asks for it. With a table reference of 400, a saved 400 passes and a saved
        // 450 refuses the layout.
        if (i == 0 && stActuelle.bVerifieRefAncrage && stActuelle.nLargeurRefAncrage < c.nLargeurRefAncrage) return false;
        // The values are found by column name, so this catches a column that kept its name but
        // changed its creation number, for instance because another was inserted before it.
        if (!bLitRequis(fnLit, n, NOM_INDICE_CREATION, nMIN32, nMAX32, &c.nIndiceCreation) ||
            c.nIndiceCreation != a.nIndiceCreation)
            return false;
        // The width, when saved: from the column's minimum to the widest
        // width (the design width itself is accepted, even below the
        // minimum, since the table saves it as it is).
        {
            std::wstring s;
            if (fnLit(n, NOM_LARGEUR_OUVERTURE, s) && !s.empty()) {
                int64_t nLargeur = 0;
                if (!bLitEntierStrict(s, 1, LARGEUR_MAX, &nLargeur)) return false;
                // With a minimum of 50 and a design width of 30, a saved 30 or 60 is accepted and
                // a saved 40 refuses the layout.
                if (nLargeur < a.nLargeurMin96 && nLargeur != a.nLargeurInitiale96) return false;
                c.nLargeurOuverture = static_cast<int32_t>(nLargeur);
            }
        }
        if (!bLitOptionnel(fnLit, n, NOM_FIXE_A_GAUCHE, 0, 1, &c.nFixeAGauche) ||
            !bLitOptionnel(fnLit, n, NOM_VISIBLE, 0, 1, &c.nVisible) ||
            !bLitOptionnel(fnLit, n, NOM_VISIBLE_INITIAL, 0, 1, &c.nVisibleInitial))
            return false;
        st.tabColonnes.push_back(c);
    }
    *pst = std::move(st);
    return true;
}

}  // namespace config_table

namespace ct = config_table;

// ---------------------------------------------------------------------------
// Keys and checksum

namespace {

// These texts name values already stored for users. Changing one makes the values saved under the
// former name unreachable.
constexpr const wchar_t* PERSIST_COLONNES_TRIEES = L"ColonneTrieesFaa";
constexpr const wchar_t* PERSIST_FILTRE = L"FiltreFaa";
constexpr const wchar_t* PERSIST_MEMORISE_FILTRE = L"MemoriseFiltreFaa";
constexpr const wchar_t* PERSIST_MEMORISE_TRI = L"MemoriseTriFaa";
constexpr const wchar_t* PERSIST_MEMORISE_ETAT_RUPTURE = L"MemoriseEtatRupture";
constexpr const wchar_t* PERSIST_POS_ET_SELECTION = L"PositionEtSelection";

// The position and selection text does not read.
constexpr int ERREUR_POS_ET_SEL_ILLISIBLE = 10420;
// Nothing was saved to restore from.
constexpr int ERREUR_POS_ET_SEL_SANS_SAUVEGARDE = 10421;

// Added to the checksum of a rotated table.
constexpr uint32_t CHECKSUM_ROTATION = 236;

// Never returns null, so the result can build a std::wstring or be dereferenced to test for an
// empty text. The pointer belongs to s and must not outlive it or a change to it.
const wchar_t* psz(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

}  // namespace

// A table that serves as the drop-down list of a combo box takes the combo's key with a suffix,
// which keeps its values apart from those of the combo itself. Other tables use the key of the
// base class.
void CChampTable::_GetNomCleConfiguration(CTString& sNom) {
    CChampCombo* pclCombo = nullptr;
    if (bEstDDCombo(&pclCombo) && pclCombo) {
        static_cast<CChamp*>(pclCombo)->_GetNomCleConfiguration(sNom);
        sNom.Add(L"\\DDTable");
        return;
    }
    CChampListe::_GetNomCleConfiguration(sNom);
}

// A table key T and a column C give "T\C". Since the name is part of the key, renaming a saved
// column hides its required values, and the next reading then refuses the layout. A missing or
// unnamed column leaves the key ending with the backslash.
void CChampTable::_GetNomCleConfigurationColonne(int nCol, CTString& sNom) {
    _GetNomCleConfiguration(sNom);
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    sNom.Add(L'\\');
    if (pcl && pcl->pszGetName()) sNom.Add(pcl->pszGetName());
}

// Sums up the design traits that make a saved layout meaningless once they change. Both saving and
// reading call it, so a change to this calculation discards the layouts stored so far.
void CChampTable::_vCalcCheckSumConfiguration(CTString& sCheckSum) {
    // Wrapping 32-bit arithmetic, done unsigned.
    uint32_t n = static_cast<uint32_t>(_nGetBaseCheckSumConfiguration());
    // A context menu merged with the automatic one ("+" before or after the
    // name) counts as none.
    const wchar_t* pszMenu = sGetMenuContextuel().pszGet();
    if (pszMenu && *pszMenu) {
        const size_t nLongueur = std::wcslen(pszMenu);
        if (pszMenu[0] != L'+' && pszMenu[nLongueur - 1] != L'+') n += dwHashValT(pszMenu);
    }
    if (m_nNumColGrowing >= 0) n += static_cast<uint32_t>(m_nNumColGrowing);
    if (vbModeRotation90Const()) n += CHECKSUM_ROTATION;
    // Printed as a signed number: a sum of 4294967295 becomes "-1". The reader compares texts, so
    // the format counts as much as the value.
    sCheckSum.printf(L"%d", static_cast<int>(static_cast<int32_t>(n)));
}

// ---------------------------------------------------------------------------
// Column configuration

std::vector<int> CChampTable::_tabColonnesConfigSauvee() {
    // Lists, in ascending order, the creation numbers of the columns that take part in saving. The
    // rank in this list is the column number used by the config_table callbacks, and its entries
    // are non-null columns, which the callers count on when they use pclGetColonneSure without a
    // test.
    std::vector<int> tab;
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i)
        if (CColonneDeTable* pcl = pclGetColonneSure(i); pcl && pcl->vbSauveConfigUser()) tab.push_back(i);
    return tab;
}

// Describes the table as it is now, then lets bLitConfigTable compare the stored layout with it.
// tabColonnes must come from _tabColonnesConfigSauvee, and nothing in the table is changed by the
// comparison.
bool CChampTable::_bLitConfigurationColonnes(const std::vector<int>& tabColonnes, ct::STConfigTable* pst) {
    ct::STTableActuelle stActuelle;
    CTString sCheckSum;
    _vCalcCheckSumConfiguration(sCheckSum);
    stActuelle.sCheckSum = psz(sCheckSum);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // When the main window saves its own position, the table's width is not required to match the
    // stored one.
    stActuelle.bVerifieLargeur = !(pclFen && pclFen->bGetSauvePositionFenetre());
    stActuelle.nLargeur = nGetLargeur();
    stActuelle.nNbPositions = static_cast<int32_t>(m_tabOrdreAffichage.size());
    stActuelle.bVerifieRefAncrage = (wGetFlagAutoResize() & ANCRAGE_LARGEUR) != 0 && !bEstDDCombo();
    // Converted to the unit in which the saving method stores the columns' references, so that the
    // two can be compared.
    stActuelle.nLargeurRefAncrage = nConvertAPIVersKV(nGetLargeurRefAncrage());
    for (int i : tabColonnes) {
        CColonneDeTable* pcl = pclGetColonneSure(i);
        ct::STColonneActuelle a;
        a.nIndiceCreation = i;
        a.nLargeurInitiale = pcl->nGetLargeurInitialeColKV();
        a.nLargeurInitiale96 = pcl->nGetLargeurInitialeColKV();
        a.nLargeurMin96 = pcl->nGetLargeurMin96();
        stActuelle.tabColonnes.push_back(a);
    }
    CTString sCleTable;
    _GetNomCleConfiguration(sCleTable);
    // Turns a rank into the column's creation number, then into its key. A rank outside the list
    // counts as a value that is not stored.
    auto fnLit = [&](int nCol, const wchar_t* pszNom, std::wstring& sValeur) {
        CTString sCle, s;
        if (nCol < 0)
            sCle = sCleTable;
        else if (static_cast<size_t>(nCol) < tabColonnes.size())
            _GetNomCleConfigurationColonne(tabColonnes[static_cast<size_t>(nCol)], sCle);
        else
            return false;
        if (!bReadPersistantUserValue(psz(sCle), pszNom, &s)) return false;
        sValeur = psz(s);
        return true;
    };
    return ct::bLitConfigTable(fnLit, stActuelle, pst);
}

// A trial reading: the layout is checked in full and then dropped.
bool CChampTable::_bValeurConfigurationValides() {
    ct::STConfigTable st;
    return _bLitConfigurationColonnes(_tabColonnesConfigSauvee(), &st);
}

// The first three calls stand before the test because each kind of value has its own conditions:
// they run even when the column layout is not to be saved.
void CChampTable::vSauveConfigurationEnFermetureEx(unsigned nFlags) {
    _SauveConfigPosEtSelEnFermeture();
    _SauveFiltreEtTriEnFermeture();
    _SauveEtatEnrouleDerouleRupture();
    if (!pclGetFenPrincipale() || !piGetVM() || !m_nModeSauveConfig || (nFlags & 8)) return;
    const std::vector<int> tabColonnes = _tabColonnesConfigSauvee();
    ct::STConfigTable st;
    CTString sCheckSum;
    _vCalcCheckSumConfiguration(sCheckSum);
    st.sCheckSum = psz(sCheckSum);
    st.nLargeur = nGetLargeur();
    for (int i : tabColonnes) {
        CColonneDeTable* pcl = pclGetColonneSure(i);
        ct::STConfigColonne c;
        // The display position can differ from the creation number i, which is stored beside it to
        // recognise the column at the next reading.
        c.nIndiceAffichage = nGetNumAffColFromNumCreation(i);
        c.nLargeurOuverture = pcl->nGetLargeurCol96();
        c.nLargeurInitiale = pcl->nGetLargeurInitialeColKV();
        c.nIndiceCreation = i;
        c.nLargeurRefAncrage = nConvertAPIVersKV(pcl->nGetLargeurRefAncrage());
        c.nFixeAGauche = pcl->bGetFixeeAGauche() ? 1 : 0;
        c.nVisible = pcl->bIsVisible() ? 1 : 0;
        c.nVisibleInitial = pcl->bGetVisibleInitial() ? 1 : 0;
        st.tabColonnes.push_back(c);
    }
    CTString sCleTable;
    _GetNomCleConfiguration(sCleTable);
    // The writer numbers columns by their place in st.tabColonnes, filled just above with one
    // entry per item of tabColonnes, so the index stays in range. The keys must be those that
    // _bLitConfigurationColonnes builds.
    ct::EcritConfigTable(st, [&](int nCol, const wchar_t* pszNom, const std::wstring& sValeur) {
        CTString sCle;
        if (nCol < 0)
            sCle = sCleTable;
        else
            _GetNomCleConfigurationColonne(tabColonnes[static_cast<size_t>(nCol)], sCle);
        SavePersistantUserValue(psz(sCle), pszNom, sValeur.c_str());
    });
}

// Applies a layout only after all of it has been accepted, so a refused one leaves the table as
// designed. The steps are ordered: widths and visibility first, then the freed width, then the
// positions, and the refresh last.
void CChampTable::vRestaureConfigurationOuverture() {
    if (!m_nModeSauveConfig || !pclGetFenPrincipale() || !piGetVM()) return;
    const std::vector<int> tabColonnes = _tabColonnesConfigSauvee();
    ct::STConfigTable st;
    if (!_bLitConfigurationColonnes(tabColonnes, &st)) return;
    // 1.
    const bool bPleineLargeur = bTouteLaLargeurEstOccupee();
    // 2. Widths, anchoring references, fixed state and visibility.
    const bool bMenuVisibilite = _vbMenuAutoVisibiliteColonne();
    // Adds up the design widths of the columns hidden below. Whether the columns filled the table
    // was noted above, before any width changed, since the loop would alter the answer.
    int nLargeurLiberee = 0;
    bool bMasquee = false;
    // Raised only while the column setters run. The loop has no early exit; adding one would leave
    // the flag set.
    m_bRestaureConfigEnCours = 1;
    for (size_t k = 0; k < tabColonnes.size(); ++k) {
        CColonneDeTable* pcl = pclGetColonneSure(tabColonnes[k]);
        const ct::STConfigColonne& c = st.tabColonnes[k];
        // Without a positive saved width, the column keeps both its width and its anchoring
        // reference, which are only restored together.
        if (c.nLargeurOuverture > 0) {
            pcl->SetLargeurColAPIEtMaj(nConvertKVVersAPI(c.nLargeurOuverture), 0x10);
            pcl->SetLargeurRefAncrage(nConvertKVVersAPI(c.nLargeurRefAncrage));
        }
        if (c.nFixeAGauche >= 0 && (c.nFixeAGauche != 0) != pcl->bGetFixeeAGauche()) pcl->SetFixeeAGauche(c.nFixeAGauche != 0);
        // Hidden by the user, unless the design changed the column's initial
        // visibility since; never the last visible column.
        const bool bInitialChange = c.nVisibleInitial >= 0 && (c.nVisibleInitial != 0) != pcl->bGetVisibleInitial();
        // This only hides: a column saved as visible but hidden now stays hidden. The count of
        // visible columns is read again each time, so if a table has three visible columns, all
        // saved as hidden, the first two disappear and the third remains.
        if (bMenuVisibilite && c.nVisible == 0 && !bInitialChange && pcl->bIsVisible() && _nGetNbColonneVisible() > 1) {
            // A column that the design hides had no share in the designed width, so it frees
            // nothing.
            if (pcl->bGetVisibleInitial()) nLargeurLiberee += pcl->nGetLargeurInitialeColAPI();
            if (pcl->pclGetChamp()) pcl->pclGetChamp()->ShowWindow(0);
            pcl->SetVisible(false);
            bMasquee = true;
        }
    }
    m_bRestaureConfigEnCours = 0;
    // 3.
    if (bPleineLargeur && _vnNumColGrowing(0) == -1 && nLargeurLiberee > 0) AjouteLargeurAncrageColMasquees(nLargeurLiberee);
    // 4. Display positions: each saved column at its own (the positions
    // were checked to be in range and distinct), the others in the free
    // places in their present order.
    std::vector<int32_t> tabOrdre(m_tabOrdreAffichage.size(), -1);
    // With a present order of 0, 1, 2, 3 and only column 2 saved, at position 0, the new order
    // starts as 2, -1, -1, -1. Columns 0, 1 and 3 then fill the free places, giving 2, 0, 1, 3.
    std::vector<int32_t> tabPlacees;
    for (size_t k = 0; k < tabColonnes.size(); ++k) {
        tabOrdre[static_cast<size_t>(st.tabColonnes[k].nIndiceAffichage)] = tabColonnes[k];
        tabPlacees.push_back(tabColonnes[k]);
    }
    size_t nLibre = 0;
    for (int32_t nCol : m_tabOrdreAffichage) {
        if (std::find(tabPlacees.begin(), tabPlacees.end(), nCol) != tabPlacees.end()) continue;
        while (nLibre < tabOrdre.size() && tabOrdre[nLibre] != -1) ++nLibre;
        if (nLibre < tabOrdre.size()) tabOrdre[nLibre] = nCol;
    }
    // The order is replaced only if it really changes and no place is left at -1, since that is
    // not a column number. Otherwise the present order stays and no notification is sent.
    if (tabOrdre != m_tabOrdreAffichage && std::find(tabOrdre.begin(), tabOrdre.end(), -1) == tabOrdre.end()) {
        m_tabOrdreAffichage = std::move(tabOrdre);
        _NotifieColPositionChanged(0);
    }
    // Called once for all hidden columns, and after the positions are final, so that the update
    // sees the finished layout.
    if (bMasquee) UpdateOnColChangeVisible(false, nListeOccurrence(), bPleineLargeur);
    // 5.
    InvalidateTitreColonne(-1);
    if (bVivant()) Invalidate(nullptr, 0);
}

bool CChampTable::vbConfigurationModifie() {
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i)
        if (CColonneDeTable* pcl = pclGetColonneSure(i); pcl && pcl->bConfigurationModifie()) return true;
    return false;
}

void CChampTable::vRestaureConfigurationEdition() {
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i)
        if (CColonneDeTable* pcl = pclGetColonneSure(i)) pcl->RestaureParametreDefautColonne();
    // The titles and the table are redrawn once, after all the columns have their default settings
    // back.
    InvalidateTitreColonne(-1);
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Filters and sort

void CChampTable::_SauveFiltreEtTriEnFermeture() {
    // Each of the two flags governs its own value, so one can be saved without the other.
    if (!m_bMemoriseFiltreFaa && !m_bMemoriseTriFaa) return;
    if (!pclGetFenPrincipale() || !piGetVM()) return;
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    if (m_bMemoriseTriFaa) {
        CTString s;
        GetListeColonneTriee(&s);
        SavePersistantUserValue(psz(sCle), PERSIST_COLONNES_TRIEES, psz(s));
    }
    if (m_bMemoriseFiltreFaa) {
        CTString s;
        // With no user filter the text stays empty and is stored all the same. It replaces an
        // earlier filter, and the restoring method takes an empty text as nothing to apply.
        if (const CFiltreTable* pcl = pclGetFiltresUser()) pcl->SerialiseStr(&s, this);
        SavePersistantUserValue(psz(sCle), PERSIST_FILTRE, psz(s));
    }
}

// The stored settings are read first because they decide whether the filter and the sort are
// restored at all. The filter is applied before the sort.
void CChampTable::_RestaureFiltreEtTriEnEnOuverture() {
    if (!pclGetFenPrincipale() || !piGetVM() || bModeEdition()) return;
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    // The settings as the user left them: a stored whole number overrides
    // the design's (anything else keeps it).
    const struct {
        const wchar_t* pszNom;
        int32_t* pn;
    } tabReglages[] = {{PERSIST_MEMORISE_FILTRE, &m_bMemoriseFiltreFaa},
                       {PERSIST_MEMORISE_TRI, &m_bMemoriseTriFaa},
                       {PERSIST_MEMORISE_ETAT_RUPTURE, &m_bMemoriseEtatRupture}};
    // A stored "0" gives 0 and "5" gives 1, while "-1", an empty text or "abc" leaves the design's
    // setting in place.
    for (const auto& r : tabReglages) {
        CTString s;
        int64_t n = 0;
        if (bReadPersistantUserValue(psz(sCle), r.pszNom, &s) &&
            ct::bLitEntierStrict(psz(s), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &n) &&
            n != -1)
            *r.pn = n != 0 ? 1 : 0;
    }
    // Watches whether the table still exists, as refreshing its content for the filter may end
    // with its destruction.
    CTientChamp clTient(this);
    if (m_bMemoriseFiltreFaa) {
        CTString s;
        if (bReadPersistantUserValue(psz(sCle), PERSIST_FILTRE, &s) && *psz(s) && bDeserialiseFiltre(psz(s), false)) {
            _MAJContenuSelonFiltre();
            // Once the table is gone no member may be touched, so the sort below is given up.
            if (clTient.bMort()) return;
        }
    }
    if (m_bMemoriseTriFaa) {
        CTString s;
        if (bReadPersistantUserValue(psz(sCle), PERSIST_COLONNES_TRIEES, &s) && *psz(s)) bTableTrieSelonListeCol(psz(s));
    }
}

// ---------------------------------------------------------------------------
// Position and selection

void CChampTable::SauvePositionEtSelection(CTString& sTexte) {
    // An empty table gives an empty text, which is still remembered as the last save. Restoring
    // from it later succeeds and does nothing, instead of reporting that no save exists.
    sTexte.Vide();
    if (nGetNbElement() > 0) {
        CSauvePositionEtSelection clSauve;
        clSauve.Sauve(*this);
        clSauve.VersChaine(sTexte);
    }
    m_sDernierePosEtSel = sTexte;
    m_bAvecDernierePosEtSel = 1;
}

// Having nothing to restore (a null or empty text, or a table without rows) counts as success.
// Only a text that cannot be read fails, before the table is touched, and the error is filled in
// if the caller passed one.
bool CChampTable::bRestaurePositionEtSelection(const wchar_t* pszTexte, CXError* pclErreur) {
    if (!pszTexte || !*pszTexte || nGetNbElement() <= 0) return true;
    CSauvePositionEtSelection clSauve;
    if (!clSauve.bDepuisChaine(pszTexte)) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), ERREUR_POS_ET_SEL_ILLISIBLE, pszGetName());
        return false;
    }
    // Rows and cells the table does not have are skipped there.
    clSauve.Restaure(*this);
    return true;
}

bool CChampTable::bRestaurePositionEtSelectionFromLastSave(CXError* pclErreur) {
    if (!m_bAvecDernierePosEtSel) {
        // A table set to restore its position by itself may have had nothing to save yet, so the
        // lack of a save is not an error for it.
        if (m_bRestaurePosEtSelection) return true;
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), ERREUR_POS_ET_SEL_SANS_SAUVEGARDE, pszGetName());
        return false;
    }
    // A copy, so that the text being read does not depend on the member while the table is being
    // repositioned.
    const CTString sTexte = m_sDernierePosEtSel;
    return bRestaurePositionEtSelection(psz(sTexte), pclErreur);
}

void CChampTable::_RestaureConfigPosEtSelEnOuverture() {
    if (!m_bRestaurePosEtSelection || !pclGetFenPrincipale() || !piGetVM() || bModeEdition()) return;
    CTString sCle, sTexte;
    _GetNomCleConfiguration(sCle);
    if (!bReadPersistantUserValue(psz(sCle), PERSIST_POS_ET_SELECTION, &sTexte)) return;
    // No error object is passed: at opening, an unreadable text simply leaves the position and
    // selection as they are.
    bRestaurePositionEtSelection(psz(sTexte), nullptr);
}

// ---------------------------------------------------------------------------
// Input history of the edit columns

namespace {

// The column's edit control when it keeps the user's typed values for its
// assisted input.
CSaisie* pclSaisieAvecHistorique(CColonneDeTable* pcl) {
    if (!pcl || !pcl->vbSauveConfigUser()) return nullptr;
    // The cast gives null both for a column without a control and for a control of another type,
    // so neither is taken for an edit column.
    auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp());
    return pclSaisie && pclSaisie->vbFaaSauveSaisieDansListe() ? pclSaisie : nullptr;
}

}  // namespace

// The base class saves its own values first. The columns are chosen by the same helper as in
// vRestaureValeurPersistante, which keeps the two methods on the same set.
void CChampTable::vSauveValeurPersistante() {
    CChampListe::vSauveValeurPersistante();
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i)
        if (CSaisie* pcl = pclSaisieAvecHistorique(pclGetColonneSure(i))) pcl->_FaaSauveSaisieGestionSaveOnClose();
}

void CChampTable::vRestaureValeurPersistante() {
    CChampListe::vRestaureValeurPersistante();
    CTientChamp clTient(this);
    for (int i = 0; i < nGetNbColonneEtAttribut() && !clTient.bMort(); ++i)
        if (CSaisie* pcl = pclSaisieAvecHistorique(pclGetColonneSure(i))) pcl->_RestaureHistoriqueSaisie();
}

// Does nothing if the column is missing or holds no edit control. Unlike the two methods above, it
// does not ask whether the column saves its user configuration.
void CChampTable::SetFaaMemoriseHistoriqueSaisie(int nCol, bool b) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (auto* pclSaisie = pcl ? dynamic_cast<CSaisie*>(pcl->pclGetChamp()) : nullptr) pclSaisie->SetFaaMemoriseHistoriqueSaisie(b);
}

bool CChampTable::bGetFaaMemoriseHistoriqueSaisie(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    auto* pclSaisie = pcl ? dynamic_cast<CSaisie*>(pcl->pclGetChamp()) : nullptr;
    // A missing column or one without an edit control answers false.
    return pclSaisie && pclSaisie->bGetFaaMemoriseHistoriqueSaisie();
}

// ---------------------------------------------------------------------------
// Break state helper

int CChampTable::_nRechIndiceMinRuptureRepliee(int64_t nLigne) {
    // Searches from nLigne down to the last row for a collapsed row with a usable break index. A
    // negative row, or no such row, gives 0, which a caller cannot tell from a found index of 0.
    if (nLigne < 0) return 0;
    for (int64_t r = nLigne; r < nGetNbElement(); ++r)
        if (_dwGetLigneFlags(static_cast<long>(r)) & STElemListe::REPLIEE) {
            const int n = nGetIndiceMinRuptureRepliee(r);
            // A collapsed row may have no index of its own (a negative result), and the search
            // then goes on. From row 3, if row 4 is collapsed with -1 and row 6 with 2, the answer
            // is 2.
            if (n >= 0) return n;
        }
    return 0;
}
