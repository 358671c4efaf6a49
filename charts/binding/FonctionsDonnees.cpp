// The chart language functions of data, series and categories: each finds
// its series set operation and reports a failure in its own way (raised at
// once, left as the chart's pending error, or through the protocol after
// the call; the words are in CGRF's declaration).
#include <cmath>
#include <cstdint>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"
#include "charts/series/Data.h"
#include "base/abi/IGraphe.h"

namespace {

// Carries out the chart language's calls on series, categories, points and tooltips by passing
// them to the chart, its series set or its parameters. Most setters take the series palette and
// the chart type along with the series number, and send the answer to a helper that turns a
// refusal into the chart's pending error. Sources and computed series share one structure, which
// the series set reads to fill a series or the category labels. Tooltip options and the chart-wide
// smoothing are written to the requested parameters instead. Numbers such as -1 select a special
// target or mode, and their meaning changes from one function to the next.
constexpr uint32_t kCOULEUR_AUCUNE = 0xFBADC0DE;
constexpr uint32_t kCOULEUR_AUTOMATIQUE = 0xFF000001;

IPaletteCouleurGraphe* piPalette(Graphe& clGraphe) { return clGraphe.piGetPaletteCouleur(PROVENANCE_SERIE); }

// A refusal of the series set: the chart's pending 60004.
void Refus(Graphe& clGraphe, bool bFait) {
    // Success writes nothing, so an error already pending survives a later call that works.
    if (!bFait) clGraphe.SetErreur(GRF_CODE_SERIES);
}

}  // namespace

// ---- Values ----

void CGRF::_grAjouteDonnee(Graphe& clGraphe, int nSerie, double dValeur) {
    // Series are numbered from 1. Zero and negative numbers are raised at once, before the series
    // set is touched.
    if (nSerie <= 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return;
    }
    Refus(clGraphe, clGraphe.clGetData().bAddValeur(piPalette(clGraphe), nSerie, dValeur, clGraphe.eGetTypeGraphe()));
}

// This form writes at a given category, where the one above adds a value without naming one. The
// category is passed on unchecked, and a refusal becomes the pending error.
void CGRF::_grAjouteDonnee(Graphe& clGraphe, int nSerie, int nCategorie, double dValeur) {
    if (nSerie < 1) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return;
    }
    Refus(clGraphe, clGraphe.clGetData().bSetValeur(piPalette(clGraphe), nSerie, nCategorie, dValeur,
                                                    clGraphe.eGetTypeGraphe()));
}

double CGRF::_grRecupereDonnee(Graphe& clGraphe, int nSerie, int nCategorie) {
    if (nSerie == 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return 0;
    }
    double d = 0;
    // A point that cannot be read gives 0, so the caller cannot tell it from a stored zero. Only
    // series 0 is raised as an error; other numbers are left to the chart's lookup.
    return clGraphe.bGetValeur(nSerie, nCategorie, &d) ? d : 0;
}

void CGRF::_grIncrementeDonnee(Graphe& clGraphe, int nSerie, int nCategorie, double dValeur) {
    if (nSerie <= 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return;
    }
    Refus(clGraphe, clGraphe.clGetData().bIncValeur(piPalette(clGraphe), nSerie, nCategorie, dValeur,
                                                    clGraphe.eGetTypeGraphe()));
}

void CGRF::_grAjouteDonneeTemporelle(Graphe& clGraphe, int nSerie, CAny* pclDate, double dValeur) {
    // A missing date ends the call without any error.
    if (!pclDate) return;
    const CAny clCopie(*pclDate);
    // The date is first turned into a category number, created if needed, and the value is then
    // stored as for a plain category. A negative number means there is no category to write to,
    // and the call ends quietly.
    const int c = clGraphe.nGetOrCreateCategorieTemps(clCopie);
    if (c < 0) return;
    Refus(clGraphe, clGraphe.clGetData().bSetValeur(piPalette(clGraphe), nSerie, c, dValeur, clGraphe.eGetTypeGraphe()));
}

// ---- Removal ----

void CGRF::_grSupprimeSerie(Graphe& clGraphe) { clGraphe.SupprimeDonnees(); }

void CGRF::_grSupprimeSerie(Graphe& clGraphe, int nSerie) {
    // Here -1 empties the data of the whole chart and -2 removes it, as the form without a number
    // does. Other values are taken as the number of one series.
    if (nSerie == -1)
        clGraphe.VideDonnees();
    else if (nSerie == -2)
        clGraphe.SupprimeDonnees();
    else
        clGraphe.SupprimeSerie(nSerie);
}

// In this form -1 and -2 are not special series numbers: anything below 1 is an error. The mode
// makes the choice instead, so series 5 with mode -1 is emptied, and with another mode it is
// removed.
void CGRF::_grSupprimeSerie(Graphe& clGraphe, int nSerie, int nMode) {
    if (nSerie < 1) {
        // Left on the module's error object, with the number as its argument.
        if (CXError* pclErreur = pclGetError()) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_SUPPRIME_SERIE, nSerie);
        return;
    }
    if (nMode == -1)
        clGraphe.VideSerie(nSerie);
    else
        clGraphe.SupprimeSerie(nSerie);
}

// ---- Sources ----

int CGRF::__grSerieSource(Graphe& clGraphe, int nSerie, int eGenre, int nFixes) {
    // The unsigned cast lets one comparison reject both ends: -1 becomes a very large number and
    // fails like 6 does. Kind 7, used for computed series, therefore cannot be asked for here.
    if (static_cast<unsigned>(eGenre) > 5u) {
        RaiseError(&gstMyModuleInfo6, GRFERR_ELEMENT, eGenre);
        return 0;
    }
    STKLAppel* pstAppel = pstGetAppel();
    IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
    if (piVM) clGraphe.DupliqueVM(piVM);
    // The texts follow the fixed arguments: the call's argument count is in
    // its record (a syntax that reads its further arguments itself).
    const int nNbArguments = pstAppel ? static_cast<int>(pstAppel->nValeur) : 0;
    // The source structure only points into these strings, so they must live until the series set
    // has been called.
    CXYString<wchar_t> asTexte[3];
    auto bTexte = [&](int nArgument, CXYString<wchar_t>& s) {
        // An argument beyond the call's count is an omitted option, not an error. A non-null piVM
        // also guarantees that pstAppel is non-null for the read below.
        if (!piVM || nArgument > nNbArguments) return false;
        CAny clValeur;
        // Reading errors go to this local object and are dropped, so an unreadable argument counts
        // as omitted.
        CXError clLecture(&gstMyModuleInfo6);
        if (!piVM->bLitArgument(nArgument, pstAppel->nSlotResultat, &clValeur, &clLecture)) return false;
        // The value as a text, whatever its type.
        return clValeur.__nFillString(s, nullptr) < 100;
    };
    stSERIESOURCEINFO stSource{};
    stSource.eSource = eGenre;
    stSource.pclGraphe = &clGraphe;
    // An omitted text leaves the pointer null, while a given but empty one becomes an empty
    // string, so the series set can tell them apart. With three fixed arguments the first text is
    // argument 4.
    if (bTexte(nFixes + 1, asTexte[0])) stSource.pszParam1 = asTexte[0].pszGet() ? asTexte[0].pszGet() : L"";
    // Kind 2 takes up to three texts, kind 3 up to two, and the other kinds one. With nFixes at 3,
    // kind 2 reads arguments 4, 5 and 6.
    if (eGenre == 2) {
        if (bTexte(nFixes + 2, asTexte[1])) stSource.pszParam2 = asTexte[1].pszGet() ? asTexte[1].pszGet() : L"";
        if (bTexte(nFixes + 3, asTexte[2])) stSource.pszParam3 = asTexte[2].pszGet() ? asTexte[2].pszGet() : L"";
    } else if (eGenre == 3) {
        if (bTexte(nFixes + 2, asTexte[1])) stSource.pszParam2 = asTexte[1].pszGet() ? asTexte[1].pszGet() : L"";
    }
    int nCode = GRF_PAS_D_ERREUR;
    if (clGraphe.clGetData().bSetSerieSource(piPalette(clGraphe), nSerie, &stSource, clGraphe.eGetTypeGraphe(), &nCode))
        return 1;
    // A refusal that sets no code is reported only by the 0 returned; one with a code is also
    // raised.
    if (nCode == GRF_PAS_D_ERREUR) return 0;
    // A source the engine refused names the engine's reason after ours.
    const wchar_t* pszMoteur = clGraphe.pszGetMessageMoteur();
    if (nCode == GRFERR_FICHIER_SOURCE && pszMoteur && *pszMoteur) {
        CXError clErreur(&gstMyModuleInfo6);
        clErreur.SetUserError(&gstMyModuleInfo6, static_cast<unsigned>(nCode));
        clErreur.AddUserMessageNoFormat(pszMoteur);
        RaiseErrorCopy(&clErreur);
        return 0;
    }
    RaiseError(&gstMyModuleInfo6, static_cast<unsigned>(nCode));
    return 0;
}

// The 3 counts the arguments before the texts: chart, series and kind.
int CGRF::_grSerieSource(Graphe& clGraphe, int nSerie, int eGenre) { return __grSerieSource(clGraphe, nSerie, eGenre, 3); }

// There is no series argument, so the texts start one place earlier, at argument 3. Series -1
// stands for the category labels, here and in the automatic update functions.
int CGRF::_grSourceEtiquetteCategorie(Graphe& clGraphe, int eGenre) { return __grSerieSource(clGraphe, -1, eGenre, 2); }

int CGRF::_grSerieMAJAutomatique(Graphe& clGraphe, int nSerie) {
    return clGraphe.clGetData().bGetRecalculAuto(nSerie) ? 1 : 0;
}

void CGRF::_grSerieMAJAutomatique(Graphe& clGraphe, int nSerie, int bActif) {
    // A refusal goes through the protocol here, not to the pending error as in most setters.
    if (!clGraphe.clGetData().bSetRecalculAuto(piPalette(clGraphe), nSerie, bActif != 0, clGraphe.eGetTypeGraphe()))
        AppliqueProtocole(&clGraphe);
}

int CGRF::_grMAJAutomatiqueEtiquetteCategor(Graphe& clGraphe) { return _grSerieMAJAutomatique(clGraphe, -1); }

void CGRF::_grMAJAutomatiqueEtiquetteCategor(Graphe& clGraphe, int bActif) {
    _grSerieMAJAutomatique(clGraphe, -1, bActif);
}

// ---- Labels and colours ----

void CGRF::_grEtiquetteSerie(Graphe& clGraphe, int nSerie, const wchar_t* pszLabel) {
    Refus(clGraphe, clGraphe.clGetData().bSetLabelSerie(piPalette(clGraphe), nSerie, pszLabel, clGraphe.eGetTypeGraphe()));
}

void CGRF::_grEtiquetteCategorie(Graphe& clGraphe, int nCategorie, CAny* pclValeur) {
    // A null value is passed on as a default-built one, so the chart still receives the call.
    const CAny clCopie = pclValeur ? CAny(*pclValeur) : CAny();
    clGraphe.SetLabelCategorie(nCategorie, clCopie);
}

CAny CGRF::_grEtiquetteCategorie(Graphe& clGraphe, int nCategorie) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    const wchar_t* psz = clGraphe.pszGetLabelCategorie(nCategorie);
    // A category without a label reads as an empty text.
    cl.SetValueFromUNICODE(psz ? psz : L"");
    return cl;
}

void CGRF::_grCouleurSerie(Graphe& clGraphe, int nSerie, int nCouleur) {
    Refus(clGraphe, clGraphe.clGetData().bSetCouleurSerie(piPalette(clGraphe), nSerie, static_cast<uint32_t>(nCouleur),
                                                          clGraphe.eGetTypeGraphe()));
}

// Only this function translates the special colours; the series and point functions hand their
// numbers over as they are.
void CGRF::_grCouleurCategorie(Graphe& clGraphe, int nCategorie, int nCouleur) {
    uint32_t cr = static_cast<uint32_t>(nCouleur);
    // The default and the automatic colour leave the category without one.
    if (nCouleur == -3 || cr == kCOULEUR_AUTOMATIQUE) cr = kCOULEUR_AUCUNE;
    Refus(clGraphe, clGraphe.clGetData().bSetCouleurCategorie(nCategorie, cr));
}

void CGRF::_grCouleurPoint(Graphe& clGraphe, int nSerie, int nCategorie, int nFond, int nBordure) {
    CData& clData = clGraphe.clGetData();
    // The two colours are independent: the border is set even if the fill was refused, and its
    // success does not clear the pending error left by the fill.
    Refus(clGraphe, clData.bSetCouleurPoint(nSerie, nCategorie, static_cast<uint32_t>(nFond)));
    Refus(clGraphe, clData.bSetCouleurBordurePoint(nSerie, nCategorie, static_cast<uint32_t>(nBordure)));
}

void CGRF::_grOpaciteSerie(Graphe& clGraphe, int nSerie, int nPourcent) {
    // Turns a percentage into an alpha from 0 to 255, dropping the fraction: 50 gives 127.5, then
    // 127, and 100 gives 255. Only the low byte is kept, so 101 gives 257 and then 1.
    const double d = static_cast<double>(nPourcent) / 100.0 * 255.0;
    const int nAlpha = static_cast<int>(static_cast<int64_t>(d) & 0xFF);
    clGraphe.clGetData().bSetOpaciteSerie(piPalette(clGraphe), nSerie, nAlpha, clGraphe.eGetTypeGraphe());
}

// ---- Kinds, points and lines ----

void CGRF::_grTypeSerie(Graphe& clGraphe, int nSerie, int eTypeSerie, CAny* pclParametre) {
    // Types from 41 up are calculations, not drawing types. Type 41 becomes a source of kind 7
    // with 41 as its calculation, and the series itself is then given type 2.
    if (eTypeSerie >= 41) {
        // A computed series: its source computes it from the other series.
        double dParametre = 0;
        if (pclParametre) {
            CAny clCopie(*pclParametre);
            // A parameter that does not convert to a real leaves the calculation with 0.
            if (clCopie.__nCastTo(ANYTYPE_KLR8, nullptr, 0) < 100) clCopie.nGetREAL(&dParametre);
        }
        stSERIESOURCEINFO stSource{};
        stSource.eSource = 7;
        stSource.pclGraphe = &clGraphe;
        stSource.eTypeCalcul = eTypeSerie;
        stSource.dParamCalcul = dParametre;
        int nCode = GRF_PAS_D_ERREUR;
        clGraphe.clGetData().bSetSerieSource(piPalette(clGraphe), nSerie, &stSource, clGraphe.eGetTypeGraphe(), &nCode);
        if (nCode != GRF_PAS_D_ERREUR) RaiseError(&gstMyModuleInfo6, static_cast<unsigned>(nCode));
        eTypeSerie = 2;
    }
    Refus(clGraphe, clGraphe.clGetData().bSetTypeSerie(piPalette(clGraphe), nSerie, eTypeSerie, clGraphe.eGetTypeGraphe()));
}

void CGRF::_grSerieAxeSecondaire(Graphe& clGraphe, int nSerie, int bActif) {
    // Clears the pending error first, because success would not; what is pending afterwards comes
    // from this call alone.
    clGraphe.SetErreur(GRF_CODE_AUCUN);
    Refus(clGraphe, clGraphe.clGetData().bSetAxeSecondaireSerie(piPalette(clGraphe), nSerie, bActif != 0,
                                                                clGraphe.eGetTypeGraphe()));
}

void CGRF::_grTypePointSerie(Graphe& clGraphe, int nSerie, int eTypePoint) {
    Refus(clGraphe, clGraphe.clGetData().bSetTypePointSerie(piPalette(clGraphe), nSerie, eTypePoint,
                                                            clGraphe.eGetTypeGraphe()));
}

void CGRF::_grTypePoint(Graphe& clGraphe, int nCategorie, int eTypePoint) {
    // The form without a series passes -1 in place of its number to the same operation.
    Refus(clGraphe, clGraphe.clGetData().bSetTypePoint(-1, nCategorie, eTypePoint));
}

void CGRF::_grTypePoint(Graphe& clGraphe, int nSerie, int nCategorie, int eTypePoint) {
    Refus(clGraphe, clGraphe.clGetData().bSetTypePoint(nSerie, nCategorie, eTypePoint));
}

void CGRF::_grTypeTraitSerie(Graphe& clGraphe, int nSerie, int eStyle) {
    // Styles 2, 3 and 4 become line types 1, 2 and 3; any other style falls back to 0.
    const int eTrait = (eStyle >= 2 && eStyle <= 4) ? eStyle - 1 : 0;
    clGraphe.clGetData().bSetTypeTraitSerie(piPalette(clGraphe), nSerie, eTrait, clGraphe.eGetTypeGraphe());
}

void CGRF::_grTaillePoint(Graphe& clGraphe, int nSerie, int nCategorie, int nTaille) {
    clGraphe.SetTaillePt(nSerie, nCategorie, nTaille);
}

int CGRF::_grEpaisseurTrait(Graphe& clGraphe, int nSerie) { return clGraphe.nGetEpaisseurTraitSerie(nSerie); }

void CGRF::_grEpaisseurTrait(Graphe& clGraphe, int nSerie, int nEpaisseur) {
    // A negative width is refused before the series set is called, but 0 is passed on. Both
    // failures here are raised at once, not left pending.
    if (nEpaisseur < 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_EPAISSEUR);
        return;
    }
    if (!clGraphe.clGetData().bSetEpaisseurTraitSerie(piPalette(clGraphe), nSerie, nEpaisseur, clGraphe.eGetTypeGraphe()))
        RaiseError(&gstMyModuleInfo6, GRFERR_REFUS_SERIES);
}

void CGRF::_grLissage(Graphe& clGraphe, int bActif) {
    clGraphe.clGetParamDemande().stDivers.bLissage = bActif;
    // Every series follows the chart's setting again.
    CData& clData = clGraphe.clGetData();
    // Slots can be empty, so the loop covers numbers 1 to the slot count inclusive and skips those
    // without a series. The -1 drops a series' own smoothing choice.
    const int nNb = clData.nGetNbSlots();
    for (int n = 1; n <= nNb; ++n)
        if (clData.bExisteSerie(n)) clData.bSetLissageSerie(piPalette(clGraphe), n, -1, clGraphe.eGetTypeGraphe());
}

// Gives one series its own setting, which lasts until the chart-wide form above resets it.
void CGRF::_grLissage(Graphe& clGraphe, int nSerie, int bActif) {
    clGraphe.clGetData().bSetLissageSerie(piPalette(clGraphe), nSerie, bActif, clGraphe.eGetTypeGraphe());
}

// ---- Tooltips ----

void CGRF::_grBulle(Graphe& clGraphe, int nSerie, int nCategorie, const wchar_t* pszBulle) {
    Refus(clGraphe, clGraphe.clGetData().bSetBulle(nSerie, nCategorie, pszBulle));
}

void CGRF::_grBulle(Graphe& clGraphe, int eOption, CAny* pclValeur) {
    CParamGraphe& clParam = clGraphe.clGetParamDemande();
    if (eOption == 0) {
        // 0 when the value does not convert to a boolean.
        int b = 0;
        if (pclValeur) {
            CAny clCopie(*pclValeur);
            int n = 0;
            // Both the conversion and the read must answer below 100, the limit under which this
            // code accepts a result.
            if (clCopie.__nCastTo(ANYTYPE_KLBOOL, nullptr, 1) < 100 && clCopie.nGetI4(&n) < 100) b = n;
        }
        clParam.stDivers.bBulles = b != 0 ? 1 : 0;
        return;
    }
    // A negative index marks an option that has no text. The check comes before any write, so an
    // unknown option leaves the parameters as they were.
    if (CParamGraphe::s_nTexteFormatBulle(eOption) < 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_BULLE);
        return;
    }
    CXYString<wchar_t> s;
    // A null value stores an empty format.
    if (pclValeur) pclValeur->__nFillString(s, nullptr);
    clParam.SetFormatBulle(eOption, s.pszGet() ? s.pszGet() : L"");
}

CAny CGRF::_grBulle(Graphe& clGraphe, int eOption) {
    // Reads the drawing parameters, whereas the setter above writes the requested ones.
    const CParamGraphe& clParam = clGraphe.clGetParamDessin();
    CAny cl;
    if (eOption == 0) {
        cl.__SetType(ANYTYPE_KLI4);
        const int n = clParam.stDivers.bBulles;
        cl.SetValue(&n);
        return cl;
    }
    if (CParamGraphe::s_nTexteFormatBulle(eOption) < 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_BULLE);
        // After the error the value goes back with no type set.
        return cl;
    }
    const wchar_t* psz = clParam.pszGetFormatBulle(eOption);
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz ? psz : L"");
    return cl;
}
