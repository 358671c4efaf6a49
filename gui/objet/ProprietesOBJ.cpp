// The property path of objects with code: reading and writing by number
// through gTabProp, the accessors the base implements, the not-available
// pair and the copy of a property the program did not change.
#include <cwchar>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/objet/NiveauPile.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Clears the reference flag (0x400) of a value, keeping its Null flag.
void EffaceFlagReference(CAny* pcl) {
    // Nullness is read before EffaceFlags and put back after it, so a property that reads as NULL
    // still reads as NULL once the reference flag is gone.
    const bool bNull = pcl->bIsNull();
    pcl->EffaceFlags();
    if (bNull) pcl->SetNull();
}
}  // namespace

// ---------------------------------------------------------------------------
// Stack level adapter

void CIPileOBJPourProp::vEmpileEntier(int n) { SetCAnyEntier(m_pclResultat, n); }
// These pushes write to the CAny given at construction, which lets xGet_PropValeur reuse
// vxGetPropIPile_Valeur instead of needing a second way to read Valeur.
void CIPileOBJPourProp::vEmpileBooleen(bool b) { SetCAnyBooleen(m_pclResultat, b); }
void CIPileOBJPourProp::vEmpileAny(const CAny& clValeur) { clValeur.Duplique(m_pclResultat); }

// ---------------------------------------------------------------------------
// The path

void CObjetAPCodeOBJ::xGetPropriete(int nPropriete, CAny* pclResultat) {
    // The range test must come before the table is indexed. A number such as -1 or 382 throws the
    // same exception as the not-available pair, so callers handle both cases in one catch.
    if (!bProprieteValide(nPropriete)) throw CXPropNomImplemente();
    // Each accessor receives its own table entry. Where the accessor is virtual, the call through
    // the member pointer reaches the override of the derived class.
    const STProp& st = gTabProp[nPropriete];
    (this->*st.pfnGet)(pclResultat, &st);
}

void CObjetAPCodeOBJ::xSetPropriete(int nPropriete, const CAny& clValeur) {
    // Same gate as for reading: an invalid number throws before any setter runs.
    if (!bProprieteValide(nPropriete)) throw CXPropNomImplemente();
    const STProp& st = gTabProp[nPropriete];
    (this->*st.pfnSet)(clValeur, &st);
}

namespace {
// Errors 10020 / 10021 for Valeur, 10017 for any other property.
void ErreurNonImplemente(CObjetAPCodeOBJ* pcl, int nPropriete, bool bEcriture, CXError* pclErreur) {
    // A null pclErreur means the caller only wants the boolean result, so no names are fetched.
    if (!pclErreur) return;
    const CTString sType = pcl->clGetNomType();
    // Valeur has separate messages for reading and writing, and they take the object name and its
    // type. The general message takes the property name first, so the argument order differs
    // between the two calls.
    if (nPropriete == 1) {
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), bEcriture ? OBJERR_VALEUR_ECRITURE : OBJERR_VALEUR_LECTURE,
                                pcl->pszGetName(), sType.pszGet());
        return;
    }
    CTString sPropriete;
    CObjetAPCodeOBJ::s_GetNomPropLangInterne(nPropriete, sPropriete);
    pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_PROP_INDISPONIBLE, sPropriete.pszGet(),
                            pcl->pszGetName(), sType.pszGet());
}

void CopieErreur(const CXError& clSource, CXError* pclErreur) {
    // When source and destination are the same object, RAZ would wipe the error before Copy could
    // read it.
    if (!pclErreur || pclErreur == &clSource) return;
    pclErreur->RAZ();
    pclErreur->Copy(clSource);
}
}  // namespace

bool CObjetAPCodeOBJ::bGetPropriete(int nPropriete, CAny* pclResultat, CXError* pclErreur) {
    // With a null pclResultat the getter still runs, into this local, so a caller can test whether
    // a property is readable without supplying a result.
    CAny clLocal;
    if (!pclResultat) pclResultat = &clLocal;
    try {
        // Only CXPropNomImplemente becomes a false return here. Another error thrown by a getter
        // goes on to the caller, unlike in bSetPropriete; SetPropSiNonModifieEnProg has its own
        // catch for that.
        xGetPropriete(nPropriete, pclResultat);
    } catch (const CXPropNomImplemente&) {
        ErreurNonImplemente(this, nPropriete, false, pclErreur);
        return false;
    }
    // Property 1 is Valeur. The caller gets it without the reference flag; other properties keep
    // their flags as the getter left them.
    if (nPropriete == 1) EffaceFlagReference(pclResultat);
    return true;
}

// Reports failures through the return value: an unavailable property gets a message built from the
// object and property names, any other CXError is copied to pclErreur as it was thrown.
bool CObjetAPCodeOBJ::bSetPropriete(int nPropriete, const CAny& clValeur, CXError* pclErreur) {
    try {
        xSetPropriete(nPropriete, clValeur);
    } catch (const CXPropNomImplemente&) {
        ErreurNonImplemente(this, nPropriete, true, pclErreur);
        return false;
    } catch (const CXError& clErreur) {
        CopieErreur(clErreur, pclErreur);
        return false;
    }
    return true;
}

bool CObjetAPCodeOBJ::bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau, CXError* pclErreur) {
    // Without a level there is nowhere to push; pclErreur is left untouched in this case.
    if (!piNiveau) return false;
    try {
        switch (nPropriete) {
            // The numbers listed here push their value directly, without a CAny or the table. They
            // call the same virtual accessors as the xGet_Prop functions below, so one override
            // serves both paths. Valeur pushed this way does not pass through EffaceFlagReference.
            case 1: vxGetPropIPile_Valeur(piNiveau); break;
            case 8: piNiveau->vEmpileEntier(vnGetProp_X()); break;
            case 9: piNiveau->vEmpileEntier(vnGetProp_Y()); break;
            case 10: piNiveau->vEmpileEntier(vnGetProp_Hauteur()); break;
            case 11: piNiveau->vEmpileEntier(vnGetProp_Largeur()); break;
            case 22: piNiveau->vEmpileEntier(vnGetProp_Etat()); break;
            case 26: piNiveau->vEmpileEntier(vnGetProp_Occurrence()); break;
            case 24: piNiveau->vEmpileBooleen(vbGetProp_Modifie()); break;
            case 73: piNiveau->vEmpileBooleen(vbGetProp_Visible()); break;
            default: {
                CAny clValeur;
                // The read comes before the push, so a getter that throws leaves nothing on the
                // level. An out-of-range number also lands here and ends in the first catch.
                xGetPropriete(nPropriete, &clValeur);
                piNiveau->vEmpileAny(clValeur);
                break;
            }
        }
    } catch (const CXPropNomImplemente&) {
        ErreurNonImplemente(this, nPropriete, false, pclErreur);
        return false;
    } catch (const CXError& clErreur) {
        CopieErreur(clErreur, pclErreur);
        return false;
    }
    return true;
}

// Copies the source's property to the target only while the target still equals the reference.
// With target 5, reference 5 and source 7, the target becomes 7 and *pnChange is 1; with target 6
// the program has changed it, so it stays 6 and *pnChange is 0.
void CObjetAPCodeOBJ::SetPropSiNonModifieEnProg(int nPropriete, CObjetAPCodeOBJ* pclCible,
                                                CObjetAPCodeOBJ* pclReference, CObjetAPCodeOBJ* pclSource,
                                                int* pnChange) {
    // Set first, so that each early return and the catch below report no change.
    if (pnChange) *pnChange = 0;
    if (!pclCible || !pclReference || !pclSource) return;
    try {
        CAny clCible, clReference;
        if (!pclCible->bGetPropriete(nPropriete, &clCible, nullptr) ||
            !pclReference->bGetPropriete(nPropriete, &clReference, nullptr))
            return;
        // nEgalite gives its status as the return value and the comparison in nEgal; both have to
        // be tested, since nEgal means nothing after a failure.
        int nEgal = 0;
        // A NULL value on either side (103) or a failed comparison: untouched.
        if (nEgalite(clCible, clReference, &nEgal, 0) != 0 || !nEgal) return;
        CAny clSource;
        // The order of the tests matters: the write happens only after a successful read, and
        // pnChange is tested last so that a null pointer does not prevent the copy.
        if (pclSource->bGetPropriete(nPropriete, &clSource, nullptr) &&
            pclCible->bSetPropriete(nPropriete, clSource, nullptr) && pnChange)
            *pnChange = 1;
    } catch (const CXError&) {
        // A getter's error: nothing is copied.
    }
}

// ---------------------------------------------------------------------------
// The not-available pair, and what the base does not implement

void CObjetAPCodeOBJ::xGet_Prop_NonCE(CAny*, const STProp*) { throw CXPropNomImplemente(); }
// A table entry naming this pair makes bGetPropriete and bSetPropriete return false with the
// not-available error, just as an invalid number does.
void CObjetAPCodeOBJ::xSet_Prop_NonCE(const CAny&, const STProp*) { throw CXPropNomImplemente(); }

// These defaults throw rather than return a dummy value, so a class that does not override one of
// them reports the property as unavailable instead of giving a false 0.
void CObjetAPCodeOBJ::vxGetPropIPile_Valeur(INiveauPile*) { throw CXPropNomImplemente(); }
bool CObjetAPCodeOBJ::vbGetProp_Visible() { throw CXPropNomImplemente(); }
int CObjetAPCodeOBJ::vnGetProp_Occurrence() { throw CXPropNomImplemente(); }
int CObjetAPCodeOBJ::vnGetProp_Etat() { throw CXPropNomImplemente(); }
bool CObjetAPCodeOBJ::vbGetProp_Modifie() { throw CXPropNomImplemente(); }
int CObjetAPCodeOBJ::vnGetProp_X() { throw CXPropNomImplemente(); }
int CObjetAPCodeOBJ::vnGetProp_Y() { throw CXPropNomImplemente(); }
int CObjetAPCodeOBJ::vnGetProp_Largeur() { throw CXPropNomImplemente(); }
int CObjetAPCodeOBJ::vnGetProp_Hauteur() { throw CXPropNomImplemente(); }

// The accessors without a body in the base throw; the others follow.
#define KV_DEFAUT_GET_0(nom) \
    void CObjetAPCodeOBJ::xGet_Prop##nom(CAny*, const STProp*) { throw CXPropNomImplemente(); }
// A 1 in the list means the base has a hand-written body, so nothing is generated. A 1 without
// such a body fails at link time, and a 0 beside one is a redefinition.
#define KV_DEFAUT_GET_1(nom)
#define KV_DEFAUT_SET_0(nom) \
    void CObjetAPCodeOBJ::xSet_Prop##nom(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
#define KV_DEFAUT_SET_1(nom)
// The two flags are pasted into macro names, so they must be the literal digits 0 or 1. An entry
// (X, 1, 0) generates only the throwing setter; (X, 1, 1) generates nothing.
#define KV_DEFAUT_PROP(nom, g, s) KV_DEFAUT_GET_##g(nom) KV_DEFAUT_SET_##s(nom)
KV_LISTE_PROPRIETES(KV_DEFAUT_PROP)
#undef KV_DEFAUT_PROP
#undef KV_DEFAUT_GET_0
#undef KV_DEFAUT_GET_1
#undef KV_DEFAUT_SET_0
#undef KV_DEFAUT_SET_1

// ---------------------------------------------------------------------------
// Accessors of the base

void CObjetAPCodeOBJ::xGet_PropNom(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, pszGetName()); }

void CObjetAPCodeOBJ::xSet_PropNom(const CAny& clValeur, const STProp*) {
    // 8-bit texts are read in code page 1252.
    STOCAW stOptions;
    stOptions.nCodePage = 1252;
    CXYString<wchar_t> sTexte;
    // A value that cannot be turned into text throws before SetName, so the object keeps its
    // current name.
    if (clValeur.__nFillString(sTexte, &stOptions) != 0) throw _CXErrorModule<1>(OBJERR_PROP_INDISPONIBLE, L"Nom",
                                                                                pszGetName(), L"");
    SetName(sTexte.pszGet());
}

void CObjetAPCodeOBJ::xGet_PropNomComplet(CAny* pclResultat, const STProp*) {
    CTString s;
    GetNomComplet(s);
    SetCAnyTexte(pclResultat, s.pszGet());
}

void CObjetAPCodeOBJ::xGet_PropValeur(CAny* pclResultat, const STProp*) {
    // The adapter lives only for this call and writes straight into pclResultat. If the object has
    // no Valeur, the exception passes through to bGetPropriete.
    CIPileOBJPourProp clPile(pclResultat);
    vxGetPropIPile_Valeur(&clPile);
}

// Colonne and Ligne are the X and Y positions under other names.
void CObjetAPCodeOBJ::xGet_PropColonne(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, vnGetProp_X()); }
void CObjetAPCodeOBJ::xGet_PropLigne(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, vnGetProp_Y()); }
void CObjetAPCodeOBJ::xGet_PropLargeur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, vnGetProp_Largeur());
}
void CObjetAPCodeOBJ::xGet_PropHauteur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, vnGetProp_Hauteur());
}
void CObjetAPCodeOBJ::xGet_PropOccurrence(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, vnGetProp_Occurrence());
}
void CObjetAPCodeOBJ::xGet_PropEtat(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, vnGetProp_Etat()); }
void CObjetAPCodeOBJ::xGet_PropVisible(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, vbGetProp_Visible());
}
void CObjetAPCodeOBJ::xGet_PropModifie(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, vbGetProp_Modifie());
}

void CObjetAPCodeOBJ::xGet_PropGrise(CAny* pclResultat, const STProp*) {
    // Grise is not stored: it is derived from Etat, where 3 and 4 are the greyed states.
    const int nEtat = vnGetProp_Etat();
    SetCAnyBooleen(pclResultat, nEtat == 3 || nEtat == 4);
}

void CObjetAPCodeOBJ::xSet_PropGrise(const CAny& clValeur, const STProp*) {
    const bool bGrise = bGetBOOLFromCAny(clValeur);
    // The new state depends on the current one. From 1, writing true gives 3 and writing false
    // then returns to 1; from 0, true gives 4 and false returns to 0.
    const int nEtat = vnGetProp_Etat();
    // Display-only states stay display-only.
    const int nNouvel = (nEtat == 1 || nEtat == 3) ? (bGrise ? 3 : 1) : (bGrise ? 4 : 0);
    CAny clEtat;
    SetCAnyEntier(&clEtat, nNouvel);
    // Going through the Etat setter lets a derived class apply its own handling or refuse the
    // state by throwing. Entry 22 is passed because that accessor expects its own entry, not the
    // one of Grise.
    xSet_PropEtat(clEtat, &gTabProp[22]);
}

void CObjetAPCodeOBJ::xGet_PropAlignement(CAny* pclResultat, const STProp*) {
    // Alignement is an alias of CadrageH, so entry 40 replaces the entry received and the accessor
    // sees its own number.
    xGet_PropCadrageH(pclResultat, &gTabProp[40]);
}
void CObjetAPCodeOBJ::xSet_PropAlignement(const CAny& clValeur, const STProp*) {
    xSet_PropCadrageH(clValeur, &gTabProp[40]);
}
