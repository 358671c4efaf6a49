// Tooltips and point queries of a chart: the tooltip text from its pattern,
// the date-time layout of time-scale tooltips, the tooltip record the chart
// control asks for, and the point information of grInfoPoint.
#include <cwchar>
#include <memory>
#include <string>
#include <utility>

#include "base/abi/IGraphe.h"
#include "base/abi/IInfoLangue.h"
#include "base/abi/InfoBulleGraphe.h"
#include "base/containers/HashBase.h"
#include "base/errors/XError.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/format/MasqueAutoGraphe.h"
#include "charts/series/SerieCategories.h"

namespace {
// Texts of the drawing parameters that hold tooltip patterns.
constexpr int TEXTE_BULLE = 3;
constexpr int TEXTE_BULLE_CATEGORIE = 13;
// Kinds whose tooltip record carries the point's type and size.
bool bTypeAPoints(int eType) { return eType == 2 || eType == 24 || eType == 5; }
constexpr int TYPE_MULTINIVEAU = 36;
constexpr int TYPE_WATERFALL = 35;
constexpr int TYPE_HEATMAP = 37;
// Marks "no colour": each override in bGetInfoTooltip compares against it and, on a match, keeps
// the colour chosen so far.
constexpr uint32_t COULEUR_AUCUNE = 0xFBADC0DE;

// Replaces every occurrence in place, from left to right. The search resumes after the inserted
// text, so a replacement that itself contains the tag is not expanded again and the loop ends.
void Remplace(std::wstring& s, const wchar_t* pszMotif, const std::wstring& sPar) {
    const size_t n = std::wcslen(pszMotif);
    for (size_t i = s.find(pszMotif); i != std::wstring::npos; i = s.find(pszMotif, i + sPar.size()))
        s.replace(i, n, sPar);
}
}  // namespace

// Builds the text in three stages: collect the series and category names, choose a pattern, then
// fill in its tags, the value last. A null psSortie makes the call a no-op; otherwise the output
// is set even when the text ends up empty.
void Graphe::FormateBulle(bool bModeCategorie, int nSerie, int nCategorie, double dValeur, CTString* psSortie) const {
    if (psSortie == nullptr) return;
    // In category mode the series name stays empty, so series tags in a pattern simply disappear.
    // A null label is treated as an empty one.
    const wchar_t* pszSerie = bModeCategorie ? L"" : m_clData.pszGetLabelSerie(nSerie);
    std::wstring sSerie = pszSerie ? pszSerie : L"";
    const wchar_t* pszCategorie = pszGetLabelCategorie(nCategorie);
    std::wstring sCategorie = pszCategorie ? pszCategorie : L"";
    // On a time scale of several levels the category's date-time is written
    // with the tooltip layout (the levels exist from the module's version 23).
    const CSerieCategories* pclCategories = m_clData.pclGetCategories();
    CDateTimeBase clDate{};
    if (bEchelleTemporelle() && nGetNbNiveauEchelleTemporelle() > 1 && pclCategories != nullptr &&
        pclCategories->bGetDateCategorie(nCategorie, &clDate)) {
        // The date travels through a compact digit string that the mask parses with the second
        // layout and writes with the first. If no mask can be made, the category keeps its
        // ordinary label.
        const CTString sFormat = cszGetFormatBulleDateHeure(stGetInfoMasques().piInfoLangue);
        std::unique_ptr<CMasqueDateHeure> pclMasque(
            CMasque::pclGetNewMasqueDate(sFormat.pszGet() ? sFormat.pszGet() : L"", L"AAAAMMJJHHmmSSCCC"));
        if (pclMasque) {
            // The compact layout takes 17 characters (4+2+2 for the date, 2+2+2+3 for the time),
            // plus the terminator.
            wchar_t szDate[18];
            clDate.VersChaine(szDate, 18);
            CTString sDate;
            pclMasque->Formate(szDate, &sDate, nullptr);
            sCategorie = sDate.pszGet() ? sDate.pszGet() : L"";
        }
    }
    // A support of version 7 or more may leave the category out.
    ISupportDessinGraphe* piSupport = m_clParamDessin.piGetSupportDessin();
    // The version is tested before vbIgnoreCategorieDansBulle, so an older support never receives
    // that call. Category tooltips skip the question and keep their category.
    if (!bModeCategorie && piSupport != nullptr && piSupport->vnGetVersion() >= 7 &&
        piSupport->vbIgnoreCategorieDansBulle())
        sCategorie.clear();
    // The pattern: the series set's own tooltip of the point, else the
    // parameters' pattern of the mode.
    const wchar_t* pszMotif = m_clData.pszGetBulle(nSerie, nCategorie);
    if (pszMotif == nullptr || pszMotif[0] == 0)
        pszMotif = m_clParamDessin.pszGetTexte(bModeCategorie ? TEXTE_BULLE_CATEGORIE : TEXTE_BULLE);
    std::wstring s;
    if (pszMotif != nullptr && pszMotif[0] != 0) {
        s = pszMotif;
        // Both spellings of each tag are accepted and may be mixed in one pattern.
        Remplace(s, L"[%SERIE%]", sSerie);
        Remplace(s, L"[%SERIES%]", sSerie);
        Remplace(s, L"[%CATEGORIE%]", sCategorie);
        Remplace(s, L"[%CATEGORY%]", sCategorie);
    } else if (bModeCategorie) {
        // The default pattern serves only when there is a category to put in it. Without a
        // category the text is empty; without a default pattern it is the bare category.
        const wchar_t* pszDefaut = vcszGetFormatBulleCategorieDefaut();
        if (pszDefaut != nullptr && pszDefaut[0] != 0 && !sCategorie.empty()) {
            s = pszDefaut;
            Remplace(s, L"[%CATEGORIE%]", sCategorie);
            Remplace(s, L"[%CATEGORY%]", sCategorie);
        } else {
            s = sCategorie;
        }
    } else {
        // Category, line break, series, " = ", value.
        s = sCategorie;
        // Separators are added only after a part that exists: "Jan" and "Sales" give "Jan", a line
        // break, then "Sales = [%VALEUR%]", while two empty names leave the value tag alone.
        if (!sCategorie.empty()) s += L"\r\n";
        s += sSerie;
        if (!sSerie.empty()) s += L" = ";
        s += L"[%VALEUR%]";
    }
    // A point's tooltip formats its value even when it is 0; in category mode a value of 0 skips
    // this step.
    if (!bModeCategorie || dValeur != 0) {
        CTString sValeur;
        ConstruitEtFormateValeurDirect(dValeur, &sValeur, GRF_TEXTE_MASQUE_VALEURS, -1);
        const std::wstring sTexteValeur = sValeur.pszGet() ? sValeur.pszGet() : L"";
        Remplace(s, L"[%VALEUR%]", sTexteValeur);
        Remplace(s, L"[%VALUE%]", sTexteValeur);
    }
    psSortie->Set(s.c_str());
}

// The chart's own mask takes precedence over the language's date and time masks. The type of the
// category source then decides whether the date part, the time part or both are returned.
CTString Graphe::cszGetFormatBulleDateHeure(IInfoLangue* piLangue) const {
    const wchar_t* pszMasqueGraphe = m_clParamDessin.pszGetTexte(GRF_TEXTE_MASQUE_DATEHEURE);
    const bool bMasqueGraphe = pszMasqueGraphe != nullptr && pszMasqueGraphe[0] != 0;
    std::wstring sDate, sHeure;
    if (bMasqueGraphe) {
        sDate = sHeure = pszMasqueGraphe;
    } else if (piLangue != nullptr) {
        const STInfoLangueDate* pstDate = piLangue->pstGetInfoDate();
        const STInfoLangueHeure* pstHeure = piLangue->pstGetInfoHeure();
        if (pstDate && pstDate->pszMasqueDate) sDate = pstDate->pszMasqueDate;
        if (pstHeure && pstHeure->pszMasqueHeure) sHeure = pstHeure->pszMasqueHeure;
    }
    const CSerieCategories* pclCategories = m_clData.pclGetCategories();
    const int eSource = pclCategories ? const_cast<CSerieCategories*>(pclCategories)->wGetTypeSource() : 0;
    if (eSource == 128 || eSource == 24) return CTString(sDate.c_str());
    if (eSource == 129 || eSource == 25) return CTString(sHeure.c_str());
    // Date and time. The chart's own date-time mask already is one layout:
    // doubling it would write the minutes as a second date (its "MM"
    // becoming minutes).
    if (bMasqueGraphe) return CTString(pszMasqueGraphe);
    // Minutes are "m" in a date-time layout (M is the month).
    for (wchar_t& c : sHeure)
        if (c == L'M') c = L'm';
    // For example "JJ/MM/AAAA" and "HH:MM" join as "JJ/MM/AAAA HH:mm".
    return CTString((sDate + L" " + sHeure).c_str());
}

// Searches for what lies under the position, then fills the record, with later colour choices
// overriding earlier ones. The search updates the hit stored in the chart, so this is not a pure
// query. When tooltips are off it returns false and leaves the record untouched.
bool Graphe::bGetInfoTooltip(int x, int y, STInfoBulleGraphe& stInfo, int nFiltreSerie) {
    const STGrapheInfoDivers& stDivers = m_clParamDessin.stDivers;
    if (stDivers.bBulles == 0) return false;
    if (stDivers.bHorizontalCategorie == 0) std::swap(x, y);
    // The stored hit and label are reset before the search because they are read after it, and a
    // result from an earlier query must not show through.
    SetInfoXY(-1, -1);
    SetLabelInfo(nullptr);
    _vMiseAJourInfoXY(x, y, nFiltreSerie);
    // A filter series replaces the series found by the search; -1 means no filter.
    int nSerie = nFiltreSerie != -1 ? nFiltreSerie : m_nSerieInfo;
    int nCategorie = m_nCategorieInfo;
    if (nCategorie == -1) nCategorie = vnGetCategorieFromScreen(x, y);
    stInfo.nSerie = nSerie;
    stInfo.nCategorie = nCategorie;
    IPaletteCouleurGraphe* piPalette = piGetPaletteCouleur(PROVENANCE_DESSIN);
    // With a single series the colour follows the category, so category 3 asks for colour 3 rather
    // than that of the series.
    const int nSerieCouleur = vbGrapheAUneSerie() && nCategorie >= 0 ? nCategorie : nSerie;
    uint32_t cr = _vcrGetCouleurSerie(nSerieCouleur);
    const int eType = stDivers.eType;
    // Fields added to the record over time are written only if the caller's nVersion covers them:
    // 2 for the point type and size, 3 for the category text, 4 for the border colour.
    if (bTypeAPoints(eType) && nSerie >= 0 && stInfo.nVersion >= 2) {
        stInfo.eTypePoint = m_clData.eGetTypePoint(nSerie, nCategorie);
        const int nTaille = m_clData.nGetTaillePoint(nSerie, nCategorie);
        const int nEpaisseur = m_clData.nGetEpaisseurTraitSerie(nSerie);
        // The reported size is never below the line width: size 3 on a line of width 5 gives 5.
        stInfo.nTaillePoint = nTaille > nEpaisseur ? nTaille : nEpaisseur;
    }
    if (eType == TYPE_MULTINIVEAU) {
        const wchar_t* pszLabel = m_sLabelInfo.pszGet();
        if (pszLabel != nullptr && pszLabel[0] != 0) {
            const int c = m_clData.nGetIndiceCategorie(pszLabel);
            CSerieCategories* pclCategories = m_clData.pclGetCategories();
            if (c >= 0 && pclCategories != nullptr) {
                const uint32_t crCategorie = pclCategories->crGetCouleurCategorie(c);
                if (crCategorie != COULEUR_AUCUNE) cr = crCategorie;
            }
            if (nCategorie == -1) {
                // With no category number, the label's hash serves as one, so the item can still
                // be identified. The cast may make it negative.
                nCategorie = static_cast<int>(dwHashValT(pszLabel));
                stInfo.nCategorie = nCategorie;
            }
        }
    } else if (eType == TYPE_WATERFALL) {
        const uint32_t crW = vcrGetCouleurCategorieWaterfall(nCategorie);
        if (crW != COULEUR_AUCUNE) cr = crW;
    } else if (eType == TYPE_HEATMAP) {
        double d = 0;
        if (vbGetValeur(nSerie, nCategorie, &d)) {
            const uint32_t crH = vcrGetCouleurDonneeHeatMap(d);
            if (crH != COULEUR_AUCUNE) cr = crH;
        }
    }
    if (nSerie >= 0 && nCategorie >= 0) {
        // The point's own colour comes last and therefore wins over the series, category,
        // waterfall and heat-map colours.
        const uint32_t crPoint = m_clData.crGetCouleurPoint(piPalette, nSerie, nCategorie, true, nSerie);
        if (crPoint != COULEUR_AUCUNE) cr = crPoint;
    }
    stInfo.crCouleur = cr;
    if (stInfo.nVersion >= 3 && stInfo.psTexteCategorie != nullptr)
        FormateBulle(true, nSerie, nCategorie, vdGetValeurGlobaleCategorie(nCategorie), stInfo.psTexteCategorie);
    if (stInfo.nVersion >= 4) stInfo.crCouleurBordure = m_clData.crGetCouleurBordurePoint(nSerie, nCategorie);
    // Several series drawn as one item: the item's number.
    if (vnGetPasSerie(nSerie) > 1) stInfo.nSerie = nGetNumSerieVirtuel(nSerie);
    // The text is emptied before _vbUpdateToolTip runs, and that call comes after the other fields
    // are filled.
    if (stInfo.psTexte != nullptr) stInfo.psTexte->Vide();
    _vbUpdateToolTip(stInfo);
    // One known number is enough: series -1 with category 2 still returns true.
    return !(stInfo.nSerie == -1 && stInfo.nCategorie == -1);
}

// Special numbers are tested before eInfo: series -10001 and -10002 ask for axis bounds,
// categories -20001 and -20002 for a series' minimum and maximum Y. For the axis bounds eInfo is
// not examined at all.
bool Graphe::bGetInfoPointSerie(int eInfo, int eProvenance, int nSerie, int nCategorie, CAny* pclSortie,
                                CXError* pclErreur) {
    // Always returns false, so a caller can report and leave in one statement. A null pclErreur
    // drops the details but not the failure.
    const auto echec = [&](unsigned nCode, int nArgument, bool bArgument) {
        if (pclErreur != nullptr) {
            const _CXErrorModule6 clErreur = bArgument ? _CXErrorModule6(nCode, nArgument) : _CXErrorModule6(nCode);
            pclErreur->Copy(clErreur);
        }
        return false;
    };
    bool bTrouve = false;
    if (nSerie == -10001) {
        bTrouve = _vbGetBorneXAxe(nSerie, nCategorie, pclSortie);
    } else if (nSerie == -10002) {
        bTrouve = _vbGetBorneYAxe(nSerie, nCategorie, pclSortie);
    } else if (nCategorie == -20001 || nCategorie == -20002) {
        // The minimum and maximum are looked up for Y only, so a request for X is refused here.
        if (eInfo == 1) return echec(GRFERR_INFO_INDISPONIBLE, 0, false);
        bTrouve = nCategorie == -20001 ? _vbGetMinYSerie(nSerie, pclSortie) : _vbGetMaxYSerie(nSerie, pclSortie);
    } else if (eInfo == 0) {
        // Provenance 1 is passed on as 2; other values go through unchanged.
        bTrouve = _vbGetInfoPointSerieY(nSerie, nCategorie, pclSortie, eProvenance == 1 ? 2 : eProvenance);
    } else if (eInfo == 1) {
        bTrouve = _vbGetInfoPointSerieX(nSerie, nCategorie, pclSortie);
    } else {
        return echec(GRFERR_ELEMENT, eInfo, true);
    }
    // A failed lookup gives the same error whichever branch made it.
    if (!bTrouve) return echec(GRFERR_INFO_INDISPONIBLE, 0, false);
    return true;
}
