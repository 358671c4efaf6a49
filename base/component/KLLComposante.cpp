/*
 * Holds the state behind the exports of a module: the list of descriptors and the count of
 * initialisations. Descriptors are linked in while the library loads; queries and the creation of
 * the module object then use the head of the list. The first successful initialisation runs the
 * module's own routine and the last termination runs its counterpart.
 */
#include "base/component/KLLComposante.h"

#include <new>

#include "base/component/KVExtern.h"

// Null by constant initialisation, hence ready before any static constructor registers a
// descriptor.
STKLComposante* gpstListeComposante = nullptr;

// The descriptor is linked, not copied, so it must outlive the list. Register each one once:
// adding the head again would make it its own successor.
void KLL_EnregistreComposante(STKLComposante* pstDescripteur) {
    pstDescripteur->pstSuivant = gpstListeComposante;
    gpstListeComposante = pstDescripteur;
}

namespace {
int gnNbInitLibrary = 0;

// Element nIndex of a null-terminated text table, or null past its end.
int64_t nTexteTable(const wchar_t* const* table, int nIndex) {
    if (!table || nIndex < 0) return 0;
    // Stops at the terminator before reading beyond it. For {A, B, null}, index 2 reads the
    // terminator itself and gives 0, while index 3 leaves the loop at i = 2.
    for (int i = 0; i < nIndex; ++i)
        if (!table[i]) return 0;
    return reinterpret_cast<int64_t>(table[nIndex]);
}

int64_t nPointeur(const void* p) { return reinterpret_cast<int64_t>(p); }
}  // namespace

// Pointers and counts share one 64-bit answer, and 0 also stands for an absent descriptor or an
// unknown type. Only the help and description texts use nIndex.
int64_t KLL_nInfoComposante(const STKLComposante* d, unsigned nType, int nIndex) {
    if (!d) return 0;
    switch (nType) {
        case INFOCOMPO_VERSION: return 16;
        case INFOCOMPO_DESCRIPTEUR: return nPointeur(d);
        case INFOCOMPO_AIDE: return nTexteTable(d->ppszAide, nIndex);
        case INFOCOMPO_DESCRIPTION: return nTexteTable(d->ppszDescription, nIndex);
        case INFOCOMPO_FONCTIONS: return nPointeur(d->pstFonctions);
        case INFOCOMPO_CONSTANTES: return nPointeur(d->pstConstantes);
        case INFOCOMPO_VARIABLES: return nPointeur(d->pstVariables);
        case INFOCOMPO_PROPRIETES: return nPointeur(d->pstProprietes);
        case INFOCOMPO_ACCES: return nPointeur(d->pbyAccesPropriete);
        case INFOCOMPO_CHAMPS: return nPointeur(d->ppstChamps);
        case INFOCOMPO_TYPEREF: return nPointeur(d->ppszTypeRef);
        case INFOCOMPO_CLASSES: return nPointeur(d->ppstClasses);
        case INFOCOMPO_BLOC_NOM: return nPointeur(d->pbyBlocNom);
        case INFOCOMPO_MODULE: return d->nModule;
        case INFOCOMPO_DEUX: return d->nDeux;
        case INFOCOMPO_GENERE1: return d->nGenere1;
        case INFOCOMPO_GENERE2: return d->nGenere2;
        case INFOCOMPO_NB_FONCTION: return d->nNbFonction;
        case INFOCOMPO_NB_CONSTANTE: return d->nNbConstante;
        case INFOCOMPO_NB_VARIABLE: return d->nNbVariable;
        case INFOCOMPO_NB_PROPRIETE: return d->nNbPropriete;
        case INFOCOMPO_NB_ACCES: return d->nNbLigneAcces;
        case INFOCOMPO_NB_CHAMP: return d->nNbChamp;
        case INFOCOMPO_NB_TYPEREF: return d->nNbTypeRef;
        case INFOCOMPO_NB_CLASSE: return d->nNbClasse;
        case INFOCOMPO_TAILLE_BLOC_NOM: return d->nTailleBlocNom;
        default: return 0;
    }
}

int KLL_nCheckVersion() { return 25; }

int KLL_bExternalInitLibrary(void* hModule) {
    // The count rises before the routine runs, so a nested call during initialisation returns 1
    // without starting it again.
    if (gnNbInitLibrary++ != 0) return 1;
    // A failed first initialisation is undone in the count, so that the next
    // call tries again and a later term does not run the termination routine.
    if (_bInitOnProcessAttach(hModule)) return 1;
    --gnNbInitLibrary;
    return 0;
}

void KLL_ExternalTermLibrary() {
    if (gnNbInitLibrary <= 0) return;
    // Going from 2 to 1 only lowers the count; going from 1 to 0 runs the termination routine,
    // which already sees a count of 0. Surplus calls are stopped above.
    if (gnNbInitLibrary-- == 1) _bTermOnProcessDetach(nullptr);
}

int KLL_nNbInitLibrary() { return gnNbInitLibrary; }

void* KLL_pQueryProxy(int nProxy) {
    // Each request for 60 calls the factory again; with the entry macro's factory that is a new
    // object, which its Release deletes. Other numbers are left to the module.
    if (nProxy == 60) {
        if (!gpstListeComposante || !gpstListeComposante->pfnFactory) return nullptr;
        return gpstListeComposante->pfnFactory();
    }
    return KLL_pQueryOtherProxy(nProxy);
}

// Declares nothing: each output is cleared if its pointer is given, and the answer is 0.
int KLL_nDeclareProxy(uint64_t* p1, uint16_t* p2, uint64_t* p3, uint16_t* p4) {
    if (p1) *p1 = 0;
    if (p2) *p2 = 0;
    if (p3) *p3 = 0;
    if (p4) *p4 = 0;
    return 0;
}
