// Tables bound to data files: building the columns from a file's
// description, the table modes that bound the browse, the browse reset,
// records read into rows, columns and attributes linked to items,
// background reading on a Qt timer and the loading-state window.
#include <QtCore/QTimer>

#include <algorithm>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQContext.h"
#include "base/abi/INQUtil.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/objects/TableauAnyLocal.h"
#include "base/text/STRLocale.h"
#include "gui/lien/LienNQ.h"
#include "base/values/Any.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/TientChamp.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/QueryExecution.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace table_fichier {

// Turns a data file's description into columns, then fills or browses rows through them. A build
// gets the description from the engine, opening the source if needed, maps each item type to
// column settings, creates the columns and restarts the browse or loads the memory rows. Each
// linked column keeps its item's name, which record reading uses to find the value of its cell.
// Many steps can end the control's life, so the methods hold a CTientChamp and leave once bMort()
// is true. The loading window follows one state field and the row count.
constexpr int ERR_SANS_CONTEXTE_CTF = 10039;
// Bounds on what a description may claim: more columns than this would
// only exhaust memory.
constexpr int NB_RUBRIQUE_MAX = 4096;
// Applied to each item: an array item that claims 1000 elements is given 256 columns at most.
constexpr int NB_ELEMENT_MAX = 256;

// The engine's error as a thrown error (10039 when it keeps none).
[[noreturn]] void xLeveErreurMoteur(const CMoteurNQ& clMoteur) {
    CXError clErreur(KLL_pstGetMyModuleInfo());
    // The copy can succeed and still hold no error, hence the second test: without it an empty
    // error would be thrown.
    if (!clMoteur.bCopieDerniereErreur(&clErreur) || !clErreur.bEstErreur())
        clErreur.SetUserError(KLL_pstGetMyModuleInfo(), ERR_SANS_CONTEXTE_CTF);
    throw clErreur;
}

// Gives back an item description's reference on every path.
struct CLacheRubrique {
    void operator()(INQItemDescription* pi) const {
        if (pi) pi->vReleaseDescription();
    }
};
using PRubrique = std::unique_ptr<INQItemDescription, CLacheRubrique>;

// The same for a file's description, so that a build that throws midway still gives its reference
// back.
struct CLacheDescription {
    void operator()(INQDataSourceDescription* pi) const {
        if (pi) pi->vRelease();
    }
};
using PDescription = std::unique_ptr<INQDataSourceDescription, CLacheDescription>;

// The parameter of a build from a file's own description.
class CParam final : public CChampTable::IParamCTF {
public:
    CParam(INQDataSourceDescription* piDescription, const wchar_t* pszCle, bool bOuvert)
        : m_piDescription(piDescription), m_sCle(pszCle ? pszCle : L""), m_bOuvert(bOuvert) {}
    const wchar_t* vpszGetCleParcourt() override { return m_sCle.c_str(); }
    // A source that had to be opened to get its description is not prepared a second time by the
    // build.
    bool vbInitFichieNQAFaire() override { return !m_bOuvert; }
    bool vbFichierEstRequtete() override {
        return m_piDescription && m_piDescription->vnGetTypeSource() == INQDataSourceDescription::SOURCE_REQUETE;
    }
    int vnGetNbRubrique() override { return m_piDescription ? m_piDescription->vnGetNbRubrique() : 0; }
    // The caller owns the description returned and must release it; the column builder does so by
    // wrapping it in a PRubrique.
    INQItemDescription* vpiGetDescRubriqueAt(int n) override {
        return m_piDescription ? m_piDescription->vpiGetDescriptionRubrique(n) : nullptr;
    }
    // Called once the columns exist and before the browse restarts. A plain file has nothing to
    // prepare there.
    void vAvantRemplissage() override {}

private:
    // Borrowed: the builder's PDescription releases it and must outlive this object. The key, in
    // contrast, is copied.
    INQDataSourceDescription* m_piDescription;
    std::wstring m_sCle;
    bool m_bOuvert;
};

// What a column made for an item type is.
struct STColonneType {
    int nGenre = 0;      // column kind (0: no column)
    int nLargeur = 0;    // at most this width (screen units)
    bool bAuPlus = true; // capped by the table's width
    // Stays -1 for images, switches and labels, whose settings stop at the kind, width and
    // alignment.
    int nSaisie = -1;    // input type of an edit column
    // Text, date and time columns carry one too; it then goes through vSetklType instead of
    // SetTypeKL.
    int nTypeKL = 0;     // value type of a numeric column
    bool bDroite = false;
    bool bCentre = false;
    bool bLectureSeule = false;
    bool bMultiligne = false;
    // Points at string literals, so a copied structure stays valid.
    const wchar_t* pszMasque = nullptr;
    const wchar_t* pszFormat = nullptr;  // stored format of dates and times
    int nMasqueTexte = 0;                // predefined text mask (79, 81)
    bool bMasqueMonetaire = false;       // built from the digits (type 31)
};

// Ten digits, enough for the largest unsigned 32-bit value, 4 294 967 295.
constexpr const wchar_t* MASQUE_I4 = L"+9 999 999 999";
// Twenty digits, enough for the largest unsigned 64-bit value, 18 446 744 073 709 551 615.
constexpr const wchar_t* MASQUE_I8 = L"+99 999 999 999 999 999 999";
constexpr const wchar_t* MASQUE_REEL = L"+999 999 999 999 999 999 999,990000";


// The settings of the column an item of that type gets under the options;
// nGenre 0 when it gets none. Exposed for the tests and the fuzz target.
STColonneType stColonnePourType(int nType, int nTaille, int nEntiers, int nDecimales, uint32_t nOptions,
                                bool bModeParcours) {
    STColonneType st;
    auto edit = [&](int nLargeur, int nSaisie) {
        st.nGenre = CColonneDeTable::TYPE_SAISIE;
        st.nLargeur = nLargeur;
        st.nSaisie = nSaisie;
    };
    auto numerique = [&](int nLargeur, int nTypeKL, const wchar_t* pszMasque) {
        edit(nLargeur, TYPESAISIE_NUMERIQUE);
        st.nTypeKL = nTypeKL;
        st.bDroite = true;
        st.pszMasque = pszMasque;
    };
    // Sizes and digits come from outside: bounded before any product.
    nTaille = std::clamp(nTaille, 0, 100000);
    // With these bounds the largest widths computed below are 10 * 100000 = 1 000 000 and 10 *
    // (1000 + 1000 + 1) = 20 010, far from an int overflow.
    nEntiers = std::clamp(nEntiers, 0, 1000);
    nDecimales = std::clamp(nDecimales, 0, 1000);
    switch (nType) {
        case 0: break;
        case 1:
        case 28:
            // Leaving the switch here keeps nGenre at 0, which tells the caller to create no
            // column for the item.
            if (!(nOptions & CChampTable::CTF_AVEC_IDAUTO)) break;
            numerique(80, 9, MASQUE_I8);
            // A browsed table without the input option shows the identifier as a label, so the
            // input type and the mask, which belong to edit columns, are taken back. The value
            // type and the right alignment set above remain.
            if (bModeParcours && !(nOptions & CChampTable::CTF_IDAUTO_SAISIE)) {
                st.nGenre = CColonneDeTable::TYPE_LIBELLE;
                st.nSaisie = -1;
                st.pszMasque = nullptr;
            }
            // Editable in a single case: the input option is given and the table does not browse.
            // A browsing table with the option gets an edit column, but read-only.
            st.bLectureSeule = !(nOptions & CChampTable::CTF_IDAUTO_SAISIE) || bModeParcours;
            break;
        case 2:
        // Ten screen units per unit of size: a size of 30 asks for 300, which the table's width
        // may reduce later.
        case 29: edit(10 * nTaille, TYPESAISIE_TEXTE), st.nTypeKL = 110; break;
        case 3:
        case 9: numerique(50, 8, MASQUE_I4); break;
        case 4:
        case 12: numerique(20, 8, MASQUE_I4); break;
        case 5:
        case 22: numerique(100, 8, MASQUE_I4); break;
        case 6:
        case 7: numerique(100, 12, MASQUE_REEL); break;
        case 8: numerique(80, 9, MASQUE_I8); break;
        case 11:
            edit(80, TYPESAISIE_HEURE);
            st.nTypeKL = 110;
            st.bDroite = true;
            // The item's size tells which parts of the time exist. The mask has separators for
            // display, the stored format has none. Another size sets neither, and the column keeps
            // the defaults of its input type.
            switch (nTaille) {
                case 3: st.pszMasque = L"HH", st.pszFormat = L"HH"; break;
                case 7: st.pszMasque = L"HH:mm:SS", st.pszFormat = L"HHmmSS"; break;
                case 9: st.pszMasque = L"HH:mm:SS:CC", st.pszFormat = L"HHmmSSCC"; break;
                case 10: st.pszMasque = L"HH:mm:SS:CCC", st.pszFormat = L"HHmmSSCCC"; break;
                default: break;
            }
            break;
        case 13: numerique(90, 12, MASQUE_REEL); break;
        case 14:
            edit(100, TYPESAISIE_DATE);
            st.nTypeKL = 110, st.bDroite = true, st.pszMasque = L"UseSystemMask";
            break;
        case 15:
        case 30:
            if (nOptions & CChampTable::CTF_SANS_MEMO_TEXTE) break;
            edit(200, TYPESAISIE_TEXTE);
            st.nTypeKL = 110, st.bMultiligne = true;
            break;
        case 16:
        case 18:
            if (nOptions & CChampTable::CTF_SANS_IMAGE) break;
            // With bAuPlus off, the 20 units hold even in a narrower table.
            st.nGenre = CColonneDeTable::TYPE_IMAGE, st.nLargeur = 20, st.bAuPlus = false;
            break;
        case 17:
            // The option that takes captions as titles also switches this column to the system's
            // money mask; otherwise the plain real mask serves.
            numerique(90, 10, (nOptions & CChampTable::CTF_TITRE_LIBELLE) ? L"MoneySystemMask$" : MASQUE_REEL);
            break;
        case 19:
        case 20: numerique(100, 9, MASQUE_I8); break;
        case 21:
            // Unlike the two image types above, this one is not dropped when images are refused:
            // it falls back to a text column.
            if (nOptions & CChampTable::CTF_SANS_IMAGE) {
                edit(200, TYPESAISIE_TEXTE);
                st.nTypeKL = 110;
            } else {
                st.nGenre = CColonneDeTable::TYPE_IMAGE, st.nLargeur = 20;
            }
            break;
        case 23:
            // Binary items need an explicit option, and their column is read-only.
            if (!(nOptions & CChampTable::CTF_AVEC_BINAIRE)) break;
            edit(80, TYPESAISIE_TEXTE);
            st.nTypeKL = 110, st.bLectureSeule = true;
            break;
        case 24:
            edit(180, TYPESAISIE_DATE);
            st.nTypeKL = 110, st.bDroite = true, st.pszMasque = L"UseSystemMask", st.pszFormat = L"AAAAMMJJHHmmSS";
            break;
        case 25:
            edit(140, TYPESAISIE_DUREE);
            st.nTypeKL = 110, st.bDroite = true, st.pszMasque = L"+3Jj Hh Mm Ss CCCms";
            break;
        case 26: edit(10, TYPESAISIE_TEXTE), st.nTypeKL = 110; break;
        case 27:
            st.nGenre = CColonneDeTable::TYPE_INTERRUPTEUR, st.nLargeur = 20, st.bAuPlus = false;
            st.nTypeKL = 110, st.bCentre = true;
            break;
        case 31:
            // Eight integer digits and two decimals give 10 * (8 + 2 + 1) = 110 units. The mask is
            // left null here and built from the item's digits when the column is created.
            numerique(10 * (nEntiers + nDecimales + 1), 13, nullptr);
            st.bMasqueMonetaire = true;
            break;
        case 32:
        case 33: edit(100, TYPESAISIE_TEXTE), st.nTypeKL = 110, st.bLectureSeule = true; break;
        case 34:
        case 35:
            edit(360, TYPESAISIE_TEXTE);
            st.nTypeKL = 154, st.nMasqueTexte = 79, st.bLectureSeule = nType == 35;
            // The two types of this pair share their settings and differ in this flag; the next
            // pair works the same way.
            break;
        case 36:
        case 37:
            edit(640, TYPESAISIE_TEXTE);
            st.nTypeKL = 155, st.nMasqueTexte = 81, st.bLectureSeule = nType == 37;
            break;
        default:
            // Any other type: a plain text column.
            edit(100, TYPESAISIE_TEXTE);
            // The width of 100 is not capped by the table's width, unlike that of the other text
            // columns.
            st.nTypeKL = 110, st.bAuPlus = false;
            break;
    }
    return st;
}

// A currency mask of n integer digits and d decimals: digits grouped by
// three with spaces, a comma before the decimals.
CTString sConstruitMasqueMonetaire(int nEntiers, int nDecimales) {
    // At least one integer digit is kept, so an item declared with none still gets a usable mask.
    nEntiers = std::clamp(nEntiers, 1, 38);
    nDecimales = std::clamp(nDecimales, 0, 38);
    std::wstring s = L"+";
    for (int i = 0; i < nEntiers; ++i) {
        // A space goes in where the digits left to write are a multiple of three. For 7 digits
        // that is at i = 1 (6 left) and i = 4 (3 left), giving "+9 999 999"; two decimals make it
        // "+9 999 999,99".
        if (i > 0 && (nEntiers - i) % 3 == 0) s += L' ';
        s += L'9';
    }
    if (nDecimales > 0) {
        s += L',';
        s.append(static_cast<size_t>(nDecimales), L'9');
    }
    return CTString(s.c_str());
}

}  // namespace table_fichier

using namespace table_fichier;

// ---------------------------------------------------------------------------
// Building

void CChampTable::xRecupCleConstruitTableFichier(INQDataSourceDescription** ppiDescription, const wchar_t* pszFichier,
                                                 CTString* psCle, bool* pbOuvert) {
    *ppiDescription = nullptr;
    // The outputs are reset before the first possible throw, so after an error the caller holds no
    // description and no stale key.
    if (pbOuvert) *pbOuvert = false;
    if (psCle) psCle->Set(L"");
    INQContextExtended* piContexte = pclGetNQContext();
    if (!piContexte) throw _CXErrorModule<1>(ERR_SANS_CONTEXTE_CTF);
    CMoteurNQ clMoteur(piContexte);
    INQDataSourceDescription* pi = piContexte->vpiGetDescriptionFichier(pszFichier);
    if (!pi) {
        // Not open yet: opened for browsing, then asked again.
        CQueryExecution clExecution(pszFichier, L"", false, 0, nullptr);
        if (!clMoteur.bPrepareSource(&clExecution)) xLeveErreurMoteur(clMoteur);
        // Tells the caller that the source is already prepared, which spares a second opening
        // during the build.
        if (pbOuvert) *pbOuvert = true;
        pi = piContexte->vpiGetDescriptionFichier(pszFichier);
        if (!pi) xLeveErreurMoteur(clMoteur);
    }
    *ppiDescription = pi;
    // A null psCle asks for the description alone. In both cases the caller now owns it and must
    // release it.
    if (!psCle) return;
    // The browse key is the first key item, else the file's first item, else empty. A file without
    // keys whose items are ID and NOM gives "ID"; whether that item can serve as an engine key is
    // checked later, in the build.
    int nCle = pi->vnGetNbRubriqueCle() > 0 ? pi->vnGetRubriqueCle(0) : -1;
    if (nCle < 0 && pi->vnGetNbRubrique() > 0) nCle = 0;
    if (nCle >= 0) psCle->Set(pi->vpszGetNomRubrique(nCle));
}

void CChampTable::xConstruitTableFichier(const wchar_t* pszFichier, uint32_t nOptions) {
    if (!pclGetNQContext()) throw _CXErrorModule<1>(ERR_SANS_CONTEXTE_CTF);
    INQDataSourceDescription* piDescription = nullptr;
    CTString sCle;
    bool bOuvert = false;
    xRecupCleConstruitTableFichier(&piDescription, pszFichier, &sCle, &bOuvert);
    // Owns the description from here on, also when the build throws. It is declared before
    // clParam, so it is released after the parameter that borrows it.
    PDescription pDescription(piDescription);
    CParam clParam(piDescription, sCle.pszGet(), bOuvert);
    try {
        xConstruitTableFichierParam(pszFichier, nOptions, &clParam);
    } catch (const std::bad_alloc&) {
        // A failed allocation leaves as the library's own error type, number 10027; other
        // exceptions pass through unchanged.
        CXError clErreur(KLL_pstGetMyModuleInfo());
        clErreur.SetUserError(KLL_pstGetMyModuleInfo(), 10027);
        throw clErreur;
    }
}

void CChampTable::xConstruitTableFichierParam(const wchar_t* pszFichier, uint32_t nOptions, IParamCTF* piParam) {
    INQContextExtended* piContexte = pclGetNQContext();
    if (!piContexte) throw _CXErrorModule<1>(ERR_SANS_CONTEXTE_CTF);
    if (!piParam) return;
    CMoteurNQ clMoteur(piContexte);
    const wchar_t* pszFichierSur = pszFichier ? pszFichier : L"";
    // The key only applies to a file the engine knows.
    CTString sCle(piParam->vpszGetCleParcourt() ? piParam->vpszGetCleParcourt() : L"");
    // The engine walks a source along a key only: a browse key that is no
    // key item (the first item of a file without keys) stays the table's
    // key, and the source is opened in record order.
    bool bCleEstRubriqueCle = false;
    {
        // Looked up again just to check the key, and released at the end of this block.
        PDescription p(piContexte->vpiGetDescriptionFichier(pszFichierSur));
        if (!p) sCle.Set(L"");
        const int nNbCle = p ? std::clamp(p->vnGetNbRubriqueCle(), 0, NB_RUBRIQUE_MAX) : 0;
        for (int i = 0; i < nNbCle && !bCleEstRubriqueCle && sCle.nTaille() > 0; ++i) {
            const int nRub = p->vnGetRubriqueCle(i);
            // A key that refers to an item outside the description is skipped, not treated as an
            // error.
            if (nRub < 0 || nRub >= p->vnGetNbRubrique()) continue;
            const wchar_t* psz = p->vpszGetNomRubrique(nRub);
            bCleEstRubriqueCle = psz && STR_nCompareW(psz, sCle.pszGet(), 0x1) == 0;
        }
        // The lookup may leave an error in the engine when the file is unknown. It is erased so
        // that a later failure does not report this one.
        clMoteur.bEffaceErreur();
    }
    if (piParam->vbInitFichieNQAFaire()) {
        CQueryExecution clExecution(pszFichierSur, bCleEstRubriqueCle ? sCle.pszGet() : L"", false, 0, nullptr);
        if (!clMoteur.bPrepareSource(&clExecution)) xLeveErreurMoteur(clMoteur);
    }
    // Needed from here on: the steps below can destroy the table, and each exit test reads this
    // object.
    CTientChamp clTient(this);
    // The rows go before the columns, since their cells were laid out for the old set.
    ListeSupprimeTout();
    m_sFichierParcouru.Set(pszFichierSur);
    uint32_t nOptionsCol = nOptions;
    // A query keeps the order of its description. The option is removed from a copy, because the
    // original options are tested again below.
    if (piParam->vbFichierEstRequtete()) nOptionsCol &= ~CTF_ORDRE_RUBRIQUES;
    _CreateAllColFromNQInfo(piParam, nOptionsCol);
    piParam->vAvantRemplissage();
    if (clTient.bMort()) return;
    // With this option the browse restarts as it stands: the sorted column, the browsed item and
    // the direction are not changed.
    if (nOptions & CTF_RAZ_SEULE) {
        RazParcourtFichier(1);
    } else {
        // The browse restarts on the key whatever the stored one was; an
        // error of the restart is thrown.
        MAJColonneTriee(sCle.pszGet(), 1);
        m_sRubriqueParcourue.Set(sCle.pszGet() ? sCle.pszGet() : L"");
        SetParcoursCroissant(true);
        if (eGetModeAccesDonnees() != TAD_MEMOIRE) {
            CXError clErreur(KLL_pstGetMyModuleInfo());
            // False alone is not enough to throw: the reset also answers false when the table
            // died, and it may fail without filling in an error.
            if (!RazParcourtFichier(0x11, &clErreur) && !clTient.bMort() && clErreur.bEstErreur()) throw clErreur;
        }
    }
    if (clTient.bMort()) return;
    // Filling concerns memory tables; a browsing table gets its rows from the browse restarted
    // above.
    if ((nOptions & CTF_REMPLIT) && eGetModeAccesDonnees() == TAD_MEMOIRE)
        xFichierVersTableMem(pszFichierSur, 0, 0, piContexte);
    if (clTient.bMort()) return;
    if (!(nOptions & CTF_GARDE_LARGEURS)) {
        _AjusteLargeurColonnes(1);
        _SetLargeurRefAncrageColSurCourant(0);
    }
    MAJZoneNC();
}

void CChampTable::_CreateAllColFromNQInfo(IParamCTF* piParam, uint32_t nOptions) {
    _SupprimeLesColonne((nOptions & CTF_SUPPRESSION) != 0);
    const int nNb = std::clamp(piParam->vnGetNbRubrique(), 0, NB_RUBRIQUE_MAX);
    std::vector<PRubrique> tab;
    tab.reserve(static_cast<size_t>(nNb));
    for (int i = 0; i < nNb; ++i) tab.emplace_back(piParam->vpiGetDescRubriqueAt(i));
    // Borrowed pointers: tab owns the descriptions and must live until the last column is created.
    std::vector<INQItemDescription*> tabOrdre;
    for (const PRubrique& p : tab) tabOrdre.push_back(p.get());
    if (nOptions & CTF_ORDRE_RUBRIQUES) {
        // Each item at the slot its order number gives; a gap (or a number
        // out of range, or two items on one slot) keeps the description's order.
        std::vector<INQItemDescription*> tabSlots(static_cast<size_t>(nNb), nullptr);
        bool bValide = true;
        for (const PRubrique& p : tab) {
            const int nOrdre = p ? p->vnGetNumeroOrdre() : -1;
            if (nOrdre < 0 || nOrdre >= nNb || tabSlots[static_cast<size_t>(nOrdre)]) {
                bValide = false;
                break;
            }
            // Orders 2, 0, 1 for items A, B, C give B, C, A. Orders 0, 0, 2 (a duplicate) or 0, 1,
            // 3 (out of range) leave A, B, C.
            tabSlots[static_cast<size_t>(nOrdre)] = p.get();
        }
        if (bValide && std::find(tabSlots.begin(), tabSlots.end(), nullptr) == tabSlots.end()) tabOrdre = tabSlots;
    }
    // Counts the columns created, not the items read, so an item that gets no column leaves no gap
    // in the _COL names.
    int nIndice = 0;
    for (INQItemDescription* pi : tabOrdre) {
        if (!pi) continue;
        const int nElements = std::clamp(pi->vnGetNbElement(), 0, NB_ELEMENT_MAX);
        // A simple item passes -1 as its element. An array item of 3 gives three columns, linked
        // to elements 1, 2 and 3.
        if (nElements < 2) {
            if (_bCreateNewColFromNQInfo(nIndice, pi, -1, nOptions)) ++nIndice;
        } else {
            for (int e = 1; e <= nElements; ++e)
                if (_bCreateNewColFromNQInfo(nIndice, pi, e, nOptions)) ++nIndice;
        }
    }
}


bool CChampTable::_bCreateNewColFromNQInfo(int nIndice, INQItemDescription* piRubrique, int nElement,
                                           uint32_t nOptions) {
    if (!piRubrique) return false;
    const STColonneType st = table_fichier::stColonnePourType(
        piRubrique->vnGetTypeRubrique(), piRubrique->vnGetTailleRubrique(), piRubrique->vnGetPartieEntiere(),
        piRubrique->vnGetPartieDecimale(), nOptions, eGetModeAccesDonnees() == TAD_ACCES_DIRECT);
    // False tells the caller that no column was added and that its index must not advance.
    if (st.nGenre == 0) return false;
    wchar_t szNom[32];
    // Names start at 1: index 0 gives "_COL1".
    std::swprintf(szNom, 32, L"_COL%d", nIndice + 1);
    CColonneDeTable* pclCol = ColonneAjoute(szNom, st.nGenre);
    if (!pclCol) return false;
    const wchar_t* pszNomRub = piRubrique->vpszGetNomRubrique() ? piRubrique->vpszGetNomRubrique() : L"";
    const wchar_t* pszLibelle = piRubrique->vpszGetLibelle();
    // The caption becomes the title when the option asks for it and the text is not empty;
    // otherwise the item's name does.
    pclCol->SetTitre((nOptions & CTF_TITRE_LIBELLE) && pszLibelle && *pszLibelle ? pszLibelle : pszNomRub);
    pclCol->SetFromConstruitTableFichier(true);
    if (CConteneurChamp* pclConteneur = pclGetConteneur()) pclConteneur->AddChampToTableRechAnyChild(pclCol);
    int nLargeur = st.nLargeur;
    if (st.bAuPlus) {
        const int nTable = nGetLargeur();
        // A wanted width of 300 in a table of 200 gives 200. A table without a width yet applies
        // no cap, which would otherwise reduce the column to nothing.
        if (nTable > 0) nLargeur = std::min(nLargeur, nTable);
    }
    pclCol->SetLargeurColEcr(nLargeur);
    if (st.bDroite) pclCol->SetHAlign(HALIGN_DROITE);
    else if (st.bCentre) pclCol->SetHAlign(HALIGN_CENTRE);
    // Either source is enough: the settings of the item's type, or the item's own read-only mark.
    if (st.bLectureSeule || piRubrique->vbLectureSeule()) pclCol->SetEtatCol(CFenCommun::FEN_LECTURE_SEULE);
    CSaisie* pclSaisie = nullptr;
    // The input type, value type, mask and format belong to edit columns; images, switches and
    // labels go straight to the link below.
    if (st.nGenre == CColonneDeTable::TYPE_SAISIE && pclCol->bEstSaisie(&pclSaisie) && pclSaisie) {
        pclSaisie->SetTypeSaisieDirect(static_cast<ETYPESAISIE>(st.nSaisie));
        if (st.nSaisie == TYPESAISIE_NUMERIQUE) pclSaisie->SetTypeKL(static_cast<uint16_t>(st.nTypeKL));
        else pclSaisie->vSetklType(static_cast<uint16_t>(st.nTypeKL));
        CTString sMasque;
        if (st.bMasqueMonetaire)
            sMasque = table_fichier::sConstruitMasqueMonetaire(piRubrique->vnGetPartieEntiere(),
                                                               piRubrique->vnGetPartieDecimale());
        else if (st.pszMasque)
            sMasque.Set(st.pszMasque);
        // An empty mask is not applied, so the default of the input type set above stands.
        if (sMasque.nTaille() > 0) {
            CAny clMasque;
            clMasque.SetValueFromUNICODE(sMasque.pszGet());
            pclSaisie->vSetMasqueGenerator(clMasque);
        }
        // A predefined mask is passed as a number, not as text, through the same setter.
        if (st.nMasqueTexte) {
            CAny clMasque;
            SetCAnyEntier(&clMasque, st.nMasqueTexte);
            pclSaisie->vSetMasqueGenerator(clMasque);
        }
        if (st.pszFormat) pclSaisie->_SetFormatMemorise(st.pszFormat);
        if (st.bMultiligne) pclCol->SetMultiligne(true);
    }
    // This link is what later reading goes by: s_sRubriqueLue rebuilds the item's text from the
    // name and the element stored here.
    pclCol->SetRubriqueAffichageDirect(pszNomRub, nElement);
    return true;
}

// ---------------------------------------------------------------------------
// Table modes

int64_t CChampTable::nTableMode_Tout() {
    // No limit on the records, with background reading allowed. The fields are set before the
    // browse restarts, as in the other modes.
    m_bParcourtLimite = 0;
    m_llLimiteEnreg = -1;
    m_bLectureFondActive = 1;
    RazParcourtFichier(1);
    return m_llNbEnregLu = nListeOccurrence();
}

int64_t CChampTable::nTableMode_NbEnreg(int64_t llNombre) {
    // The selection and the focus are row numbers of the old browse, so they are dropped before
    // the rows change.
    ListeDeselectionneTout();
    DonneFocusElement(-1, 0);
    m_bParcourtLimite = 1;
    m_bLectureFondActive = 0;
    // -1 asks the engine for the file's record count, taken as 0 without an engine. Other negative
    // numbers end up as 0 just below.
    if (llNombre == -1) {
        CMoteurNQ clMoteur(pclGetNQContext());
        llNombre = clMoteur ? clMoteur.nNbEnr(pszGetFichierParcouruTable()) : 0;
    }
    m_llLimiteEnreg = std::max<int64_t>(llNombre, 0);
    // The list takes an int while the field keeps 64 bits: a limit of 3 000 000 000 is passed on
    // as 2 147 483 647.
    SetMaxNbEnrgMemSourceFichier(static_cast<int>(std::min<int64_t>(m_llLimiteEnreg, INT32_MAX)));
    RazParcourtFichier(1);
    return m_llLimiteEnreg;
}

int64_t CChampTable::nTableMode_Auto() {
    ListeDeselectionneTout();
    DonneFocusElement(-1, 0);
    m_bParcourtLimite = 1;
    m_llLimiteEnreg = -1;
    // On for the reading loop below, then turned off once the end is reached: the rows stay as
    // they were read.
    m_bLectureFondActive = 1;
    CTientChamp clTient(this);
    RazParcourtFichier(1);
    // Read on to the end (each step reads at least one record; the bound
    // only guards against a step that never ends).
    for (int64_t n = 0; n < INT32_MAX && !clTient.bMort() && bLectureEnTacheDeFond(); ++n) {
    }
    // The table is gone, so the fields and the row count must not be used any more.
    if (clTient.bMort()) return 0;
    m_bLectureFondActive = 0;
    return m_llNbEnregLu = nListeOccurrence();
}

int CChampTable::nTableMode_Fixe() {
    ListeDeselectionneTout();
    DonneFocusElement(-1, 0);
    // Bounded like the counted mode but with no number of records (-1), and without background
    // reading. The result is a constant 1.
    m_bParcourtLimite = 1;
    m_llLimiteEnreg = -1;
    m_bLectureFondActive = 0;
    RazParcourtFichier(1);
    return 1;
}

int CChampTable::eTypeFichier() {
    CMoteurNQ clMoteur(pclGetNQContext());
    return clMoteur ? clMoteur.nTypeFichier(pszGetFichierParcouruTable()) : 0;
}

// ---------------------------------------------------------------------------
// Browse reset

bool CChampTable::RazParcourtFichier(unsigned nFlags, CXError* pclErreur, int* pbFinInitLancee) {
    if (pbFinInitLancee) *pbFinInitLancee = 0;
    // A memory table has no browse, so there is nothing to restart and the call counts as a
    // success.
    if (eGetModeAccesDonnees() == TAD_MEMOIRE) return true;
    // The virtual row and the user's multiple sort belong to the old browse, so they go before the
    // base class restarts it.
    _LibereLigneVirtuelle();
    _RAZTriMultiUser();
    CTientChamp clTient(this);
    const bool b = CChampListe::RazParcourtFichier(nFlags, pclErreur, pbFinInitLancee);
    if (clTient.bMort()) return false;
    vRepositionneNQLigneCourante();
    if (clTient.bMort()) return false;
    // Flag 4 keeps the totals as they are. Otherwise they are recomputed for a direct browse, or
    // when the restart left no row at all.
    if (m_pclTotaux && !(nFlags & 4) && (eGetModeAccesDonnees() == TAD_ACCES_DIRECT || nListeOccurrence() == 0))
        _vInvalideTotaux();
    // Flag 0x20 skips the user's filter. A direct browse needs it applied here just when it bears
    // on a computed column.
    if (vbFiltrageUser() && !(nFlags & 0x20) &&
        (eGetModeAccesDonnees() != TAD_ACCES_DIRECT || vbFiltrageUserSurColonneCalculee()))
        _MAJContenuSelonFiltre();
    // Taken last, so that it counts the rows left after the filter.
    m_llNbEnregLu = nListeOccurrence();
    return b && !clTient.bMort();
}

// ---------------------------------------------------------------------------
// Reading records into rows

CTString CChampTable::s_sRubriqueLue(CColonneDeTable* pclColonne) {
    CTString s;
    if (!pclColonne || !pclColonne->bLienNQ()) return s;
    const wchar_t* psz = pclColonne->pszGetRubriqueAffichageDirect();
    const int nElement = pclColonne->nGetIndiceRubriqueAffichage(-1);
    // Element 2 of TEL gives "TEL[2]"; a simple item, stored with -1, gives "TEL".
    if (nElement >= 1)
        s.printf(L"%s[%d]", psz, nElement);
    else
        s.Set(psz);
    return s;
}

bool CChampTable::LitData(CAny* pclValeurs, INQContextExtended* piContexte, int nOption, int) {
    if (!pclValeurs) return false;
    // The caller's array must hold one value per column and attribute, in creation order.
    const int nNb = nGetNbColonneEtAttribut();
    bool bTout = true;
    for (int i = 0; i < nNb; ++i) {
        CColonneDeTable* pclCol = m_tabColonnes[static_cast<size_t>(i)];
        // The item's name as the column holds it; only an element of an
        // array item makes a text of its own ("NAME[n]").
        const wchar_t* pszRub = pclCol && pclCol->bLienNQ() ? pclCol->pszGetRubriqueAffichageDirect() : nullptr;
        // Declared outside the test because pszRub may point into it until the value is read.
        CTString sRub;
        if (pszRub && *pszRub && pclCol->nGetIndiceRubriqueAffichage(-1) >= 1) {
            sRub = s_sRubriqueLue(pclCol);
            pszRub = sRub.pszGet();
        }
        if (pszRub && *pszRub && piContexte) {
            // A failed item does not stop the loop: the remaining values are still read, and the
            // failure shows in the result.
            if (!_bLitValeurRubrique(&pclValeurs[i], piContexte, pszRub, nOption ? 3 : 2)) bTout = false;
        } else if (pclCol) {
            // Columns without a link get their default value, and so do linked ones when there is
            // no context to read from.
            pclCol->vSetDefaultValue(&pclValeurs[i]);
        }
    }
    return bTout;
}

bool CChampTable::vbDataFichierEgale(const void* pA, const void* pB) {
    // Two missing rows are equal; a missing row differs from a present one.
    if (!pA || !pB) return pA == pB;
    const auto* pa = static_cast<const STCellData*>(pA);
    const auto* pb = static_cast<const STCellData*>(pB);
    // Rows built with different numbers of cells are compared over the cells that both have.
    const int nNb = std::min({nGetNbColonneEtAttribut(), s_nGetNbCellules(pa), s_nGetNbCellules(pb)});
    for (int i = 0; i < nNb; ++i) {
        CColonneDeTable* pclCol = m_tabColonnes[static_cast<size_t>(i)];
        // Cells that do not come from the file are ignored, so a changed computed value does not
        // make two records differ.
        if (!pclCol || !pclCol->bLienNQ()) continue;
        if (_nCompareValLigne(pa[i].clValeur, pb[i].clValeur) != 0) return false;
    }
    return true;
}

bool CChampTable::_vxAjouteEnregCourantFichier(INQContextExtended* piContexte, int bEnregComplet) {
    const int nNb = nGetNbColonneEtAttribut();
    if (bEnregComplet) {
        CMoteurNQ clMoteur(piContexte);
        CAny clEnreg;
        // The engine's own text of the whole record is preferred. When it has none, its error is
        // erased and the text is built below from the columns' values.
        if (clMoteur && clMoteur.bEnregCourant(m_sFichierParcouru.pszGet(), &clEnreg)) {
            CTString sEnreg;
            _sTexteDe(clEnreg, &sEnreg);
            return xnTableAjoute_55(sEnreg.pszGet() ? sEnreg.pszGet() : L"", 0) >= 0;
        }
        clMoteur.bEffaceErreur();
    }
    // 128 values without allocation, more on the heap.
    CTableauAnyLocal tab(std::max(nNb, 1));
    // The array has at least one slot, so the address of its first value exists even for a table
    // without columns.
    LitData(tab.pclGet(0), piContexte, bEnregComplet, 0);
    if (bEnregComplet) {
        std::wstring s;
        for (int i = 0; i < nNb; ++i) {
            // The separator goes in even around empty values, so each keeps its place: "A", "" and
            // "C" give A, two tabs, C.
            if (i) s += L'\t';
            CTString sVal;
            _sTexteDe(tab[i], &sVal);
            s += sVal.pszGet() ? sVal.pszGet() : L"";
        }
        return xnTableAjoute_55(s.c_str(), 0) >= 0;
    }
    return xnTableAjoute(tab, 0) >= 0;
}

void CChampTable::_vxInitRubAffPourRemplissageMemParFic(INQDataSourceDescription* piDescription) {
    const int nNbCol = nGetNbColonneEtAttribut();
    int nCol = 0;
    const int nNbRub = piDescription ? std::clamp(piDescription->vnGetNbRubrique(), 0, NB_RUBRIQUE_MAX) : 0;
    // Items and columns are paired by position. With NOM and an array TEL of 3 elements, five
    // columns get NOM, TEL 1, TEL 2, TEL 3 and an empty link; with two columns the walk stops
    // after TEL 1.
    for (int r = 0; r < nNbRub && nCol < nNbCol; ++r) {
        PRubrique p(piDescription->vpiGetDescriptionRubrique(r));
        const wchar_t* pszNom = p ? p->vpszGetNomRubrique() : piDescription->vpszGetNomRubrique(r);
        const int nElements = p ? std::clamp(p->vnGetNbElement(), 0, NB_ELEMENT_MAX) : 1;
        if (nElements < 2) {
            m_tabColonnes[static_cast<size_t>(nCol++)]->SetRubriqueAffichageDirect(pszNom, -1);
        } else {
            for (int e = 1; e <= nElements && nCol < nNbCol; ++e)
                m_tabColonnes[static_cast<size_t>(nCol++)]->SetRubriqueAffichageDirect(pszNom, e);
        }
    }
    // Columns beyond the items lose any link they had, so they no longer read an item.
    for (; nCol < nNbCol; ++nCol) m_tabColonnes[static_cast<size_t>(nCol)]->SetRubriqueAffichageDirect(L"", -1);
}

// ---------------------------------------------------------------------------
// Links and attributes

int CChampTable::_nGetColonneFromRubLiee(const wchar_t*, const wchar_t* pszRubrique) {
    if (!pszRubrique || !*pszRubrique) return -1;
    // The first match in creation order wins. The element is not compared, so an array item gives
    // the first column linked to any of its elements. The file's name is not used.
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i) {
        CColonneDeTable* pcl = m_tabColonnes[static_cast<size_t>(i)];
        if (pcl && pcl->bLienNQ() && STR_nCompareW(pcl->pszGetRubriqueAffichageDirect(), pszRubrique, 0x1) == 0)
            return i;
    }
    return -1;
}

bool CChampTable::bChampLieAuFichieParcouru(CChamp* pclChamp) {
    if (!pclChamp || m_sFichierParcouru.nTaille() == 0) return false;
    // A memory table keeps copies, so its controls do not count as linked to a browsed file, even
    // when the names agree.
    if (eGetModeAccesDonnees() == TAD_MEMOIRE) return false;
    const wchar_t* pszFichier = pclChamp->rclGetLienNQ().stGetPrimaire().m_sFichier.pszGet();
    return pszFichier && STR_nCompareW(pszFichier, m_sFichierParcouru.pszGet(), 0x1) == 0;
}

void CChampTable::_vCorrigeApresMAJFichierParcours(const wchar_t* pszAncien, const wchar_t* pszNouveau) {
    // The table's own file changes if it was the old one; the columns are handed both names in
    // either case, since they can be linked to a file by themselves.
    if (m_sFichierParcouru.bEstEgalI(pszAncien ? pszAncien : L"")) m_sFichierParcouru.Set(pszNouveau ? pszNouveau : L"");
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl) pcl->ChangeFichierParcourt(pszAncien, pszNouveau);
}

CAttributBase* CChampTable::pclCreeAttributPourRubrique(const wchar_t* pszRubrique, int* pnIndice) {
    if (pnIndice) *pnIndice = -1;
    if (!pszRubrique || !*pszRubrique) return nullptr;
    CTString sBase;
    sBase.printf(L"ATT_%s", pszRubrique);
    CTString sNom(sBase);
    // The first free name is taken: ATT_NOM, then ATT_NOM2, ATT_NOM3 and so on.
    for (int n = 2; pclGetColonneByName(sNom.pszGet()) != nullptr && n < 1000000; ++n) sNom.printf(L"%s%d", sBase.pszGet(), n);
    int nIndice = -1;
    CAttributBase* pclAtt = vpclAjouteAttributRuptureOuZR(sNom.pszGet(), &nIndice);
    if (!pclAtt) return nullptr;
    CColonneDeTable* pclCol = pclGetColonneSure(nIndice);
    if (pclCol) {
        // The link is set before the creation step, which runs at once on a live table.
        pclCol->SetRubriqueAffichageDirect(pszRubrique, -1);
        if (bVivant()) pclCol->vInitSurOnCreate();
        if (bVivant() && nGetNbColonneEtAttribut() == 1) Invalidate(nullptr, 0);
    }
    if (pnIndice) *pnIndice = nIndice;
    return pclAtt;
}

CAttributBase* CChampTable::pclRecupOuCreeAttributPourRubrique(const wchar_t* pszRubrique, int* pnIndice) {
    const int n = _nGetColonneFromRubLiee(m_sFichierParcouru.pszGet(), pszRubrique);
    if (n >= 0) {
        // The match may be an ordinary column. Without an attribute at that index a new one is
        // created for the same item.
        if (CAttributBase* pcl = pclGetAttributBase(n)) {
            if (pnIndice) *pnIndice = n;
            return pcl;
        }
    }
    return pclCreeAttributPourRubrique(pszRubrique, pnIndice);
}

// ---------------------------------------------------------------------------
// Background reading

void CChampTable::SLacheTimerSQL::operator()(QTimer* p) const { delete p; }

bool CChampTable::bLanceLectureEnTacheDeFond(const wchar_t* pszFichier, int nParTick, CXError*) {
    // At most one timer per table: a reading under way is ended before the new one is set up.
    _FinTimerSQLTable();
    if (pszFichier && *pszFichier) m_sFichierParcouru.Set(pszFichier);
    // At least one record per tick; with zero the reading would never move forward.
    m_nNbEnregParTick = nParTick > 0 ? nParTick : 1;
    m_pclTimerSQL.reset(new QTimer());
    // The lambda holds the bare table pointer and no receiver object would cut the connection, so
    // the timer must not tick once the table is gone.
    QObject::connect(m_pclTimerSQL.get(), &QTimer::timeout, [this] { _OnReadEnregSqlTable(); });
    m_pclTimerSQL->start(10);
    // The number also serves as the mark of a reading under way; -1 means that none is.
    m_nIdTimerSQL = m_pclTimerSQL->timerId();
    return true;
}

void CChampTable::_FinTimerSQLTable() {
    if (m_pclTimerSQL) {
        // Deletion is put off to the event loop, so the timer is stopped first to keep it from
        // ticking in between.
        m_pclTimerSQL->stop();
        // Stopped from its own tick: deleted once the tick returns.
        m_pclTimerSQL.release()->deleteLater();
    }
    m_nIdTimerSQL = -1;
}

void CChampTable::_OnReadEnregSqlTable() {
    if (m_nIdTimerSQL < 0) return;
    INQContextExtended* piContexte = pclGetNQContext();
    if (!piContexte) {
        _FinTimerSQLTable();
        return;
    }
    // The row count before this tick decides at the end whether anything new can be on screen.
    const long nAvant = nListeOccurrence();
    CTientChamp clTient(this);
    CMoteurNQ clMoteur(piContexte);
    const wchar_t* pszFichier = m_sFichierParcouru.pszGet();
    const wchar_t* pszRub = m_sRubriqueParcourue.pszGet();
    for (int i = 0; i < m_nNbEnregParTick; ++i) {
        // The first tick starts the read; the next ones go on from the
        // record reached.
        const bool bLu = (m_llNbEnregLu == 0 && nListeOccurrence() == 0) ? clMoteur.bLitPremier(pszFichier, pszRub)
                                                                         : clMoteur.bLitSuivant(pszFichier, pszRub);
        // A failed read, the end of the file and a row that cannot be added all end the reading in
        // the same way, without raising an error.
        if (!bLu || clMoteur.bEnDehors(pszFichier) || !_vxAjouteEnregCourantFichier(piContexte, 0)) {
            clMoteur.bEffaceErreur();
            if (!clTient.bMort()) _FinTimerSQLTable();
            break;
        }
        // Counted after the row is added. Once it is above 0, the next read continues instead of
        // starting from the first record again.
        ++m_llNbEnregLu;
        if (clTient.bMort()) return;
    }
    if (clTient.bMort()) return;
    // The row count and the scroll bar are updated once per tick, not once per record.
    UpdateListeOccurrence(0);
    UpdateGeometryAscenceurV();
    MAJZoneNC();
    // With 20 rows visible and 50 loaded before the tick, the new rows fall below the view and no
    // repaint is needed.
    if (nAvant < nGetNbVisibleMemePartiel()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Loading state

void CChampTable::vSetEtatChargement(int nEtat) {
    // Unknown states and a repeated state are ignored, so the window is reworked on real changes.
    if (nEtat < EC_NON_COMMENCE || nEtat > EC_FINI || nEtat == m_eEtatChargement) return;
    m_eEtatChargement = nEtat;
    _OnModifEtatChargement();
}

void CChampTable::_ChargeIPourEtatChargement() {
    // Loaded once; later state changes just switch the plane of the same window.
    if (m_pclFIEtatChargement) return;
    const wchar_t* pszNom = pszGetNomFIEtatChargement();
    // The table's own window name comes first, the default one when it is empty.
    CTString sNom(*pszNom ? pszNom : s_pszGetNomDefautFIEtatChargement(1));
    auto* pclFI = new CChampFenetreInterne();
    pclFI->SetNomLogiqueFenBase(sNom.pszGet());
    pclFI->SetMode(pclFI->dwGetMode() | CChampFenetreInterne::MODE_UTILITAIRE_CHARGEMENT_TABLE);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    IVM* piVM = piGetVM();
    // The control loads its window and keeps it (released with it).
    pclFI->SetVMChargement(piVM);
    if (!piVM || !pclFI->_bInitFromFenBase(&clErreur)) {
        // A window that cannot be loaded is released; nothing shows.
        pclFI->nRelease();
        return;
    }
    pclFI->SetPosition(0, 0);
    pclFI->SetSize(nGetLargeur(), nGetHauteur());
    m_pclFIEtatChargement = pclFI;
}

void CChampTable::_DechargeIPourEtatChargement() {
    if (!m_pclFIEtatChargement) return;
    // The reference taken at loading is given back, then the pointer is cleared so that the next
    // display loads the window again.
    m_pclFIEtatChargement->nRelease();
    m_pclFIEtatChargement = nullptr;
    m_bAfficheVide = 0;
}

void CChampTable::_OnModifEtatChargement() {
    if (!m_bAvancementVisible || bModeEdition()) return;
    const bool bVide = nListeOccurrence() == 0;
    // 0 shows no window, 1 the loading plane, 2 the plane of a finished and empty table, 3 that of
    // an empty table not yet loaded. Once rows exist, only a loading in progress still shows a
    // plane.
    int nPlan = 0;
    switch (m_eEtatChargement) {
        case EC_NON_COMMENCE: nPlan = bVide ? 3 : 0; break;
        case EC_CHARGEMENT_1:
        case EC_CHARGEMENT_2: nPlan = 1; break;
        default: nPlan = bVide ? 2 : 0; break;
    }
    if (nPlan == 0) {
        _DechargeIPourEtatChargement();
    } else {
        _ChargeIPourEtatChargement();
        // Loading can fail and leave the pointer null; the table then goes on without a plane.
        if (m_pclFIEtatChargement) m_pclFIEtatChargement->ChangePlanActif(nPlan);
        m_bAfficheVide = nPlan == 2 ? 1 : 0;
    }
    // The layout is computed again at the end of the loading, before the repaint below.
    if (m_eEtatChargement == EC_FINI && bVivant()) UpdateGeometry(0, 0);
    if (bVivant()) {
        MAJZoneNC();
        Invalidate(nullptr, 0);
    }
}

void CChampTable::vMajEtatChargementOnChangeOccurrence() {
    if (nListeOccurrence() == 0) return;
    // During a loading the plane stays when rows arrive, unless the empty one is still showing. In
    // the other states the planes stand for an empty table, so the first row removes the window.
    if (m_eEtatChargement == EC_CHARGEMENT_1 || m_eEtatChargement == EC_CHARGEMENT_2) {
        if (m_bAfficheVide) _OnModifEtatChargement();
    } else if (m_pclFIEtatChargement) {
        _DechargeIPourEtatChargement();
    }
}

void CChampTable::SetAvancementVisibleKL(bool bAffiche) {
    m_bAvancementVisible = 1;
    // A request to hide with no window loaded has nothing to undo, and the state stays as it is.
    if (bAffiche || m_pclFIEtatChargement) {
        // Written directly rather than through vSetEtatChargement, which would ignore a state
        // equal to the current one and leave the display unchanged.
        m_eEtatChargement = bAffiche ? EC_CHARGEMENT_1 : EC_FINI;
        _OnModifEtatChargement();
    }
}

// ---------------------------------------------------------------------------
// The browse cache, external walks and the focus

int CChampTable::_vnCalculeNbElementCache(int nVisibles, long nPremierVisible) {
    int n = std::max(nVisibles, 0);
    const long nPremier = std::max(nPremierVisible, 0L);
    // The last visible row, inclusive: 10 rows from row 5 end at row 14.
    const long nDernier = nPremier + n - 1;
    // The automatic-entry row (the last one) holds no record.
    if (n > 0 && _vbSaisieAuto() && m_llLigneVirtuelle < 0 && m_llPosParcours < 0 && nDernier >= llListeOccurrence() - 1)
        --n;
    // Nor does the virtual row.
    if (n > 0 && m_llLigneVirtuelle >= nPremier && m_llLigneVirtuelle <= nDernier) --n;
    // Total lines take up room without holding records. With 10 visible rows, the entry row in
    // view and 2 total lines, 10 - 1 - 2 = 7 records are kept.
    n -= std::max(vnGetNbLigneTotaux(), 0);
    const bool bEnreg = CChampListe::llListeOccurrence() > 0;
    // At least one record is kept while the list has rows, however small the view is; an empty
    // list needs none.
    if (n < 1) n = bEnreg ? 1 : 0;
    return n;
}

bool CChampTable::_vbParcourtExterne_LitSuivant() {
    if (!CChampListe::_vbParcourtExterne_LitSuivant()) return false;
    // A row read by the walk has its display code run when still due.
    if (!bAccesDirect() && !m_bInPCodeAffichage && m_llPosParcours >= 0 && m_llPosParcours < nListeOccurrence()) {
        const long nLigne = static_cast<long>(m_llPosParcours);
        if (_dwGetLigneFlags(nLigne) & STElemListe::AFFICHAGE_A_EXECUTER) {
            // Display code is the application's own and can destroy the table, in which case the
            // walk ends.
            CTientChamp clTient(this);
            _vbExecutePCodeAffichage(static_cast<int64_t>(nLigne), 0u);
            if (clTient.bMort()) return false;
        }
    }
    return true;
}

bool CChampTable::_vbParcourtExterne_LitTotalSuivant() {
    if (!m_pclTotaux || !_bTotauxAutoActifs()) return false;
    // From a total row the walk goes on to the next one; from any other position it starts at the
    // first.
    int64_t n = bEstIndiceTotalAuto(m_llPosParcours) ? m_llPosParcours + 1 : LIGNE_TOTAL_PREMIERE;
    for (; n <= LIGNE_TOTAL_DERNIERE; ++n) {
        // Operations with no visible calculation are passed over, so one call may advance by
        // several numbers.
        if (m_pclTotaux->bCalculVisiblePourOperation(seGetOperationTableFromNumLigne(n))) {
            m_llPosParcours = n;
            return true;
        }
    }
    // Past the last operation.
    m_llPosParcours = LIGNE_TOTAL_DERNIERE + 1;
    return false;
}

void CChampTable::_vDonnePosFocusCacheFichier(long nLigne, unsigned nFlags) {
    // Neither the virtual row nor the automatic-entry row has a record.
    if (nLigne >= 0 && (nLigne == m_llLigneVirtuelle || vbLigneSaisieAuto(nLigne))) nLigne = -1;
    // The base class is still called for those rows, with -1 in place of the row, and the flags
    // unchanged.
    CChampListe::_vDonnePosFocusCacheFichier(nLigne, nFlags);
}

// ---------------------------------------------------------------------------
// Links copied to attributes

void CChampTable::CopieLienNQOuMosaChampVersAttribut(CChamp* pclChamp, CAttributBase* pclAttribut, int nPropriete) {
    // A link supplies the control's value, so an attribute tied to another property receives none.
    if (!pclChamp || !pclAttribut || nPropriete != CAttributBase::PROP_VALEUR) return;
    if (eGetModeAccesDonnees() == TAD_MEMOIRE) return;
    const wchar_t* pszMosa = pclChamp->pszGetLienMosa();
    // The member path takes precedence: a control that has one does not pass on its file link.
    if (pszMosa && *pszMosa) {
        // A member path, always with its leading ':'.
        CTString s;
        if (pszMosa[0] == L':')
            s.Set(pszMosa);
        else
            s.printf(L":%s", pszMosa);
        pclAttribut->SetRubriqueAffichage(s.pszGet());
        return;
    }
    // The link's text ("FILE.ITEM") read as the attribute's own link.
    const CTString sLien(pclChamp->rclGetLienNQ().sGetLien());
    // A control without a link leaves the attribute's present link in place.
    if (sLien.nTaille() > 0) pclAttribut->SetRubriqueAffichage(sLien.pszGet());
}

void CChampTable::vCopieLienNQOuMosaChampVersAttibut(CChamp* pclChamp, CAttributBase* pclAttribut) {
    // The fallback property just keeps a null attribute from being read; the call then returns at
    // its first test.
    CopieLienNQOuMosaChampVersAttribut(pclChamp, pclAttribut,
                                       pclAttribut ? pclAttribut->nGetProprieteAssociee() : CAttributBase::PROP_VALEUR);
}

void CChampTable::vCopieLienNQOuMosaChampVersAttibut(CChamp* pclChamp) {
    int nIndice = -1;
    CAttributBase* pcl = pclChamp ? vpclGetAttributAssocieChamp(pclChamp, CAttributBase::PROP_VALEUR, &nIndice) : nullptr;
    if (pcl) CopieLienNQOuMosaChampVersAttribut(pclChamp, pcl, CAttributBase::PROP_VALEUR);
}

bool CChampTable::_bColonneNonImageSurRubExiste(const wchar_t* pszRubrique, int64_t nLigne) {
    if (!pszRubrique || !*pszRubrique) return false;
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i) {
        CColonneDeTable* pcl = m_tabColonnes[static_cast<size_t>(i)];
        if (!pcl || _bColonneImage(pcl)) continue;
        // The link is asked for the given row, not read once for the whole column, since it may
        // depend on the row.
        const wchar_t* psz = pcl->pszGetRubriqueAffichage(nLigne);
        if (psz && STR_nCompareW(psz, pszRubrique, 0x1) == 0) return true;
    }
    return false;
}

IItemData* CChampTable::piGetNQItemData(const wchar_t* pszRubrique) {
    // A memory table has no current record behind its rows, so it has no item to give.
    if (eGetModeAccesDonnees() == TAD_MEMOIRE || !pszRubrique || !*pszRubrique) return nullptr;
    const wchar_t* pszFichier = pszGetFichierParcouruTable();
    if (!pszFichier || !*pszFichier) return nullptr;
    INQContextExtended* piContexte = pclGetNQContext();
    // In edit mode the control has no context of its own: the browse's.
    if (!piContexte && bModeEdition()) piContexte = rclGetAccesDirect().piGetNQContext();
    if (!piContexte) return nullptr;
    IItemData* pi = piContexte->vpiGetItemData(pszFichier, pszRubrique);
    // An item that the engine does not know is an ordinary null answer here, so the error it left
    // is erased.
    if (!pi) CMoteurNQ(piContexte).bEffaceErreur();
    return pi;
}

IDestRemplissage* CChampTable::vpiGetDestRemplissageFichier() {
    // A browse (mode 1) reads its rows through the columns; a memory copy
    // (mode 2) keeps the list's reading, whose rows keep their positions.
    return eGetModeAccesDonnees() == TAD_ACCES_DIRECT ? vpiGetDestRemplissageMosa() : nullptr;
}
