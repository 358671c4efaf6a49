// The calendar control: life, the 42-day grid and its day states,
// selection, month navigation, day objects, weekday letters.
#include "gui/controles/ChampCalendrier.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "base/abi/IInfoLangue.h"
#include "base/errors/XError.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/platform/WinApi.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/JourCalendrier.h"
#include "gui/controles/JourFerie.h"
#include "gui/fenetre/ControleurBase.h"
// ---- The calendar's controller ----
#include "gui/controles/ControleurChampCalendrier_OBJ.h"
// ---- The calendar view ----
#include "gui/controles/VueChampCalendrier_OBJ.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/VueBase.h"
#include "gui/objet/VisiteurTraduction.h"
#include "gui/style/StyleCalendrier.h"

// Named, not anonymous: the area is compiled in unity batches.
namespace kvcalendrier {

// Gives GetTickCount the plain signature that a PFN_TICK pointer needs. The count is in
// milliseconds and wraps to 0 after about 49.7 days.
uint32_t nTickSysteme() { return GetTickCount(); }
// The clock that clGetAujourdHui reads. s_SetTick can put another function here, and passing it
// null restores the system one, so the pointer is not null when it is called.
CChampCalendrier::PFN_TICK gpfnTick = &nTickSysteme;

// (a mod 7) in 0..6.
int nModulo7(int a) { return ((a % 7) + 7) % 7; }

// The first day of the date's month (the date itself when it is not valid).
CDateCalendrier clPremierDuMois(const CDateCalendrier& cl) {
    CDateCalendrier clPremier(cl);
    if (clPremier.bEstValide()) clPremier.ModifieJour(1);
    return clPremier;
}

// Same year and month (the first 6 digits).
bool bMemeMois(const CDateCalendrier& a, const CDateCalendrier& b) {
    // The validity tests come first because two empty texts would otherwise compare as the same
    // month.
    return a.bEstValide() && b.bEstValide() && std::wcsncmp(a.m_szDate, b.m_szDate, 6) == 0;
}

// The Hebrew letters of the weekdays, Sunday first.
constexpr wchar_t TAB_LETTRES_HEBREU[7] = {0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05E9};

// The Today caption handed to translation visitors.
class CAccesLibelleAujourdhui final : public ISetGetLibML {
public:
    // Keeps a reference to the calendar, not a copy, so the adapter must not outlive it.
    // vVisiteChaineATraduire builds it on the stack for the length of one visit.
    explicit CAccesLibelleAujourdhui(CChampCalendrier& cl) : m_cl(cl) {}
    int nGetIdentifant() override { return CChampCalendrier::ID_CHAINE_TRADUIRE_AUJOURDHUI; }
    // Gives the caption as stored, without the fallback to the resource text that
    // pszGetLibelleAujourdhui applies.
    const wchar_t* pszGetChaine() override { return m_cl.pszGetLibelleAujourdhuiStocke(); }
    void SetChaine(const wchar_t* psz) override { m_cl.SetLibelleAujourdhui(psz); }

private:
    CChampCalendrier& m_cl;
};

}  // namespace kvcalendrier

using namespace kvcalendrier;

// The maker of day objects (JourCalendrier.cpp, with the day objects): one
// reference for the calendar. In a program without them the calendar makes
// none.
__attribute__((weak)) CJourCalendrier* OBJ_pclCreeJourCalendrier(CChampCalendrier* pclCalendrier,
                                                                 const CDateCalendrier& clDate);

// ---------------------------------------------------------------------------
// Host seams

void CChampCalendrier::s_SetTick(PFN_TICK pfn) { gpfnTick = pfn ? pfn : &nTickSysteme; }

// Null when there is no program object. Both callers test the result and then simply mark no
// public holiday.
CTableauJourFeries* CChampCalendrier::s_pclGetJoursFeries() {
    return gpclExe ? gpclExe->pclGetTableauJourFeries() : nullptr;
}

// ---------------------------------------------------------------------------
// The table of day objects

uint32_t CChampCalendrier::CTableJours::dwVHashVal(const wchar_t* psz) const {
    // The digits differ mostly in the day and month: a multiplicative hash
    // spreads them better than the sum of the codes.
    uint32_t h = 2166136261u;
    // This is the FNV-1a scheme, applied to whole character codes instead of bytes. The product
    // wraps modulo 2^32, which is why the type is unsigned. A null text hashes like an empty one.
    for (const wchar_t* p = psz; p && *p; ++p) h = (h ^ static_cast<uint32_t>(*p)) * 16777619u;
    return h;
}

bool CChampCalendrier::CTableJours::bCleEgales(const wchar_t* pszStockee, const wchar_t* psz) const {
    // An exact comparison, in step with the hash: equal texts give equal hashes, and two different
    // dates that share a hash are still told apart here.
    return std::wcscmp(pszStockee, psz) == 0;
}

// ---------------------------------------------------------------------------
// Life

CChampCalendrier::CChampCalendrier() { _InitChamp(); }

CChampCalendrier::CChampCalendrier(CChamp* pclParent) {
    // The defaults go in before the parent is attached, so vSetChampParent meets a calendar that
    // already has its masks, month and letters.
    _InitChamp();
    if (pclParent) vSetChampParent(pclParent);
}

void CChampCalendrier::_InitChamp() {
    m_sFormatTitre = L"MMMM AAAA";
    m_sFormatMemorise = L"AAAAMMJJ";
    // The selected date starts as today: the displayed month is its month.
    m_clMoisAffiche = clPremierDuMois(m_clDateCourante);
    // Computed already here so that the columns have letters before the window exists.
    // vInitSurOnCreate computes them again once the language is known.
    CalculLettreJoursSemaine();
}

CChampCalendrier::~CChampCalendrier() {
    // Passing true detaches the day objects first: one that is still referenced elsewhere outlives
    // the calendar and must not point back to it.
    __VideTableJours(true);
    if (IInfoLangue* pi = m_piInfoLangue) {
        // The member is cleared before the release, so code run by nRelease cannot find a language
        // that is going away.
        m_piInfoLangue = nullptr;
        pi->nRelease();
    }
}

int32_t CChampCalendrier::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampCalendrier>(ppObjet); }

const int32_t* CChampCalendrier::pclGetTablePcodeUtilise() {
    // The list ends at -1. Four of its entries are run in the code below: 120 after a user
    // selection, 118 and 149 on a month change, 124 after the choice of today.
    static const int32_t s_tab[] = {14, 120, 118, 124, 149, -1};
    return s_tab;
}

// ---- CreateAgregat is in CIChampCalendrier.cpp ----

// ---- The calendar view ----
CVueBase* CChampCalendrier::vpclCreateVue(int nType) {
    // Only the Qt type has a view here; another type gets null.
    return nType == CVueBase::TYPE_QT ? new CVueChampCalendrier_OBJ(this) : nullptr;
}

// ---- The calendar's controller ----
CControleurBase* CChampCalendrier::vpclCreateControleur(int nType) {
    return nType == CVueBase::TYPE_QT ? new CControleurChampCalendrier_OBJ(this) : nullptr;
}

int CChampCalendrier::hResCreateStyle() {
    // The old style goes first, since the next line overwrites the pointer that reaches it.
    DeleteStyle();
    m_pclStyle = new CStyleCalendrier(piGetContextePolice());
    return 0;
}

CStyleCalendrier* CChampCalendrier::pclGetStyleCalendrier() const {
    // The unchecked cast relies on hResCreateStyle, which installs a CStyleCalendrier. The result
    // is null when there is no style, and the callers test for that.
    return static_cast<CStyleCalendrier*>(pclGetStyle());
}

QWidget* CChampCalendrier::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                                CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    // A non-zero creation flag makes the widget a popup window. Without a controller the window
    // flags stay as the dispatcher set them.
    if (pclControleur) p->setWindowFlags(clInfo.m_nFlag != 0 ? Qt::Popup : Qt::Widget);
    // The hover states need the moves without a button down.
    p->setAttribute(Qt::WA_MouseTracking, true);
    return p;
}

int CChampCalendrier::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    // Runs before the base class so that the language and the column letters are ready when the
    // common creation work begins.
    vInitSurOnCreate(0);
    return CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
}

void CChampCalendrier::vInitSurOnCreate(int /*nOption*/) {
    // The virtual machine's current language (the window part's answer).
    SetInfoLangue_OBJ(CChamp::vpiGetInfoLangue());
    // SetInfoLangue_OBJ recomputes the letters only for a non-null language. This call covers the
    // case where the window part has none to give.
    CalculLettreJoursSemaine();
}

// Goes from the view to its control interface and then to its calendar interface, and gives null
// as soon as one step has nothing. Callers must test it: a calendar without a view is a normal
// state.
IVueChampCalendrier* CChampCalendrier::piGetVueCalendrier() const {
    CVueBase* pclVue = pclGetVue();
    IVueChamp* pi = pclVue ? pclVue->vpiGetVueChamp() : nullptr;
    return pi ? pi->vpiGetVueChampCalendrier() : nullptr;
}

void CChampCalendrier::_RafraichitVue() {
    if (CVueBase* pclVue = pclGetVue()) pclVue->OnModifModele(static_cast<eVUEMODIF>(1), 0, 0);
}

// ---------------------------------------------------------------------------
// Grid

CDateCalendrier CChampCalendrier::vclGetMoisCourant() {
    // While a looper draws its lines, one control stands for several of them, so the month of the
    // line being drawn replaces the displayed one. _RendDateVisible sets it. The grid methods ask
    // for the month through here for that reason.
    if (bInDessinZR() && m_clMoisLigne.bEstValide()) return m_clMoisLigne;
    return m_clMoisAffiche;
}

int CChampCalendrier::nGetNumColFromJourSemaine(int nJourSemaine) const {
    // Weekdays count from Sunday as 0. With weeks starting on Monday (1), Sunday gives 0 - 1 = -1,
    // which nModulo7 turns into column 6; a plain % would leave -1.
    return nModulo7(nJourSemaine - m_nPremierJourSemaine);
}

// Used as the inverse of nGetNumColFromJourSemaine: a column plus the first weekday gives the
// weekday. With weeks starting on Monday, column 6 gives 6 + 1 = 7, so 0, Sunday.
int CChampCalendrier::snDecaleJourDeLaSemaine(int a, int b) { return nModulo7(a + b); }

// Counts the cells before the 1st, always 1 to 7. With weeks starting on Monday, a month that
// begins on a Wednesday gives 2, and one that begins on a Monday gives 7.
int CChampCalendrier::nGetOffset1erJour() {
    const CDateCalendrier clPremier = clPremierDuMois(vclGetMoisCourant());
    const int c = nGetNumColFromJourSemaine(clPremier.nGetJourDeLaSemaine());
    // A month that starts in the first column starts the grid a week
    // earlier: the first row always holds days of the previous month.
    return c == 0 ? 7 : c;
}

void CChampCalendrier::Get1erJourAffiche(CDateCalendrier* pclDate, int* pnJour) {
    const int nOffset = nGetOffset1erJour();
    // The first cell's day number, counted from the displayed month. With an offset of 2 it is -1:
    // 1 is the 1st, 0 the day before it, -1 the day before that.
    if (pnJour) *pnJour = 1 - nOffset;
    if (pclDate) {
        *pclDate = clPremierDuMois(vclGetMoisCourant());
        pclDate->DecaleJour(-nOffset);
    }
}

int CChampCalendrier::_nIndexDate(const CDateCalendrier& clDate, const CDateCalendrier& clPremier,
                                  int nOffset) const {
    // Cell of a date in the grid, from the distance in days to the 1st. With an offset of 2 the
    // 1st is cell 2 and the day before it cell 1. Distant dates give a negative index or one past
    // the last cell, so callers compare the result before indexing with it.
    return clDate.nVersEntier() - clPremier.nVersEntier() + nOffset;
}

// Fills one entry per cell, row by row, and returns the number of rows. The table must have room
// for 6 x 7 = 42 entries. A null table just asks for the row count.
int CChampCalendrier::nGetEtatJourMoisComplet(stINFOJOUR* ptabInfo) {
    if (!ptabInfo) return 6;
    const CDateCalendrier clPremier = clPremierDuMois(vclGetMoisCourant());
    const int nOffset = nGetOffset1erJour();
    const int nJoursMois = clPremier.nGetNbJourMois();
    const int nColDimanche = nGetNumColFromJourSemaine(0);
    const int nColSamedi = nGetNumColFromJourSemaine(6);
    // The bounds become cell indexes once, so the loop compares integers instead of dates. With an
    // offset of 2, a lower bound on the 5th is cell 6, and cells 0 to 5 are out of range. A
    // missing bound becomes INT_MIN or INT_MAX, which no cell can pass.
    const int nIndexMin = m_clBorneMin.bEstValide() ? _nIndexDate(m_clBorneMin, clPremier, nOffset) : INT_MIN;
    const int nIndexMax = m_clBorneMax.bEstValide() ? _nIndexDate(m_clBorneMax, clPremier, nOffset) : INT_MAX;
    const CDateCalendrier clAujourdhui = clGetAujourdHui();
    // -1 matches no cell, so no day is marked as today when the date is not valid.
    const int nIndexAujourdhui = clAujourdhui.bEstValide() ? _nIndexDate(clAujourdhui, clPremier, nOffset) : -1;
    CDateCalendrier clPrecedent(clPremier);
    clPrecedent.DecaleMois(-1);
    CDateCalendrier clSuivant(clPremier);
    clSuivant.DecaleMois(1);
    const int nJoursPrecedent = clPrecedent.nGetNbJourMois();
    const CTableauJourFeries* pclFeries = s_pclGetJoursFeries();
    // Such a calendar still shows its days and their states, but hands out no date for a cell.
    const bool bSansDate = bIsGrayed() || bIsReadOnly();

    for (int nLigne = 0; nLigne < 6; ++nLigne) {
        for (int nCol = 0; nCol < 7; ++nCol) {
            const int j = 7 * nLigne + nCol;
            stINFOJOUR& st = ptabInfo[j];
            st.dwEtat = (nLigne % 2 == 0) ? ETAT_LIGNE_PAIRE : ETAT_LIGNE_IMPAIRE;
            st.nJour = -1;
            st.pclJour = nullptr;
            // The entry starts with an empty date, and the branches below fill it only for cells
            // that offer one. Entries left from an earlier call are overwritten this way.
            st.clDate.InitDate(L"");
            if (nCol == nColDimanche)
                st.dwEtat |= ETAT_DIMANCHE;
            else if (nCol == nColSamedi)
                st.dwEtat |= ETAT_SAMEDI;

            // With an offset of 2 and a month of 31 days, cells 2 to 32 are the month itself;
            // cells 0 and 1 come before it and 33 to 41 after it.
            if (j < nOffset || j >= nOffset + nJoursMois) {
                st.dwEtat |= ETAT_AUTRE_MOIS;
                // With this option the cells of the other months keep day -1 and no date, and so
                // stay blank.
                if (!(m_dwOptions & OPT_AUTRE_MOIS_VIDE)) {
                    const bool bAvant = j < nOffset;
                    // Example with an offset of 2: if the previous month has 30 days, cell 0 shows
                    // 30 - 2 + 1 = 29 and cell 1 shows 30. If the current month has 31 days, cell
                    // 33 shows 33 - 2 - 31 + 1 = 1.
                    st.nJour = bAvant ? nJoursPrecedent - (nOffset - j) + 1 : j - nOffset - nJoursMois + 1;
                    CDateCalendrier clJour(bAvant ? clPrecedent : clSuivant);
                    clJour.ModifieJour(st.nJour);
                    // The number can be shown without the date. Only with this option does a cell
                    // of another month carry its date, and the next option decides on its day
                    // object separately.
                    if (m_dwOptions & OPT_AUTRE_MOIS_DATE) st.clDate = clJour;
                    if (m_dwOptions & OPT_AUTRE_MOIS_JOUR) st.pclJour = _pclGetJour(clJour);
                }
            } else {
                st.nJour = j - nOffset + 1;
                st.clDate = clPremier;
                st.clDate.ModifieJour(st.nJour);
                st.pclJour = _pclGetJour(st.clDate);
            }
            if (j > nIndexMax || j < nIndexMin) {
                // An out-of-range day cannot be picked.
                st.dwEtat |= ETAT_HORS_BORNE;
                st.clDate.InitDate(L"");
            }
            if (j == nIndexAujourdhui) st.dwEtat |= ETAT_AUJOURDHUI;
            // The test needs the cell's date, so a cell whose date was withheld or cleared above
            // gets no holiday mark. The clearing for a grayed or read-only calendar must come
            // after this line, or its holidays would vanish too.
            if (pclFeries && !st.clDate.bEstVide() && pclFeries->bEstJourFerie(st.clDate)) st.dwEtat |= ETAT_FERIE;
            if (bSansDate) st.clDate.InitDate(L"");
        }
    }
    // The selection, also on blank cells of the other months.
    auto Marque = [&](const CDateCalendrier& cl) {
        if (!cl.bEstValide()) return;
        // The position is worked out from the date rather than by comparing cells, because many
        // cells have an empty date by now. A selected day outside the 42 cells is skipped.
        const int j = _nIndexDate(cl, clPremier, nOffset);
        if (j >= 0 && j < NB_CELLULE) ptabInfo[j].dwEtat |= ETAT_SELECTIONNE;
    };
    Marque(m_clDateCourante);
    for (int i = 0; i < m_tabSelection.nGetNbElement(); ++i) Marque(m_tabSelection[i]);
    return 6;
}

// Gives the state of one day, without filling the grid. It adds what the grid leaves out:
// non-working, pressed, focus and hover. A date that is not valid gives no state and day -1.
CChampCalendrier::stINFOJOUR CChampCalendrier::stGetEtatJour(const CDateCalendrier& clDate) {
    stINFOJOUR st{0, -1, nullptr, CDateCalendrier(L"")};
    if (!clDate.bEstValide()) return st;
    st.clDate = clDate;
    st.nJour = clDate.nGetJour();
    const CDateCalendrier clPremier = clPremierDuMois(vclGetMoisCourant());
    CDateCalendrier clSuivant(clPremier);
    clSuivant.DecaleMois(1);
    const int nOffset = nGetOffset1erJour();
    // Row parity of a day in the displayed month. With an offset of 2, the 15th is in row (2 + 15
    // - 1) / 7 = 2, an even row.
    st.dwEtat |= (((nOffset + st.nJour - 1) / 7) % 2 == 0) ? ETAT_LIGNE_PAIRE : ETAT_LIGNE_IMPAIRE;
    // The displayed month runs from its 1st up to, but not including, the 1st of the next one, so
    // its length is not needed.
    if (clDate < clPremier || clDate >= clSuivant) st.dwEtat |= ETAT_AUTRE_MOIS;
    if (!bDateEstDansLesBornes(clDate)) st.dwEtat |= ETAT_HORS_BORNE;
    const int nJourSemaine = clDate.nGetJourDeLaSemaine();
    if (_vbEsTJourSemaineAvecLookDimanche(nJourSemaine))
        st.dwEtat |= ETAT_DIMANCHE;
    else if (_vbEsTJourSemaineAvecLookSamedi(nJourSemaine))
        st.dwEtat |= ETAT_SAMEDI;
    if (!_vbEstJourOuvrable(nJourSemaine)) st.dwEtat |= ETAT_NON_OUVRABLE;
    if (clDate == clGetAujourdHui()) st.dwEtat |= ETAT_AUJOURDHUI;
    if (vbEstJourSelectionne(clDate)) {
        st.dwEtat |= ETAT_SELECTIONNE;
        // Pressed and focus are looked at for a selected day only, and pressed wins: a day that is
        // both gets the pressed state alone.
        if (vbEstJourEnfonce(clDate))
            st.dwEtat |= ETAT_ENFONCE;
        else if (vbEstJourFocus(clDate) && bIHaveFocus())
            st.dwEtat |= ETAT_FOCUS;
    }
    if (vbEstJourSurvole(clDate)) st.dwEtat |= ETAT_SURVOLE;
    if (const CTableauJourFeries* pcl = s_pclGetJoursFeries(); pcl && pcl->bEstJourFerie(clDate))
        st.dwEtat |= ETAT_FERIE;
    st.pclJour = _pclGetJour(clDate);
    return st;
}

// Today's date is kept and read again only after the delay, as it is asked for often. The price is
// that the previous day may still be given for up to DELAI_AUJOURDHUI_MS after midnight.
CDateCalendrier CChampCalendrier::clGetAujourdHui() {
    const uint32_t nTick = gpfnTick();
    // Unsigned difference: a wrapped tick count still measures the delay.
    if (!m_clAujourdhui.bEstValide() || nTick - m_dwTickAujourdhui > DELAI_AUJOURDHUI_MS) {
        m_clAujourdhui.InitDateCourante();
        m_dwTickAujourdhui = nTick;
    }
    return m_clAujourdhui;
}

// Both bounds are inclusive, and one that is not valid does not limit that side.
bool CChampCalendrier::bDateEstDansLesBornes(const CDateCalendrier& clDate) const {
    if (m_clBorneMin.bEstValide() && m_clBorneMin > clDate) return false;
    if (m_clBorneMax.bEstValide() && m_clBorneMax < clDate) return false;
    return true;
}

bool CChampCalendrier::bMoisEstHorsBorne(const CDateCalendrier& clDate) const {
    // A date that is no date counts as out of range.
    if (!clDate.bEstValide()) return true;
    CDateCalendrier clPremier = clPremierDuMois(clDate);
    CDateCalendrier clDernier(clPremier);
    clDernier.ModifieJour(clPremier.nGetNbJourMois());
    return !bDateEstDansLesBornes(clPremier) && !bDateEstDansLesBornes(clDernier);
}

// In this mode the buttons move by a whole year, so each one tests the nearest day of the year it
// leads to. For a displayed year 2024 these are the last day of 2023 and the first day of 2025.
bool CChampCalendrier::_bBoutonEstGrise_EnModeAffichageMois(int nZone) {
    const int nAnnee = vclGetMoisCourant().nGetAnnee();
    wchar_t sz[16];
    if (nZone == ZONE_CAL_BTN_PRECEDENT)
        std::swprintf(sz, 16, L"%04d1231", nAnnee - 1);
    else
        std::swprintf(sz, 16, L"%04d0101", nAnnee + 1);
    const CDateCalendrier clTest(sz);
    // A year outside 1..9999 cannot be shown: its button is disabled too.
    return !clTest.bEstValide() || !bDateEstDansLesBornes(clTest);
}

bool CChampCalendrier::vbBoutonEstGrise(int nZone) {
    if (m_eModeAffichage == MODE_MOIS) return _bBoutonEstGrise_EnModeAffichageMois(nZone);
    const CDateCalendrier clPremier = clPremierDuMois(vclGetMoisCourant());
    // Disabled as soon as the lower bound is on or after the displayed 1st, since no allowed day
    // comes before this month.
    if (nZone == ZONE_CAL_BTN_PRECEDENT) return m_clBorneMin.bEstValide() && !(clPremier > m_clBorneMin);
    CDateCalendrier clSuivant(clPremier);
    clSuivant.DecaleMois(1);
    // An upper bound exactly on the next 1st leaves the button enabled, because that one day can
    // still be picked.
    return m_clBorneMax.bEstValide() && clSuivant > m_clBorneMax;
}

// ---------------------------------------------------------------------------
// Selection queries

bool CChampCalendrier::vbEstJourSelectionne(const CDateCalendrier& clDate) {
    // Needed before the comparison: with nothing selected the main date is empty too, and an empty
    // date would count as selected.
    if (clDate.bEstVide()) return false;
    if (clDate == m_clDateCourante) return true;
    for (int i = 0; i < m_tabSelection.nGetNbElement(); ++i)
        if (m_tabSelection[i] == clDate) return true;
    return false;
}

bool CChampCalendrier::vbEstJourSelectionneStr(const wchar_t* psz) {
    // Refuses a text that is not wholly a date before the date object is built from it.
    if (!CDateCalendrier::s_bDateValide(psz)) return false;
    return vbEstJourSelectionne(CDateCalendrier(psz));
}

bool CChampCalendrier::vbEstJourFocus(const CDateCalendrier& clDate) {
    // The focus is on the main date alone; the additional selected dates do not have it.
    return m_clDateCourante.bEstValide() && m_clDateCourante == clDate;
}

bool CChampCalendrier::vbEstJourEnfonce(const CDateCalendrier& clDate) {
    const IVueChampCalendrier* pi = piGetVueCalendrier();
    // The click state is kept by the view, not here. Without a view no day is pressed.
    return pi && pi->veGetZoneCliquee() == ZONE_CAL_JOUR && pi->vclGetDateCliquee() == clDate;
}

bool CChampCalendrier::vbEstJourSurvole(const CDateCalendrier& clDate) {
    const IVueChampCalendrier* pi = piGetVueCalendrier();
    return pi && pi->veGetZoneSurvol() == ZONE_CAL_JOUR && pi->vclGetDateSurvol() == clDate;
}

bool CChampCalendrier::bMultiSelectionAutorisee() const {
    // The period option takes precedence: with both options set, free multiple selection is
    // refused.
    return (m_dwOptions & OPT_MULTISELECTION) && !(m_dwOptions & OPT_PERIODE);
}

bool CChampCalendrier::bJourVisible(const CDateCalendrier& clDate) {
    return clDate.bEstValide() && clDate.nGetMois() == vclGetMoisCourant().nGetMois();
}

int CChampCalendrier::nGetSelectionOccurrence() const {
    // The main date counts as one and the additional dates follow. Without a valid main date the
    // answer is 0, whatever the list holds.
    return m_clDateCourante.bEstValide() ? 1 + m_tabSelection.nGetNbElement() : 0;
}

const wchar_t* CChampCalendrier::pszGetSelection(int n) const {
    // Index 0, or a negative one, means the main date, and 1 the first additional one. With two
    // additional dates, 0 to 2 give a date and 3 gives an empty text.
    if (n < 1) return m_clDateCourante.bEstValide() ? m_clDateCourante.pszGet() : L"";
    if (n <= m_tabSelection.nGetNbElement()) return m_tabSelection[n - 1].pszGet();
    return L"";
}

// Gives the selected date of rank n in calendar order, 0 being the earliest. The list itself stays
// in the order of selection, so the work is done on a copy.
bool CChampCalendrier::bGetSelectionParOrdreDePosition(int n, CDateCalendrier* pclDate) const {
    if (n < 0 || !m_clDateCourante.bEstValide() || n >= 1 + m_tabSelection.nGetNbElement()) return false;
    std::vector<CDateCalendrier> tab;
    tab.reserve(static_cast<size_t>(m_tabSelection.nGetNbElement()) + 1);
    tab.push_back(m_clDateCourante);
    for (int i = 0; i < m_tabSelection.nGetNbElement(); ++i) tab.push_back(m_tabSelection[i]);
    // Puts only the date of rank n in its place, which costs less than a full sort. It needs n
    // below the number of dates, as tested above.
    std::nth_element(tab.begin(), tab.begin() + n, tab.end());
    if (pclDate) *pclDate = tab[static_cast<size_t>(n)];
    return true;
}

bool CChampCalendrier::bSelectionEstPeriode() const {
    return m_clDateCourante.bEstValide() && m_tabSelection.nGetNbElement() > 0;
}

void CChampCalendrier::_GetMinMaxSelection(CDateCalendrier* pclMin, CDateCalendrier* pclMax) const {
    CDateCalendrier clMin(m_clDateCourante), clMax(m_clDateCourante);
    for (int i = 0; i < m_tabSelection.nGetNbElement(); ++i) {
        const CDateCalendrier& cl = m_tabSelection[i];
        // An empty minimum or maximum is replaced by the first date met, so that an empty main
        // date does not win the comparison. With nothing selected both results are empty.
        if (clMin.bEstVide() || cl < clMin) clMin = cl;
        if (clMax.bEstVide() || cl > clMax) clMax = cl;
    }
    if (pclMin) *pclMin = clMin;
    if (pclMax) *pclMax = clMax;
}

const wchar_t* CChampCalendrier::pszGetLibelleAujourdhui() {
    // A caption set by the program or the translation wins. The resource text goes into a separate
    // member, so that the stored caption stays empty and is not mistaken for one that was set.
    if (m_sLibelleAujourdhui.nTaille() > 0) return m_sLibelleAujourdhui.pszGet();
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), ID_LIBELLE_AUJOURDHUI, &m_sLibelleResource, 0))
        m_sLibelleResource.Vide();
    return pszTexte(m_sLibelleResource);
}

// The language held by the calendar comes first; the window part is asked only when there is none.
IInfoLangue* CChampCalendrier::vpiGetInfoLangue() {
    return m_piInfoLangue ? m_piInfoLangue : CChamp::vpiGetInfoLangue();
}

CPolice* CChampCalendrier::vpclGetGetPolice() {
    CStyleCalendrier* pcl = pclGetStyleCalendrier();
    return pcl ? pcl->clGetCadreJour(CStyleCalendrier::CADRE_JOUR).clGetLibelle().pclGetPolice() : nullptr;
}

void CChampCalendrier::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    if (CStyleCalendrier* pcl = pclGetStyleCalendrier()) {
        CCadreLibelleAvecSurcharge& clCadre = pcl->clGetCadreJour(CStyleCalendrier::CADRE_JOUR);
        clCadre.SetPoliceLibelle96(stLogFont);
        // COULEUR_NON_DONNEE means that no colour was given: the font changes and the present
        // colour stays.
        if (clCouleur != COULEUR_NON_DONNEE) clCadre.clGetLibelle().SetCouleur(CCouleur(clCouleur));
    }
    OnModifPropModele(80);
}

void CChampCalendrier::FormateDate(const CDateCalendrier& clDate, const wchar_t* pszMasque, CTString* psSortie) {
    if (!psSortie) return;
    // Emptied first, so a date that is not valid gives an empty text and not what the caller had
    // in it.
    psSortie->Vide();
    if (!clDate.bEstValide()) return;
    CMasqueDateHeure clMasque(pszMasque && *pszMasque ? pszMasque : L"MMMM AAAA", 1, L"AAAAMMJJ");
    // The language must be in the mask before Formate, which is when the month and day names are
    // written.
    SetInfoLangueDansMasque(&clMasque, 0);
    clMasque.Formate(clDate.pszGet(), psSortie, this);
}

void CChampCalendrier::GetJourDeLaSemaineSur1Char(int nColonne, CTString* psSortie) {
    if (!psSortie) return;
    psSortie->Vide();
    if (nColonne < 0 || nColonne > 6) return;
    // Without a language the number is 0. The special case below is therefore reached only with a
    // non-null language, which it passes to the mask.
    const int nLangue = m_piInfoLangue ? m_piInfoLangue->nGetNumeroLangue() : 0;
    if (nLangue == 34 || nLangue == 35) {
        // These languages show the day name in the header.
        CMasqueDateHeure clMasque(L"L", 1, L"AAAAMMJJ");
        clMasque.vSetInfoLangueMasque(m_piInfoLangue, 0, dwGetCodePage());
        // The mask wants a weekday, so the column is converted first: with weeks starting on
        // Monday, column 0 asks for weekday 1.
        clMasque.JourEnLettre(snDecaleJourDeLaSemaine(nColonne, m_nPremierJourSemaine), 5, psSortie);
        if (psSortie->nTaille() > 10) psSortie->Tronque(10);
        return;
    }
    const wchar_t sz[2] = {m_szLettreColonne[nColonne], 0};
    psSortie->Set(sz);
}

// A column outside 0 to 6 gives the null character instead of reading past the table.
wchar_t CChampCalendrier::cGetLettreColonne(int nColonne) const {
    return (nColonne < 0 || nColonne > 6) ? 0 : m_szLettreColonne[nColonne];
}

void CChampCalendrier::CalculLettreJoursSemaine() {
    wchar_t szLettres[7];
    // A text of exactly 7 characters gives the letters as they stand, in
    // column order. A text of another length (the aggregate does not check
    // what it is given) is kept but not used: the language's letters apply.
    if (m_sLettresJours.nTaille() == 7) {
        for (int i = 0; i < 7; ++i) m_szLettreColonne[i] = m_sLettresJours.pszGet()[i];
        return;
    }
    const int nLangue = m_piInfoLangue ? m_piInfoLangue->nGetNumeroLangue() : 0;
    const bool bGardeCasse = m_piInfoLangue && m_piInfoLangue->bGardeCasseLettres();
    for (int nJour = 0; nJour < 7; ++nJour) {
        CTString sNom;
        CMasqueDateHeure::s_JourEnLettre(nJour, m_piInfoLangue, &sNom);
        const wchar_t* psz = pszTexte(sNom);
        wchar_t c = 0;
        // The length test also protects the read of the third character, which is used once the
        // article is skipped.
        if (sNom.nTaille() >= 3 && psz[0] == 0x0627 && psz[1] == 0x0644) {
            // The Arabic article is skipped.
            c = psz[2];
        } else if (nLangue == 40) {
            c = TAB_LETTRES_HEBREU[nJour];
        } else {
            c = psz[0];
            if (!bGardeCasse) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
        }
        szLettres[nJour] = c;
    }
    // The letters were built by weekday and are now placed by column. With weeks starting on
    // Monday, column 0 takes entry 1 and column 6 takes entry 0, Sunday.
    for (int nCol = 0; nCol < 7; ++nCol) m_szLettreColonne[nCol] = szLettres[snDecaleJourDeLaSemaine(nCol, m_nPremierJourSemaine)];
}

// ---------------------------------------------------------------------------
// Settings

void CChampCalendrier::SetOptionsCalendrier(uint32_t dwBits, bool bActive) {
    if (bActive)
        m_dwOptions |= dwBits;
    else
        m_dwOptions &= ~dwBits;
}

void CChampCalendrier::SetNum1erJourAffiche(int nJour) {
    // A value out of range is limited, not wrapped: 9 becomes 6 and -1 becomes 0.
    m_nPremierJourSemaine = std::clamp(nJour, 0, 6);
    // The letters are stored by column, so they are stale once the first weekday changes.
    CalculLettreJoursSemaine();
    _RafraichitVue();
}

void CChampCalendrier::SetInfoLangue_OBJ(IInfoLangue* piLangue) {
    // The new language is referenced before the old one is released. If both are the same object
    // and this is its last reference, the opposite order would destroy it.
    if (piLangue) piLangue->AddRef();
    if (IInfoLangue* piAncien = m_piInfoLangue) piAncien->nRelease();
    m_piInfoLangue = piLangue;
    if (piLangue) CalculLettreJoursSemaine();
}

void CChampCalendrier::SetMoisCourant(const wchar_t* psz) {
    // The whole text must be a date (a longer one is not cut to 8 characters).
    if (!CDateCalendrier::s_bDateValide(psz)) return;
    const CDateCalendrier clMois(psz);
    // Unlike a change through __OnMoisChoix, this one runs no event code; the month is only
    // brought back within the bounds and redrawn.
    m_clMoisAffiche = clPremierDuMois(clMois);
    __bCorrigeMoisCourant();
    _RafraichitVue();
}

// ---------------------------------------------------------------------------
// Corrections

bool CChampCalendrier::__bCorrigeValeur() {
    bool bModifie = false;
    // Only a valid main date is corrected, so an empty selection stays empty instead of becoming
    // one of the bounds.
    if (m_clDateCourante.bEstValide()) bModifie = m_clDateCourante.bCorrigeMinMax(m_clBorneMin, m_clBorneMax);
    // Walks backwards, because removing an entry moves the later ones down and a forward loop
    // would skip one.
    for (int i = m_tabSelection.nGetNbElement() - 1; i >= 0; --i) {
        if (!bDateEstDansLesBornes(m_tabSelection[i])) {
            m_tabSelection.Supprime(i, 1);
            bModifie = true;
        }
    }
    return bModifie;
}

// Keeps two rules: the displayed month lies within the bounds, and m_clMoisAffiche holds the 1st
// of that month. The bounds are reduced to the 1st as well: a lower bound on the 15th would
// otherwise push the 1st of its own month to the 15th.
bool CChampCalendrier::__bCorrigeMoisCourant() {
    bool bModifie = false;
    if (m_clBorneMin.bEstValide() || m_clBorneMax.bEstValide())
        bModifie = m_clMoisAffiche.bCorrigeMinMax(clPremierDuMois(m_clBorneMin), clPremierDuMois(m_clBorneMax));
    if (m_clMoisAffiche.bEstValide() && m_clMoisAffiche.nGetJour() != 1) {
        m_clMoisAffiche.ModifieJour(1);
        bModifie = true;
    }
    return bModifie;
}

// ---------------------------------------------------------------------------
// Selecting

void CChampCalendrier::_JourSelectionne(const CDateCalendrier& clDate, int nCause, int nCauseMois) {
    // An empty date empties the selection; a text that is no date changes nothing.
    if (!clDate.bEstVide() && !clDate.bEstValide()) return;
    // The copy is needed because the caller may pass a reference to a date held in the selection,
    // which the next two lines overwrite or remove.
    const CDateCalendrier clCopie(clDate);
    m_clDateCourante = clCopie;
    m_tabSelection.Supprime(0, m_tabSelection.nGetNbElement());
    _PostJourSelectionne(clCopie, nCause, nCauseMois, 0);
}

void CChampCalendrier::_JourSelectionnePlusMulti(const CDateCalendrier& clDate, int nCause, int nCauseMois) {
    if (!(m_dwOptions & (OPT_MULTISELECTION | OPT_PERIODE))) return;
    if (!clDate.bEstValide()) return;
    // The first date becomes the main one; the list holds only the dates added after it.
    if (!m_clDateCourante.bEstValide()) {
        _JourSelectionne(clDate, nCause, nCauseMois);
        return;
    }
    // Keeps each date in the selection once; a repeated date also runs no event code.
    if (vbEstJourSelectionne(clDate)) return;
    const CDateCalendrier clCopie(clDate);
    m_tabSelection.xAjoute(clCopie);
    _PostJourSelectionne(clCopie, nCause, nCauseMois, 0);
}

void CChampCalendrier::_SupprimeSelection(const CDateCalendrier& clDate) {
    for (int i = m_tabSelection.nGetNbElement() - 1; i >= 0; --i)
        if (m_tabSelection[i] == clDate) m_tabSelection.Supprime(i, 1);
}

void CChampCalendrier::_JourDeselectionne(const CDateCalendrier& clDate, int nCause, int nCauseMois) {
    if (!clDate.bEstValide()) return;
    const CDateCalendrier clCopie(clDate);
    if (clCopie == m_clDateCourante) {
        // The first additional date takes its place.
        if (m_tabSelection.nGetNbElement() > 0) {
            // Example: with A as main date and B and C in the list, removing A makes B the main
            // date and leaves C in the list.
            m_clDateCourante = m_tabSelection[0];
            m_tabSelection.Supprime(0, 1);
        } else {
            m_clDateCourante.InitDate(L"");
        }
    }
    _SupprimeSelection(clCopie);
    // The final 1 marks a removal, so the display does not jump to the month of the date just
    // removed.
    _PostJourSelectionne(clCopie, nCause, nCauseMois, 1);
}

// Selects from the main date, which stays as the anchor, to the given date. The month cause comes
// before the cause here, the reverse of _JourSelectionne. Both are int, so swapped arguments would
// compile without a warning.
void CChampCalendrier::SelectionneMultiIntervale(const CDateCalendrier& clDate, int nCauseMois, int nCause) {
    if (!clDate.bEstValide()) return;
    // Copied before the list is emptied, as the caller may have passed one of its entries.
    const CDateCalendrier clFin(clDate);
    if (!m_clDateCourante.bEstValide()) {
        _JourSelectionne(clFin, nCause, nCauseMois);
        return;
    }
    m_tabSelection.Supprime(0, m_tabSelection.nGetNbElement());
    const CDateCalendrier clDebut(m_clDateCourante);
    // The range may run backwards. When the end is the anchor itself the step is -1, the loop ends
    // at once, and the last test only brings the date into view.
    const int nPas = clDebut < clFin ? 1 : -1;
    CDateCalendrier clJour(clDebut);
    clJour.DecaleJour(nPas);
    // Covers the days strictly between the two ends. From the 10th to the 13th, the loop adds the
    // 11th and 12th, and the 13th is added after it.
    while (clJour.bEstValide() && clJour != clFin && (nPas > 0 ? clJour < clFin : clJour > clFin)) {
        // In a period the inner days are added silently, and only the end goes through the event
        // code. In free multiple selection each new day does.
        if (m_dwOptions & OPT_PERIODE) {
            m_tabSelection.xAjoute(clJour);
        } else if (!vbEstJourSelectionne(clJour)) {
            _JourSelectionnePlusMulti(clJour, nCause, 0);
        }
        const CDateCalendrier clAvant(clJour);
        clJour.DecaleJour(nPas);
        if (clJour == clAvant) break;  // the end of the calendar's years
    }
    if (vbEstJourSelectionne(clFin))
        _RendDateVisible(clFin, nCauseMois);
    else
        _JourSelectionnePlusMulti(clFin, nCause, nCauseMois);
}

// Common end of a selection or removal: bounds, event code, display, then notification. The
// correction comes first so that event code reads a selection already within the bounds.
void CChampCalendrier::_PostJourSelectionne(const CDateCalendrier& clDate, int nCause, int nCauseMois,
                                            int nOperation) {
    __bCorrigeValeur();
    // Event code may release the control: it stays whole until the end.
    AddRef();
    // Only a user action runs the event code; a change made by the program does not call it again.
    if (CControleurBase::sbCauseEstActionUtilisateur(nCause)) {
        ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(120));
        if (CControleurBase::sbCauseEstActionUtilisateur(nCause)) _OnModifValeurByUser();
    }
    if (nOperation == 0) _RendDateVisible(clDate, nCauseMois);
    OnModifPropModele(1);
    nRelease();
}

void CChampCalendrier::_OnModifValeurByUser() {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // The window tells the looper or column that hosts the control.
    if (pclFen && !pclGetChampParent()) pclFen->onModifChampFen(this, 1);
}

void CChampCalendrier::OnJourSelectionneMulti(const CDateCalendrier& clDate, int nCauseMois) {
    if (m_dwOptions & OPT_MULTISELECTION) _JourSelectionnePlusMulti(clDate, 2, nCauseMois);
}

// Without multiple selection the date replaces the current one instead of being added to it.
void CChampCalendrier::JourSelectPlus(const wchar_t* psz) {
    // The whole text must be a date (a longer one is not cut to 8 characters).
    if (!CDateCalendrier::s_bDateValide(psz)) return;
    const CDateCalendrier clDate(psz);
    if (m_dwOptions & OPT_MULTISELECTION)
        _JourSelectionnePlusMulti(clDate, CAUSE_PROGRAMME, 5);
    else
        _JourSelectionne(clDate, CAUSE_PROGRAMME, 5);
}

void CChampCalendrier::JourSelectMoins(const wchar_t* psz) {
    if (!CDateCalendrier::s_bDateValide(psz)) return;
    const CDateCalendrier clDate(psz);
    // Does nothing without the multiple-selection option, so a single selected date cannot be
    // removed this way.
    if (m_dwOptions & OPT_MULTISELECTION) _JourDeselectionne(clDate, CAUSE_PROGRAMME, 5);
}

// Moves the main date by some days. With none selected, the shift is ignored and the 1st of the
// displayed month is taken as the starting point.
void CChampCalendrier::_OnJourDecalage(int nJours) {
    if (m_clDateCourante.bEstValide()) {
        CDateCalendrier clDate(m_clDateCourante);
        clDate.DecaleJour(nJours);
        _JourSelectionne(clDate, 2, 6);
    } else if (m_clMoisAffiche.bEstValide()) {
        _JourSelectionne(clPremierDuMois(m_clMoisAffiche), 2, 4);
    }
}

void CChampCalendrier::OnJourAujourdhui() {
    AddRef();
    _JourSelectionne(clGetAujourdHui(), 2, 3);
    // The selection above may have run event code that closed the window, so this event runs only
    // if the control is still alive. The reference taken at the start keeps the object itself
    // valid until then.
    if (bVivant()) ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(124));
    nRelease();
}

void CChampCalendrier::FermeSiPopup(int nComment) {
    if (!m_bDansPopup) return;
    // The value 2 also empties the main date before the popup closes.
    if (nComment == 2) m_clDateCourante.InitDate(L"");
    if (IVueChampCalendrier* pi = piGetVueCalendrier()) pi->vFermePopup();
}

// ---------------------------------------------------------------------------
// Showing a month

void CChampCalendrier::_RendDateVisible(const CDateCalendrier& clDate, int nCauseMois) {
    if (!m_clDateCourante.bEstValide() || !clDate.bEstValide()) return;
    if (bInDessinZR()) {
        // While a looper draws, only the line's own month follows. The displayed month is left
        // alone and no event code runs in the middle of a drawing.
        m_clMoisLigne = clPremierDuMois(m_clDateCourante);
        return;
    }
    // A date in the month already shown must not count as a month change, or each click on a day
    // would run the month event code.
    if (bMemeMois(m_clMoisAffiche, clDate)) return;
    const CDateCalendrier clAvant(m_clMoisAffiche);
    m_clMoisAffiche = clPremierDuMois(clDate);
    __OnMoisChoix(nCauseMois, clAvant, m_clMoisAffiche);
}

void CChampCalendrier::__OnMoisChoix(int nCause, const CDateCalendrier& clAvant, const CDateCalendrier& clApres) {
    // Done ahead of the guard below, so a nested change that is ignored still leaves a month
    // within the bounds.
    __bCorrigeMoisCourant();
    AddRef();
    // A month change asked from the event code of a month change is ignored.
    if (m_bGardeChangementMois) {
        // Balances the AddRef just above; an early return without it would keep the control alive
        // for good.
        nRelease();
        return;
    }
    m_bGardeChangementMois = 1;
    // Both months are copied before the event code runs, as that code may change the displayed
    // one. The new month is read after the correction, so the view receives the month really
    // shown.
    const CDateCalendrier clAncien(clAvant);
    const CDateCalendrier clNouveau(m_clMoisAffiche);
    (void)clApres;
    if (!(CInformationDLL::ms_dwOptions & OPTION_DLL_SANS_CODE_MOIS)) {
        // Callers pass 1 for next, 2 for previous, 3 for today, 4 for a chosen month and 6 for a
        // shift by days. These run code 149 and then 118; other causes, such as the 5 of a change
        // by the program, run 118 alone.
        if (nCause == 1 || nCause == 2 || nCause == 3 || nCause == 4 || nCause == 6)
            ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(149));
        ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(118));
    }
    // The code may have destroyed the control's widget (closed its window):
    // its view is then left alone.
    if (bVivant()) {
        if (IVueChampCalendrier* pi = piGetVueCalendrier()) pi->vOnMoisChange(nCause, clAncien, clNouveau);
        _RafraichitVue();
    }
    // The guard is lifted before the release, which may destroy the object; no member can be
    // touched after it.
    m_bGardeChangementMois = 0;
    nRelease();
}

// The step follows the display: a year when the months are shown, a month when the days are. The
// month before the move is copied first, for the event and the view.
void CChampCalendrier::OnMoisSuivant() {
    const CDateCalendrier clAvant(m_clMoisAffiche);
    if (m_eModeAffichage == MODE_MOIS)
        m_clMoisAffiche.DecaleAnnee(1);
    else
        m_clMoisAffiche.DecaleMois(1);
    __OnMoisChoix(1, clAvant, m_clMoisAffiche);
}

void CChampCalendrier::OnMoisPrecedent() {
    const CDateCalendrier clAvant(m_clMoisAffiche);
    if (m_eModeAffichage == MODE_MOIS)
        m_clMoisAffiche.DecaleAnnee(-1);
    else
        m_clMoisAffiche.DecaleMois(-1);
    __OnMoisChoix(2, clAvant, m_clMoisAffiche);
}

void CChampCalendrier::OnMoisChoix(const CDateCalendrier& clMois) {
    m_eModeAffichage = MODE_JOURS;
    const CDateCalendrier clAvant(m_clMoisAffiche);
    // The date may have a day other than the 1st; __OnMoisChoix brings it back. If it is not valid
    // the displayed month stays, and the change is still announced.
    if (clMois.bEstValide()) m_clMoisAffiche = clMois;
    if (IVueChampCalendrier* pi = piGetVueCalendrier()) pi->vOnChangeModeAffiche(1, 0);
    __OnMoisChoix(4, clAvant, m_clMoisAffiche);
}

void CChampCalendrier::OnMoisChoixOuvre() {
    m_eModeAffichage = MODE_MOIS;
    if (IVueChampCalendrier* pi = piGetVueCalendrier()) pi->vOnChangeModeAffiche(0, 1);
    _RafraichitVue();
}

// Closes the choice of months without choosing: the displayed month is unchanged and no event code
// runs.
void CChampCalendrier::OnMoisChoixFerme() {
    m_eModeAffichage = MODE_JOURS;
    if (IVueChampCalendrier* pi = piGetVueCalendrier()) pi->vOnChangeModeAffiche(1, 0);
    _RafraichitVue();
}

// ---------------------------------------------------------------------------
// Day objects

CJourCalendrier* CChampCalendrier::_pclGetJour(const CDateCalendrier& clDate) const {
    // A lookup only: it creates nothing and adds no reference. The drawing uses it, so showing a
    // month does not create day objects.
    if (!clDate.bEstValide()) return nullptr;
    STEntreeJour* pst = nullptr;
    return m_tabJours.bRecherche(clDate.pszGet(), &pst, nullptr) && pst ? pst->pclJour : nullptr;
}

CJourCalendrier* CChampCalendrier::_pclGetCreateJour(const CDateCalendrier& clDate) {
    if (!clDate.bEstValide()) return nullptr;
    if (CJourCalendrier* pcl = _pclGetJour(clDate)) return pcl;
    // Without the day objects in the program no day can be indexed.
    CJourCalendrier* pclJour = OBJ_pclCreeJourCalendrier ? OBJ_pclCreeJourCalendrier(this, clDate) : nullptr;
    if (!pclJour) return nullptr;
    auto* pst = new STEntreeJour{clDate, pclJour};
    // The key passed is the text inside the new entry, not the caller's date, so it lives as long
    // as the entry. The table also keeps the one reference given by the maker, which
    // __VideTableJours releases.
    m_tabJours.Ajoute(pst->clDate.pszGet(), pst);
    return pclJour;
}

void CChampCalendrier::OnModifPropJour(int nPropriete, CJourCalendrier* pclJour, intptr_t nValeur) {
    // A day that is not shown needs no repaint; its new property is read when its month is
    // displayed.
    if (!pclJour || !bJourVisible(pclJour->clGetDate())) return;
    if (IVueChampCalendrier* pi = piGetVueCalendrier()) pi->vOnModifPropJour(nPropriete, pclJour->clGetDate(), nValeur);
}

// Empties the table entry by entry. The object may survive its release if others hold it, whereas
// the entry belongs to the table and is always deleted.
void CChampCalendrier::__VideTableJours(bool bDetache) {
    int nBucket = 0;
    STEntreeJour* pst = nullptr;
    while (m_tabJours.bSupprimeCourant(&nBucket, &pst, nullptr)) {
        if (!pst) continue;
        if (CJourCalendrier* pcl = pst->pclJour) {
            // The language may keep the object: it no longer reaches a
            // calendar that is going away.
            if (bDetache) pcl->DetacheCalendrier();
            pcl->nRelease();
        }
        delete pst;
    }
}

CObjetAPCode* CChampCalendrier::piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) {
    CDateCalendrier clDate(L"");
    // The index must convert to a valid date. Otherwise the error, if the caller wants one, is set
    // with the control's name.
    if (!_bSetDateCalendrier(clValeur, &clDate) || !clDate.bEstValide()) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), ERR_INDICE_DATE, pszGetName());
        return nullptr;
    }
    CJourCalendrier* pcl = _pclGetCreateJour(clDate);
    if (!pcl) return nullptr;
    // The caller receives a reference of its own; the table keeps its own too, so releasing one
    // does not affect the other.
    pcl->AddRef();
    return pcl;
}

// ---------------------------------------------------------------------------
// Reset and language

bool CChampCalendrier::vbResetValue(int nCause) {
    m_clDateCourante.InitDate(L"");
    m_tabSelection.Supprime(0, m_tabSelection.nGetNbElement());
    CChamp::vbResetValue(nCause);
    // Tested again because the base class may have given the control a value. Today is used only
    // when there is still none.
    if (!m_clDateCourante.bEstValide()) {
        // Today becomes the value.
        CAny clAujourdhui;
        _GetDateCalendrier(clGetAujourdHui(), &clAujourdhui, false);
        xSet_PropValeur(clAujourdhui, nullptr);
    }
    // Read before the table is emptied, because it decides on the refresh at the end.
    const bool bJours = m_tabJours.nGetNbElement() > 0;
    // A day the language still holds is no longer the calendar's: it no
    // longer reaches it (the calendar may go before it).
    if (bJours) __VideTableJours(true);
    const bool bMois = __bCorrigeMoisCourant();
    const bool bMode = m_eModeAffichage != MODE_JOURS;
    m_eModeAffichage = MODE_JOURS;
    // One refresh covers the three changes, and none is made when nothing visible here has
    // changed.
    if (bJours || bMois || bMode) _RafraichitVue();
    return true;
}

void CChampCalendrier::vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) {
    // Asks the base class directly: the calendar's own version would return the language it
    // already holds, the old one.
    SetInfoLangue_OBJ(CChamp::vpiGetInfoLangue());
    CalculLettreJoursSemaine();
    CChamp::vChangeLangueChamp(pclAvant, pclApres, eAvant, eApres);
    auto* pclCalAvant = dynamic_cast<CChampCalendrier*>(pclAvant);
    auto* pclCalApres = dynamic_cast<CChampCalendrier*>(pclApres);
    // The caption follows the language only if it still equals the caption of the old language's
    // model. One changed in the meantime is kept.
    if (pclCalAvant && pclCalApres &&
        std::wcscmp(pszGetLibelleAujourdhuiStocke(), pclCalAvant->pszGetLibelleAujourdhuiStocke()) == 0)
        SetLibelleAujourdhui(pclCalApres->pszGetLibelleAujourdhuiStocke());
}

void CChampCalendrier::vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) {
    if (!piVisiteur) return;
    // The base class presents the common texts first, then the Today caption is added to the same
    // visit.
    CChamp::vVisiteChaineATraduire(piVisiteur);
    CAccesLibelleAujourdhui clLibelle(*this);
    piVisiteur->vVisiteAtt(this, &clLibelle);
}

void CChampCalendrier::_vCalcCheckSumConfiguration(CTString& sCheckSum) {
    // Wrapping 32-bit arithmetic, done unsigned.
    const uint32_t n = static_cast<uint32_t>(_nGetBaseCheckSumConfiguration()) + m_dwOptions;
    // The sum is printed as signed, so a total with the top bit set gives a negative number;
    // 0xFFFFFFFF is written -1.
    sCheckSum.printf(L"%d", static_cast<int>(static_cast<int32_t>(n)));
}

// The factory's creation function for type 47.
int32_t OBJ_hResCreateInstanceCalendrier(void** ppObjet) { return CChampCalendrier::hResCreateInstance(ppObjet); }
